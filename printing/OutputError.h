#pragma once

#include <QString>
#include <stdexcept>

namespace qalta::printing {

// A report that could not be written to its file or printer. The message names the file, folder or
// printer; it travels to the error dialog like any other error, so nobody reports the report as printed.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const QString& message);
};

// The message for a file that could not be written: the file and its folder named.
QString fileRefusal(const QString& path);

} // namespace qalta::printing
