#include "core/network_image.h"

#include <QBuffer>
#include <QCache>
#include <QFutureWatcher>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <limits>
#include <list>
#include <qcoro/qcorofuture.h>

namespace NetworkImage {

namespace {

QUrl fetchableUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

// The size to decode at: the image's own, scaled down to fit the box.
QSize fitted(QSize size, QSize box)
{
    double scale = 1.0;
    if (box.width() > 0 && size.width() > box.width())
        scale = std::min(scale, double(box.width()) / size.width());
    if (box.height() > 0 && size.height() > box.height())
        scale = std::min(scale, double(box.height()) / size.height());
    if (scale >= 1.0)
        return size;
    return QSize(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
}

// Qt's own ceiling on any one image a reader allocates, for what a header does not tell. Set once,
// from the first load on the UI thread, before any decode runs elsewhere.
void limitAllocations()
{
    static const bool limited = [] {
        const int budgetMb = int(kMaxPixels * 4 / (1024 * 1024));
        if (QImageReader::allocationLimit() <= 0 || QImageReader::allocationLimit() > budgetMb)
            QImageReader::setAllocationLimit(budgetMb);
        return true;
    }();
    Q_UNUSED(limited);
}

// A few decodes at a time, so a page of large images cannot take every core.
QThreadPool &decodePool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

// Decoded images kept for the next row that shows the same address, by their size in bytes.
QCache<QString, QImage> &recent()
{
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    return cache;
}

QString keyOf(const QUrl &url, const Options &options)
{
    return url.toString(QUrl::FullyEncoded) + QLatin1Char(' ') + QString::number(options.decodeWidth) + QLatin1Char('x')
           + QString::number(options.decodeHeight) + QLatin1Char(' ') + QString::number(options.maxBytes);
}

// One transfer and decode, shared by everyone who asked for the same image meanwhile.
class Job : public QObject {
public:
    Job(QString key, const QUrl &url, const Options &options) : m_key(std::move(key)), m_options(options)
    {
        QNetworkRequest request(url);
        request.setTransferTimeout(int(options.timeout.count()));
        // Redirects stay on http(s), never from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        m_http = new QNetworkAccessManager(this);
        m_reply = m_http->get(request);
        const qint64 maxBytes = options.maxBytes;
        QNetworkReply *reply = m_reply;
        // A huge or endless body is cut off instead of filling memory.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
            if (received > maxBytes || total > maxBytes) {
                reply->setProperty("ls_too_large", true);
                reply->abort();
            }
        });
        // The limit covers the whole exchange, not only a stalled one.
        QTimer::singleShot(options.timeout, reply, [reply] { reply->abort(); });
        connect(reply, &QNetworkReply::finished, this, [this] { received(); });
        jobs().insert(m_key, this);
    }

    ~Job() override { settle(QImage()); }

    static QHash<QString, Job *> &jobs()
    {
        static QHash<QString, Job *> running;
        return running;
    }

    QFuture<QImage> join(const QObject *owner)
    {
        Waiter &waiter = m_waiters.emplace_back();
        waiter.promise.start();
        QFuture<QImage> future = waiter.promise.future();
        if (owner) {
            const auto it = std::prev(m_waiters.end());
            waiter.gone = connect(owner, &QObject::destroyed, this, [this, it] { leave(it); });
        }
        return future;
    }

private:
    struct Waiter {
        QPromise<QImage> promise;
        QMetaObject::Connection gone;
    };

    void leave(std::list<Waiter>::iterator it)
    {
        it->promise.addResult(QImage());
        it->promise.finish();
        m_waiters.erase(it);
        if (m_waiters.empty())
            settle(QImage());  // nobody waits: the transfer and the decode are dropped
    }

