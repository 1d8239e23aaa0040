/*
 * Draws the notifications inbox and turns taps, swipes and keys into calls on the cubit. A new
 * state leads to render(), which discards the old content and builds title, chips, hints and list
 * anew. Rows wait in m_pending, and appendRows() makes widgets of them in batches as the user
 * scrolls, with a new card for a new day. RemovableRow wraps a row, moves it under a swipe and
 * reports its removal; the cubit's next state then rebuilds the list. Without a service, or made
 * from a fixed state, the screen has no cubit, so its callbacks test m_cubit first.
 */
#include "presentation/notifications/notifications_screen.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/debug_logger.h"
#include "core/l10n_context.h"
#include "data/services/push_notification_service.h"
#include "data/services/workspace_service.h"
#include "plugins/client/preference_store.h"
#include "presentation/auth/sign_in_screen.h"
#include "presentation/notifications/app_icon_image.h"
#include "presentation/notifications/event_format.h"
#include "presentation/notifications/format_money.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/notifications/notifications_cubit.h"
#include "presentation/settings/data_mode_info_dialog.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/sales_common/confirm.h"
#include "presentation/sales_common/load_failure.h"
#include "presentation/sales_common/time_ago.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/view_guard.h"
#include "toolkit/scope.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

const QString kScreenDot = QStringLiteral(" · ");

QColor screenWithAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

QVBoxLayout *screenColumn(QWidget *host, int spacing = 0)
{
    auto *c = new QVBoxLayout(host);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

// The local calendar day a row falls under.
QDate localDay(const NotificationItem &item) { return item.at.toLocalTime().date(); }

// The event goes first, and a push is asked for its sale only when the row has no event. Icon,
// amount, title and meta line of a row all rest on this one answer.
std::optional<AlertEvent> saleOf(const NotificationItem &item)
{
    if (item.event)
        return item.event;
    if (item.push)
        return item.push->sale();
    return std::nullopt;
}

// Text wrapped to the width and cut after a number of lines, the last one ending in an ellipsis.
class ClampedText : public View {
public:
    ClampedText(QString text, TextStyle style, QColor LarkColors::*token, int maxLines)
        : m_text(std::move(text)), m_style(std::move(style)), m_token(token), m_maxLines(maxLines)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QString text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    // Rounded up so the last line is not cut: two lines of 18.2 give 37.
    int heightForWidth(int width) const override { return int(std::ceil(lines(width).size() * lineHeight())); }
    QSize sizeHint() const override { return QSize(200, heightForWidth(200)); }
    // A minimum width of 0 lets the text shrink with its row, and the lines wrap anew.
    QSize minimumSizeHint() const override { return QSize(0, int(std::ceil(lineHeight()))); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(textFont());
        p.setPen(lark(this).*m_token);
        const qreal h = lineHeight();
        // The side is already chosen from the widget's direction; AlignAbsolute keeps Qt from
        // mirroring it a second time, so lines of either script start at the same edge.
        const Qt::Alignment align = Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        qreal y = 0;
        for (const QString &line : lines(width())) {
            p.drawText(QRectF(0, y, width(), h), int(align | Qt::AlignVCenter), line);
            y += h;
        }
    }

private:
    QFont textFont() const { return m_style.font(font()); }
    qreal lineHeight() const { return m_style.lineHeight(textFont()); }

    // Layouts ask for the height at the same width many times.
    QStringList lines(int width) const
    {
        if (width == m_cachedWidth)
            return m_cachedLines;
        m_cachedWidth = width;
        m_cachedLines = layOut(width);
        return m_cachedLines;
    }

    // Breaks the whole text into lines first and then hands out at most m_maxLines. With a limit
    // of 2 and text that needs 5 lines, the first line is its own span, while the second takes the
    // whole remaining text and is cut to the width with an ellipsis. Text that needs exactly 2
    // lines gets none. Empty text or a width of 0 gives no lines, and so a height of 0.
    QStringList layOut(int width) const
    {
        QStringList out;
        if (m_text.isEmpty() || width <= 0)
            return out;
        const QFont f = textFont();
        QTextLayout layout(m_text, f);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QPair<int, int>> spans;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            spans.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        const QFontMetricsF metrics(f);
        for (int i = 0; i < spans.size() && i < m_maxLines; ++i) {
            if (i == m_maxLines - 1 && spans.size() > m_maxLines) {
                // simplified() folds breaks and runs of blanks into single spaces, as the rest
                // must be cut as one line.
                const QString rest = m_text.mid(spans[i].first).simplified();
                out << metrics.elidedText(rest, Qt::ElideRight, width);
            } else {
                // The blank at a wrap point belongs to the span; trimming keeps it from shifting
                // right-aligned text.
                out << m_text.mid(spans[i].first, spans[i].second).trimmed();
            }
        }
        return out;
    }

    QString m_text;
    TextStyle m_style;
    QColor LarkColors::*m_token;
    int m_maxLines;
    // Matches no real width, so the first request lays the text out.
    mutable int m_cachedWidth = -1;
    mutable QStringList m_cachedLines;
};

// The kind on its colour at 14 % in a rounded square.
class KindSquare : public View {
public:
    explicit KindSquare(NotificationKind kind) : m_kind(std::move(kind)) { setFixedSize(42, 42); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = lark(this).*m_kind.token;
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(tile, screenWithAlpha(tone, 0.14));
        MaterialIcons::paint(p, QRectF(rect()), m_kind.icon, 22, tone);
    }

private:
    NotificationKind m_kind;
};

// The kind in white on a circle of its colour, ringed in the canvas colour.
class CornerBadge : public View {
public:
    explicit CornerBadge(NotificationKind kind) : m_kind(std::move(kind)) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        p.setPen(QPen(c.canvas, 2));
        p.setBrush(c.*m_kind.token);
        // The 2-wide pen reaches 1 to each side of the outline, so the circle is drawn 1 inside
        // the edge and the ring just fits the 20 square.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        MaterialIcons::paint(p, QRectF(rect()), m_kind.icon, 11, Qt::white);
    }

private:
    NotificationKind m_kind;
};

