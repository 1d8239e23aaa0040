/*
 * Builds the Google Play part of a webhook's page and keeps it in step with the body, which holds
 * the webhook, the text controllers, the busy flag and the first-event watch. build() makes the
 * widgets for one language and ends in refresh(). refresh() answers the body's signals: it writes
 * only what differs, and it replaces the watch row or the key area when their shape changes. Edits
 * travel the other way: the coroutines at the end call the body's update() or run(), and the
 * changed webhook comes back through dataChanged.
 */
#include "presentation/workspace/webhook_play_section.h"

#include "core/design/lark_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_toast.h"
#include "core/design/section_header.h"
#include "core/design/text_editing_controller.h"
#include "core/l10n_context.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/sales_common/copy_field.h"
#include "presentation/workspace/first_event_watch.h"
#include "presentation/workspace/gcloud_setup_panel.h"
#include "presentation/sales_common/guard.h"
#include "presentation/workspace/webhook_screen.h"
#include "presentation/workspace/play_console_settings.h"
#include "presentation/workspace/workspace_cubit.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/view_guard.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Empties a box of plain widgets. takeAt() gives the item to the caller, so it is deleted here;
// deleting it does not delete its widget, which needs its own call.
void clearBox(QVBoxLayout *box)
{
    while (QLayoutItem *item = box->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden now, deleted later: the widget may be the very button whose tap led here
            // (Stop replaces its own row), so it must outlive its handler.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

LarkButton *smallButton(const QString &label, LarkButtonVariant variant, std::function<void()> onTap,
                        const QString &icon = {})
{
    return new LarkButton(LarkButtonConfig{.label = label,
                                           .onTap = std::move(onTap),
                                           .leadingIcon = icon,
                                           .variant = variant,
                                           .size = LarkButtonSize::small});
}

// A view at its natural width at the start of the line.
QWidget *atStart(QWidget *view)
{
    // The stretch after the view takes the spare width. The layout already sits on the line, so
    // addWidget() also makes the line the view's parent.
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(view);
    row->addStretch(1);
    return line;
}

}  // namespace

// Made inside the body's build(), so the body must already have its webhook, controllers and
// watch; WebhookBody's constructor sets these up before it builds.
WebhookPlaySection::WebhookPlaySection(WebhookBody *body, QWidget *parent) : View(parent), m_body(body)
{
    setObjectName(QStringLiteral("webhookPlaySection"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_lastHadAccount = body->webhook().playServiceAccount;

    // Follows the body, once it has taken the fresh webhook of a reload.
    connect(body, &WebhookBody::dataChanged, this, &WebhookPlaySection::onBodyData);
    FirstEventWatch *watch = body->watch();
    connect(watch, &FirstEventWatch::changed, this, &WebhookPlaySection::refresh);
    // Verify's spinner follows the busy state the sample alert shares.
    connect(body, &WebhookBody::busyChanged, this, &WebhookPlaySection::refresh);
    // Step 1 shows a path derived from these two texts, so each edit has to recompute it. The slot
    // takes no argument and reads the controllers itself.
    connect(body->projectField(), &TextEditingController::textChanged, this, &WebhookPlaySection::refresh);
    connect(body->topicField(), &TextEditingController::textChanged, this, &WebhookPlaySection::refresh);
    build();
}

// Blank means empty after trimming, and each part falls back on its own: " shop-1 " with an empty
// topic gives projects/shop-1/topics/play-rtdn, and two blanks give
// projects/YOUR_PROJECT_ID/topics/play-rtdn.
QString WebhookPlaySection::topicPath(const QString &project, const QString &topic)
{
    const QString p = project.trimmed().isEmpty() ? QStringLiteral("YOUR_PROJECT_ID") : project.trimmed();
    const QString t = topic.trimmed().isEmpty() ? QStringLiteral("play-rtdn") : topic.trimmed();
    return QStringLiteral("projects/") + p + QStringLiteral("/topics/") + t;
}

void WebhookPlaySection::scopeChanged(std::type_index scope)
{
    // The language is told by address: build() keeps the localizations object it used, and a
    // different object now means stale texts. Null means nothing was built yet. Other scope
    // changes leave the widgets alone.
    View::scopeChanged(scope);
    // Texts are set when built: a new language builds again.
    if (m_builtWith && m_builtWith != &l10n(this))
        build();
}

// Discards the whole column and makes it again, so the member pointers to the old widgets must be
// replaced too. Typed text survives, because it lives in the body's controllers and is read back
// from there.
void WebhookPlaySection::build()
{
    if (!m_body)
        return;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_builtWith = &l10n(this);
    const AppLocalizations &t = l10n(this);
    const WorkspaceWebhook &hook = m_body->webhook();
    // The handlers below are kept by child widgets and test this guarded pointer before they use
    // the section.
    QPointer<WebhookPlaySection> self(this);

    m_column->addWidget(new SectionHeader(SectionHeaderConfig{.title = t.whPubsubEndpoint()}));
    m_pushUrl = new CopyField(CopyFieldConfig{.label = t.whPushUrl(), .value = hook.pubsubUrl, .secret = true});
    m_pushUrl->setObjectName(QStringLiteral("playPushUrl"));
    m_column->addWidget(m_pushUrl);
    m_column->addSpacing(6);
    m_column->addWidget(new LarkText(t.whSecretNote(), larkTextStyle(12), &LarkColors::inkSubtle));

    m_column->addWidget(new SectionHeader(SectionHeaderConfig{.title = t.whPackageName()}));
    auto *packageRow = new QWidget;
    auto *row = new QHBoxLayout(packageRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    TextEditingController *package = m_body->packageField();
    // Field and controller mirror each other. The inequality tests end the loop: typing sets the
    // controller, whose signal then finds the field already equal. They also spare the field a
    // setText() while the user types in it.
    m_package = new LarkTextField(LarkTextFieldConfig{
        .hint = t.whPackageHint(),
        .onChanged = [package](const QString &text) {
            if (package->text() != text)
                package->setText(text);
        }});
    m_package->setObjectName(QStringLiteral("playPackage"));
    m_package->setAccessibleName(t.whPackageName());
    m_package->setText(package->text());
    // The field is the connection's context object, so the link goes when a rebuild deletes the
    // field, while the controller lives on in the body.
    connect(package, &TextEditingController::textChanged, m_package, [field = m_package](const QString &text) {
        if (field->text() != text)
            field->setText(text);
    });
    row->addWidget(m_package, 1);
    LarkButton *savePackage = smallButton(t.save(), LarkButtonVariant::secondary, [self] {
        if (self)
            fireAndForget(self->savePackage(), QStringLiteral("Save package"));
    });
    savePackage->setObjectName(QStringLiteral("playSavePackage"));
    row->addWidget(savePackage, 0, Qt::AlignVCenter);
    m_column->addWidget(packageRow);

    m_column->addWidget(new SectionHeader(SectionHeaderConfig{.title = t.whGcloudHeader()}));
    // The three texts are passed as the body's own controllers, so a change made through them also
    // reaches the topic path below. Endpoint and secret are passed as values, so refresh() has to
    // hand over new ones.
    m_panel = new GcloudSetupPanel(GcloudSetupPanelConfig{
        .endpoint = hook.pubsubUrl,
        .secret = hook.secret,
        .project = m_body->projectField(),
        .topic = m_body->topicField(),
        .subscription = m_body->subscriptionField(),
        .onReady = [self] {
            if (self)
                self->startWatching();
        }});
    m_column->addWidget(m_panel);

    m_column->addWidget(new SectionHeader(SectionHeaderConfig{.title = QStringLiteral("Play Console")}));
    m_topic = new CopyField(CopyFieldConfig{.label = t.whTopicName(),
                                            .value = topicPath(m_body->projectField()->text(), m_body->topicField()->text())});
    m_topic->setObjectName(QStringLiteral("playTopic"));
    LarkButton *console = smallButton(t.whOpenPlayConsole(), LarkButtonVariant::outline, [this] { PlayConsoleSettings::open(this); },
                                      QStringLiteral("open_in_new_rounded"));
    console->setObjectName(QStringLiteral("playOpenConsole"));
    m_column->addWidget(new SetupStep(
        SetupStepConfig{.number = 1, .title = t.whRtdnTitle(), .body = t.whRtdnBody(), .extras = {m_topic, atStart(console)}}));

    m_watchRow = new QWidget;
    m_watchRow->setObjectName(QStringLiteral("playWatch"));
    m_watchBox = new QVBoxLayout(m_watchRow);
    m_watchBox->setContentsMargins(0, 0, 0, 0);
    // No real shape is -1, so the refresh() at the end is bound to fill the new, empty row.
    m_watchShape = -1;
    m_column->addWidget(
        new SetupStep(SetupStepConfig{.number = 2, .title = t.whTestTitle(), .body = t.whTestBody(), .extras = {m_watchRow}}));

    auto *keyArea = new QWidget;
    keyArea->setObjectName(QStringLiteral("playKeyArea"));
    m_keyBox = new QVBoxLayout(keyArea);
    m_keyBox->setContentsMargins(0, 0, 0, 0);
    m_keyBox->setSpacing(8);
    // Both belonged to the old column. refresh() sets one of them again: the text area without a
    // stored service account, the Verify button with one.
    m_key = nullptr;
    m_verify = nullptr;
    m_column->addWidget(new SetupStep(
        SetupStepConfig{.number = 3, .title = t.whOptionalTitle(), .body = t.whOptionalBody(), .extras = {keyArea}}));
    m_lastHadAccount = !hook.playServiceAccount;  // forces the key area to be built
    refresh();
}

// The body learns the package name and shows the watch's toast; this only follows the webhook.
void WebhookPlaySection::onBodyData()
{
    refresh();
}

// Brings the built widgets up to the body's present state. It runs for every signal connected in
// the constructor, each keystroke in the project field included, so each part compares before it
// writes.
void WebhookPlaySection::refresh()
{
    // The body is held by a guarded pointer and may be gone; m_pushUrl is null until the first
    // build.
    if (!m_body || !m_pushUrl)
        return;
    const AppLocalizations &t = l10n(this);
    const WorkspaceWebhook &hook = m_body->webhook();
    QPointer<WebhookPlaySection> self(this);

    if (m_pushUrl->config().value != hook.pubsubUrl) {
        CopyFieldConfig url = m_pushUrl->config();
        url.value = hook.pubsubUrl;
        m_pushUrl->setConfig(url);
    }
    // A rotated secret arrives here. The panel's config is copied and amended, so the controllers
    // and onReady given in build() stay as they are.
    if (m_panel->config().endpoint != hook.pubsubUrl || m_panel->config().secret != hook.secret) {
        GcloudSetupPanelConfig panel = m_panel->config();
        panel.endpoint = hook.pubsubUrl;
        panel.secret = hook.secret;
        m_panel->setConfig(panel);
    }
    const QString path = topicPath(m_body->projectField()->text(), m_body->topicField()->text());
    if (m_topic->config().value != path) {
        CopyFieldConfig topic = m_topic->config();
        topic.value = path;
        m_topic->setConfig(topic);
    }

    // 0 received, 1 watching, 2 waiting for none yet, 3 watching for the next one.
    FirstEventWatch *watch = m_body->watch();
    // The order decides: a running watch wins over an earlier receipt, so a restart shows the
    // spinner again. With no watch and nothing received, eventCount 0 gives 2 and eventCount 12
    // gives 3; these differ only in the button's text.
    const int shape = watch->isWatching() ? 1 : watch->hasReceived() ? 0 : hook.eventCount == 0 ? 2 : 3;
    // Rebuilding only on a change keeps a turning spinner in place while other refreshes pass
    // through.
    if (shape != m_watchShape) {
        m_watchShape = shape;
        clearBox(m_watchBox);
        // The button exists in shapes 2 and 3 alone; its accessor returns null in the others.
        m_watchButton = nullptr;
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        if (shape == 0) {
            row->setSpacing(8);
            row->addWidget(new LarkIcon(QStringLiteral("check_circle_rounded"), 20, &LarkColors::success));
            auto *text = new LarkText(t.whReceived(), larkTextStyle(14), &LarkColors::ink);
            text->setObjectName(QStringLiteral("playReceived"));
            row->addWidget(text, 1);
        } else if (shape == 1) {
            auto *spinner = new LarkSpinner(16, &LarkColors::inkMuted);
            spinner->setStrokeWidth(2);
            row->addWidget(spinner);
            row->addSpacing(10);
            auto *text = new LarkText(t.whWaiting(), larkTextStyle(14), &LarkColors::inkMuted);
            text->setObjectName(QStringLiteral("playWaiting"));
            row->addWidget(text, 1);
            LarkButton *stop = smallButton(t.whStop(), LarkButtonVariant::ghost, [self] {
                if (self)
                    self->stopWatching();
            });
            stop->setObjectName(QStringLiteral("playStopWatching"));
            row->addWidget(stop);
        } else {
            m_watchButton = smallButton(shape == 2 ? t.whWatchFor() : t.whWatchNext(), LarkButtonVariant::secondary,
                                        [self] {
                                            if (self)
                                                self->startWatching();
                                        },
                                        QStringLiteral("sensors_rounded"));
            m_watchButton->setObjectName(QStringLiteral("playWatchButton"));
            row->addWidget(m_watchButton);
            row->addStretch(1);
        }
        m_watchBox->addWidget(line);
    }

    const bool hasAccount = hook.playServiceAccount;
    // Rebuilt only when an account appears or disappears. A reload that changes something else
    // must not replace the text area while the user is pasting into it.
    if (hasAccount != m_lastHadAccount) {
        m_lastHadAccount = hasAccount;
        clearBox(m_keyBox);
        m_key = nullptr;
        m_verify = nullptr;
        if (!hasAccount) {
            // A pasted key lives in the body until it is saved, so a rebuild (a new language) keeps it.
            QPointer<TextEditingController> pasted(m_body->keyField());
            // Each edit is copied to the body's controller, from which a later text area is filled
            // again.
            m_key = new LarkTextArea(LarkTextAreaConfig{.label = t.whServiceAccountKey(),
                                                        .maxLines = 6,
                                                        .minLines = 3,
                                                        .monospaceSize = 12,
                                                        .onChanged = [pasted](const QString &text) {
                                                            if (pasted && pasted->text() != text)
                                                                pasted->setText(text);
                                                        }});
            if (pasted && !pasted->text().isEmpty())
                m_key->setText(pasted->text());
            m_key->setObjectName(QStringLiteral("playKey"));
            m_keyBox->addWidget(m_key);
            auto *saveKey = new LarkButton(LarkButtonConfig{.label = t.whSaveKey(),
                                                            .onTap = [self] {
                                                                if (self)
                                                                    fireAndForget(self->saveKey(), QStringLiteral("Save key"));
                                                            },
                                                            .variant = LarkButtonVariant::secondary,
                                                            .size = LarkButtonSize::small,
                                                            .expand = true});
            saveKey->setObjectName(QStringLiteral("playSaveKey"));
            m_keyBox->addWidget(saveKey);
        } else {
            // A webhook can have an account without a known email; the line then uses a general
            // wording.
            auto *using_ = new LarkText(t.whUsing(hook.playServiceAccountEmail.value_or(t.whAServiceAccount())),
                                        larkTextStyle(14), &LarkColors::ink);
            using_->setObjectName(QStringLiteral("playUsing"));
            m_keyBox->addWidget(using_);
            auto *buttons = new QWidget;
            auto *row = new QHBoxLayout(buttons);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            m_verify = smallButton(t.whVerify(), LarkButtonVariant::secondary, [self] {
                if (self)
                    fireAndForget(self->verify(), QStringLiteral("Verify service account"));
            });
            m_verify->setObjectName(QStringLiteral("playVerify"));
            row->addWidget(m_verify);
            LarkButton *remove = smallButton(t.passkeysRemove(), LarkButtonVariant::ghost, [self] {
                if (self)
                    fireAndForget(self->removeKey(), QStringLiteral("Remove service account"));
            });
            remove->setObjectName(QStringLiteral("playRemoveKey"));
            row->addWidget(remove);
            row->addStretch(1);
            m_keyBox->addWidget(buttons);
        }
    } else if (hasAccount && hook.playServiceAccountEmail) {
        // No member keeps this label, so it is found by the object name it was given when made.
        // The account is the same in kind here, but its email may be new.
        if (auto *using_ = findChild<LarkText *>(QStringLiteral("playUsing")))
            using_->setConfig(LarkTextConfig{.spans = {LarkTextSpan{t.whUsing(*hook.playServiceAccountEmail),
                                                                   larkTextStyle(14), &LarkColors::ink}}});
    }
    // Null while the paste form is shown. The flag belongs to the body, so a rebuilt button picks
    // up a run already under way.
    if (m_verify) {
        LarkButtonConfig verify = m_verify->config();
        if (verify.loading != m_body->isBusy()) {
            verify.loading = m_body->isBusy();
            m_verify->setConfig(verify);
        }
    }
}

// The count is read at the moment of the call, so a restart passes the newest number the body has.
void WebhookPlaySection::startWatching()
{
    if (!m_body)
        return;
    m_body->watch()->start(m_body->webhook().eventCount);
}

void WebhookPlaySection::stopWatching()
{
    if (m_body)
        m_body->watch()->stop();
}

// Takes the text from the controller, not the field, and sends it trimmed; an empty name is sent
// too. update() shows the toast, and only when the change went through.
QCoro::Task<void> WebhookPlaySection::savePackage()
{
    if (!m_body)
        co_return;
    QJsonObject changes;
    changes.insert(QLatin1String("packageName"), m_body->packageField()->text().trimmed());
    // Held in a local before the await, for the reason given in verify().
    QCoro::Task<bool> saving = m_body->update(changes, l10n(this).whSaved());
    co_await std::move(saving);
}

QCoro::Task<void> WebhookPlaySection::saveKey()
{
    if (!m_body || !m_key)
        co_return;
    const QString key = m_key->text().trimmed();
    // Blank input must stop here: an empty playServiceAccount is what removeKey() sends to drop
    // the stored account.
    if (key.isEmpty())
        co_return;
    ViewGuard alive(this);
    // Tracked apart from the section: the save can bring a webhook with an account, upon which
    // refresh() replaces the key area and this field with it.
    QPointer<LarkTextArea> field(m_key);
    QJsonObject changes;
    changes.insert(QLatin1String("playServiceAccount"), key);
    QCoro::Task<bool> saving = m_body->update(changes, l10n(this).whKeySaved());
    const bool saved = co_await std::move(saving);
    // A failed save keeps the pasted key, so nothing is lost.
    if (alive && saved) {
        // Both copies are cleared. Text left in the controller would fill the next text area, for
        // example after the account is removed.
        if (field)
            field->setText(QString());
        if (m_body && m_body->keyField())
            m_body->keyField()->setText(QString());
    }
}

QCoro::Task<void> WebhookPlaySection::removeKey()
{
    if (!m_body)
        co_return;
    ViewGuard alive(this);
    const AppLocalizations &t = l10n(this);
    const bool yes = co_await confirm(this, t.whRemoveKeyTitle(), t.whRemoveKeyBody(), t.passkeysRemove());
    // The dialog may outlast the page. The guard is asked first, because m_body is a member of a
    // section that may be gone.
    if (!alive || !yes || !m_body)
        co_return;
    QJsonObject changes;
    // Removal is an ordinary update that sends the field as an empty string.
    changes.insert(QLatin1String("playServiceAccount"), QString());
    // The texts are fetched anew rather than through t, since the language can change while the
    // dialog is open.
    QCoro::Task<bool> removing = m_body->update(changes, l10n(this).whRemoved());
    co_await std::move(removing);
}

// Goes through the body's run(), which sets the busy flag, and starts nothing while that flag is
// up. Verify and the sample alert therefore never overlap.
QCoro::Task<void> WebhookPlaySection::verify()
{
    if (!m_body || m_body->isBusy() || !m_body->cubit())
        co_return;
    // The action can outlive this section, so it captures guarded pointers and a copy of the id
    // instead of this.
    QPointer<WebhookPlaySection> self(this);
    QPointer<WorkspaceCubit> cubit(m_body->cubit());
    const QString id = m_body->webhook().id;
    // Tasks are made in locals before they are awaited: g++ 12 destroys temporaries of an awaited
    // expression twice.
    QCoro::Task<void> running = m_body->run([self, cubit, id]() -> QCoro::Task<void> {
        if (!self || !cubit)
            co_return;
        QCoro::Task<std::optional<QString>> verifying = cubit->verifyPlay(id);
        // guard() adds an outer optional to the answer, which leaves three outcomes: outer empty
        // ends quietly here, inner empty means verified, and an inner text is the reason for the
        // error toast.
        QCoro::Task<std::optional<std::optional<QString>>> guarded = guard(self.data(), std::move(verifying));
        const std::optional<std::optional<QString>> answer = co_await std::move(guarded);
        if (!self || !answer)
            co_return;
        if (!*answer)
            LarkToast::show(self.data(), l10n(self.data()).whVerified(), LarkToastType::success);
        else
            LarkToast::show(self.data(), **answer, LarkToastType::error);
    });
    co_await std::move(running);
}
