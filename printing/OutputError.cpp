/*
 * Builds the error for a report that could not be written, and the translated text naming its file
 * and folder.
 */
#include "printing/OutputError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qalta::printing {

// toStdString() encodes as UTF-8, so what() must be decoded as UTF-8.
OutputError::OutputError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString fileRefusal(const QString& path) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    return QCoreApplication::translate(
               "ReportOutput", "Não foi possível gravar o relatório no arquivo \"%1\": a pasta \"%2\" "
                               "não existe ou não aceita gravação.")
        .arg(QDir::toNativeSeparators(path), folder);
}

} // namespace qalta::printing
