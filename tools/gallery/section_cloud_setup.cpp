// The cloud tooling: the setup panel in its states (signed out, signed in with projects, mid-run, failed
// with note and hint, CLI not found, sandboxed), the terminal with a mixed log and offers open, the
// status card's four states, and the terminal page wide and compact. The panels run real child
// processes against the fake CLI of the test fixtures; readings the fake cannot give per console
// (signed in here, signed out there) are set on the console once its own detect has finished.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_button.h"
#include "core/design/text_editing_controller.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/play_rtdn_setup.h"
#include "presentation/workspace/gcloud_manual_note.h"
#include "presentation/workspace/gcloud_setup_panel.h"
#include "presentation/workspace/gcloud_status_card.h"
#include "presentation/workspace/gcloud_terminal.h"
#include "presentation/workspace/gcloud_terminal_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/screen_metrics.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kSecret = QStringLiteral("Zk3v9QpL2mWc");
const QString kEndpoint = QStringLiteral("https://api.larkspan.app/hooks/play/wh_51c0?secret=") + kSecret;
const QString kAccount = QStringLiteral("dana@pebble.app");
const QString kRunningProject = QStringLiteral("pebble-notes-prod");
const QString kFailingProject = QStringLiteral("pebble-notes-dev");
const QStringList kProjects{QStringLiteral("pebble-notes-dev"), QStringLiteral("pebble-notes-prod"),
                            QStringLiteral("pebble-notes-stage")};

QTemporaryDir &fakeState()
{
    static QTemporaryDir dir;
    return dir;
}

QString runLine(const QStringList &args) { return (args + QStringList{QStringLiteral("--quiet")}).join(u' '); }

// The fake's answers: on one project the third step hangs (mid-run), on another it fails (note, hint).
void writeScript()
{
    QStringList lines;
    const auto answer = [&lines](const QStringList &args, const QStringList &actions) {
        lines << QStringLiteral("> ") + runLine(args);
        lines << actions;
    };
    const PlayRtdnSetup running{kRunningProject, kEndpoint, QStringLiteral("play-rtdn"),
                                QStringLiteral("play-rtdn-larkspan")};
    const QList<GcloudStep> a = running.steps();
    answer(a[0].args, {QStringLiteral("err Operation \"operations/acf.p2-4188\" finished successfully.")});
    answer(a[1].args, {QStringLiteral("err Created topic [projects/pebble-notes-prod/topics/play-rtdn].")});
    answer(a[2].args, {QStringLiteral("err Updating IAM policy for topic [play-rtdn]…"), QStringLiteral("hang")});

    const PlayRtdnSetup failing{kFailingProject, kEndpoint, QStringLiteral("play-rtdn"),
                                QStringLiteral("play-rtdn-larkspan")};
    const QList<GcloudStep> b = failing.steps();
    answer(b[0].args, {QStringLiteral("err Operation \"operations/acf.p2-9921\" finished successfully.")});
    answer(b[1].args, {QStringLiteral("err ERROR: Failed to create topic [projects/pebble-notes-dev/topics/play-rtdn]: "
                                      "Resource already exists in the project (resource=play-rtdn)."),
                       QStringLiteral("err ERROR: (gcloud.pubsub.topics.create) ALREADY_EXISTS"),
                       QStringLiteral("exit 1")});
    answer(b[2].args,
           {QStringLiteral("err ERROR: (gcloud.pubsub.topics.add-iam-policy-binding) FAILED_PRECONDITION: One or more "
                           "users named in the policy do not belong to a permitted customer."),
            QStringLiteral("exit 1")});

    QFile file(fakeState().filePath(QStringLiteral("script")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(u'\n') + u'\n').toUtf8());
}

// Points the app at the fake CLI before any environment is built, at each look: other sections
// point it at fakes of their own in between. No account: signed out.
void useFakeCli()
{
    static const bool written = (writeScript(), true);
    Q_UNUSED(written);
    galleryUseFakeCli(fakeState().path());
}

GcloudInfo signedIn(const GcloudConsole *console, QString project = kRunningProject)
{
    const std::optional<QString> path = console->info() ? console->info()->path : std::nullopt;
    return GcloudInfo{path.value_or(QStringLiteral("/usr/lib/google-cloud-sdk/bin/gcloud")), QStringLiteral("460.0.0"),
                      kAccount, std::move(project)};
}

