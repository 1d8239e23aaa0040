// Streaming output into a shown terminal whose log is already full: the cost of one arriving line.
// And one keystroke in its input: completion on a full-size command tree plus the pop-up's update.

#include "data/services/gcloud/gcloud_console.h"
#include "generated_gcloud_tree.h"
#include "presentation/workspace/gcloud_terminal.h"

#include "widget_bench_main.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_StreamLine(benchmark::State &state)
{
    GcloudConsole console;
    GcloudTerminal terminal(&console, 480);
    terminal.resize(760, 560);
    terminal.show();
    for (int i = 0; i < GcloudConsole::maxLines; ++i)
        console.echo(QStringLiteral("existing line %1 of a long listing with a few columns").arg(i));
    QCoreApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        // 5,000 lines per iteration, each drawn as it would be when it arrives.
        for (int i = 0; i < 5000; ++i)
            console.echo(QStringLiteral("streamed line %1 projects/alpha-prod/topics/play-rtdn").arg(n++), i % 7 == 0);
        QCoreApplication::processEvents();
    }
    // An inverted rate gives seconds per item: counting thousands of lines makes it milliseconds per line.
    state.counters["per_line_ms"] = benchmark::Counter(double(state.iterations()) * 5000 / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StreamLine)->Unit(benchmark::kMillisecond);

// A stand-in CLI in an SDK folder that holds the generated tree, so the console loads its completer
// the way it does for a real installation.
bool installFakeSdk(const QTemporaryDir &dir)
{
    const QString root = dir.path() + QStringLiteral("/sdk");
    if (!QDir().mkpath(root + QStringLiteral("/bin")) || !QDir().mkpath(root + QStringLiteral("/data/cli")))
        return false;
    QFile cli(root + QStringLiteral("/bin/gcloud"));
    if (!cli.open(QIODevice::WriteOnly))
        return false;
    cli.write("#!/bin/sh\n"
              "case \"$*\" in\n"
              "  --version) echo 'Google Cloud SDK 460.0.0' ;;\n"
              "  'config get-value account') echo me@example.com ;;\n"
              "  'projects list --format=value(projectId) --sort-by=projectId') printf 'alpha-prod\\nbeta-stage\\n' ;;\n"
              "esac\n");
    cli.close();
    cli.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile tree(root + QStringLiteral("/data/cli/gcloud_completions.py"));
    if (!tree.open(QIODevice::WriteOnly))
        return false;
    tree.write(generatedGcloudTree().toUtf8());
    qputenv("PATH", (root + QStringLiteral("/bin")).toUtf8());
    qputenv("SHELL", "/nonexistent-shell");
    qunsetenv("APP_SANDBOX_CONTAINER_ID");
    return true;
}

void key(QWidget *target, int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// The console with its completer loaded and a shown terminal, made once per process: the CLI's
// environment is built once for the life of the app, so the stand-in must stay where it was found.
struct KeystrokeRig {
    QTemporaryDir dir;
    std::unique_ptr<GcloudConsole> console;
    std::unique_ptr<QWidget> window;
    GcloudTerminal *terminal = nullptr;
    QString error;

    KeystrokeRig()
    {
        if (!dir.isValid() || !installFakeSdk(dir)) {
            error = QStringLiteral("no scratch folder for the stand-in CLI");
            return;
        }
        console = std::make_unique<GcloudConsole>();
        QCoro::waitFor(console->detect());
        if (!console->info() || !console->info()->path.value_or(QString()).startsWith(dir.path())) {
            error = QStringLiteral("the stand-in CLI was not the one found");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!console->hasCompleter() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!console->hasCompleter()) {
            error = QStringLiteral("the command tree did not load");
            return;
        }
        window = std::make_unique<QWidget>();
        window->resize(760, 560);
        terminal = new GcloudTerminal(console.get(), 480, false, GcloudTerminal::defaultQuickCommands, window.get());
        terminal->resize(760, 540);
        window->show();
        window->activateWindow();
        waited.restart();
        while (!terminal->input()->hasFocus() && waited.elapsed() < 5000) {
            terminal->input()->setFocus();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
};

// One keystroke at the end of a partly typed line: the terminal asks for offers on the full tree and
// updates its pop-up, then the frame is drawn. Each iteration types a letter and takes it back again,
// so the line stays the same; per_key_ms is the cost of one of those two keys.
void BM_Keystroke(benchmark::State &state)
{
    static const QStringList lines{
        QStringLiteral("group-17 sub-3 com"),
        QStringLiteral("group-17 sub-3 command-9 --option-name-"),
        QStringLiteral("gro"),
    };
    static KeystrokeRig &rig = WidgetBench::keep(std::make_unique<KeystrokeRig>());
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toUtf8().constData());
        return;
    }
    GcloudTerminal &terminal = *rig.terminal;
    terminal.input()->setText(lines[state.range(0)]);
    QCoreApplication::processEvents();
    if (!terminal.popupOpen()) {
        state.SkipWithError("the offers pop-up did not open");
        return;
    }
    QElapsedTimer clock;
    qint64 nanos = 0;
    for (auto _ : state) {
        clock.start();
        key(terminal.input(), Qt::Key_M, QStringLiteral("m"));
        QCoreApplication::processEvents();
        key(terminal.input(), Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
        nanos += clock.nsecsElapsed();
    }
    // A plain number in milliseconds (the goal is under 2).
    state.counters["per_key_ms"] = double(nanos) / 1e6 / (2 * double(state.iterations()));
    state.counters["offers"] = double(terminal.offers().size());
}
BENCHMARK(BM_Keystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

WIDGET_BENCHMARK_MAIN()