// The row's leading icon: the kind square, or the app's icon with the kind in its bottom-end corner.
// 46 wide, so the badge can reach past the 42-point icon.
class KindIcon : public QWidget {
public:
    KindIcon(const NotificationKind &kind, const QString &appIcon)
    {
        setFixedSize(46, 46);
        setObjectName(QStringLiteral("kindIcon"));
        setAccessibleName(kind.icon);
        // Without an app icon the kind square fills the place by itself, and m_badge stays null,
        // which place() allows for.
        if (appIcon.isEmpty()) {
            (new KindSquare(kind))->setParent(this);
            return;
        }
        auto *image = new AppIconImage(appIcon, 42, new KindSquare(kind), this);
        image->setObjectName(QStringLiteral("appIcon"));
        m_badge = new CornerBadge(kind);
        m_badge->setParent(this);
        m_badge->setObjectName(QStringLiteral("cornerBadge"));
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // The size is fixed, so a change of direction brings no resize event and the children must
        // be placed again here.
        if (event->type() == QEvent::LayoutDirectionChange)
            place();
    }

private:
    // The 42-wide icon leaves 4 of the 46 free. Left to right it sits at 0 and the 20-wide badge
    // at 26, which ends at 46; right to left the icon moves to 4 and the badge to 0. Any child
    // widget other than the badge is taken for the icon.
    void place()
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (QObject *child : children()) {
            if (auto *w = qobject_cast<QWidget *>(child); w && w != m_badge)
                w->move(rtl ? 4 : 0, 0);
        }
        if (m_badge)
            m_badge->move(rtl ? 0 : 26, 26);
    }

    QWidget *m_badge = nullptr;
};

class Dot : public View {
public:
    Dot() { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(lark(this).accent);
        p.drawEllipse(QRectF(rect()));
    }
};

// A thin line in the line colour, starting after the icon column.
class IndentedDivider : public View {
public:
    IndentedDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QRect r = rect();
        // Moves just the edge on the icon's side; the other end stays at the widget's edge.
        if (layoutDirection() == Qt::RightToLeft)
            r.setRight(r.right() - NotificationsScreen::kDividerIndent);
        else
            r.setLeft(NotificationsScreen::kDividerIndent);
        QPainter(this).fillRect(r, lark(this).line);
    }
};

// A card with an icon, a text and, when given, a small secondary button.
QWidget *hint(const QString &icon, const QString &text, const QString &button, std::function<void()> onTap,
              LarkButton **made)
{
    auto *inner = new QWidget;
    auto *r = new QHBoxLayout(inner);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(12);
    r->addWidget(new LarkIcon(icon, 20, &LarkColors::inkMuted), 0, Qt::AlignVCenter);
    auto *label = new LarkText(text, larkTextStyle(14, 400, {}, 1.35), &LarkColors::inkMuted);
    label->setObjectName(QStringLiteral("hintText"));
    r->addWidget(label, 1, Qt::AlignVCenter);
    // An empty button text gives a card without a button, and *made is then left as it was;
    // render() sets m_details to null beforehand for that reason.
    if (!button.isEmpty()) {
        auto *b = new LarkButton(LarkButtonConfig{.label = button,
                                                  .onTap = std::move(onTap),
                                                  .variant = LarkButtonVariant::secondary,
                                                  .size = LarkButtonSize::small});
        b->setObjectName(QStringLiteral("hintButton"));
        r->addWidget(b, 0, Qt::AlignVCenter);
        if (made)
            *made = b;
    }
    auto *card = new LarkCard(LarkCardConfig{inner, QMargins(14, 12, 14, 12)});
    card->setObjectName(QStringLiteral("hint"));
    return card;
}

}  // namespace

// ------------------------------------------------------------------------------------ Kind