// Runs once the console's own detect has finished, so the reading set here is the one that stays.
void afterDetect(GcloudConsole *console, std::function<void()> then)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(console, &GcloudConsole::changed, console, [console, connection, then] {
        if (console->detecting() || !console->info())
            return;
        QObject::disconnect(*connection);
        then();
    });
}

void click(QWidget *target)
{
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// A fixed-width holder whose size hint already has the height its wrapped texts need at that width,
// so the gallery's columns (which size by hints) give it all of it.
class WidthHolder : public QWidget {
public:
    explicit WidthHolder(int width)
    {
        setFixedWidth(width);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QSize sizeHint() const override { return QSize(width(), layout()->heightForWidth(width())); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

enum class PanelState { signedOut, signedIn, running, failed, notFound, sandboxed, noEndpoint };

QWidget *panel(PanelState state)
{
    useFakeCli();
    auto *holder = new WidthHolder(600);
    auto *layout = static_cast<QVBoxLayout *>(holder->layout());
    QString project;
    if (state == PanelState::running)
        project = kRunningProject;
    else if (state == PanelState::failed)
        project = kFailingProject;
    auto *projectText = new TextEditingController(project, holder);
    auto *topicText = new TextEditingController({}, holder);
    auto *subscriptionText = new TextEditingController({}, holder);
    const bool sandbox = state == PanelState::sandboxed;
    if (sandbox)
        qputenv("APP_SANDBOX_CONTAINER_ID", "gallery");
    auto *setup = new GcloudSetupPanel(
        GcloudSetupPanelConfig{state == PanelState::noEndpoint ? QString() : kEndpoint, kSecret, projectText, topicText,
                               subscriptionText, {}, {}},
        holder);
    if (sandbox)
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
    layout->addWidget(setup);

    GcloudConsole *console = setup->console();
    const auto detected = [console] { return !console->detecting() && console->info().has_value(); };
    // The capture waits for the state the caption names: detected, mid-run, or the run over.
    if (state == PanelState::running)
        galleryWaitFor(setup, [setup, console] { return setup->runningAll() && console->running() && setup->doneSteps().size() >= 2; });
    else if (state == PanelState::failed)
        galleryWaitFor(setup, [setup, detected] { return detected() && !setup->busy() && setup->hint().has_value(); });
    else if (state != PanelState::sandboxed)
        galleryWaitFor(setup, detected);
    switch (state) {
    case PanelState::signedOut:
    case PanelState::sandboxed:
        break;
    case PanelState::signedIn:
    case PanelState::noEndpoint:
        afterDetect(console, [console] { console->setDetected(signedIn(console), kProjects); });
        break;
    case PanelState::running:
    case PanelState::failed:
        afterDetect(console, [console, setup, state] {
            console->setDetected(signedIn(console, state == PanelState::running ? kRunningProject : kFailingProject),
                                 kProjects);
            click(setup->runAllButton());
        });
        break;
    case PanelState::notFound:
        afterDetect(console, [console] { console->setDetected(GcloudInfo::notFound(), {}); });
        break;
    }
    return holder;
}

GcloudConsole *detected(QObject *owner, bool asSignedIn)
{
    useFakeCli();
    auto *console = new GcloudConsole(owner);
    if (asSignedIn)
        afterDetect(console, [console] { console->setDetected(signedIn(console), kProjects); });
    galleryWaitFor(console, [console] { return !console->detecting() && console->info().has_value(); });
    // No nested event loop here: other sections' pages may be settling.
    fireAndForget(console->detect(), QStringLiteral("gallery gcloud detect"));
    return console;
}

QWidget *terminalWithLog()
{
    auto *holder = new QWidget;
    holder->setFixedWidth(640);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    GcloudConsole *console = detected(holder, true);
    console->echo(QStringLiteral("$ gcloud projects list"));
    console->echo(QStringLiteral("PROJECT_ID            NAME          PROJECT_NUMBER"));
    console->echo(QStringLiteral("pebble-notes-prod     Pebble Notes  418820034112"));
    console->echo(QStringLiteral("$ gcloud pubsub topics describe play-rtdn"));
    console->echo(QStringLiteral("ERROR: (gcloud.pubsub.topics.describe) NOT_FOUND: Resource not found"), true);
    auto *terminal = new GcloudTerminal(console, 300, false, GcloudTerminal::defaultQuickCommands, holder);
    layout->addWidget(terminal);
    terminal->input()->setText(QStringLiteral("pubsub "));
    // Offers open only in the active window; the command tree loads in the background first.
    for (int delay : {0, 600})
        QTimer::singleShot(delay, terminal, [terminal] {
            terminal->window()->activateWindow();
            terminal->input()->setFocus();
        });
    // Taken with the offers open, however long the command tree takes to load. The offers show only
    // while the input has focus, and another page settling may take it meanwhile, so the wait gives it
    // back (not as a tab would, which selects the text).
    galleryWaitFor(terminal, [terminal] {
        if (terminal->popupOpen() && !terminal->offers().isEmpty())
            return true;
        terminal->window()->activateWindow();
        terminal->input()->setFocus();
        return false;
    });
    return holder;
}

enum class CardState { looking, notFound, signedOut, signedIn };

QWidget *card(CardState state)
{
    auto *holder = new WidthHolder(420);
    auto *layout = static_cast<QVBoxLayout *>(holder->layout());
    // Readings set directly: the card only follows the console, and nothing here runs.
    auto *console = new GcloudConsole(holder);
    const QString path = QStringLiteral("/usr/lib/google-cloud-sdk/bin/gcloud");
    if (state == CardState::notFound)
        console->setDetected(GcloudInfo::notFound(), {});
    else if (state == CardState::signedOut)
        console->setDetected(GcloudInfo{path, QStringLiteral("460.0.0"), QString(), QString()}, {});
    else if (state == CardState::signedIn)
        console->setDetected(GcloudInfo{path, QStringLiteral("460.0.0"), kAccount, kRunningProject}, kProjects);
    layout->addWidget(new GcloudStatusCard(console, false, holder));
    return holder;
}

QWidget *manualNote()
{
    auto *holder = new WidthHolder(420);
    holder->layout()->addWidget(new GcloudManualNote(holder));
    return holder;
}

QWidget *cloudSetupPage(QSize size)
{
    useFakeCli();
    auto *screen = new GcloudTerminalScreen;
    screen->setFixedSize(size);
    // The page lays out against its own pane, not the gallery's window.
    ScreenMetrics::attach(screen, ScreenMetrics{QSizeF(size), {}, {}, {}});
    GcloudConsole *console = screen->console();
    afterDetect(console, [console] { console->setDetected(signedIn(console), kProjects); });
    galleryWaitFor(console, [console] { return !console->detecting() && console->info().has_value(); });
    return screen;
}

QWidget *cloudSetupCaptioned(const QString &caption, QWidget *content)
{
    return galleryColumn({new GalleryCaption(caption, true), content});
}

const GalleryRegistration terminal(QStringLiteral("cloud-setup"), 80, [] {
    return galleryColumn(
        {galleryRow({cloudSetupCaptioned(QStringLiteral("Panel: signed out"), panel(PanelState::signedOut)),
                     cloudSetupCaptioned(QStringLiteral("Panel: signed in, with projects"), panel(PanelState::signedIn))},
                    24),
         galleryRow({cloudSetupCaptioned(QStringLiteral("Panel: running all steps"), panel(PanelState::running)),
                     cloudSetupCaptioned(QStringLiteral("Panel: failed, with note and hint"), panel(PanelState::failed))},
                    24),
         galleryRow({cloudSetupCaptioned(QStringLiteral("Panel: CLI not found"), panel(PanelState::notFound)),
                     cloudSetupCaptioned(QStringLiteral("Panel: sandboxed"), panel(PanelState::sandboxed))},
                    24),
         galleryRow({cloudSetupCaptioned(QStringLiteral("Panel: webhook without a push endpoint"),
                                         panel(PanelState::noEndpoint))},
                    24),
         galleryRow({cloudSetupCaptioned(QStringLiteral("Terminal: mixed log, offers"), terminalWithLog()),
                     galleryColumn({new GalleryCaption(QStringLiteral("Card: looking"), true), card(CardState::looking),
                                    new GalleryCaption(QStringLiteral("Card: not found"), true),
                                    card(CardState::notFound),
                                    new GalleryCaption(QStringLiteral("Card: not signed in"), true),
                                    card(CardState::signedOut),
                                    new GalleryCaption(QStringLiteral("Card: signed in"), true),
                                    card(CardState::signedIn),
                                    new GalleryCaption(QStringLiteral("Manual note"), true), manualNote()})},
                    24),
         galleryRow({cloudSetupCaptioned(QStringLiteral("Page 1280 × 820"), cloudSetupPage(QSize(1280, 820))),
                     cloudSetupCaptioned(QStringLiteral("Page 400 × 760"), cloudSetupPage(QSize(400, 760)))},
                    24)},
        24);
});

} // namespace
