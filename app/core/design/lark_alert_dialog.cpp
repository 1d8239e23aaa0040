/*
 * Draws and lays out a modal alert dialog and runs it as a route that completes with the pressed
 * action's value. The static show() pushes a dialog route whose builder constructs the widget from
 * the config, then waits for that route's result; buttons and Esc both end in close(), which pops
 * the route. The constructor builds the children once, while sizes and positions come from
 * parts(), which heightForWidth() and relayout() share so that the requested height matches the
 * layout. The platform look has its own button type, stacking rule and hairlines, and paintEvent()
 * repeats the cell arithmetic of relayout() to draw them, so the two must change together.
 */
#include "core/design/lark_alert_dialog.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "core/design/theme_data.h"
#include "core/design/thin_scroll_bar.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr qreal kDialogRadius = 24;
constexpr qreal kPlatformRadius = 14;
constexpr int kPlatformActionHeight = 44;
constexpr int kButtonHeight = 40;
constexpr int kButtonPadding = 12;

// The gaps of the app's own looks around the content and the action row.
struct Spacing {
    int titleGap;  // between title and content
    int aboveActions;
    int belowActions;
    int betweenActions;
};

// Material and platform both get the last set of values, but in the platform look parts() replaces
// the title gap and the footer with its own numbers.
Spacing spacingOf(LarkAlertStyle style)
{
    if (style == LarkAlertStyle::compact)
        return {14, 18, 12, 4};
    return {16, 24, 20, 8};
}

TextStyle titleStyle(bool platform)
{
    return platform ? larkTextStyle(17, 600, -0.2, 1.3) : larkTextStyle(20, 700, -0.3, 1.25);
}

// One action of the platform look: a cell of the row under the divider.
class PlatformAction : public Tappable {
public:
    PlatformAction(QString label, bool destructive, std::function<void()> onTap)
        : m_label(std::move(label)), m_destructive(destructive), m_onTap(std::move(onTap))
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        setAccessibleName(m_label);
    }

    // Both sizeHint() and paintEvent() take the font from here, so the heavier weight of a
    // destructive label is measured as it is drawn.
    QFont labelFont() const { return larkTextStyle(17, m_destructive ? 600 : 400).font(font()); }
    QSize sizeHint() const override
    {
        // The 24 covers the 16 that paintEvent() keeps free at the sides and leaves 8 to spare, so
        // a label at its hinted width is not elided. A label 50.2 wide asks for 51 + 24 = 75, and
        // 59 remain for the text.
        return QSize(int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(m_label))) + 24, kPlatformActionHeight);
    }
    QColor ink() const
    {
        const LarkColors c = lark(this);
        return m_destructive ? c.danger : c.accent;
    }

protected:
    void activate() override
    {
        // The call goes through a local copy: if the callback leads to this button being
        // destroyed, the function being run still exists until it returns.
        const std::function<void()> onTap = m_onTap;
        if (onTap)
            onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        if (isPressed() || isHovered()) {
            QColor overlay = c.ink;
            overlay.setAlphaF(isPressed() ? 0.1 : 0.05);
            p.fillRect(rect(), overlay);
        }
        p.setFont(labelFont());
        p.setPen(ink());
        const QFontMetricsF fm(labelFont());
        // In a cell narrower than the hint the label is cut with an ellipsis; the 16 matches the 8
        // taken off each side of the rectangle.
        p.drawText(QRectF(rect()).adjusted(8, 0, -8, 0), Qt::AlignCenter,
                   fm.elidedText(m_label, Qt::ElideRight, width() - 16));
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 8, c.ink);
    }

private:
    QString m_label;
    bool m_destructive;
    std::function<void()> m_onTap;
};

}  // namespace

LarkDialogButton::LarkDialogButton(QString label, QColor LarkColors::*token, std::function<void()> onTap,
                                   QWidget *parent)
    : Tappable(parent), m_label(std::move(label)), m_token(token), m_onTap(std::move(onTap))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont LarkDialogButton::labelFont() const
{
    TextStyle style = larkTextStyle(14.5, 600);
    return style.font(font());
}

