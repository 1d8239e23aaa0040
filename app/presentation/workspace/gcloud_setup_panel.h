#pragma once
// Sets up Google Play real-time developer notifications for one webhook from inside the app: the CLI's
// state, the project, topic and subscription fields, the five steps with their commands and, where the
// CLI runs, buttons that run one step or all of them and a small terminal on the panel's own console.
// Every displayed command and output line has the webhook's secret masked; copying takes the real one.
// Rebuilt when its owner passes a new configuration (setConfig): a new endpoint returns the steps
// "subscription" and "check" to idle (and stops "Run all steps"). The panel owns its console and ends
// a running command when it goes away.

#include "core/design/text_editing_controller.h"
#include "data/services/gcloud/play_rtdn_setup.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CopyField;
class GcloudConsole;
class GcloudManualNote;
class GcloudStatusCard;
class GcloudTerminal;
class LarkButton;
class LarkIcon;
class LarkIconButton;
class LarkSpinner;
class LarkText;
class LarkTextField;
class QVBoxLayout;

struct GcloudSetupPanelConfig {
    QString endpoint{};  // the webhook's push endpoint
    QString secret{};    // the webhook's secret, masked wherever it would show
    // The three fields' texts, owned and kept by the embedding screen; all required.
    TextEditingController *project = nullptr;
    TextEditingController *topic = nullptr;
    TextEditingController *subscription = nullptr;
    std::function<void()> onReady{};  // "Run all steps" finished with every step successful
    std::function<void(const QSet<QString> &)> onProgress{};  // the ids of the steps done; optional
};

enum class GcloudStepState { idle, running, done, failed };

class GcloudSetupPanel : public View, public Configurable<GcloudSetupPanelConfig> {
    Q_OBJECT
public:
    static constexpr int terminalHeight = 240;
    static const QString defaultProject;       // shown in the commands while the project is blank
    static const QString defaultTopic;         // used while the topic is blank
    static const QString defaultSubscription;  // used while the subscription is blank

    explicit GcloudSetupPanel(GcloudSetupPanelConfig config, QWidget *parent = nullptr);
    ~GcloudSetupPanel() override;

    GcloudConsole *console() const { return console_; }
    // The steps' values from the fields, with the defaults for blank ones.
    PlayRtdnSetup setup() const;
    QList<GcloudStep> steps() const;
    GcloudStepState stepState(const QString &id) const;
    QString note(const QString &id) const;  // empty when the step has none
    std::optional<QString> hint() const { return hint_; }
    QSet<QString> doneSteps() const;
    bool runningAll() const { return runningAll_; }
    // Running all steps, or the console runs a command or detects.
    bool busy() const;
    // Not busy and signed in: the run buttons are enabled.
    bool canRunSteps() const;
    // Child processes may run and the CLI is installed: the run buttons and the terminal show.
    bool runnable() const;
    // The message that keeps the steps from running, or none.
    std::optional<QString> validate() const;
    // maskTokens, then every occurrence of a non-empty secret.
    QString mask(const QString &text) const;

    GcloudStatusCard *statusCard() const { return card_; }
    GcloudManualNote *manualNote() const { return manualNote_; }
    LarkTextField *projectField() const { return projectField_; }
    LarkTextField *topicField() const { return topicField_; }
    LarkTextField *subscriptionField() const { return subscriptionField_; }
    // "Your projects"; hidden while the console has no project ids.
    LarkIconButton *projectsButton() const { return projectsButton_; }
    // One row per step, in step order.
    LarkButton *runStepButton(int index) const;
    CopyField *commandField(int index) const;
    LarkText *noteText(int index) const;
    QWidget *stepBadge(int index) const;
    LarkText *hintText() const { return hintText_; }
    // Shown instead of the commands while the webhook has no push endpoint.
    LarkText *noEndpointText() const { return noEndpoint_; }
    LarkButton *runAllButton() const { return runAll_; }
    LarkButton *stopButton() const { return stop_; }
    GcloudTerminal *terminal() const { return terminal_; }

protected:
    void configUpdated(const GcloudSetupPanelConfig &previous) override;
    void scopeChanged(std::type_index scope) override;

private:
    struct StepRow;

    void bindFields();
    void onConsole();
    void refresh();
    void report();
    void stop();
    void openProjects();
    void startRunOne(int index);
    void startRunAll();
    QCoro::Task<> runOne(GcloudStep step);
    QCoro::Task<bool> runStep(GcloudStep step);
    QCoro::Task<> runAll();

    GcloudConsole *console_ = nullptr;
    QHash<QString, GcloudStepState> states_;
    QHash<QString, QString> notes_;
    bool runningAll_ = false;
    bool stopped_ = false;
    bool gone_ = false;
    std::optional<QString> hint_;
    // Bumped by every "Run all steps" and every new endpoint: a run whose generation is stale ends.
    int runGeneration_ = 0;
    QList<QMetaObject::Connection> fieldConnections_;
    // The embedding screen's texts, followed safely should they go before the panel does.
    QPointer<TextEditingController> project_;
    QPointer<TextEditingController> topic_;
    QPointer<TextEditingController> subscription_;

    QVBoxLayout *layout_ = nullptr;
    GcloudStatusCard *card_ = nullptr;
    GcloudManualNote *manualNote_ = nullptr;
    LarkTextField *projectField_ = nullptr;
    LarkIconButton *projectsButton_ = nullptr;
    LarkTextField *topicField_ = nullptr;
    LarkTextField *subscriptionField_ = nullptr;
    QList<std::shared_ptr<StepRow>> rows_;
    LarkText *hintText_ = nullptr;
    LarkText *noEndpoint_ = nullptr;
    QWidget *runRow_ = nullptr;
    LarkButton *runAll_ = nullptr;
    LarkButton *stop_ = nullptr;
    GcloudTerminal *terminal_ = nullptr;
};
