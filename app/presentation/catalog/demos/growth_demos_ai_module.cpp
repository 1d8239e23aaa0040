/*
 * Builds small interactive samples of app screens: a scripted chat, a canned text writer, sign-in
 * buttons, an account deletion dialog, an update prompt, a language list and a theme switch.
 * Several hold an index or flag as their state and send changes through an apply() that rewrites
 * the configs of their children, so their constructors create the children first and call apply()
 * last. The chat streams its reply from a timer, while the writer and the deletion dialog run as
 * coroutines that check the view is still alive once their wait ends. The theme switch follows the
 * app-wide mode instead of keeping its own.
 */
#include "presentation/catalog/demos/growth_demos_ai_module.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_button.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_overline.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_text_area.h"
#include "core/design/lark_text_field.h"
#include "core/design/lark_theme_x.h"
#include "core/design/text_editing_controller.h"
#include "core/design/two_tone_heading.h"
#include "core/theme_controller.h"
#include "presentation/catalog/demos/growth_panel.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/timers.h"
#include "toolkit/tween.h"
#include "toolkit/view_guard.h"
#include "toolkit/wrap_layout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Installs the column on owner, which must not have a layout yet, since Qt refuses a second one.
// The margins are cleared because a top-level layout otherwise takes them from the style.
QVBoxLayout *aiColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The first icon the font draws, so an older font still shows something fitting.
QString aiIconOf(std::initializer_list<const char *> names)
{
    // The order of the names is the order of preference: the search stops at the first one the
    // font has.
    for (const char *name : names)
        if (MaterialIcons::has(QLatin1String(name)))
            return QLatin1String(name);
    // With no match the first name is returned all the same, so the list must hold at least one
    // name.
    return QLatin1String(*names.begin());
}

// A chat bubble: at most 260 wide, as narrow as its text allows, "•••" while its text is empty.
class ChatBubble : public View {
public:
    static constexpr int kInsetH = 14;
    static constexpr int kInsetV = 10;

    ChatBubble(bool fromUser, const QString &text) : m_fromUser(fromUser), m_text(new LarkText(LarkTextConfig{}, this))
    {
        // Maximum makes the size hint the upper limit on width, so a short message stays narrow
        // instead of stretching across the thread.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        setMaximumWidth(AiChatDemo::kBubbleMaxWidth);
        setText(text);
    }

    void setText(const QString &text)
    {
        // The placeholder goes into the accessible name too, so an unfinished reply is not
        // announced as an empty element.
        const QString shown = text.isEmpty() ? QStringLiteral("•••") : text;
        m_text->setConfig(LarkTextConfig{
            .spans = {LarkTextSpan{shown, larkTextStyle(15, 400, {}, 1.4),
                                   m_fromUser ? &LarkColors::onInk : &LarkColors::ink}}});
        setAccessibleName(shown);
        // updateGeometry() tells the parent layout that the hints changed. The label is placed
        // again at once as well, because new text that leaves the bubble's size unchanged brings
        // no resize event.
        updateGeometry();
        relayout();
    }
    QString shownText() const { return m_text->text(); }
    bool fromUser() const { return m_fromUser; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // The layout asks with the whole row's width; the bubble takes only what its text needs.
        const int inner = std::max(1, std::min(w, naturalWidth()) - 2 * kInsetH);
        return m_text->heightForWidth(inner) + 2 * kInsetV;
    }
    QSize sizeHint() const override { return QSize(naturalWidth(), heightForWidth(naturalWidth())); }
    // The bubble may shrink to 48 wide, but its minimum height is still the one measured at the
    // natural width.
    QSize minimumSizeHint() const override { return QSize(2 * kInsetH + 20, heightForWidth(naturalWidth())); }

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 18, 18);
        p.fillPath(shape, m_fromUser ? c.ink : c.fill);
    }

private:
    // The text's own width plus both insets, capped: text 100 wide gives 128, and text 300 wide
    // would need 328 and so gets the cap, where it wraps.
    int naturalWidth() const
    {
        return std::min(AiChatDemo::kBubbleMaxWidth, m_text->sizeHint().width() + 2 * kInsetH);
    }
    // The clamps matter before the first real layout, when the widget can be smaller than its
    // insets and the sizes would turn negative.
    void relayout() { m_text->setGeometry(kInsetH, kInsetV, std::max(0, width() - 2 * kInsetH), std::max(0, height() - 2 * kInsetV)); }

    bool m_fromUser;
    LarkText *m_text;
};

// The composer's send button: an ink circle with an upward arrow in onInk.
class RoundSendButton : public Tappable {
public:
    explicit RoundSendButton(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setFixedSize(44, 44);
        setAccessibleName(QStringLiteral("Send"));
    }

protected:
    void activate() override
    {
        if (m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF box = QRectF(rect());
        QPainterPath circle;
        circle.addEllipse(box);
        p.fillPath(circle, c.ink);
        // Pressed is tested first for the alpha, so a button that is both hovered and pressed
        // takes the stronger tint.
        if (isHovered() || isPressed()) {
            QColor tint = c.onInk;
            tint.setAlphaF(isPressed() ? 0.16 : 0.08);
            p.fillPath(circle, tint);
        }
        MaterialIcons::paint(p, box, QStringLiteral("arrow_upward"), 22, c.onInk);
        // A corner radius of half the height turns the focus ring into a circle that follows the
        // button's outline.
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, box, box.height() / 2, c.ink);
    }

private:
    std::function<void()> m_onTap;
};