QSize LarkDialogButton::sizeHint() const
{
    const qreal w = QFontMetricsF(labelFont()).horizontalAdvance(m_label);
    // The width is rounded up so the text is not clipped, and short labels still get a 64 wide
    // target: 30.2 gives 31 + 24 = 55, raised to 64, while 70.5 gives 71 + 24 = 95.
    return QSize(std::max(64, int(std::ceil(w)) + 2 * kButtonPadding), kButtonHeight);
}

void LarkDialogButton::activate()
{
    // Held in a local for the same reason as in the platform button: the tap may close the dialog
    // that owns this one.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

void LarkDialogButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    // The button stores which colour to use, not its value, so a repaint after a theme change
    // picks up the new one.
    const QColor ink = c.*m_token;
    const QRectF box = rect();
    if (isHovered() || isPressed()) {
        QColor overlay = ink;
        overlay.setAlphaF(isPressed() ? 0.14 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawRoundedRect(box, 12, 12);
    }
    p.setFont(labelFont());
    QColor pen = ink;
    // Scales the ink's own alpha instead of replacing it, so a translucent ink of 0.5 drops to
    // 0.19 when disabled.
    if (!isEnabled())
        pen.setAlphaF(pen.alphaF() * 0.38);
    p.setPen(pen);
    p.drawText(box, Qt::AlignCenter, m_label);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, 12, c.ink);
}

// The vertical budget of the dialog at one width, in pixels. The icon and title heights include
// the gap that follows them, so relayout() can step down by simply adding them.
struct LarkAlertDialog::Parts {
    int side = 0;        // inset on the left and right
    int top = 0;         // above the icon or title
    int iconHeight = 0;  // with its gap below
    int titleHeight = 0; // with its gap below
    int contentHeight = 0;
    int footer = 0;      // below the content: gap, actions, bottom inset
};

LarkAlertDialog::LarkAlertDialog(LarkAlertDialogConfig config, QWidget *parent)
    : View(parent), m_config(std::move(config))
{
    setObjectName(m_config.objectName.isEmpty() ? QStringLiteral("alertDialog") : m_config.objectName);
    AccessibleControl::setRole(this, QAccessible::Dialog);
    setAccessibleName(m_config.title);

    if (!m_config.icon.isEmpty()) {
        // Black is a placeholder; scopeChanged() sets the real colour at the end of the
        // constructor and again once the dialog is in the tree.
        auto *icon = new MaterialIcon(m_config.icon, m_config.iconSize, Qt::black, this);
        icon->setObjectName(QStringLiteral("dialogIcon"));
        m_icon = icon;
    }
    // Reads m_icon, so the icon has to be created before this point.
    const Qt::Alignment titleAlign = platform() || m_icon ? Qt::AlignHCenter : Qt::AlignLeading;
    m_title = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{m_config.title, titleStyle(platform())}},
                                          .alignment = titleAlign},
                           this);
    m_title->setObjectName(QStringLiteral("dialogTitle"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dialogScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No stop of its own in the tab chain: the route settles the focus on the content or the first action.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    ThinScrollBar::install(m_scroll);
    // The scroll area, its viewport and the content holder are kept from filling their background,
    // so the rounded surface painted by the dialog shows through.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->viewport()->setPalette(clear);
    if (m_config.content) {
        // The content keeps clear of the scroll bar while one shows.
        auto *holder = new QWidget;
        holder->setAutoFillBackground(false);
        auto *inset = new QVBoxLayout(holder);
        inset->setContentsMargins(0, 0, 0, 0);
        inset->addWidget(m_config.content);
        m_config.content->setAutoFillBackground(false);
        m_scroll->setWidget(holder);
        // The holder is the connection's context, so the lambda goes away with it and never
        // touches a deleted layout. A range maximum above 0 means the content overflows, and the
        // right margin then becomes 8.
        connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, holder, [inset](int, int max) {
            inset->setContentsMargins(0, 0, max > 0 ? 8 : 0, 0);
        });
    } else {
        m_scroll->hide();
    }

    for (const LarkAlertAction &action : m_config.actions) {
        // Copied out of the loop's action because the tap handler runs long after the loop has
        // ended.
        const QVariant result = action.result;
        const std::function<QVariant()> read = action.read;
        const auto onTap = [this, result, read] { close(read ? read() : result); };
        QWidget *button = nullptr;
        // The platform look ignores the action's kind and ink; just label, result and the
        // destructive flag shape its cell.
        if (platform())
            button = new PlatformAction(action.label, action.destructive, onTap);
        else if (action.kind == LarkAlertActionKind::filled)
            button = new LarkButton(LarkButtonConfig{.label = action.label,
                                                     .onTap = onTap,
                                                     .variant = action.destructive ? LarkButtonVariant::danger
                                                                                   : LarkButtonVariant::primary,
                                                     .size = LarkButtonSize::small});
        else
            button = new LarkDialogButton(action.label,
                                          action.ink            ? action.ink
                                          : action.destructive ? &LarkColors::danger
                                                               : &LarkColors::accent,
                                          onTap);
        // The buttons are created without a parent, so ownership passes to the dialog here. Their
        // order in m_buttons is the config's order, which layout, hairlines and default focus rely
        // on.
        button->setParent(this);
        if (!action.objectName.isEmpty())
            button->setObjectName(action.objectName);
        m_buttons.append(button);
    }
    // Within the constructor this runs the version of this class, which colours the icon and does
    // a first layout.
    scopeChanged(typeid(ThemeData));
}