NotificationKind NotificationKind::of(const NotificationItem &item)
{
    // The order of the tests decides. A row without a sale is an update. Refunds and billing
    // issues come before the amount test, so -4.99 gives "undo" rather than "payments", as does a
    // refund label without an amount. An amount of 0 is still an amount and gives "payments". The
    // test icon is thus left for sales that have no amount and are no trial.
    const std::optional<AlertEvent> sale = saleOf(item);
    if (!sale)
        return {QStringLiteral("campaign"), &LarkColors::accent};
    // The label search is case-sensitive and finds "Refund" anywhere in the text, while the
    // billing label must match as a whole.
    if (sale->amount.value_or(0) < 0 || sale->label.contains(QLatin1String("Refund"))
        || sale->label == QLatin1String("Billing issue"))
        return {QStringLiteral("undo"), &LarkColors::danger};
    if (sale->amount || sale->label == QLatin1String("Trial"))
        return {QStringLiteral("payments"), &LarkColors::success};
    if (sale->isTest())
        return {QStringLiteral("science"), &LarkColors::inkMuted};
    return {QStringLiteral("receipt"), &LarkColors::inkMuted};
}

// ------------------------------------------------------------------------------------ Row

NotificationRow::NotificationRow(const NotificationItem &item, std::function<void()> onOpen, QWidget *parent)
    : Tappable(parent), m_item(item), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("notificationRow"));
    const std::optional<AlertEvent> s = sale();
    QString appIcon;
    // A sale's own icon is used even when it is empty; the push's data is looked at just for rows
    // without a sale.
    if (s)
        appIcon = s->appIcon;
    else if (m_item.push)
        appIcon = m_item.push->data.value(QStringLiteral("appIcon"));

    auto *r = new QHBoxLayout(this);
    r->setContentsMargins(14, 12, 14, 12);
    r->setSpacing(8);
    m_kind = new KindIcon(NotificationKind::of(m_item), appIcon);
    r->addWidget(m_kind, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(8);
    m_title = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{titleText(), larkTextStyle(15, isBold() ? 700 : 500),
                                                                  &LarkColors::ink}},
                                          .wrap = false,
                                          .elide = true});
    m_title->setObjectName(QStringLiteral("rowTitle"));
    // With an ignored width the title takes what the amount leaves and is elided there; its full
    // length would otherwise count and press on the amount.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleLine->addWidget(m_title, 1);
    if (const QString amount = amountText(); !amount.isEmpty()) {
        TextStyle style = larkTextStyle(15, 700);
        style.tabularFigures = true;
        m_amount = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{amount, style, amountToken()}}, .wrap = false});
        m_amount->setObjectName(QStringLiteral("rowAmount"));
        titleLine->addWidget(m_amount, 0);
    }
    texts->addLayout(titleLine);
    if (!m_item.body.isEmpty()) {
        // At most two lines; the full body is passed on with the item when the row is opened.
        auto *body = new ClampedText(m_item.body, larkTextStyle(14, 400, {}, 1.3), &LarkColors::inkMuted, 2);
        body->setObjectName(QStringLiteral("rowBody"));
        texts->addWidget(body);
    }
    if (const QString meta = metaText(); !meta.isEmpty()) {
        auto *m = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{meta, larkTextStyle(12.5), &LarkColors::inkSubtle}},
                                              .wrap = false,
                                              .elide = true});
        m->setObjectName(QStringLiteral("rowMeta"));
        m->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(m);
    }
    r->addLayout(texts, 1);
    // The flag is read once, here. A changed one shows when render() builds the row anew.
    if (m_item.unread) {
        m_dot = new Dot;
        m_dot->setObjectName(QStringLiteral("unreadDot"));
        r->addWidget(m_dot, 0, Qt::AlignVCenter);
    }
    setAccessibleName(titleText());
}

std::optional<AlertEvent> NotificationRow::sale() const { return saleOf(m_item); }

// An amount of 0 counts as none. The empty result does more than hide the figure: titleText() then
// uses the item's own title.
QString NotificationRow::amountText() const
{
    const std::optional<AlertEvent> s = sale();
    if (!s || !s->amount || *s->amount == 0)
        return QString();
    return formatMoney(*s->amount, s->currency);
}

// The sign alone picks the colour. A row without an amount would get the success colour too, but
// the constructor asks only when there is a text to paint.
QColor LarkColors::*NotificationRow::amountToken() const
{
    const std::optional<AlertEvent> s = sale();
    return s && s->amount.value_or(0) < 0 ? &LarkColors::danger : &LarkColors::success;
}

QString NotificationRow::titleText() const
{
    const std::optional<AlertEvent> s = sale();
    // A non-empty amount text implies a sale, so s may be dereferenced after the first test.
    // Trimming drops the leading space when there is no flag.
    if (!amountText().isEmpty() && !s->label.isEmpty())
        return (countryFlag(s->country) + QLatin1Char(' ') + s->label).trimmed();
    return m_item.title;
}

// The time comes first, then one name: the app, else the workspace, else the sale's source.
// Sandbox and test marks follow and can both appear.
QString NotificationRow::metaText() const
{
    const std::optional<AlertEvent> s = sale();
    QStringList parts{clockTime(m_item.at)};
    if (s && !s->app.isEmpty())
        parts << s->app;
    else if (!m_item.workspaceName.isEmpty())
        parts << m_item.workspaceName;
    else if (s)
        parts << s->sourceName;
    // Localised texts are taken at construction time, which is why a change of language has to
    // rebuild the rows.
    const AppLocalizations &t = l10n(this);
    if (s && s->isSandbox())
        parts << t.sandbox();
    if (s && s->isTest())
        parts << t.testTag();
    // An empty part, such as a source without a name, would leave two separators side by side.
    parts.removeAll(QString());
    return parts.join(kScreenDot);
}

