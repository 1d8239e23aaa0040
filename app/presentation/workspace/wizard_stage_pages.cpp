// The webhook setup wizard's pages, one per stage: texts, controls, what each control does and when
// the frame's primary button is enabled.
#include "presentation/workspace/webhook_setup_flow.h"

#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_check_line.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_subtitle.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/text_editing_controller.h"
#include "core/design/thin_scroll_bar.h"
#include "core/design/two_tone_heading.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/process_host.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/gcloud_setup_panel.h"
#include "presentation/workspace/play_console_settings.h"
#include "presentation/workspace/webhook_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// Builds the panel without a parent; the cloud page's layout adopts it. It is returned as a plain
// QWidget, so the page code handles it only through this function and updateWizardCloudPanel().
QWidget *makeWizardCloudPanel(const WizardCloudPanelInputs &in)
{
    return new GcloudSetupPanel(GcloudSetupPanelConfig{in.endpoint, in.secret, in.project, in.topic, in.subscription,
                                                       in.onReady, in.onProgress});
}

// Compares only endpoint and secret, so a change in project, topic or subscription alone is not
// handed over. A refresh that brings the same webhook data therefore leaves the panel's progress
// as it is. A widget of another type, or null, is ignored.
void updateWizardCloudPanel(QWidget *panel, const WizardCloudPanelInputs &in)
{
    auto *p = qobject_cast<GcloudSetupPanel *>(panel);
    // A new endpoint resets the panel's last two steps: hand it over only when it changed.
    if (!p || (p->config().endpoint == in.endpoint && p->config().secret == in.secret))
        return;
    p->setConfig(GcloudSetupPanelConfig{in.endpoint, in.secret, in.project, in.topic, in.subscription, in.onReady,
                                        in.onProgress});
}

namespace {

// The 44 x 44 tile in the track colour with its option's icon.
class OptionIcon : public View {
public:
    OptionIcon(QString icon, QWidget *parent = nullptr) : View(parent), m_icon(std::move(icon)) { setFixedSize(44, 44); }

protected:
    // Looks the colours up on each paint instead of storing them, so a repaint after a theme
    // change uses the new ones.
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.track);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        MaterialIcons::paint(p, QRectF(rect()), m_icon, 22, c.ink);
    }

private:
    QString m_icon;
};

struct PageFrame {
    QScrollArea *scroll = nullptr;
    QVBoxLayout *column = nullptr;
};

// Gives a page its scrolling shell: a frameless scroll area around a holder whose column takes the
// page's widgets. The scroll area has no parent yet and owns the holder through setWidget(), while
// widgets added to the column become the holder's children. Deleting the scroll area thus frees
// the whole page.
PageFrame pageFrame(const QString &name)
{
    PageFrame f;
    f.scroll = new QScrollArea;
    f.scroll->setObjectName(name);
    f.scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the viewport's width, so content fits itself to it without a horizontal
    // bar, and a stretch at the column's end takes up spare height.
    f.scroll->setWidgetResizable(true);
    f.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.scroll->viewport()->setAutoFillBackground(false);
    f.scroll->setAutoFillBackground(false);
    ThinScrollBar::install(f.scroll);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    // The layout is set before setWidget(), as QScrollArea requires; pages may still add widgets
    // to it afterwards.
    f.column = new QVBoxLayout(holder);
    f.column->setSpacing(0);
    f.column->setContentsMargins(24, 28, 24, 24);
    f.scroll->setWidget(holder);
    // The scroll area fills the widget it is given; the page shows the wizard's canvas instead.
    holder->setAutoFillBackground(false);
    return f;
}

struct Intro {
    TwoToneHeading *heading = nullptr;
    LarkSubtitle *subtitle = nullptr;
    void set(const QString &lead, const QString &title, const QString &text) const
    {
        heading->setConfig(TwoToneHeadingConfig{lead, title, Qt::AlignLeading, 30});
        subtitle->setConfig(LarkSubtitleConfig{text, Qt::AlignLeading});
    }
};

