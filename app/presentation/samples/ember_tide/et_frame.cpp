/*
 * Provides the frame the tracker's screens share: navigation, bottom sheets, snack bars,
 * edge-to-edge rows, page layout and the back header. Window sizes flow from ScreenMetrics through
 * side() and pageInsets() into Bleed and PageColumn, and Page uses the same insets when it scrolls
 * focus into view. push() and sheet() find their navigator through trackerNavigator() and hand
 * back what its push yields. Snack bars are pooled per overlay host, so a message can refill a bar
 * that has left the screen. Views passed to a sheet, carousel, page or scaffold belong to it from
 * then on.
 */
#include "et_frame.h"

#include "ember_tide_theme.h"
#include "et_icon_button.h"
#include "et_data.h"
#include "et_paint.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_type.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/keyboard_focus.h"
#include "core/design/tappable.h"
#include "core/design/thin_scroll_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/route.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace EmberTide {

// A NavigatorRef in scope wins over the nearest Navigator, so a subtree can direct its routes to a
// chosen one. The result can be null, and callers check for that.
Navigator *trackerNavigator(const QWidget *context)
{
    if (const NavigatorRef *ref = Scope<NavigatorRef>::find(context); ref && ref->navigator)
        return ref->navigator;
    return Navigator::of(context);
}

bool useRail(const QWidget *context)
{
    return ScreenMetrics::of(context).size.width() >= kRailWidth;
}

// Gives the gutter on narrow windows. Once half the width beyond kContentMax is larger than the
// gutter, that half is used, which centres the content.
qreal side(const QWidget *context)
{
    return std::max(kGutter, (ScreenMetrics::of(context).size.width() - kContentMax) / 2);
}

QMargins pageInsets(const QWidget *context, bool tabPage)
{
    const ScreenMetrics m = ScreenMetrics::of(context);
    const int top = int(std::lround(m.padding.top())) + 16;
    // The floating bar (76 with its gap) and 24 more cover the bottom of a tab page.
    const bool barCovers = tabPage && m.size.width() < kRailWidth;
    const int bottom = int(std::lround(m.padding.bottom())) + (barCovers ? 100 : 32);
    return QMargins(0, top, 0, bottom);
}

QMargins snackMargins(const QWidget *context)
{
    const ScreenMetrics m = ScreenMetrics::of(context);
    const int sides = int(std::lround(std::max<qreal>(16, (m.size.width() - kBarMax) / 2)));
    // The 16 and 100 depend on the same kRailWidth test as pageInsets(): without the rail, the
    // snack bar has to sit above the floating bar. Change the two functions together.
    const int bottom = int(std::lround(m.padding.bottom())) + (m.size.width() >= kRailWidth ? 16 : 100);
    return QMargins(sides, 0, sides, bottom);
}

// The context is read before the first suspension and not after it, so it may be destroyed while
// the route is open. The result is an invalid QVariant when there is no navigator.
QCoro::Task<QVariant> push(const QWidget *context, std::function<QWidget *(QWidget *parent)> build)
{
    QPointer<Navigator> nav = trackerNavigator(context);
    if (!nav)
        co_return QVariant();
    // No temporaries in the awaited expression: this compiler destroys them twice.
    std::unique_ptr<Route> route = Route::page([nav, build = std::move(build)] { return build(nav); });
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_return co_await std::move(pushing);
}

// Gives "Mar 5" for 5 March. An invalid date has month 0 and day 0. value(-1) then yields an empty
// string where operator[] would be out of range, so the result is " 0".
QString monthDay(const QDate &date)
{
    return EtData::monthAbbreviations().value(date.month() - 1) + QLatin1Char(' ') + QString::number(date.day());
}

// ---- sheet