// The box is returned without a parent, so the caller has to put it into a layout, which then
// takes it over.
QWidget *aiWrapOf(const QList<QWidget *> &items, int spacing = 8)
{
    auto *box = new QWidget;
    auto *wrap = new WrapLayout(box, spacing, spacing);
    for (QWidget *item : items)
        wrap->addWidget(item);
    return box;
}

}  // namespace

// ---- AiChatDemo ----

const QString &AiChatDemo::greeting()
{
    // A function-local static is built on the first call and lives until the program ends, so
    // callers may keep the reference. The other fixed texts and lists here rely on the same rule.
    static const QString text = QStringLiteral("Hi! I'm your in-app assistant. Ask me anything about your plan.");
    return text;
}

const QString &AiChatDemo::reply()
{
    static const QString text = QStringLiteral(
        "Here's a simple plan: 3 focused sessions on Mon / Wed / Fri, a light walk on the weekend, and one rest "
        "day. Want me to add reminders?");
    return text;
}

const QStringList &AiChatDemo::suggestions()
{
    static const QStringList list = {QStringLiteral("Plan my week"), QStringLiteral("Explain this chart"),
                                     QStringLiteral("Write a caption")};
    return list;
}

// The suggestion chips, the Enter key in the composer and the send button all lead to send(), so
// its checks apply to each of them alike.
AiChatDemo::AiChatDemo(QWidget *parent) : View(parent)
{
    auto *layout = aiColumn(this, 12);

    auto *threadBox = new QWidget;
    m_bubbles = aiColumn(threadBox, 8);
    layout->addWidget(new Panel(threadBox, {12, 12, 12, 12}, false));

    QList<QWidget *> chipViews;
    for (const QString &label : suggestions()) {
        // The label is captured by value: the handler runs long after the loop variable is gone.
        auto *chip = new LarkChip(LarkChipConfig{.label = label, .selected = false, .onTap = [this, label] { send(label); }});
        m_chips << chip;
        chipViews << chip;
    }
    layout->addWidget(aiWrapOf(chipViews));

    auto *composerRow = new QHBoxLayout;
    composerRow->setContentsMargins(0, 0, 0, 0);
    composerRow->setSpacing(8);
    m_composer = new LarkTextField(LarkTextFieldConfig{
        .hint = QStringLiteral("Message"), .onSubmitted = [this](const QString &text) { send(text); }});
    // The composer is read at the moment of the tap, so the button needs no copy of the text kept
    // up to date.
    m_send = new RoundSendButton([this] { send(m_composer->text()); });
    composerRow->addWidget(m_composer, 1);
    composerRow->addWidget(m_send, 0, Qt::AlignVCenter);
    layout->addLayout(composerRow);

    // The greeting goes into the thread as well as on screen. From here on there is one bubble for
    // each message, in the same order, and tick() depends on the last of both belonging together.
    m_thread.append(Message{false, greeting()});
    appendBubble(m_thread.last());
}

QList<QWidget *> AiChatDemo::bubbles() const
{
    QList<QWidget *> all;
    // itemAt(i)->widget() is null for layout items that are not widgets, such as spacers, and
    // those are left out.
    for (int i = 0; i < m_bubbles->count(); ++i)
        if (QWidget *w = m_bubbles->itemAt(i)->widget())
            all << w;
    return all;
}

