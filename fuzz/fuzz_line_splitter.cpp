// Output lines of a child process: the same bytes cut into chunks anywhere give the same lines as
// in one piece, and no line holds a line terminator.
#include "data/services/gcloud/line_splitter.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte seeds the chunk sizes; the rest is the output.
    unsigned seed = data[0];
    const QByteArray output = larkfuzz::bytes(data + 1, size - 1);

    LineSplitter whole;
    QStringList expected = whole.feed(output);
    expected += whole.finish();

    LineSplitter pieces;
    QStringList lines;
    for (qsizetype at = 0; at < output.size();) {
        seed = seed * 1103515245u + 12345u;
        const qsizetype length = 1 + qsizetype((seed >> 16) % 7);
        lines += pieces.feed(output.mid(at, length));
        at += length;
    }
    lines += pieces.finish();
    FUZZ_CHECK(lines == expected, QString::fromLatin1(output.toHex()));
    for (const QString &line : std::as_const(lines))
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'), line);
    return 0;
}
