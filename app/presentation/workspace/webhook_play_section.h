#pragma once
// The Google Play part of a webhook's page: the Pub/Sub push endpoint, the app's package name, the
// cloud setup panel, the Play Console steps with the first-notification watch, and the optional
// service account that lets the backend read prices and countries. It lives in the page body's
// Google Play slot and reads and changes the webhook through that body.

#include "toolkit/view.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

class CopyField;
class GcloudSetupPanel;
class LarkButton;
class LarkTextArea;
class LarkTextField;
class QVBoxLayout;
class WebhookBody;

class WebhookPlaySection : public View {
    Q_OBJECT
public:
    explicit WebhookPlaySection(WebhookBody *body, QWidget *parent = nullptr);

    // "projects/<project>/topics/<topic>", with the placeholders for blank fields.
    static QString topicPath(const QString &project, const QString &topic);

    // Starts (or restarts) waiting for the first notification; the panel calls it when every step passed.
    void startWatching();
    void stopWatching();

    QCoro::Task<void> savePackage();
    QCoro::Task<void> saveKey();
    QCoro::Task<void> removeKey();
    QCoro::Task<void> verify();

    // What the section shows, for tests and the gallery.
    CopyField *pushUrlField() const { return m_pushUrl; }
    CopyField *topicField() const { return m_topic; }
    LarkTextField *packageInput() const { return m_package; }
    GcloudSetupPanel *panel() const { return m_panel; }
    LarkTextArea *keyInput() const { return m_key; }
    QWidget *watchStatus() const { return m_watchRow; }
    LarkButton *watchButton() const { return m_watchButton; }
    LarkButton *verifyButton() const { return m_verify; }

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void build();
    void refresh();
    void onBodyData();
    void buildWatch();

    QPointer<WebhookBody> m_body;
    QVBoxLayout *m_column;
    CopyField *m_pushUrl = nullptr;
    LarkTextField *m_package = nullptr;
    GcloudSetupPanel *m_panel = nullptr;
    CopyField *m_topic = nullptr;
    QWidget *m_watchRow = nullptr;
    QVBoxLayout *m_watchBox = nullptr;
    LarkButton *m_watchButton = nullptr;
    QVBoxLayout *m_keyBox = nullptr;
    LarkTextArea *m_key = nullptr;
    LarkButton *m_verify = nullptr;
    bool m_lastHadAccount = false;
    int m_watchShape = -1;
    const void *m_builtWith = nullptr;
};
