/*
 * Builds a modal box from its config and paints it and its text buttons. The constructor and each
 * config change run through rebuild, which keeps the title and action row but makes new buttons. A
 * tap goes through the button's activate to a closure that works out the action's result and hands
 * it to close, which pops the navigator route; Esc calls close with an empty value. The dialog has
 * to be the content of the current route for close to do anything.
 */
#include "core/design/lark_dialog.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/navigator.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kButtonHeight = 40;
// Added on both sides of the label, so a text 70.2 wide gives 71 + 24 = 95, while one 30 wide
// gives 54 and is raised to the minimum of 64.
constexpr int kButtonPadding = 12;
}  // namespace

LarkDialogButton::LarkDialogButton(QString label, QColor LarkColors::*token, std::function<void()> onTap,
                                   QWidget *parent)
    : Tappable(parent), m_label(std::move(label)), m_token(token), m_onTap(std::move(onTap))
{
    AccessibleControl::setRole(this, QAccessible::Button);
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Shared by sizeHint and paintEvent, so the measured width matches the drawn text.
QFont LarkDialogButton::labelFont() const
{
    TextStyle style = larkTextStyle(14.5, 600);
    return style.font(font());
}

QSize LarkDialogButton::sizeHint() const
{
    const qreal w = QFontMetricsF(labelFont()).horizontalAdvance(m_label);
    return QSize(std::max(64, int(std::ceil(w)) + 2 * kButtonPadding), kButtonHeight);
}

void LarkDialogButton::activate()
{
    // Runs a copy, because the tap may close the dialog or rebuild its buttons while the closure
    // is still executing.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

void LarkDialogButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const QColor ink = c.*m_token;
    const QRectF box = rect();
    if (isHovered() || isPressed()) {
        QColor overlay = ink;
        // Pressed wins over hovered when both hold.
        overlay.setAlphaF(isPressed() ? 0.14 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(overlay);
        p.drawRoundedRect(box, 12, 12);
    }
    p.setFont(labelFont());
    QColor pen = ink;
    if (!isEnabled())
        pen.setAlphaF(pen.alphaF() * 0.38);
    p.setPen(pen);
    p.drawText(box, Qt::AlignCenter, m_label);
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, box, 12, c.ink);
}

LarkDialog::LarkDialog(LarkDialogConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setObjectName(QStringLiteral("larkDialog"));
    AccessibleControl::setRole(this, QAccessible::Dialog);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 16, 12);
    column->setSpacing(0);
    m_title = new LarkText(QString(), larkTextStyle(20, 700, -0.3, 1.25), &LarkColors::ink);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    column->addWidget(m_title);
    m_actionRow = new QWidget;
    auto *row = new QHBoxLayout(m_actionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The config is already stored but nothing is laid out yet; null means there is no earlier
    // content to delete.
    rebuild(nullptr);
}

void LarkDialog::configUpdated(const LarkDialogConfig &previous) { rebuild(previous.content); }

void LarkDialog::rebuild(QWidget *previousContent)
{
    // The cast relies on the constructor having installed a QVBoxLayout with the title as item 0.
    auto *column = static_cast<QVBoxLayout *>(layout());
    const LarkDialogConfig &c = config();
    m_title->setConfig(LarkTextConfig{.spans = {LarkTextSpan{c.title, larkTextStyle(20, 700, -0.3, 1.25)}}});
    setAccessibleName(c.title);
    // The same content widget may come back in a new config, for instance when just the title
    // changes, so it is deleted only when it was really swapped.
    if (previousContent && previousContent != c.content)
        previousContent->deleteLater();
    // Everything after the title is taken out. Deleting a layout item frees spacers and the nested
    // inset layout but not the widgets, so the content and action row can be added again below.
    while (column->count() > 1) {
        QLayoutItem *item = column->takeAt(1);
        delete item;
    }
    column->addSpacing(14);
    if (c.content) {
        // The content keeps the title's inset at the end as well.
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(0, 0, 8, 0);
        inset->addWidget(c.content);
        column->addLayout(inset);
        column->addSpacing(18);
    }
    auto *row = static_cast<QHBoxLayout *>(m_actionRow->layout());
    // Deferred deletion, since a rebuild may be triggered from within a tap on one of these
    // buttons.
    for (LarkDialogButton *b : std::as_const(m_buttons))
        b->deleteLater();
    m_buttons.clear();
    while (row->count() > 0)
        delete row->takeAt(0);
    row->addStretch(1);
    for (const LarkDialogAction &action : c.actions) {
        // Copied out of the config so that the closure doesn't depend on the action list, which a
        // later config replaces.
        const std::function<QVariant()> result = action.result;
        auto *button = new LarkDialogButton(action.label, action.token, [this, result] {
            close(result ? result() : QVariant());
        });
        if (!action.objectName.isEmpty())
            button->setObjectName(action.objectName);
        row->addWidget(button);
        m_buttons.append(button);
    }
    column->addWidget(m_actionRow);
    updateGeometry();
}

void LarkDialog::close(QVariant result)
{
    // One close: a second press while the route leaves would pop the page below.
    if (m_closing)
        return;
    Navigator *nav = Navigator::of(this);
    // Does nothing unless this dialog is the content of the top route, so it can't pop a page
    // lying over it. The closing flag is still unset here, which lets a later call try again.
    if (!nav || nav->currentRoute() == nullptr || nav->currentRoute()->content() != this)
        return;
    m_closing = true;
    nav->pop(std::move(result));
}

void LarkDialog::firstShown()
{
    QWidget *target = m_initialFocus ? m_initialFocus : (m_buttons.isEmpty() ? nullptr : m_buttons.first());
    if (target)
        target->setFocus(Qt::PopupFocusReason);
}

void LarkDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    View::keyPressEvent(event);
}

int LarkDialog::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

// A navigator 500 wide gives 360, one 400 wide gives 320, and one 250 wide gives the floor of 220.
// The height follows from the chosen width, as the text may wrap.
QSize LarkDialog::sizeHint() const
{
    // The route centres the dialog at this size, inside 40 of margin on each side.
    int w = kMaxWidth;
    if (const Navigator *nav = Navigator::of(this))
        w = std::min(w, std::max(220, nav->width() - 80));
    return QSize(w, heightForWidth(w));
}

void LarkDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath shape;
    // Inset by half the pen width, so the 1-wide outline lies fully inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(shape, c.canvas);
    p.strokePath(shape, QPen(c.line, 1));
}
