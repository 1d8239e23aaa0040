/*
 * Shows the state of the gcloud CLI as one card. The constructor builds every widget once; after
 * that refresh() alone decides what is visible, what it says and what its buttons do. It picks one
 * of four states from the console: nothing known yet, CLI not found, found but signed out, signed
 * in. The console's changed signal, a new console, a new busy flag and a scope change all lead to
 * refresh(), so no state is kept here beyond the console pointer and busy_.
 */
#include "presentation/workspace/gcloud_status_card.h"

#include "core/design/lark_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/gcloud_console.h"
#include "presentation/workspace/gcloud_settings.h"
#include "presentation/sales_common/status_pill.h"
#include "toolkit/fire_and_forget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The base starts with null content because the content widget can only be built in the body; it
// is handed over at the end with the same insets.
GcloudStatusCard::GcloudStatusCard(GcloudConsole *console, bool busy, QWidget *parent)
    : LarkCard(LarkCardConfig{nullptr, QMargins(18, 16, 18, 16)}, parent), busy_(busy)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    lookingRow_ = new QWidget(content);
    auto *lookingLayout = new QHBoxLayout(lookingRow_);
    lookingLayout->setContentsMargins(0, 0, 0, 0);
    lookingLayout->setSpacing(10);
    spinner_ = new LarkSpinner(16, &LarkColors::inkMuted, lookingRow_);
    looking_ = new LarkText(QString(), larkTextStyle(14), &LarkColors::inkMuted, lookingRow_);
    lookingLayout->addWidget(spinner_);
    lookingLayout->addWidget(looking_, 1);
    column->addWidget(lookingRow_);

    header_ = new QWidget(content);
    auto *headerLayout = new QHBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(8);
    // Every item on the row's centre line: the title box would otherwise take the button's height
    // and draw its text at the top.
    headerLayout->addWidget(new LarkIcon(QStringLiteral("terminal"), 20, &LarkColors::ink, header_), 0, Qt::AlignVCenter);
    title_ = new LarkText(QString(), larkTextStyle(15, 700), &LarkColors::ink, header_);
    title_->setConfig([&] {
        LarkTextConfig c = title_->config();
        c.wrap = false;
        c.elide = true;
        return c;
    }());
    version_ = new StatusPill(StatusPillConfig{QString(), true}, header_);
    // Icon only: the callback and label come from refresh() once the console has info, and the
    // header stays hidden until then.
    checkAgain_ = new LarkIconButton(LarkIconButtonConfig{QStringLiteral("refresh"), {}, QString()}, header_);
    headerLayout->addWidget(title_, 0, Qt::AlignVCenter);
    headerLayout->addWidget(version_, 0, Qt::AlignVCenter);
    headerLayout->addStretch(1);
    headerLayout->addWidget(checkAgain_, 0, Qt::AlignVCenter);
    column->addWidget(header_);

    body_ = new LarkText(QString(), larkTextStyle(14), &LarkColors::inkMuted, content);
    // The account and project read whole ("pebble-notes-prod", never split at its hyphen).
    LarkTextConfig bodyConfig = body_->config();
    bodyConfig.breakAtSpacesOnly = true;
    body_->setConfig(bodyConfig);
    column->addWidget(body_);

    notFoundRow_ = new QWidget(content);
    auto *buttons = new QHBoxLayout(notFoundRow_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    install_ = new LarkButton({}, notFoundRow_);
    cloudShell_ = new LarkButton({}, notFoundRow_);
    buttons->addWidget(install_);
    buttons->addWidget(cloudShell_);
    buttons->addStretch(1);
    column->addWidget(notFoundRow_);

    signIn_ = new LarkButton({}, content);
    // The stretch keeps the button at its own width. A layout cannot be hidden, so refresh() hides
    // the button itself.
    auto *signInRow = new QHBoxLayout;
    signInRow->addWidget(signIn_);
    signInRow->addStretch(1);
    column->addLayout(signInRow);

    setConfig(LarkCardConfig{content, config().insets});
    // Must come last: it calls refresh(), which touches every widget created above.
    setConsole(console);
}

// Qt would drop the connection only in ~QObject, after this class's members are gone; cutting it
// here keeps a late signal from running refresh() on them.
GcloudStatusCard::~GcloudStatusCard() { disconnect(connection_); }

