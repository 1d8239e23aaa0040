/*
 * Shows one webhook's page and carries out its actions. WebhookScreen looks the webhook up by id
 * in the cubit's state, hands it to a WebhookBody and pops itself once the webhook disappears.
 * WebhookBody builds widgets for a shape (rights, kind, event labels), refreshes them in place
 * while that shape holds and rebuilds them otherwise. Its coroutines call the cubit and leave the
 * displayed webhook untouched; new values come back only through the state, follow(), refresh()
 * and setData(). The free functions work out the sample request and the list of chosen events.
 */
#include "presentation/workspace/webhook_screen.h"

#include "core/data_mode_controller.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_colors.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/section_header.h"
#include "core/design/text_editing_controller.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/mask_tokens.h"
#include "presentation/page/lark_layout.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/workspace/webhook_play_section.h"
#include "presentation/sales_common/guard.h"
#include "presentation/sales_common/status_pill.h"
#include "presentation/sales_common/time_ago.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/sales_common/workspace_service_scope.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"
#include "toolkit/view_guard.h"
#include "toolkit/wrap_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Fire-and-forget callers of an update: the toast already told the user how it went.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    // The task is a parameter taken by value, so this coroutine's frame owns it until it ends.
    co_await std::move(task);
}

// One single-quoted shell word; a quote inside closes the word, adds an escaped quote and reopens it.
QString singleQuoted(const QString &word)
{
    QString inner = word;
    // For example it's becomes 'it'\''s', which the shell joins back into one word.
    inner.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// Recursive because the body's column holds the header as a nested layout. The header's widgets
// are children of the page, so deleting the layout alone would leave them on screen.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once so that old and new widgets never show together; deleted later
            // because a rebuild can start in a handler of one of them.
            w->hide();
            w->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            // Emptied before the delete below, as a nested layout is its own item and goes with
            // it.
            clearLayout(inner);
        }
        delete item;
    }
}

// Label, handler and loading state are left out; the body's refresh() fills them in and keeps what
// is set here.
LarkButton *actionButton(const QString &icon, LarkButtonVariant variant)
{
    LarkButtonConfig config;
    config.leadingIcon = icon;
    config.variant = variant;
    config.size = LarkButtonSize::medium;
    config.expand = true;
    return new LarkButton(config);
}

// The number in its ink circle.
class StepNumber : public View {
public:
    explicit StepNumber(QWidget *parent = nullptr) : View(parent) { setFixedSize(26, 26); }
    void setNumber(int number)
    {
        m_number = number;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would outline the disc. The pen set further down is for the
        // digits.
        p.setPen(Qt::NoPen);
        p.setBrush(c.ink);
        p.drawEllipse(rect());
        p.setPen(c.onInk);
        p.setFont(larkTextStyle(13, 700).font(font()));
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number = 1;
};

}  // namespace

// URL and header go through singleQuoted(), so a quote or space in them does not split the
// command. The body needs single quotes as well: inside double quotes the shell would expand $2 in
// $29.99, which is normally empty, and send 9.99.
QString webhookSampleRequest(const QString &url, const QString &secret)
{
    static const QString body = QStringLiteral("{\"title\":\"New sale\",\"body\":\"Pro yearly · $29.99\"}");
    return QStringLiteral("curl -X POST ") + singleQuoted(url) + QStringLiteral(" -H ")
           + singleQuoted(QStringLiteral("Authorization: Bearer ") + secret)
           + QStringLiteral(" -H 'Content-Type: application/json' -d ") + singleQuoted(body);
}

// Built by the same function as the copied command and masked afterwards, so the two cannot drift
// apart when the request changes.
QString webhookSampleShown(const QString &url, const QString &secret)
{
    return maskSecret(webhookSampleRequest(url, secret), secret);
}

// Any other kind gets an empty list, which the body takes as "no event chips".
WorkspaceDetail::Labels webhookEventLabels(const WorkspaceDetail &detail, const QString &kind)
{
    if (kind == QLatin1String("googleplay"))
        return detail.googlePlayEvents;
    if (kind == QLatin1String("revenuecat"))
        return detail.revenueCatEvents;
    return {};
}