QCoro::Task<QVariant> LarkAlertDialog::show(const QWidget *context, LarkAlertDialogConfig config,
                                            bool barrierDismissible)
{
    // Taken before the config is moved into the route's builder, so the content can still be
    // reached if there is nowhere to show it.
    QPointer<QWidget> content = config.content;
    Navigator *nav = context ? Navigator::rootOf(context) : nullptr;
    if (!nav) {
        // The config owns its content, and without a navigator no dialog is built to adopt it, so
        // it is deleted here; a null pointer does no harm.
        delete content.data();
        co_return QVariant();
    }
    DialogOptions options;
    options.barrierDismissible = barrierDismissible;
    QCoro::Task<QVariant> pushing =
        nav->push(Route::dialog([config = std::move(config)] { return new LarkAlertDialog(config); }, options));
    co_return co_await std::move(pushing);
}

void LarkAlertDialog::close(QVariant result)
{
    // One close: a second press while the route leaves would pop the page below.
    if (m_closing)
        return;
    // Pops only while this dialog is the content of the current route; otherwise the pop would
    // close whatever lies on top of it.
    Navigator *nav = Navigator::of(this);
    if (!nav || !nav->currentRoute() || nav->currentRoute()->content() != this)
        return;
    // Set after the checks, so a call that could not close leaves later ones possible, and before
    // the pop, so a call made during it returns at once.
    m_closing = true;
    nav->pop(std::move(result));
}

void LarkAlertDialog::firstShown()
{
    // Built before it joined the tree: the theme in scope is known now.
    scopeChanged(typeid(ThemeData));
    // The requested widget is held by a QPointer, so one deleted in the meantime falls back to the
    // first action, and value(0) gives null when there are no actions. KeyboardFocus shows no ring
    // for the popup reason used below.
    QWidget *target = m_initialFocus ? m_initialFocus.data() : m_buttons.value(0);
    if (target)
        target->setFocus(Qt::PopupFocusReason);
}

void LarkAlertDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    View::keyPressEvent(event);
}

