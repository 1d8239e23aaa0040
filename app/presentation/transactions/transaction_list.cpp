/*
 * Draws a scrolling history of events grouped by day and turns taps and keys into activations. The
 * model flattens the days into rows between a header and a footer, and the delegate sizes and
 * paints them with the static row painters, asking the list for cached texts and pixmaps. The
 * header is a real widget on row 0, so that row must survive every update. The page insets live in
 * the list: the sides narrow the painted column, the top goes into the header's margins and the
 * bottom becomes the footer's height. Mouse, keyboard and focus handling share the rule that only
 * event rows can be pressed, made current by the cursor keys or activated.
 */
#include "presentation/transactions/transaction_list.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tabular_figures.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "presentation/notifications/app_icon_image.h"
#include "presentation/notifications/event_badge.h"
#include "presentation/notifications/event_format.h"
#include "presentation/notifications/format_money.h"
#include "presentation/notifications/store_icon.h"
#include "presentation/page/lark_layout.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <cmath>

namespace {

const QString kListDot = QStringLiteral(" · ");

// A rectangle laid out left to right, placed in the mirrored position right-to-left.
QRectF mirrored(const QRectF &r, const QRectF &within, bool rtl)
{
    // The distance to one edge becomes the distance to the other. Within 10 to 310, a box at 250
    // to 300 moves to 20 to 70, so its gap of 10 on the right is now on the left.
    if (!rtl)
        return r;
    QRectF m = r;
    m.moveLeft(within.left() + within.right() - r.right());
    return m;
}

// Rounded up to whole pixels. The height and paint methods both use it, so a row's measured height
// matches what is drawn in it.
qreal lineHeight(const QFont &f) { return std::ceil(QFontMetricsF(f).height()); }

// The badge's own height (its text at 11 points with 3 above and below).
qreal badgeHeight(const QFont &base)
{
    QFont f = base;
    f.setPixelSize(11);
    f.setWeight(QFont::ExtraBold);
    return 6 + QFontMetricsF(f).height();
}

// Sizes the rows and paints the day and event rows, reading everything it needs from the list that
// owns it. The row kind decides the height, and the same static classes supply both height and
// painting.
class TransactionDelegate : public QStyledItemDelegate {
public:
    explicit TransactionDelegate(TransactionList *list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int width = m_list->viewport()->width();
        const TransactionListModel::Item &item = m_list->listModel()->item(index.row());
        switch (item.kind) {
        case TransactionListModel::Kind::header: {
            QWidget *header = m_list->header();
            // A widget without height-for-width answers with a negative number, which is raised to
            // 0. The result depends on the viewport's width, so a resize must ask for it again.
            return QSize(width, header ? std::max(0, header->heightForWidth(width)) : 0);
        }
        case TransactionListModel::Kind::day:
            return QSize(width, TransactionsScreen::DaySection::height(m_list->font()));
        case TransactionListModel::Kind::event:
            return QSize(width, TransactionsScreen::TransactionRow::height(m_list->font()));
        case TransactionListModel::Kind::footer:
            // The footer is an empty row that leaves the page's bottom inset below the last event.
            return QSize(width, int(std::ceil(m_list->padding().bottom())));
        }
        return QSize(width, 0);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TransactionListModel::Item &item = m_list->listModel()->item(index.row());
        // The header paints itself as a widget and the footer stays blank, so neither needs the
        // delegate.
        if (item.kind != TransactionListModel::Kind::day && item.kind != TransactionListModel::Kind::event)
            return;
        const QRectF column = m_list->columnRect(option.rect);
        const LarkColors colors = lark(m_list);
        const bool rtl = m_list->layoutDirection() == Qt::RightToLeft;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (item.kind == TransactionListModel::Kind::day) {
            TransactionsScreen::DaySection::paint(*painter, column, m_list->dayLabelFor(item.day),
                                                  m_list->totalsFor(item.day), colors, m_list->font(), rtl);
        } else {
            // Not null here, because the kind was checked above, so it can be dereferenced below.
            const AlertEvent *event = m_list->listModel()->event(index.row());
            const AppLocalizations &texts = l10n(m_list);
            TransactionsScreen::TransactionRow::Paint row;
            row.event = event;
            row.amount = amountText(texts, *event);
            row.icon = m_list->iconFor(*event);
            row.badge = m_list->badgeFor(*event);
            row.first = item.first;
            row.last = item.last;
            row.hovered = option.state.testFlag(QStyle::State_MouseOver);
            row.pressed = m_list->pressedRow() == index.row();
            // The ring needs all three: the list has focus, this is the current row, and the user
            // is navigating by keyboard. A click also makes a row current but should not by itself
            // draw a ring.
            row.focused = m_list->hasFocus() && m_list->currentIndex().row() == index.row()
                          && KeyboardFocus::keyboardNavigating();
            TransactionsScreen::TransactionRow::paint(*painter, column, row, texts, colors, m_list->font(), rtl);
        }
        painter->restore();
    }