void AiChatDemo::appendBubble(const Message &message)
{
    auto *bubble = new ChatBubble(message.fromUser, message.text);
    // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout, so the user's
    // bubbles stay on the right in every language.
    m_bubbles->addWidget(bubble, 0, (message.fromUser ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
}

// Starts one exchange: the user's message, then an empty reply that tick() fills in. Blank text is
// dropped, and so is anything sent while a reply is streaming; in both cases the composer keeps
// what was typed.
void AiChatDemo::send(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A non-null m_stream doubles as the busy flag. Without this test a second send would add a
    // new last message, and the running reply would go on in the wrong bubble.
    if (trimmed.isEmpty() || m_stream)
        return;
    // This clears the composer for chip taps too, so a half-typed draft is lost when a suggestion
    // is sent.
    m_composer->setText(QString());
    m_thread.append(Message{true, trimmed});
    // The reply starts out empty, which its bubble shows as dots until the first tick brings text.
    m_thread.append(Message{false, QString()});
    appendBubble(m_thread[m_thread.size() - 2]);
    appendBubble(m_thread.last());
    m_shown = 0;
    // A child of the demo: it goes with the view, so no tick can outlive it.
    m_stream = new QTimer(this);
    m_stream->setInterval(kTick);
    connect(m_stream, &QTimer::timeout, this, &AiChatDemo::tick);
    m_stream->start();
    emit threadChanged();
}

// Reveals kStep more characters of the reply by cutting a longer prefix from the full text each
// time, not by appending, so the message and its bubble cannot drift apart.
void AiChatDemo::tick()
{
    if (!m_stream)
        return;
    const QString &full = reply();
    // The upper clamp makes the last step land exactly on the full length, which the equality test
    // below needs in order to end the stream.
    m_shown = std::clamp(m_shown + kStep, 0, int(full.size()));
    m_thread.last() = Message{false, full.left(m_shown)};
    // The cast holds because appendBubble() is what fills this column, and it adds ChatBubble
    // objects. For an empty list value() gives null, so nothing is touched.
    if (auto *bubble = static_cast<ChatBubble *>(bubbles().value(bubbles().size() - 1)))
        bubble->setText(m_thread.last().text);
    if (m_shown == full.size()) {
        m_stream->stop();
        // The timer is still emitting the signal that led here, so it must not be deleted on the
        // spot; deleteLater() waits for the event loop. Setting the pointer to null lets send()
        // accept messages again.
        m_stream->deleteLater();
        m_stream = nullptr;
    }
    // Sent on every tick, and on the last one after m_stream is cleared, so a listener can already
    // start the next message from its handler.
    emit threadChanged();
}

// ---- AiWriterDemo ----

const QList<AiWriterDemo::Tone> &AiWriterDemo::tones()
{
    // m_tone is an index into this list and the chips are made in the same order, so entries can
    // be added or moved here without touching other code.
    static const QList<Tone> list = {
        {QStringLiteral("Friendly"),
         QStringLiteral("Big news! 🎉 Dark mode is here — easier on your eyes at night and gorgeous by day. Update "
                        "now and try it.")},
        {QStringLiteral("Professional"),
         QStringLiteral("We are pleased to announce dark mode support, available today in version 2.0 on iOS and "
                        "Android.")},
        {QStringLiteral("Short"), QStringLiteral("Dark mode is live. Update to try it.")},
    };
    return list;
}

AiWriterDemo::AiWriterDemo(QWidget *parent) : View(parent)
{
    auto *layout = aiColumn(this, 12);
    // Its content is never read: the result depends on the tone alone.
    m_prompt = new LarkTextArea(LarkTextAreaConfig{.label = QStringLiteral("Announce our new dark mode"),
                                                   .hint = QStringLiteral("What should I write?"),
                                                   .maxLines = 2});
    layout->addWidget(m_prompt);

    QList<QWidget *> chipViews;
    for (int i = 0; i < tones().size(); ++i) {
        auto *chip = new LarkChip(LarkChipConfig{.label = tones()[i].label, .onTap = [this, i] { selectTone(i); }});
        m_chips << chip;
        chipViews << chip;
    }
    layout->addWidget(aiWrapOf(chipViews));

    // The button gets its label, handler and loading state from apply(), which also runs at the
    // end of the constructor.
    m_generate = new LarkPrimaryButton;
    layout->addWidget(m_generate);

    auto *resultBox = new QWidget;
    auto *resultColumn = aiColumn(resultBox, 8);
    m_resultText = new LarkText(LarkTextConfig{});
    resultColumn->addWidget(m_resultText);
    m_copy = new LarkButton(LarkButtonConfig{.label = QStringLiteral("Copy"),
                                             .onTap =
                                                 [this] {
                                                     // Reads m_result when tapped, so it copies the text
                                                     // of the latest generation and not the one present
                                                     // when the button was built.
                                                     QGuiApplication::clipboard()->setText(m_result);
                                                     GrowthDemo::toast(this, QStringLiteral("Copied"));
                                                 },
                                             .leadingIcon = QStringLiteral("content_copy"),
                                             .variant = LarkButtonVariant::ghost,
                                             .size = LarkButtonSize::small});
    resultColumn->addWidget(m_copy, 0, Qt::AlignTrailing);
    m_resultPanel = new Panel(resultBox, {16, 16, 16, 12}, true);
    layout->addWidget(m_resultPanel);
    apply();
}

// Moves the selection only. A result already shown stays as it is until the next generation,
// because run() is what writes m_result.
void AiWriterDemo::selectTone(int index)
{
    if (index < 0 || index >= tones().size())
        return;
    m_tone = index;
    apply();
}

void AiWriterDemo::generate()
{
    if (m_generating)
        return;
    // Set before the coroutine starts, so a second press during the wait returns above and no two
    // runs overlap. The apply() that follows puts the button into its loading state.
    m_generating = true;
    apply();
    fireAndForget(run(), QStringLiteral("Writer demo generation"));
}

QCoro::Task<void> AiWriterDemo::run()
{
    // The guard has to exist before the wait: the view can be destroyed while the coroutine is
    // suspended, and afterwards this could no longer be examined.
    ViewGuard alive(this);
    const bool waited = co_await delay(this, kWait);
    // No member may be touched before this test, since the wait may have ended because the view
    // went away.
    if (!waited || !alive)
        co_return;
    m_generating = false;
    // The tone chosen now, which may differ from the one at the press.
    m_result = tones()[m_tone].result;
    // The widgets are brought up to date before the signal, so a listener finds the new text
    // already on show.
    apply();
    emit resultChanged();
}

// Pushes m_tone, m_generating and m_result into the widgets. It works from the current state
// alone, so it can be called after any change and any number of times.
void AiWriterDemo::apply()
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // Changing a copy of the present config keeps the chip's label and tap handler, which a
        // config built from scratch would drop.
        LarkChipConfig c = m_chips[i]->config();
        c.selected = i == m_tone;
        m_chips[i]->setConfig(c);
    }
    m_generate->setConfig(LarkPrimaryButtonConfig{.label = QStringLiteral("Generate"),
                                                  .onTap = [this] { generate(); },
                                                  .trailingIcon = QStringLiteral("auto_awesome"),
                                                  .loading = m_generating});
    m_resultText->setConfig(LarkTextConfig{
        .spans = {LarkTextSpan{m_result, larkTextStyle(16, 400, -0.1, 1.5), &LarkColors::ink}}});
    // The panel, with its Copy button, is hidden while there is no result, so an empty text cannot
    // be copied from it.
    m_resultPanel->setVisible(!m_result.isEmpty());
}