Intro addIntro(QVBoxLayout *column)
{
    Intro intro;
    intro.heading = new TwoToneHeading;
    intro.heading->setObjectName(QStringLiteral("introHeading"));
    intro.subtitle = new LarkSubtitle;
    intro.subtitle->setObjectName(QStringLiteral("introSubtitle"));
    column->addWidget(intro.heading);
    column->addSpacing(10);
    column->addWidget(intro.subtitle);
    column->addSpacing(28);
    return intro;
}

// A labelled field that mirrors a controller both ways.
struct Field {
    QWidget *box = nullptr;
    LarkText *label = nullptr;
    LarkTextField *field = nullptr;
    void set(const QString &labelText, const QString &hint, const QString &error = {}) const
    {
        label->setConfig(LarkTextConfig{{LarkTextSpan{labelText, larkTextStyle(13, 600), &LarkColors::inkMuted}}});
        // Starting from the field's current config keeps the change and submit handlers set when
        // the page was built. It is applied again only when the hint or error differs, so ordinary
        // refreshes don't reconfigure a field being typed in. An empty error clears an earlier
        // one.
        LarkTextFieldConfig c = field->config();
        if (c.hint != hint || c.errorText != error) {
            c.hint = hint;
            c.errorText = error;
            field->setConfig(c);
        }
    }
};

// Typing goes to the controller through the field's change handler, and changes of the controller
// come back through textChanged. The controller must not be null here, since its text is read at
// once, but it may be destroyed before the field: the QPointer then turns typing into a no-op.
Field boundField(TextEditingController *controller, const QString &name)
{
    Field f;
    f.box = new QWidget;
    f.box->setObjectName(name);
    auto *column = new QVBoxLayout(f.box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    f.label = new LarkText(QString(), larkTextStyle(13, 600), &LarkColors::inkMuted, f.box);
    QPointer<TextEditingController> bound(controller);
    f.field = new LarkTextField(LarkTextFieldConfig{QString(), false, [bound](const QString &text) {
                                                        if (bound)
                                                            bound->setText(text);
                                                    }},
                                f.box);
    // The text lives in the controller, so a field built later starts with what is already there.
    f.field->setText(controller->text());
    LarkTextField *field = f.field;
    // The comparison ends the echo: typing "Lark" sets the controller, which signals "Lark" back,
    // and the field already holds it, so nothing is written. Passing field as the context object
    // drops the connection when the field is deleted.
    QObject::connect(controller, &TextEditingController::textChanged, field, [field](const QString &text) {
        if (field->text() != text)
            field->setText(text);
    });
    column->addWidget(f.label);
    column->addWidget(f.field);
    return f;
}

LarkButton *pageButton(const QString &name, const QString &icon, LarkButtonVariant variant, LarkButtonSize size,
                       bool expand)
{
    LarkButtonConfig c;
    c.leadingIcon = icon;
    c.variant = variant;
    c.size = size;
    c.expand = expand;
    auto *b = new LarkButton(c);
    b->setObjectName(name);
    return b;
}

// Edits a copy of the current config, so icon, variant, size and expand from pageButton() survive.
// Leaving out loading turns a previous loading state off.
void setButton(LarkButton *button, const QString &label, std::function<void()> onTap, bool loading = false)
{
    LarkButtonConfig c = button->config();
    c.label = label;
    c.onTap = std::move(onTap);
    c.loading = loading;
    button->setConfig(c);
}

// A view at the start of its line, at its natural width.
QWidget *atLineStart(QWidget *view)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(view);
    row->addStretch(1);
    return line;
}

// Called from every page's refresh, because isWide() may give a different answer after the page is
// built; it replaces the margins pageFrame() set.
void setTop(QVBoxLayout *column, bool wide) { column->setContentsMargins(24, wide ? 28 : 20, 24, 24); }

}  // namespace

// Each builder creates the stage's widgets once and returns them with a refresh closure that fills
// in texts, selection and visibility from the flow's current members. The builders don't run that
// closure, so a new page has blank texts until its refresh is called. The closures hold raw
// pointers to the page's widgets and to the flow, so none may run after either is deleted. Choices
// made while building, such as which fields exist, stay fixed until the page is built again.
WebhookSetupFlow::Page WebhookSetupFlow::buildPage(WizardStage stage)
{
    switch (stage) {
    case WizardStage::source: return sourcePage();
    case WizardStage::workspace: return workspacePage();
    case WizardStage::app: return appPage();
    case WizardStage::cloud: return cloudPage();
    case WizardStage::console: return consolePage();
    case WizardStage::connect: return connectPage();
    case WizardStage::test: return testPage();
    case WizardStage::done: return donePage();
    }
    return {};
}

