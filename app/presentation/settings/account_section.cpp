/*
 * Shows who is signed in and runs sign-in, sign-out and account deletion from tappable rows. State
 * changes end in rebuild(), which keeps the rows while their shape fits and has configureRows()
 * fill them from m_me, m_querying and m_busy. reload() starts a numbered query() whose answer sets
 * m_me; the session signal triggers it, so signing in or out does not write m_me directly. The
 * calls are coroutines that may outlive the section, so they test a guard after a wait before
 * touching members.
 */
#include "presentation/settings/account_section.h"

#include "core/debug_logger.h"
#include "core/design/lark_alert_dialog.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/scheme_text.h"
#include "core/design/styled_group.h"
#include "core/l10n_context.h"
#include "data/services/auth_service.h"
#include "data/services/push_notification_service.h"
#include "presentation/auth/sign_in_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_guard.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr qreal kSpinner = 18;

QWidget *spinner()
{
    auto *s = new LarkSpinner(kSpinner, &LarkColors::ink);
    s->setObjectName(QStringLiteral("accountSpinner"));
    return s;
}

// The signed-in row: the email on one line, cut with an ellipsis to the room it has.
class EmailTile : public LarkListTile {
public:
    explicit EmailTile(QString email) : m_email(std::move(email)) {}

    void show(const QString &title, QWidget *leading, QWidget *trailing)
    {
        m_titleText = title;
        LarkListTileConfig c;
        c.title = title;
        c.leading = leading;
        c.trailing = trailing;
        c.subtitle = elided();
        setConfig(c);
        setAccessibleDescription(m_email);
        setToolTip(m_email);
    }

protected:
    // The cut depends on the width, so it is worked out again once the base class has handled the
    // resize. The tile is reconfigured only when the cut text differs.
    void resizeEvent(QResizeEvent *event) override
    {
        LarkListTile::resizeEvent(event);
        const QString shown = elided();
        if (shown != config().subtitle) {
            LarkListTileConfig c = config();
            c.subtitle = shown;
            setConfig(c);
            setAccessibleDescription(m_email);
        }
    }

private:
    // Takes the side insets, then the leading and trailing views with a gap each, off the tile's
    // width and cuts the email to the rest. Before a layout has given a width, 320 stands in. The
    // max with 0 matters in a very narrow tile, where the subtraction goes negative.
    QString elided() const
    {
        // The text column between the leading and trailing views, as the tile lays it out.
        qreal room = width() > 0 ? width() : 320;
        room -= 2 * TileRow::kInsetH;
        if (config().leading)
            room -= config().leading->sizeHint().width() + TileRow::kGap;
        if (config().trailing)
            room -= config().trailing->sizeHint().width() + TileRow::kGap;
        QFont f = font();
        f.setPixelSize(13);
        return QFontMetricsF(f).elidedText(m_email, Qt::ElideRight, std::max<qreal>(0, room));
    }

    QString m_email;
    QString m_titleText;
};

// The deletion row: its title in danger, at weight 600.
class DangerTile : public LarkListTile {
public:
    using LarkListTile::LarkListTile;

protected:
    TileLook look() const override
    {
        TileLook l = LarkListTile::look();
        l.titleColor = lark(this).danger;
        l.titleFont.setWeight(QFont::DemiBold);
        return l;
    }
};

QWidget *confirmBody(const QString &text)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *body = new SchemeText(SchemeTextConfig{.text = text, .style = larkTextStyle(13, 400, {}, 1.35),
                                                 .alignment = Qt::AlignHCenter});
    body->setObjectName(QStringLiteral("deleteAccountConfirmBody"));
    column->addWidget(body);
    return box;
}

}  // namespace

// ---- AccountAvatar ----

AccountAvatar::AccountAvatar(const QString &email, QWidget *parent) : View(parent), m_initial(initialOf(email))
{
    setObjectName(QStringLiteral("accountAvatar"));
    setFixedSize(sizeHint());
    setAccessibleName(m_initial);
}

