/*
 * Signs accounts in and out, looks up the current user and deletes accounts over HTTP, with the
 * session token kept in the secure store. The public calls that reach the backend copy what they
 * need into a Client and hand it to a free coroutine. A successful login or registration ends in
 * signedIn(), which saves the token and claims the stored sales data; signing out and deleting end
 * in forgetSession(), which removes both. Both paths move one process-wide counter, through which
 * the rest of the app learns that the session changed.
 */
#include "data/services/auth_service.h"

#include "core/analytics.h"
#include "core/crash_reporting.h"
#include "core/debug_logger.h"
#include "core/dot_env.h"
#include "core/error_hooks.h"
#include "data/services/account_sales_data.h"
#include "data/services/auth_exception.h"
#include "data/services/backend_call.h"
#include "data/services/push_notification_service.h"
#include "data/services/response_format_error.h"
#include "plugins/client/passkey_authenticator.h"
#include "plugins/client/preference_store.h"
#include "plugins/client/secure_store.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

// What a call needs once it has suspended: never the AuthService itself, which its owner may
// dispose of meanwhile.
struct Client {
    // Has no trailing slash, since the paths appended to it begin with one.
    QString base;
    // Still owned by the AuthService; it turns null when the manager is destroyed, where a plain
    // pointer would dangle.
    QPointer<QNetworkAccessManager> http;
    std::chrono::milliseconds timeout;
    // For removeAccount() alone; the other requests use the timeout above.
    std::chrono::milliseconds deleteTimeout;
};

using Answer = BackendCall::Answer;

ValueNotifier<int> &sessionCounter()
{
    static auto *counter = new ValueNotifier<int>(0);  // lives as long as the process
    return *counter;
}

QPointer<plugins::PreferenceStore> &preferenceOverride()
{
    static QPointer<plugins::PreferenceStore> store;
    return store;
}
// Tells an override with null from no override: after usePreferences(nullptr) there is no legacy
// store at all, rather than the app-wide one. The same holds once an overriding store has been
// destroyed.
bool g_preferenceOverridden = false;

plugins::PreferenceStore *legacyPreferences()
{
    return g_preferenceOverridden ? preferenceOverride().data() : plugins::PreferenceStore::instance();
}

// Removes every slash at the end, so "base//" becomes "base".
QString trimmedBase(QString base)
{
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QNetworkRequest requestFor(const Client &client, const QString &path, const std::optional<QString> &token,
                           const QByteArray &contentType = {})
{
    return BackendCall::request(client.base + path, token, contentType);
}

QCoro::Task<Answer> sendAccountCall(QPointer<QNetworkAccessManager> http, QByteArray verb, QNetworkRequest request,
                         QByteArray body, std::chrono::milliseconds timeout)
{
    return BackendCall::send(std::move(http), std::move(verb), std::move(request), std::move(body), timeout,
                             QStringLiteral("The account client is closed"));
}

QJsonObject decodeObject(const QByteArray &body) { return BackendCall::object(body, "The answer"); }

// Throws when the user object is missing. signedIn() lets that reach its caller, while
// currentUser() logs it and reports no user.
Me meFrom(const QJsonObject &object)
{
    const QJsonValue user = object.value(QLatin1String("user"));
    if (!user.isObject())
        throw MeFormatError("\"user\" missing or not an object");
    return Me::fromJson(user.toObject());
}

// A missing key, a null and a number all give none, so callers can supply their own text with
// value_or(). An empty string still counts as text.
std::optional<QString> textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// None clears the user after a sign-out. Neither call is awaited, so reporting does not hold up
// the session change.
void announceUser(const std::optional<QString> &id)
{
    ErrorHooks::runUnawaited(CrashReporting::setUser(id));
    ErrorHooks::runUnawaited(Analytics::setUser(id));
}

// Counting up, rather than setting a flag, gives each change a value different from the one
// before.
void bumpSessionChanges()
{
    ValueNotifier<int> &counter = sessionCounter();
    counter.setValue(counter.value() + 1);
}

// The counter moves only after the write has ended, so a listener that reads the token finds the
// new one. A failed write throws and leaves the counter alone.
QCoro::Task<void> saveToken(QString token)
{
    QCoro::Task<void> writing = plugins::SecureStore::shared().write(AuthService::kTokenKey, token);
    co_await std::move(writing);
    bumpSessionChanges();
}

// Empties the device's push inbox; a store that cannot be written is logged, the sign-in or
// sign-out goes on.
QCoro::Task<void> forgetPushes()
{
    try {
        QCoro::Task<void> clearing = PushNotificationService::instance().clearInbox();
        co_await std::move(clearing);
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Could not clear the device's push inbox"),
                              ErrorHooks::describe(std::current_exception()));
    }
}

