#pragma once
// The page of one webhook: its switches, endpoint, event filter, sample alert, secret rotation and
// deletion. It reads and changes the webhook only through a WorkspaceCubit, so every change is
// followed by a reload of the whole workspace.

#include "data/models/alert_event.h"
#include "data/models/workspace_detail.h"
#include "data/models/workspace_webhook.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class CopyField;
class FirstEventWatch;
class LarkAppBar;
class LarkButton;
class LarkChip;
class LarkSpinner;
class LarkSwitch;
class LarkText;
class QScrollArea;
class QVBoxLayout;
class StatusPill;
class TextEditingController;
class WorkspaceCubit;
struct WorkspaceState;

// The request a sending server can try: the URL and the bearer header each as one single-quoted
// shell word (a quote inside stays a quote), so a pasted command posts exactly there.
QString webhookSampleRequest(const QString &url, const QString &secret);
// The sample request as shown: the secret masked, the rest readable.
QString webhookSampleShown(const QString &url, const QString &secret);

// The events a kind can filter on: Google Play's or RevenueCat's labels, none for other kinds.
WorkspaceDetail::Labels webhookEventLabels(const WorkspaceDetail &detail, const QString &kind);

// The event list after a tap on a chip; an empty list means every event. None when nothing may
// change: the only selected event stays selected (an empty list would select them all).
std::optional<QStringList> toggledWebhookEvents(const WorkspaceDetail::Labels &labels, const QStringList &events,
                                                const QString &key);

// The toast for a sample alert's outcome: success by the devices it reached, else a warning with
// the backend's reason.
void showSampleToast(const QWidget *context, const AlertEvent &event);

struct SetupStepConfig {
    int number = 1;
    QString title{};
    QString body{};
    QList<QWidget *> extras{};  // owned; 8 points apart below the body
};

// A numbered instruction: an ink circle with the number, the title, the body and extra views.
class SetupStep : public View, public Configurable<SetupStepConfig> {
    Q_OBJECT
public:
    explicit SetupStep(SetupStepConfig config = {}, QWidget *parent = nullptr);

    LarkText *titleText() const { return m_title; }
    LarkText *bodyText() const { return m_body; }

protected:
    void configUpdated(const SetupStepConfig &previous) override;

private:
    void apply(const SetupStepConfig *previous);

    QWidget *m_circle;
    LarkText *m_title;
    LarkText *m_body;
    QVBoxLayout *m_extras;
};

// The content of the page once both the webhook and the workspace's detail are known. Its own state
// (the fields, busy, the watch) outlives reloads: setData hands it fresh copies.
class WebhookBody : public View {
    Q_OBJECT
public:
    WebhookBody(WorkspaceCubit *cubit, WorkspaceWebhook webhook, WorkspaceDetail detail, QWidget *parent = nullptr);
    ~WebhookBody() override;

    void setData(WorkspaceWebhook webhook, WorkspaceDetail detail);
    const WorkspaceWebhook &webhook() const { return m_webhook; }
    const WorkspaceDetail &detail() const { return m_detail; }
    WorkspaceCubit *cubit() const;

    // The fields the Google Play section hands to the cloud setup panel, kept across reloads.
    TextEditingController *projectField() const { return m_project; }
    TextEditingController *topicField() const { return m_topic; }
    TextEditingController *subscriptionField() const { return m_subscription; }
    TextEditingController *keyField() const { return m_key; }
    // Made on first use from the webhook's package name.
    TextEditingController *packageField();
    bool isBusy() const { return m_busy; }
    // Waits for the first Google Play notification; made with the body, started by the Google Play
    // section. A received event shows the "… is connected" toast.
    FirstEventWatch *watch() const { return m_watch; }
    // Holds the Google Play section between the options and the event filter; empty until it is built.
    QWidget *googlePlaySlot() const { return m_playSlot; }

    // Changes webhook fields through the holder; the done text shows only after a success. True on success.
    QCoro::Task<bool> update(QJsonObject changes, std::optional<QString> doneText = std::nullopt);
    // Busy while the action runs; the action handles its own failures.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> action);

