#pragma once
// The notifications inbox: sale alerts and other notifications by local day, newest first, with the
// filter chips, the test-data and sign-in hints, unread marks, swipe or Delete to remove a row, mark
// all read and clearing the device inbox. Rebuilt from every state of its NotificationsCubit; a row
// opens the notification detail.

#include "core/design/lark_colors.h"
#include "core/design/tappable.h"
#include "presentation/notifications/notifications_state.h"
#include "toolkit/view.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAppBar;
class LarkBarButton;
class LarkButton;
class LarkChip;
class LarkText;
class NotificationsCubit;
class PageScrollView;
class PullToRefresh;
class QTimer;
class QVBoxLayout;
class WorkspaceService;
namespace plugins {
class PreferenceStore;
}

// One local day of the inbox and its rows in order.
struct NotificationDay {
    QDateTime day;  // local midnight
    QList<NotificationItem> rows;
};

// A row's icon and colour, from its sale (or the lack of one).
struct NotificationKind {
    QString icon;
    QColor LarkColors::*token;
    bool operator==(const NotificationKind &) const = default;
    static NotificationKind of(const NotificationItem &item);
};

// One inbox row: the kind icon (the app's icon with the kind in its corner when there is one), the
// title line with the amount, the body, the meta line and the unread dot. Activation opens it.
class NotificationRow : public Tappable {
    Q_OBJECT
public:
    NotificationRow(const NotificationItem &item, std::function<void()> onOpen, QWidget *parent = nullptr);

    const NotificationItem &item() const { return m_item; }
    // The sale the row shows: its event, else its push's sale.
    std::optional<AlertEvent> sale() const;
    // Empty when no amount is shown.
    QString amountText() const;
    QColor LarkColors::*amountToken() const;
    QString titleText() const;
    QString metaText() const;
    bool isBold() const { return m_item.unread; }
    LarkText *titleView() const { return m_title; }
    LarkText *amountView() const { return m_amount; }
    QWidget *kindIcon() const { return m_kind; }
    QWidget *unreadDot() const { return m_dot; }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    NotificationItem m_item;
    std::function<void()> m_onOpen;
    LarkText *m_title = nullptr;
    LarkText *m_amount = nullptr;
    QWidget *m_kind = nullptr;
    QWidget *m_dot = nullptr;
};

// Removes its row when dragged (mouse or touchpad swipe) from the end towards the start past half its
// width, showing the danger colour with a white delete icon; Delete on the focused row does the same.
class RemovableRow : public QWidget {
    Q_OBJECT
public:
    RemovableRow(NotificationRow *row, std::function<void()> onRemove, QWidget *parent = nullptr);

    NotificationRow *row() const { return m_row; }
    // How far the row is pulled towards the start, 0 when at rest.
    qreal offset() const { return m_offset; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setOffset(qreal offset);
    // Removes when past half the width, else springs back.
    void settle();

    NotificationRow *m_row;
    std::function<void()> m_onRemove;
    QTimer *m_swipeIdle;
    qreal m_offset = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_removed = false;
    QPointF m_pressAt;
};

class NotificationsScreen : public View {
    Q_OBJECT
public:
    static constexpr qreal kMaxWidth = 760;
    static constexpr int kDividerIndent = 68;
    // Rows made at a time, as the list scrolls towards its end.
    static constexpr int kRowsPerBatch = 40;

    // Owns the service and closes it; the holder is made here and loads at once. A null store means
    // the app-wide one (tests give their own).
    explicit NotificationsScreen(std::unique_ptr<WorkspaceService> service, plugins::PreferenceStore *store = nullptr,
                                 QWidget *parent = nullptr);
    // A page that only shows the given state (the gallery); its actions do nothing.
    explicit NotificationsScreen(const NotificationsState &state, QWidget *parent = nullptr);
    ~NotificationsScreen() override;

    // Pushes the page, with a workspace client of its own, on the context's navigator; completes when
    // it is popped.
    static QCoro::Task<void> open(QWidget *context);

    static QString subtitle(const AppLocalizations &texts, const NotificationsState &state,
                            const QDateTime &now = QDateTime::currentDateTime());
    // A new group whenever a row's local calendar day differs from the last group's.
    static QList<NotificationDay> groupByDay(const QList<NotificationItem> &rows);
    // The empty text of the filter.
    static QString emptyText(const AppLocalizations &texts, NotificationFilter filter);
    // The test-data hint, empty for none.
    static QString testHint(const AppLocalizations &texts, const NotificationsState &state);

    NotificationsCubit *cubit() const { return m_cubit.get(); }
    const NotificationsState &shownState() const { return m_state; }

    LarkAppBar *appBar() const { return m_bar; }
    LarkBarButton *markAllAction() const { return m_markAll; }
    LarkBarButton *clearAction() const { return m_clear; }
    PullToRefresh *refresher() const { return m_refresh; }
    PageScrollView *scrollView() const { return m_scroll; }
    LarkText *titleView() const { return m_title; }
    LarkText *subtitleView() const { return m_subtitle; }
    QList<LarkChip *> chips() const { return m_chips; }
    // The hint cards shown, top to bottom: their texts and the test hint's Details button.
    QStringList hintTexts() const;
    LarkButton *detailsButton() const { return m_details; }
    QWidget *spinner() const { return m_spinner; }
    // The empty card's text, empty when rows are listed.
    QString shownEmptyText() const;
    // The day headings as shown.
    QStringList dayLabels() const;
    // The rows made so far (the first ones; more are made as the list scrolls).
    QList<RemovableRow *> rows() const { return m_rows; }
    // Visible rows not made yet.
    int pendingRows() const { return int(m_pending.size()); }
    RemovableRow *rowFor(const QString &id) const;

    // Awaits the detail of the row, then relabels the rows it marked read.
    QCoro::Task<void> openRow(NotificationItem item);
    // Asks, then clears the device inbox on a yes.
    QCoro::Task<void> confirmClear();

protected:
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void render(const NotificationsState &state);
    void appendRows(int count);
    void appendWhenNearTheEnd();
    void remove(const NotificationItem &item);
    QCoro::Task<void> signIn();

    std::unique_ptr<WorkspaceService> m_service;
    std::unique_ptr<NotificationsCubit> m_cubit;
    QPointer<plugins::PreferenceStore> m_store;
    NotificationsState m_state;

    QWidget *m_frame = nullptr;
    LarkAppBar *m_bar = nullptr;
    LarkBarButton *m_markAll = nullptr;
    LarkBarButton *m_clear = nullptr;
    PageScrollView *m_scroll = nullptr;
    PullToRefresh *m_refresh = nullptr;
    QWidget *m_content = nullptr;
    LarkText *m_title = nullptr;
    LarkText *m_subtitle = nullptr;
    QList<LarkChip *> m_chips;
    QList<QWidget *> m_hints;
    LarkButton *m_details = nullptr;
    QWidget *m_spinner = nullptr;
    LarkText *m_empty = nullptr;
    QList<LarkText *> m_days;
    QList<RemovableRow *> m_rows;
    QList<NotificationItem> m_pending;
    QVBoxLayout *m_list = nullptr;
    QVBoxLayout *m_card = nullptr;
    QDate m_lastDay;
};