// The token goes first, and a failure to remove it throws before anything else is cleared.
// Failures with the sales data or the pushes are only logged, because the session is already gone
// by then. The change is announced last, so listeners do not run while the old account's data is
// still being cleared.
QCoro::Task<void> forgetSession()
{
    QCoro::Task<void> removing = plugins::SecureStore::shared().remove(AuthService::kTokenKey);
    co_await std::move(removing);
    // The old preference must go too: storedToken() falls back to it and would bring the session
    // back.
    plugins::PreferenceStore *prefs = legacyPreferences();
    const bool legacy = prefs && prefs->containsKey(AuthService::kTokenKey);
    if (legacy) {
        QCoro::Task<void> clearing = prefs->remove(AuthService::kTokenKey);
        co_await std::move(clearing);
    }
    // One account's sales never show for another: the device forgets them with the session.
    try {
        QCoro::Task<void> forgettingSales = AccountSalesData::signedOut();
        co_await std::move(forgettingSales);
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Could not forget the account's sales data"),
                              ErrorHooks::describe(std::current_exception()));
    }
    // The device's pushes are that account's sales alerts too.
    QCoro::Task<void> clearingPushes = forgetPushes();
    co_await std::move(clearingPushes);
    bumpSessionChanges();
    ErrorHooks::runUnawaited(PushNotificationService::instance().resync());
    announceUser(std::nullopt);
}

QCoro::Task<Me> signedIn(QJsonObject object)
{
    // Checked before anything is stored, so an answer without a token leaves the device as it was.
    const std::optional<QString> token = textOf(object, "token");
    if (!token)
        throw ResponseFormatError("The answer carries no token");
    // Awaited before the resync is started, so that the resync begins with the new token in place.
    QCoro::Task<void> saving = saveToken(*token);
    co_await std::move(saving);
    ErrorHooks::runUnawaited(PushNotificationService::instance().resync());
    // The token is kept even when the user object is unusable.
    const Me me = meFrom(object);
    // Read before the claim, so the comparison below can tell whether stored sales were dropped: 4
    // before and 5 after clears the inbox, 4 and 4 keeps it.
    const int salesBefore = AccountSalesData::generation();
    try {
        QCoro::Task<void> claiming = AccountSalesData::signedIn(me.id);
        co_await std::move(claiming);
    } catch (...) {
        DebugLogger::appError(QStringLiteral("Could not claim the stored sales data"),
                              ErrorHooks::describe(std::current_exception()));
    }
    // Another account's (or an unknown owner's) sales went: its pushes go with them.
    if (AccountSalesData::generation() != salesBefore) {
        QCoro::Task<void> clearingPushes = forgetPushes();
        co_await std::move(clearingPushes);
    }
    announceUser(me.id);
    co_return me;
}

