#include "runner/main_window.h"

#include "engine/view_controller.h"
#include "runner/drag_band_filter.h"
#include "runner/edge_resize_filter.h"
#include "runner/generated_plugin_registrant.h"
#include "runner/window_buttons.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>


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
    resize(kContentSize);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kContentSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    setWindowTitle(QStringLiteral("Larkspan"));
    // Full-size content: no system title bar; the app draws up to the top edge and the runner
    // draws the window buttons in the space the app leaves for them.
    setWindowFlag(Qt::FramelessWindowHint, true);
    m_buttons = new WindowButtons(this);
    m_buttons->move(0, 0);
    m_buttons->raise();

    installWindowChannel();
    qApp->installEventFilter(new DragBandFilter(this, this));
    qApp->installEventFilter(new EdgeResizeFilter(this, this));
    RegisterGeneratedPlugins(m_viewController);
}

void MainWindow::installWindowChannel()
{
    QPointer<MainWindow> self(this);
    engine::MethodChannel channel(m_viewController->messenger(), kWindowChannel);
    channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        if (call.method != QLatin1String("setDragArea"))
            return engine::MethodResult::notImplemented();
        const bool value = call.arguments.typeId() == QMetaType::Bool && call.arguments.toBool();
        if (self)
            self->setOverDragArea(value);
        return engine::MethodResult::success();
    });
}

void MainWindow::titleBarDoubleClick()
{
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
    if (m_buttons)
        m_buttons->raise();
}