WebhookSetupFlow::Page WebhookSetupFlow::sourcePage()
{
    PageFrame f = pageFrame(QStringLiteral("sourcePage"));
    const Intro intro = addIntro(f.column);
    auto *play = new LarkOptionCard(LarkOptionCardConfig{});
    play->setObjectName(QStringLiteral("optionGooglePlay"));
    auto *custom = new LarkOptionCard(LarkOptionCardConfig{});
    custom->setObjectName(QStringLiteral("optionCustom"));
    f.column->addWidget(play);
    f.column->addSpacing(12);
    f.column->addWidget(custom);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, play, custom, column] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        intro.set(t.navSalesAlerts(), t.setupSourceTitle(), t.setupSourceSubtitle());
        auto card = [this](LarkOptionCard *c, const QString &kind, const QString &subtitle, const QString &icon,
                           bool recommended) {
            LarkOptionCardConfig config = c->config();
            config.title = kindLabel(kind);
            config.subtitle = subtitle;
            // Selection is derived from m_kind on each refresh, so the two cards can't both be
            // selected.
            config.selected = m_kind == kind;
            config.onTap = [this, kind] { selectKind(kind); };
            config.recommended = recommended;
            // The icon widget is made on the first refresh only; later ones find it in the config
            // and reuse it.
            if (!config.leading)
                config.leading = new OptionIcon(icon);
            c->setConfig(config);
        };
        card(play, QStringLiteral("googleplay"), t.setupSourcePlay(), QStringLiteral("shop"), true);
        card(custom, QStringLiteral("custom"), t.setupSourceCustom(), QStringLiteral("data_object"), false);
    };
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::workspacePage()
{
    PageFrame f = pageFrame(QStringLiteral("workspacePage"));
    const Intro intro = addIntro(f.column);
    QList<LarkOptionCard *> cards;
    // One card per workspace known at build time. Refresh stops at the shorter of the card list
    // and m_workspaces, so the indexes stay valid even if the list has changed size since.
    for (int i = 0; i < m_workspaces.size(); ++i) {
        auto *card = new LarkOptionCard(LarkOptionCardConfig{});
        card->setObjectName(QStringLiteral("workspaceOption"));
        f.column->addWidget(card);
        f.column->addSpacing(12);
        cards << card;
    }
    auto *fresh = new LarkOptionCard(LarkOptionCardConfig{});
    fresh->setObjectName(QStringLiteral("newWorkspaceOption"));
    f.column->addWidget(fresh);
    auto *nameBlock = new QWidget;
    auto *nameColumn = new QVBoxLayout(nameBlock);
    nameColumn->setContentsMargins(0, 16, 0, 0);
    nameColumn->setSpacing(8);
    const Field name = boundField(m_workspaceName, QStringLiteral("workspaceNameField"));
    name.field->lineEdit()->setMaxLength(60);
    {
        // Enter continues, as the page's button does, once there is a name.
        LarkTextFieldConfig c = name.field->config();
        c.onSubmitted = [this](const QString &) {
            // The stage check drops a submit that arrives while another stage is current. The
            // trimmed test matches buttonsFor(): a name of spaces alone doesn't continue.
            if (m_stage == WizardStage::workspace && !m_workspaceName->text().trimmed().isEmpty())
                next();
        };
        name.field->setConfig(c);
    }
    auto *tip = new LarkText(QString(), larkTextStyle(12.5), &LarkColors::inkSubtle);
    tip->setObjectName(QStringLiteral("workspaceTip"));
    nameColumn->addWidget(name.box);
    nameColumn->addWidget(tip);
    f.column->addWidget(nameBlock);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    // Remembers between refreshes whether the name block was hidden. It is shared through a
    // pointer because the closure's own captures are const and a copied closure must see the same
    // value.
    auto wasHidden = std::make_shared<bool>(true);
    auto refresh = [this, intro, cards, fresh, nameBlock, name, tip, column, wasHidden] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        intro.set(t.navWorkspace(), t.setupWorkspaceTitle(), t.setupWorkspaceSubtitle());
        for (int i = 0; i < cards.size() && i < m_workspaces.size(); ++i) {
            const Workspace &w = m_workspaces[i];
            LarkOptionCardConfig c = cards[i]->config();
            c.title = w.name;
            c.subtitle = w.webhookCount == 1 ? t.workspacesWebhookCountOne() : t.workspacesWebhookCount(int(w.webhookCount));
            c.selected = m_workspaceId == w.id;
            // Copied because w refers into m_workspaces, while the handler stays on the card after
            // this loop.
            const QString id = w.id;
            c.onTap = [this, id] { selectWorkspace(id); };
            if (!c.leading)
                c.leading = new OptionIcon(QStringLiteral("workspaces"));
            cards[i]->setConfig(c);
        }
        LarkOptionCardConfig c = fresh->config();
        c.title = t.workspacesNew();
        c.subtitle = m_workspaces.isEmpty() ? std::optional<QString>(t.setupFirstWorkspace()) : std::nullopt;
        // An empty m_workspaceId stands for creating a new workspace, so this card is selected
        // exactly when no existing id is chosen.
        c.selected = !m_workspaceId;
        c.onTap = [this] { selectWorkspace(std::nullopt); };
        if (!c.leading)
            c.leading = new OptionIcon(QStringLiteral("add"));
        fresh->setConfig(c);
        name.set(t.setupWorkspaceName(), t.setupWorkspaceNameHint());
        tip->setConfig(LarkTextConfig{{LarkTextSpan{t.setupWorkspaceTip(), larkTextStyle(12.5), &LarkColors::inkSubtle}}});
        // Focus is given only on the change from hidden to shown. Choosing a listed workspace sets
        // wasHidden to true, going back to the new one shows the block and focuses it, and the
        // refreshes that follow find false and leave focus alone. While the flow isn't visible, no
        // focus is given but the state is still recorded.
        const bool show = !m_workspaceId;
        nameBlock->setVisible(show);
        // The name field takes focus as it appears.
        if (show && *wasHidden && isVisible())
            name.field->lineEdit()->setFocus(Qt::OtherFocusReason);
        *wasHidden = !show;
    };
    if (!m_workspaceId)
        name.field->lineEdit()->setObjectName(QStringLiteral("autofocus"));
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::appPage()
{
    PageFrame f = pageFrame(QStringLiteral("appPage"));
    const Intro intro = addIntro(f.column);
    const Field app = boundField(m_appName, QStringLiteral("appNameField"));
    app.field->lineEdit()->setObjectName(QStringLiteral("autofocus"));
    f.column->addWidget(app.box);
    // Fixed while building, because it decides whether the package field exists at all. For other
    // kinds package keeps its null pointers, which is what refresh tests before touching it.
    const bool play = m_kind == QLatin1String("googleplay");
    Field package;
    if (play) {
        f.column->addSpacing(14);
        package = boundField(m_package, QStringLiteral("packageField"));
        f.column->addWidget(package.box);
        LarkTextField *next = package.field;
        LarkTextFieldConfig c = app.field->config();
        // The keyboard's action moves on to the package for Google Play.
        c.onSubmitted = [next](const QString &) { next->lineEdit()->setFocus(Qt::TabFocusReason); };
        app.field->setConfig(c);
        // Enter in the package (optional, the last field) does what the page's button does.
        LarkTextFieldConfig p = package.field->config();
        // Asks buttonsFor() at the moment of the key press, so Enter obeys the same conditions as
        // the button: during a running creation or with a package error the action is empty and
        // nothing happens.
        p.onSubmitted = [this](const QString &) {
            if (m_stage != WizardStage::app)
                return;
            if (const Buttons buttons = buttonsFor(WizardStage::app); buttons.action)
                buttons.action();
        };
        package.field->setConfig(p);
    }
    auto *checks = new QWidget;
    checks->setObjectName(QStringLiteral("appChecks"));
    auto *checkColumn = new QVBoxLayout(checks);
    checkColumn->setContentsMargins(0, 20, 0, 0);
    checkColumn->setSpacing(8);
    auto *workspaceLine = new LarkCheckLine(LarkCheckLineConfig{});
    auto *sourceLine = new LarkCheckLine(LarkCheckLineConfig{});
    checkColumn->addWidget(workspaceLine);
    checkColumn->addWidget(sourceLine);
    f.column->addWidget(checks);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, app, package, play, checks, workspaceLine, sourceLine, column] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        intro.set(t.setupAppLead(), play ? t.setupAppTitlePlay() : t.setupAppTitle(),
                  play ? t.setupAppSubtitlePlay() : t.setupAppSubtitle());
        app.set(t.asoFieldName(), t.setupAppNameHint());
        if (package.field)
            package.set(t.setupPackageOptional(), QStringLiteral("com.example.app"), packageError().value_or(QString()));
        // These lines show in the narrow layout only. Both carry a fixed tick, as source and
        // workspace come before this stage and are settled when it is shown.
        checks->setVisible(!isWide());
        workspaceLine->setConfig(LarkCheckLineConfig{t.setupCheckWorkspaceLine(workspaceLabel()), true});
        sourceLine->setConfig(LarkCheckLineConfig{t.setupCheckSource(kindLabel(m_kind)), true});
    };
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::cloudPage()
{
    PageFrame f = pageFrame(QStringLiteral("cloudPage"));
    const Intro intro = addIntro(f.column);
    // The panel's callbacks go through a QPointer rather than this, so one that arrives after the
    // flow is gone does nothing.
    QPointer<WebhookSetupFlow> self(this);
    // Endpoint and secret stay empty while there is no webhook; the page's refresh supplies them
    // once m_webhook is set.
    const WizardCloudPanelInputs inputs{m_webhook ? m_webhook->pubsubUrl : QString(),
                                        m_webhook ? m_webhook->secret : QString(),
                                        m_project,
                                        m_topic,
                                        m_subscription,
                                        [self] {
                                            if (!self)
                                                return;
                                            self->m_cloudDone = true;
                                            self->refresh();
                                        },
                                        [self](const QSet<QString> &done) {
                                            if (!self)
                                                return;
                                            // Replaces the whole set, so the callback must pass
                                            // all finished step ids and not just the newest.
                                            self->m_finishedSteps = done;
                                            self->refresh();
                                        }};
    QWidget *panel = makeWizardCloudPanel(inputs);
    panel->setObjectName(QStringLiteral("cloudPanel"));
    f.column->addWidget(panel);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, panel, inputs, column] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        intro.set(QStringLiteral("Google Cloud"), t.setupCloudTitle(),
                  ProcessHost::canRun() ? t.setupCloudDesktop() : t.setupCloudMobile());
        // Begins from the build-time inputs to keep the same callbacks and the same project, topic
        // and subscription, then overwrites just the webhook's two values. When these equal the
        // panel's, updateWizardCloudPanel() leaves it untouched, so this may run on each refresh.
        WizardCloudPanelInputs now = inputs;
        if (m_webhook) {
            now.endpoint = m_webhook->pubsubUrl;
            now.secret = m_webhook->secret;
        }
        updateWizardCloudPanel(panel, now);
    };
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::consolePage()
{
    PageFrame f = pageFrame(QStringLiteral("consolePage"));
    const Intro intro = addIntro(f.column);
    LarkButton *open = pageButton(QStringLiteral("openPlayConsole"), QStringLiteral("open_in_new"),
                                  LarkButtonVariant::outline, LarkButtonSize::small, false);
    auto *step1 = new SetupStep(SetupStepConfig{1, QString(), QString(), {atLineStart(open)}});
    auto *topic = new CopyField(CopyFieldConfig{});
    topic->setObjectName(QStringLiteral("topicPathField"));
    auto *step2 = new SetupStep(SetupStepConfig{2, QString(), QString(), {topic}});
    auto *step3 = new SetupStep(SetupStepConfig{3, QString(), QString(), {}});
    for (SetupStep *s : {step1, step2, step3})
        f.column->addWidget(s);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, open, step1, step2, step3, topic, column] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        intro.set(QStringLiteral("Play Console"), t.setupConsoleTitle(), t.setupConsoleSubtitle());
        setButton(open, t.whOpenPlayConsole(), [this] { PlayConsoleSettings::open(this); });
        // Changes title and body on a copy of the step's config, so the number and the embedded
        // button or field given at construction remain.
        auto step = [](SetupStep *s, const QString &title, const QString &body) {
            SetupStepConfig c = s->config();
            c.title = title;
            c.body = body;
            s->setConfig(c);
        };
        step(step1, t.setupConsoleStep1(), t.setupConsoleStep1Body());
        step(step2, t.setupConsoleStep2(), t.setupConsoleStep2Body());
        step(step3, t.setupConsoleStep3(), t.setupConsoleStep3Body());
        topic->setConfig(CopyFieldConfig{t.whTopicName(), topicPath(), topicPath(), false});
    };
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::connectPage()
{
    PageFrame f = pageFrame(QStringLiteral("connectPage"));
    const Intro intro = addIntro(f.column);
    auto *url = new CopyField(CopyFieldConfig{});
    url->setObjectName(QStringLiteral("urlField"));
    auto *auth = new CopyField(CopyFieldConfig{});
    auth->setObjectName(QStringLiteral("authField"));
    auto *step = new SetupStep(SetupStepConfig{});
    f.column->addWidget(url);
    f.column->addSpacing(10);
    f.column->addWidget(auth);
    f.column->addSpacing(24);
    f.column->addWidget(step);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, url, auth, step, column] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        intro.set(t.setupYourServer(), t.setupConnectServerTitle(), t.setupConnectSubtitle());
        // Without a webhook both strings are empty and the header field holds "Bearer " with
        // nothing after it; a refresh after m_webhook is set fills them in.
        const QString hookUrl = m_webhook ? m_webhook->url : QString();
        const QString secret = m_webhook ? m_webhook->secret : QString();
        url->setConfig(CopyFieldConfig{t.whUrl(), hookUrl, hookUrl, false});
        auth->setConfig(CopyFieldConfig{t.whAuthHeader(), QStringLiteral("Bearer ") + secret, std::nullopt, true});
        step->setConfig(SetupStepConfig{1, t.setupServerStep(), t.setupServerStepBody(), {}});
    };
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::testPage()
{
    PageFrame f = pageFrame(QStringLiteral("testPage"));
    const Intro intro = addIntro(f.column);
    // The sample request exists for the custom kind only. Otherwise curl stays null, and refresh
    // checks both it and m_webhook before filling it.
    const bool custom = m_kind == QLatin1String("custom");
    CopyField *curl = nullptr;
    if (custom) {
        curl = new CopyField(CopyFieldConfig{});
        curl->setObjectName(QStringLiteral("curlField"));
        f.column->addWidget(curl);
        f.column->addSpacing(20);
    }
    auto *status = new QWidget;
    status->setObjectName(QStringLiteral("watchStatus"));
    auto *statusColumn = new QVBoxLayout(status);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    statusColumn->setSpacing(12);
    auto *line = new QHBoxLayout;
    line->setSpacing(14);
    auto *done = new LarkIcon(QStringLiteral("check_circle"), 28, &LarkColors::success);
    auto *waiting = new LarkIcon(QStringLiteral("hourglass_empty"), 26, &LarkColors::inkMuted);
    auto *spinner = new LarkSpinner(24, &LarkColors::ink);
    auto *text = new LarkText(QString(), larkTextStyle(16, 700), &LarkColors::ink);
    text->setObjectName(QStringLiteral("watchText"));
    line->addWidget(done);
    line->addWidget(waiting);
    line->addWidget(spinner);
    line->addWidget(text, 1);
    statusColumn->addLayout(line);
    auto *hint = new LarkText(QString(), larkTextStyle(14, 400, std::nullopt, 1.45), &LarkColors::inkMuted);
    hint->setObjectName(QStringLiteral("watchHint"));
    statusColumn->addWidget(hint);
    LarkButton *again = pageButton(QStringLiteral("watchAgain"), QStringLiteral("sensors"), LarkButtonVariant::secondary,
                                   LarkButtonSize::small, false);
    QWidget *againLine = atLineStart(again);
    statusColumn->addWidget(againLine);
    f.column->addWidget(new LarkCard(LarkCardConfig{status, QMargins(18, 18, 18, 18)}));
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, curl, done, waiting, spinner, text, hint, again, againLine, column] {
        const AppLocalizations &t = l10n(this);
        const bool play = m_kind == QLatin1String("googleplay");
        setTop(column, isWide());
        intro.set(t.setupLastStep(), play ? t.setupTestPlayTitle() : t.setupTestCustomTitle(),
                  play ? t.setupTestPlayHow() : t.setupTestCustomHow());
        if (curl && m_webhook)
            curl->setConfig(CopyFieldConfig{QStringLiteral("curl"), webhookSampleRequest(m_webhook->url, m_webhook->secret),
                                            webhookSampleShown(m_webhook->url, m_webhook->secret), true});
        // Received wins over watching, and watching over timed out, so the states exclude one
        // another. An event gives the check icon and no button; watching gives the spinner; a
        // timeout gives the hourglass, the hint and the button to watch again; a watch that isn't
        // running and hasn't timed out gives the hourglass and the button without the hint.
        const bool watching = isWatching() && !m_received;
        const bool timedOut = !m_received && !watching && hasTimedOut();
        done->setVisible(m_received);
        spinner->setVisible(watching);
        waiting->setVisible(!m_received && !watching);
        const QString line = m_received ? t.setupLive() : watching ? t.setupWaitingFirst()
                                                     : timedOut ? t.setupTimedOut()
                                                                : t.setupNotWatching();
        text->setConfig(LarkTextConfig{{LarkTextSpan{line, larkTextStyle(16, 700), &LarkColors::ink}}});
        hint->setConfig(LarkTextConfig{{LarkTextSpan{play ? t.setupCheckPlayHint() : t.setupCheckServerHint(),
                                                     larkTextStyle(14, 400, std::nullopt, 1.45), &LarkColors::inkMuted}}});
        hint->setVisible(timedOut);
        setButton(again, t.setupWatchAgain(), [this] { startWatching(); });
        // Hides the wrapper line and not just the button, so the column leaves no gap for an empty
        // row.
        againLine->setVisible(!m_received && !watching);
    };
    return Page{f.scroll, refresh};
}

