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

}  // namespace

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
    if (target != size)
        reader.setScaledSize(target);
    QImage image = reader.read();  // the first frame of an animation
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPixels)
        return {};
    // Some readers (GIF) ignore the scaled size, and a turn from the file's orientation swaps the
    // sides: what came out is fitted again.
    const QSize fits = fitted(image.size(), box);
    if (fits != image.size())
        image = image.scaled(fits, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
