#include "engine/view_controller.h"

#include "engine/app_loader.h"
#include "engine/engine.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWindow>
#include <cstdio>

namespace engine {

ViewController::ViewController(QWidget *parent)
    : QWidget(parent), m_messenger(new BinaryMessenger(this))
{
    setObjectName(QStringLiteral("ViewController"));
    Engine *e = Engine::instance();
    e->m_messenger = m_messenger;
    e->m_viewController = this;
}

ViewController::~ViewController()
{
    Engine *e = Engine::instance();
    if (e->m_viewController == this) {
        e->m_viewController = nullptr;
        e->m_messenger = nullptr;
    }
}

void ViewController::setRootWidget(QWidget *root)
{
    if (m_root == root)
        return;
    if (m_root)
        m_root->deleteLater();
    m_root = root;
    if (root) {
        root->setParent(this);
        root->setGeometry(rect());
        root->show();
    }
    emit rootWidgetChanged(root);
}

bool ViewController::runApplication()
{
    const AppLoadResult loaded = AppLoader::load(QCoreApplication::applicationDirPath());
    if (!loaded.entry) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
        return false;
    }
    return loaded.entry() == 0;
}

PluginRegistrar *ViewController::registrarForPlugin(const QString &key)
{
    auto it = m_registrars.find(key);
    if (it == m_registrars.end()) {
        it = m_registrars.insert(key, std::make_shared<PluginRegistrar>(key, m_messenger));
        m_order.append(key);
    }
    return it.value().get();
}

QStringList ViewController::registeredKeys() const { return m_order; }

void ViewController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Layouts are done before the window draws a frame: left to the event loop, a first frame
    // (or one after new widgets came in) could show them piled at their default size.
    QWindow *handle = window()->windowHandle();
    if (handle && handle != m_watchedWindow) {
        handle->installEventFilter(this);
        window()->installEventFilter(this);
        m_watchedWindow = handle;
    }
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) {
        // A layout that places widgets can ask for more (a scroll area for its new content):
        // a few rounds settle the tree; anything still asking goes to the next frame.
        // Polishing first: a style or font it brings changes sizes.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        // Widgets shown since the last frame ask to be drawn by a posted event: taken now, they
        // are drawn in this frame, not in a second one right after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
    return QWidget::eventFilter(watched, event);
}

void ViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

}  // namespace engine
