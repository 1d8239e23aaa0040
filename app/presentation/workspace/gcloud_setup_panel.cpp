/*
 * Shows a series of cloud commands to copy or to run, singly or in sequence, and tracks how each
 * went. Taps pass through startRunOne() or startRunAll() to runOne() or runAll(); both use
 * runStep(), which runs a command on console_ and records the result in states_, notes_ and hint_.
 * refresh() turns these, the config and the console's state into what the widgets show, and
 * follows each change. runGeneration_ and stopped_ tell a suspended run that it has been overtaken
 * or stopped, gone_ that the panel is being destroyed.
 */
#include "presentation/workspace/gcloud_setup_panel.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_menu.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/tappable.h"
#include "core/design/text_editing_controller.h"
#include "toolkit/text_field.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/gcloud_console.h"
#include "data/services/gcloud/mask_tokens.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/gcloud_manual_note.h"
#include "presentation/workspace/gcloud_status_card.h"
#include "presentation/workspace/gcloud_terminal.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/overlay_host.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <algorithm>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

const QString GcloudSetupPanel::defaultProject = QStringLiteral("YOUR_PROJECT_ID");
const QString GcloudSetupPanel::defaultTopic = QStringLiteral("play-rtdn");
const QString GcloudSetupPanel::defaultSubscription = QStringLiteral("play-rtdn-larkspan");

namespace {

// Added to the arguments when the panel itself runs a command: gcloud then takes its defaults
// instead of waiting for an answer to a prompt.
const QString kQuiet = QStringLiteral("--quiet");
// The steps whose outcome belongs to one push endpoint.
const QStringList kEndpointSteps{QStringLiteral("subscription"), QStringLiteral("check")};

// One matching fragment is enough and case counts; an empty list matches nothing.
bool containsAny(const QString &output, const QStringList &fragments)
{
    return std::any_of(fragments.cbegin(), fragments.cend(),
                       [&output](const QString &fragment) { return output.contains(fragment); });
}

void setText(LarkText *text, const QString &value, QColor LarkColors::*token)
{
    LarkTextConfig c = text->config();
    // refresh() comes here for each console notification, so a text that already has this value
    // and colour is left alone.
    if (c.spans.size() == 1 && c.spans.first().text == value && c.spans.first().token == token)
        return;
    if (c.spans.isEmpty())
        c.spans.append(LarkTextSpan{});
    c.spans.first().text = value;
    c.spans.first().token = token;
    text->setConfig(c);
}

QString trimmedText(const TextEditingController *text)
{
    // A missing controller reads like an empty field, so the defaults apply to both.
    return text ? text->text().trimmed() : QString();
}

// The step's state at a glance: its number, a spinner, a check or an error mark.
class StepBadge : public View {
public:
    static constexpr int kSize = 26;

