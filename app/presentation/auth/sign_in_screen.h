#pragma once
// The page where the user signs in to the backend account or creates one; pops with true on success.

#include "toolkit/view.h"

#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>

class AuthService;
class LarkAppBar;
class LarkButton;
class LarkTextField;
class LarkIcon;
class QLabel;

class SignInScreen : public View {
    Q_OBJECT
public:
    explicit SignInScreen(QWidget *parent = nullptr);
    ~SignInScreen() override;

    // Pushes the page on the navigator of the context; true after a sign-in or registration,
    // false when the user left without one.
    static QCoro::Task<bool> open(QWidget *context);

    bool isCreateAccountMode() const { return m_createAccount; }
    bool isBusy() const { return m_busy; }
    QString errorText() const { return m_error; }

    LarkTextField *emailField() const { return m_email; }
    LarkTextField *passwordField() const { return m_password; }
    LarkButton *submitButton() const { return m_submit; }
    LarkButton *modeSwitch() const { return m_switch; }
    QLabel *errorLine() const { return m_errorLine; }
    LarkAppBar *appBar() const { return m_bar; }
    QLabel *heading() const { return m_heading; }
    LarkIcon *badge() const { return m_badge; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void requestSubmit();
    // Still the page on top of its navigator (a popped page may live on through its exit).
    bool isShownPage() const;
    bool isInStack() const;
    // Pops the page with yes, at once on top, else once it is on top again.
    void closeSignedIn();
    QCoro::Task<void> submit();
    bool checkFields();
    void toggleMode();
    void setError(const QString &error);
    void setBusy(bool busy);
    void refresh();

    std::unique_ptr<AuthService> m_auth;  // created on the first submission
    bool m_createAccount = false;
    bool m_busy = false;
    QString m_error;
    QString m_emailError;
    QString m_passwordError;

    LarkAppBar *m_bar = nullptr;
    QLabel *m_heading = nullptr;
    LarkIcon *m_badge = nullptr;
    QLabel *m_pitch = nullptr;
    LarkTextField *m_email = nullptr;
    LarkTextField *m_password = nullptr;
    QLabel *m_errorLine = nullptr;
    LarkButton *m_submit = nullptr;
    LarkButton *m_switch = nullptr;
};