WebhookSetupFlow::Page WebhookSetupFlow::donePage()
{
    PageFrame f = pageFrame(QStringLiteral("donePage"));
    const Intro intro = addIntro(f.column);
    auto *checks = new QWidget;
    checks->setObjectName(QStringLiteral("doneChecks"));
    auto *checkColumn = new QVBoxLayout(checks);
    checkColumn->setContentsMargins(0, 0, 0, 24);
    checkColumn->setSpacing(8);
    const bool play = m_kind == QLatin1String("googleplay");
    QList<LarkCheckLine *> lines;
    // The number of lines must match the items refresh builds: workspace, webhook, cloud, console
    // and first event make 5 for Google Play, while workspace, webhook, endpoint and first event
    // make 4 otherwise. A new item needs a higher count here, as refresh stops at the shorter
    // list.
    for (int i = 0; i < (play ? 5 : 4); ++i) {
        auto *l = new LarkCheckLine(LarkCheckLineConfig{});
        checkColumn->addWidget(l);
        lines << l;
    }
    f.column->addWidget(checks);
    LarkButton *sample = pageButton(QStringLiteral("sampleButton"), QStringLiteral("send"), LarkButtonVariant::secondary,
                                    LarkButtonSize::medium, true);
    LarkButton *settings = pageButton(QStringLiteral("settingsButton"), QStringLiteral("tune"),
                                      LarkButtonVariant::outline, LarkButtonSize::medium, true);
    auto *note = new LarkText(QString(), larkTextStyle(12.5), &LarkColors::inkSubtle);
    note->setObjectName(QStringLiteral("settingsNote"));
    f.column->addWidget(sample);
    f.column->addSpacing(10);
    f.column->addWidget(settings);
    f.column->addSpacing(10);
    f.column->addWidget(note);
    f.column->addStretch(1);
    QVBoxLayout *column = f.column;
    auto refresh = [this, intro, checks, lines, play, sample, settings, note, column] {
        const AppLocalizations &t = l10n(this);
        setTop(column, isWide());
        // The last stage can be reached without an event, through the test page's finish-later
        // button, so the page has a second set of texts for that case.
        if (m_received)
            intro.set(t.setupAllSet(), t.setupDoneTitle(), t.setupDoneBody());
        else
            intro.set(t.setupAlmostThere(), t.setupDoneLaterTitle(), t.setupDoneLaterBody());
        checks->setVisible(!isWide());
        const bool r = m_received;
        // Workspace and webhook are ticked unconditionally. The other items depend on what
        // happened: on Google Play with m_cloudDone true, m_consoleDone false and no event, the
        // ticks are yes, yes, yes, no, no; an event ticks all five.
        QList<LarkCheckLineConfig> items{{t.setupCheckWorkspace(workspaceLabel()), true},
                                         {t.setupKindWebhookCreated(kindLabel(m_kind)), true}};
        if (play) {
            items << LarkCheckLineConfig{QStringLiteral("Google Cloud Pub/Sub"), m_cloudDone || r}
                  << LarkCheckLineConfig{t.setupConsoleNotifications(), m_consoleDone || r};
        } else {
            items << LarkCheckLineConfig{t.setupEndpointConnected(), r};
        }
        items << LarkCheckLineConfig{t.setupCheckFirstEvent(), r};
        for (int i = 0; i < lines.size() && i < items.size(); ++i)
            lines[i]->setConfig(items[i]);
        // sendSample() is started without waiting for it; a refresh while m_sending is true shows
        // the button in its loading state.
        setButton(sample, t.setupSendSampleToPhone(), [this] { fireAndForget(sendSample(), QStringLiteral("wizard sample")); },
                  m_sending);
        setButton(settings, t.setupWebhookSettings(), [this] { openSettings(); });
        note->setConfig(LarkTextConfig{{LarkTextSpan{play ? t.setupSettingsNotePlay() : t.setupSettingsNote(),
                                                     larkTextStyle(12.5), &LarkColors::inkSubtle}}});
    };
    return Page{f.scroll, refresh};
}