namespace {

// The sheet's list: as high as its content (the route caps it at 80 % of the window), scrolling
// beyond that.
class SheetBody : public QScrollArea {
public:
    SheetBody(QList<QWidget *> views, const QString &title, int bottomInset)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        ThinScrollBar::install(this);
        auto *content = new QWidget;
        content->setAutoFillBackground(false);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(20, 0, 20, bottomInset);
        column->setSpacing(0);
        auto *heading = new EtText(title, EtType::section(), &EmberTideColors::ink);
        AccessibleControl::setRole(heading, QAccessible::Heading);
        column->addWidget(heading);
        column->addSpacing(16);
        // Adding the views to the column makes them children of the content widget, so they are
        // deleted along with the sheet.
        for (QWidget *v : views)
            column->addWidget(v);
        setWidget(content);
        // setWidget turns the background on; the sheet's surface shows through.
        content->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    // The height depends on the width because text can wrap. Asking the content's layout directly
    // gives the full height of the list, not the scroll area's own hint.
    int heightForWidth(int w) const override
    {
        QLayout *l = widget()->layout();
        return l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
    }
    // The height must be worked out for the same width that is reported, or the two halves of the
    // hint would contradict each other.
    QSize sizeHint() const override { return QSize(393, heightForWidth(393)); }
};

}  // namespace

QCoro::Task<QVariant> sheet(const QWidget *context, QList<QWidget *> views, const QString &title)
{
    Navigator *nav = trackerNavigator(context);
    if (!nav) {
        // Ownership of the views passes to this function on the call. With no sheet to hold them
        // they are deleted here, so the caller must not touch them afterwards.
        qDeleteAll(views);
        co_return QVariant();
    }
    // Asked again when the tracker's theme switches under the open sheet.
    const auto styled = [](const QWidget *at) {
        const EmberTideTheme *theme = emberTideThemeOf(at);
        const EmberTideTheme t = theme ? *theme : emberTideTheme(Brightness::light);
        SheetOptions o;
        o.background = t.data.bottomSheet.background.value_or(t.colors.surface);
        o.topRadius = t.data.bottomSheet.topRadius;
        o.dragHandle = true;
        o.handleColor = t.dragHandle;
        o.maxHeightFraction = 0.8;
        return o;
    };
    SheetOptions options = styled(context);
    // Set outside the lambda because the lambda can't refer to itself. Options made later by a
    // restyle therefore come without a restyle of their own.
    options.restyle = styled;
    const int bottom = int(std::lround(ScreenMetrics::of(context).padding.bottom())) + 24;
    auto *body = new SheetBody(std::move(views), title, bottom);
    // The body is built beforehand, so the builder hands over that one widget and doesn't make a
    // new one if it is run again.
    std::unique_ptr<Route> route = Route::bottomSheet([body] { return body; }, options);
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_return co_await std::move(pushing);
}

// ---- snack bars

namespace {

// Shared by sizeHint() and paintEvent(). If the two measured with different styles, the label
// would no longer fit the button.
TextStyle actionStyle()
{
    return etWeight(EtType::label(), 600);
}

}  // namespace

