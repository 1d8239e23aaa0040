/*
 * Frames a screen: a top bar, a scrolling column and a pinned action bar, each described by a
 * config. The constructors build the fixed widgets and then call configUpdated with an empty
 * previous config, so first setup and later changes take the same path. There the old and new
 * child widgets go through ChildSlot::replace, the layout items are cleared, and the children are
 * added again in config order. Scope changes lead the action bar and the page to applyInsets,
 * which reads the safe area again. Scrolling leads to refreshHover, which corrects hover states
 * under a resting pointer.
 */
#include "presentation/samples/debt_wise/dw_layout.h"

#include "core/design/child_slot.h"
#include "core/design/keyboard_focus.h"
#include "core/design/tappable.h"
#include "core/design/thin_scroll_bar.h"
#include "presentation/samples/debt_wise/dw_buttons.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace {

// Content that moves under a still pointer (a wheel scroll) gets no enter or leave events: the controls
// in the area hear them now, from where the pointer is.
void refreshHover(QWidget *area)
{
    // A hidden area has nothing under the pointer to correct, and the valueChanged signal can
    // arrive before the page is shown.
    if (!area->isVisible())
        return;
    const QPoint at = area->mapFromGlobal(QCursor::pos());
    // Null when the pointer is outside the area, which makes every control below count as not
    // hovered.
    QWidget *under = area->rect().contains(at) ? area->childAt(at) : nullptr;
    for (Tappable *t : area->findChildren<Tappable *>()) {
        // childAt gives the deepest child, such as a label inside a button, so a control also
        // counts as hovered when it contains that child. A disabled control never does.
        const bool hovered = under && t->isEnabled() && (t == under || t->isAncestorOf(under));
        // Only controls whose state really changed get an event, so a scroll step that keeps the
        // pointer on the same control sends it nothing.
        if (hovered == t->isHovered())
            continue;
        if (hovered) {
            const QPointF local = t->mapFrom(area, at);
            QEnterEvent enter(local, local, t->mapToGlobal(local));
            QCoreApplication::sendEvent(t, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(t, &leave);
        }
    }
}

// Deletes the layout items, including stretches, but not the widgets they point to: those stay
// children of their parent and can be added again.
void clearPageLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

TextStyle amountStyle()
{
    TextStyle s = LoanType::figure;
    s.size = 20;
    s.height = 1.2;
    s.weight = 800;
    return s;
}

}  // namespace

// ---- DwTopBar

DwTopBar::DwTopBar(DwTopBarConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)),
      m_back(new DwIconButton({.icon = QStringLiteral("arrow_back_rounded"), .tooltip = QStringLiteral("Quay lại")})),
      m_overline(new DwText({.style = LoanType::overline, .token = &LoanColors::inkSubtle, .overflow = DwOverflow::ellipsis})),
      m_heading(new DwText({.style = LoanType::headline, .token = &LoanColors::ink, .overflow = DwOverflow::ellipsis})),
      m_actions(new QWidget)
{
    setMinimumHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_overline);
    column->addWidget(m_heading);
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    row->addWidget(texts, 1, Qt::AlignVCenter);
    row->addWidget(m_actions, 0, Qt::AlignVCenter);
    // The empty previous config makes all the actions count as new.
    configUpdated({});
}

// Read back from the layout, so it follows the last configUpdated: 4 with a back button, 16
// without.
int DwTopBar::leadingInset() const
{
    return layout()->contentsMargins().left();
}

void DwTopBar::configUpdated(const DwTopBarConfig &previous)
{
    const DwTopBarConfig &c = config();
    const bool back = bool(c.onBack);
    m_back->setConfig({.icon = QStringLiteral("arrow_back_rounded"), .tooltip = QStringLiteral("Quay lại"), .onPressed = c.onBack});
    m_back->setVisible(back);
    layout()->setContentsMargins(back ? 4 : 16, 0, 8, 0);
    m_overline->setText(c.overlineText.toUpper());
    m_overline->setVisible(!c.overlineText.isEmpty());
    m_heading->setText(c.heading);
    setAccessibleName(c.heading);
    ChildSlot::replace(m_actions, previous.actions, c.actions);
    // Rebuilt from nothing, so the buttons stand in the order of the new list even when the same
    // widgets were only reordered.
    clearPageLayout(m_actions->layout());
    for (QWidget *a : c.actions)
        if (a)
            m_actions->layout()->addWidget(a);
    m_actions->setVisible(!c.actions.isEmpty());
}

// ---- DwActionBar

