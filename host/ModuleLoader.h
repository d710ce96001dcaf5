#pragma once

#include <QString>
#include <cstdint>
#include <libpq-fe.h>

// Loads the purchasing module with dlopen and calls its three exports.
class ModuleLoader {
public:
    ModuleLoader() = default;
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // False with errorString() set when the library or one of its exports is missing.
    bool load(const QString& path);
    void unload();
    bool isLoaded() const { return handle_ != nullptr; }
    QString errorString() const { return error_; }

    void dbSync(PGconn* connection) const;
    void openConsole(bool modal) const;
    void libExit();

private:
    using DBSyncFn = void (*)(std::uintptr_t, PGconn*, std::uintptr_t);
    using OpenFn = void (*)(std::uintptr_t, unsigned char);
    using ExitFn = void (*)();

    void* handle_ = nullptr;
    DBSyncFn dbSync_ = nullptr;
    OpenFn open_ = nullptr;
    ExitFn exit_ = nullptr;
    bool exited_ = false;
    QString error_;
};
