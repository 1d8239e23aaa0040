#include "engine/app_loader.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr const char *kLibraryName = "libApp.so";

// Once dlopen has applied a library's relocations, nothing reads their table again (the lazily
// bound calls keep a table of their own), so its pages are handed back. They are clean pages of
// the file: anything that still touched them would read them from the file again.
void releaseRelocationTable(void *handle)
{
    link_map *map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld)
        return;
    ElfW(Addr) table = 0, size = 0, lazyTable = 0;
    for (const ElfW(Dyn) *d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_RELA)
            table = d->d_un.d_ptr;
        else if (d->d_tag == DT_RELASZ)
            size = d->d_un.d_val;
        else if (d->d_tag == DT_JMPREL)
            lazyTable = d->d_un.d_ptr;
    }
    if (!table || !size)
        return;
    // The loader turns these into addresses where the dynamic section is writable; elsewhere they
    // stay offsets from the load address.
    const auto address = [map](ElfW(Addr) p) { return p < map->l_addr ? p + map->l_addr : p; };
    ElfW(Addr) begin = address(table);
    ElfW(Addr) end = begin + size;
    if (lazyTable) {
        const ElfW(Addr) lazy = address(lazyTable);
        if (lazy >= begin && lazy < end)
            end = lazy;
    }
    const ElfW(Addr) page = ElfW(Addr)(sysconf(_SC_PAGESIZE));
    begin = (begin + page - 1) & ~(page - 1);
    end &= ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}
}  // namespace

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
        releaseRelocationTable(handle);
        result.entry = reinterpret_cast<AppEntryFunction>(symbol);
        result.libraryPath = path;
        return result;
    }
    result.error = QStringLiteral("Larkspan: application library not found (looked for %1)")
                       .arg(candidates.join(QStringLiteral(", ")));
    return result;
}

}  // namespace engine
