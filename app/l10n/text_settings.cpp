#include "l10n/text_settings.h"

#include "core/deep_link.h"

QString l10nSetting(const QString &name)
{
    // The web app lives on the product's main web domain, the same setting deep links use.
    if (name == QLatin1String("webHost"))
        return DeepLink::webDomain();
    return {};
}
