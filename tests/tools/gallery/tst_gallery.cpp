// The gallery writes the same pictures on every run: a section with animations that loop, run on
// their own clocks or are held part of the way is rendered twice and compared file by file.
#include "support/test_main.h"
#include <QtTest>
#include "test_paths.h"

namespace {

struct Run {
    int exitCode = -1;
    QString errors;
};

// Runs the gallery as a separate process, so each call starts with fresh state and fresh clocks.
// Blocks for up to four minutes.
Run render(const QString &out, const QString &section)
{
    QProcess p;
    p.start(QStringLiteral(LARKSPAN_BIN_DIR "/gallery"), {out, section});
    if (!p.waitForFinished(240000)) {
        p.kill();
        // Waits for the killed process to end, so that its exit status is known and p is not
        // destroyed while it runs.
        p.waitForFinished();
    }
    Run run;
    // After a crash or a kill the exit code means nothing, so such a run counts as -1 and fails
    // the check for 0.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestGallery : public QObject {
    Q_OBJECT

private slots:
    void twoRunsWriteTheSamePictures()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        const QString section = QStringLiteral("visual-demos");
        for (const QTemporaryDir *dir : {&first, &second}) {
            const Run run = render(dir->path(), section);
            QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        }
        const QStringList looks{QStringLiteral("adaptive-light"), QStringLiteral("adaptive-dark"),
                                QStringLiteral("classic-light"), QStringLiteral("classic-dark")};
        for (const QString &look : looks) {
            // Two pictures for each look, such as visual-demos-adaptive-light.png and
            // adaptive-light.png.
            for (const QString &name : {section + u'-' + look, look}) {
                const QString file = name + QStringLiteral(".png");
                const QByteArray a = contents(QDir(first.path()).filePath(file));
                // Has to come before the comparison: a picture absent from both folders would give
                // two empty arrays, which are equal.
                QVERIFY2(!a.isEmpty(), qPrintable(file + QStringLiteral(" was not written")));
                QVERIFY2(a == contents(QDir(second.path()).filePath(file)),
                         qPrintable(file + QStringLiteral(" differs between the runs")));
            }
        }
    }
};

LARK_TEST_GUILESS_MAIN(TestGallery)
#include "tst_gallery.moc"
