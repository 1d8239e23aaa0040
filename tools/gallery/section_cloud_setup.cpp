// The cloud tooling: the terminal with a mixed log and offers open, the status card's states, and the
// terminal page wide and compact. Consoles are filled from the fake CLI of the test fixtures.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "data/services/gcloud/gcloud_console.h"
#include "toolkit/fire_and_forget.h"
#include "presentation/workspace/gcloud_manual_note.h"
#include "presentation/workspace/gcloud_status_card.h"
#include "presentation/workspace/gcloud_terminal.h"
#include "presentation/workspace/gcloud_terminal_screen.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QTemporaryDir &fakeState()
{
    static QTemporaryDir dir;
    return dir;
}

// Points the app at the fake CLI once, before any environment is built.
void useFakeCli()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString fixtures =
        QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../tests/fixtures/gcloud"));
    qputenv("PATH", (fixtures + QStringLiteral("/sdk/bin")).toUtf8());
    qputenv("SHELL", (fixtures + QStringLiteral("/login_shell")).toUtf8());
    qputenv("FAKE_LOGIN_PATH", "");
    qputenv("FAKE_GCLOUD_STATE", fakeState().path().toUtf8());
}

void setAccount(bool signedIn)
{
    QFile account(fakeState().filePath(QStringLiteral("account")));
    QFile project(fakeState().filePath(QStringLiteral("project")));
    QFile projects(fakeState().filePath(QStringLiteral("projects")));
    if (!signedIn) {
        account.remove();
        project.remove();
        return;
    }
    if (account.open(QIODevice::WriteOnly))
        account.write("dana@pebble.app\n");
    if (project.open(QIODevice::WriteOnly))
        project.write("pebble-notes-prod\n");
    if (projects.open(QIODevice::WriteOnly))
        projects.write("pebble-notes-prod\npebble-notes-stage\n");
}

GcloudConsole *detected(QObject *owner, bool signedIn)
{
    useFakeCli();
    setAccount(signedIn);
    auto *console = new GcloudConsole(owner);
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
    QTimer::singleShot(0, terminal, [terminal] { terminal->input()->setFocus(); });
    return holder;
}

QWidget *card(int state)
{
    auto *holder = new QWidget;
    holder->setFixedWidth(420);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    GcloudConsole *console = state == 0 ? new GcloudConsole(holder) : detected(holder, state == 1);
    layout->addWidget(new GcloudStatusCard(console, false, holder));
    return holder;
}

QWidget *page(QSize size)
{
    useFakeCli();
    setAccount(true);
    auto *screen = new GcloudTerminalScreen;
    screen->setFixedSize(size);
    return screen;
}

const GalleryRegistration terminal(QStringLiteral("cloud-setup"), 80, [] {
    return galleryColumn(
        {galleryRow({galleryColumn({new GalleryCaption(QStringLiteral("Terminal: mixed log, offers"), true),
                                    terminalWithLog()}),
                     galleryColumn({new GalleryCaption(QStringLiteral("Card: looking"), true), card(0),
                                    new GalleryCaption(QStringLiteral("Card: signed in"), true), card(1),
                                    new GalleryCaption(QStringLiteral("Manual note"), true), new GcloudManualNote})},
                    24),
         galleryRow({galleryColumn({new GalleryCaption(QStringLiteral("Page 1280 × 820"), true),
                                    page(QSize(1280, 820))}),
                     galleryColumn({new GalleryCaption(QStringLiteral("Page 400 × 760"), true), page(QSize(400, 760))})},
                    24)},
        24);
});

} // namespace
