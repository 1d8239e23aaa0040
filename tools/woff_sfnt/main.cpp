// woff_sfnt IN.woff OUT.ttf: writes the font a WOFF (1.0) file wraps, its tables inflated and
// their checksums kept as the file gives them.
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

// The fields follow the order of a 20-byte WOFF directory entry, and the brace initialization in
// main relies on that order.
struct Table {
    quint32 tag, offset, compLength, origLength, checksum;
};

quint32 be32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

int fail(const char *why)
{
    std::fprintf(stderr, "woff_sfnt: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return fail("usage: woff_sfnt IN.woff OUT.ttf");
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return fail("cannot read the input");
    const QByteArray woff = in.readAll();
    // The size test comes first so that the reads from the 44-byte header stay inside the data.
    if (woff.size() < 44 || be32(woff, 0) != 0x774F4646)  // "wOFF"
        return fail("not a WOFF file");
    const quint32 flavor = be32(woff, 4);
    const quint16 count = qFromBigEndian<quint16>(woff.constData() + 12);
    if (count == 0 || 44 + qsizetype(count) * 20 > woff.size())
        return fail("bad table directory");
    std::vector<Table> tables(count);
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype at = 44 + qsizetype(i) * 20;
        tables[i] = {be32(woff, at), be32(woff, at + 4), be32(woff, at + 8), be32(woff, at + 12), be32(woff, at + 16)};
        const Table &t = tables[i];
        // The sum is taken in qsizetype, since two large 32-bit values could wrap round and pass.
        // Equal lengths mean the table is stored uncompressed.
        if (qsizetype(t.offset) + qsizetype(t.compLength) > woff.size() || t.compLength > t.origLength)
            return fail("table outside the file");
    }

    // The largest power of two not above count, and its exponent, for the sfnt header's search
    // fields. With 10 tables, power is 8 and log2 is 3, so the fields written are 128, 3 and 32.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, flavor);
    put16(out, count);
    put16(out, quint16(power * 16));
    put16(out, log2);
    put16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and 16 bytes per entry: at 172 for 10 tables.
    qsizetype dataAt = 12 + qsizetype(count) * 16;
    QByteArray data;
    for (const Table &t : tables) {
        QByteArray body = woff.mid(t.offset, t.compLength);
        if (t.compLength < t.origLength) {
            // qUncompress wants the inflated size in front.
            QByteArray framed(4, '\0');
            qToBigEndian(t.origLength, framed.data());
            body = qUncompress(framed + body);
            // qUncompress returns an empty array on failure, which this test catches too, as
            // origLength is above zero here.
            if (quint32(body.size()) != t.origLength)
                return fail("a table does not inflate to its size");
        }
        put32(out, t.tag);
        put32(out, t.checksum);
        put32(out, quint32(dataAt + data.size()));
        put32(out, t.origLength);
        data += body;
        // Tables start on 4-byte boundaries. A 5-byte table gets 3 zeros, while its entry still
        // says 5.
        while (data.size() % 4)
            data += '\0';
    }
    out += data;

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing output as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return fail("cannot write the output");
    return 0;
}