    void received()
    {
        if (m_settled)
            return;
        QNetworkReply *reply = m_reply;
        if (reply->property("ls_too_large").toBool() || reply->error() != QNetworkReply::NoError
            || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
            settle(QImage());
            return;
        }
        const QByteArray bytes = reply->read(m_options.maxBytes);
        const QSize box(m_options.decodeWidth, m_options.decodeHeight);
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
            const QImage image = watcher->result();
            if (!m_settled && !image.isNull())
                recent().insert(m_key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
            settle(image);
        });
        watcher->setFuture(QtConcurrent::run(&decodePool(), [bytes, box] { return decode(bytes, box); }));
        // A decode beyond its time is no longer waited for; it ends on its own, within the pixel budget.
        QTimer::singleShot(m_options.decodeTimeout, this, [this] { settle(QImage()); });
    }

    // Gives every waiter the image, once; the job then goes from the event loop, never from inside
    // one of its reply's signals.
    void settle(const QImage &image)
    {
        if (m_settled)
            return;
        m_settled = true;
        if (jobs().value(m_key) == this)
            jobs().remove(m_key);
        for (Waiter &waiter : m_waiters) {
            disconnect(waiter.gone);
            waiter.promise.addResult(image);
            waiter.promise.finish();
        }
        m_waiters.clear();
        if (m_reply && m_reply->isRunning())
            m_reply->abort();
        deleteLater();
    }

    QString m_key;
    Options m_options;
    QNetworkAccessManager *m_http = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::list<Waiter> m_waiters;
    bool m_settled = false;
};

// Readers of the headers' numbers; the caller has checked that the bytes are there.
quint32 be16(const uchar *p) { return quint32(p[0]) << 8 | p[1]; }
quint32 be32(const uchar *p) { return be16(p) << 16 | be16(p + 2); }
quint32 le16(const uchar *p) { return quint32(p[1]) << 8 | p[0]; }
quint32 le24(const uchar *p) { return quint32(p[2]) << 16 | le16(p); }
quint32 le32(const uchar *p) { return quint32(p[3]) << 24 | le24(p); }

// The larger of two declared sizes, by their pixels.
void widen(Declared &out, qint64 width, qint64 height)
{
    // Sides beyond what a QSize holds are as refused as any other size beyond the budget.
    const int w = int(std::min<qint64>(width, std::numeric_limits<int>::max()));
    const int h = int(std::min<qint64>(height, std::numeric_limits<int>::max()));
    if (!out.size.isValid() || qint64(w) * h > qint64(out.size.width()) * out.size.height())
        out.size = QSize(w, h);
}

// Chunks: length, type, data, checksum. libpng takes a length as it comes and may ask for a buffer
// that size before it finds the body shorter.
Declared pngDeclared(const QByteArray &bytes)
{
    Declared out;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype end = bytes.size();
    qsizetype at = 8;
    bool header = false;
    while (at < end) {
        if (end - at < 12)
            return out;
        const quint32 length = be32(p + at);
        if (length > 0x7fffffffu || qint64(length) > end - at - 12)
            return out;
        const QByteArrayView type(p + at + 4, 4);
        if (!header) {
            if (type != "IHDR" || length < 13)
                return out;
            widen(out, be32(p + at + 8), be32(p + at + 12));
            header = true;
        }
        at += 12 + qsizetype(length);
        if (type == "IEND")
            break;
    }
    out.broken = !header;
    return out;
}

// Blocks: the screen, then extensions and frames, each with sub-blocks of data. The reader sizes
// its canvas by the screen and by where the frames reach.
Declared gifDeclared(const QByteArray &bytes)
{
    Declared out;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype end = bytes.size();
    const auto table = [](uchar flags) { return (flags & 0x80) ? qsizetype(3) << ((flags & 7) + 1) : 0; };
    if (end < 13)
        return out;
    widen(out, le16(p + 6), le16(p + 8));
    qsizetype at = 13 + table(p[10]);
    const auto subBlocks = [&]() {
        while (at < end) {
            const qsizetype n = p[at++];
            if (n == 0)
                return true;
            at += n;
        }
        return false;
    };
    while (at < end && p[at] != 0x3b) {
        if (p[at] == 0x21) {
            at += 2;
            if (!subBlocks())
                return out;
        } else if (p[at] == 0x2c) {
            if (end - at < 10)
                return out;
            widen(out, qint64(le16(p + at + 1)) + le16(p + at + 5), qint64(le16(p + at + 3)) + le16(p + at + 7));
            at += 10 + table(p[at + 9]) + 1;  // the table, then the code size
            if (!subBlocks())
                return out;
        } else {
            return out;
        }
    }
    out.broken = at > end;
    return out;
}