// ---- SocialLoginDemo ----

SocialLoginDemo::SocialLoginDemo(QWidget *parent) : View(parent)
{
    auto *layout = aiColumn(this, 0);
    layout->addWidget(new TwoToneHeading(TwoToneHeadingConfig{.lead = QStringLiteral("Welcome back."),
                                                              .strong = QStringLiteral("Sign in to sync."),
                                                              .alignment = Qt::AlignLeading,
                                                              .fontSize = 26}));
    layout->addSpacing(20);
    // An entry carries either an icon name or a letter to draw in its place; the one it does not
    // use stays empty.
    struct Entry {
        QString label;
        QString icon;
        QString glyph;
        LarkButtonVariant variant;
    };
    // The icon font has no "G": a drawn letter.
    const QList<Entry> entries = {
        {QStringLiteral("Continue with Apple"), QStringLiteral("apple"), QString(),
         LarkButtonVariant::primary},
        {QStringLiteral("Continue with Google"), QString(), QStringLiteral("G"), LarkButtonVariant::outline},
        {QStringLiteral("Continue with email"), aiIconOf({"mail_outline", "email"}), QString(),
         LarkButtonVariant::outline},
    };
    for (const Entry &e : entries) {
        // A copy of its own for the handler to capture, because the entries list ends with the
        // constructor.
        const QString label = e.label;
        auto *button = new LarkButton(LarkButtonConfig{
            .label = label,
            .onTap = [this, label] { GrowthDemo::toast(this, label + QStringLiteral(" tapped")); },
            .leadingIcon = e.icon,
            .variant = e.variant,
            .size = LarkButtonSize::large,
            .expand = true,
            .leadingGlyph = e.glyph});
        m_buttons << button;
        layout->addWidget(button);
        layout->addSpacing(10);
    }
    // The loop leaves 10 after the last button too, so this brings the space above the small print
    // to 14.
    layout->addSpacing(4);
    layout->addWidget(GrowthDemo::text(QStringLiteral("By continuing you agree to the Terms and Privacy Policy."),
                                       larkTextStyle(12), &LarkColors::inkMuted, Qt::AlignHCenter));
}

// ---- DeleteAccountDemo ----

DeleteAccountDemo::DeleteAccountDemo(QWidget *parent) : View(parent)
{
    auto *box = new QWidget;
    auto *inner = aiColumn(box, 0);
    inner->addWidget(new LarkOverline(LarkOverlineConfig{QStringLiteral("Danger zone")}));
    inner->addSpacing(6);
    inner->addWidget(GrowthDemo::text(QStringLiteral("Delete account"), GrowthDemo::titleStyle()));
    inner->addSpacing(6);
    inner->addWidget(
        GrowthDemo::text(QStringLiteral("Required by App Store guideline 5.1.1(v) for apps with sign-up."),
                         larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted));
    inner->addSpacing(16);
    m_button = new LarkButton(LarkButtonConfig{
        .label = QStringLiteral("Delete my account"),
        .onTap = [this] { fireAndForget(confirm(), QStringLiteral("Delete account dialog")); },
        .leadingIcon = aiIconOf({"delete_outline", "delete"}),
        .variant = LarkButtonVariant::danger,
        .size = LarkButtonSize::medium,
        .expand = true});
    inner->addWidget(m_button);
    auto *layout = aiColumn(this, 0);
    layout->addWidget(new Panel(box, {20, 20, 20, 20}, false));
}

