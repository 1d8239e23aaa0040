/*
 * Checks links sent over the channel and opens the accepted ones with the desktop's handler. Both
 * canLaunch and launch go through isAllowed(), and launch then calls openQuietly(), which swaps
 * Qt's message handler for the length of the call.
 */
#include "plugins/native/url_opener_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>
#include <QDesktopServices>

#include <cstdio>

namespace plugins {

namespace {

// The handler that was active before openQuietly(); it is set only while a link is being opened,
// and messages that are not dropped are passed on to it.
QtMessageHandler g_previous = nullptr;

// Qt says on the terminal when it finds no browser or mail client; the app answers false and shows
// its own message, so Qt's is dropped while a link is opened.
void dropNoBrowserWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("Unable to detect a web browser"))
            || message.startsWith(QLatin1String("Unable to detect a mail client"))))
        return;
    if (g_previous)
        g_previous(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool openQuietly(const QUrl &url)
{
    g_previous = qInstallMessageHandler(dropNoBrowserWarning);
    const bool opened = QDesktopServices::openUrl(url);
    // The earlier handler goes back before g_previous is cleared, so the filter is no longer
    // installed when its target is gone.
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    return opened;
}

}  // namespace

UrlOpenerNative::UrlOpenerNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::urlOpener)
{
    QPointer<UrlOpenerNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void UrlOpenerNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<UrlOpenerNative>(registrar->messenger()));
}

bool UrlOpenerNative::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

engine::MethodResult UrlOpenerNative::handle(const engine::MethodCall &call)
{
    // Strict parsing leaves a malformed link invalid instead of repairing it, and a missing one
    // gives an empty URL; isAllowed() turns both down.
    const QUrl url(call.arguments.toMap().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (call.method == QLatin1String("canLaunch"))
        return engine::MethodResult::success(isAllowed(url));
    if (call.method == QLatin1String("launch")) {
        // Checked again here, so launch does not depend on the app having asked canLaunch first.
        if (!isAllowed(url))
            return engine::MethodResult::error(QStringLiteral("refused"),
                                               QStringLiteral("Only http, https and mailto links are opened"));
        return engine::MethodResult::success(openQuietly(url));
    }
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
