#include "core/network_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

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

QImage decode(const QByteArray &bytes, int decodeWidth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (decodeWidth > 0 && size.isValid() && size.width() > decodeWidth) {
        const int height = std::max(1, int(qint64(size.height()) * decodeWidth / size.width()));
        reader.setScaledSize(QSize(decodeWidth, height));
    }
    return reader.read();
}

}  // namespace

bool isFetchable(const QString &address) { return fetchableUrl(address).isValid(); }

QCoro::Task<QImage> load(QString address, Options options, const QObject *owner)
{
    const QUrl url = fetchableUrl(address);
    if (!url.isValid())
        co_return QImage();
    QPointer<const QObject> watched(owner);
    const bool owned = owner != nullptr;
    // The call may resume inside the reply's own signal (an abort from a timer or from the owner's
    // destructor): the client and its reply go from the event loop, never from here.
    struct LaterDeleted {
        QNetworkAccessManager *http = new QNetworkAccessManager;
        ~LaterDeleted() { http->deleteLater(); }
    } client;
    QNetworkRequest request(url);
    request.setTransferTimeout(int(options.timeout.count()));
    // Redirects stay on http(s), never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = client.http->get(request);
    const qint64 maxBytes = options.maxBytes;
    // A huge or endless body is cut off instead of filling memory.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            reply->setProperty("ls_too_large", true);
            reply->abort();
        }
    });
    // The limit covers the whole exchange, not only a stalled one.
    QTimer::singleShot(options.timeout, reply, [reply] { reply->abort(); });
    if (owner)
        QObject::connect(owner, &QObject::destroyed, reply, [reply] { reply->abort(); });
    co_await reply;
    if ((owned && !watched) || reply->property("ls_too_large").toBool() || reply->error() != QNetworkReply::NoError)
        co_return QImage();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return QImage();
    co_return decode(reply->read(maxBytes), options.decodeWidth);
}

}  // namespace NetworkImage
