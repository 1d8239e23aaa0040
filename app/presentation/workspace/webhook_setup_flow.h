#pragma once
// The guided set-up of sales alerts: where the sales come from, which workspace, which app, creating
// the webhook, connecting the sending side and waiting for the first event. One page per stage in a
// frame with a step header, the page's buttons and, on wide panes, the steps panel beside it.

#include "data/models/workspace.h"
#include "data/models/workspace_webhook.h"
#include "presentation/workspace/wizard_stage.h"
#include "toolkit/view.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class CopyField;
class FirstEventWatch;
class LarkButton;
class LarkIconButton;
class LarkOptionCard;
class LarkPrimaryButton;
class LarkSkipButton;
class LarkStepHeader;
class LarkText;
class LarkTextField;
class QScrollArea;
class QVBoxLayout;
class TextEditingController;
class WizardStepsPanel;
class WorkspaceCubit;
class WorkspaceService;
struct WorkspaceState;

// The embedded cloud setup panel of the cloud stage, behind one function so the stage page does not
// depend on how the panel is built.
struct WizardCloudPanelInputs {
    QString endpoint;
    QString secret;
    TextEditingController *project = nullptr;
    TextEditingController *topic = nullptr;
    TextEditingController *subscription = nullptr;
    std::function<void()> onReady;
    std::function<void(const QSet<QString> &)> onProgress;
};
QWidget *makeWizardCloudPanel(const WizardCloudPanelInputs &inputs);
// Hands new inputs to a panel made by makeWizardCloudPanel.
void updateWizardCloudPanel(QWidget *panel, const WizardCloudPanelInputs &inputs);

// Rebuilt from its own state: the stage's page is built when the stage changes and refreshed in place
// on every other change, so fields keep their focus while the user types.
class WebhookSetupFlow : public View {
    Q_OBJECT
public:
    static constexpr int kWide = 960;
    static constexpr int kColumn = 560;
    static constexpr int kSide = 340;
    static constexpr std::chrono::milliseconds kSwitch{320};

    WebhookSetupFlow(QList<Workspace> workspaces = {}, std::optional<QString> workspaceId = std::nullopt,
                     std::optional<QString> workspaceName = std::nullopt, QWidget *parent = nullptr);
    ~WebhookSetupFlow() override;

    // Pushes the wizard on the context's navigator with the context's service (not owned). Completes
    // when the wizard closes, or when the webhook screen that replaced it does.
    static QCoro::Task<QVariant> open(QWidget *context, std::optional<QString> workspaceId = std::nullopt,
                                      std::optional<QString> workspaceName = std::nullopt,
                                      QList<Workspace> workspaces = {});

    // "^[a-zA-Z][a-zA-Z0-9_]*(\.[a-zA-Z][a-zA-Z0-9_]*)+$", case-sensitive.
    static bool validPackage(const QString &text);

    // State.
    WizardStage stage() const { return m_stage; }
    QList<WizardStage> stages() const;
    WizardProgress progress() const;
    bool isWide() const;
    const QString &kind() const { return m_kind; }
    std::optional<QString> workspaceId() const { return m_workspaceId; }
    const std::optional<WorkspaceWebhook> &webhook() const { return m_webhook; }
    WorkspaceCubit *ownCubit() const;
    FirstEventWatch *watch() const { return m_watch; }
    bool isCreating() const { return m_creating; }
    bool isSending() const { return m_sending; }
    bool hasReceived() const { return m_received; }
    bool hasTimedOut() const;
    bool isWatching() const;
    bool cloudDone() const { return m_cloudDone; }
    bool consoleDone() const { return m_consoleDone; }
    const QSet<QString> &finishedSteps() const { return m_finishedSteps; }
    TextEditingController *workspaceNameField() const { return m_workspaceName; }
    TextEditingController *appNameField() const { return m_appName; }
    TextEditingController *packageField() const { return m_package; }
    TextEditingController *projectField() const { return m_project; }
    TextEditingController *topicField() const { return m_topic; }
    TextEditingController *subscriptionField() const { return m_subscription; }
    std::optional<QString> packageError() const;
    QString workspaceLabel() const;
    QString topicPath() const;