// Takes one code point, not one QChar: U+1D4EA is stored as 0xD835 0xDCEA, and the first unit
// alone would be half a character. A high surrogate without a partner fails the pair test and goes
// on as a single unit; index 1 is read only when it exists.
QString AccountAvatar::initialOf(const QString &email)
{
    if (email.isEmpty())
        return QStringLiteral("?");
    // A whole code point: a character outside the first plane is a surrogate pair.
    const char32_t first = email.at(0).isHighSurrogate() && email.size() > 1 && email.at(1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(email.at(0), email.at(1))
                               : char32_t(email.at(0).unicode());
    // The result can be longer than one character: "ß" becomes "SS".
    return QString::fromUcs4(&first, 1).toUpper();
}

void AccountAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LarkColors c = lark(this);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawEllipse(QRectF(rect()));
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(c.onInk);
    p.drawText(QRectF(rect()), Qt::AlignCenter, m_initial);
}

// ---- AccountSection ----

AccountSection::AccountSection(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("accountSection"));
    // A client that cannot be built leaves m_auth null. The section then stays signed out:
    // reload(), signOut() and deleteAccount() return at once, and m_querying starts false, so the
    // row shows no spinner and can be tapped.
    try {
        m_auth = std::make_shared<AuthService>();
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Account client"), QString::fromUtf8(e.what()));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_group = new StyledGroup;
    layout->addWidget(m_group);
    connect(&AuthService::sessionChangesSignal(), &ChangeNotifier::changed, this, &AccountSection::reload);
    // The alert watch found the session refused: the account query shows what is left of it.
    connect(&PushNotificationService::instance(), &PushNotificationService::sessionExpiredChanged, this,
            [this](bool expired) {
                if (expired)
                    reload();
                else
                    rebuild();
            });
    // Until the first query has answered: the signed-out row with a spinner.
    m_querying = bool(m_auth);
    rebuild();
}

AccountSection::~AccountSection()
{
    disconnect(&AuthService::sessionChangesSignal(), nullptr, this, nullptr);
    // A deletion under way finishes and reports; it closes the client when it ends.
    if (m_auth && !m_deleting)
        m_auth->dispose();
}

// The account is tested first, so a repeat query keeps the signed-in look: with an account and
// m_querying true the result is signedIn, or busy during a sign-out or deletion. Without an
// account m_busy is not looked at.
AccountSection::Look AccountSection::look() const
{
    if (account())
        return m_busy ? Look::busy : Look::signedIn;
    return m_querying ? Look::waiting : Look::signedOut;
}

void AccountSection::firstShown()
{
    // Built before it joined the tree: the texts in scope are known now.
    rebuild();
    // A session change may have run reload() before the section was shown; it sets m_started too,
    // which avoids a second query here.
    if (!m_started) {
        m_started = true;
        reload();
    }
}

void AccountSection::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    rebuild();
}

void AccountSection::reload()
{
    if (!m_auth)
        return;
    m_started = true;
    // Numbers the queries so that outdated answers can be told apart. With runs 1 and 2 in flight
    // m_run is 2, so query() drops the answer of run 1 whenever it comes and leaves m_querying for
    // run 2 to clear.
    const quint64 run = ++m_run;
    m_querying = true;
    rebuild();
    fireAndForget(query(run), QStringLiteral("Account query"));
}

QCoro::Task<void> AccountSection::query(quint64 run)
{
    ViewGuard alive(this);
    const std::shared_ptr<AuthService> auth = m_auth;
    std::optional<Me> me;
    try {
        QCoro::Task<std::optional<Me>> asking = auth->me();
        me = co_await std::move(asking);
    } catch (const std::exception &e) {
        // Only the token store can fail here: shown as signed out.
        DebugLogger::appError(QStringLiteral("Account query"), QString::fromUtf8(e.what()));
    }
    // A newer query replaced this one: its answer decides.
    if (!alive || run != m_run)
        co_return;
    // After an exception me is still empty, so a failure counts as a finished query without an
    // account and the spinner ends.
    m_me = me;
    m_querying = false;
    rebuild();
}

void AccountSection::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    rebuild();
}

