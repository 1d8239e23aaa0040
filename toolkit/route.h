#pragma once
// One entry of a Navigator's stack: how its page is built, laid out and brought in and out.

#include "toolkit/completion.h"
#include "toolkit/curve.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class Navigator;
class RouteHost;

enum class RouteKind { Page, FullScreenDialog, Dialog, BottomSheet, Custom };

// Paints the page's snapshot at progress t (0 gone, 1 fully in) into its final rectangle.
using TransitionPainter = std::function<void(QPainter &, const QPixmap &page, const QRectF &rect, double t)>;

struct Transitions {
    static void fadeSlide(QPainter &, const QPixmap &, const QRectF &, double t);  // the usual page transition
    static void fadeScale(QPainter &, const QPixmap &, const QRectF &, double t);  // fade in, scale 0.98 to 1
    static void fade(QPainter &, const QPixmap &, const QRectF &, double t);
    static void slideUp(QPainter &, const QPixmap &, const QRectF &, double t);  // from below its own height
};

struct DialogOptions {
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    bool barrierDismissible = true;
};

struct SheetOptions {
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    bool barrierDismissible = true;
    QColor background = Qt::white;
    qreal topRadius = 16;
    bool dragHandle = false;
    QColor handleColor = QColor(0, 0, 0, 0x66);
    double maxHeightFraction = 1.0;  // of the navigator's height
    qreal maxWidth = 640;
    // Asked again, with the sheet, whenever a scope above it changes (a theme switch while it is open),
    // so that its surface follows; none keeps the options it was pushed with.
    std::function<SheetOptions(const QWidget *sheet)> restyle;
};

struct CustomTransition {
    std::chrono::milliseconds forward{300};
    std::chrono::milliseconds reverse{300};
    Curve curve = Curves::linear;
    TransitionPainter painter = Transitions::fade;
    bool opaque = true;  // covers the routes below when in, so they are hidden then
};

class Route : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;

    static std::unique_ptr<Route> page(Builder builder, QString name = {});
    static std::unique_ptr<Route> fadeScale(Builder builder, std::chrono::milliseconds forward,
                                            std::chrono::milliseconds reverse, QString name = {});
    static std::unique_ptr<Route> fullScreenDialog(Builder builder, QString name = {});
    static std::unique_ptr<Route> dialog(Builder builder, DialogOptions options = {});
    static std::unique_ptr<Route> bottomSheet(Builder builder, SheetOptions options = {});
    static std::unique_ptr<Route> custom(Builder builder, CustomTransition transition, QString name = {});

    RouteKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    // Page-like routes (not dialogs, sheets or pop-ups): what screen analytics counts.
    bool isPageRoute() const { return m_kind != RouteKind::Dialog && m_kind != RouteKind::BottomSheet; }
    bool isOpaque() const { return m_opaque; }
    bool isModal() const { return m_kind == RouteKind::Dialog || m_kind == RouteKind::BottomSheet; }

    // Set once pushed.
    QWidget *content() const { return m_content; }
    Navigator *navigator() const { return m_navigator; }
    bool isFirst() const;
    bool isCurrent() const;

    // Asked by Navigator::maybePop; false keeps the route (for example, an inner stack popped instead).
    void setWillPop(std::function<bool()> willPop) { m_willPop = std::move(willPop); }
    // Asks willPop alone, for a route that cannot itself be popped (an inner stack's first page): true when
    // its content took the back request (popped a stack of its own).
    bool contentTookBack() const { return m_willPop && !m_willPop(); }

    // Transition data.
    std::chrono::milliseconds forwardDuration() const { return m_forward; }
    std::chrono::milliseconds reverseDuration() const { return m_reverse; }
    const Curve &curve() const { return m_curve; }
    const TransitionPainter &painter() const { return m_painter; }
    QColor barrierColor() const { return m_barrierColor; }
    bool barrierDismissible() const { return m_barrierDismissible; }
    const SheetOptions &sheet() const { return m_sheet; }

private:
    friend class Navigator;
    explicit Route(RouteKind kind, Builder builder);

    RouteKind m_kind;
    Builder m_builder;
    QString m_name;
    bool m_opaque = true;
    std::chrono::milliseconds m_forward{300};
    std::chrono::milliseconds m_reverse{300};
    Curve m_curve = Curves::fastOutSlowIn;
    TransitionPainter m_painter = Transitions::fadeSlide;
    QColor m_barrierColor;
    bool m_barrierDismissible = false;
    SheetOptions m_sheet;
    std::function<bool()> m_willPop;

    QPointer<QWidget> m_content;
    QPointer<Navigator> m_navigator;
    RouteHost *m_host = nullptr;
    QPointer<QWidget> m_savedFocus;  // where focus was when the route got covered
    // Its parents inside the page, nearest first: where focus goes back when it is gone by then.
    QList<QPointer<QWidget>> m_savedAbove;
    Completion<QVariant> m_result;
    // Results of the routes this one replaced: they complete with this route's own.
    QList<Completion<QVariant>> m_inherited;
};