void NotificationRow::activate()
{
    if (m_onOpen)
        m_onOpen();
}

void NotificationRow::paintEvent(QPaintEvent *)
{
    const LarkColors c = lark(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isPressed() || isHovered()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 12, 12);
        // A pressed row takes the stronger tint, 8 % of the ink colour against 4 % for hovering.
        p.fillPath(shape, screenWithAlpha(c.ink, isPressed() ? 0.08 : 0.04));
    }
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()).adjusted(2, 1, -2, -1), 12, c.accent);
}

// ------------------------------------------------------------------------------------ Removable

RemovableRow::RemovableRow(NotificationRow *row, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), m_row(row), m_onRemove(std::move(onRemove)), m_swipeIdle(new QTimer(this))
{
    setObjectName(QStringLiteral("removableRow"));
    m_row->setParent(this);
    // The filter sees the row's events before the row does, so a swipe can be taken over while a
    // plain tap still reaches the row.
    m_row->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_swipeIdle->setSingleShot(true);
    // Wheel events have no release to mark the end of a swipe, so a pause of 160 ms stands for it.
    m_swipeIdle->setInterval(160);
    connect(m_swipeIdle, &QTimer::timeout, this, &RemovableRow::settle);
    followTheme(this, [this] { update(); });
}

QSize RemovableRow::sizeHint() const { return m_row->sizeHint(); }

// The row's body text wraps, so its height depends on the width and is asked of the row itself.
int RemovableRow::heightForWidth(int width) const
{
    return m_row->hasHeightForWidth() ? m_row->heightForWidth(width) : m_row->sizeHint().height();
}

// The offset is counted towards the start edge and is never negative, whichever way the layout
// runs. At 120 the row sits at x -120 left to right and at x 120 right to left. Clamping to the
// width stops the row once it is fully out of sight.
void RemovableRow::setOffset(qreal offset)
{
    m_offset = std::clamp<qreal>(offset, 0, width());
    const int shift = int(std::lround(m_offset));
    m_row->setGeometry(layoutDirection() == Qt::RightToLeft ? shift : -shift, 0, width(), height());
    update();
}

void RemovableRow::settle()
{
    if (m_removed)
        return;
    // More than half the width removes the row: in a row 360 wide, 181 does and exactly 180 slides
    // back.
    if (m_offset > width() / 2.0) {
        // Set before the callback is queued, so a Delete key or a timer that comes later does not
        // report the row twice. The callback waits for the event loop, by when the mouse or timer
        // handler that led here has returned.
        m_removed = true;
        setOffset(width());
        // The holder's new state rebuilds the list, which deletes this row.
        if (m_onRemove)
            QTimer::singleShot(0, this, [this] { m_onRemove(); });
        return;
    }
    setOffset(0);
}