    // The header fills its whole row.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

    // Lets the list report a changed row height. Views connect to this signal and lay their items
    // out again.
    void changed(const QModelIndex &index) { emit sizeHintChanged(index); }

private:
    TransactionList *m_list;
};

}  // namespace

// ---- day heading

QFont TransactionsScreen::DaySection::font(const QFont &base) { return larkTextStyle(17, 600).font(base); }

int TransactionsScreen::DaySection::height(const QFont &base)
{
    // Each term is a whole number, since the line height is already rounded up, so the conversion
    // to int loses nothing.
    return int(kAbove + lineHeight(font(base)) + kBelow);
}

void TransactionsScreen::DaySection::paint(QPainter &p, const QRectF &rect, const QString &label,
                                           const QString &totals, const LarkColors &colors, const QFont &base,
                                           bool rtl)
{
    const QFont f = font(base);
    const QFontMetricsF fm(f);
    const QRectF line(rect.left() + kInset, rect.top() + kAbove, rect.width() - 2 * kInset, lineHeight(f));
    p.setFont(f);
    p.setPen(colors.inkMuted);
    qreal totalsWidth = 0;
    if (!totals.isEmpty()) {
        // Totals are placed first and may take at most half the line; the label gets the rest. In
        // a row 332 wide the line is 300, so totals 200 wide are elided to 150, and after the gap
        // of 8 the label has 142.
        totalsWidth = std::min(line.width() / 2, fm.horizontalAdvance(totals));
        const QRectF at = mirrored(QRectF(line.right() - totalsWidth, line.top(), totalsWidth, line.height()), line, rtl);
        p.drawText(at, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(totals, Qt::ElideRight, at.width()));
        totalsWidth += 8;
    }
    const QRectF at = mirrored(QRectF(line.left(), line.top(), line.width() - totalsWidth, line.height()), line, rtl);
    p.drawText(at, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(label, Qt::ElideRight, at.width()));
}

// ---- event row

QFont TransactionsScreen::TransactionRow::titleFont(const QFont &base) { return larkTextStyle(16, 500).font(base); }
QFont TransactionsScreen::TransactionRow::subtitleFont(const QFont &base) { return larkTextStyle(14).font(base); }
QFont TransactionsScreen::TransactionRow::amountFont(const QFont &base) { return larkTextStyle(16).font(base); }

int TransactionsScreen::TransactionRow::height(const QFont &base)
{
    // The tallest of the three columns sets the height, so larger fonts make the row grow. With a
    // middle of 44 and a trailing column of 47, the icon's 52 wins and the row is 12 + 52 + 12 =
    // 76 high.
    const qreal middle = lineHeight(titleFont(base)) + 3 + lineHeight(subtitleFont(base));
    const qreal trailing = std::max(lineHeight(amountFont(base)), kChevron) + 4 + badgeHeight(base);
    return int(std::ceil(kTop + std::max({kIcon, middle, trailing}) + kBottom));
}

QString TransactionsScreen::TransactionRow::title(const AlertEvent &event)
{
    if (!event.product.isEmpty())
        return event.product;
    if (!event.title.isEmpty())
        return event.title;
    return event.sourceName;
}

QString TransactionsScreen::TransactionRow::subtitle(const AppLocalizations &texts, const AlertEvent &event)
{
    QStringList parts{clockTime(event.at)};
    if (!event.app.isEmpty())
        parts << event.app;
    // The app is left out when empty, so no doubled separator appears, but this part is always
    // added, with the source name standing in for a missing store.
    parts << (event.store.isEmpty() ? event.sourceName : event.store);
    if (event.isSandbox())
        parts << texts.sandbox();
    return parts.join(kListDot);
}

