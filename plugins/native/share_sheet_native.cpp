/*
 * Answers the share call by placing the given text on the system clipboard. The registrar keeps
 * the object alive, and its channel handler replies synchronously with a short status string.
 */
#include "plugins/native/share_sheet_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>
#include <QClipboard>
#include <QGuiApplication>

namespace plugins {

ShareSheetNative::ShareSheetNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::shareSheet)
{
    QPointer<ShareSheetNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void ShareSheetNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<ShareSheetNative>(registrar->messenger()));
}

engine::MethodResult ShareSheetNative::handle(const engine::MethodCall &call)
{
    if (call.method != QLatin1String("share"))
        return engine::MethodResult::notImplemented();
    // Arguments that are not a map, or have no text entry, give an empty string, which is still
    // written to the clipboard.
    const QString text = call.arguments.toMap().value(QStringLiteral("text")).toString();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A missing clipboard is reported as a successful reply with its own status, not as a channel
    // error.
    if (!clipboard)
        return engine::MethodResult::success(QStringLiteral("unavailable"));
    clipboard->setText(text);
    return engine::MethodResult::success(QStringLiteral("copied"));
}

}  // namespace plugins
