/*
 * Sends a text and its subject over the share-sheet channel and turns the reply into an Outcome.
 */
#include "plugins/client/share_sheet_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

ShareSheetClient::ShareSheetClient(engine::BinaryMessenger *messenger) : m_channel(channels::shareSheet, messenger) {}

QCoro::Task<ShareSheetClient::Outcome> ShareSheetClient::share(const QString &text, const QString &subject) const
{
    const QVariantMap args{{QStringLiteral("text"), text}, {QStringLiteral("subject"), subject}};
    const QVariant outcome = co_await m_channel.call(
        QStringLiteral("share"), args);
    // Any reply other than exactly "copied", a null one included, counts as Unavailable.
    co_return outcome.toString() == QLatin1String("copied") ? Outcome::Copied : Outcome::Unavailable;
}

}  // namespace plugins