    void toggleEvent(const QString &key);
    QCoro::Task<void> sendSample();
    QCoro::Task<void> rotate();
    QCoro::Task<void> deleteWebhook();

    // What the page shows, for tests and the gallery.
    QList<StatusPill *> pills() const;
    LarkText *countLine() const { return m_count; }
    LarkText *memberNote() const { return m_member; }
    LarkSwitch *enabledSwitch() const { return m_enabled; }
    LarkSwitch *sandboxSwitch() const { return m_sandbox; }
    QList<LarkChip *> chips() const { return m_chips; }
    CopyField *urlField() const { return m_url; }
    CopyField *authField() const { return m_auth; }
    CopyField *curlField() const { return m_curl; }
    QWidget *setupStep() const { return m_step; }
    LarkButton *sampleButton() const { return m_sample; }
    LarkButton *rotateButton() const { return m_rotate; }
    LarkButton *deleteButton() const { return m_delete; }

signals:
    // An action started or finished (isBusy changed).
    void busyChanged();
    // setData has taken a fresh webhook and detail (after each reload).
    void dataChanged();

protected:
    void scopeChanged(std::type_index scope) override;

private:
    // Which views the page holds: rebuilt only when one of these changes, else refreshed in place.
    struct Shape {
        bool canManage = false;
        QString kind;
        QStringList eventKeys;
        bool operator==(const Shape &) const = default;
    };
    Shape shapeOf() const;
    void build();
    void refresh();

    QPointer<WorkspaceCubit> m_cubit;
    WorkspaceWebhook m_webhook;
    WorkspaceDetail m_detail;
    Shape m_shape;
    const AppLocalizations *m_builtWith = nullptr;  // the texts the fixed labels were made with

    TextEditingController *m_project;
    TextEditingController *m_topic;
    TextEditingController *m_subscription;
    TextEditingController *m_key;
    TextEditingController *m_package = nullptr;
    bool m_busy = false;
    FirstEventWatch *m_watch;

    QVBoxLayout *m_column;
    StatusPill *m_kindPill = nullptr;
    StatusPill *m_onPill = nullptr;
    LarkText *m_count = nullptr;
    LarkText *m_member = nullptr;
    LarkSwitch *m_enabled = nullptr;
    LarkSwitch *m_sandbox = nullptr;
    QWidget *m_playSlot = nullptr;
    CopyField *m_url = nullptr;
    CopyField *m_auth = nullptr;
    CopyField *m_curl = nullptr;
    SetupStep *m_step = nullptr;
    QList<LarkChip *> m_chips;
    LarkButton *m_sample = nullptr;
    LarkButton *m_rotate = nullptr;
    LarkButton *m_delete = nullptr;
};

// Follows the nearest WorkspaceCubit's state: the spinner until the webhook and the detail are
// known, then the body; pops itself when the webhook leaves the state.
class WebhookScreen : public View {
    Q_OBJECT
public:
    // The holder is not owned unless adopted (a standalone page).
    WebhookScreen(QString webhookId, WorkspaceCubit *cubit, QWidget *parent = nullptr);
    ~WebhookScreen() override;

    // Pushes the page on the context's navigator, sharing the holder the context provides.
    static QCoro::Task<QVariant> open(QWidget *context, QString webhookId);
    // Replaces the context's page with one that loads its own holder on the context's service and
    // closes it with the page.
    static QCoro::Task<QVariant> openStandalone(QWidget *context, QString webhookId, QString workspaceId);

    const QString &webhookId() const { return m_webhookId; }
    WorkspaceCubit *cubit() const;
    LarkAppBar *appBar() const { return m_bar; }
    WebhookBody *body() const { return m_body; }
    LarkSpinner *spinner() const { return m_spinner; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void adoptCubit(WorkspaceCubit *cubit);
    void follow(const WorkspaceState &state);
    void refresh();
    void relayout();
    void popSelf();

    QString m_webhookId;
    QPointer<WorkspaceCubit> m_cubit;
    bool m_ownsCubit = false;
    bool m_hadWebhook = false;
    LarkAppBar *m_bar;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_contentLayout;
    LarkSpinner *m_spinner;
    WebhookBody *m_body = nullptr;
};
