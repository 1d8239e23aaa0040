/*
 * Builds the two addresses of the cloud tooling and opens them in the browser without waiting for
 * the outcome.
 */
#include "presentation/workspace/gcloud_settings.h"

#include "core/debug_logger.h"
#include "plugins/client/url_opener_client.h"
#include "toolkit/fire_and_forget.h"

#include <QUrlQuery>

namespace GcloudSettings {

QString cloudShellAddress() { return QStringLiteral("https://shell.cloud.google.com/"); }
QString installDocsAddress() { return QStringLiteral("https://cloud.google.com"); }

QUrl cloudShellUrl()
{
    QUrl url(cloudShellAddress());
    url.setQuery(QStringLiteral("show=terminal"));
    return url;
}

QUrl installDocsUrl()
{
    QString base = installDocsAddress();
    // Trailing slashes are cut off, since the path added below begins with its own.
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QStringLiteral("/sdk/docs/install"));
}

} // namespace GcloudSettings

namespace {

void openQuietly(QUrl url)
{
    // A browser that cannot be opened is not reported.
    fireAndForget([](QUrl url) -> QCoro::Task<> {
        // The address is a parameter of the coroutine and so lives in its frame. A capture would
        // belong to the temporary lambda, which is gone once openQuietly() has returned.
        try {
            const plugins::UrlOpenerClient opener;
            co_await opener.launch(url);
        } catch (...) {
        }
    }(std::move(url)), QStringLiteral("open cloud address"));
}

} // namespace

void openCloudShell() { openQuietly(GcloudSettings::cloudShellUrl()); }
void openGcloudInstallDocs() { openQuietly(GcloudSettings::installDocsUrl()); }
