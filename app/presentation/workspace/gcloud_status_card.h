#pragma once
// Whether the cloud CLI was found and who is signed in, with "Check again", sign-in, the install page
// and Cloud Shell. Follows a console it is given; rebuilt on each of its notifications.

#include "core/design/lark_card.h"

#include <QMetaObject>
#include <QPointer>

class GcloudConsole;
class LarkButton;
class LarkIconButton;
class LarkSpinner;
class LarkText;
class StatusPill;
class QHBoxLayout;

class GcloudStatusCard : public LarkCard {
    Q_OBJECT
public:
    explicit GcloudStatusCard(GcloudConsole *console, bool busy = false, QWidget *parent = nullptr);
    ~GcloudStatusCard() override;

    void setConsole(GcloudConsole *console);
    void setBusy(bool busy);
    // busy, or the console runs a command or detects.
    bool disabled() const;

    LarkText *lookingText() const { return looking_; }
    LarkText *titleText() const { return title_; }
    LarkText *bodyText() const { return body_; }
    StatusPill *versionPill() const { return version_; }
    LarkIconButton *checkAgainButton() const { return checkAgain_; }
    LarkButton *signInButton() const { return signIn_; }
    LarkButton *installButton() const { return install_; }
    LarkButton *cloudShellButton() const { return cloudShell_; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();

    QPointer<GcloudConsole> console_;
    QMetaObject::Connection connection_;
    bool busy_ = false;
    QWidget *lookingRow_ = nullptr;
    LarkSpinner *spinner_ = nullptr;
    LarkText *looking_ = nullptr;
    QWidget *header_ = nullptr;
    LarkText *title_ = nullptr;
    StatusPill *version_ = nullptr;
    LarkIconButton *checkAgain_ = nullptr;
    LarkText *body_ = nullptr;
    QWidget *notFoundRow_ = nullptr;
    LarkButton *install_ = nullptr;
    LarkButton *cloudShell_ = nullptr;
    LarkButton *signIn_ = nullptr;
};
