/*
 * Gives the address to the URL opener from a coroutine nobody awaits, so open() reports no result
 * to its caller; a failed launch ends in the clipboard and a toast.
 */
#include "presentation/workspace/play_console_settings.h"

#include "core/design/lark_toast.h"
#include "core/l10n_context.h"
#include "plugins/client/url_opener_client.h"
#include "toolkit/fire_and_forget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

namespace PlayConsoleSettings {

QString address() { return QStringLiteral("https://play.google.com/console"); }

void open(QWidget *context)
{
    // The context comes in as a parameter, not a capture: parameters live in the coroutine frame,
    // captures die with the temporary lambda.
    fireAndForget([](QPointer<QWidget> from) -> QCoro::Task<> {
        bool opened = false;
        try {
            const plugins::UrlOpenerClient opener;
            opened = co_await opener.launch(QUrl(address()));
        } catch (...) {
            opened = false;
        }
        // A context destroyed meanwhile also leaves the clipboard untouched.
        if (opened || !from)
            co_return;
        // Nothing to open it with: the address goes to the clipboard and the user is told so.
        QGuiApplication::clipboard()->setText(address());
        LarkToast::show(from, l10n(from).linkOpenFailed(address()), LarkToastType::info);
    }(QPointer<QWidget>(context)), QStringLiteral("open Play Console"));
}

}  // namespace PlayConsoleSettings