    StepBadge(int number, QWidget *parent) : View(parent), number_(number)
    {
        setFixedSize(kSize, kSize);
        spinner_ = new LarkSpinner(18, &LarkColors::ink, this);
        spinner_->move((kSize - spinner_->sizeHint().width()) / 2, (kSize - spinner_->sizeHint().height()) / 2);
        spinner_->hide();
        icon_ = new LarkIcon(QString(), kSize, &LarkColors::success, this);
        icon_->setGeometry(0, 0, kSize, kSize);
        icon_->hide();
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setState(GcloudStepState state)
    {
        // A new badge is idle already, so without the second test the first setState(idle) would
        // count as no change.
        if (state == state_ && initialised_)
            return;
        initialised_ = true;
        state_ = state;
        spinner_->setVisible(state == GcloudStepState::running);
        icon_->setVisible(state == GcloudStepState::done || state == GcloudStepState::failed);
        if (state == GcloudStepState::done) {
            icon_->setName(QStringLiteral("check_circle"));
            icon_->setToken(&LarkColors::success);
        } else if (state == GcloudStepState::failed) {
            icon_->setName(QStringLiteral("error"));
            icon_->setToken(&LarkColors::danger);
        }
        update();
    }
    GcloudStepState state() const { return state_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The number is painted only while idle; in the other states the spinner or the icon takes
        // its place.
        if (state_ != GcloudStepState::idle)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        p.setPen(Qt::NoPen);
        p.setBrush(c.ink);
        // One pixel is left free on each side, giving a circle of 24 in the badge of 26, so its
        // smoothed edge is not cut off.
        p.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(c.onInk);
        p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
    GcloudStepState state_ = GcloudStepState::idle;
    bool initialised_ = false;
    LarkSpinner *spinner_;
    LarkIcon *icon_;
};

} // namespace

// Holds one step's widgets together with what they last showed. The pointers do not own anything:
// the widgets are children of the row's widget, which is a child of the panel.
struct GcloudSetupPanel::StepRow {
    QWidget *widget = nullptr;
    StepBadge *badge = nullptr;
    LarkText *title = nullptr;
    LarkButton *run = nullptr;
    CopyField *command = nullptr;
    LarkText *note = nullptr;
    // What the row last showed, so a console notification per output line stays cheap.
    QString shownCommand;
    bool runVisible = false;
    bool runEnabled = false;
    // Makes the first refresh() set up the button and the command field even where the remembered
    // values happen to match.
    bool first = true;
};

GcloudSetupPanel::GcloudSetupPanel(GcloudSetupPanelConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    setObjectName(QStringLiteral("gcloudSetupPanel"));
    // Asked once to choose the layout. The status card, the run buttons and the terminal are
    // created only where commands can run, so their pointers stay null elsewhere and are tested
    // before use.
    const bool runs = ProcessHost::canRun();
    console_ = new GcloudConsole(this);
    // The mask is in place before detect() starts the console's first work at the end of the
    // constructor.
    console_->setMask(secretMask(this->config().secret));
    connect(console_, &GcloudConsole::changed, this, [this] { onConsole(); });

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(14);

    if (runs) {
        card_ = new GcloudStatusCard(console_, false, this);
        layout_->addWidget(card_);
    } else {
        manualNote_ = new GcloudManualNote(this);
        layout_->addWidget(manualNote_);
    }

    // Puts a field under a label in a box of its own. refresh() finds the label by its object name
    // through the field's parent, so the field has to stay a direct child of that box.
    auto labelled = [this](LarkTextField *field, const QString &name) {
        auto *box = new QWidget(this);
        box->setObjectName(name);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *label = new LarkText(QString(), larkTextStyle(13, 600), &LarkColors::inkMuted, box);
        label->setObjectName(QStringLiteral("label"));
        column->addWidget(label);
        column->addWidget(field);
        return box;
    };

    projectField_ = new LarkTextField;
    projectsButton_ = new LarkIconButton(LarkIconButtonConfig{QStringLiteral("arrow_drop_down"), {}, QString(), 22});
    projectsButton_->setObjectName(QStringLiteral("yourProjects"));
    // At the field's end, inside its box.
    projectField_->field()->setTrailing(projectsButton_);
    layout_->addWidget(labelled(projectField_, QStringLiteral("projectBox")));

    topicField_ = new LarkTextField;
    subscriptionField_ = new LarkTextField;
    auto *names = new QHBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(12);
    names->addWidget(labelled(topicField_, QStringLiteral("topicBox")), 1);
    names->addWidget(labelled(subscriptionField_, QStringLiteral("subscriptionBox")), 1);
    layout_->addLayout(names);

    noEndpoint_ = new LarkText(QString(), larkTextStyle(14, 500), &LarkColors::danger, this);
    noEndpoint_->setObjectName(QStringLiteral("noEndpoint"));
    noEndpoint_->hide();
    layout_->addWidget(noEndpoint_);

    // Row i belongs to step i of steps(), while the badge and the object name count from 1. The
    // rows are created once and only refilled later.
    for (int i = 0; i < 5; ++i) {
        auto row = std::make_shared<StepRow>();
        row->widget = new QWidget(this);
        row->widget->setObjectName(QStringLiteral("step-%1").arg(i + 1));
        auto *grid = new QHBoxLayout(row->widget);
        grid->setContentsMargins(0, 4, 0, 4);
        grid->setSpacing(12);
        row->badge = new StepBadge(i + 1, row->widget);
        grid->addWidget(row->badge, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *head = new QHBoxLayout;
        head->setContentsMargins(0, 0, 0, 0);
        head->setSpacing(8);
        row->title = new LarkText(QString(), larkTextStyle(15, 600), &LarkColors::ink, row->widget);
        row->run = new LarkButton({}, row->widget);
        head->addWidget(row->title, 1, Qt::AlignVCenter);
        head->addWidget(row->run, 0, Qt::AlignVCenter);
        column->addLayout(head);
        row->command = new CopyField({}, row->widget);
        column->addWidget(row->command);
        row->note = new LarkText(QString(), larkTextStyle(13), &LarkColors::inkMuted, row->widget);
        row->note->hide();
        column->addWidget(row->note);
        grid->addLayout(column, 1);
        layout_->addWidget(row->widget);
        rows_.append(row);
    }

    hintText_ = new LarkText(QString(), larkTextStyle(14), &LarkColors::danger, this);
    hintText_->setObjectName(QStringLiteral("hint"));
    hintText_->hide();
    layout_->addWidget(hintText_);

    if (runs) {
        runRow_ = new QWidget(this);
        auto *buttons = new QHBoxLayout(runRow_);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(10);
        runAll_ = new LarkButton({}, runRow_);
        runAll_->setObjectName(QStringLiteral("runAll"));
        stop_ = new LarkButton({}, runRow_);
        stop_->setObjectName(QStringLiteral("stop"));
        buttons->addWidget(runAll_, 1);
        buttons->addWidget(stop_);
        layout_->addWidget(runRow_);
        terminal_ = new GcloudTerminal(console_, terminalHeight, false, GcloudTerminal::defaultQuickCommands, this);
        layout_->addWidget(terminal_);
    }

    // The order matters: binding sets the controllers from which refresh() builds the commands,
    // and detect() comes last because the console's changes lead back into refresh(), which needs
    // the finished widgets.
    bindFields();
    refresh();
    if (runs)
        fireAndForget(console_->detect(), QStringLiteral("gcloud setup detect"));
}

GcloudSetupPanel::~GcloudSetupPanel()
{
    // The QPointers held by suspended coroutines are not yet cleared while this body runs. The
    // flag makes a coroutine that resumes during the clean-up return before it touches the panel.
    gone_ = true;
    stopped_ = true;
    for (const QMetaObject::Connection &c : fieldConnections_)
        disconnect(c);
    disconnect(console_, nullptr, this, nullptr);
    // The views stop following before the console ends the command that still runs.
    if (terminal_)
        terminal_->setConsole(nullptr);
    if (card_)
        card_->setConsole(nullptr);
    console_->dispose();
}

PlayRtdnSetup GcloudSetupPanel::setup() const
{
    const QString project = trimmedText(project_);
    const QString topic = trimmedText(topic_);
    const QString subscription = trimmedText(subscription_);
    // An empty field yields its default, so the commands are complete even before anything is
    // typed: an empty topic gives "play-rtdn". The endpoint is passed on as configured, since it
    // has no default.
    return PlayRtdnSetup{project.isEmpty() ? defaultProject : project, config().endpoint,
                         topic.isEmpty() ? defaultTopic : topic,
                         subscription.isEmpty() ? defaultSubscription : subscription};
}

QList<GcloudStep> GcloudSetupPanel::steps() const
{
    return setup().steps(&l10n(this));
}

GcloudStepState GcloudSetupPanel::stepState(const QString &id) const
{
    // A step without an entry is idle, which is why resetting a step means removing its entry.
    return states_.value(id, GcloudStepState::idle);
}

QString GcloudSetupPanel::note(const QString &id) const
{
    return notes_.value(id);
}

QSet<QString> GcloudSetupPanel::doneSteps() const
{
    QSet<QString> done;
    for (auto it = states_.cbegin(); it != states_.cend(); ++it)
        if (it.value() == GcloudStepState::done)
            done.insert(it.key());
    return done;
}

bool GcloudSetupPanel::busy() const
{
    // runningAll_ also covers the moments between two steps of a run, when the console itself has
    // nothing to do.
    return runningAll_ || console_->running() || console_->detecting();
}

bool GcloudSetupPanel::canRunSteps() const
{
    return !busy() && console_->signedIn();
}

bool GcloudSetupPanel::runnable() const
{
    return ProcessHost::canRun() && console_->installed();
}

// Gives the first problem found, or nothing when the steps may run. runOne() and runAll() both ask
// before they change any state.
std::optional<QString> GcloudSetupPanel::validate() const
{
    const AppLocalizations &t = l10n(this);
    // Without an endpoint the subscription would be a pull one and the check would pass on nothing.
    if (config().endpoint.trimmed().isEmpty())
        return t.cloudNoEndpoint();
    // Tests the text as typed, not the value from setup(), where an empty project has already
    // become the placeholder.
    if (!PlayRtdnSetup::validProject(trimmedText(project_)))
        return t.cloudInvalidProject();
    const PlayRtdnSetup s = setup();
    // Here the defaults have been filled in, so an empty topic or subscription is judged by its
    // default name.
    if (!PlayRtdnSetup::validName(s.topic) || !PlayRtdnSetup::validName(s.subscription))
        return t.cloudInvalidNames();
    return std::nullopt;
}

QString GcloudSetupPanel::mask(const QString &text) const
{
    // Every non-empty secret, however short: a short one is still a secret.
    return maskSecret(text, config().secret);
}

LarkButton *GcloudSetupPanel::runStepButton(int index) const
{
    // An index without a row gives null, as in the three lookups that follow.
    return index >= 0 && index < rows_.size() ? rows_[index]->run : nullptr;
}

CopyField *GcloudSetupPanel::commandField(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_[index]->command : nullptr;
}

LarkText *GcloudSetupPanel::noteText(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_[index]->note : nullptr;
}

QWidget *GcloudSetupPanel::stepBadge(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_[index]->badge : nullptr;
}

void GcloudSetupPanel::configUpdated(const GcloudSetupPanelConfig &previous)
{
    const GcloudSetupPanelConfig &c = config();
    if (c.secret != previous.secret)
        console_->setMask(secretMask(c.secret));
    // Only a different controller needs new connections; other config changes leave the bindings
    // alone.
    if (c.project != previous.project || c.topic != previous.topic || c.subscription != previous.subscription)
        bindFields();
    if (c.endpoint != previous.endpoint) {
        // The rest of a run would push to the old endpoint: end it as Stop does.
        if (runningAll_)
            stop();
        // A step still waiting for its command compares this number when it resumes and so learns
        // that its outcome belongs to the old endpoint.
        ++runGeneration_;
        // Only the two steps tied to the endpoint become idle again; what the others achieved
        // still holds.
        states_.remove(QStringLiteral("subscription"));
        states_.remove(QStringLiteral("check"));
        refresh();
        // The set of finished steps may just have shrunk, and the owner hears of it only through
        // this call.
        report();
        return;
    }
    refresh();
}

void GcloudSetupPanel::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

// Ties each field to its controller in both directions, and can be called again when the config
// brings other controllers.
void GcloudSetupPanel::bindFields()
{
    // The handlers are lambdas, so they can be cut one by one only through their stored
    // connections. Left in place, the previous controllers would go on writing into the fields.
    for (const QMetaObject::Connection &c : fieldConnections_)
        disconnect(c);
    fieldConnections_.clear();
    project_ = config().project;
    topic_ = config().topic;
    subscription_ = config().subscription;
    const std::pair<LarkTextField *, TextEditingController *> pairs[] = {
        {projectField_, config().project}, {topicField_, config().topic}, {subscriptionField_, config().subscription}};
    for (const auto &pair : pairs) {
        // Named copies, not structured bindings: clang before 16 cannot capture those.
        LarkTextField *const field = pair.first;
        TextEditingController *const controller = pair.second;
        QPointer<TextEditingController> bound = controller;
        // Copied before the connections exist, so that taking over the controller's text does not
        // run the handlers below.
        if (controller && field->text() != controller->text())
            field->setText(controller->text());
        fieldConnections_ << connect(field->lineEdit(), &QLineEdit::textChanged, this, [this, bound](const QString &text) {
            // The controller belongs to the panel's user and may be gone before the field, hence
            // the QPointer. The commands are refreshed even without one.
            if (bound)
                bound->setText(text);
            refresh();
        });
        if (controller)
            fieldConnections_ << connect(controller, &TextEditingController::textChanged, this,
                                         [this, field](const QString &text) {
                                             // This comparison ends the circle: typing changes the
                                             // controller, whose signal comes back here with the
                                             // text that the field already has.
                                             if (field->text() != text)
                                                 field->setText(text);
                                             refresh();
                                         });
    }
}

void GcloudSetupPanel::onConsole()
{
    if (gone_)
        return;
    TextEditingController *project = project_;
    // The account's project is filled in only while the field is empty or blank, so it does not
    // replace what the user typed. Writing to the controller is enough, since the binding updates
    // the field.
    if (project && project->text().trimmed().isEmpty() && console_->info() && !console_->info()->project.isEmpty())
        project->setText(console_->info()->project);
    refresh();
}

void GcloudSetupPanel::report()
{
    if (config().onProgress)
        config().onProgress(doneSteps());
}

void GcloudSetupPanel::stop()
{
    // Set before the command is cancelled, so a run that wakes up from it already sees that it
    // should end.
    stopped_ = true;
    console_->cancel();
    runningAll_ = false;
    refresh();
}

void GcloudSetupPanel::startRunOne(int index)
{
    // The steps are built at the time of the tap, so the command uses the names now in the fields.
    const QList<GcloudStep> all = steps();
    if (index < 0 || index >= all.size())
        return;
    fireAndForget(runOne(all[index]), QStringLiteral("gcloud setup step"));
}

void GcloudSetupPanel::startRunAll()
{
    fireAndForget(runAll(), QStringLiteral("gcloud setup run all"));
}

void GcloudSetupPanel::openProjects()
{
    OverlayHost *host = OverlayHost::of(this);
    // The coroutine below gets its own copy of this list, so the chosen index still points at the
    // right project if the console's list changes while the menu is open.
    const QStringList projects = console_->projects();
    if (!host || projects.isEmpty())
        return;
    QList<LarkMenuEntry> entries;
    for (const QString &project : projects)
        entries << LarkMenuEntry{project};
    // The menu is at least half as wide as the field but not below 220: a field of 600 gives 300,
    // one of 300 gives 220.
    QWidget *menu = larkMenuView(entries, LarkMenuLook{.entryHeight = 40,
                                                       .minimumWidth = std::max(220, projectField_->width() / 2),
                                                       .name = QStringLiteral("projectMenu"),
                                                       .entryName = QStringLiteral("projectEntry")});
    // The popup is placed within the overlay's root, so the button's position is converted to its
    // coordinates.
    const QRect anchor(projectsButton_->mapTo(host->root(), QPoint(0, 0)), projectsButton_->size());
    QPointer<GcloudSetupPanel> self(this);
    // Everything the coroutine uses comes in as a parameter and is kept in its frame. Captures
    // would be lost with the temporary lambda at the first wait.
    fireAndForget([](QPointer<GcloudSetupPanel> self, OverlayHost *host, QWidget *menu, QRect anchor,
                     QStringList projects) -> QCoro::Task<> {
        const QVariant chosen = co_await host->showPopup(menu, anchor);
        if (!self)
            co_return;
        // Back to where the user was, chosen or not.
        if (self->projectsButton_->isVisible())
            self->projectsButton_->setFocus(Qt::OtherFocusReason);
        // An invalid value means that the menu was closed without a choice.
        if (!chosen.isValid())
            co_return;
        const int index = chosen.toInt();
        if (index < 0 || index >= projects.size())
            co_return;
        // With a controller the field follows through the binding; without one the field is
        // written directly.
        if (self->project_)
            self->project_->setText(projects[index]);
        else
            self->projectField_->setText(projects[index]);
    }(self, host, menu, anchor, projects), QStringLiteral("gcloud projects menu"));
}

QCoro::Task<> GcloudSetupPanel::runOne(GcloudStep step)
{
    // The check is made here and not in runStep(), because runAll() checks once for its whole
    // series.
    if (const std::optional<QString> message = validate()) {
        LarkToast::show(this, *message, LarkToastType::warning);
        co_return;
    }
    co_await runStep(std::move(step));
}

// Runs one command and decides whether the step is done. Gives true only for a step recorded as
// done; false also stands for a vanished panel or a changed endpoint, and makes runAll() end its
// series.
QCoro::Task<bool> GcloudSetupPanel::runStep(GcloudStep step)
{
    QPointer<GcloudSetupPanel> self(this);
    const AppLocalizations &t = l10n(this);
    // Remembered before the wait, to be compared with the current number once the command has
    // ended.
    const int generation = runGeneration_;
    const bool followsEndpoint = kEndpointSteps.contains(step.id);

    // The old note and hint go as soon as the step starts, so they are not shown beside the
    // spinner.
    states_[step.id] = GcloudStepState::running;
    notes_.remove(step.id);
    hint_.reset();
    refresh();

    // Named tasks, not temporaries inside the co_await: GCC 12 mishandles those.
    const QString command = step.command();
    QCoro::Task<GcloudResult> running = console_->run(step.args + QStringList{kQuiet}, command);
    GcloudResult result = co_await std::move(running);
    // The panel may have been destroyed during the command; no member may be used before this
    // test.
    if (!self || gone_)
        co_return false;
    bool ok = result.exitCode == 0;
    QString note;
    // Some failures only say that the thing exists already. Without a fallback, exit code 1 with a
    // listed fragment in the output counts as done; with one, a second command runs and its own
    // exit code decides.
    if (!ok && containsAny(result.output, step.okIfContains)) {
        if (!step.fallback) {
            ok = true;
            note = t.cloudNoteAlready();
        } else {
            const QString shown = gcloudCommand(*step.fallback);
            QCoro::Task<GcloudResult> updating = console_->run(*step.fallback + QStringList{kQuiet}, shown);
            // Replaces the first result, so the expectation, the error line and the hint below all
            // refer to the command that ran last.
            result = co_await std::move(updating);
            if (!self || gone_)
                co_return false;
            ok = result.exitCode == 0;
            if (ok)
                note = t.cloudNoteUpdated();
        }
    }
    // An exit code of 0 is not enough: the output also has to be what the step expects, or the
    // step fails with a note of its own.
    if (ok && !step.outputMeetsExpect(result.output)) {
        ok = false;
        note = t.cloudNoteElsewhere();
    }
    // A more specific note set above is kept. The error line is masked because a command's output
    // can repeat the secret.
    if (!ok && note.isEmpty())
        note = mask(result.errorLine());

    // Only the endpoint's own steps are dropped here; the outcome of the others is valid for any
    // endpoint.
    if (followsEndpoint && generation != runGeneration_) {
        // The endpoint changed while this ran: its outcome is for the old one, so the step stays idle.
        refresh();
        co_return false;
    }
    states_[step.id] = ok ? GcloudStepState::done : GcloudStepState::failed;
    if (!note.isEmpty())
        notes_[step.id] = note;
    // Looks for advice on failure only; after a success the hint stays empty, as it was cleared at
    // the start.
    if (!ok)
        hint_ = PlayRtdnSetup::hint(result.output, &t);
    refresh();
    report();
    co_return ok;
}

// Runs all steps in order and ends at the first one that does not succeed, since a later step may
// build on an earlier one.
QCoro::Task<> GcloudSetupPanel::runAll()
{
    if (const std::optional<QString> message = validate()) {
        LarkToast::show(this, *message, LarkToastType::warning);
        co_return;
    }
    QPointer<GcloudSetupPanel> self(this);
    // After stop() an earlier run can still be waiting for its command. The new number makes it
    // give up when it resumes, although stopped_ is false again by then.
    const int generation = ++runGeneration_;
    runningAll_ = true;
    stopped_ = false;
    // A full run starts from nothing: steps finished earlier are run again and reported as not
    // done until then.
    states_.clear();
    notes_.clear();
    refresh();
    report();

    // Taken once, so the whole series works with the same project and names.
    const QList<GcloudStep> all = steps();
    bool succeeded = true;
    for (const GcloudStep &step : all) {
        // Tested before each step, because a stop or a newer run may have come while the previous
        // one was waiting.
        if (!self || gone_ || stopped_ || generation != runGeneration_) {
            succeeded = false;
            break;
        }
        const bool ok = co_await runStep(step);
        if (!self || gone_)
            co_return;
        if (!ok) {
            succeeded = false;
            break;
        }
    }
    if (!self || gone_)
        co_return;
    // A run that was overtaken must not clear the flag, which now belongs to the newer one.
    if (generation == runGeneration_)
        runningAll_ = false;
    refresh();
    // The loop does not test again after the last step, so a stop or a new endpoint during it is
    // caught here, before success is announced.
    if (succeeded && !stopped_ && generation == runGeneration_) {
        LarkToast::show(this, l10n(this).cloudReady(), LarkToastType::success);
        if (config().onReady)
            config().onReady();
    }
}

// Brings the widgets in line with the state. It runs for each keystroke and console notification,
// so the costlier configs are set only when something they show has changed.
void GcloudSetupPanel::refresh()
{
    if (gone_)
        return;
    const AppLocalizations &t = l10n(this);
    const bool isBusy = busy();
    // Without a push endpoint the subscription would be a pull one: no command is runnable or shown,
    // and the notice above the steps says what to do.
    const bool hasEndpoint = !config().endpoint.trimmed().isEmpty();
    const bool canRun = canRunSteps() && hasEndpoint;
    // Two separate questions: isRunnable decides whether the run controls are visible, canRun
    // whether they react. With the CLI installed but nobody signed in, the buttons are there
    // without a handler.
    const bool isRunnable = runnable();
    noEndpoint_->setVisible(!hasEndpoint);
    if (!hasEndpoint)
        setText(noEndpoint_, t.cloudNoEndpoint(), &LarkColors::danger);

    if (card_)
        card_->setBusy(runningAll_);

    const struct {
        LarkTextField *field;
        QString label;
        QString hint;
    } fields[] = {{projectField_, t.cloudProjectLabel(), t.cloudProjectHint()},
                  {topicField_, t.cloudTopicLabel(), defaultTopic},
                  {subscriptionField_, t.cloudSubscriptionLabel(), defaultSubscription}};
    for (const auto &f : fields) {
        if (f.field->config().hint != f.hint) {
            LarkTextFieldConfig c = f.field->config();
            c.hint = f.hint;
            f.field->setConfig(c);
        }
        // The names cannot be edited while a command that uses them is running.
        f.field->setEnabled(!isBusy);
        if (auto *label = f.field->parentWidget()->findChild<LarkText *>(QStringLiteral("label")))
            setText(label, f.label, &LarkColors::inkMuted);
    }

    const bool hasProjects = !console_->projects().isEmpty();
    projectsButton_->setVisible(hasProjects);
    {
        LarkIconButtonConfig c = projectsButton_->config();
        const bool enabled = !isBusy;
        // Two std::function values cannot be compared, so the test is only whether a handler is
        // set, which stands for enabled here.
        if (c.tooltip != t.cloudYourProjects() || bool(c.onTap) != enabled) {
            c.tooltip = t.cloudYourProjects();
            c.onTap = enabled ? std::function<void()>([this] { openProjects(); }) : std::function<void()>();
            projectsButton_->setConfig(c);
        }
    }

    const QList<GcloudStep> all = steps();
    // The shorter of the two lists sets the end, so a difference in length reads past neither.
    for (int i = 0; i < rows_.size() && i < all.size(); ++i) {
        StepRow &row = *rows_[i];
        const GcloudStep &step = all[i];
        const GcloudStepState state = stepState(step.id);
        row.badge->setState(state);
        setText(row.title, step.title, &LarkColors::ink);
        if (row.first || row.runVisible != isRunnable || row.runEnabled != canRun) {
            // The handler holds the row's index, not the step, which is built anew when the button
            // is tapped.
            row.run->setConfig(LarkButtonConfig{t.cloudRunStep(),
                                                canRun ? std::function<void()>([this, i] { startRunOne(i); })
                                                       : std::function<void()>(),
                                                QStringLiteral("play_arrow"), {}, LarkButtonVariant::secondary,
                                                LarkButtonSize::small});
            row.run->setVisible(isRunnable);
            row.runVisible = isRunnable;
            row.runEnabled = canRun;
        }
        const QString command = step.command();
        if (row.first || row.shownCommand != command || row.command->config().label != QStringLiteral("gcloud")) {
            // The field is given the plain command together with its masked form. The plain one is
            // remembered, so an edited name is noticed on the next refresh.
            row.command->setConfig(CopyFieldConfig{QStringLiteral("gcloud"), command, mask(command)});
            row.shownCommand = command;
        }
        row.command->setVisible(hasEndpoint);
        const QString stepNote = note(step.id);
        row.note->setVisible(!stepNote.isEmpty());
        // A finished step can have a note too, such as that the thing already existed; only a
        // failed one gets the danger colour.
        if (!stepNote.isEmpty())
            setText(row.note, stepNote,
                    state == GcloudStepState::failed ? &LarkColors::danger : &LarkColors::inkMuted);
        row.first = false;
    }

    hintText_->setVisible(hint_.has_value());
    if (hint_)
        setText(hintText_, *hint_, &LarkColors::danger);

    if (runRow_) {
        runRow_->setVisible(isRunnable);
        LarkButtonConfig run{t.cloudRunAll(),
                             canRun ? std::function<void()>([this] { startRunAll(); }) : std::function<void()>(),
                             QStringLiteral("play_arrow"), {}, LarkButtonVariant::primary, LarkButtonSize::large};
        run.expand = true;
        run.loading = runningAll_;
        const LarkButtonConfig &had = runAll_->config();
        // Label, presence of a handler and loading are what can change here, so equal values leave
        // the button untouched.
        if (had.label != run.label || bool(had.onTap) != bool(run.onTap) || had.loading != run.loading)
            runAll_->setConfig(run);
        // Stop belongs to a full run; while a single step runs it stays hidden.
        stop_->setVisible(runningAll_);
        if (stop_->config().label != t.cloudStop())
            stop_->setConfig(LarkButtonConfig{t.cloudStop(), [this] { stop(); }, QStringLiteral("stop"), {},
                                              LarkButtonVariant::outline, LarkButtonSize::large});
    }
    if (terminal_) {
        terminal_->setVisible(isRunnable);
        // The terminal is told about full runs here; commands of single steps it can follow
        // through the console they share.
        terminal_->setBusy(runningAll_);
    }
}
