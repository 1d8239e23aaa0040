/*
 * Tests how libApp.so is found and loaded, and how the built Larkspan program starts and ends.
 * ElfFile reads section tables from disk, and the free helpers turn them into lists of needed
 * libraries, exported symbols or the place of one section. residentPages ties such a file range to
 * this process's own memory through /proc, so that check is bound to Linux. The loader tests call
 * engine::AppLoader inside the test process, while the runner tests start the executable as a
 * child and judge it by its exit and its stderr.
 */
#include "support/test_main.h"
#include "engine/app_loader.h"

#include <QtTest>
#include <elf.h>
#include <optional>
#include <unistd.h>
#include "test_paths.h"

namespace {

// A 64-bit ELF file's sections, read whole from disk; every read is bounds-checked.
struct ElfFile {
    QByteArray data;
    Elf64_Ehdr header{};

    // An unreadable, short or foreign file leaves data empty, and that is the sign of failure the
    // other methods go by. header may still hold the bytes of a rejected file, so it must not be
    // trusted on its own.
    explicit ElfFile(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        if (!at(0, sizeof header))
            data.clear();
        else
            memcpy(&header, data.constData(), sizeof header);
        // The 32-bit class puts the header fields at other offsets, so reading it through
        // Elf64_Ehdr would give meaningless section positions.
        if (!data.isEmpty() && (memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64))
            data.clear();
    }
    // A range may end exactly at the end of the file: with 100 bytes of data, at(96, 4) holds and
    // at(97, 4) does not.
    bool at(qsizetype offset, qsizetype size) const { return offset >= 0 && size >= 0 && offset + size <= data.size(); }
    std::optional<Elf64_Shdr> section(qsizetype index) const
    {
        // The stride comes from the file's own e_shentsize, not from sizeof: with e_shoff 1000 and
        // e_shentsize 64, section 2 starts at 1128.
        const qsizetype off = qsizetype(header.e_shoff + index * header.e_shentsize);
        if (data.isEmpty() || !at(off, sizeof(Elf64_Shdr)))
            return std::nullopt;
        Elf64_Shdr sh;
        // Copied out instead of cast in place, because the offset comes from the file and need not
        // be aligned for the struct.
        memcpy(&sh, data.constData() + off, sizeof sh);
        return sh;
    }
    // The offset counts from the start of the section, and an entry must fit both the section and
    // the file. The nullopt past the last whole entry is what ends the callers' loops: with
    // 16-byte entries and sh_size 40, offsets 0 and 16 give entries and 32 gives none.
    template <typename Entry>
    std::optional<Entry> entry(const Elf64_Shdr &sh, qsizetype offset) const
    {
        if (offset + qsizetype(sizeof(Entry)) > qsizetype(sh.sh_size) || !at(qsizetype(sh.sh_offset) + offset, sizeof(Entry)))
            return std::nullopt;
        Entry e;
        memcpy(&e, data.constData() + sh.sh_offset + offset, sizeof e);
        return e;
    }
    QString string(const Elf64_Shdr &table, quint64 offset) const
    {
        // Checking the first byte is enough, since QByteArray keeps a NUL after its data: a string
        // that is not terminated in the file still stops there.
        return at(qsizetype(table.sh_offset + offset), 1) ? QString::fromLatin1(data.constData() + table.sh_offset + offset)
                                                          : QString();
    }
    // Each section of TYPE with the string table it names.
    template <typename Visit>
    void forEach(quint32 type, Visit visit) const
    {
        for (int i = 0; i < header.e_shnum; ++i) {
            const auto sh = section(i);
            if (!sh || sh->sh_type != type)
                continue;
            // For both section types used here, sh_link holds the index of the string table that
            // the entries' name offsets point into.
            if (const auto strings = section(sh->sh_link))
                visit(*sh, *strings);
        }
    }
};

// The DT_NEEDED entries of a 64-bit ELF file.
QStringList neededLibraries(const QString &path)
{
    // An unreadable file yields an empty list, not an error, so callers have to check for
    // emptiness before they conclude that a library is absent.
    const ElfFile elf(path);
    QStringList out;
    elf.forEach(SHT_DYNAMIC, [&](const Elf64_Shdr &sh, const Elf64_Shdr &strings) {
        for (qsizetype d = 0; const auto dyn = elf.entry<Elf64_Dyn>(sh, d); d += sizeof(Elf64_Dyn))
            if (dyn->d_tag == DT_NEEDED)
                out << elf.string(strings, dyn->d_un.d_val);
    });
    return out;
}

// The symbols a shared library defines for others to bind to.
QStringList exportedSymbols(const QString &path)
{
    const ElfFile elf(path);
    QStringList out;
    elf.forEach(SHT_DYNSYM, [&](const Elf64_Shdr &sh, const Elf64_Shdr &strings) {
        for (qsizetype d = 0; const auto sym = elf.entry<Elf64_Sym>(sh, d); d += sizeof(Elf64_Sym)) {
            const int bind = ELF64_ST_BIND(sym->st_info);
            // SHN_UNDEF marks a symbol the library imports, and a local binding cannot be bound to
            // from outside, so neither counts as exported.
            if (sym->st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK || bind == STB_GNU_UNIQUE))
                out << elf.string(strings, sym->st_name);
        }
    });
    return out;
}

