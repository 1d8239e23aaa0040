// The backend's records and the alert event's stored form. Any JSON object either fails with a
// FormatException or reads; an event read from it, written and read again, is equal; a detail's
// label maps hold exactly the keys of their objects.
#include "data/models/alert_event.h"
#include "data/models/format_exception.h"
#include "data/models/owner_device.h"
#include "data/models/workspace.h"
#include "data/models/workspace_detail.h"
#include "data/models/workspace_webhook.h"
#include "fuzz_support.h"

#include <QJsonDocument>
#include <QMultiHash>

namespace {

void checkLabels(const WorkspaceDetail::Labels &labels, const QJsonValue &value, const QByteArray &raw)
{
    if (!value.isObject()) {
        FUZZ_CHECK(labels.isEmpty(), QString::fromUtf8(raw));
        return;
    }
    // As many labels as entries, and each entry's text under its key. Walked, not looked up: two
    // keys that differ only by a leading byte-order mark come back from QJsonObject as one name.
    const QJsonObject object = value.toObject();
    FUZZ_CHECK(labels.size() == object.size(), QString::fromUtf8(raw));
    QMultiHash<QString, QString> texts;
    for (const auto &[key, text] : labels)
        texts.insert(key, text);
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        FUZZ_CHECK(texts.contains(it.key()), it.key());
        if (it.value().isString())
            FUZZ_CHECK(texts.values(it.key()).contains(it.value().toString()), QString::fromUtf8(raw));
    }
}

template <typename T>
void read(const QJsonObject &object)
{
    try {
        T::fromJson(object);
    } catch (const FormatException &) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = larkfuzz::bytes(data, size);
    const QJsonDocument doc = QJsonDocument::fromJson(raw);
    if (!doc.isObject())
        return 0;
    const QJsonObject object = doc.object();

    read<Workspace>(object);
    read<WorkspaceWebhook>(object);
    read<OwnerDevice>(object);
    try {
        const WorkspaceDetail detail = WorkspaceDetail::fromJson(object, raw);
        checkLabels(detail.googlePlayEvents, object.value(QStringLiteral("googlePlayEvents")), raw);
        checkLabels(detail.revenueCatEvents, object.value(QStringLiteral("revenueCatEvents")), raw);
    } catch (const FormatException &) {
    }

    AlertEvent event;
    try {
        event = AlertEvent::fromJson(object);
    } catch (const FormatException &) {
        return 0;
    }
    const QByteArray text = event.toJsonText();
    const QJsonDocument written = QJsonDocument::fromJson(text);
    FUZZ_CHECK(written.isObject(), QString::fromUtf8(text));
    const AlertEvent back = AlertEvent::fromJson(written.object());
    FUZZ_CHECK(back == event, QString::fromUtf8(raw) + QStringLiteral("\n") + QString::fromUtf8(text));
    FUZZ_CHECK(AlertEvent::fromJson(event.toJson()) == event, QString::fromUtf8(raw));
    FUZZ_CHECK(back.toJsonText() == text, QString::fromUtf8(text));
    return 0;
}