// Works out the list to store after a tap on one chip. An empty list stands for all events, on the
// way in and on the way out. With labels a, b, c: an empty list and a tap on b give [a, c];
// another tap on b completes the set and gives an empty list again. From [a], a tap on a gives
// nullopt, meaning the tap is refused.
std::optional<QStringList> toggledWebhookEvents(const WorkspaceDetail::Labels &labels, const QStringList &events,
                                                const QString &key)
{
    QStringList keys;
    for (const auto &label : labels)
        keys << label.first;
    // Kept in the labels' order, so the list sent reads like the chips.
    QSet<QString> chosen = events.isEmpty() ? QSet<QString>(keys.begin(), keys.end())
                                            : QSet<QString>(events.begin(), events.end());
    if (chosen.contains(key)) {
        // The last event cannot be taken away: the empty list left over would mean all events, the
        // opposite of the tap.
        if (chosen.size() == 1)
            return std::nullopt;
        chosen.remove(key);
    } else {
        chosen.insert(key);
    }
    // Equal size alone proves nothing, as the events may hold keys without a label: with labels a
    // and b, the set {a, x} has the right size but is not complete.
    if (chosen.size() == keys.size() && std::all_of(keys.begin(), keys.end(), [&](const QString &k) {
            return chosen.contains(k);
        }))
        return QStringList();
    QStringList out;
    for (const QString &k : keys) {
        if (chosen.contains(k))
            out << k;
    }
    // Chosen keys that have no label go to the end, so a toggle does not drop events the page
    // cannot show. With labels a, b, c, the list [x, a] and a tap on b give [a, b, x]. The second
    // test also skips repeated keys.
    for (const QString &k : events) {
        if (chosen.contains(k) && !out.contains(k))
            out << k;
    }
    return out;
}

// One or more deliveries count as success, with a text of its own for exactly one. Otherwise the
// toast names a reason.
void showSampleToast(const QWidget *context, const AlertEvent &event)
{
    const AppLocalizations &t = l10n(context);
    if (event.sent >= 1) {
        LarkToast::show(context, event.sent == 1 ? t.whSampleSentOne() : t.whSampleSent(int(event.sent)),
                        LarkToastType::success);
        return;
    }
    // The first reason present wins: skipped, then error, then the general text.
    const QString reason = event.skipped ? *event.skipped : event.error ? *event.error : t.wsNotSent();
    LarkToast::show(context, reason, LarkToastType::warning);
}

// ---- SetupStep

SetupStep::SetupStep(SetupStepConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 18);
    row->setSpacing(12);
    m_circle = new StepNumber(this);
    row->addWidget(m_circle, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new LarkText(QString(), larkTextStyle(15, 700), &LarkColors::ink, this);
    m_body = new LarkText(QString(), larkTextStyle(13.5, 400, std::nullopt, 1.45), &LarkColors::inkMuted, this);
    column->addWidget(m_title);
    column->addSpacing(4);
    column->addWidget(m_body);
    m_extras = new QVBoxLayout;
    m_extras->setContentsMargins(0, 0, 0, 0);
    m_extras->setSpacing(8);
    column->addLayout(m_extras);
    row->addLayout(column, 1);
    // Number, texts and extras are filled here. Null says there is no earlier config whose extras
    // would have to be dropped.
    apply(nullptr);
}

void SetupStep::configUpdated(const SetupStepConfig &previous) { apply(&previous); }

// Shared by the constructor and configUpdated(). Number and texts are set each time; the extras
// are touched only when their list differs.
void SetupStep::apply(const SetupStepConfig *previous)
{
    const SetupStepConfig &c = config();
    static_cast<StepNumber *>(m_circle)->setNumber(c.number);
    m_title->setConfig(LarkTextConfig{{LarkTextSpan{c.title, larkTextStyle(15, 700), &LarkColors::ink}}});
    m_body->setConfig(LarkTextConfig{
        {LarkTextSpan{c.body, larkTextStyle(13.5, 400, std::nullopt, 1.45), &LarkColors::inkMuted}}});
    // The lists compare by pointer. The body sets this config at each refresh, and without this
    // return its copy field would be taken out and put back every time.
    if (previous && previous->extras == c.extras)
        return;
    if (previous) {
        // The step owns its extras. One that is absent from the new list is deleted, so a caller
        // that wants to keep a widget must name it again.
        for (QWidget *old : previous->extras) {
            if (old && !c.extras.contains(old)) {
                old->hide();
                old->deleteLater();
            }
        }
    }
    // Removes the items and the old gap, not the widgets: extras that stay are still children of
    // the step and are added again below in their new order.
    while (QLayoutItem *item = m_extras->takeAt(0))
        delete item;
    if (!c.extras.isEmpty())
        m_extras->addSpacing(8);
    for (QWidget *extra : c.extras) {
        // Changing a widget's parent hides it, hence the show() after it is placed.
        extra->setParent(this);
        m_extras->addWidget(extra);
        extra->show();
    }
}

