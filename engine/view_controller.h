#pragma once
// Hosts the application's root widget, filling its parent window; it is also the plugin registry.

#include "engine/binary_messenger.h"
#include "engine/plugin_registry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace engine {

class ViewController : public QWidget, public PluginRegistry {
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    BinaryMessenger *messenger() const { return m_messenger; }

    // The app calls this to show its root view. Ownership passes to the controller.
    void setRootWidget(QWidget *root);
    QWidget *rootWidget() const { return m_root; }

    // Loads the App library (beside the executable or in ../lib) and runs its entry function.
    // Returns false after printing one line on standard error when either is missing.
    bool runApplication();

    PluginRegistrar *registrarForPlugin(const QString &key) override;
    QStringList registeredKeys() const override;

signals:
    // The app put its root view in (or took it away); the window can show the app's first frame.
    void rootWidgetChanged(QWidget *root);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BinaryMessenger *m_messenger;
    QPointer<QWidget> m_root;
    QHash<QString, std::shared_ptr<PluginRegistrar>> m_registrars;
    QStringList m_order;
    QPointer<QObject> m_watchedWindow;
};

}  // namespace engine