// The operation is both the end of the path and the choice of analytics event: "register" counts
// as a sign-up, anything else as a login.
QCoro::Task<Me> authenticate(Client client, QString operation, QString email, QString password)
{
    const QByteArray body = BackendCall::json(
        QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    const QNetworkRequest request = requestFor(client, QStringLiteral("/api/v1/auth/") + operation, std::nullopt,
                                               QByteArray("application/json"));
    const QByteArray verb("POST");
    QCoro::Task<Answer> sending = sendAccountCall(client.http, verb, request, body, client.timeout);
    const Answer answer = co_await std::move(sending);

    // The body must be an object whatever the status.
    const QJsonObject object = decodeObject(answer.body);
    // Anything but 200 is a refusal, even a 201. The server's "error" text is passed on for the
    // screen when there is one.
    if (answer.status != 200)
        throw AuthException(textOf(object, "error").value_or(QStringLiteral("Authentication failed")));

    DebugLogger::app(QStringLiteral("🔐 auth/") + operation + QStringLiteral(" ok for ") + email);
    if (operation == QLatin1String("register"))
        ErrorHooks::runUnawaited(Analytics::signUp());
    else
        ErrorHooks::runUnawaited(Analytics::login(QStringLiteral("email")));
    QCoro::Task<Me> finishing = signedIn(object);
    const Me me = co_await std::move(finishing);
    co_return me;
}

QCoro::Task<void> signOut(Client client)
{
    // Read before the session is forgotten, because the logout request still needs the token. If
    // the read fails, nothing has been removed yet.
    QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    QCoro::Task<void> forgetting = forgetSession();
    co_await std::move(forgetting);
    // Without a token there is no server session to end, but the local clearing has run all the
    // same and removes leftovers.
    if (!token)
        co_return;
    // Signed out locally already: whatever the server says, or fails to, changes nothing.
    const QNetworkRequest request = requestFor(client, QStringLiteral("/api/v1/auth/logout"), token);
    const QByteArray verb("POST");
    try {
        QCoro::Task<Answer> sending = sendAccountCall(client.http, verb, request, QByteArray(""), client.timeout);
        co_await std::move(sending);
    } catch (...) {
    }
}

// None may mean no token, a refusal, no connection or an unusable answer; only a 401 also ends the
// session. A failure to read the stored token lies outside the try and reaches the caller.
QCoro::Task<std::optional<Me>> currentUser(Client client)
{
    QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    if (!token)
        co_return std::nullopt;
    const QNetworkRequest request = requestFor(client, QStringLiteral("/api/v1/me"), token);
    const QByteArray verb("GET");
    try {
        QCoro::Task<Answer> sending = sendAccountCall(client.http, verb, request, QByteArray(), client.timeout);
        const Answer answer = co_await std::move(sending);
        if (answer.status == 401) {
            // Inside the try, so a session that cannot be forgotten is logged and still reported
            // as no user.
            QCoro::Task<void> leaving = signOut(client);
            co_await std::move(leaving);
            co_return std::nullopt;
        }
        // A 500, for instance, says nothing about the token, so the session is kept for a later
        // attempt.
        if (answer.status != 200)
            co_return std::nullopt;
        const Me me = meFrom(decodeObject(answer.body));
        announceUser(me.id);
        co_return me;
    } catch (...) {
        DebugLogger::appError(QStringLiteral("me() failed"), ErrorHooks::describe(std::current_exception()));
    }
    co_return std::nullopt;
}

// Here the server goes first, the reverse of signOut(): unless it answers 200 or 401 this throws,
// and the user stays signed in with the local data untouched.
QCoro::Task<void> removeAccount(Client client)
{
    QCoro::Task<std::optional<QString>> reading = AuthService::storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    if (!token)
        throw AuthException(QStringLiteral("Sign in first"), QStringLiteral("unauthorized"));
    const QNetworkRequest request = requestFor(client, QStringLiteral("/api/v1/me"), token);
    const QByteArray verb("DELETE");
    QCoro::Task<Answer> sending = sendAccountCall(client.http, verb, request, QByteArray(), client.deleteTimeout);
    const Answer answer = co_await std::move(sending);
    // 401: the account or its session is already gone, which is what the user asked for.
    if (answer.status != 401) {
        // The body only serves the error texts, so an undecodable one is let pass. A 502 with such
        // a body gives "Request failed (502)", and a 200 still counts as deleted.
        QJsonObject object;
        try {
            object = decodeObject(answer.body);
        } catch (const ResponseFormatError &) {
        }
        if (answer.status != 200) {
            throw AuthException(
                textOf(object, "error").value_or(QStringLiteral("Request failed (%1)").arg(answer.status)),
                textOf(object, "code"));
        }
    }
    DebugLogger::app(QStringLiteral("🗑️ account deleted"));
    ErrorHooks::runUnawaited(Analytics::event(QStringLiteral("account_deleted")));
    // Calls forgetSession() directly rather than signOut(), as there is no session left on the
    // server to log out of.
    QCoro::Task<void> forgetting = forgetSession();
    co_await std::move(forgetting);
}

}  // namespace

