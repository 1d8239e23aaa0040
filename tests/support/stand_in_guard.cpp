/*
 * Vets a program before ProcessHost launches it: an empty answer lets it through, a text refuses
 * it. A path that resolves into the fixtures folder passes, as does a file whose bytes equal one
 * of the executable fixtures. A refusal sets a flag that stays set for the rest of the process,
 * prints a message and fails the running test.
 */
#include "support/stand_in_guard.h"

#include "data/services/gcloud/process_host.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include "test_paths.h"

namespace larktest {
namespace {

bool tripped = false;

// The stand-ins themselves, so that a copy a test puts on its own PATH is known too.
const QList<QByteArray> &standIns()
{
    static const QList<QByteArray> all = [] {
        QList<QByteArray> found;
        QDirIterator it(QStringLiteral(LARKSPAN_TEST_FIXTURES), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.permissions() & QFileDevice::ExeOwner && file.open(QIODevice::ReadOnly))
                found << file.readAll();
        }
        return found;
    }();
    return all;
}

std::optional<QString> check(const QString &program)
{
    const QFileInfo info(program);
    // What cannot run is left to fail as it would.
    if (!info.exists() || !info.isFile() || !info.isExecutable())
        return std::nullopt;
    // The closing slash keeps a sibling folder whose name merely begins the same from matching.
    // Both sides are canonical, so a link is judged by its target.
    const QString fixtures = QDir(QStringLiteral(LARKSPAN_TEST_FIXTURES)).canonicalPath() + u'/';
    if (info.canonicalFilePath().startsWith(fixtures))
        return std::nullopt;
    QFile file(info.canonicalFilePath());
    if (file.open(QIODevice::ReadOnly) && standIns().contains(file.readAll()))
        return std::nullopt;

    tripped = true;
    const QByteArray message = "refused to start " + program.toUtf8() +
                               ": tests run only the stand-ins in tests/fixtures (put the fake CLI first on "
                               "PATH and SHELL on the fake login shell)";
    std::fprintf(stderr, "%s\n", message.constData());
    // Outside a test function there is no test to fail, so only the flag and the message remain.
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    return QStringLiteral("not a test stand-in");
}

}  // namespace

void installStandInGuard() { ProcessHost::setLaunchCheck(check); }

bool standInGuardTripped() { return tripped; }

}  // namespace larktest