void TransactionsScreen::TransactionRow::paint(QPainter &p, const QRectF &rect, const Paint &row,
                                               const AppLocalizations &texts, const LarkColors &colors,
                                               const QFont &base, bool rtl)
{
    // This row's share of its day's card: the corners only on the first and last rows.
    const qreal r = kRadius;
    // Moving the sides in by half a pixel centres the 1-pixel outline on whole pixels, which keeps
    // it sharp.
    QRectF card = rect.adjusted(0.5, 0, -0.5, 0);
    // Where the card continues into a neighbouring row, the shape runs two radii past this row,
    // and the clip below cuts off its rounded end. A middle row at 100 to 176 gets a shape from 52
    // to 224, so only straight sides show.
    card.setTop(row.first ? rect.top() + 0.5 : rect.top() - 2 * r);
    card.setBottom(row.last ? rect.bottom() + 0.5 : rect.bottom() + 2 * r);
    QPainterPath shape;
    shape.addRoundedRect(card, r - 0.5, r - 0.5);
    p.save();
    p.setClipRect(rect);
    p.fillPath(shape, colors.fill);
    if (row.hovered || row.pressed) {
        QColor overlay = colors.ink;
        overlay.setAlphaF(row.pressed ? 0.1f : 0.05f);
        QPainterPath highlight;
        highlight.addRoundedRect(rect, kRadius, kRadius);
        // The highlight is rounded on every row, and the intersection keeps it inside the card's
        // outline. Pressed is the stronger tint and wins over hovered.
        p.fillPath(highlight.intersected(shape), overlay);
    }
    p.strokePath(shape, QPen(colors.line, 1));
    p.restore();
    if (!row.first) {
        // Starts after the indent and stops 1 short of the far side, where the card's outline
        // runs. In a row 400 wide it covers 76 to 399, or 1 to 324 when mirrored.
        const QRectF divider = mirrored(QRectF(rect.left() + kDividerIndent, rect.top(), rect.width() - kDividerIndent - 1, 1),
                                        rect, rtl);
        p.fillRect(divider, colors.line);
    }

    const QRectF inner(rect.left() + kLeft, rect.top() + kTop, rect.width() - kLeft - kRight,
                       rect.height() - kTop - kBottom);
    // Boxes are mirrored within the whole row rather than within inner, so the unequal side
    // paddings of 14 and 10 change sides too.
    const auto place = [&](const QRectF &box) { return mirrored(box, rect, rtl); };

    // Leading: the store icon.
    if (!row.icon.isNull()) {
        const QSizeF size = row.icon.deviceIndependentSize();
        const QRectF box = place(QRectF(inner.left(), inner.top() + (inner.height() - size.height()) / 2, size.width(),
                                        size.height()));
        p.drawPixmap(box.topLeft(), row.icon);
    }

    // Trailing: amount and chevron over the badge, at the trailing edge.
    const QFont amount = amountFont(base);
    // The width is measured with the same tabular figures that draw the amount, so the box fits
    // the text. An empty amount takes no room, but the chevron keeps its place.
    const qreal amountWidth = row.amount.isEmpty() ? 0 : std::ceil(TabularFigures::width(amount, row.amount));
    const QSizeF badge = row.badge.isNull() ? QSizeF() : row.badge.deviceIndependentSize();
    const qreal topLine = std::max(lineHeight(amount), kChevron);
    const qreal trailingWidth = std::max(amountWidth + kChevron, badge.width());
    const qreal trailingHeight = topLine + 4 + badge.height();
    const qreal ty = inner.top() + (inner.height() - trailingHeight) / 2;
    const qreal right = inner.right();
    if (amountWidth > 0) {
        const QRectF box = place(QRectF(right - kChevron - amountWidth, ty, amountWidth, topLine));
        // The amount may be absent, so it is tested before its sign is read.
        p.setPen(row.event && row.event->amount && *row.event->amount < 0 ? colors.danger : colors.inkMuted);
        TabularFigures::draw(p, box, Qt::AlignCenter, amount, row.amount);
    }
    MaterialIcons::paint(p, place(QRectF(right - kChevron, ty, kChevron, topLine)),
                         QStringLiteral("chevron_right"), kChevron,
                         colors.inkSubtle);
    if (!row.badge.isNull()) {
        const QRectF box = place(QRectF(right - badge.width(), ty + topLine + 4, badge.width(), badge.height()));
        p.drawPixmap(box.topLeft(), row.badge);
    }

    // Middle: title over subtitle, each one line with an ellipsis.
    const qreal left = inner.left() + kIcon + kIconGap;
    // The texts get what the icon and trailing column leave. In a row 400 wide with a trailing
    // width of 80, the text starts at 14 + 52 + 12 = 78 and has 390 - 80 - 8 - 78 = 224. A very
    // narrow row gives 0 rather than a negative width.
    const qreal width = std::max<qreal>(0, right - trailingWidth - 8 - left);
    const QFont titleF = titleFont(base);
    const QFont subF = subtitleFont(base);
    const qreal th = lineHeight(titleF);
    const qreal sh = lineHeight(subF);
    const qreal my = inner.top() + (inner.height() - (th + 3 + sh)) / 2;
    const int align = int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter) | Qt::TextSingleLine;
    if (row.event) {
        p.setFont(titleF);
        p.setPen(colors.ink);
        p.drawText(place(QRectF(left, my, width, th)), align,
                   QFontMetricsF(titleF).elidedText(title(*row.event), Qt::ElideRight, width));
        p.setFont(subF);
        p.setPen(colors.inkMuted);
        p.drawText(place(QRectF(left, my + th + 3, width, sh)), align,
                   QFontMetricsF(subF).elidedText(subtitle(texts, *row.event), Qt::ElideRight, width));
    }
    if (row.focused)
        KeyboardFocus::paintRing(p, rect, kRadius, colors.ink);
}