// The file offset and size of the named section.
std::optional<std::pair<quint64, quint64>> sectionExtent(const QString &path, const char *name)
{
    const ElfFile elf(path);
    // Section names are offsets into a string table of their own, whose index the ELF header
    // gives.
    const auto names = elf.section(elf.header.e_shstrndx);
    if (!names)
        return std::nullopt;
    for (int i = 0; i < elf.header.e_shnum; ++i) {
        const auto sh = elf.section(i);
        if (sh && elf.string(*names, sh->sh_name) == QLatin1String(name))
            return std::pair{quint64(sh->sh_offset), quint64(sh->sh_size)};
    }
    return std::nullopt;
}

// How many of the pages at [fileOffset, fileOffset + size) of the mapped file this process has
// resident, or -1 when they are not mapped.
int residentPages(const QString &path, quint64 fileOffset, quint64 size)
{
    QFile maps("/proc/self/maps");
    QFile pagemap("/proc/self/pagemap");
    if (!maps.open(QIODevice::ReadOnly) || !pagemap.open(QIODevice::ReadOnly))
        return -1;
    const quint64 page = quint64(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down, so that only pages lying wholly inside the range
    // count; an edge page is shared with neighbouring data and may be resident for its sake. With
    // 4096-byte pages, offset 5000 and size 20000 give 8192 to 24576, four pages.
    const quint64 first = (fileOffset + page - 1) / page * page;
    const quint64 last = (fileOffset + size) / page * page;
    // The maps file lists resolved paths, so a path through a symlink would match no line.
    const QByteArray canonical = QFileInfo(path).canonicalFilePath().toLocal8Bit();
    int resident = -1;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // The path is the rest of the line after five fields, blanks and all.
        QList<QByteArray> f;
        qsizetype at = 0;
        // Cuts five blank-separated fields and skips the padding after each, which leaves "at" on
        // the first character of the path. Splitting the whole line would break a path with blanks
        // in it.
        while (f.size() < 5 && at < line.size()) {
            qsizetype end = line.indexOf(' ', at);
            if (end < 0)
                end = line.size();
            f << line.mid(at, end - at);
            at = end;
            while (at < line.size() && line[at] == ' ')
                ++at;
        }
        if (f.size() < 5 || line.mid(at) != canonical)
            continue;
        const QList<QByteArray> range = f[0].split('-');
        const quint64 start = range[0].toULongLong(nullptr, 16), end = range[1].toULongLong(nullptr, 16);
        const quint64 offset = f[2].toULongLong(nullptr, 16);
        // One file can be mapped in several pieces, so each line takes just the pages its own
        // piece covers.
        for (quint64 at = first; at < last; at += page) {
            if (at < offset || at >= offset + (end - start))
                continue;
            // Moves the result from -1 to 0 at the first mapped page, which keeps "mapped but not
            // resident" apart from "not mapped".
            resident = qMax(resident, 0);
            quint64 entry = 0;
            // pagemap holds one 8-byte entry per virtual page. With 4096-byte pages, a mapping at
            // 0x7000 of file offset 0x2000 puts file offset 0x3000 at address 0x8000, which is
            // page 8 and so byte 64.
            if (!pagemap.seek(qint64((start + at - offset) / page * 8)) || pagemap.read(reinterpret_cast<char *>(&entry), 8) != 8)
                return -1;
            // Bit 63 of a pagemap entry says that the page is present in RAM.
            if (entry >> 63)
                ++resident;
        }
    }
    return resident;
}

}  // namespace

class TestAppLoader : public QObject {
    Q_OBJECT
private slots:
    void runnerNeverLinksApp();
    void appExportsItsEntryAlone();
    void findsLibraryBesideOrInLib();
    void missingLibraryOrEntryIsOneClearLine();
    void relocationTableIsLetGoOnceApplied();
    void runnerExitsNonZeroWithoutApp();
    void runnerPaintsItsFirstFrameAndEndsCleanly();
};

void TestAppLoader::runnerNeverLinksApp()
{
    const QStringList needed = neededLibraries(LARKSPAN_BIN_DIR "/Larkspan");
    // Without this check an unreadable runner would give an empty list and pass the last check for
    // the wrong reason.
    QVERIFY2(!needed.isEmpty(), "could not read the runner's dynamic section");
    QVERIFY(needed.contains("libengine.so"));
    QVERIFY2(!needed.contains("libApp.so"), qPrintable(needed.join(", ")));
}

// A start binds nothing to App's own symbols, and loads no table of them.
void TestAppLoader::appExportsItsEntryAlone()
{
    // The whole list is compared, so one more exported symbol fails the test just as a missing
    // entry does.
    QCOMPARE(exportedSymbols(LARKSPAN_BIN_DIR "/libApp.so"), QStringList{engine::kAppEntrySymbol});
}