// The action's text button; pressing it runs the action and hides the snack bar.
class SnackBar::ActionButton : public Tappable {
public:
    explicit ActionButton(SnackAction action)
    {
        setObjectName(QStringLiteral("etSnackAction"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAction(std::move(action));
    }

    // Also used to refill a pooled bar's button. The width follows the label, so the layout has to
    // be told as well as the painting.
    void setAction(SnackAction action)
    {
        m_action = std::move(action);
        setAccessibleName(m_action.label);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const LineLayout l = measureLine({LineSpan{m_action.label, actionStyle(), {}}}, font());
        return QSize(int(std::ceil(l.width)) + 16, std::max(36, int(std::ceil(l.lineBox))));
    }

protected:
    void activate() override
    {
        // The action may delete this button or give it a new action. The callback is therefore
        // copied before it runs, the host is looked up beforehand, and the guarded pointer tells
        // whether the button survived. If it didn't, the host isn't touched either.
        QPointer<ActionButton> self(this);
        const auto onPressed = m_action.onPressed;
        OverlayHost *host = OverlayHost::of(this);
        if (onPressed)
            onPressed();
        if (host && self)
            host->hideSnack();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const EmberTideTheme *theme = emberTideThemeOf(this);
        const QColor color = theme ? theme->snackBarAction : et(this).primary;
        const QList<LineSpan> line{LineSpan{m_action.label, actionStyle(), color}};
        const LineLayout l = measureLine(line, font());
        paintLine(p, QPointF((width() - l.width) / 2, (height() - l.lineBox) / 2), line, font(), l);
    }

private:
    SnackAction m_action;
};

SnackBar::SnackBar(const QString &text, std::optional<SnackAction> action, QWidget *parent)
    : View(parent), m_text(new EtText)
{
    setObjectName(QStringLiteral("etSnackBar"));
    auto *row = new QHBoxLayout(this);
    row->setSpacing(8);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    setMessage(text, std::move(action));
}

// Serves both the constructor and the reuse of a pooled bar, so it must reset everything that
// depends on the message: text, accessible name, margins and action.
void SnackBar::setMessage(const QString &text, std::optional<SnackAction> action)
{
    m_textValue = text;
    m_text->setConfig(EtTextConfig{.spans = {EtTextSpan{text, EtType::label(), &EmberTideColors::canvas}}});
    setAccessibleName(text);
    // The cast relies on the constructor installing a QHBoxLayout before it calls this method.
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setContentsMargins(16, 14, action ? 8 : 16, 14);
    m_hasAction = action.has_value();
    if (action) {
        if (m_action) {
            m_action->setAction(std::move(*action));
            m_action->show();
        } else {
            m_action = new ActionButton(std::move(*action));
            row->addWidget(m_action, 0, Qt::AlignVCenter);
        }
    } else if (m_action) {
        // Kept for a later message with an action; a hidden button takes no room in the row.
        m_action->hide();
        // An empty action releases the old callback and whatever it captured, which would
        // otherwise live on while the bar waits in the pool.
        m_action->setAction({});
    }
    updateGeometry();
    update();
}

QWidget *SnackBar::actionButton() const
{
    // m_action outlives the message it was made for, so the flag decides whether the current
    // message has a button.
    return m_hasAction ? m_action : nullptr;
}

int SnackBar::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

QSize SnackBar::sizeHint() const
{
    return QSize(kBarMax, heightForWidth(int(kBarMax)));
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const EmberTideTheme *theme = emberTideThemeOf(this);
    const EmberTideColors c = et(this);
    // Without a theme override the bar is filled with ink while its text is drawn in canvas, the
    // reverse of a page, so it stands out in light and dark palettes.
    const QColor fill = theme && theme->data.snackBar.background ? *theme->data.snackBar.background : c.ink;
    paintBox(p, QRectF(rect()), theme ? theme->snackBarRadius : EtRadius::md, fill);
}

namespace {

// The tracker's bars of one host, kept between messages: a message fills a bar that has gone away
// rather than a new one, which would be built, laid out and thrown away at every message.
class SnackPool : public QObject {
public:
    explicit SnackPool(OverlayHost *host) : QObject(host) {}

    // Finds the pool among the host's children or makes it on first use. The class has no Q_OBJECT
    // macro, so qobject_cast can't identify it and dynamic_cast is used. As a child of the host,
    // the pool is deleted with it.
    static SnackPool *of(OverlayHost *host)
    {
        for (QObject *child : host->children())
            if (auto *pool = dynamic_cast<SnackPool *>(child))
                return pool;
        return new SnackPool(host);
    }

    // A bar off the screen (one fading out still shows), or a new one. Never the one being
    // replaced, even when it went at once: a message comes on another bar than the one it
    // replaces, as a new bar that is shown (and announced). Bars in use at once are few: the
    // current one, the one fading under it and one dismissed a moment ago.
    SnackBar *take(const QString &text, std::optional<SnackAction> action, const QWidget *replaced)
    {
        // Bars can be destroyed from outside along with their parents. Their guarded pointers are
        // then null and are dropped here, so the loop below can use each one unchecked.
        m_bars.removeIf([](const QPointer<SnackBar> &bar) { return !bar; });
        for (const QPointer<SnackBar> &bar : std::as_const(m_bars)) {
            // isHidden() asks whether the frame itself was hidden. It stays false when just an
            // ancestor is invisible, so a bar in use under a hidden window isn't taken.
            QWidget *frame = bar->parentWidget();
            if (!frame || (frame != replaced && frame->isHidden())) {
                bar->setMessage(text, std::move(action));
                return bar;
            }
        }
        auto *bar = new SnackBar(text, std::move(action));
        m_bars.append(bar);
        return bar;
    }

    bool holds(const QWidget *frame) const
    {
        for (const QPointer<SnackBar> &bar : m_bars)
            if (bar && bar->parentWidget() == frame)
                return true;
        return false;
    }

    // The bar fading out under the one replacing it. Only the last one is kept: a quick run of
    // snacks would otherwise leave a stack of half-faded bars under the new one, each drawn through
    // its effect.
    QPointer<QWidget> fading;

private:
    QList<QPointer<SnackBar>> m_bars;
};

}  // namespace

void snack(const QWidget *context, const QString &text, std::optional<SnackAction> action)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return;
    SnackPool *pool = SnackPool::of(host);
    // Ends the previous fade at once. A frame holding a pooled bar is just hidden, which frees the
    // bar for take(); any other frame is deleted. With messages A, B and C in quick succession, C
    // hides A's frame, lets B fade and can come on A's bar.
    if (QWidget *fading = pool->fading) {
        fading->hide();
        if (!pool->holds(fading))
            fading->deleteLater();
    }
    QWidget *current = host->currentSnack();
    QWidget *frame = current ? current->parentWidget() : nullptr;
    // A snack placed directly on the host's root has no frame of its own. Recording the root here
    // would make the next message hide the whole layer.
    pool->fading = frame && frame != host->root() ? frame : nullptr;
    // The current frame must be read before this call, since afterwards the host may no longer
    // report it as the current snack.
    host->hideSnack();
    host->showKeptSnack(pool->take(text, std::move(action), frame), std::chrono::milliseconds(3000),
                        OverlayHost::SnackPlacement{snackMargins(context), 0});
}

// ---- Bleed

Bleed::Bleed(Builder builder, QWidget *parent) : View(parent), m_builder(std::move(builder))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Builds at once so that the content can be measured before it is shown. The margin is worked
    // out again in firstShown() and whenever the screen metrics change, because the widget may not
    // be in its window yet.
    build();
}

