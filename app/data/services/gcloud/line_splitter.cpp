#include "data/services/gcloud/line_splitter.h"

#include <QStringDecoder>

namespace {

// Length of an unfinished multi-byte sequence at the end of bytes (0 when the end is complete).
qsizetype incompleteTail(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<uchar>(bytes[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte: keep looking for the lead
        int needed = 1;
        if ((c & 0xE0) == 0xC0)
            needed = 2;
        else if ((c & 0xF0) == 0xE0)
            needed = 3;
        else if ((c & 0xF8) == 0xF0)
            needed = 4;
        return needed > back ? back : 0;
    }
    return 0;
}

QString decode(const QByteArray &bytes)
{
    // Stateless: the split above keeps sequences whole; keep a BOM as the character it is.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

QStringList LineSplitter::feed(const QByteArray &chunk)
{
    QByteArray bytes = pendingBytes_ + chunk;
    const qsizetype tail = incompleteTail(bytes);
    pendingBytes_ = bytes.right(tail);
    bytes.chop(tail);
    QStringList out;
    take(decode(bytes), out);
    return out;
}

QStringList LineSplitter::finish()
{
    QStringList out;
    if (!pendingBytes_.isEmpty()) {
        take(decode(pendingBytes_), out); // a cut sequence at the very end becomes a replacement character
        pendingBytes_.clear();
    }
    if (!current_.isEmpty())
        out << current_;
    current_.clear();
    afterCr_ = false;
    return out;
}

void LineSplitter::take(const QString &text, QStringList &out)
{
    for (const QChar c : text) {
        if (c == u'\r') {
            out << current_;
            current_.clear();
            afterCr_ = true;
        } else if (c == u'\n') {
            if (!afterCr_) {
                out << current_;
                current_.clear();
            }
            afterCr_ = false;
        } else {
            current_ += c;
            afterCr_ = false;
        }
    }
}