DwActionBar::DwActionBar(DwActionBarConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_row(new QWidget), m_texts(new QWidget),
      m_overline(new DwText({.style = LoanType::overline, .token = &LoanColors::inkSubtle, .overflow = DwOverflow::ellipsis})),
      m_amount(new DwText({.style = amountStyle(), .token = &LoanColors::ink, .overflow = DwOverflow::scaleDown}))
{
    auto *texts = new QVBoxLayout(m_texts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_overline);
    texts->addWidget(m_amount);
    new QHBoxLayout(m_row);
    // The texts join the row's layout only when there is no secondary action; the explicit parent
    // keeps them owned by the row in the other case too.
    m_texts->setParent(m_row);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->addWidget(new DwCentered(m_row, 560));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    configUpdated({});
}

bool DwActionBar::showsTexts() const
{
    // isHidden reads the widget's own flag, so the answer is right even before the bar itself is
    // on screen.
    return !config().secondaryAction && !m_texts->isHidden();
}

void DwActionBar::configUpdated(const DwActionBarConfig &previous)
{
    const DwActionBarConfig &c = config();
    // Both buttons are passed together, so one that moves between the two roles is present in the
    // old and the new list alike.
    ChildSlot::replace(m_row, {previous.action, previous.secondaryAction}, {c.action, c.secondaryAction});
    auto *row = static_cast<QHBoxLayout *>(m_row->layout());
    clearPageLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    if (c.secondaryAction) {
        // Two buttons of equal width.
        row->setSpacing(12);
        m_texts->hide();
        for (DwButton *b : {c.secondaryAction, c.action}) {
            if (!b)
                continue;
            // Ignored drops the width hints, so the equal stretch alone decides: a row 412 wide
            // less the gap of 12 gives each button 200, whatever its label.
            QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            b->setSizePolicy(policy);
            row->addWidget(b, 1);
        }
    } else {
        row->setSpacing(16);
        m_overline->setText(c.overlineText.toUpper());
        m_overline->setVisible(!c.overlineText.isEmpty());
        m_amount->setText(c.amountText);
        m_amount->setVisible(!c.amountText.isEmpty());
        m_texts->setVisible(!c.overlineText.isEmpty() || !c.amountText.isEmpty());
        row->addWidget(m_texts, 1, Qt::AlignVCenter);
        // Hidden texts take no room, so a stretch must push the button to the end. isVisibleTo
        // asks about the texts within the row; isVisible would be false for shown texts too while
        // the bar is not yet on screen.
        if (!m_texts->isVisibleTo(m_row))
            row->addStretch(1);
        if (c.action)
            row->addWidget(c.action, 0, Qt::AlignVCenter);
    }
    applyInsets();
}

void DwActionBar::applyInsets()
{
    const int bottom = int(std::lround(ScreenMetrics::of(this).padding.bottom()));
    // The safe area is added to the normal 12: a bottom padding of 34 gives 46. The background
    // still fills that strip, as paintEvent covers the whole rectangle.
    layout()->setContentsMargins(16, 12, 16, 12 + bottom);
    dwSetShadows(this, dw(this).shadowRaised(), 0);
}

void DwActionBar::scopeChanged(std::type_index scope)
{
    // Runs for any scope, without looking at which one, because both the screen padding and the
    // shadow colours can depend on it.
    applyInsets();
    View::scopeChanged(scope);
}

void DwActionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).surface);
}

// ---- DwPage

DwPage::DwPage(DwPageConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_top(new QWidget), m_scroll(new QScrollArea),
      m_column(new QWidget)
{
    auto *top = new QVBoxLayout(m_top);
    top->setSpacing(0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: it shows no focus, and focus moving to a child scrolls it into view.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The content takes the viewport's width, so with the horizontal bar off the column is laid
    // out to fit instead of running past the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar);
    // Connected after setVerticalScrollBar, since that call deletes the bar the area had before,
    // and a connection to it would be lost.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { refreshHover(m_scroll->viewport()); });
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // The insets sit inside the centred column, so the cards' shadows have room at its sides.
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(16, 8, 16, 40);
    // 560 for the content plus 16 of inset on each side, 592 in all.
    contentLayout->addWidget(new DwCentered(m_column, 560 + 32));
    // Takes up the spare height, so a short page stays at the top.
    contentLayout->addStretch(1);
    m_scroll->setWidget(content);
    // The scroll area fills its widget's background; the page paints the canvas itself.
    content->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_top);
    outer->addWidget(m_scroll, 1);
    // Focus that the keys bring into the column from outside it (the top bar's buttons, the bottom
    // navigation) scrolls into view too: the scroll area only follows Tab moves among its own children.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus set by a click does not scroll the page, and now is null when focus leaves the
        // application. The 16 leaves some space above or below the focused control.
        if (now && KeyboardFocus::keyboardNavigating() && m_scroll->widget()->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 0, 16);
    });
    configUpdated({});
}

void DwPage::configUpdated(const DwPageConfig &previous)
{
    const DwPageConfig &c = config();
    ChildSlot::replace(m_top, {previous.topBar}, {c.topBar});
    clearPageLayout(m_top->layout());
    // The same 592 as the column, so the bar and the cards share their outer edges on a wide
    // screen.
    if (c.topBar)
        m_top->layout()->addWidget(new DwCentered(c.topBar, 592));

    ChildSlot::replace(m_column, previous.children, c.children);
    auto *column = static_cast<QVBoxLayout *>(m_column->layout());
    clearPageLayout(column);
    column->setSpacing(c.gap);
    // The insets lie inside the 592 wide column: with sideInset 0 the children get that full
    // width, with 16 they get 560.
    column->setContentsMargins(c.sideInset, 8, c.sideInset, 40);
    for (QWidget *child : c.children)
        if (child)
            column->addWidget(child);

    // A bar that is kept must survive. deleteLater lets a handler of the old bar's own button
    // finish when it was the one that changed the config.
    if (previous.actionBar && previous.actionBar != c.actionBar)
        previous.actionBar->deleteLater();
    if (c.actionBar) {
        c.actionBar->setParent(this);
        // Taken out before it is added, so a kept bar is listed once and ends up last, below the
        // scroll area.
        layout()->removeWidget(c.actionBar);
        layout()->addWidget(c.actionBar);
        // setParent hides a widget that gets a new parent, so it has to be shown explicitly.
        c.actionBar->show();
    }
    applyInsets();
}

void DwPage::applyInsets()
{
    const QMarginsF pad = ScreenMetrics::of(this).padding;
    // No bottom inset here, as the action bar pads itself by the safe area at the bottom.
    m_top->layout()->setContentsMargins(int(std::lround(pad.left())), int(std::lround(pad.top())),
                                        int(std::lround(pad.right())), 0);
}

void DwPage::scopeChanged(std::type_index scope)
{
    applyInsets();
    View::scopeChanged(scope);
}

void DwPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).canvas);
}