void Bleed::build()
{
    const int s = int(std::lround(side(this)));
    // Most metric changes leave the rounded margin as it was, and stopping here spares a rebuild.
    if (s == m_side && m_content)
        return;
    m_side = s;
    // A carousel takes new margins in place, which keeps its items and their state. Any other
    // content is deleted and built again, so the builder must be able to run more than once and
    // state held in that content is lost.
    if (auto *c = qobject_cast<Carousel *>(m_content.data())) {
        c->setSides(QMargins(s, 0, s, 0));
        return;
    }
    delete m_content;
    m_content = m_builder ? m_builder(QMargins(s, 0, s, 0)) : nullptr;
    if (m_content) {
        layout()->addWidget(m_content);
        m_content->show();
    }
}

void Bleed::firstShown()
{
    build();
}

void Bleed::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    if (Scope<ScreenMetrics>::concerns(scope))
        build();
}

// ---- Carousel

Carousel::Carousel(QMargins sides, QList<QWidget *> views, int spacing, QWidget *parent)
    : QScrollArea(parent), m_row(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    // Its items are the Tab stops; the scroller itself would show no focus.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(m_row);
    row->setSpacing(spacing);
    // Ties the row widget to its layout's size hint, so it grows past the viewport and can be
    // scrolled instead of being squeezed into it.
    row->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(m_row);
    m_row->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSides(sides);
    setViews(std::move(views));
    // Focus that the keys bring in from outside the row (the page before it, a wrap from the tab bar)
    // scrolls its item into view too: the scroller only follows Tab moves among its own items.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && KeyboardFocus::keyboardNavigating() && m_row->isAncestorOf(now))
            ensureWidgetVisible(now, 16, 0);
    });
}

void Carousel::setSides(QMargins sides)
{
    m_row->layout()->setContentsMargins(sides.left(), 4, sides.right(), 8);
    refit();
}

