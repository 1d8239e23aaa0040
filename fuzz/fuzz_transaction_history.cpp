// The local event history's read and merge. A stored text and an answer (the input's two halves,
// split at the first NUL) merge into at most 2000 events, newest first; merging the same answer
// again adds nothing; what is saved reads back as exactly what the merge gave.
#include "data/models/alert_event_list_reader.h"
#include "data/services/stored_json_list.h"
#include "data/services/transaction_history_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = larkfuzz::bytes(data, size);
    const qsizetype cut = input.indexOf('\0');
    const QString storedText = QString::fromUtf8(cut < 0 ? input : input.left(cut));
    const QString answerText = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));

    const TransactionHistoryStore::Decoded stored = TransactionHistoryStore::decode(storedText);
    const QList<AlertEvent> answer = TransactionHistoryStore::decode(answerText).events;

    // The quick reader keeps and skips what the general one does (times read "now" may differ).
    if (const std::optional<QList<AlertEvent>> quick = AlertEventListReader::read(storedText)) {
        struct General {
            QList<AlertEvent> events;
            bool readable = true;
        };
        const General slow = StoredJsonList::decode(storedText, &General::events, &AlertEvent::fromJson);
        FUZZ_CHECK(slow.readable, storedText);
        FUZZ_CHECK(larkfuzz::ids(*quick) == larkfuzz::ids(slow.events),
                   larkfuzz::ids(*quick) + QStringLiteral(" | ") + larkfuzz::ids(slow.events));
    }

    // Built in the stored list's room, a merge gives what the copying one gives.
    const auto copying = [](const QList<AlertEvent> &from, const QList<AlertEvent> &fetched) {
        const QList<AlertEvent> copied = TransactionHistoryStore::merged(from, fetched);
        QList<AlertEvent> owned = from;
        owned.detach();
        const QList<AlertEvent> inPlace = TransactionHistoryStore::merged(std::move(owned), fetched);
        FUZZ_CHECK(inPlace == copied, larkfuzz::ids(inPlace) + QStringLiteral(" | ") + larkfuzz::ids(copied));
        return copied;
    };
    larkfuzz::checkMergedList(stored.events, answer, TransactionHistoryStore::kCap, copying,
                              [](const QList<AlertEvent> &merged) -> std::optional<QList<AlertEvent>> {
                                  const TransactionHistoryStore::Decoded reread = TransactionHistoryStore::decode(
                                      QString::fromUtf8(TransactionHistoryStore::encode(merged)));
                                  if (!reread.readable)
                                      return std::nullopt;
                                  return reread.events;
                              });
    return 0;
}
