#include "engine/app_loader.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace engine {

namespace {
constexpr const char *kLibraryName = "libApp.so";
}

QStringList AppLoader::candidatePaths(const QString &executableDir)
{
    const QDir dir(executableDir);
    return {QDir::cleanPath(dir.filePath(QLatin1String(kLibraryName))),
            QDir::cleanPath(dir.filePath(QStringLiteral("../lib/") + QLatin1String(kLibraryName)))};
}

AppLoadResult AppLoader::load(const QString &executableDir)
{
    AppLoadResult result;
    const QStringList candidates = candidatePaths(executableDir);
    for (const QString &path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        // RTLD_GLOBAL is not needed: the app shares only the engine, which is already loaded.
        // Lazy binding: of App's thousands of calls into other libraries a start makes few, and
        // App is built with the runner, so no symbol is missing at a later call.
        void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            result.error = QStringLiteral("Larkspan: cannot load %1: %2").arg(path, QString::fromLocal8Bit(dlerror()));
            return result;
        }
        void *symbol = dlsym(handle, kAppEntrySymbol);
        if (!symbol) {
            result.error = QStringLiteral("Larkspan: %1 has no entry function %2").arg(path, QLatin1String(kAppEntrySymbol));
            dlclose(handle);
            return result;
        }
        result.entry = reinterpret_cast<AppEntryFunction>(symbol);
        result.libraryPath = path;
        return result;
    }
    result.error = QStringLiteral("Larkspan: application library not found (looked for %1)")
                       .arg(candidates.join(QStringLiteral(", ")));
    return result;
}

}  // namespace engine
