#pragma once
// The transactions page's one list view: the page's header (title, summary and the status block) as
// its first row, then each day's heading and its events, painted by one delegate. A history of
// thousands of events stays one view: only the rows in sight are painted.

#include "core/design/lark_colors.h"
#include "presentation/transactions/transactions_screen.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QMarginsF>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class AppLocalizations;
class EventBadge;
class StoreIcon;

// A day's heading: 16 above, the day at the leading edge and its totals at the trailing one, 8 below.
class TransactionsScreen::DaySection {
public:
    static constexpr qreal kAbove = 16;
    static constexpr qreal kBelow = 8;
    static constexpr qreal kInset = 16;

    static QFont font(const QFont &base);
    static int height(const QFont &base);
    static void paint(QPainter &p, const QRectF &rect, const QString &label, const QString &totals,
                      const LarkColors &colors, const QFont &base, bool rtl);
};

// One event in its day's card: store icon, title and subtitle, amount with chevron over the badge.
class TransactionsScreen::TransactionRow {
public:
    static constexpr qreal kLeft = 14, kTop = 12, kRight = 10, kBottom = 12;
    static constexpr qreal kIcon = 52;  // the icon with its flag's overhang
    static constexpr qreal kIconGap = 12;
    static constexpr qreal kDividerIndent = 76;
    static constexpr qreal kRadius = 24;
    static constexpr qreal kChevron = 20;

    static QFont titleFont(const QFont &base);
    static QFont subtitleFont(const QFont &base);
    static QFont amountFont(const QFont &base);
    static int height(const QFont &base);
    // The event's title: product, else title, else the webhook's source name.
    static QString title(const AlertEvent &event);
    // Clock time · app · store (or source name) · Sandbox.
    static QString subtitle(const AppLocalizations &texts, const AlertEvent &event);

    struct Paint {
        const AlertEvent *event = nullptr;
        QString amount;
        QPixmap icon;
        QPixmap badge;
        bool first = false;
        bool last = false;
        bool hovered = false;
        bool pressed = false;
        bool focused = false;
    };
    static void paint(QPainter &p, const QRectF &rect, const Paint &row, const AppLocalizations &texts,
                      const LarkColors &colors, const QFont &base, bool rtl);
};

class TransactionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { header, day, event, footer };
    struct Item {
        Kind kind = Kind::header;
        int day = -1;
        int event = -1;
        bool first = false;
        bool last = false;
    };

    explicit TransactionListModel(QObject *parent = nullptr);

    // Keeps the header row (its widget stays); every other row is replaced.
    void setDays(QList<TransactionsScreen::Day> days);
    const QList<TransactionsScreen::Day> &days() const { return m_days; }
    const Item &item(int row) const { return m_items[std::size_t(row)]; }
    const AlertEvent *event(int row) const;
    // The row of the n-th event (0-based), or -1.
    int rowOfEvent(int n) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<TransactionsScreen::Day> m_days;
    std::vector<Item> m_items;
};

class TransactionList : public QListView {
    Q_OBJECT
public:
    using Activate = std::function<void(const AlertEvent &)>;

    explicit TransactionList(QWidget *parent = nullptr);

    TransactionListModel *listModel() const { return m_model; }
    // The first row's view; owned by the list.
    void setHeader(QWidget *header);
    QWidget *header() const { return m_header; }
    // The header's height changed (its texts or status).
    void headerChanged();
    void setOnActivate(Activate activate) { m_activate = std::move(activate); }
    void setDays(QList<TransactionsScreen::Day> days);

    // The page insets in effect.
    QMarginsF padding() const { return m_padding; }
    // The column the rows are painted in, in viewport coordinates, for a row's rectangle.
    QRect columnRect(const QRect &itemRect) const;
    // The event row under a viewport point, or -1.
    int eventRowAt(const QPoint &point) const;
    int pressedRow() const { return m_pressed; }

    // Pixmaps of the views a row shows, made once per look and kept until the theme changes.
    QPixmap iconFor(const AlertEvent &event);
    QPixmap badgeFor(const AlertEvent &event);
    // Cached per day: the heading label depends on the texts and today.
    QString dayLabelFor(int day);
    QString totalsFor(int day);

    // Activates the row (a tap or Enter).
    void activateRow(int row);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void refreshPadding();
    void dropCaches();
    void setPressed(int row);

    TransactionListModel *m_model;
    QPointer<QWidget> m_header;
    QMarginsF m_padding;
    Activate m_activate;
    int m_pressed = -1;
    QHash<QString, StoreIcon *> m_icons;  // views rendered into pixmaps, by look
    QHash<QString, QPixmap> m_iconPixmaps;
    QHash<QString, QPixmap> m_badgePixmaps;
    EventBadge *m_badge = nullptr;
    QHash<int, QString> m_dayLabels;
    QHash<int, QString> m_totals;
};