// ---- WebhookBody

WebhookBody::WebhookBody(WorkspaceCubit *cubit, WorkspaceWebhook webhook, WorkspaceDetail detail, QWidget *parent)
    : View(parent), m_cubit(cubit), m_webhook(std::move(webhook)), m_detail(std::move(detail))
{
    // Owned by the body and not by a field, so what was typed outlasts a rebuild of the widgets.
    m_project = new TextEditingController(QString(), this);
    m_topic = new TextEditingController(QStringLiteral("play-rtdn"), this);
    m_subscription = new TextEditingController(QStringLiteral("play-rtdn-larkspan"), this);
    m_key = new TextEditingController(QString(), this);
    // The topic path and the commands follow these two as they are typed.
    connect(m_project, &TextEditingController::textChanged, this, &WebhookBody::refresh);
    connect(m_topic, &TextEditingController::textChanged, this, &WebhookBody::refresh);
    // Must exist before build(), because the Google Play section connects to the watch in its
    // constructor.
    m_watch = new FirstEventWatch(cubit, m_webhook.id, this);
    connect(m_watch, &FirstEventWatch::changed, this, &WebhookBody::refresh);
    connect(m_watch, &FirstEventWatch::received, this, [this] {
        LarkToast::show(this, l10n(this).whConnected(kindLabel(m_webhook.kind)), LarkToastType::success);
    });
    // The mode decides which event count and time refresh() shows.
    connect(&DataModeController::mode(), &ChangeNotifier::changed, this, &WebhookBody::refresh);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    build();
}

WebhookBody::~WebhookBody()
{
    // Every listener goes first: the Google Play section, a child being torn down, follows it too.
    m_watch->disconnect();
    // Comes after the disconnect, so anything the watch signals while stopping reaches nobody.
    m_watch->stop();
}

WorkspaceCubit *WebhookBody::cubit() const { return m_cubit.data(); }

// Made on the first request with the webhook's package name at that time. Later calls return the
// same controller and so keep what was typed.
TextEditingController *WebhookBody::packageField()
{
    if (!m_package)
        m_package = new TextEditingController(m_webhook.packageName, this);
    return m_package;
}

// Takes over the webhook and detail of a new state; called by the screen for every state that
// holds both.
void WebhookBody::setData(WorkspaceWebhook webhook, WorkspaceDetail detail)
{
    // A package name learned from the first notification fills an empty field; typed text stays.
    if (m_package && m_webhook.packageName.isEmpty() && !webhook.packageName.isEmpty() && m_package->text().isEmpty())
        m_package->setText(webhook.packageName);
    // Replaced only now: the test above compares the old package name with the new one, while
    // shapeOf() below has to see the new data.
    m_webhook = std::move(webhook);
    m_detail = std::move(detail);
    // An equal shape keeps the widgets, and with them focus and half-typed text. Different rights,
    // kind or labels need a different set of widgets.
    if (shapeOf() == m_shape)
        refresh();
    else
        build();
    // Sent last, since the Google Play section answers by reading webhook() and must find the new
    // one there.
    emit dataChanged();
}

// Sums up what decides which widgets exist. Label texts are part of it, so a renamed event
// rebuilds the chips too; the newline keeps key and label apart, so that "ab" + "c" differs from
// "a" + "bc".
WebhookBody::Shape WebhookBody::shapeOf() const
{
    Shape shape{m_detail.canManage, m_webhook.kind, {}};
    for (const auto &label : webhookEventLabels(m_detail, m_webhook.kind))
        shape.eventKeys << label.first + QLatin1Char('\n') + label.second;
    return shape;
}

QList<StatusPill *> WebhookBody::pills() const
{
    QList<StatusPill *> out;
    if (m_kindPill)
        out << m_kindPill;
    if (m_onPill)
        out << m_onPill;
    return out;
}

