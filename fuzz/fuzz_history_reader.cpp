// The quick reader of a stored event list against the general JSON path: whenever the quick one
// reads a text, the general one reads it too and gives the same events, field for field. Every
// quoted piece that the quick date reader takes reads the same through the general date reader.
// A first byte of 1 takes the rest as raw UTF-16 (lone surrogates and all), else the input is UTF-8.
// A second read with the first as its earlier one gives the same events at the same places.
#include "data/models/alert_event_list_reader.h"
#include "data/models/json_fields.h"
#include "data/services/stored_json_list.h"
#include "fuzz_support.h"

#include <QJsonDocument>

namespace {

struct General {
    QList<AlertEvent> events;
    bool readable = true;
};

// The stored form of a time read quickly, and the same instant with a written-out zero offset, which
// only the general reader takes: the same date-time, to the microsecond, with the same timeSpec().
void checkDate(QStringView piece)
{
    const std::optional<PreciseDateTime> quick = JsonFields::storedDate(piece);
    if (!quick)
        return;
    const std::optional<PreciseDateTime> general =
        JsonFields::parseDate(piece.chopped(1).toString() + QStringLiteral("+00:00"));
    FUZZ_CHECK(general.has_value(), piece.toString());
    FUZZ_CHECK(*general == *quick && general->microsecond() == quick->microsecond()
                   && general->timeSpec() == quick->timeSpec() && general->date() == quick->date()
                   && general->time() == quick->time() && general->offsetFromUtc() == quick->offsetFromUtc(),
               piece.toString() + QStringLiteral(" | ") + general->toString(Qt::ISODateWithMs)
                   + QStringLiteral(" | ") + quick->toString(Qt::ISODateWithMs));
}

QString shown(const AlertEvent &e) { return QString::fromUtf8(QJsonDocument(e.toJson()).toJson(QJsonDocument::Compact)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = size > 0 && data[0] == 1 ? larkfuzz::utf16(data + 1, size - 1) : larkfuzz::utf8(data, size);
    for (QStringView piece : QStringView(text).split(u'"'))
        checkDate(piece);
    // A missing or unreadable time reads as now in both: taken between these two, it counts as equal.
    const QDateTime before = QDateTime::currentDateTime();
    const std::optional<QList<AlertEvent>> quick = AlertEventListReader::read(text);
    if (!quick)
        return 0;
    const General slow = StoredJsonList::decode(text, &General::events, &AlertEvent::fromJson);
    const QDateTime after = QDateTime::currentDateTime();
    FUZZ_CHECK(slow.readable, text);
    FUZZ_CHECK(quick->size() == slow.events.size(),
               QStringLiteral("%1 | %2 events").arg(quick->size()).arg(slow.events.size()));
    auto isNow = [&](const QDateTime &at) { return at >= before && at <= after; };
    for (qsizetype i = 0; i < quick->size(); ++i) {
        AlertEvent a = quick->at(i);
        AlertEvent b = slow.events.at(i);
        if (isNow(a.at) && isNow(b.at))
            a.at = b.at;
        FUZZ_CHECK(a == b, shown(a) + QStringLiteral(" | ") + shown(b));
    }
    // Read again with the first read as the earlier one: every event is taken from it, in its place.
    bool tookNow = false;
    AlertEventListReader::Places places;
    const std::optional<QList<AlertEvent>> first = AlertEventListReader::read(text, &tookNow, nullptr, &places);
    FUZZ_CHECK(first && places.size() == first->size(), text);
    if (!tookNow) {
        const AlertEventListReader::Earlier earlier{text, *first, places};
        AlertEventListReader::Places again;
        const std::optional<QList<AlertEvent>> second = AlertEventListReader::read(text, nullptr, &earlier, &again);
        FUZZ_CHECK(second && *second == *first && again == places, text);
    }
    return 0;
}