// The old connection goes first, or the former console would keep triggering refreshes. Null is
// accepted and leaves the card in its looking state.
void GcloudStatusCard::setConsole(GcloudConsole *console)
{
    disconnect(connection_);
    console_ = console;
    if (console_)
        connection_ = connect(console_, &GcloudConsole::changed, this, [this] { refresh(); });
    refresh();
}

void GcloudStatusCard::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    refresh();
}

// Without a console only busy_ counts.
bool GcloudStatusCard::disabled() const
{
    return busy_ || (console_ && (console_->running() || console_->detecting()));
}

void GcloudStatusCard::scopeChanged(std::type_index scope)
{
    LarkCard::scopeChanged(scope);
    refresh();
}

void GcloudStatusCard::refresh()
{
    const AppLocalizations &t = l10n(this);
    const bool off = disabled();
    // False both without a console and while the console has no info yet; the two look the same to
    // the user.
    const bool known = console_ && console_->info().has_value();
    const bool found = known && console_->installed();

    lookingRow_->setVisible(!known);
    looking_->setConfig([&] {
        LarkTextConfig c = looking_->config();
        c.spans.first().text = t.cloudCardLooking();
        return c;
    }());
    header_->setVisible(known);
    body_->setVisible(known);
    notFoundRow_->setVisible(known && !found);
    // found implies a non-null console_, so the short circuit protects the call.
    signIn_->setVisible(found && !console_->signedIn());
    // Everything below dereferences the console and its info.
    if (!known)
        return;

    // The callbacks stay in the buttons after this method returns, so they hold a weak pointer and
    // check it when tapped.
    QPointer<GcloudConsole> console = console_;
    checkAgain_->setConfig(LarkIconButtonConfig{
        QStringLiteral("refresh"),
        off ? std::function<void()>() : std::function<void()>([console] {
            if (console)
                fireAndForget(console->detect(), QStringLiteral("gcloud check again"));
        }),
        t.cloudCardCheckAgain()});

    auto setText = [](LarkText *text, const QString &value) {
        LarkTextConfig c = text->config();
        c.spans.first().text = value;
        text->setConfig(c);
    };
    const GcloudInfo &info = *console_->info();
    if (!found) {
        setText(title_, t.cloudCardNotFound());
        // The header is shown in this state too, and an earlier refresh with the CLI found may
        // have left the pill visible.
        version_->hide();
        setText(body_, t.cloudCardNotFoundText());
        install_->setConfig(LarkButtonConfig{t.cloudCardInstall(), [] { openGcloudInstallDocs(); },
                                             QStringLiteral("download"), {}, LarkButtonVariant::secondary,
                                             LarkButtonSize::small});
        cloudShell_->setConfig(LarkButtonConfig{t.cloudOpenShell(), [] { openCloudShell(); },
                                                QStringLiteral("open_in_new"), {}, LarkButtonVariant::outline,
                                                LarkButtonSize::small});
        return;
    }
    setText(title_, QStringLiteral("gcloud"));
    version_->setConfig(StatusPillConfig{info.version, true});
    version_->setVisible(!info.version.isEmpty());
    if (info.signedIn()) {
        QString line = t.cloudCardSignedIn(info.account);
        // Appended with no separator, so the translated project text has to bring its own.
        if (!info.project.isEmpty())
            line += t.cloudCardProject(info.project);
        setText(body_, line);
        return;
    }
    setText(body_, t.cloudCardNotSignedIn());
    LarkButtonConfig signIn{t.cloudCardSignIn(), {}, QStringLiteral("login"), {}, LarkButtonVariant::secondary,
                            LarkButtonSize::small};
    // Follows any running command, not just sign-in. With busy_ set and the console idle, the
    // button has no action but shows no loading state either.
    signIn.loading = console_->running();
    if (!off)
        signIn.onTap = [console] {
            if (!console)
                return;
            // The pointer is a parameter, not a capture: parameters are copied into the
            // coroutine's frame, while captures would die with the temporary lambda as soon as the
            // coroutine suspends.
            fireAndForget([](QPointer<GcloudConsole> console) -> QCoro::Task<> {
                co_await console->signIn();
            }(console), QStringLiteral("gcloud sign-in"));
        };
    signIn_->setConfig(signIn);
}