// Takes over the new views and deletes the old ones that aren't among them. Going from A, B to B,
// C deletes A, keeps B with its state and adds C. Pointers to dropped views are invalid
// afterwards.
void Carousel::setViews(QList<QWidget *> views)
{
    auto *row = static_cast<QHBoxLayout *>(m_row->layout());
    for (QWidget *old : m_views)
        if (!views.contains(old))
            delete old;
    // Deletes the layout's items, not the widgets they wrap, so the kept views can be added again
    // in the new order.
    while (row->count() > 0)
        delete row->takeAt(0);
    m_views = std::move(views);
    for (QWidget *v : m_views) {
        row->addWidget(v, 0, Qt::AlignTop);
        v->show();
    }
    refit();
}

// The layout is activated first so that the size hint reflects the margins and items just set. The
// fixed height is needed because vertical scroll bars are off and taller items would be cut.
void Carousel::refit()
{
    m_row->layout()->activate();
    m_row->adjustSize();
    setFixedHeight(m_row->sizeHint().height());
}

Carousel *carousel(QMargins sides, QList<QWidget *> views, int spacing)
{
    return new Carousel(sides, std::move(views), spacing);
}

// ---- PageColumn

PageColumn::PageColumn(QWidget *parent, bool tabPage) : QLayout(parent), m_tabPage(tabPage)
{
    setContentsMargins(0, 0, 0, 0);
}

PageColumn::~PageColumn()
{
    // Deletes the layout items. The widgets belong to the parent widget and are deleted with it.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void PageColumn::setBottomRoom(std::optional<int> room)
{
    m_bottomRoom = room;
    invalidate();
}

void PageColumn::addItem(QLayoutItem *item)
{
    m_items << Entry{item, false};
    invalidate();
}

void PageColumn::addWidget(QWidget *widget, bool bleed)
{
    insertWidget(int(m_items.size()), widget, bleed);
}

void PageColumn::insertWidget(int index, QWidget *widget, bool bleed)
{
    // Reparents the widget to the one this layout manages. Creating a QWidgetItem alone wouldn't
    // do that.
    addChildWidget(widget);
    // The index is clamped, so -1 inserts at the front and a number past the end appends.
    m_items.insert(std::clamp<qsizetype>(index, 0, m_items.size()), Entry{new QWidgetItem(widget), bleed});
    invalidate();
}

void PageColumn::addNested(QLayout *layout)
{
    addChildLayout(layout);
    m_items << Entry{layout, false};
    invalidate();
}

void PageColumn::addGap(int height)
{
    insertGap(int(m_items.size()), height);
}

void PageColumn::insertGap(int index, int height)
{
    m_items.insert(std::clamp<qsizetype>(index, 0, m_items.size()),
                   Entry{new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed), false});
    invalidate();
}

QLayoutItem *PageColumn::itemAt(int index) const
{
    // QLayout's contract asks for null outside the range, because callers walk the items until
    // they meet it.
    return index >= 0 && index < m_items.size() ? m_items[index].item : nullptr;
}

QLayoutItem *PageColumn::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index).item;
    invalidate();
    return item;
}

int PageColumn::indexOfWidget(const QWidget *widget) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].item->widget() == widget)
            return i;
    return -1;
}

