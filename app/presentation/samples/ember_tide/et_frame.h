#pragma once
// What every tracker screen shares: the window breakpoints, the page (a scrolling column with the
// gutter, and full-width bleeds), the carousel, pushes on the tracker's own navigator, its bottom
// sheet and its snack bars, and the back header of pushed screens. "Window" is the ScreenMetrics
// the tracker gets: the device's screen in the preview, the window when it runs full screen.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QDate>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class Navigator;
class QScrollBar;
class EtText;
struct EtWorkout;

namespace EmberTide {

inline constexpr qreal kRailWidth = 840;   // the rail from this window width on
inline constexpr qreal kContentMax = 560;  // page content at most this wide
inline constexpr qreal kGutter = 20;       // the side gutter at least
inline constexpr qreal kBarMax = 420;      // floating tab bar and snack bars at most this wide

// The tracker's navigator, set on the tracker's root.
struct NavigatorRef {
    QPointer<Navigator> navigator;
};
Navigator *trackerNavigator(const QWidget *context);

bool useRail(const QWidget *context);
// max(20, (window width - 560) / 2).
qreal side(const QWidget *context);
// The page's top and bottom insets for a tab page or a pushed one.
QMargins pageInsets(const QWidget *context, bool tabPage);
// Where snack bars float: side margins and the free space under them (safe area included).
QMargins snackMargins(const QWidget *context);

// A page route with the view on the tracker's navigator; completes with the route's result. The
// view is built with the navigator as its first parent, so it finds the tracker's scopes at once.
QCoro::Task<QVariant> push(const QWidget *context, std::function<QWidget *(QWidget *parent)> build);
// The session screen for the workout (defined with the session screen).
QCoro::Task<QVariant> openSession(const QWidget *context, const EtWorkout &workout, bool today = false);
// A modal bottom sheet on the tracker's navigator: the title, a 16 gap and the views, in a list at
// most 80 % of the window high. Takes over the views.
QCoro::Task<QVariant> sheet(const QWidget *context, QList<QWidget *> views, const QString &title);

struct SnackAction {
    QString label;
    std::function<void()> onPressed;
};
// Hides the tracker's current snack bar and shows this one for 3 seconds (also with an action).
void snack(const QWidget *context, const QString &text, std::optional<SnackAction> action = std::nullopt);

// "Mar 7".
QString monthDay(const QDate &date);

// The snack bar's content: ink with the text in canvas, and the action in the theme's action colour.
class SnackBar : public View {
    Q_OBJECT
public:
    SnackBar(const QString &text, std::optional<SnackAction> action, QWidget *parent = nullptr);
    // Shows another message in this bar, as a bar made with them would.
    void setMessage(const QString &text, std::optional<SnackAction> action);

    QString text() const { return m_textValue; }
    // The action's button, or null.
    QWidget *actionButton() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_textValue;
    EtText *m_text;
    class ActionButton;
    ActionButton *m_action = nullptr;
    bool m_hasAction = false;
};

// A full-width child of a Page: its content is built with the page gutter as side insets, so a
// horizontal scroller runs edge to edge while its first item lines up with the gutter.
class Bleed : public View {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QMargins sides)>;
    explicit Bleed(Builder builder, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void build();

    Builder m_builder;
    QPointer<QWidget> m_content;
    int m_side = -1;
};

// A horizontal scroller of views aligned at their tops, with the given side insets and 4 above and
// 8 below (room for what the views paint around them).
class Carousel : public QScrollArea {
    Q_OBJECT
public:
    Carousel(QMargins sides, QList<QWidget *> views, int spacing = 10, QWidget *parent = nullptr);

    // Takes over the views; the old ones are deleted.
    void setViews(QList<QWidget *> views);
    QList<QWidget *> views() const { return m_views; }
    void setSides(QMargins sides);
    // Fits the height to the views again (after showing or hiding some).
    void refit();

private:

    QWidget *m_row;
    QList<QWidget *> m_views;
};

Carousel *carousel(QMargins sides, QList<QWidget *> views, int spacing = 10);

// The page column's layout: every item padded by the gutter except bleeds, the safe-area and tab-bar
// insets at the top and bottom.
class PageColumn : public QLayout {
public:
    PageColumn(QWidget *parent, bool tabPage);

    // The bottom inset above the safe area instead of the page's own (a floating button's room).
    void setBottomRoom(std::optional<int> room);
    ~PageColumn() override;

    void addWidget(QWidget *widget, bool bleed);
    void addNested(QLayout *layout);
    void addGap(int height);
    void insertWidget(int index, QWidget *widget, bool bleed);
    void insertGap(int index, int height);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int indexOfWidget(const QWidget *widget) const;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Entry {
        QLayoutItem *item;
        bool bleed;
    };
    int place(const QRect &rect, bool apply) const;

    QList<Entry> m_items;
    bool m_tabPage;
    std::optional<int> m_bottomRoom;
    // The items' heights at one width, until the layout is invalidated (every pass asks several times).
    mutable int m_cachedWidth = -1;
    mutable QList<int> m_cachedHeights;
};

// A screen's scrolling page. tabPage: a tab body that the floating tab bar may cover.
class Page : public QScrollArea {
    Q_OBJECT
public:
    explicit Page(bool tabPage, QWidget *parent = nullptr);

    // Padded by the gutter; taken over.
    void add(QWidget *view);
    // A nested layout (rows of views, a list) padded by the gutter; its views are children of the
    // column, so the shadows they cast are not cut off.
    void add(QLayout *layout);
    void addBleed(Bleed *bleed);
    void addGap(int height);

    QWidget *column() const { return m_column; }
    PageColumn *columnLayout() const { return m_layout; }
    bool isTabPage() const { return m_tabPage; }
    // The thin bar floating over the right gutter (the page keeps its full width for the content).
    QScrollBar *overlayBar() const { return m_bar; }

    // Scrolls a focused control clear of the status bar and the floating tab bar.
    void reveal(QWidget *focused);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_column;
    QScrollBar *m_bar;
    PageColumn *m_layout;
    bool m_tabPage;
};

// A pushed screen's scaffold: the canvas behind the body, which fills it.
class Scaffold : public View {
    Q_OBJECT
public:
    explicit Scaffold(QWidget *parent = nullptr);
    // Takes over the body.
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_body;
};

struct BackHeaderConfig {
    QString title{};
    QWidget *trailing = nullptr;  // taken over
};

// Back button (pops the tracker's navigator), the title in one line, and the trailing view.
class BackHeader : public View, public Configurable<BackHeaderConfig> {
    Q_OBJECT
public:
    explicit BackHeader(BackHeaderConfig config = {}, QWidget *parent = nullptr);

    QWidget *backButton() const { return m_back; }
    EtText *titleView() const { return m_title; }

protected:
    void configUpdated(const BackHeaderConfig &previous) override;

private:
    QWidget *m_back;
    EtText *m_title;
};

}  // namespace EmberTide
