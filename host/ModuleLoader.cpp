/*
 * Keeps a dlopen handle and three function pointers together: load sets them all or leaves none,
 * and dbSync and openConsole may be called only while isLoaded is true.
 */
#include "host/ModuleLoader.h"

#include <dlfcn.h>

ModuleLoader::~ModuleLoader() {
    unload();
}

bool ModuleLoader::load(const QString& path) {
    unload();
    handle_ = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        error_ = QString::fromLocal8Bit(::dlerror());
        return false;
    }
    dbSync_ = reinterpret_cast<DBSyncFn>(::dlsym(handle_, "DBSync"));
    open_ = reinterpret_cast<OpenFn>(::dlsym(handle_, "ex_solicitacao_compra_direta"));
    exit_ = reinterpret_cast<ExitFn>(::dlsym(handle_, "LibExit"));
    if (dbSync_ == nullptr || open_ == nullptr || exit_ == nullptr) {
        error_ =
            QStringLiteral("%1 does not export DBSync, ex_solicitacao_compra_direta and LibExit").arg(path);
        unload();
        return false;
    }
    exited_ = false;
    return true;
}

void ModuleLoader::unload() {
    if (handle_ == nullptr)
        return;
    // LibExit has to run while the library's code is still mapped, so it comes before dlclose.
    libExit();
    ::dlclose(handle_);
    handle_ = nullptr;
    dbSync_ = nullptr;
    open_ = nullptr;
    exit_ = nullptr;
}

void ModuleLoader::dbSync(PGconn* connection) const {
    dbSync_(0, connection, 0);
}

void ModuleLoader::openConsole(bool modal) const {
    open_(0, modal ? 1 : 0);
}

void ModuleLoader::libExit() {
    if (exit_ != nullptr && !exited_) {
        // Set before the call, so LibExit runs at most once per load, even when the host calls
        // libExit and then unloads.
        exited_ = true;
        exit_();
    }
}