void TestAppLoader::findsLibraryBesideOrInLib()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("bin")));
    QVERIFY(QDir().mkpath(dir.filePath("lib")));
    QCOMPARE(engine::AppLoader::candidatePaths(dir.filePath("bin")),
             QStringList({dir.filePath("bin/libApp.so"), dir.filePath("lib/libApp.so")}));

    // Only lib gets a copy, so load has to go past the first candidate in bin to succeed.
    QVERIFY(QFile::copy(LARKSPAN_BIN_DIR "/libApp.so", dir.filePath("lib/libApp.so")));
    const auto loaded = engine::AppLoader::load(dir.filePath("bin"));
    QVERIFY2(loaded.entry, qPrintable(loaded.error));
    QCOMPARE(loaded.libraryPath, dir.filePath("lib/libApp.so"));
}

void TestAppLoader::missingLibraryOrEntryIsOneClearLine()
{
    QTemporaryDir dir;
    auto missing = engine::AppLoader::load(dir.path());
    QVERIFY(!missing.entry);
    QVERIFY(missing.error.contains("not found"));
    QVERIFY(!missing.error.contains('\n'));

    // A shared library without the entry function.
    QVERIFY(QFile::copy(LARKSPAN_BIN_DIR "/libengine.so", dir.filePath("libApp.so")));
    auto noEntry = engine::AppLoader::load(dir.path());
    QVERIFY(!noEntry.entry);
    QVERIFY2(noEntry.error.contains(engine::kAppEntrySymbol), qPrintable(noEntry.error));

    // Not a library at all.
    QFile::remove(dir.filePath("libApp.so"));
    QFile junk(dir.filePath("libApp.so"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not an elf file");
    // Closing flushes the buffered bytes to disk; before that, the loader could still meet an
    // empty file.
    junk.close();
    auto broken = engine::AppLoader::load(dir.path());
    QVERIFY(!broken.entry);
    QVERIFY(broken.error.startsWith("Larkspan: cannot load"));
}

// App's table of relocations is read once, by the loader; its pages need not stay resident.
void TestAppLoader::relocationTableIsLetGoOnceApplied()
{
    const QString path = LARKSPAN_BIN_DIR "/libApp.so";
    const auto table = sectionExtent(path, ".rela.dyn");
    QVERIFY(table);
    // More than 16 pages of 4096 bytes leave at least 15 whole ones after residentPages has
    // rounded both ends, so a result of 0 says something.
    QVERIFY2(table->second > 16 * 4096, "App has too few relocations for this to show");
    const auto loaded = engine::AppLoader::load(LARKSPAN_BIN_DIR);
    QVERIFY2(loaded.entry, qPrintable(loaded.error));
    // Expecting exactly 0 also fails on -1, so the library must really be mapped. Reading the
    // section table above does not disturb the count, as ElfFile reads into a buffer of its own.
    QCOMPARE(residentPages(path, table->first, table->second), 0);
}

void TestAppLoader::runnerExitsNonZeroWithoutApp()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(LARKSPAN_BIN_DIR "/Larkspan", dir.filePath("Larkspan")));
    // The runner links libengine.so, so it is copied too; libApp.so alone is left out, and its
    // absence is what the runner has to report.
    QVERIFY(QFile::copy(LARKSPAN_BIN_DIR "/libengine.so", dir.filePath("libengine.so")));
    QProcess runner;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    runner.setProcessEnvironment(env);
    runner.start(dir.filePath("Larkspan"), {});
    QVERIFY(runner.waitForFinished(20000));
    QVERIFY(runner.exitCode() != 0);
    const QStringList lines = QString::fromLocal8Bit(runner.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
        return l.startsWith("Larkspan: application library not found");
    }));
}

// The whole program: it loads App, paints the window's first frame and, asked to end there, ends
// cleanly, with the threads it started for the start-up done.
void TestAppLoader::runnerPaintsItsFirstFrameAndEndsCleanly()
{
    QProcess runner;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LARKSPAN_FIRST_FRAME_MARK", "0");
    runner.setProcessEnvironment(env);
    runner.start(LARKSPAN_BIN_DIR "/Larkspan", {});
    // The outcome is kept instead of verified at once, so that a hanging child is killed first and
    // its stderr can go into the failure message.
    const bool ended = runner.waitForFinished(60000);
    if (!ended) {
        runner.kill();
        runner.waitForFinished();
    }
    const QString errors = QString::fromLocal8Bit(runner.readAllStandardError());
    QVERIFY2(ended, qPrintable(errors));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QVERIFY2(runner.exitCode() == 0, qPrintable(errors));
    QVERIFY2(errors.contains("first-frame-ns "), qPrintable(errors));
    // Qt prints this warning when a QThread object is destroyed while its thread still runs.
    QVERIFY2(!errors.contains("QThread: Destroyed"), qPrintable(errors));
}

// The .moc include has to follow the class: the Q_OBJECT class lives in a .cpp file, and its
// generated code needs the full definition.
LARK_TEST_GUILESS_MAIN(TestAppLoader)
#include "tst_app_loader.moc"