// Shows the dialog and suspends until it closes, then reports the outcome. The order matters:
// release the controller, check that the view still exists, and only then use members again.
QCoro::Task<void> DeleteAccountDemo::confirm()
{
    // The nearest stack, so inside the device preview the dialog stays on the device's screen.
    Navigator *nav = Navigator::of(this);
    if (!nav)
        co_return;
    // The coroutine owns the controller and the dialog merely borrows it, so it has to live until
    // the push has finished.
    auto text = std::make_unique<TextEditingController>();
    m_dialogText = text.get();
    ViewGuard alive(this);
    // The route builder captures a plain pointer, which leaves ownership in this coroutine.
    TextEditingController *bound = text.get();
    QCoro::Task<QVariant> pushing = nav->push(Route::dialog([bound] { return new DeleteAccountDialog(bound); }));
    const QVariant result = co_await std::move(pushing);
    // Released however the dialog closed: a button, the barrier, Esc or the navigator going away.
    text.reset();
    if (!alive)
        co_return;
    // The type is checked before the value because toBool() would also turn other types, such as a
    // non-zero number, into true. Anything but a real true counts as cancelled.
    const bool confirmed = result.typeId() == QMetaType::Bool && result.toBool();
    // Emitted for both outcomes; the toast below follows a confirmation only.
    emit dialogClosed(confirmed);
    if (confirmed)
        GrowthDemo::toast(this, QStringLiteral("Account scheduled for deletion"));
}

// The controller is borrowed and may be null, which is why each use tests it. Typed text is copied
// into it on every change, so it can be read from outside the dialog while that is open.
DeleteAccountDialog::DeleteAccountDialog(TextEditingController *text, QWidget *parent)
    : View(parent), m_text(text)
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    auto *layout = aiColumn(this, 0);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->addWidget(GrowthDemo::text(QStringLiteral("Delete account?"), larkTextStyle(20, 700, -0.3, 1.25)));
    layout->addSpacing(12);
    layout->addWidget(GrowthDemo::text(
        QStringLiteral("This permanently removes your data and cancels sync. Type DELETE to confirm."),
        larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted));
    layout->addSpacing(12);
    m_field = new LarkTextField(LarkTextFieldConfig{.onChanged = [this](const QString &typed) {
        if (m_text)
            m_text->setText(typed);
        apply();
    }});
    if (m_text)
        m_field->setText(m_text->text());
    layout->addWidget(m_field);
    layout->addSpacing(20);
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    // The stretch takes up the spare width and pushes both buttons to the trailing edge.
    actions->addStretch(1);
    m_cancel = new LarkButton(LarkButtonConfig{.label = QStringLiteral("Cancel"),
                                               .onTap = [this] { close(false); },
                                               .variant = LarkButtonVariant::ghost,
                                               .size = LarkButtonSize::small});
    // Created without a config: apply() supplies it, and supplies it again after each keystroke.
    m_confirm = new LarkButton;
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    layout->addLayout(actions);
    apply();
}

void DeleteAccountDialog::apply()
{
    // Exactly the word: same case, nothing trimmed.
    const bool typed = m_field->text() == QLatin1String(DeleteAccountDemo::kConfirmWord);
    // Until the word matches, the button is given an empty std::function, so there is no handler
    // that could close the dialog with true. Deleting a letter afterwards takes the handler away
    // again.
    m_confirm->setConfig(LarkButtonConfig{.label = QStringLiteral("Delete"),
                                          .onTap = typed ? std::function<void()>([this] { close(true); })
                                                         : std::function<void()>(),
                                          .variant = LarkButtonVariant::danger,
                                          .size = LarkButtonSize::small});
}

// The bool passed to pop() is the result that confirm() is waiting for. Without a navigator above
// the dialog nothing happens.
void DeleteAccountDialog::close(bool confirmed)
{
    if (Navigator *nav = Navigator::of(this))
        nav->pop(confirmed);
}

void DeleteAccountDialog::firstShown()
{
    // Lets the user type the word straight away, without first clicking the field.
    m_field->setFocus(Qt::PopupFocusReason);
}

void DeleteAccountDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc pops without a value, unlike the buttons, which go through close() and pass a bool.
        // Returning here leaves the event accepted, so it does not travel on to the parent
        // widgets.
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
        return;
    }
    View::keyPressEvent(event);
}

int DeleteAccountDialog::heightForWidth(int width) const
{
    // The total height includes the layout's margins, so the result is the full height of the
    // dialog. The layout is the one the constructor installed.
    return layout()->totalHeightForWidth(width);
}

QSize DeleteAccountDialog::sizeHint() const
{
    // The route centres the dialog at this size, inside 40 of margin on each side.
    int w = 340;
    // A navigator 500 wide leaves 420, so the dialog keeps 340; one 400 wide gives 320. At 250 the
    // margins would leave 170, and the floor of 200 wins.
    if (const Navigator *nav = Navigator::of(this))
        w = std::min(w, std::max(200, nav->width() - 80));
    return QSize(w, heightForWidth(w));
}

void DeleteAccountDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath shape;
    // Moving the outline in by half a pixel keeps the one-pixel stroke wholly inside the widget;
    // on the bare edge its outer half would be cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    p.fillPath(shape, c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
}

// ---- ForceUpdateDemo ----

const QList<ForceUpdateDemo::Mode> &ForceUpdateDemo::modes()
{
    // The fields are segment label, icon, title, body, action label and skip label. An empty skip
    // label means the mode cannot be put off. Icon names are looked up once, when the list is
    // first built.
    static const QList<Mode> list = {
        {QStringLiteral("Optional"), aiIconOf({"system_update", "system_update_alt"}), QStringLiteral("Update available"),
         QStringLiteral("Version 2.1 adds dark mode and a faster home screen."), QStringLiteral("Update"),
         QStringLiteral("Later")},
        {QStringLiteral("Forced"), aiIconOf({"new_releases"}), QStringLiteral("Update required"),
         QStringLiteral("This version is no longer supported. Update to keep using the app."),
         QStringLiteral("Update now"), QString()},
        {QStringLiteral("Maintenance"), aiIconOf({"construction", "build"}), QStringLiteral("Back soon"),
         QStringLiteral("We're upgrading our servers. Everything will be back in a few minutes."),
         QStringLiteral("Retry"), QString()},
    };
    return list;
}

ForceUpdateDemo::ForceUpdateDemo(QWidget *parent) : View(parent)
{
    auto *layout = aiColumn(this, 12);
    // The segments are built from modes(), so the index the control reports is directly an index
    // into that list.
    QList<LarkSegment> segments;
    for (const Mode &m : modes())
        segments << LarkSegment{m.segment};
    m_segments = new LarkSegmentedControl(LarkSegmentedControlConfig{
        .segments = segments, .selectedIndex = 0, .onChanged = [this](int index) { selectMode(index); }, .height = 44});
    layout->addWidget(m_segments);

    auto *box = new QWidget;
    auto *inner = aiColumn(box, 0);
    m_icon = new LarkIcon(modes()[0].icon, 48, &LarkColors::ink);
    inner->addWidget(m_icon, 0, Qt::AlignHCenter);
    inner->addSpacing(12);
    // Title, body and action start blank here; apply() fills them for the current mode.
    m_title = new LarkText(LarkTextConfig{});
    inner->addWidget(m_title);
    inner->addSpacing(6);
    m_body = new LarkText(LarkTextConfig{});
    inner->addWidget(m_body);
    inner->addSpacing(16);
    m_action = new LarkPrimaryButton;
    inner->addWidget(m_action);
    m_skip = new LarkSkipButton(LarkSkipButtonConfig{.label = QString(), .onTap = [] {}});
    inner->addSpacing(4);
    inner->addWidget(m_skip);
    layout->addWidget(new Panel(box, {20, 24, 20, 20}, false));
    apply();
}

// An index outside the list is ignored, which keeps m_mode valid for the unchecked lookup in
// apply().
void ForceUpdateDemo::selectMode(int index)
{
    if (index < 0 || index >= modes().size())
        return;
    m_mode = index;
    apply();
}

void ForceUpdateDemo::apply()
{
    const Mode &m = modes()[m_mode];
    LarkSegmentedControlConfig segments = m_segments->config();
    // The index is written back to the control, so a call to selectMode() from code moves the
    // highlight just as a tap does.
    segments.selectedIndex = m_mode;
    m_segments->setConfig(segments);
    m_icon->setName(m.icon);
    m_title->setConfig(LarkTextConfig{.spans = {LarkTextSpan{m.title, GrowthDemo::titleStyle(), &LarkColors::ink}},
                                      .alignment = Qt::AlignHCenter});
    m_body->setConfig(
        LarkTextConfig{.spans = {LarkTextSpan{m.body, larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted}},
                       .alignment = Qt::AlignHCenter});
    // Every mode, "Retry" included, heads for the store.
    m_action->setConfig(LarkPrimaryButtonConfig{
        .label = m.action, .onTap = [this] { GrowthDemo::toast(this, QStringLiteral("Opening store…")); }});
    m_skip->setConfig(LarkSkipButtonConfig{.label = m.skip, .onTap = [] {}});
    // Only the Optional mode has a skip label, so the other two show no way past the prompt. In
    // Optional, a tap on it runs an empty handler and leaves the panel as it is.
    m_skip->setVisible(!m.skip.isEmpty());
}

// ---- LanguagePickerDemo ----

const QList<LanguagePickerDemo::Language> &LanguagePickerDemo::languages()
{
    static const QList<Language> list = {
        {QStringLiteral("🇺🇸"), QStringLiteral("English"), QStringLiteral("Welcome back!")},
        {QStringLiteral("🇻🇳"), QStringLiteral("Tiếng Việt"), QStringLiteral("Chào mừng trở lại!")},
        {QStringLiteral("🇯🇵"), QStringLiteral("日本語"), QStringLiteral("おかえりなさい！")},
        {QStringLiteral("🇪🇸"), QStringLiteral("Español"), QStringLiteral("¡Bienvenido de nuevo!")},
        {QStringLiteral("🇰🇷"), QStringLiteral("한국어"), QStringLiteral("다시 오신 것을 환영해요!")},
    };
    return list;
}