// Clears the column and makes the widgets that the present shape calls for, mostly with empty
// configs. refresh() then fills in the values and handlers, which keeps these in a single place.
void WebhookBody::build()
{
    clearLayout(m_column);
    m_shape = shapeOf();
    // Has to be set before refresh() runs: that method calls build() whenever the two differ, and
    // the pair would call each other without end.
    m_builtWith = &l10n(this);
    // refresh() tells from these pointers which widgets exist. One left over from the last build
    // would make it configure a widget that is about to be deleted.
    m_member = nullptr;
    m_enabled = m_sandbox = nullptr;
    m_playSlot = nullptr;
    m_url = m_auth = m_curl = nullptr;
    m_step = nullptr;
    m_chips.clear();
    m_sample = m_rotate = m_delete = nullptr;

    const AppLocalizations &t = l10n(this);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    m_kindPill = new StatusPill(StatusPillConfig{}, this);
    m_onPill = new StatusPill(StatusPillConfig{}, this);
    m_count = new LarkText(QString(), larkTextStyle(12.5), &LarkColors::inkMuted, this);
    m_count->setConfig(LarkTextConfig{{}, Qt::AlignTrailing, false});
    header->addWidget(m_kindPill);
    header->addWidget(m_onPill);
    header->addStretch(1);
    header->addWidget(m_count);
    m_column->addLayout(header);

    // Without the right to manage, the page stops at a note: no endpoint, secret, switches or
    // actions are made. refresh() stops at the same point when it sees m_member.
    if (!m_detail.canManage) {
        m_column->addSpacing(16);
        m_member = new LarkText(t.whMemberOnly(), larkTextStyle(14, 400, std::nullopt, 1.45), &LarkColors::inkMuted,
                                this);
        m_column->addWidget(m_member);
        m_column->addStretch(1);
        refresh();
        return;
    }

    m_column->addWidget(new SectionHeader(SectionHeaderConfig{t.whOptions()}, this));
    m_enabled = new LarkSwitch(LarkSwitchConfig{});
    m_sandbox = new LarkSwitch(LarkSwitchConfig{});
    auto *enabledRow = new LarkListTile(LarkListTileConfig{t.whEnabled(), nullptr, QString(), m_enabled, {}});
    auto *sandboxRow = new LarkListTile(
        LarkListTileConfig{t.whIncludeSandbox(), nullptr, t.whIncludeSandboxSubtitle(), m_sandbox, {}});
    m_column->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{{enabledRow, sandboxRow}, {}}, this));

    if (m_webhook.isGooglePlay()) {
        // The section brings its own endpoint and steps, so m_url, m_auth, m_curl and m_step stay
        // null for Google Play.
        m_playSlot = new QWidget(this);
        auto *slot = new QVBoxLayout(m_playSlot);
        slot->setContentsMargins(0, 0, 0, 0);
        slot->setSpacing(0);
        slot->addWidget(new WebhookPlaySection(this, m_playSlot));
        m_column->addWidget(m_playSlot);
    } else {
        m_column->addWidget(new SectionHeader(SectionHeaderConfig{t.whEndpoint()}, this));
        m_url = new CopyField(CopyFieldConfig{}, this);
        m_auth = new CopyField(CopyFieldConfig{}, this);
        m_column->addWidget(m_url);
        m_column->addSpacing(8);
        m_column->addWidget(m_auth);
        m_column->addSpacing(16);
        if (m_webhook.kind == QLatin1String("revenuecat")) {
            m_step = new SetupStep(
                SetupStepConfig{1, QStringLiteral("RevenueCat → Integrations → Webhooks"), t.whRcStepBody(), {}}, this);
        } else {
            // The step becomes this field's parent. refresh() must list the field again in the
            // step's config, or apply() would delete it.
            m_curl = new CopyField(CopyFieldConfig{});
            m_step = new SetupStep(SetupStepConfig{1, t.whPostJson(), t.whPostJsonBody(), {m_curl}}, this);
        }
        m_column->addWidget(m_step);
    }

    const WorkspaceDetail::Labels labels = webhookEventLabels(m_detail, m_webhook.kind);
    if (!labels.isEmpty()) {
        m_column->addWidget(new SectionHeader(SectionHeaderConfig{t.whNotifyAbout()}, this));
        auto *wrap = new QWidget(this);
        auto *flow = new WrapLayout(wrap, 8, 8);
        for (const auto &label : labels) {
            // Each chip's handler gets its own copy of the key, as the labels list is a local that
            // ends with this method.
            const QString key = label.first;
            auto *chip = new LarkChip(LarkChipConfig{label.second, false, [this, key] { toggleEvent(key); }}, wrap);
            flow->addWidget(chip);
            // Kept in the labels' order, because refresh() pairs chip and label by index.
            m_chips << chip;
        }
        m_column->addWidget(wrap);
    }

    m_column->addWidget(new SectionHeader(SectionHeaderConfig{t.whActions()}, this));
    m_sample = actionButton(QStringLiteral("send"), LarkButtonVariant::secondary);
    m_rotate = actionButton(QStringLiteral("autorenew"), LarkButtonVariant::outline);
    m_delete = actionButton(QStringLiteral("delete"), LarkButtonVariant::ghost);
    m_column->addWidget(m_sample);
    m_column->addSpacing(10);
    m_column->addWidget(m_rotate);
    m_column->addSpacing(10);
    m_column->addWidget(m_delete);
    m_column->addStretch(1);
    refresh();
}