void LarkAlertDialog::scopeChanged(std::type_index scope)
{
    // The cast holds because the constructor stores nothing but a MaterialIcon in m_icon.
    if (auto *icon = static_cast<MaterialIcon *>(m_icon))
        icon->setColor(m_config.iconColor.value_or(themeOf(this).colorScheme.secondary));
    updateGeometry();
    relayout();
    View::scopeChanged(scope);
}

// More than two platform actions always stack; two stack when either asks for more than half the
// width. At 270 the half is 135, so a hint of 136 is enough.
bool LarkAlertDialog::stackedActions(int width) const
{
    if (!platform() || m_buttons.size() <= 1)
        return false;
    if (m_buttons.size() > 2)
        return true;
    const int half = width / 2;
    for (QWidget *b : m_buttons)
        if (b->sizeHint().width() > half)
            return true;
    return false;
}

// Each platform row is 44 plus 1 for the hairline above it: three stacked actions take 135, two
// side by side take 45. The other looks have one row, as tall as its tallest button.
int LarkAlertDialog::actionsHeight(int width) const
{
    if (m_buttons.isEmpty())
        return 0;
    if (platform())
        return stackedActions(width) ? int(m_buttons.size()) * (kPlatformActionHeight + 1) : kPlatformActionHeight + 1;
    int h = 0;
    for (QWidget *b : m_buttons)
        h = std::max(h, b->sizeHint().height());
    return h;
}

LarkAlertDialog::Parts LarkAlertDialog::parts(int width) const
{
    Parts p;
    p.side = platform() ? 16 : 24;
    p.top = platform() ? 20 : 24;
    // Kept at 1 or more, so a very narrow dialog does not measure its text at a zero or negative
    // width.
    const int inner = std::max(1, width - 2 * p.side);
    const bool hasContent = m_config.content != nullptr;
    if (m_icon)
        p.iconHeight = int(std::ceil(m_config.iconSize)) + 16;
    const int titleGap = platform() ? 4 : spacingOf(m_config.style).titleGap;
    p.titleHeight = m_title->heightForWidth(inner) + (hasContent ? titleGap : 0);
    if (hasContent) {
        QWidget *c = m_config.content;
        p.contentHeight = c->hasHeightForWidth() ? c->heightForWidth(inner) : c->sizeHint().height();
    }
    const Spacing gaps = spacingOf(m_config.style);
    // The platform's 20 separates content from the actions and stays even without any. In the
    // other looks a dialog without actions ends with the upper gap alone.
    if (platform())
        p.footer = 20 + actionsHeight(width);
    else
        p.footer = m_buttons.isEmpty() ? gaps.aboveActions
                                       : gaps.aboveActions + actionsHeight(width) + gaps.belowActions;
    return p;
}

// For example, in the material look a title 25 high, content of 60 and a 40 high button give 24 +
// (25 + 16) + 60 + (24 + 40 + 20) = 209.
int LarkAlertDialog::heightForWidth(int width) const
{
    const Parts p = parts(width);
    return p.top + p.iconHeight + p.titleHeight + p.contentHeight + p.footer;
}

QSize LarkAlertDialog::sizeHint() const
{
    int w = platform() ? kPlatformWidth : kMaxWidth;
    // Leaves 80 of the navigator's width free but does not go below 220: a navigator of 400 gives
    // the material look 320, one of 280 gives 220.
    if (const Navigator *nav = Navigator::of(this))
        w = std::min(w, std::max(220, nav->width() - 80));
    return QSize(w, heightForWidth(w));
}

QSize LarkAlertDialog::minimumSizeHint() const
{
    // Lets the dialog be made shorter than its hint; relayout() then shrinks the scroll area and
    // the content scrolls.
    return QSize(0, 0);
}

void LarkAlertDialog::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    relayout();
}