// Does both measuring and placing, so the two can't disagree. It walks the items downwards and
// returns the total height including insets, and moves items only when apply is true.
int PageColumn::place(const QRect &rect, bool apply) const
{
    const QWidget *context = parentWidget();
    QMargins in = pageInsets(context, m_tabPage);
    if (m_bottomRoom)
        in.setBottom(int(std::lround(ScreenMetrics::of(context).padding.bottom())) + *m_bottomRoom);
    const int s = int(std::lround(side(context)));
    const bool rtl = context && context->layoutDirection() == Qt::RightToLeft;
    int y = rect.top() + in.top();
    // Heights are cached for one width, with -1 for an item not measured yet. Only the width and
    // the number of items are compared, so any other change that affects heights must go through
    // invalidate().
    if (m_cachedWidth != rect.width() || m_cachedHeights.size() != m_items.size()) {
        m_cachedWidth = rect.width();
        m_cachedHeights = QList<int>(m_items.size(), -1);
    }
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const Entry &e = m_items[i];
        QLayoutItem *it = e.item;
        if (QSpacerItem *gap = it->spacerItem()) {
            const int h = gap->sizeHint().height();
            if (apply)
                gap->setGeometry(QRect(rect.left(), y, rect.width(), h));
            y += h;
            continue;
        }
        // A hidden widget takes no room, but gaps added around it are items of their own and stay.
        if (it->isEmpty())
            continue;
        // With a side of 20 in a rect 393 wide, a normal item gets x 20 and width 353, while a
        // bleed item gets x 0 and the full 393.
        const int x = e.bleed ? rect.left() : rect.left() + s;
        const int w = std::max(0, e.bleed ? rect.width() : rect.width() - 2 * s);
        int h = m_cachedHeights[i];
        if (h < 0) {
            h = it->hasHeightForWidth() ? it->heightForWidth(w) : it->sizeHint().height();
            // The upper bound is raised to at least the minimum because std::clamp is undefined
            // when its bounds are reversed.
            h = std::clamp(h, it->minimumSize().height(), std::max(it->minimumSize().height(), it->maximumSize().height()));
            m_cachedHeights[i] = h;
        }
        if (apply) {
            // An item with a smaller maximum width stays at the leading edge. With x 20, w 353 and
            // a maximum of 200, it starts at 20 from left to right and at 20 + 353 - 200 = 173
            // from right to left.
            const int ww = std::min(w, it->maximumSize().width());
            const int xx = rtl ? x + w - ww : x;
            it->setGeometry(QRect(xx, y, ww, h));
        }
        y += h;
    }
    y += in.bottom();
    return y - rect.top();
}

// Drops the cached heights before the base class passes the change on, so a layout pass that
// follows measures the items again.
void PageColumn::invalidate()
{
    m_cachedWidth = -1;
    m_cachedHeights.clear();
    QLayout::invalidate();
}

int PageColumn::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize PageColumn::sizeHint() const
{
    int w = 0;
    for (const Entry &e : m_items)
        if (!e.item->isEmpty())
            w = std::max(w, e.item->sizeHint().width());
    const int width = w + 2 * int(std::lround(side(parentWidget())));
    return QSize(width, heightForWidth(width));
}

QSize PageColumn::minimumSize() const
{
    // A zero minimum keeps a wide item from forcing the page wider than the window.
    return QSize(0, 0);
}

void PageColumn::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

// ---- Page

Page::Page(bool tabPage, QWidget *parent) : QScrollArea(parent), m_column(new QWidget), m_tabPage(tabPage)
{
    setFrameShape(QFrame::NoFrame);
    // Its controls are the Tab stops; the page itself would show no focus.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    m_layout = new PageColumn(m_column, tabPage);
    setWidget(m_column);
    // setWidget turns the background on; the canvas behind shows through.
    m_column->setAutoFillBackground(false);
    // The gutters follow the window, so the bar may not take width from the page: it floats.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bar = new ThinScrollBar(Qt::Vertical, this);
    QScrollBar *own = verticalScrollBar();
    // The scroll area's own bar is never shown but still holds the range and position. The
    // floating bar mirrors it and hides when there is nothing to scroll.
    connect(own, &QScrollBar::rangeChanged, m_bar, [this](int min, int max) {
        m_bar->setRange(min, max);
        m_bar->setPageStep(verticalScrollBar()->pageStep());
        m_bar->setVisible(max > min);
    });
    // The two bars drive each other without looping, because setValue() emits valueChanged only
    // when the value differs.
    connect(own, &QScrollBar::valueChanged, m_bar, &QScrollBar::setValue);
    connect(m_bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    m_bar->hide();
    // The side margins can change while the column's width stays the same, for which the cached
    // heights would still look valid. They are dropped explicitly when the metrics change.
    Scope<ScreenMetrics>::listen(this, [this] {
        m_layout->invalidate();
        m_column->updateGeometry();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && KeyboardFocus::keyboardNavigating() && m_column->isAncestorOf(now))
            reveal(now);
    });
}

