/*
 * Shows one form for signing in and for creating an account, sends it to the server and pops the
 * page with true on success. The mode, the busy flag and the error texts are plain members;
 * methods change them and then call refresh(), which writes the whole state into the widgets. A
 * tap or Enter goes through requestSubmit() to the coroutine submit(), which checks the fields,
 * waits for the server, and then either closes the page or shows an error. Since the page can be
 * closed or covered during that wait, submit() checks that it still exists and is still in the
 * navigator's stack before touching it.
 */
#include "presentation/auth/sign_in_screen.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "data/services/auth_exception.h"
#include "data/services/auth_service.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/text_field.h"
#include "toolkit/view_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Limits the form column with its margins: less 24 px on either side, the fields get at most 352
// px.
constexpr int kMaxWidth = 400;
}

SignInScreen::SignInScreen(QWidget *parent) : View(parent)
{
    auto *column = new QWidget;
    column->setMaximumWidth(kMaxWidth);
    auto *form = new QVBoxLayout(column);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(12);

    // In the theme's primary colour (ink in the adaptive theme), set with the theme in refresh.
    m_badge = new LarkIcon(QStringLiteral("workspace_premium"), 48, &LarkColors::ink);
    m_badge->setObjectName(QStringLiteral("signInBadge"));
    form->addWidget(m_badge, 0, Qt::AlignHCenter);

    m_heading = new QLabel;
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setAlignment(Qt::AlignHCenter);
    m_heading->setWordWrap(true);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(24);
    m_heading->setFont(headingFont);
    form->addWidget(m_heading);

    m_pitch = new QLabel;
    m_pitch->setTextFormat(Qt::PlainText);
    m_pitch->setAlignment(Qt::AlignHCenter);
    m_pitch->setWordWrap(true);
    QFont pitchFont = m_pitch->font();
    pitchFont.setPixelSize(13);
    m_pitch->setFont(pitchFont);
    form->addWidget(m_pitch);
    form->addSpacing(12);

    LarkTextFieldConfig emailConfig;
    emailConfig.prefixIcon = QStringLiteral("mail_outline");
    m_email = new LarkTextField(emailConfig);
    m_email->lineEdit()->setObjectName(QStringLiteral("email"));
    form->addWidget(m_email);
    // Typing starts in the email field when the page opens.
    setFocusProxy(m_email->lineEdit());

    LarkTextFieldConfig passwordConfig;
    passwordConfig.obscure = true;
    passwordConfig.prefixIcon = QStringLiteral("lock_outline");
    passwordConfig.onSubmitted = [this](const QString &) { requestSubmit(); };  // Enter submits
    m_password = new LarkTextField(passwordConfig);
    m_password->lineEdit()->setObjectName(QStringLiteral("password"));
    form->addWidget(m_password);

    m_errorLine = new QLabel;
    m_errorLine->setTextFormat(Qt::PlainText);  // the server's text is shown, never interpreted
    m_errorLine->setWordWrap(true);
    m_errorLine->hide();
    form->addWidget(m_errorLine);

    // Both buttons stay without label and callback until refresh() at the end of the constructor
    // configures them.
    m_submit = new LarkButton;
    form->addWidget(m_submit);
    m_switch = new LarkButton;
    form->addWidget(m_switch, 0, Qt::AlignHCenter);

    auto *content = new QWidget;
    auto *centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, LarkAppBar::kBarHeight, 0, 0);
    // Anchored at the top: error lines that appear grow the form downwards instead of moving it.
    auto *middle = new QVBoxLayout;
    middle->addSpacing(24);
    middle->addWidget(column);
    middle->addStretch(1);
    centring->addStretch(1);
    // The large stretch gives a narrow page almost wholly to the form, while the column's maximum
    // width caps it on a wide one. In an area 1000 px wide the form stops at 400 px and the equal
    // outer stretches take 300 px each.
    centring->addLayout(middle, 100);
    centring->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ThinScrollBar::install(scroll);
    scroll->setWidget(content);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    // Only effective after setWidget(), which switches autoFillBackground on for the widget it
    // receives.
    content->setAutoFillBackground(false);

    LarkAppBarConfig barConfig;
    barConfig.leading = LarkBarButton::back(this);
    m_bar = new LarkAppBar(barConfig);

    LarkScaffoldConfig scaffoldConfig;
    scaffoldConfig.body = scroll;
    scaffoldConfig.topBar = m_bar;
    auto *scaffold = new LarkScaffold(scaffoldConfig);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    refresh();
}