// The shape is the number of rows plus the account they stand for. While it holds, as when m_busy
// flips, the same widgets are reconfigured in place. The first build, a change between signed in
// and out, or another email makes new ones. The email is part of the test because EmailTile takes
// it once, in its constructor.
void AccountSection::rebuild()
{
    const AppLocalizations &t = l10n(this);
    const std::optional<Me> me = account();
    const bool signedIn = me.has_value();
    const QString email = me ? me->email : QString();
    const bool sameShape = signedIn ? (m_rows.size() == 3 && m_rows.first()->property("email").toString() == email
                                       && m_rows.first()->property("signedIn").toBool())
                                    : (m_rows.size() == 1 && !m_rows.first()->property("signedIn").toBool());
    if (!sameShape) {
        m_rows.clear();
        if (signedIn) {
            auto *account = new EmailTile(email);
            account->setProperty("signedIn", true);
            account->setProperty("email", email);
            account->setObjectName(QStringLiteral("accountSignedIn"));
            auto *out = new LarkListTile;
            out->setObjectName(QStringLiteral("accountSignOut"));
            auto *remove = new DangerTile;
            remove->setObjectName(QStringLiteral("accountDelete"));
            m_rows = {account, out, remove};
        } else {
            auto *in = new LarkListTile;
            in->setObjectName(QStringLiteral("accountSignIn"));
            in->setProperty("signedIn", false);
            m_rows = {in};
        }
    }
    configureRows(t, email);
    // Only once the rows can be tapped: the one that held focus hands it to its replacement then.
    if (!sameShape)
        m_group->setConfig(StyledGroupConfig{.rows = QList<QWidget *>(m_rows.begin(), m_rows.end())});
}

// Expects m_rows to fit the current account(): one row without an account, three with one.
// rebuild() sees to that before calling, and the cast to EmailTile below depends on it.
void AccountSection::configureRows(const AppLocalizations &t, const QString &email)
{
    if (!account()) {
        LarkListTileConfig c;
        c.title = t.accountSignInTitle();
        c.subtitle = PushNotificationService::instance().sessionExpired() ? t.sessionExpiredHint()
                                                                          : t.accountSignInSubtitle();
        c.leading = new LarkIcon(QStringLiteral("account_circle_rounded"), 24, &LarkColors::ink);
        // While a query runs the row gets no onTap, so sign-in cannot be started from it before
        // the answer is known.
        if (m_querying) {
            c.trailing = spinner();
        } else {
            c.trailing = new LarkIcon(QStringLiteral("chevron_right_rounded"), 24, &LarkColors::inkSubtle);
            c.onTap = [this] { fireAndForget(signIn(), QStringLiteral("Sign in")); };
        }
        m_rows.first()->setConfig(c);
        return;
    }

    static_cast<EmailTile *>(m_rows[0])->show(t.accountSignedInAs(), new AccountAvatar(email),
                                              m_busy ? spinner() : nullptr);
    LarkListTileConfig out;
    out.title = t.signOut();
    out.leading = new LarkIcon(QStringLiteral("logout_rounded"), 24, &LarkColors::ink);
    out.onTap = [this] {
        if (!m_busy)
            fireAndForget(signOut(), QStringLiteral("Sign out"));
    };
    m_rows[1]->setConfig(out);
    LarkListTileConfig remove;
    remove.title = t.deleteAccount();
    remove.subtitle = t.deleteAccountSubtitle();
    remove.leading = new LarkIcon(QStringLiteral("delete_forever_rounded"), 24, &LarkColors::danger);
    remove.onTap = [this] {
        if (!m_busy)
            fireAndForget(deleteAccount(), QStringLiteral("Delete account"));
    };
    m_rows[2]->setConfig(remove);
}

QCoro::Task<void> AccountSection::signIn()
{
    ViewGuard alive(this);
    QCoro::Task<bool> opening = SignInScreen::open(this);
    co_await std::move(opening);
    // A sign-in stores a token, which moves the session counter and reloads this section.
}