// Follows the row's own events: a press is noted and passed on, a sideways move turns it into a
// drag, and a drag's moves and release are kept from the row. Returning true swallows an event.
bool RemovableRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_row || m_removed)
        return QWidget::eventFilter(watched, event);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            m_removed = true;
            // Called directly, since render() drops the old content with deleteLater(), so this
            // row is still there when the call returns.
            if (m_onRemove)
                m_onRemove();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The press goes on to the row as well, for it may still turn out to be a tap.
            m_pressed = true;
            m_dragging = false;
            m_pressAt = mouse->globalPosition();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        // Positive towards the start edge: left in a left-to-right layout, right in the other. A
        // move from x 300 to 288 gives 12 left to right.
        const qreal towardsStart = rtl ? moved.x() : -moved.x();
        // A drag needs more than 8 towards the start and more sideways than vertical travel: (-12,
        // 5) begins one, (-12, 20) does not.
        if (!m_dragging && towardsStart > 8 && std::abs(moved.x()) > std::abs(moved.y())) {
            m_dragging = true;
            // The row lets go of its press without activating: released far outside itself.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-10000, -10000), QPointF(-10000, -10000),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent() passes through this same filter. With m_pressed still set, the release
            // case would end the drag that has just begun and settle the row; cleared, it lets the
            // event through to the row.
            m_pressed = false;
            QCoreApplication::sendEvent(m_row, &release);
            m_pressed = true;
        }
        if (m_dragging) {
            // A pointer moved back past its starting point gives a negative value, which
            // setOffset() holds at 0.
            setOffset(towardsStart);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        m_pressed = false;
        // After a drag the row has had its release already, so this one is kept from it. Without a
        // drag the release passes on and completes the tap.
        if (m_dragging) {
            m_dragging = false;
            settle();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RemovableRow::wheelEvent(QWheelEvent *event)
{
    // A horizontal touchpad swipe; vertical scrolling goes on to the list.
    const QPoint pixels = event->pixelDelta();
    // Devices without pixel deltas report angles, which are halved: one notch of 120 becomes 60
    // pixels.
    const qreal dx = !pixels.isNull() ? pixels.x() : event->angleDelta().x() / 2.0;
    const qreal dy = !pixels.isNull() ? pixels.y() : event->angleDelta().y() / 2.0;
    // Ignoring the event sends it on to the parent. Equal sideways and vertical parts count as a
    // swipe.
    if (m_removed || dx == 0 || std::abs(dx) < std::abs(dy)) {
        event->ignore();
        return;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    qreal step = rtl ? dx : -dx;
    if (event->inverted())
        step = -step;
    setOffset(m_offset + step);
    // Restarted with each wheel event, so settle() runs 160 ms after the last one.
    m_swipeIdle->start();
    event->accept();
}

void RemovableRow::paintEvent(QPaintEvent *)
{
    if (m_offset <= 0)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Painted on the side the row has moved away from, exactly as wide as the offset.
    const QRectF strip = rtl ? QRectF(0, 0, m_offset, height()) : QRectF(width() - m_offset, 0, m_offset, height());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(strip, lark(this).danger);
    const qreal icon = 24;
    // The icon keeps its place while the strip grows. In a left-to-right row 360 wide it stands at
    // x 316, and the strip reaches its far side at an offset of 44.
    const qreal x = rtl ? 20 : width() - 20 - icon;
    MaterialIcons::paint(p, QRectF(x, (height() - icon) / 2, icon, icon), QStringLiteral("delete"), icon, Qt::white);
}

// The row is in no layout, so this is also what gives it its first geometry. A narrower width
// clamps the offset again.
void RemovableRow::resizeEvent(QResizeEvent *) { setOffset(m_offset); }

// ------------------------------------------------------------------------------------ Screen

NotificationsScreen::NotificationsScreen(std::unique_ptr<WorkspaceService> service, plugins::PreferenceStore *store,
                                         QWidget *parent)
    : View(parent), m_service(std::move(service)), m_store(store)
{
    // The page is complete without a cubit, so construction ends here and no load starts.
    if (!m_service) {
        // No backend configured: nothing can be loaded, which the page says like any failed sync.
        m_state.status = LoadStatus::ready;
        m_state.error = LoadFailure::unreachable();
        build();
        return;
    }
    // No parent is given, because the unique_ptr already owns the cubit. The service is only lent
    // to it and has to outlive it.
    m_cubit = std::make_unique<NotificationsCubit>(m_service.get(), nullptr, store);
    m_state = m_cubit->state();
    connect(m_cubit.get(), &NotificationsCubit::stateChanged, this, [this](const NotificationsState &s) { render(s); });
    // A refused session is told where the user looks for their sales.
    connect(&PushNotificationService::instance(), &PushNotificationService::sessionExpiredChanged, this,
            [this] { render(m_state); });
    // The bar, the scroll view and the first content must exist before the load starts, since its
    // states go straight to render().
    build();
    fireAndForget(m_cubit->load(), QStringLiteral("Notifications load"));
}

NotificationsScreen::NotificationsScreen(const NotificationsState &state, QWidget *parent) : View(parent), m_state(state)
{
    build();
}

NotificationsScreen::~NotificationsScreen()
{
    // The cubit is closed before the service is disposed, so whatever that does to requests under
    // way, no further state reaches a screen being torn down.
    if (m_cubit)
        m_cubit->close();
    if (m_service)
        m_service->dispose();
}

QCoro::Task<void> NotificationsScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    QCoro::Task<QVariant> pushing = nav->push(Route::page(
        [] {
            std::unique_ptr<WorkspaceService> service;
            try {
                service = std::make_unique<WorkspaceService>();
            } catch (const std::exception &e) {
                // Without a configuration the page still shows the device's own notifications.
                DebugLogger::appError(QStringLiteral("Workspace client unavailable"), QString::fromUtf8(e.what()));
            }
            return new NotificationsScreen(std::move(service));
        },
        QStringLiteral("notifications")));
    co_await std::move(pushing);
}

// Makes the lasting parts once: bar, scroll view, refresh and frame. render() replaces just the
// content inside them, and it comes last because it uses the bar buttons, the refresh and the
// scroll view.
void NotificationsScreen::build()
{
    setObjectName(QStringLiteral("notificationsScreen"));
    // Takes focus when nothing inside it wants it, so Esc reaches it.
    setFocusPolicy(Qt::ClickFocus);
    LarkBarButtonConfig markAll;
    markAll.icon = QStringLiteral("done_all");
    markAll.iconSize = 20;
    markAll.onTap = [this] {
        if (m_cubit)
            fireAndForget(m_cubit->markAllRead(), QStringLiteral("Mark all read"));
    };
    m_markAll = new LarkBarButton(markAll);
    m_markAll->setObjectName(QStringLiteral("markAllRead"));
    LarkBarButtonConfig clear;
    clear.icon = QStringLiteral("cleaning_services");
    clear.iconSize = 20;
    clear.onTap = [this] { fireAndForget(confirmClear(), QStringLiteral("Clear notifications")); };
    m_clear = new LarkBarButton(clear);
    m_clear->setObjectName(QStringLiteral("clearInbox"));
    m_bar = new LarkAppBar(LarkAppBarConfig{LarkBarButton::back(this), QString(), {m_markAll, m_clear}});

    m_scroll = new PageScrollView(false, kMaxWidth);
    m_refresh = new PullToRefresh(m_scroll, [this]() -> QCoro::Task<void> {
        if (m_cubit)
            return m_cubit->load();
        // Without a cubit a pull gets a task that is already finished, so the refresh ends at
        // once.
        return []() -> QCoro::Task<void> { co_return; }();
    });
    m_frame = new LarkScaffold(LarkScaffoldConfig{m_refresh, m_bar, nullptr}, this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &NotificationsScreen::appendWhenNearTheEnd);
    // Scrolling alone is not enough: when a batch does not fill the view nothing can be scrolled,
    // and just the change of range can ask for more rows.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &NotificationsScreen::appendWhenNearTheEnd);
    render(m_state);
}

QString NotificationsScreen::subtitle(const AppLocalizations &t, const NotificationsState &state, const QDateTime &now)
{
    const int unread = state.unread();
    // The unread part is always present. After it comes the offline note or, without an error, the
    // age of the last sync; an error thus hides an earlier sync time. Before the first sync there
    // is no second part.
    QStringList parts{unread == 0 ? t.notifAllCaughtUp() : t.notifUnread(unread)};
    if (state.error)
        parts << t.notifOfflineSaved();
    else if (state.syncedAt)
        parts << t.syncedAgo(timeAgo(t, state.syncedAt, now));
    return parts.join(kScreenDot);
}

QList<NotificationDay> NotificationsScreen::groupByDay(const QList<NotificationItem> &rows)
{
    QList<NotificationDay> days;
    QDate last;
    for (const NotificationItem &row : rows) {
        const QDate date = localDay(row);
        // A group opens when the date differs from the row before, so the rows must come sorted by
        // time. Dates of the 9th, 9th and 8th give two groups; in the order 9th, 8th, 9th the 9th
        // would appear twice.
        if (days.isEmpty() || date != last) {
            days.append(NotificationDay{QDateTime(date, QTime(0, 0)), {}});
            last = date;
        }
        days.last().rows.append(row);
    }
    return days;
}

QString NotificationsScreen::emptyText(const AppLocalizations &t, NotificationFilter filter)
{
    switch (filter) {
    case NotificationFilter::updates:
        return t.notifEmptyUpdates();
    case NotificationFilter::sales:
        return t.notifEmptySales();
    case NotificationFilter::all:
        break;
    }
    return t.notifEmptyAll();
}

QString NotificationsScreen::testHint(const AppLocalizations &t, const NotificationsState &state)
{
    // Test mode shows its hint whatever the count. Otherwise the number of hidden rows decides: 0
    // gives no hint, 1 the singular text, 3 the counted one.
    if (state.showTest)
        return t.notifTestModeHint();
    const int hidden = state.hiddenTest();
    if (hidden <= 0)
        return QString();
    return hidden == 1 ? t.notifHiddenTestOne() : t.notifHiddenTest(hidden);
}

// Runs for a new state and also with m_state itself after a change of language or session. Old and
// new rows are not compared; the content is rebuilt as a whole and the focus is put back at the
// end.
void NotificationsScreen::render(const NotificationsState &state)
{
    m_state = state;
    const AppLocalizations &t = l10n(this);

    // Focus on a row follows its id, else stays at its place in the list (a removed row's next one).
    QString focusedId;
    int focusedIndex = -1;
    const QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->row() == focus) {
            focusedId = m_rows[i]->row()->item().id;
            focusedIndex = i;
        }
    }
    // The focus may also sit on a chip or a hint button. Those are not matched with their
    // successors, so the screen itself takes the focus below.
    const bool contentHadFocus = m_content && m_content->isAncestorOf(focus);

    bool anyPush = false;
    for (const NotificationItem &item : state.items)
        anyPush = anyPush || item.push.has_value();
    // Clearing empties the device inbox, hidden test pushes included, so any push row offers it.
    m_markAll->setVisible(state.unread() > 0);
    m_clear->setVisible(anyPush);
    m_refresh->setColors(lark(this).ink, lark(this).canvas);

    if (m_content) {
        // render() can run inside a handler of the old content, such as a tap on a chip, so
        // deletion waits for the event loop. Hiding takes the old content out of the layout until
        // then.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("inboxContent"));
    auto *c = screenColumn(m_content);
    // These members point into the old content, so they are emptied before any new part is made.
    m_chips.clear();
    m_hints.clear();
    m_days.clear();
    m_rows.clear();
    m_pending.clear();
    m_list = nullptr;
    m_card = nullptr;
    m_details = nullptr;
    m_spinner = nullptr;
    m_empty = nullptr;

    m_title = new LarkText(t.notifTitle(), larkTextStyle(30, 800, -0.6, 1.15), &LarkColors::ink);
    m_title->setObjectName(QStringLiteral("inboxTitle"));
    c->addWidget(m_title);
    c->addSpacing(4);
    m_subtitle = new LarkText(subtitle(t, state), larkTextStyle(14), &LarkColors::inkMuted);
    m_subtitle->setObjectName(QStringLiteral("inboxSubtitle"));
    c->addWidget(m_subtitle);
    c->addSpacing(16);

    {
        auto *strip = new QWidget;
        auto *r = new QHBoxLayout(strip);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(8);
        const QList<QPair<NotificationFilter, QString>> filters{{NotificationFilter::all, t.filterAll()},
                                                                 {NotificationFilter::sales, t.filterSales()},
                                                                 {NotificationFilter::updates, t.filterUpdates()}};
        for (const auto &entry : filters) {
            // Named copies, not structured bindings: clang before 16 cannot capture those.
            const NotificationFilter filter = entry.first;
            const QString &label = entry.second;
            // The chip changes nothing itself; the selected look comes with the rebuild that the
            // new filter causes.
            auto *chip = new LarkChip(LarkChipConfig{label, state.filter == filter, [this, filter] {
                                                         if (m_cubit)
                                                             m_cubit->setFilter(filter);
                                                     }});
            chip->setObjectName(QStringLiteral("filterChip"));
            m_chips << chip;
            r->addWidget(chip);
        }
        r->addStretch(1);
        auto *scroller = new QScrollArea;
        scroller->setObjectName(QStringLiteral("filterStrip"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(true);
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->viewport()->setAutoFillBackground(false);
        strip->setAutoFillBackground(false);
        scroller->setWidget(strip);
        // Fixed to the chips' own height, for the strip scrolls sideways only and shows no bars.
        scroller->setFixedHeight(strip->sizeHint().height());
        c->addWidget(scroller);
    }
    c->addSpacing(12);

    if (const QString test = testHint(t, state); !test.isEmpty()) {
        QWidget *h = hint(QStringLiteral("science"), test, t.details(),
                          [this] { fireAndForget(DataModeInfoDialog::show(this), QStringLiteral("Data mode info")); },
                          &m_details);
        m_hints << h;
        c->addWidget(h);
        c->addSpacing(12);
    }
    // Signing in brings sale events, which the updates filter does not list, so the hint is left
    // out there.
    if (!state.signedIn && state.filter != NotificationFilter::updates) {
        // A refused session says so, and offers the sign-in it asks for.
        const bool expired = PushNotificationService::instance().sessionExpired();
        QWidget *h = expired ? hint(QStringLiteral("storefront"), t.sessionExpiredHint(),
                                    t.signInTitle(),
                                    [this] { fireAndForget(signIn(), QStringLiteral("Sign in")); },
                                    nullptr)
                             : hint(QStringLiteral("storefront"), t.notifSignInHint(), QString(), {}, nullptr);
        h->setObjectName(QStringLiteral("signInHint"));
        m_hints << h;
        c->addWidget(h);
        c->addSpacing(12);
    }

    const QList<NotificationItem> visible = state.visible();
    // load() sets the status to ready with its first state and never sets it back, so a refresh
    // keeps the rows on screen instead of this spinner.
    if (state.status == LoadStatus::loading) {
        auto *box = new QWidget;
        auto *r = new QHBoxLayout(box);
        r->setContentsMargins(0, 40, 0, 40);
        auto *spinner = new LarkSpinner(28, &LarkColors::ink);
        r->addWidget(spinner, 0, Qt::AlignCenter);
        m_spinner = spinner;
        c->addWidget(box);
    } else if (visible.isEmpty()) {
        m_empty = new LarkText(emptyText(t, state.filter), larkTextStyle(14.5, 400, {}, 1.4), &LarkColors::inkMuted);
        m_empty->setObjectName(QStringLiteral("emptyText"));
        auto *card = new LarkCard(LarkCardConfig{m_empty, QMargins(18, 18, 18, 18)});
        card->setObjectName(QStringLiteral("emptyCard"));
        c->addWidget(card);
    } else {
        // Rows are made as they scroll in: a long inbox costs only what is shown.
        m_list = new QVBoxLayout;
        m_list->setContentsMargins(0, 0, 0, 0);
        m_list->setSpacing(0);
        c->addLayout(m_list);
        m_pending = visible;
        appendRows(kRowsPerBatch);
    }
    // Short content stays at the top; the rest of the pane is empty.
    c->addStretch(1);
    m_scroll->column()->addWidget(m_content);

    NotificationRow *target = nullptr;
    if (focusedIndex >= 0) {
        // Makes rows until the focused id turns up or its old place exists. If the row at index 5
        // was removed, six rows are enough, and index 5 now holds the one that followed it. When
        // the last row was removed, the smaller index picks the new last one.
        while (!m_pending.isEmpty() && !rowFor(focusedId) && m_rows.size() <= focusedIndex)
            appendRows(kRowsPerBatch);
        if (RemovableRow *same = rowFor(focusedId))
            target = same->row();
        else if (!m_rows.isEmpty())
            target = m_rows[std::min<qsizetype>(focusedIndex, m_rows.size() - 1)]->row();
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else if (contentHadFocus)
        setFocus(Qt::OtherFocusReason);
}

// m_card and m_lastDay outlive the call, so a batch that begins within the same day goes on in the
// same card, after a divider. Without a list, while loading or when empty, nothing is made.
void NotificationsScreen::appendRows(int count)
{
    if (!m_list)
        return;
    const AppLocalizations &t = l10n(this);
    for (int made = 0; made < count && !m_pending.isEmpty(); ++made) {
        const NotificationItem item = m_pending.takeFirst();
        const QDate date = localDay(item);
        if (!m_card || date != m_lastDay) {
            // The gap separates two days, so the first card goes without it.
            if (m_card)
                m_list->addSpacing(20);
            m_lastDay = date;
            auto *label = new LarkText(dayLabel(t, QDateTime(date, QTime(0, 0))), larkTextStyle(14, 600),
                                       &LarkColors::inkMuted);
            label->setObjectName(QStringLiteral("dayLabel"));
            label->setContentsMargins(4, 0, 4, 0);
            m_days << label;
            m_list->addWidget(label);
            m_list->addSpacing(8);
            auto *inner = new QWidget;
            m_card = screenColumn(inner);
            auto *card = new LarkCard(LarkCardConfig{inner, QMargins(0, 4, 0, 4)});
            card->setObjectName(QStringLiteral("dayCard"));
            m_list->addWidget(card);
        } else {
            m_card->addWidget(new IndentedDivider);
        }
        // Both callbacks hold their own copy of the item, because the row they came from may be
        // deleted while their work is still going on.
        auto *row = new NotificationRow(item, [this, item] {
            fireAndForget(openRow(item), QStringLiteral("Notification detail"));
        });
        auto *removable = new RemovableRow(row, [this, item] { remove(item); });
        m_rows << removable;
        m_card->addWidget(removable);
    }
}

void NotificationsScreen::appendWhenNearTheEnd()
{
    if (m_pending.isEmpty())
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // Adds a batch within two view heights of the end: with a view 800 high and a maximum of 3000,
    // from 1400 on. The new rows change the range, which calls this again until the end is far
    // enough away or nothing is pending. Content shorter than the view has a maximum of 0 and
    // passes the test as well.
    if (bar->value() >= bar->maximum() - 2 * m_scroll->viewport()->height())
        appendRows(kRowsPerBatch);
}

QStringList NotificationsScreen::hintTexts() const
{
    QStringList out;
    // Finds the text by the object name that hint() gives it, so the two names must stay equal.
    for (QWidget *h : m_hints)
        if (auto *text = h->findChild<LarkText *>(QStringLiteral("hintText")))
            out << text->text();
    return out;
}

QString NotificationsScreen::shownEmptyText() const { return m_empty ? m_empty->text() : QString(); }

QStringList NotificationsScreen::dayLabels() const
{
    QStringList out;
    for (LarkText *d : m_days)
        out << d->text();
    return out;
}

// Knows just the rows made so far. An id still in m_pending gives null, which render() takes as a
// sign to make more.
RemovableRow *NotificationsScreen::rowFor(const QString &id) const
{
    for (RemovableRow *r : m_rows)
        if (r->row()->item().id == id)
            return r;
    return nullptr;
}

void NotificationsScreen::remove(const NotificationItem &item)
{
    if (m_cubit)
        fireAndForget(m_cubit->remove(item), QStringLiteral("Remove notification"));
}

// The item is taken by value because the task outlasts the row that started it. The detail page
// can change what counts as read, so the flags are computed again afterwards, provided the screen
// still exists.
QCoro::Task<void> NotificationsScreen::openRow(NotificationItem item)
{
    ViewGuard alive(this);
    QCoro::Task<void> opening = NotificationDetailScreen::open(
        this, NotificationDetailArgs{item.event, item.push, item.workspaceId, item.workspaceName}, m_store.data());
    co_await std::move(opening);
    if (alive && m_cubit)
        m_cubit->relabel();
}

QCoro::Task<void> NotificationsScreen::confirmClear()
{
    ViewGuard alive(this);
    const AppLocalizations &t = l10n(this);
    QCoro::Task<bool> asking = confirm(this, t.notifClearTitle(), t.notifClearBody(), t.asoClear());
    const bool yes = co_await std::move(asking);
    // The screen can be closed while the question is open, so the guard is tested before any
    // member is read.
    if (!yes || !alive || !m_cubit)
        co_return;
    QCoro::Task<void> clearing = m_cubit->clearDeviceInbox();
    co_await std::move(clearing);
}

void NotificationsScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // Texts are fixed in the widgets when they are built, so new translations need a full
    // render().
    if (Scope<L10nContext>::concerns(scope))
        render(m_state);
}

void NotificationsScreen::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the page; any other key goes to the base class.
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

void NotificationsScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The frame is in no layout and has to follow the screen's size here.
    m_frame->setGeometry(rect());
}

QCoro::Task<void> NotificationsScreen::signIn()
{
    QCoro::Task<bool> opening = SignInScreen::open(this);
    co_await std::move(opening);
    // A sign-in moves the session, and the inbox reloads for it.
}