// Writes the webhook's present values into the existing widgets. Called for new data, a change of
// mode, the watch, the busy flag and edits of the project and topic fields.
void WebhookBody::refresh()
{
    const AppLocalizations &t = l10n(this);
    // Made before it joined its page: the headers and rows still speak the texts of then.
    if (&t != m_builtWith) {
        build();
        return;
    }
    const WorkspaceWebhook &h = m_webhook;
    m_kindPill->setConfig(StatusPillConfig{kindLabel(h.kind), true});
    m_onPill->setConfig(StatusPillConfig{h.enabled ? t.wsOn() : t.wsOff(), h.enabled});
    const bool test = DataModeController::isTest();
    // Count and time are picked by the same switch, so that they describe the same set of events.
    const qint64 count = test ? h.eventCount : h.liveEventCount;
    const std::optional<QDateTime> last = test ? h.lastEventAt : h.liveLastEventAt;
    // Exactly 1 takes the singular text; 0 goes with the plural one.
    const QString countText = (count == 1 ? t.txEventCountOne() : t.txEventCount(int(count))) + QStringLiteral(" · ")
                              + timeAgo(t, last);
    m_count->setConfig(
        LarkTextConfig{{LarkTextSpan{countText, larkTextStyle(12.5), &LarkColors::inkMuted}}, Qt::AlignTrailing, false});
    if (m_member) {
        m_member->setConfig(LarkTextConfig{
            {LarkTextSpan{t.whMemberOnly(), larkTextStyle(14, 400, std::nullopt, 1.45), &LarkColors::inkMuted}}});
        // A read-only build made none of the widgets used below; going on would dereference null.
        return;
    }

    QPointer<WebhookBody> self(this);
    // The handler only sends the change. The position shown is set from the stored webhook at each
    // refresh.
    m_enabled->setConfig(LarkSwitchConfig{h.enabled, [self](bool on) {
                                              if (self)
                                                  fireAndForget(withoutResult(self->update(QJsonObject{{"enabled", on}})),
                                                                QStringLiteral("webhook enabled"));
                                          }});
    m_sandbox->setConfig(LarkSwitchConfig{h.includeSandbox, [self](bool on) {
                                              if (self)
                                                  fireAndForget(withoutResult(self->update(QJsonObject{{"includeSandbox", on}})),
                                                                QStringLiteral("webhook sandbox"));
                                          }});
    if (m_url) {
        m_url->setConfig(CopyFieldConfig{t.whUrl(), h.url, h.url, false});
        m_auth->setConfig(CopyFieldConfig{t.whAuthHeader(), QStringLiteral("Bearer ") + h.secret, std::nullopt, true});
    }
    // Present for kinds other than Google Play and RevenueCat. The field gets the full command
    // along with its masked form.
    if (m_curl)
        m_curl->setConfig(CopyFieldConfig{QStringLiteral("curl"), webhookSampleRequest(h.url, h.secret),
                                          webhookSampleShown(h.url, h.secret), true});
    if (m_step && m_webhook.kind == QLatin1String("revenuecat"))
        m_step->setConfig(
            SetupStepConfig{1, QStringLiteral("RevenueCat → Integrations → Webhooks"), t.whRcStepBody(), {}});
    else if (m_step)
        m_step->setConfig(SetupStepConfig{1, t.whPostJson(), t.whPostJsonBody(), {m_curl}});

    const WorkspaceDetail::Labels labels = webhookEventLabels(m_detail, h.kind);
    for (int i = 0; i < m_chips.size() && i < labels.size(); ++i) {
        const QString key = labels[i].first;
        LarkChipConfig chip = m_chips[i]->config();
        chip.label = labels[i].second;
        // The same reading as in toggledWebhookEvents(): an empty list selects every chip, while
        // ["a"] selects only the chip with key a.
        chip.selected = h.events.isEmpty() || h.events.contains(key);
        m_chips[i]->setConfig(chip);
    }

    // Starts from the button's own config, so the icon, variant and size chosen in build() are
    // kept.
    auto configure = [](LarkButton *button, QString label, std::function<void()> onTap, bool loading) {
        LarkButtonConfig c = button->config();
        c.label = std::move(label);
        c.onTap = std::move(onTap);
        c.loading = loading;
        button->setConfig(c);
    };
    configure(m_sample, t.whSendSample(), [self] {
        if (self)
            fireAndForget(self->sendSample(), QStringLiteral("webhook sample"));
    }, m_busy);
    configure(m_rotate, t.whRotateSecret(), [self] {
        if (self)
            fireAndForget(self->rotate(), QStringLiteral("webhook rotate"));
    }, false);
    configure(m_delete, t.whDeleteWebhook(), [self] {
        if (self)
            fireAndForget(self->deleteWebhook(), QStringLiteral("webhook delete"));
    }, false);
}

