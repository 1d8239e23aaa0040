// The main() of every grouped test program: runs the one registered class that ctest names.
#include "support/test_main.h"

#include "support/animation_clock.h"
#include "support/stand_in_guard.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include "test_paths.h"

namespace {

std::map<std::string, larktest::Entry> &entries()
{
    static std::map<std::string, larktest::Entry> all;
    return all;
}

std::string stemOf(const char *path)
{
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

// Runs one class with the stand-in guard on; a refused program fails the run even outside a test.
int run(larktest::Entry entry, int argc, char **argv)
{
    larktest::useStandIns();
    const bool guarded = larktest::installStandInGuard != nullptr;
    if (guarded)
        larktest::installStandInGuard();
    const int status = entry(argc, argv);
    return status == 0 && guarded && larktest::standInGuardTripped() ? 1 : status;
}

// Animations run on the tests' frame clock from the moment the application exists.
void useFrameClock()
{
    larktest::AnimationClock::instance();
}
Q_COREAPP_STARTUP_FUNCTION(useFrameClock)

}  // namespace

namespace larktest {

void spin(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void useStandIns()
{
    const QByteArray fixtures = LARKSPAN_TEST_FIXTURES "/gcloud";
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", fixtures + "/sdk/bin" + (path.isEmpty() ? QByteArray() : ":" + path));
    qputenv("SHELL", fixtures + "/login_shell");
    if (!qEnvironmentVariableIsSet("FAKE_LOGIN_PATH"))
        qputenv("FAKE_LOGIN_PATH", "");
}

}  // namespace larktest

larktest::Registration::Registration(const char *sourceFile, Entry entry)
{
    entries()[stemOf(sourceFile)] = entry;
}

// The class comes from the first argument when it names one (handy by hand), else from
// LARK_TEST_CASE, which ctest sets and which child processes started by a test inherit.
int main(int argc, char **argv)
{
    auto &all = entries();
    if (argc > 1) {
        if (const auto it = all.find(argv[1]); it != all.end()) {
            setenv("LARK_TEST_CASE", argv[1], 1);
            argv[1] = argv[0];
            return run(it->second, argc - 1, argv + 1);
        }
    }
    if (const char *chosen = std::getenv("LARK_TEST_CASE"); chosen && *chosen) {
        if (const auto it = all.find(chosen); it != all.end())
            return run(it->second, argc, argv);
        std::fprintf(stderr, "no test class %s in this program\n", chosen);
        return 2;
    }
    if (all.size() == 1)
        return run(all.begin()->second, argc, argv);
    std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:", argv[0]);
    for (const auto &[name, entry] : all)
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