void Page::reveal(QWidget *focused)
{
    // Clear of the status bar above and of what covers the page below (the floating tab bar), not just
    // inside the viewport: the page runs on under both.
    const QMargins covered = pageInsets(this, m_tabPage);
    // Takes the page's own 16 back out of the inset, which leaves the status bar, and adds 8 of
    // clearance. A top padding of 24 gives 40 - 16 + 8 = 32.
    const int top = covered.top() - 16 + 8;
    const int bottom = covered.bottom() - (m_tabPage ? 24 : 32) + 8;
    const QRect r(focused->mapTo(m_column, QPoint(0, 0)), focused->size());
    QScrollBar *bar = verticalScrollBar();
    const int shownTop = bar->value() + top;
    const int shownBottom = bar->value() + viewport()->height() - bottom;
    // Scrolls down by no more than brings the item's top to the upper limit. An item reaching 50
    // too low whose top has just 30 to spare moves by 30, so a tall item shows its beginning.
    if (r.bottom() > shownBottom)
        bar->setValue(bar->value() + std::min(r.bottom() - shownBottom, r.top() - shownTop));
    else if (r.top() < shownTop)
        bar->setValue(bar->value() - (shownTop - r.top()));
}

void Page::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The bar lies over the page and isn't part of any layout, so it has to be placed at every
    // resize: at the right edge, or at the left for right-to-left layouts. Raising it keeps it
    // above the viewport.
    m_bar->setGeometry(rtl ? 0 : width() - ThinScrollBar::kThickness, 0, ThinScrollBar::kThickness, height());
    m_bar->raise();
}

void Page::add(QWidget *view)
{
    m_layout->addWidget(view, false);
}

void Page::add(QLayout *layout)
{
    m_layout->addNested(layout);
}

void Page::addBleed(Bleed *bleed)
{
    // A Bleed gets the full width because it puts the side margins inside its own content.
    m_layout->addWidget(bleed, true);
}

void Page::addGap(int height)
{
    m_layout->addGap(height);
}

// ---- Scaffold

Scaffold::Scaffold(QWidget *parent) : View(parent) {}

// Takes ownership of the body and deletes the one it replaces. The new one goes to the bottom of
// the stack, so other children stay above it, and is shown explicitly because Qt leaves a child
// added to a visible parent hidden.
void Scaffold::setBody(QWidget *body)
{
    if (m_body && m_body != body)
        delete m_body;
    m_body = body;
    if (body) {
        body->setParent(this);
        body->setGeometry(rect());
        body->lower();
        body->show();
    }
}

void Scaffold::resizeEvent(QResizeEvent *)
{
    if (m_body)
        m_body->setGeometry(rect());
}

void Scaffold::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), et(this).canvas);
}

// ---- BackHeader

BackHeader::BackHeader(BackHeaderConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_title(new EtText)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_back = new EtIconButton({.icon = QStringLiteral("arrow_back_rounded"),
                               .onTap =
                                   [this] {
                                       // The navigator is looked up at the tap, not at
                                       // construction, when the header may not be inside one yet.
                                       if (Navigator *nav = trackerNavigator(this))
                                           nav->maybePop();
                                   },
                               .semanticLabel = QStringLiteral("Back"),
                               .circle = true,
                               .filled = true});
    m_back->setObjectName(QStringLiteral("etBack"));
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    // With an ignored width hint, a long title can't widen the header and just takes what the back
    // button and trailing view leave.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The empty previous config makes a trailing view given at construction count as new, so it is
    // placed by the same code as a later change.
    configUpdated({});
}

void BackHeader::configUpdated(const BackHeaderConfig &previous)
{
    const BackHeaderConfig &c = config();
    m_title->setConfig(EtTextConfig{.spans = {EtTextSpan{c.title, EtType::section(), &EmberTideColors::ink}}, .maxLines = 1});
    // Compares pointers, so a config that changes the title alone leaves the trailing view where
    // it is.
    if (previous.trailing != c.trailing) {
        ChildSlot::replace(this, {previous.trailing}, {c.trailing});
        if (c.trailing) {
            static_cast<QHBoxLayout *>(layout())->addWidget(c.trailing, 0, Qt::AlignVCenter);
            c.trailing->show();
        }
    }
}

}  // namespace EmberTide