// Segments: a marker, a length and its data; after a scan header, the coded data up to the next
// marker. A progressive or multi-scan image keeps the coefficients of the whole frame while it
// decodes, 128 bytes a block.
Declared jpegDeclared(const QByteArray &bytes)
{
    Declared out;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype end = bytes.size();
    qsizetype at = 2;
    qint64 coefficients = 0;
    bool progressive = false;
    int scans = 0;
    bool frame = false;
    while (at < end) {
        // Whatever stands between segments is skipped, as the reader does.
        while (at < end && p[at] != 0xff)
            ++at;
        while (at < end && p[at] == 0xff)
            ++at;
        if (at >= end)
            break;
        const uchar marker = p[at++];
        if (marker == 0xd9)
            break;
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;
        if (end - at < 2)
            return out;
        const qsizetype length = be16(p + at);
        if (length < 2 || length > end - at)
            return out;
        const bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (sof) {
            if (length < 8 || length < 8 + 3 * qsizetype(p[at + 7]))
                return out;
            const qint64 height = be16(p + at + 3);
            const qint64 width = be16(p + at + 5);
            widen(out, width, height);
            frame = true;
            progressive = progressive || (marker & 0x03) == 0x02;
            int hMax = 1;
            int vMax = 1;
            const int components = p[at + 7];
            for (int i = 0; i < components; ++i) {
                const uchar sampling = p[at + 8 + 3 * i + 1];
                hMax = std::max(hMax, sampling >> 4);
                vMax = std::max(vMax, sampling & 0x0f);
            }
            qint64 blocks = 0;
            for (int i = 0; i < components; ++i) {
                const uchar sampling = p[at + 8 + 3 * i + 1];
                const qint64 h = std::max(1, sampling >> 4);
                const qint64 v = std::max(1, sampling & 0x0f);
                blocks += ((width * h + 8 * hMax - 1) / (8 * hMax)) * ((height * v + 8 * vMax - 1) / (8 * vMax));
            }
            coefficients = std::max(coefficients, blocks * 128);
        }
        at += length;
        if (marker == 0xda) {
            ++scans;
            // The coded data: a 0xff in it is followed by 0 or by a restart marker.
            while (at + 1 < end && !(p[at] == 0xff && p[at + 1] != 0 && (p[at + 1] < 0xd0 || p[at + 1] > 0xd7)))
                ++at;
            if (at + 1 >= end)
                break;  // cut in its coded data: the reader shows what came
        }
    }
    out.broken = !frame;
    if (progressive || scans > 1)
        out.workingBytes = coefficients;
    return out;
}

// Chunks after the RIFF header: a four-letter name, a length and the data, padded to even. The
// decoder sizes its buffers by the canvas, by each frame and by each bitstream's own header.
bool webpChunks(const uchar *p, qsizetype at, qsizetype end, Declared &out, int depth)
{
    while (at < end) {
        if (end - at < 8)
            return false;
        const QByteArrayView name(p + at, 4);
        const qint64 length = le32(p + at + 4);
        const qsizetype data = at + 8;
        if (length > end - data)
            return false;
        if (name == "VP8X" && length >= 10) {
            widen(out, qint64(le24(p + data + 4)) + 1, qint64(le24(p + data + 7)) + 1);
        } else if (name == "VP8 " && length >= 10) {
            widen(out, le16(p + data + 6) & 0x3fff, le16(p + data + 8) & 0x3fff);
        } else if (name == "VP8L" && length >= 5) {
            const quint32 bits = le32(p + data + 1);
            widen(out, qint64(bits & 0x3fff) + 1, qint64((bits >> 14) & 0x3fff) + 1);
        } else if (name == "ANMF" && length >= 16 && depth == 0) {
            widen(out, qint64(le24(p + data + 6)) + 1, qint64(le24(p + data + 9)) + 1);
            if (!webpChunks(p, data + 16, data + qsizetype(length), out, depth + 1))
                return false;
        }
        at = data + qsizetype(length) + (length & 1);
    }
    return true;
}

