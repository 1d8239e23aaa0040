/*
 * Builds small image files whose headers claim sizes or contents out of proportion to their bytes,
 * for testing how image readers cope. Most are put together by hand from byte strings: the PNG
 * builders share the chunk and checksum helpers, while GIF and WebP use the little-endian ones.
 * The JPEG is the exception, encoded by Qt and then patched. Byte strings holding zeros are given
 * an explicit length, as they would otherwise end at the first zero.
 */
#include "support/image_bombs.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QtEndian>
#include <array>

namespace bombs {

namespace {

quint32 crc32(const QByteArray &bytes)
{
    // Built once, on the first call: entry n is the checksum step for the byte value n, so the
    // loop below takes one lookup per byte.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

QByteArray be32(quint32 v)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian(v, out.data());
    return out;
}

QByteArray le16(int v)
{
    QByteArray out(2, Qt::Uninitialized);
    qToLittleEndian(quint16(v), out.data());
    return out;
}

// Lowest byte first: 299 (0x12b) gives 2b 01 00.
QByteArray le24(int v) { return QByteArray(1, char(v & 0xff)) + char((v >> 8) & 0xff) + char((v >> 16) & 0xff); }

QByteArray chunk(const char *type, const QByteArray &data)
{
    // The checksum covers type and data, but the length counts the data alone.
    const QByteArray body = QByteArray(type) + data;
    return be32(quint32(data.size())) + body + be32(crc32(body));
}

}  // namespace

QByteArray png(QSize size, bool complete)
{
    const QByteArray header = be32(quint32(size.width())) + be32(quint32(size.height()))
                              + QByteArray("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no interlace
    // A filter byte, then one bit per pixel rounded up to whole bytes: width 10 gives 1 + 17 / 8 =
    // 3.
    const qsizetype rowBytes = 1 + (qsizetype(size.width()) + 7) / 8;
    // An incomplete file carries at most four rows, while its header still declares the full
    // height.
    const qsizetype rows = complete ? size.height() : std::min(size.height(), 4);
    const QByteArray zlib = qCompress(QByteArray(rowBytes * rows, '\0'), 9).mid(4);  // without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib)
           + chunk("IEND", QByteArray());
}

namespace {

QByteArray pngHead(QSize size, char depth, char colour)
{
    const QByteArray header = be32(quint32(size.width())) + be32(quint32(size.height())) + depth + colour
                              + QByteArray("\x00\x00\x00", 3);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
}

QByteArray zlib(const QByteArray &bytes) { return qCompress(bytes, 9).mid(4); }  // without Qt's length

// The pixels and the end of an 8 x 8 one-bit grey PNG.
QByteArray smallPngTail() { return chunk("IDAT", zlib(QByteArray(8 * 2, '\0'))) + chunk("IEND", QByteArray()); }

}  // namespace

// The declared length is written as given and need not match the data, while the checksum is right
// for the bytes really there. The rest is a plain 8 x 8 image.
QByteArray pngWithChunk(const char *type, quint32 declared, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    return pngHead(QSize(8, 8), 1, 0) + be32(declared) + body + be32(crc32(body)) + smallPngTail();
}

QByteArray pngWithCompressed(const char *type, qsizetype inflated)
{
    // A run of one repeated byte packs to roughly a thousandth of its size, so a small chunk can
    // unfold into a very large one.
    const QByteArray packed = zlib(QByteArray(inflated, ' '));
    QByteArray data;
    // Each layout starts with a name and a zero. iTXt then has a compression flag and a method,
    // and ends its empty language and translated keyword with a zero each; the others have only
    // the method byte.
    if (qstrcmp(type, "iTXt") == 0)
        data = QByteArray("Comment\0\x01\x00", 10) + QByteArray("\0\0", 2) + packed;  // compressed, no language
    else if (qstrcmp(type, "iCCP") == 0)
        data = QByteArray("icc\0\x00", 5) + packed;
    else
        data = QByteArray("Comment\0\x00", 9) + packed;
    return pngHead(QSize(8, 8), 1, 0) + chunk(type, data) + smallPngTail();
}

QByteArray pngOf(QSize size, int depth, int colour)
{
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    // For width 5, colour 2 and depth 8 this is 1 + (5 * 3 * 8 + 7) / 8 = 16 bytes.
    const qsizetype rowBytes = 1 + (qsizetype(size.width()) * channels * depth + 7) / 8;
    // Colour type 3 needs a palette; one entry is enough, as every pixel is index 0.
    const QByteArray palette = colour == 3 ? chunk("PLTE", QByteArray(3, '\0')) : QByteArray();
    return pngHead(size, char(depth), char(colour)) + palette
           + chunk("IDAT", zlib(QByteArray(rowBytes * size.height(), '\0'))) + chunk("IEND", QByteArray());
}

// Screen and frame sizes are written separately, so they can disagree. Each is a 16-bit field:
// le16 wraps larger values, so 65537 becomes 1.
QByteArray gif(QSize screen, QSize frame)
{
    QByteArray out("GIF89a");
    out += le16(screen.width()) + le16(screen.height());
    out += QByteArray("\x80\x00\x00", 3);           // a global table of two colours
    out += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    out += ',' + le16(0) + le16(0) + le16(frame.width()) + le16(frame.height()) + '\0';
    out += QByteArray("\x02\x02\x44\x01\x00", 5);    // LZW: one pixel, then the end code
    out += ';';
    return out;
}

QByteArray jpeg(QSize size, bool fullChroma)
{
    // The pixel data stays that of this 16 x 16 image whatever size is claimed later. If Qt cannot
    // write JPEG, the result is empty.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    // The frame header (SOF0 or SOF2): marker, length, precision, then height and width.
    for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
        if (quint8(bytes[i]) == 0xff && (quint8(bytes[i + 1]) == 0xc0 || quint8(bytes[i + 1]) == 0xc2)) {
            qToBigEndian(quint16(size.height()), bytes.data() + i + 5);
            qToBigEndian(quint16(size.width()), bytes.data() + i + 7);
            if (fullChroma) {
                // Byte i + 9 is the number of components, each described by three bytes from i +
                // 10, the second being its sampling. 0x11 means one by one, so colour is kept at
                // full resolution.
                for (int c = 0; c < quint8(bytes[i + 9]); ++c)
                    bytes[i + 11 + 3 * c] = 0x11;
            }
            // Only the first frame header is patched; going on could change matching bytes further
            // in.
            break;
        }
    }
    return bytes;
}

QByteArray webp(QSize size)
{
    // The payload is 10 bytes: four of flags, then width and height in three bytes each, stored
    // less one, so both must be at least 1. No image data follows.
    const QByteArray vp8x = QByteArray("VP8X") + QByteArray("\x0a\x00\x00\x00", 4) + QByteArray(4, '\0')
                            + le24(size.width() - 1) + le24(size.height() - 1);
    QByteArray body = QByteArray("WEBP") + vp8x;
    QByteArray size32(4, Qt::Uninitialized);
    qToLittleEndian(quint32(body.size()), size32.data());
    return QByteArray("RIFF") + size32 + body;
}

namespace {

QByteArray riff(const QByteArray &fourCc, const QByteArray &payload)
{
    QByteArray length(4, Qt::Uninitialized);
    qToLittleEndian(quint32(payload.size()), length.data());
    QByteArray body = QByteArray("WEBP") + fourCc + length + payload;
    QByteArray size32(4, Qt::Uninitialized);
    // The outer length counts from "WEBP" on: a 10-byte payload gives 4 + 4 + 4 + 10 = 22.
    qToLittleEndian(quint32(body.size()), size32.data());
    return QByteArray("RIFF") + size32 + body;
}

}  // namespace

// Keep both sides at 16383 or less: the top two bits of each field hold a scaling mode.
QByteArray webpLossy(QSize size)
{
    // A key frame tag (no data behind it), the start code, then 14-bit width and height.
    return riff("VP8 ", QByteArray("\x10\x02\x00\x9d\x01\x2a", 6) + le16(size.width()) + le16(size.height()));
}

QByteArray webpLossless(QSize size)
{
    // Both sides are stored less one in 14 bits each, so they must lie in 1 to 16384. 100 x 50
    // gives 99 | 49 << 14 = 802915.
    const quint32 bits = quint32(size.width() - 1) | (quint32(size.height() - 1) << 14);
    QByteArray packed(4, Qt::Uninitialized);
    qToLittleEndian(bits, packed.data());
    return riff("VP8L", QByteArray("\x2f", 1) + packed + QByteArray(4, '\0'));
}

// Only the root's attributes carry the size; the drawing stays one small circle.
QByteArray svg(QSize size)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<circle cx=\"10\" cy=\"10\" r=\"10\" fill=\"red\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

// The path goes into both the plain and the xlink attribute, so a reader that knows just one still
// sees it. It is inserted unescaped and must be valid inside an XML attribute.
QByteArray svgReadingFile(const QString &path)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"64\" height=\"64\"><image href=\"%1\" xlink:href=\"%1\" width=\"64\" height=\"64\"/>"
                          "</svg>")
        .arg(path)
        .toUtf8();
}

}  // namespace bombs