// ---- model

TransactionListModel::TransactionListModel(QObject *parent) : QAbstractListModel(parent)
{
    // Header and footer exist from the start, so row 0 can take the header widget before any days
    // arrive.
    m_items.push_back(Item{Kind::header});
    m_items.push_back(Item{Kind::footer});
}

// Builds the new rows aside, then swaps them in as one removal and one insertion. Days with 2 and
// 1 events give: 0 header, 1 day, 2 and 3 events, 4 day, 5 event, 6 footer. An empty list gives
// just header and footer.
void TransactionListModel::setDays(QList<TransactionsScreen::Day> days)
{
    std::vector<Item> items;
    items.push_back(Item{Kind::header});
    int n = 0;
    for (int d = 0; d < days.size(); ++d) {
        items.push_back(Item{Kind::day, d});
        const int count = int(days[d].events.size());
        // The first and last flags round the card's corners; a day's only event has both.
        for (int e = 0; e < count; ++e, ++n)
            items.push_back(Item{Kind::event, d, e, e == 0, e == count - 1});
    }
    items.push_back(Item{Kind::footer});
    Q_UNUSED(n);

    // The header row stays, so its view does too.
    const int old = int(m_items.size());
    if (old > 1) {
        // A model reset would make the view drop its index widgets, and the header with them.
        // Removing only rows 1 and up keeps row 0 and its widget.
        beginRemoveRows({}, 1, old - 1);
        m_items.resize(1);
        m_days.clear();
        endRemoveRows();
    }
    // The footer is always among the new rows, so this range is never empty, even without days.
    beginInsertRows({}, 1, int(items.size()) - 1);
    m_days = std::move(days);
    m_items = std::move(items);
    endInsertRows();
}

// The pointer leads into m_days and is valid only until the next setDays. Any row number may be
// passed: one out of range or of another kind gives null, which callers use as their test for an
// event row.
const AlertEvent *TransactionListModel::event(int row) const
{
    if (row < 0 || row >= int(m_items.size()))
        return nullptr;
    const Item &i = m_items[std::size_t(row)];
    if (i.kind != Kind::event)
        return nullptr;
    return &m_days[i.day].events[i.event];
}

int TransactionListModel::rowOfEvent(int n) const
{
    for (int row = 0; row < int(m_items.size()); ++row)
        if (m_items[std::size_t(row)].kind == Kind::event && n-- == 0)
            return row;
    return -1;
}

int TransactionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant TransactionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const Item &i = item(index.row());
    if (i.kind == Kind::event)
        return TransactionsScreen::TransactionRow::title(m_days[i.day].events[i.event]);
    return {};
}

Qt::ItemFlags TransactionListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    if (item(index.row()).kind == Kind::event)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Other rows stay enabled but cannot be selected; moveCursor is what keeps the keyboard off
    // them.
    return Qt::ItemIsEnabled;
}

// ---- view

