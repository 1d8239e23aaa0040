#include "presentation/notifications/app_icon_image.h"

#include "toolkit/fire_and_forget.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcoronetworkreply.h>

AppIconImage::AppIconImage(const QString &address, int size, QWidget *fallback, QWidget *parent)
    : QWidget(parent), m_size(size), m_fallback(fallback)
{
    setFixedSize(size, size);
    if (m_fallback) {
        m_fallback->setParent(this);
        m_fallback->setGeometry(0, 0, size, size);
    }
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!address.trimmed().isEmpty() && url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        fireAndForget(fetch(url.toString()), QStringLiteral("App icon"));
}

AppIconImage::~AppIconImage() = default;

QCoro::Task<> AppIconImage::fetch(QString address)
{
    QPointer<AppIconImage> self(this);
    m_http = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(static_cast<int>(kTimeout.count()));
    QNetworkReply *reply = m_http->get(request);
    QPointer<QNetworkReply> guard(reply);
    // A huge or endless body is cut off instead of filling memory.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxBytes)
            reply->abort();
    });
    QTimer::singleShot(kTimeout, reply, [reply] { reply->abort(); });
    co_await reply;
    if (!self || !guard)
        co_return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        co_return;
    const QImage image = QImage::fromData(reply->read(kMaxBytes));
    if (image.isNull())
        co_return;
    self->m_image = image;
    if (self->m_fallback)
        self->m_fallback->hide();
    self->update();
}

void AppIconImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const qreal radius = 0.26 * m_size;
    clip.addRoundedRect(QRectF(0, 0, m_size, m_size), radius, radius);
    p.setClipPath(clip);
    p.drawImage(QRectF(0, 0, m_size, m_size), m_image);
}