// Defined here because the header only forward-declares AuthService, and the unique_ptr needs the
// complete type to delete it.
SignInScreen::~SignInScreen() = default;

QCoro::Task<bool> SignInScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return false;
    // The context is used only before the wait, so it need not outlive the opened page.
    QCoro::Task<QVariant> pushing = nav->push(Route::page([] { return new SignInScreen; }));
    const QVariant result = co_await std::move(pushing);
    // An empty result converts to false, so only a page popped with true counts as signed in.
    co_return result.toBool();
}

void SignInScreen::firstShown()
{
    // Built before it joined the tree: now the texts and colours in scope are known.
    refresh();
}

void SignInScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

// Repeatable: it derives everything from the members and the scope and changes no state of its
// own, so callers may set several members and call it once.
void SignInScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    const LarkColors colors = lark(this);
    m_badge->setFixedColor(themeOf(this).colorScheme.primary);
    const QString title = m_createAccount ? t.createAccountTitle() : t.signInTitle();

    LarkAppBarConfig bar = m_bar->config();
    bar.title = title;
    m_bar->setConfig(bar);
    m_heading->setText(m_createAccount ? t.createYourAccount() : t.welcomeBack());
    m_pitch->setText(t.signInPitch());

    QPalette headingPalette = m_heading->palette();
    headingPalette.setColor(QPalette::WindowText, colors.ink);
    m_heading->setPalette(headingPalette);
    QPalette pitchPalette = m_pitch->palette();
    pitchPalette.setColor(QPalette::WindowText, colors.inkMuted);
    m_pitch->setPalette(pitchPalette);
    QPalette errorPalette = m_errorLine->palette();
    errorPalette.setColor(QPalette::WindowText, colors.danger);
    m_errorLine->setPalette(errorPalette);

    // Starts from the current config so that the icon, the obscured input and the Enter handler
    // set in the constructor survive; only the error text is replaced. An empty error text stands
    // for a field that passed.
    LarkTextFieldConfig email = m_email->config();
    email.errorText = m_emailError;
    m_email->setConfig(email);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_email->field()->setLabel(t.emailLabel());
    m_email->lineEdit()->setAccessibleName(t.emailLabel());
    LarkTextFieldConfig password = m_password->config();
    password.errorText = m_passwordError;
    m_password->setConfig(password);
    m_password->field()->setLabel(t.passwordLabel());
    m_password->lineEdit()->setAccessibleName(t.passwordLabel());

    m_errorLine->setText(m_error);
    m_errorLine->setVisible(!m_error.isEmpty());

    // No callback while busy: the buttons cannot be pressed then.
    LarkButtonConfig submit;
    submit.label = title;
    if (!m_busy)
        submit.onTap = [this] { requestSubmit(); };
    submit.variant = LarkButtonVariant::primary;
    submit.size = LarkButtonSize::medium;
    submit.expand = true;
    submit.loading = m_busy;
    m_submit->setConfig(submit);
    LarkButtonConfig modeSwitch;
    modeSwitch.label = m_createAccount ? t.haveAccount() : t.noAccount();
    if (!m_busy)
        modeSwitch.onTap = [this] { toggleMode(); };
    modeSwitch.variant = LarkButtonVariant::ghost;
    modeSwitch.size = LarkButtonSize::small;
    m_switch->setConfig(modeSwitch);
}

void SignInScreen::toggleMode()
{
    if (m_busy)
        return;
    // The typed texts stay.
    m_createAccount = !m_createAccount;
    m_error.clear();
    refresh();
    // A new form to fill in: typing starts at its first field, not on the switch.
    m_email->lineEdit()->setFocus(Qt::OtherFocusReason);
    // Puts the cursor behind the kept text without selecting it, so typing appends instead of
    // replacing the address.
    m_email->lineEdit()->end(false);
}

void SignInScreen::setError(const QString &error)
{
    m_error = error;
    refresh();
}

void SignInScreen::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