TransactionList::TransactionList(QWidget *parent) : QListView(parent), m_model(new TransactionListModel(this))
{
    setObjectName(QStringLiteral("transactionList"));
    setModel(m_model);
    // Must be set before refreshPadding below, which may reach headerChanged and its cast to this
    // delegate.
    setItemDelegate(new TransactionDelegate(this));
    setFrameShape(QFrame::NoFrame);
    // Nothing is ever selected; the current index alone marks the keyboard's row.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    // Heights differ by row kind, so the view must ask for each row's size.
    setUniformItemSizes(false);
    // Rows need mouse moves without a pressed button to show their hover tint.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    ThinScrollBar::install(this);
    verticalScrollBar()->setSingleStep(24);
    // The page's backdrop shows through, as on every scrolling page.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    viewport()->setPalette(clear);
    // One hidden badge serves as the stamp for every badge pixmap; badgeFor sets its event before
    // each rendering.
    m_badge = new EventBadge(AlertEvent{}, this);
    m_badge->hide();
    followTheme(this, [this] {
        // The cached pixmaps have the old theme's colours painted in, so they must go before the
        // repaint.
        dropCaches();
        viewport()->update();
    });
    refreshPadding();
}

void TransactionList::setHeader(QWidget *header)
{
    m_header = header;
    // The view takes ownership of the widget and keeps it on row 0 as the list scrolls.
    setIndexWidget(m_model->index(0), header);
    refreshPadding();
    // Needed even after refreshPadding, which returns early when the new header already has the
    // right margins.
    headerChanged();
}

void TransactionList::headerChanged()
{
    // The cast relies on the delegate set in the constructor; installing a delegate of another
    // type would break it.
    static_cast<TransactionDelegate *>(itemDelegate())->changed(m_model->index(0));
}

void TransactionList::setDays(QList<TransactionsScreen::Day> days)
{
    // Labels and totals are keyed by the day's position, which may now mean another day. The
    // pressed row is forgotten too, so a release cannot activate whatever row took its place.
    // Pixmaps stay, being keyed by look.
    m_dayLabels.clear();
    m_totals.clear();
    m_pressed = -1;
    m_model->setDays(std::move(days));
}

QRect TransactionList::columnRect(const QRect &itemRect) const
{
    const int left = int(std::round(m_padding.left()));
    const int right = int(std::round(m_padding.right()));
    // Only the sides shrink; the row's full height is kept. With 40.4 on each side, a row 800 wide
    // gives a column at 40 that is 720 wide. Insets wider than the row give a width of 0.
    return QRect(itemRect.left() + left, itemRect.top(), std::max(0, itemRect.width() - left - right), itemRect.height());
}

int TransactionList::eventRowAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || m_model->item(index.row()).kind != TransactionListModel::Kind::event)
        return -1;
    // A row spans the whole viewport, but its card does not: points in the side margins count as
    // no row.
    return columnRect(visualRect(index)).contains(point) ? index.row() : -1;
}

// Reads the page insets again and spreads them to the header, the painted column and the footer.
// It is called from many events, so it does nothing when all values are unchanged.
void TransactionList::refreshPadding()
{
    const QMarginsF padding = LarkLayout::scrollPadding(this, false, TransactionsScreen::kMaxWidth);
    const QMargins m = padding.toMargins();
    const QMargins headerMargins(m.left(), m.top(), m.right(), 0);
    // The header's margins are compared on their own, because a newly set header needs them even
    // if the insets stayed the same. Its bottom margin is 0, as the bottom inset belongs to the
    // footer.
    const bool headerStale = m_header && m_header->layout() && m_header->layout()->contentsMargins() != headerMargins;
    if (padding == m_padding && !headerStale)
        return;
    m_padding = padding;
    if (headerStale)
        m_header->layout()->setContentsMargins(headerMargins);
    // The footer's height may have changed as well as the header's, so all rows are laid out
    // again.
    scheduleDelayedItemsLayout();
    headerChanged();
}

// Insets are refreshed before the base class handles the event, and the event always goes on to
// it.
bool TransactionList::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::LayoutDirectionChange:
        refreshPadding();
        break;
    default:
        if (event->type() == ScopeChangeEvent::eventType())
            refreshPadding();
        break;
    }
    return QListView::event(event);
}

void TransactionList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    refreshPadding();
    // The header's height follows its width, which can change while the insets stay equal, so
    // refreshPadding alone would miss it.
    headerChanged();
}

