/*
 * Builds the frameless window around the app's view and keeps the runner's buttons on top of it at
 * the leading edge. awakeFromNib has to run once before the window is used, since it makes the
 * view and the buttons that the other methods work with. A first show is held back until the view
 * reports a root widget or a timer runs out, with m_showPending shared by both paths. Resizes, a
 * new root and a change of its layout direction all end in placeButtons.
 */
#include "runner/main_window.h"

#include "engine/view_controller.h"
#include "runner/drag_band_filter.h"
#include "runner/edge_resize_filter.h"
#include "runner/generated_plugin_registrant.h"
#include "runner/window_buttons.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>


MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent), m_actions(std::make_unique<SystemWindowActions>())
{
    setObjectName(QStringLiteral("MainWindow"));
}

MainWindow::~MainWindow() = default;

void MainWindow::awakeFromNib()
{
    m_viewController = new engine::ViewController(this);
    m_viewController->setGeometry(rect());

    setMinimumSize(kMinimumSize);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect frame = initialFrame(screen->availableGeometry());
        resize(frame.size());
        move(frame.topLeft());
    } else {
        resize(kContentSize);
    }
    setWindowTitle(QStringLiteral("Larkspan"));
    // Full-size content: no system title bar; the app draws up to the top edge and the runner
    // draws the window buttons in the space the app leaves for them.
    setWindowFlag(Qt::FramelessWindowHint, true);
    m_buttons = new WindowButtons(this);
    placeButtons();
    // A new root may be the one a held-back show is waiting for, so it is followed first and the
    // buttons are in place when the window appears.
    connect(m_viewController, &engine::ViewController::rootWidgetChanged, this, [this](QWidget *root) {
        followRoot(root);
        if (root && m_showPending) {
            m_showPending = false;
            QWidget::setVisible(true);
        }
    });

    installWindowChannel();
    qApp->installEventFilter(new DragBandFilter(this, this));
    // Qt runs the filter installed last first, so a press in the top few pixels is offered for
    // resizing before the drag band sees it.
    qApp->installEventFilter(new EdgeResizeFilter(this, this));
    RegisterGeneratedPlugins(m_viewController);
}

QRect MainWindow::initialFrame(const QRect &available)
{
    if (available.isEmpty())
        return QRect(QPoint(), kContentSize);
    // A free area of 1024x700 gives a 1024x700 window; one of 360x560 gives 400x600, larger than
    // the screen.
    QRect frame(QPoint(), kContentSize.boundedTo(available.size()).expandedTo(kMinimumSize));
    frame.moveCenter(available.center());
    // A frameless window is moved by its toolbar and closed by the buttons in it.
    frame.moveTop(std::max(frame.top(), available.top()));
    // Centring a window wider than the free area puts its left edge outside; this moves it back
    // and lets the right side overhang.
    frame.moveLeft(std::max(frame.left(), available.left()));
    return frame;
}

void MainWindow::installWindowChannel()
{
    // The handler holds a guarded pointer, so a call that comes after the window is gone still
    // gets an answer without touching it.
    QPointer<MainWindow> self(this);
    engine::MethodChannel channel(m_viewController->messenger(), kWindowChannel);
    channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        if (call.method != QLatin1String("setDragArea"))
            return engine::MethodResult::notImplemented();
        // An argument that is not a bool counts as false, which turns the drag area off.
        const bool value = call.arguments.typeId() == QMetaType::Bool && call.arguments.toBool();
        if (self)
            self->setOverDragArea(value);
        return engine::MethodResult::success();
    });
}

void MainWindow::setVisible(bool visible)
{
    if (visible && !isVisible() && m_viewController && !m_viewController->rootWidget()) {
        if (!m_showPending) {
            m_showPending = true;
            // Repeated shows while one is pending start no second timer.
            QTimer::singleShot(kShowAnywayMs, this, [this] {
                if (m_showPending) {
                    m_showPending = false;
                    // The base class is called directly because there is still no root here, and
                    // this class's own setVisible would hold the show back again.
                    QWidget::setVisible(true);
                }
            });
        }
        return;
    }
    // Hiding cancels a held-back show, so a root arriving later does not bring the window up by
    // itself.
    if (!visible)
        m_showPending = false;
    QWidget::setVisible(visible);
}

void MainWindow::followRoot(QWidget *root)
{
    if (m_root)
        m_root->removeEventFilter(this);
    m_root = root;
    if (root)
        root->installEventFilter(this);
    placeButtons();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::LayoutDirectionChange)
        placeButtons();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::placeButtons()
{
    if (!m_buttons)
        return;
    const bool rtl = m_root && m_root->layoutDirection() == Qt::RightToLeft;
    m_buttons->setMirrored(rtl);
    m_buttons->move(rtl ? width() - m_buttons->width() : 0, 0);
    // A root put in later could otherwise cover the buttons.
    m_buttons->raise();
}

void MainWindow::titleBarDoubleClick()
{
    // With no value both comparisons are false, so a missing or unknown action zooms, as
    // "Maximize" does.
    const std::optional<QString> action = m_defaults.titleBarDoubleClickAction();
    if (action == QLatin1String("Minimize"))
        m_actions->minimize(this);
    else if (action == QLatin1String("None"))
        return;
    else
        m_actions->zoom(this);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_viewController)
        m_viewController->setGeometry(rect());
    placeButtons();
}
