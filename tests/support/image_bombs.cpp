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

QByteArray le24(int v) { return QByteArray(1, char(v & 0xff)) + char((v >> 8) & 0xff) + char((v >> 16) & 0xff); }

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    return be32(quint32(data.size())) + body + be32(crc32(body));
}

}  // namespace

QByteArray png(QSize size, bool complete)
{
    const QByteArray header = be32(quint32(size.width())) + be32(quint32(size.height()))
                              + QByteArray("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no interlace
    const qsizetype rowBytes = 1 + (qsizetype(size.width()) + 7) / 8;
    const qsizetype rows = complete ? size.height() : std::min(size.height(), 4);
    const QByteArray zlib = qCompress(QByteArray(rowBytes * rows, '\0'), 9).mid(4);  // without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib)
           + chunk("IEND", QByteArray());
}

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

QByteArray jpeg(QSize size)
{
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
            break;
        }
    }
    return bytes;
}

QByteArray webp(QSize size)
{
    const QByteArray vp8x = QByteArray("VP8X") + QByteArray("\x0a\x00\x00\x00", 4) + QByteArray(4, '\0')
                            + le24(size.width() - 1) + le24(size.height() - 1);
    QByteArray body = QByteArray("WEBP") + vp8x;
    QByteArray size32(4, Qt::Uninitialized);
    qToLittleEndian(quint32(body.size()), size32.data());
    return QByteArray("RIFF") + size32 + body;
}

QByteArray svg(QSize size)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<circle cx=\"10\" cy=\"10\" r=\"10\" fill=\"red\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

QByteArray svgReadingFile(const QString &path)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"64\" height=\"64\"><image href=\"%1\" xlink:href=\"%1\" width=\"64\" height=\"64\"/>"
                          "</svg>")
        .arg(path)
        .toUtf8();
}

}  // namespace bombs