// Only the snapshots go. The StoreIcon views are kept and rendered anew, so their icons need not
// be fetched again.
void TransactionList::dropCaches()
{
    m_iconPixmaps.clear();
    m_badgePixmaps.clear();
}

QPixmap TransactionList::iconFor(const AlertEvent &event)
{
    // Events with the same app icon, store glyph and country flag look alike and share one view
    // and one pixmap.
    const QString key = event.appIcon + u'|' + StoreIcon::glyphFor(event.store) + u'|' + countryFlag(event.country);
    const qreal dpr = viewport()->devicePixelRatioF();
    auto cached = m_iconPixmaps.constFind(key);
    // A pixmap made for another pixel ratio would look blurred, so moving to a different screen
    // renders it afresh.
    if (cached != m_iconPixmaps.constEnd() && qFuzzyCompare(cached->devicePixelRatio(), dpr))
        return *cached;
    StoreIcon *view = m_icons.value(key);
    if (!view) {
        // One view per look: it fetches the app's icon once, and is painted from its snapshot.
        view = new StoreIcon(event, this);
        view->hide();
        m_icons.insert(key, view);
        for (QObject *child : view->children()) {
            auto *image = dynamic_cast<AppIconImage *>(child);
            // The fallback's hiding is the sign that the real icon has arrived; eventFilter waits
            // for it.
            if (image && image->fallback())
                image->fallback()->installEventFilter(this);
        }
        view->setProperty("iconKey", key);
    }
    // Sized in device pixels and rounded up so no edge is cut: a view 45 wide at ratio 1.5 needs
    // 67.5, so it gets 68.
    QPixmap pm(QSize(int(std::ceil(view->width() * dpr)), int(std::ceil(view->height() * dpr))));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    // Without the window-background flag the untouched parts stay transparent, and the card shows
    // through them.
    view->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    m_iconPixmaps.insert(key, pm);
    return pm;
}

QPixmap TransactionList::badgeFor(const AlertEvent &event)
{
    const BadgeDescription badge = BadgeDescription::of(event);
    // The null pixmap tells the row painter to draw no badge.
    if (badge.text.isEmpty())
        return {};
    // Text, tone and check mark make up the key, so all events with the same badge share one
    // pixmap.
    const QString key = badge.text + u'|' + QString::number(int(badge.tone)) + (badge.checkMark ? u'✓' : u' ');
    const qreal dpr = viewport()->devicePixelRatioF();
    auto cached = m_badgePixmaps.constFind(key);
    if (cached != m_badgePixmaps.constEnd() && qFuzzyCompare(cached->devicePixelRatio(), dpr))
        return *cached;
    m_badge->setEvent(event);
    // The hidden badge is in no layout, so it must be sized for each new text before its width and
    // height are read.
    m_badge->resize(m_badge->sizeHint());
    QPixmap pm(QSize(int(std::ceil(m_badge->width() * dpr)), int(std::ceil(m_badge->height() * dpr))));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    m_badge->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    m_badgePixmaps.insert(key, pm);
    return pm;
}

QString TransactionList::dayLabelFor(int day)
{
    auto it = m_dayLabels.constFind(day);
    if (it != m_dayLabels.constEnd())
        return *it;
    // Worked out on first use and kept until setDays. An index out of range gives a default Day
    // instead of failing.
    const QString label = dayLabel(this, m_model->days().value(day).day);
    m_dayLabels.insert(day, label);
    return label;
}

QString TransactionList::totalsFor(int day)
{
    auto it = m_totals.constFind(day);
    if (it != m_totals.constEnd())
        return *it;
    const QString text = TransactionsScreen::totalsText(m_model->days().value(day));
    m_totals.insert(day, text);
    return text;
}

bool TransactionList::eventFilter(QObject *watched, QEvent *event)
{
    // An app icon arrived: its fallback tile steps aside, and the snapshot is taken again.
    if (event->type() == QEvent::HideToParent) {
        for (auto it = m_icons.constBegin(); it != m_icons.constEnd(); ++it) {
            if (it.value()->isAncestorOf(qobject_cast<QWidget *>(watched))) {
                // Only this look's snapshot is dropped; the next paint calls iconFor, which
                // renders the existing view with its new icon. The event itself is not consumed.
                m_iconPixmaps.remove(it.key());
                viewport()->update();
                break;
            }
        }
    }
    return QListView::eventFilter(watched, event);
}

