#include "presentation/workspace/play_console_settings.h"

#include "plugins/client/url_opener_client.h"
#include "toolkit/fire_and_forget.h"

#include <QUrl>

namespace PlayConsoleSettings {

QString address() { return QStringLiteral("https://play.google.com/console"); }

void open()
{
    fireAndForget([]() -> QCoro::Task<> {
        try {
            const plugins::UrlOpenerClient opener;
            co_await opener.launch(QUrl(address()));
        } catch (...) {
            // A browser that cannot be opened is not reported.
        }
    }(), QStringLiteral("open Play Console"));
}

}  // namespace PlayConsoleSettings