Declared webpDeclared(const QByteArray &bytes)
{
    Declared out;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 riffEnd = qint64(le32(p + 4)) + 8;
    const qsizetype end = qsizetype(std::min<qint64>(riffEnd, bytes.size()));
    out.broken = !webpChunks(p, 12, end, out, 0) || !out.size.isValid();
    return out;
}

// Whether the reader scales as it reads. Qt's PNG reader does so only for rows of 8-bit colour; the
// rest it reads whole and scales from a 32- or 64-bit copy at full size, which decode does better.
bool readerScalesInBounds(const QByteArray &format, const QByteArray &bytes)
{
    if (format != "png")
        return true;
    const uchar depth = uchar(bytes.at(24));  // in the header chunk, which declared() has checked
    const uchar colour = uchar(bytes.at(25));
    return depth == 8 && (colour == 2 || colour == 4 || colour == 6);
}

}  // namespace

Declared declared(const QByteArray &bytes)
{
    const QByteArray format = rasterFormat(bytes);
    if (format == "png")
        return pngDeclared(bytes);
    if (format == "gif")
        return gifDeclared(bytes);
    if (format == "jpeg")
        return jpegDeclared(bytes);
    if (format == "webp")
        return webpDeclared(bytes);
    return {};
}

bool isFetchable(const QString &address) { return fetchableUrl(address).isValid(); }

QByteArray rasterFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return {};
}

QImage decode(const QByteArray &bytes, QSize box)
{
    limitAllocations();
    // The format from the first bytes, and only its reader: never SVG or any other plugin that
    // the content might otherwise pick.
    const QByteArray format = rasterFormat(bytes);
    if (format.isEmpty())
        return {};
    // The readers trust the lengths and sizes in the headers (libpng asks for a buffer as long as a
    // chunk says before it reads it): checked here first, whether or not a reader is installed.
    const Declared head = declared(bytes);
    if (head.broken || !head.size.isValid() || head.size.isEmpty()
        || qint64(head.size.width()) * head.size.height() > kMaxPixels)
        return {};
    // What a progressive JPEG holds while it decodes, beside the image it makes, stays within the
    // budget's bytes too.
    const QSize outcome = fitted(head.size, box);
    if (head.workingBytes + qint64(outcome.width()) * outcome.height() * 4 > kMaxPixels * 4)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    const QSize target = fitted(size, box);
    if (target != size && readerScalesInBounds(format, bytes))
        reader.setScaledSize(target);
    QImage image = reader.read();  // the first frame of an animation
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPixels)
        return {};
    // Some readers (GIF) ignore the scaled size, and a turn from the file's orientation swaps the
    // sides: what came out is fitted again.
    const QSize fits = fitted(image.size(), box);
    if (fits != image.size()) {
        // Smooth scaling works on a premultiplied 32- or 64-bit copy of the whole image: one in
        // another format, large enough for that copy to pass the budget, first comes near the box
        // in its own format.
        const bool direct =
            image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
        const qint64 copy = qint64(image.width()) * image.height() * (image.depth() > 32 ? 8 : 4);
        if (!direct && image.sizeInBytes() + copy > kMaxPixels * 4)
            image = image.scaled(fitted(image.size(), box * 4), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image = image.scaled(fits, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QCoro::Task<QImage> load(QString address, Options options, const QObject *owner)
{
    const QUrl url = fetchableUrl(address);
    if (!url.isValid())
        co_return QImage();
    limitAllocations();
    const QString key = keyOf(url, options);
    if (const QImage *kept = recent().object(key))
        co_return *kept;
    Job *job = Job::jobs().value(key);
    if (!job)
        job = new Job(key, url, options);
    QFuture<QImage> waiting = job->join(owner);
    co_return co_await waiting;
}

}  // namespace NetworkImage