void WebhookBody::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // New texts: labels built once (section headers, rows) need a rebuild.
    if (Scope<L10nContext>::concerns(scope))
        build();
    else
        refresh();
}

// Sends just the given fields and answers whether a webhook came back. The returned webhook is not
// stored here; the page changes when setData() brings the new state. Callers pass doneText only
// when success deserves a toast.
QCoro::Task<bool> WebhookBody::update(QJsonObject changes, std::optional<QString> doneText)
{
    if (!m_cubit)
        co_return false;
    ViewGuard alive(this);
    const QString id = m_webhook.id;
    std::optional<WorkspaceWebhook> result = co_await guard(this, m_cubit->updateWebhook(id, std::move(changes)));
    // The guard covers the body being destroyed during the call. The result is a local, so the
    // return below holds in either case.
    if (result && doneText && alive)
        LarkToast::show(this, *doneText, LarkToastType::success);
    co_return result.has_value();
}

// Runs an action with the busy flag up, from the first refresh until the action ends. The action
// is a parameter taken by value: it stays in this frame, so a lambda's captures remain valid while
// its coroutine is suspended. Callers test isBusy() first; there is no such test here.
QCoro::Task<void> WebhookBody::run(std::function<QCoro::Task<void>()> action)
{
    ViewGuard alive(this);
    m_busy = true;
    refresh();
    // refresh() reaches only the body's own buttons. The Google Play section needs the signal to
    // update its Verify button.
    emit busyChanged();
    QCoro::Task<void> running = action();
    co_await std::move(running);
    // With the body gone there is no flag left to lower and no widget to refresh.
    if (!alive)
        co_return;
    m_busy = false;
    refresh();
    emit busyChanged();
}

// No value means the tap would leave no event chosen, and it is ignored. An empty list is a proper
// answer and is sent as [], which stands for all events.
void WebhookBody::toggleEvent(const QString &key)
{
    const std::optional<QStringList> next =
        toggledWebhookEvents(webhookEventLabels(m_detail, m_webhook.kind), m_webhook.events, key);
    if (!next)
        return;
    fireAndForget(withoutResult(update(QJsonObject{{"events", QJsonArray::fromStringList(*next)}})), QStringLiteral("webhook events"));
}

QCoro::Task<void> WebhookBody::sendSample()
{
    // The flag is shared with the service account check, so a second tap, or a tap during that
    // check, does nothing.
    if (m_busy || !m_cubit)
        co_return;
    QPointer<WebhookBody> self(this);
    QCoro::Task<void> running = run([self]() -> QCoro::Task<void> {
        if (!self || !self->m_cubit)
            co_return;
        // The event is empty when guard() had no answer to pass on; no sample toast is shown then.
        std::optional<AlertEvent> event = co_await guard(self.data(), self->m_cubit->testWebhook(self->m_webhook.id));
        if (event && self)
            showSampleToast(self, *event);
    });
    co_await std::move(running);
}