// The rows are not switched to signed out here; that is left to the session signal and reload().
// m_busy goes up before the wait, so a second call returns at once, and comes down whether or not
// logout() threw.
QCoro::Task<void> AccountSection::signOut()
{
    if (m_busy || !m_auth)
        co_return;
    ViewGuard alive(this);
    const std::shared_ptr<AuthService> auth = m_auth;
    setBusy(true);
    try {
        QCoro::Task<void> leaving = auth->logout();
        co_await std::move(leaving);
    } catch (const std::exception &e) {
        // The token store failed: the session may stay; the rows must come back either way.
        DebugLogger::appError(QStringLiteral("Sign out failed"), QString::fromUtf8(e.what()));
    }
    if (alive)
        setBusy(false);
}

QCoro::Task<bool> AccountSection::confirmDeletion(const QWidget *context)
{
    const AppLocalizations &t = l10n(context);
    // As an adaptive dialog shows on this build's platform: the platform look, the destructive action
    // in danger.
    LarkAlertDialogConfig dialog;
    dialog.style = LarkAlertStyle::platform;
    dialog.objectName = QStringLiteral("deleteAccountConfirm");
    dialog.title = t.deleteAccountConfirmTitle();
    dialog.content = confirmBody(t.deleteAccountConfirmBody());
    dialog.actions = {
        LarkAlertAction{.label = t.cancel(), .result = false, .objectName = QStringLiteral("deleteCancel")},
        LarkAlertAction{.label = t.deleteAccountConfirmCta(),
                        .result = true,
                        .destructive = true,
                        .objectName = QStringLiteral("deleteConfirm")},
    };
    QCoro::Task<QVariant> asking = LarkAlertDialog::show(context, std::move(dialog));
    // Deletion needs a real bool true. Without an answer the type test fails and the result is
    // false, the same as for Cancel.
    const QVariant answer = co_await std::move(asking);
    // A barrier dismissal gives none.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

// Sets the state directly. The disconnect stops session changes from reloading, m_started keeps
// firstShown() from querying, and the raised m_run makes a query already in flight drop its
// answer.
void AccountSection::showFixture(std::optional<Me> me, bool querying, bool busy)
{
    disconnect(&AuthService::sessionChangesSignal(), nullptr, this, nullptr);
    m_started = true;
    ++m_run;
    // With no account, querying true gives Look::waiting and false gives Look::signedOut.
    m_me = querying && !me ? std::nullopt : std::optional<std::optional<Me>>(me);
    m_querying = querying;
    m_busy = busy;
    rebuild();
}

QCoro::Task<void> AccountSection::deleteAccount()
{
    if (m_busy || !m_auth)
        co_return;
    ViewGuard alive(this);
    const AppLocalizations &t = l10n(this);
    QCoro::Task<bool> asking = confirmDeletion(this);
    const bool confirmed = co_await std::move(asking);
    // m_busy is not set while the dialog is open, so a sign-out may have started meanwhile;
    // without this second test both calls would run at once.
    if (!alive || !confirmed || m_busy)
        co_return;

    setBusy(true);
    // Taken now, so the message still shows if this section goes away meanwhile.
    QPointer<OverlayHost> host = OverlayHost::of(this);
    QPointer<QWidget> root = host ? host->root() : nullptr;
    const AppLocalizations *texts = &t;
    const std::shared_ptr<AuthService> auth = m_auth;
    // Leaves closing the client to this coroutine: a destructor that runs during the wait sees the
    // flag and skips dispose(). Afterwards one side closes it, either the living section in its
    // own destructor or the else branch below when the section is gone. The local auth keeps the
    // client alive until then.
    m_deleting = true;
    bool deleted = false;
    try {
        QCoro::Task<void> deleting = auth->deleteAccount();
        co_await std::move(deleting);
        deleted = true;
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Account deletion failed"), QString::fromUtf8(e.what()));
    }
    if (alive)
        m_deleting = false;
    else
        auth->dispose();
    // The QPointer is null if the root widget was destroyed during the wait; the toast is skipped
    // then.
    if (root)
        LarkToast::show(root, deleted ? texts->accountDeleted() : texts->deleteAccountFailed(),
                        deleted ? LarkToastType::success : LarkToastType::error);
    if (alive)
        setBusy(false);
}
