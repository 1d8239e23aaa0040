// The loopback fake backend with sample data, for the real app: tools/fake_backend_server [--port N].
// Listens on 127.0.0.1 at the port of the app's `.env` address unless told another; ends on SIGTERM or SIGINT.
#include "core/dot_env.h"
#include "sample_data.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

quint16 configuredPort()
{
    try {
        const QUrl base(DotEnv::load().value(QStringLiteral("ZAVUZ_API_BASE")));
        return quint16(base.port(base.scheme() == QLatin1String("https") ? 443 : 80));
    } catch (const DotEnvError &) {
        return 8080;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The loopback fake backend, serving sample data."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: a free one)."),
                                        QStringLiteral("port"));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = true;
    const quint16 port = parser.isSet(portOption) ? quint16(parser.value(portOption).toUInt(&ok)) : configuredPort();
    if (!ok) {
        std::fprintf(stderr, "not a port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    // Signals reach the event loop through a pipe, so the server closes its sockets on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    FakeBackend backend;
    FakeWorkspaceApi workspaces(backend);
    FakeStoreApi store(backend);
    FakePushApi push(backend);
    sample::fill(backend, workspaces, store, push, QDateTime::currentDateTimeUtc());
    if (!backend.start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("listening on %s\n", qPrintable(backend.baseUrl().toString()));
    std::fflush(stdout);
    const int code = app.exec();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    return code;
}