LanguagePickerDemo::LanguagePickerDemo(QWidget *parent) : View(parent)
{
    auto *layout = aiColumn(this, 8);
    m_greeting = new LarkText(LarkTextConfig{});
    layout->addWidget(new Panel(m_greeting, {16, 20, 16, 20}, true));
    layout->addSpacing(4);
    // Cards are created in list order and each handler keeps its own copy of i, so a card's
    // position, its handler and the entry in languages() always agree.
    for (int i = 0; i < languages().size(); ++i) {
        const Language &lang = languages()[i];
        auto *card = new LarkOptionCard(LarkOptionCardConfig{
            .title = lang.name,
            .subtitle = std::nullopt,
            .selected = false,
            .onTap = [this, i] { selectLanguage(i); },
            .enabled = true,
            .recommended = false,
            .leading = new LarkText(lang.flag, larkTextStyle(22), &LarkColors::ink)});
        m_cards << card;
        layout->addWidget(card);
    }
    apply();
}

// The range check lets apply() index the list with m_language without testing it again.
void LanguagePickerDemo::selectLanguage(int index)
{
    if (index < 0 || index >= languages().size())
        return;
    m_language = index;
    apply();
}

void LanguagePickerDemo::apply()
{
    m_greeting->setConfig(LarkTextConfig{
        .spans = {LarkTextSpan{languages()[m_language].greeting, GrowthDemo::titleStyle(), &LarkColors::ink}},
        .alignment = Qt::AlignHCenter});
    // Every card is rewritten, not just the new one, so the previous choice loses its mark in the
    // same pass.
    for (int i = 0; i < m_cards.size(); ++i) {
        LarkOptionCardConfig c = m_cards[i]->config();
        c.selected = i == m_language;
        m_cards[i]->setConfig(c);
    }
}

// ---- ThemeOption ----

ThemeOption::ThemeOption(ThemeOptionConfig config, QWidget *parent)
    : Tappable(parent), Configurable(std::move(config)), m_selected(this, kDuration, Curves::linear, [this] { update(); })
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // jumpTo() puts the value in place with no animation, so an option that is selected from the
    // start appears with its final border.
    m_selected.jumpTo(this->config().selected ? 1.0 : 0.0);
    setAccessibleName(this->config().label);
}

// A change of selection animates the border through m_selected. The explicit update() covers
// changes to label, icon or mode, which may leave the animated value where it was.
void ThemeOption::configUpdated(const ThemeOptionConfig &)
{
    m_selected.setTarget(config().selected ? 1.0 : 0.0);
    setAccessibleName(config().label);
    update();
}

void ThemeOption::activate()
{
    // The handler is copied first because a tap can change the theme mode, which makes the
    // switcher call setConfig() on this very option. Without the copy, the function could be
    // replaced while it is still running.
    const auto onTap = config().onTap;
    if (onTap)
        onTap();
}

QFont ThemeOption::labelFont() const
{
    return larkTextStyle(14, 600).font(font());
}

QRect ThemeOption::cardRect() const
{
    return QRect(0, 0, width(), kCardHeight);
}

QColor ThemeOption::borderColor() const
{
    const LarkColors c = lark(this);
    // At 0 this is the plain line colour, at 1 the full ink; in between it blends in step with
    // borderWidth().
    return lerpColor(c.line, c.ink, m_selected.value());
}

qreal ThemeOption::borderWidth() const
{
    // Runs from 1.5 when unselected to 2.5 when selected, so halfway through the animation the
    // border is 2.0 wide.
    return 1.5 + (2.5 - 1.5) * m_selected.value();
}

QSize ThemeOption::sizeHint() const
{
    // The label row is never lower than the 16 of the icon. paintEvent() uses the same minimum and
    // the same 8 of space under the card, so the two have to change together.
    const int label = int(std::ceil(std::max<qreal>(16, QFontMetricsF(labelFont()).height())));
    return QSize(100, kCardHeight + 8 + label);
}

QSize ThemeOption::minimumSizeHint() const
{
    return QSize(48, sizeHint().height());
}