void LarkAlertDialog::relayout()
{
    const int w = width();
    if (w <= 0)
        return;
    const Parts p = parts(w);
    const int inner = std::max(1, w - 2 * p.side);
    int y = p.top;
    if (m_icon) {
        const int s = int(std::ceil(m_config.iconSize));
        m_icon->setGeometry((w - s) / 2, y, s, s);
        y += p.iconHeight;
    }
    // Measured again because p.titleHeight also holds the gap to the content.
    const int titleHeight = m_title->heightForWidth(inner);
    m_title->setGeometry(p.side, y, inner, titleHeight);
    y += p.titleHeight;
    // The content takes what is left between the header and the actions, and scrolls beyond it.
    const int room = std::max(0, height() - y - p.footer);
    m_scroll->setGeometry(p.side, y, inner, room);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (platform()) {
        int top = height() - actionsHeight(w);
        if (stackedActions(w)) {
            for (QWidget *b : m_buttons) {
                // The row starts one pixel down, which keeps the hairline that paintEvent() draws
                // at top uncovered.
                b->setGeometry(0, top + 1, w, kPlatformActionHeight);
                top += kPlatformActionHeight + 1;
            }
        } else if (!m_buttons.isEmpty()) {
            const int n = int(m_buttons.size());
            // One pixel is set aside between neighbours. Two actions at 270 get (270 - 1) / 2 =
            // 134; the last starts at 135 and takes the remaining 135, so rounding leaves no gap
            // at the edge.
            const int cell = (w - (n - 1)) / n;
            for (int i = 0; i < n; ++i) {
                // Right to left, the cells stay where they are and the buttons fill them in
                // reverse, so the painted hairlines need no mirroring.
                const int index = rtl ? n - 1 - i : i;
                const int x = i * (cell + 1);
                m_buttons[index]->setGeometry(x, top + 1, i == n - 1 ? w - x : cell, kPlatformActionHeight);
            }
        }
    } else if (!m_buttons.isEmpty()) {
        // At the end of the row, in order.
        const Spacing gaps = spacingOf(m_config.style);
        const int rowHeight = actionsHeight(w);
        const int top = height() - gaps.belowActions - rowHeight;
        // The row ends 8 nearer the edge than the content does: at 360 wide with a side of 24, the
        // last button ends at 344.
        int edge = w - (p.side - 8);
        QList<QWidget *> order = m_buttons;
        // Buttons are placed from the end towards the start, so a copy of the list is reversed and
        // m_buttons keeps its order.
        std::reverse(order.begin(), order.end());
        for (QWidget *b : order) {
            const QSize s = b->sizeHint();
            const int x = edge - s.width();
            // Mirrors the finished position: at 360 wide, an 80 wide button at x 264 moves to 16.
            const int drawnX = rtl ? w - x - s.width() : x;
            b->setGeometry(drawnX, top + (rowHeight - s.height()) / 2, s.width(), s.height());
            edge = x - gaps.betweenActions;
        }
    }
    update();
}

void LarkAlertDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const qreal radius = platform() ? kPlatformRadius : kDialogRadius;
    QPainterPath shape;
    // The half-pixel inset puts the 1 wide outline on whole pixels and keeps it inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(shape, platform() ? c.fill : c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
    if (platform() && !m_buttons.isEmpty()) {
        // Hairlines above the actions and between them.
        p.setRenderHint(QPainter::Antialiasing, false);
        const int w = width();
        int top = height() - actionsHeight(w);
        p.fillRect(QRect(0, top, w, 1), c.line);
        if (stackedActions(w)) {
            // Starts at 1 because the line above the first action is already drawn. Line i lies at
            // top + i * 45, just above button i.
            for (int i = 1; i < m_buttons.size(); ++i)
                p.fillRect(QRect(0, top + i * (kPlatformActionHeight + 1), w, 1), c.line);
        } else {
            const int n = int(m_buttons.size());
            const int cell = (w - (n - 1)) / n;
            // Fills the pixel left between cells: for two actions at 270 that is x = 134, after a
            // cell covering 0 to 133 and before the one at 135.
            for (int i = 1; i < n; ++i)
                p.fillRect(QRect(i * (cell + 1) - 1, top + 1, 1, kPlatformActionHeight), c.line);
        }
    }
}
