#pragma once
// A shown Ember Tide tracker for the tests: in a host window with a host theme and the screen
// metrics of a phone (393 × 852, insets 59 and 34) or another size, on Monday 28 September, 09:41.

#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/et_shell.h"
#include "presentation/samples/ember_tide/et_tab_bar.h"

#include "core/design/theme_data.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 9, 28), QTime(9, 41));

// The host around the tracker: it records the Escape presses that reach it.
class HostWindow : public QWidget {
public:
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QWidget::keyPressEvent(event);
    }
};

// Installed before the tracker, it hears the Back-button presses the tracker lets pass (the host's
// own back handling watches the application the same way).
class BackRecorder : public QObject {
public:
    BackRecorder() { qApp->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton)
            ++presses;
        return false;
    }
};

struct TrackerStage {
    explicit TrackerStage(QSize size = QSize(393, 852), QMarginsF insets = QMarginsF(0, 59, 0, 34),
                          Brightness host = Brightness::light, std::function<void()> onExit = {},
                          QDateTime now = kNow)
    {
        window.resize(size);
        Scope<ThemeData>::attach(&window, ThemeData::fallback(host));
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(size), insets, insets, {}});
        app = new EmberTideApp(std::move(onExit), now, &window);
        app->setGeometry(window.rect());
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
    }

    EmberTideController *controller() const { return app->controller(); }
    Navigator *navigator() const { return app->navigator(); }
    EmberTide::Shell *shell() const { return app->findChild<EmberTide::Shell *>(); }
    // The current tab page as its type, or null.
    template <typename T>
    T *tab() const
    {
        EmberTide::Shell *s = shell();
        return s ? qobject_cast<T *>(s->tabView()) : nullptr;
    }
    // The top route's page once its transition has ended.
    template <typename T>
    T *top() const
    {
        Route *r = navigator()->currentRoute();
        auto *page = r ? qobject_cast<T *>(r->content()) : nullptr;
        return page && page->isVisible() ? page : nullptr;
    }

    HostWindow window;
    EmberTideApp *app;
    bool exposed = false;
};

// A click where the user would click: at the centre of what is visible of the widget, delivered
// to whatever is under that point in the window.
inline void tap(QWidget *w, QPoint at = QPoint(-1, -1))
{
    QVERIFY(w);
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    QWidget *window = w->window();
    const QPoint inWindow = w->mapTo(window, at);
    QWidget *target = window->childAt(inWindow);
    QVERIFY2(target, "nothing under the point");
    QVERIFY2(target == w || w->isAncestorOf(target), qPrintable(QStringLiteral("covered by ") + target->metaObject()->className()));
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, inWindow));
}

// Scrolls the page so the widget is in view, clear of what floats over the page's bottom 200
// (the tab bar or the finish button, and a snack bar over them).
inline void reveal(QWidget *w)
{
    // A page built a moment ago lays itself out first.
    QCoreApplication::processEvents();
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
            QScrollBar *bar = area->verticalScrollBar();
            const int top = w->mapTo(area->widget(), QPoint(0, 0)).y();
            const int bottom = top + w->height();
            const int view = area->viewport()->height();
            if (bottom - bar->value() > view - 200)
                bar->setValue(bottom - view + 200);
            if (top - bar->value() < 80)
                bar->setValue(top - 80);
            break;
        }
    QCoreApplication::processEvents();
}

}  // namespace