// Throws when no configuration is loaded, so whoever builds the service must expect that. The
// destructor does not run then, but the members already built are still destroyed.
AuthService::AuthService()
    : m_http(std::make_unique<QNetworkAccessManager>()),
      m_passkeys(std::make_unique<plugins::PasskeyAuthenticator>())
{
    const DotEnv &env = DotEnv::current();
    if (env.keys().isEmpty())
        throw DotEnvError("The .env configuration has not been loaded");
    // A loaded configuration without this key is accepted and falls back to the local default.
    m_base = trimmedBase(env.value(QStringLiteral("ZAVUZ_API_BASE"), QStringLiteral("http://127.0.0.1:8080")));
}

AuthService::~AuthService() { dispose(); }

void AuthService::dispose() { BackendCall::close(m_http); }

QCoro::Task<Me> AuthService::login(QString email, QString password)
{
    return authenticate(Client{m_base, m_http.get(), m_timeout, m_deleteTimeout}, QStringLiteral("login"),
                        std::move(email), std::move(password));
}

QCoro::Task<Me> AuthService::registerAccount(QString email, QString password)
{
    return authenticate(Client{m_base, m_http.get(), m_timeout, m_deleteTimeout}, QStringLiteral("register"),
                        std::move(email), std::move(password));
}

QCoro::Task<std::optional<Me>> AuthService::me()
{
    return currentUser(Client{m_base, m_http.get(), m_timeout, m_deleteTimeout});
}

QCoro::Task<void> AuthService::logout()
{
    return signOut(Client{m_base, m_http.get(), m_timeout, m_deleteTimeout});
}

QCoro::Task<void> AuthService::deleteAccount()
{
    return removeAccount(Client{m_base, m_http.get(), m_timeout, m_deleteTimeout});
}

// Looks at the device only: a stored token counts even if the server would refuse it, which me()
// finds out. The call can also move an old token into the secure store.
QCoro::Task<bool> AuthService::isSignedIn()
{
    QCoro::Task<std::optional<QString>> reading = storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    co_return token.has_value();
}

// The secure store wins; the preferences are consulted only when it holds no token.
QCoro::Task<std::optional<QString>> AuthService::storedToken()
{
    QCoro::Task<std::optional<QString>> reading = plugins::SecureStore::shared().read(kTokenKey);
    const std::optional<QString> secured = co_await std::move(reading);
    if (secured)
        co_return secured;
    // Earlier versions kept the token among the preferences: move it into the secure store once.
    plugins::PreferenceStore *prefs = legacyPreferences();
    if (!prefs)
        co_return std::nullopt;
    const std::optional<QString> legacy = prefs->getString(kTokenKey);
    if (!legacy)
        co_return std::nullopt;
    // Written before the preference is removed: if the write fails, the old copy is still there
    // for the next call. The other order could lose the token.
    QCoro::Task<void> writing = plugins::SecureStore::shared().write(kTokenKey, *legacy);
    co_await std::move(writing);
    try {
        QCoro::Task<void> clearing = prefs->remove(kTokenKey);
        co_await std::move(clearing);
    } catch (...) {
        // The secure store has it now; forgetting the session removes the preference again.
        DebugLogger::appError(QStringLiteral("Could not clear the old token preference"),
                              ErrorHooks::describe(std::current_exception()));
    }
    // The counter does not move here, since the token changed its place and not its session.
    co_return legacy;
}

int AuthService::sessionChanges() { return sessionCounter().value(); }

// The same counter that sessionChanges() reads, so a listener can fetch the current value there.
ChangeNotifier &AuthService::sessionChangesSignal() { return sessionCounter(); }

// The store is not owned, and the override stays in force for the rest of the process unless
// another call replaces it.
void AuthService::usePreferences(plugins::PreferenceStore *store)
{
    preferenceOverride() = store;
    g_preferenceOverridden = true;
}
