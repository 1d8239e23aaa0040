// Deep links and pairing tokens: any text gives a request of the right shape or none, the same
// every time; launch arguments give at most one link.
#include "core/deep_link.h"
#include "data/services/push_notification_service.h"
#include "fuzz_support.h"
#include "plugins/native/deep_link_relay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = larkfuzz::utf8(data, size);

    const std::optional<QString> token = PushNotificationService::pairTokenFrom(text);
    FUZZ_CHECK(!token || token->startsWith(QLatin1String("pair_")), *token);
    FUZZ_CHECK(PushNotificationService::pairTokenFrom(text) == token, text);

    const std::optional<DeepLink> link = DeepLink::parse(text);
    FUZZ_CHECK(DeepLink::parse(text) == link, text);
    if (link) {
        const std::optional<QVariantMap> tap = link->asTap();
        switch (link->kind()) {
        case DeepLink::Kind::Pair:
            FUZZ_CHECK(link->pairToken()->startsWith(QLatin1String("pair_")), text);
            FUZZ_CHECK(!tap, text);
            break;
        case DeepLink::Kind::Item:
            FUZZ_CHECK(!link->item()->isEmpty(), text);
            FUZZ_CHECK(tap && tap->size() == 1 && tap->value(QStringLiteral("item")) == *link->item(), text);
            break;
        case DeepLink::Kind::Tab:
            FUZZ_CHECK(*link->tab() == QLatin1String("home") || *link->tab() == QLatin1String("store"), text);
            FUZZ_CHECK(tap && tap->size() == 1 && tap->value(QStringLiteral("tab")) == *link->tab(), text);
            break;
        }
    }

    // The same text as a launch's arguments, one a line.
    const QStringList arguments = text.split(u'\n');
    const QString launchLink = plugins::DeepLinkRelay::linkFromArguments(arguments);
    FUZZ_CHECK(launchLink.isEmpty() || arguments.mid(1).contains(launchLink), launchLink);
    return 0;
}
