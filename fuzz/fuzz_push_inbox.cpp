// The device inbox's read and merge. A stored text and a second list (the input's two halves,
// split at the first NUL) merge into at most 200 messages, newest first, one per id; merging the
// same list again changes nothing; what is saved reads back as exactly what the merge gave.
#include "data/services/push_inbox_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = larkfuzz::bytes(data, size);
    const qsizetype cut = input.indexOf('\0');
    const QString storedText = QString::fromUtf8(cut < 0 ? input : input.left(cut));
    const QString givenText = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));

    const PushInboxStore::Decoded stored = PushInboxStore::decode(storedText);
    const QList<PushMessage> given = PushInboxStore::decode(givenText).messages;

    larkfuzz::checkMergedList(stored.messages, given, PushInboxStore::kCap, &PushInboxStore::merged,
                              [](const QList<PushMessage> &merged) -> std::optional<QList<PushMessage>> {
                                  const PushInboxStore::Decoded reread =
                                      PushInboxStore::decode(PushInboxStore::encode(merged));
                                  if (!reread.readable)
                                      return std::nullopt;
                                  return reread.messages;
                              });
    return 0;
}