QCoro::Task<void> WebhookBody::rotate()
{
    const AppLocalizations &t = l10n(this);
    ViewGuard alive(this);
    const bool yes = co_await confirm(this, t.whRotateTitle(), t.whRotateBody(), t.whRotate());
    // The dialog can stay open long enough for the page to go. The guard is tested before m_cubit,
    // because that is a member of a body that may no longer exist.
    if (!yes || !alive || !m_cubit)
        co_return;
    std::optional<WorkspaceWebhook> rotated = co_await guard(this, m_cubit->rotateSecret(m_webhook.id));
    if (rotated && alive)
        LarkToast::show(this, l10n(this).whNewSecret(), LarkToastType::success);
}

// On success the page closes in a chain: the cubit's state loses the webhook, follow() notes that
// it was there before, and popSelf() pops the route.
QCoro::Task<void> WebhookBody::deleteWebhook()
{
    const AppLocalizations &t = l10n(this);
    ViewGuard alive(this);
    const bool yes = co_await confirm(this, t.wsDeleteConfirmTitle(m_webhook.name), t.whDeleteBody());
    if (!yes || !alive || !m_cubit)
        co_return;
    // No toast: the reload drops the webhook and the page pops itself.
    co_await guard(this, m_cubit->deleteWebhook(m_webhook.id));
}

// ---- WebhookScreen

WebhookScreen::WebhookScreen(QString webhookId, WorkspaceCubit *cubit, QWidget *parent)
    : View(parent), m_webhookId(std::move(webhookId))
{
    setObjectName(QStringLiteral("webhookScreen"));
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    ThinScrollBar::install(m_scroll);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setSpacing(0);
    // Stands in until a webhook and its detail are both in the state, which can take a while on a
    // page that loads its own.
    m_spinner = new LarkSpinner(28, &LarkColors::ink, m_content);
    m_contentLayout->addWidget(m_spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_contentLayout->addStretch(1);
    m_scroll->setWidget(m_content);
    // The scroll area fills the widget it is given; the page's backdrop shows instead.
    m_content->setAutoFillBackground(false);

    m_bar = new LarkAppBar(LarkAppBarConfig{LarkBarButton::back(this), QString(), {}});
    auto *scaffold = new LarkScaffold(LarkScaffoldConfig{m_scroll, m_bar, nullptr}, this);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scaffold);
    // Last, because it ends in refresh(), which needs the bar, the spinner and the content layout.
    // A null cubit is fine and leaves the spinner turning.
    adoptCubit(cubit);
}

// Only a cubit made by openStandalone() is closed here; one passed in by open() is still used by
// others. An owned cubit is a child of the screen and is deleted after this body has run.
WebhookScreen::~WebhookScreen()
{
    if (m_ownsCubit && m_cubit)
        m_cubit->close();
}

WorkspaceCubit *WebhookScreen::cubit() const { return m_cubit.data(); }

void WebhookScreen::adoptCubit(WorkspaceCubit *cubit)
{
    // Keeps a former cubit from driving this page once another has taken over.
    if (m_cubit)
        disconnect(m_cubit, nullptr, this, nullptr);
    m_cubit = cubit;
    if (cubit) {
        StateProvider::provide(this, cubit);
        connect(cubit, &WorkspaceCubit::stateChanged, this, &WebhookScreen::follow);
        // Starts from what the cubit holds now, so a webhook that has yet to load is not mistaken
        // for a deleted one.
        m_hadWebhook = cubit->state().webhook(m_webhookId).has_value();
    }
    refresh();
}

