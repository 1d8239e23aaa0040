// The local event history's read and merge. A stored text and an answer (the input's two halves,
// split at the first NUL) merge into at most 2000 events, newest first; merging the same answer
// again adds nothing; what is saved reads back as exactly what the merge gave.
#include "data/models/alert_event_list_reader.h"
#include "data/services/stored_json_list.h"
#include "data/services/transaction_history_store.h"
#include "fuzz_support.h"

#include <QSet>

namespace {

QString ids(const QList<AlertEvent> &events)
{
    QStringList out;
    for (const AlertEvent &e : events)
        out << e.id;
    return out.join(u',');
}

}  // namespace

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
        FUZZ_CHECK(ids(*quick) == ids(slow.events), ids(*quick) + QStringLiteral(" | ") + ids(slow.events));
    }

    const QList<AlertEvent> once = TransactionHistoryStore::merged(stored.events, answer);
    FUZZ_CHECK(once.size() <= TransactionHistoryStore::kCap, QString::number(once.size()));
    QSet<QString> seen;
    for (qsizetype i = 0; i < once.size(); ++i) {
        FUZZ_CHECK(!seen.contains(once[i].id), once[i].id);
        seen.insert(once[i].id);
        if (i > 0)
            FUZZ_CHECK(once[i - 1].at >= once[i].at, ids(once));
    }
    // Every event of the answer is there, as given (last copy wins), unless the cap dropped it.
    for (const AlertEvent &given : answer) {
        if (once.size() < TransactionHistoryStore::kCap)
            FUZZ_CHECK(seen.contains(given.id), given.id);
    }

    const QList<AlertEvent> twice = TransactionHistoryStore::merged(once, answer);
    FUZZ_CHECK(twice == once, ids(once) + QStringLiteral(" | ") + ids(twice));

    const QByteArray saved = TransactionHistoryStore::encode(once);
    const TransactionHistoryStore::Decoded reread = TransactionHistoryStore::decode(QString::fromUtf8(saved));
    FUZZ_CHECK(reread.readable, QString::fromUtf8(saved));
    FUZZ_CHECK(reread.events == once, QString::fromUtf8(saved));
    return 0;
}