// Works out the buttons from current state on each call and stores nothing, so an answer goes
// stale when that state changes. An empty action is how a stage says its button is not available
// yet, and callers must test it before invoking, as the package field's Enter handler does.
WebhookSetupFlow::Buttons WebhookSetupFlow::buttonsFor(WizardStage stage)
{
    const AppLocalizations &t = l10n(this);
    auto go = [this] { next(); };
    switch (stage) {
    case WizardStage::source: return Buttons{t.paywallContinue(), go};
    case WizardStage::workspace: {
        // An existing workspace is enough by itself; otherwise the name must hold something
        // besides spaces, so "  " gives no action.
        const bool ready = m_workspaceId || !m_workspaceName->text().trimmed().isEmpty();
        return Buttons{t.paywallContinue(), ready ? std::function<void()>(go) : std::function<void()>()};
    }
    case WizardStage::app: {
        // m_creating prevents a second tap from starting another creation while one runs. The
        // package is checked for Google Play only, as its field doesn't exist for other kinds.
        const bool blocked = m_creating || (m_kind == QLatin1String("googleplay") && packageError());
        std::function<void()> make = [this] { fireAndForget(create(), QStringLiteral("wizard create")); };
        return Buttons{t.setupCreateWebhook(), blocked ? std::function<void()>() : make};
    }
    // This stage never blocks: without m_cloudDone only the label differs, so the user can go on
    // before the panel reports that it is ready.
    case WizardStage::cloud: return Buttons{m_cloudDone ? t.paywallContinue() : t.setupRanCommands(), go};
    case WizardStage::console:
        return Buttons{t.setupSavedIt(), [this] {
                           // Recorded on the user's word, and before next() so that whatever
                           // next() reads already includes it.
                           m_consoleDone = true;
                           next();
                       }};
    case WizardStage::connect: return Buttons{t.paywallContinue(), go};
    case WizardStage::test: {
        // Finishing needs a received event. Until then the primary action is empty and the
        // secondary one runs the same next(), so finishing later takes the same way forward with
        // m_received still false.
        Buttons b{t.setupFinish(), m_received ? std::function<void()>(go) : std::function<void()>()};
        if (!m_received) {
            b.secondaryLabel = t.setupFinishLater();
            b.secondaryAction = go;
        }
        return b;
    }
    case WizardStage::done: return Buttons{t.done(), [this] { close(); }, false};
    }
    return {};
}