// Checks both fields before returning, so two mistakes are shown together, and clears the message
// of a field that now passes.
bool SignInScreen::checkFields()
{
    const AppLocalizations &t = l10n(this);
    const QString email = m_email->text().trimmed();
    const bool emailOk = email.contains(u'@') && email.contains(u'.');
    // Counted as typed: white space counts.
    const bool passwordOk = m_password->text().size() >= 6;
    m_emailError = emailOk ? QString() : t.invalidEmail();
    m_passwordError = passwordOk ? QString() : t.passwordTooShort();
    refresh();
    return emailOk && passwordOk;
}

// A route's content may be this page or a widget around it, hence the ancestor test. Without a
// navigator nothing can cover the page, so it counts as shown.
bool SignInScreen::isShownPage() const
{
    const Navigator *nav = Navigator::of(this);
    if (!nav)
        return true;
    const Route *top = nav->currentRoute();
    return top && top->content() && (top->content() == this || top->content()->isAncestorOf(this));
}

// Unlike isShownPage(), also true while other routes lie above. Without a navigator it is true as
// well, so submit() still applies its outcome there.
bool SignInScreen::isInStack() const
{
    const Navigator *nav = Navigator::of(this);
    if (!nav)
        return true;
    for (const Route *route : nav->routes()) {
        if (route->content() && (route->content() == this || route->content()->isAncestorOf(this)))
            return true;
    }
    return false;
}

void SignInScreen::closeSignedIn()
{
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    if (isShownPage()) {
        nav->pop(true);
        return;
    }
    // Covered (a dialog above it): the page closes with its result once it is on top again.
    QPointer<SignInScreen> self(this);
    // The handler must end its own connection, but the handle exists only once connect() has
    // returned; the shared holder lets the handler read it later.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(nav, &Navigator::stackChanged, this, [self, nav, waiting] {
        // The page was removed by other means while waiting, so there is nothing left to pop.
        if (!self || !self->isInStack()) {
            QObject::disconnect(*waiting);
            return;
        }
        if (self->isShownPage()) {
            // Disconnected before the pop, so that a stack change caused by the pop cannot run
            // this again and pop another route.
            QObject::disconnect(*waiting);
            nav->pop(true);
        }
    });
}

void SignInScreen::requestSubmit()
{
    // At most one request at a time.
    if (m_busy)
        return;
    // Nobody awaits the submission; its outcome reaches the user through the page's state.
    fireAndForget(submit(), QStringLiteral("Sign-in"));
}

QCoro::Task<void> SignInScreen::submit()
{
    // A failed check ends here, before the busy state, with the field messages already on screen.
    if (m_busy || !checkFields())
        co_return;
    // Needs no refresh of its own: setBusy(true) redraws, removing the old error and locking the
    // buttons in one step.
    m_error.clear();
    setBusy(true);

    // Copied before the wait because refresh() does not lock the text fields while busy. The email
    // is trimmed as in checkFields(); the password is sent exactly as typed.
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text();
    const bool createAccount = m_createAccount;
    // Lets the code after the wait find out whether the page was destroyed. Until that is checked,
    // results go only into locals, which live in the coroutine and not in the page.
    ViewGuard alive(this);
    bool done = false;
    std::optional<QString> refusal;
    try {
        // Kept in the page, so a retry after a refusal uses the same service. Created inside the
        // try, so a failure here also ends in the page's own error text.
        if (!m_auth)
            m_auth = std::make_unique<AuthService>();
        QCoro::Task<Me> call = createAccount ? m_auth->registerAccount(email, password) : m_auth->login(email, password);
        co_await std::move(call);
        done = true;
    } catch (const AuthException &e) {
        // Set only when the service gave a reason; any other failure leaves it unset, which
        // selects the general text below.
        refusal = e.message();
    } catch (...) {
        // No connection, an answer that is not JSON, or no client at all: the page's own text.
    }
    // The user may have left meanwhile: then the outcome is dropped. A page still in its stack under
    // another route keeps it.
    if (!alive || !isInStack())
        co_return;
    if (done) {
        // Unlocks the buttons before closing, because a covered page may stay in the stack for a
        // while.
        setBusy(false);
        closeSignedIn();
        co_return;
    }
    // Assigned before setBusy(false), whose refresh then shows the error and unlocks the buttons
    // together.
    m_error = refusal.value_or(l10n(this).serverUnreachable());
    setBusy(false);
}