    // Navigation and actions.
    void next();
    void go(WizardStage stage);
    void back();
    void selectKind(const QString &kind);
    void selectWorkspace(std::optional<QString> workspaceId);
    QCoro::Task<void> create();
    void startWatching();
    void stopWatching();
    QCoro::Task<void> sendSample();
    void openSettings();
    void showStepsSheet();
    // Previews (the gallery): shows the stage with this state, as if the webhook had been created in
    // this workspace; nothing is loaded and the watch never ticks.
    struct Preview {
        std::optional<WorkspaceWebhook> webhook{};
        QString kind = QStringLiteral("googleplay");
        QString appName{};
        bool cloudDone = false;
        QSet<QString> finishedSteps{};
        bool consoleDone = false;
        bool watching = false;
        bool timedOut = false;
        bool received = false;
    };
    void showPreview(WizardStage stage, Preview preview);
    // Tests shorten the watch.
    void setWatchTiming(std::chrono::milliseconds interval, std::chrono::milliseconds limit);

    // Frame views.
    LarkStepHeader *header() const { return m_header; }
    LarkIconButton *checklistButton() const { return m_checklist; }
    LarkText *stepLine() const { return m_stepLine; }
    LarkPrimaryButton *primaryButton() const { return m_primary; }
    LarkSkipButton *secondaryButton() const { return m_secondary; }
    WizardStepsPanel *sidePanel() const { return m_panel; }
    QWidget *sideColumn() const { return m_side; }
    QWidget *column() const { return m_main; }
    // The current stage's page (its scrolling list).
    QWidget *page() const;
    // Views of the current page by name, for tests and the gallery; null when the page has none.
    template <typename T>
    T *pageView(const QString &name) const
    {
        QWidget *p = page();
        return p ? p->findChild<T *>(name) : nullptr;
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;

private:
    struct Page {
        QWidget *root = nullptr;
        std::function<void()> refresh{};
    };
    struct Buttons {
        QString label{};
        std::function<void()> action{};  // none disables
        bool arrow = true;
        QString secondaryLabel{};  // empty: no secondary
        std::function<void()> secondaryAction{};
    };

    // Pages (one per stage).
    Page buildPage(WizardStage stage);
    Page sourcePage();
    Page workspacePage();
    Page appPage();
    Page cloudPage();
    Page consolePage();
    Page connectPage();
    Page testPage();
    Page donePage();
    Buttons buttonsFor(WizardStage stage);

    void showStage(bool animate);
    void refresh();
    void relayoutFrame();
    void close();
    void onWorkspace(const WorkspaceState &state);
    void onReceived();
    QCoro::Task<WorkspaceWebhook> createBoth(WorkspaceService *service);

    QList<Workspace> m_workspaces;
    std::optional<QString> m_givenId;
    std::optional<QString> m_givenName;

    WizardStage m_stage = WizardStage::source;
    WizardStage m_furthest = WizardStage::source;
    bool m_forward = true;
    QString m_kind = QStringLiteral("googleplay");
    std::optional<QString> m_workspaceId;
    TextEditingController *m_workspaceName;
    TextEditingController *m_appName;
    TextEditingController *m_package;
    TextEditingController *m_project;
    TextEditingController *m_topic;
    TextEditingController *m_subscription;
    bool m_creating = false;
    std::optional<WorkspaceWebhook> m_webhook;
    QPointer<WorkspaceCubit> m_cubit;
    FirstEventWatch *m_watch = nullptr;
    std::chrono::milliseconds m_watchInterval;
    std::chrono::milliseconds m_watchLimit;
    bool m_cloudDone = false;
    QSet<QString> m_finishedSteps;
    bool m_consoleDone = false;
    bool m_received = false;
    bool m_sending = false;
    bool m_refreshing = false;
    bool m_defaultNamed = false;

    QWidget *m_main;
    QWidget *m_side;
    QScrollArea *m_sideScroll;
    WizardStepsPanel *m_panel;
    LarkStepHeader *m_header;
    LarkIconButton *m_checklist;
    QWidget *m_stepBox;
    LarkText *m_stepLine;
    QWidget *m_switcher;
    LarkPrimaryButton *m_primary;
    LarkSkipButton *m_secondary;
    Page m_page;
};