void ThemeOption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors app = lark(this);
    const QRectF card = QRectF(cardRect());
    QPainterPath shape;
    shape.addRoundedRect(card, 16, 16);

    // The fixed palettes, never the app's colours or accent.
    const LarkColors &light = LarkColors::light();
    const LarkColors &dark = LarkColors::dark();
    // System shows light on the left and dark on the right; the light and dark modes use their one
    // palette for both halves.
    const LarkColors *left = config().mode == ThemeMode::dark ? &dark : &light;
    const LarkColors *right = config().mode == ThemeMode::light ? &light : &dark;
    p.save();
    // The clip gives the square fills of the two halves the card's rounded corners. It is lifted
    // before the border and focus ring are drawn, so that they are not cut.
    p.setClipPath(shape);
    const qreal half = card.width() / 2;
    const auto miniScreen = [&p](const QRectF &r, const LarkColors &c) {
        p.fillRect(r, c.canvas);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(r.left() + 10, r.top() + 10, 22, 6), 3, 3);
        p.fillPath(bar, c.ink);
        QPainterPath sub;
        sub.addRoundedRect(QRectF(r.left() + 10, r.top() + 20, 30, 4), 2, 2);
        p.fillPath(sub, c.inkSubtle);
        QPainterPath bottom;
        // On a very narrow half the bar shrinks to nothing instead of getting a negative width.
        bottom.addRoundedRect(QRectF(r.left() + 10, r.bottom() - 20, std::max<qreal>(0, r.width() - 20), 10), 5, 5);
        p.fillPath(bottom, c.ink);
    };
    miniScreen(QRectF(card.left(), card.top(), half, card.height()), *left);
    miniScreen(QRectF(card.left() + half, card.top(), card.width() - half, card.height()), *right);
    if (isHovered() || isPressed()) {
        QColor tint = app.ink;
        tint.setAlphaF(isPressed() ? 0.10 : 0.05);
        p.fillPath(shape, tint);
    }
    p.restore();

    const qreal w = borderWidth();
    QPainterPath ring;
    // The path moves in by half the pen width so the stroke stays within the card, and the radius
    // shrinks equally to keep the outer corner at 16. For a width of 2.5 the inset is 1.25 and the
    // radius 14.75.
    ring.addRoundedRect(card.adjusted(w / 2, w / 2, -w / 2, -w / 2), 16 - w / 2, 16 - w / 2);
    p.strokePath(ring, QPen(borderColor(), w));
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, card, 16, app.ink);

    // Icon and label, centred under the card; the label gives way with an ellipsis.
    const QFont f = labelFont();
    const QFontMetricsF fm(f);
    const qreal rowTop = card.bottom() + 8;
    const qreal rowHeight = std::max<qreal>(16, fm.height());
    // The icon's 16 and a gap of 4 are taken off first: an option 100 wide leaves 80 for the
    // label.
    const qreal available = std::max<qreal>(0, width() - 16 - 4);
    const QString label = fm.elidedText(config().label, Qt::ElideRight, available);
    const qreal total = 16 + 4 + fm.horizontalAdvance(label);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Icon, gap and label are centred as one group. In an option 100 wide with a 40 wide label the
    // total is 60 and x is 20, so the icon starts at 20 and the text at 40; right to left, the
    // text starts at 20 and the icon at 64.
    qreal x = (width() - total) / 2;
    const QRectF iconRect(rtl ? x + total - 16 : x, rowTop + (rowHeight - 16) / 2, 16, 16);
    MaterialIcons::paint(p, iconRect, config().icon, 16, app.ink);
    p.setFont(f);
    p.setPen(app.ink);
    const QRectF textRect(rtl ? x : x + 20, rowTop, total - 20 + 1, rowHeight);
    p.drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine, label);
}

// ---- ThemeSwitcherDemo ----

ThemeSwitcherDemo::ThemeSwitcherDemo(QWidget *parent) : View(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    struct Entry {
        ThemeMode mode;
        QString label;
        QString icon;
    };
    const QList<Entry> entries = {
        {ThemeMode::system, QStringLiteral("System"), aiIconOf({"brightness_auto", "brightness_6"})},
        {ThemeMode::light, QStringLiteral("Light"), aiIconOf({"light_mode", "wb_sunny"})},
        {ThemeMode::dark, QStringLiteral("Dark"), aiIconOf({"dark_mode", "nights_stay", "brightness_2"})},
    };
    for (const Entry &e : entries) {
        // Copied by value because the tap handler captures it and outlives the loop.
        const ThemeMode mode = e.mode;
        auto *option = new ThemeOption(ThemeOptionConfig{
            .mode = mode,
            .label = e.label,
            .icon = e.icon,
            .selected = ThemeController::mode().value() == mode,
            // The app's real mode: restyles everything at once and is stored.
            .onTap = [mode] { fireAndForget(ThemeController::set(mode), QStringLiteral("Theme switcher demo")); }});
        m_options << option;
        // Equal stretch shares the row's width evenly among the options.
        row->addWidget(option, 1);
    }
    // Whoever changes the mode, the settings tab included.
    connect(&ThemeController::mode(), &ChangeNotifier::changed, this, &ThemeSwitcherDemo::apply);
}

// Selection follows the controller, not the tap: a tap asks for a new mode, and the marks move
// here once the controller reports it. This only reads the mode and never sets it, so the signal
// cannot set off another change.
void ThemeSwitcherDemo::apply()
{
    const ThemeMode current = ThemeController::mode().value();
    for (ThemeOption *option : m_options) {
        ThemeOptionConfig c = option->config();
        c.selected = c.mode == current;
        option->setConfig(c);
    }
}