// Pushes the page on top of the current one and shares the caller's cubit, so both follow the same
// state. Completes with the route's result, or at once with an empty QVariant when there is no
// navigator.
QCoro::Task<QVariant> WebhookScreen::open(QWidget *context, QString webhookId)
{
    Navigator *nav = Navigator::of(context);
    QPointer<WorkspaceCubit> cubit = StateProvider::of<WorkspaceCubit>(context);
    if (!nav)
        co_return QVariant();
    // All that is needed from the context is read before the await; the context may be gone by the
    // time the page closes.
    WorkspaceService *service = WorkspaceServiceScope::of(context);
    std::unique_ptr<Route> route = Route::page(
        [webhookId, cubit, service] {
            auto *screen = new WebhookScreen(webhookId, cubit.data());
            if (service)
                WorkspaceServiceScope::provide(screen, service);
            return screen;
        },
        QStringLiteral("webhook"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_return co_await std::move(pushing);
}

// For a caller without a workspace cubit: the page makes its own from the workspace id and takes
// the place of the current route instead of going on top. It needs the service for that and gives
// up without one.
QCoro::Task<QVariant> WebhookScreen::openStandalone(QWidget *context, QString webhookId, QString workspaceId)
{
    Navigator *nav = Navigator::of(context);
    WorkspaceService *service = WorkspaceServiceScope::of(context);
    if (!nav || !service)
        co_return QVariant();
    std::unique_ptr<Route> route = Route::page(
        [webhookId, workspaceId, service] {
            // Made without a cubit first, because the cubit needs the screen as its parent.
            auto *screen = new WebhookScreen(webhookId, nullptr);
            WorkspaceServiceScope::provide(screen, service);
            auto *cubit = new WorkspaceCubit(service, workspaceId, screen);
            screen->m_ownsCubit = true;
            screen->adoptCubit(cubit);
            // Started after adoptCubit(), so that the states of the load already reach follow().
            fireAndForget(cubit->load(), QStringLiteral("webhook screen load"));
            return screen;
        },
        QStringLiteral("webhook"));
    QCoro::Task<QVariant> replacing = nav->replace(std::move(route));
    co_return co_await std::move(replacing);
}

void WebhookScreen::follow(const WorkspaceState &state)
{
    const bool has = state.webhook(m_webhookId).has_value();
    // True only on the step from present to absent. For a page still loading, the sequence absent,
    // present, absent pops at the third state and not at the first.
    const bool gone = m_hadWebhook && !has;
    m_hadWebhook = has;
    refresh();
    if (gone)
        popSelf();
}

// Pops the page only if something lies beneath it and it is on top.
void WebhookScreen::popSelf()
{
    Navigator *nav = Navigator::of(this);
    if (!nav || !nav->canPop())
        return;
    // The route's content may be this screen or a widget around it, so both count as this page.
    Route *top = nav->currentRoute();
    QWidget *page = top ? top->content() : nullptr;
    // Only while this page is the one on top: never pop a page opened above it.
    if (page && (page == this || page->isAncestorOf(this)))
        nav->pop();
}

void WebhookScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    std::optional<WorkspaceWebhook> hook;
    std::optional<WorkspaceDetail> detail;
    if (m_cubit) {
        hook = m_cubit->state().webhook(m_webhookId);
        detail = m_cubit->state().detail;
    }
    // The back button is taken from the present config, as it is made once in the constructor; a
    // fresh config without it would leave the bar bare.
    m_bar->setConfig(LarkAppBarConfig{m_bar->config().leading, hook ? hook->name : t.webhook(), {}});
    if (hook && detail) {
        if (m_body) {
            m_body->setData(*hook, *detail);
        } else {
            m_body = new WebhookBody(m_cubit, *hook, *detail, m_content);
            // Index 0 puts the body above the spinner and the stretch the constructor added. From
            // then on this same body is fed through setData().
            m_contentLayout->insertWidget(0, m_body);
        }
        m_spinner->hide();
    } else {
        if (m_body) {
            // The webhook left the state: the page is about to go.
            m_body->hide();
        }
        // Turns only while nothing has been loaded yet; a page whose webhook has gone shows no
        // spinner.
        m_spinner->setVisible(!m_body);
    }
    // The bar's config was just set and its height may have changed with it.
    relayout();
}

void WebhookScreen::relayout()
{
    const int barHeight = m_bar->sizeHint().height();
    const QMarginsF pad = LarkLayout::scrollPadding(this, false, 760);
    // The first line starts at least 16 below the bar. With a bar of 56, a padding of 24 gives 72,
    // while a padding of 90 stays 90.
    const int top = std::max(int(pad.top()), barHeight + 16);
    m_contentLayout->setContentsMargins(int(pad.left()), top, int(pad.right()), int(pad.bottom()));
}

void WebhookScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void WebhookScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The padding is worked out for this widget, so a new size needs it worked out again.
    relayout();
}

bool WebhookScreen::event(QEvent *event)
{
    // Built before it joins its page: the texts and the pane's size are known once it shows.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        refresh();
    return View::event(event);
}