void TransactionList::activateRow(int row)
{
    const AlertEvent *event = m_model->event(row);
    if (!event || !m_activate)
        return;
    // The handler gets a copy, because it may lead to setDays, which would destroy the event
    // inside the model.
    const AlertEvent copy = *event;
    m_activate(copy);
}

// Moves the current index from event to event, passing over headings, header and footer. With
// events on rows 2, 3 and 5, Down from 3 goes to 5. Without a current index the search starts at
// the header, so Down finds the first event.
QModelIndex TransactionList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int rows = m_model->rowCount();
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    const auto isEvent = [this](int row) { return m_model->item(row).kind == TransactionListModel::Kind::event; };
    const auto next = [&](int from, int step) {
        for (int row = from + step; row >= 0 && row < rows; row += step)
            if (isEvent(row))
                return row;
        return -1;
    };
    int target = -1;
    switch (action) {
    case MoveDown:
    case MoveNext:
        target = next(current, 1);
        break;
    case MoveUp:
    case MovePrevious:
        target = next(current, -1);
        if (target < 0)
            scrollToTop();  // the page's title is above the first row
        break;
    case MoveHome:
        target = next(-1, 1);
        scrollToTop();
        break;
    case MoveEnd:
        target = next(rows, -1);
        break;
    default: {
        // The remaining actions, such as paging, take QListView's answer and shift it to an event,
        // first in the direction of travel and then back. Page Down landing on footer row 6 finds
        // nothing below and returns to row 5.
        const QModelIndex base = QListView::moveCursor(action, modifiers);
        const int from = base.isValid() ? base.row() : current;
        target = isEvent(from) ? from : next(from, action == MovePageUp ? -1 : 1);
        if (target < 0)
            target = next(from, action == MovePageUp ? 1 : -1);
        break;
    }
    }
    // With nowhere to go, the current event stays current; without one, the invalid index says
    // there is no target.
    if (target < 0)
        return isEvent(current) ? currentIndex() : QModelIndex();
    return m_model->index(target);
}

void TransactionList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Handled only on an event row, and QListView does not see the key then. Elsewhere the key
        // keeps its normal meaning.
        if (currentIndex().isValid() && m_model->event(currentIndex().row())) {
            activateRow(currentIndex().row());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void TransactionList::setPressed(int row)
{
    if (m_pressed == row)
        return;
    // The delegate reads the pressed row while painting, so the tint appears only with the
    // repaint.
    m_pressed = row;
    viewport()->update();
}

void TransactionList::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    // A press in a margin or on a heading stores -1, and its release then activates nothing.
    if (event->button() == Qt::LeftButton)
        setPressed(eventRowAt(event->position().toPoint()));
}

void TransactionList::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    // Leaving the row cancels the press for good: dragging from row 5 to row 6 and back does not
    // arm it again.
    if (m_pressed >= 0 && eventRowAt(event->position().toPoint()) != m_pressed)
        setPressed(-1);
}

void TransactionList::mouseReleaseEvent(QMouseEvent *event)
{
    // Saved first, because the pressed state is cleared before the handler runs, and the handler
    // may replace the rows.
    const int pressed = m_pressed;
    QListView::mouseReleaseEvent(event);
    setPressed(-1);
    if (event->button() == Qt::LeftButton && pressed >= 0 && eventRowAt(event->position().toPoint()) == pressed)
        activateRow(pressed);
}

void TransactionList::leaveEvent(QEvent *event)
{
    QListView::leaveEvent(event);
    setPressed(-1);
    // setPressed repaints only on a change, but the hover tint must vanish even when nothing was
    // pressed.
    viewport()->update();
}

void TransactionList::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // Reached by the keyboard: the ring goes on the first row in sight (a click picks its own row).
    const bool byKeys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
                        || event->reason() == Qt::ShortcutFocusReason;
    if (byKeys && (!currentIndex().isValid() || !m_model->event(currentIndex().row()))) {
        // Looks just below the viewport's top edge, in the middle, for the topmost visible row,
        // then walks down to the first event. If none follows, the current index is left alone.
        const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 1));
        int row = top.isValid() ? top.row() : 0;
        while (row < m_model->rowCount() && !m_model->event(row))
            ++row;
        if (row < m_model->rowCount())
            selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void TransactionList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // Repaints both the old and the new current row, so the focus ring moves between them.
    viewport()->update();
}
