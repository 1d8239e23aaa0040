// Pairing: a scanned text and the backend's answers (the input's parts, split at NUL: scanned
// text, preview answer, pair answer). A token is found only when it begins with "pair_"; the
// preview always names a workspace that is not blank; a device code is a text only when the answer
// holds one.
#include "data/services/push_notification_service.h"
#include "fuzz_support.h"
#include "presentation/settings/pair_flow.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    larkfuzz::app();
    const QList<QByteArray> parts = larkfuzz::parts(larkfuzz::bytes(data, size));
    const QString scanned = QString::fromUtf8(parts.value(0));

    if (const std::optional<QString> token = PushNotificationService::pairTokenFrom(scanned)) {
        FUZZ_CHECK(token->startsWith(QStringLiteral("pair_")), scanned);
        // A bare token is found as itself once trimmed.
        if (scanned.trimmed().startsWith(QStringLiteral("pair_")))
            FUZZ_CHECK(*token == scanned.trimmed(), scanned);
    }

    const QJsonObject preview = QJsonDocument::fromJson(parts.value(1)).object();
    const QString fallback = QStringLiteral("Workspace");
    const QString name = PairFlow::workspaceName(preview, fallback);
    FUZZ_CHECK(!name.trimmed().isEmpty(), QString::fromUtf8(parts.value(1)));
    const QString inviter = PairFlow::inviter(preview);
    FUZZ_CHECK(inviter.isEmpty() || preview.value(QStringLiteral("invitedBy")).toString() == inviter,
               QString::fromUtf8(parts.value(1)));

    const QJsonObject answer = QJsonDocument::fromJson(parts.value(2)).object();
    const QJsonValue code = answer.value(QStringLiteral("device")).toObject().value(QStringLiteral("code"));
    const std::optional<QString> read = PairFlow::deviceCode(answer);
    FUZZ_CHECK(read.has_value() == !(code.isUndefined() || code.isNull()), QString::fromUtf8(parts.value(2)));
    if (code.isString())
        FUZZ_CHECK(read == code.toString(), QString::fromUtf8(parts.value(2)));
    return 0;
}
