#pragma once
// The client of the backend's account API: sign-in, registration, the signed-in user, sign-out and deletion.

#include "core/value_notifier.h"
#include "data/models/me.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
namespace plugins {
class PasskeyAuthenticator;
class PreferenceStore;
}

class AuthService {
public:
    // Name of the token's entry in the secure credential store (and of the old preference).
    static inline const QString kTokenKey = QStringLiteral("ls_auth_token");
    static constexpr std::chrono::milliseconds kDeleteTimeout{30000};
    // Sign-in, registration, the account query and sign-out: the whole-call limit of the workspace calls.
    static constexpr std::chrono::milliseconds kTimeout{20000};

    // Throws DotEnvError when the `.env` configuration has not been loaded.
    AuthService();
    ~AuthService();
    AuthService(const AuthService &) = delete;
    AuthService &operator=(const AuthService &) = delete;

    // Me on success; throws AuthException on a refusal, NetworkFailure (also after kTimeout), or
    // ResponseFormatError/MeFormatError.
    QCoro::Task<Me> login(QString email, QString password);
    QCoro::Task<Me> registerAccount(QString email, QString password);
    // None when signed out or on any failure after the token was read; only a store failure throws.
    QCoro::Task<std::optional<Me>> me();
    // Always signs out locally first; only a store failure throws.
    QCoro::Task<void> logout();
    // Throws AuthException, or NetworkFailure on a time-out or transport failure; the session then stays.
    QCoro::Task<void> deleteAccount();
    QCoro::Task<bool> isSignedIn();

    // The token shared by every client, or none.
    static QCoro::Task<std::optional<QString>> storedToken();
    // Goes up by one on every save or forget of the token; never down.
    static int sessionChanges();
    // Emits changed() each time sessionChanges() moves.
    static ChangeNotifier &sessionChangesSignal();

    // Where an older token may still sit (default: the app-wide preference store once it is open).
    static void usePreferences(plugins::PreferenceStore *store);

    // Closes the HTTP client: running calls fail with NetworkFailure, and so do later ones.
    void dispose();

    QString baseUrl() const { return m_base; }
    // For tests: the deletion's time-out, and that of every other call.
    void setDeleteTimeout(std::chrono::milliseconds timeout) { m_deleteTimeout = timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    QString m_base;
    std::unique_ptr<QNetworkAccessManager> m_http;
    std::unique_ptr<plugins::PasskeyAuthenticator> m_passkeys;
    std::chrono::milliseconds m_deleteTimeout = kDeleteTimeout;
    std::chrono::milliseconds m_timeout = kTimeout;
};
