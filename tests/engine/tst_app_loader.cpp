#include "support/test_main.h"
#include "engine/app_loader.h"

#include <QtTest>
#include <elf.h>
#include "test_paths.h"

namespace {

// The DT_NEEDED entries of a 64-bit ELF file, read from its section headers.
QStringList neededLibraries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    auto at = [&](qsizetype offset, qsizetype size) { return offset >= 0 && size >= 0 && offset + size <= data.size(); };
    if (!at(0, sizeof(Elf64_Ehdr)))
        return {};
    Elf64_Ehdr eh;
    memcpy(&eh, data.constData(), sizeof eh);
    if (memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    QStringList out;
    for (int i = 0; i < eh.e_shnum; ++i) {
        const qsizetype off = qsizetype(eh.e_shoff + i * eh.e_shentsize);
        if (!at(off, sizeof(Elf64_Shdr)))
            return {};
        Elf64_Shdr sh;
        memcpy(&sh, data.constData() + off, sizeof sh);
        if (sh.sh_type != SHT_DYNAMIC)
            continue;
        Elf64_Shdr strtab;
        const qsizetype strOff = qsizetype(eh.e_shoff + sh.sh_link * eh.e_shentsize);
        if (!at(strOff, sizeof strtab))
            return {};
        memcpy(&strtab, data.constData() + strOff, sizeof strtab);
        for (qsizetype d = 0; d + qsizetype(sizeof(Elf64_Dyn)) <= qsizetype(sh.sh_size); d += sizeof(Elf64_Dyn)) {
            Elf64_Dyn dyn;
            if (!at(qsizetype(sh.sh_offset) + d, sizeof dyn))
                return {};
            memcpy(&dyn, data.constData() + sh.sh_offset + d, sizeof dyn);
            if (dyn.d_tag == DT_NEEDED && at(qsizetype(strtab.sh_offset + dyn.d_un.d_val), 1))
                out << QString::fromLatin1(data.constData() + strtab.sh_offset + dyn.d_un.d_val);
        }
    }
    return out;
}

}  // namespace

class TestAppLoader : public QObject {
    Q_OBJECT
private slots:
    void runnerNeverLinksApp();
    void findsLibraryBesideOrInLib();
    void missingLibraryOrEntryIsOneClearLine();
    void runnerExitsNonZeroWithoutApp();
};

void TestAppLoader::runnerNeverLinksApp()
{
    const QStringList needed = neededLibraries(LARKSPAN_BIN_DIR "/Larkspan");
    QVERIFY2(!needed.isEmpty(), "could not read the runner's dynamic section");
    QVERIFY(needed.contains("libengine.so"));
    QVERIFY2(!needed.contains("libApp.so"), qPrintable(needed.join(", ")));
}

void TestAppLoader::findsLibraryBesideOrInLib()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("bin")));
    QVERIFY(QDir().mkpath(dir.filePath("lib")));
    QCOMPARE(engine::AppLoader::candidatePaths(dir.filePath("bin")),
             QStringList({dir.filePath("bin/libApp.so"), dir.filePath("lib/libApp.so")}));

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
    junk.close();
    auto broken = engine::AppLoader::load(dir.path());
    QVERIFY(!broken.entry);
    QVERIFY(broken.error.startsWith("Larkspan: cannot load"));
}

void TestAppLoader::runnerExitsNonZeroWithoutApp()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(LARKSPAN_BIN_DIR "/Larkspan", dir.filePath("Larkspan")));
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

LARK_TEST_GUILESS_MAIN(TestAppLoader)
#include "tst_app_loader.moc"
