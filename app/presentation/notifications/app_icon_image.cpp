/*
 * Loads an icon in a coroutine and paints it clipped to a rounded square. The fallback is a child
 * widget laid over the full area, so it covers for the icon until fetch stores an image and hides
 * it. A failed load leaves the fallback in place.
 */
#include "presentation/notifications/app_icon_image.h"

#include "toolkit/fire_and_forget.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <QPainterPath>

AppIconImage::AppIconImage(const QString &address, int size, QWidget *fallback, QWidget *parent)
    : QWidget(parent), m_size(size), m_fallback(fallback)
{
    setFixedSize(size, size);
    if (m_fallback) {
        m_fallback->setParent(this);
        m_fallback->setGeometry(0, 0, size, size);
    }
    if (NetworkImage::isFetchable(address))
        fireAndForget(fetch(address), QStringLiteral("App icon"));
}

AppIconImage::~AppIconImage() = default;

// The address is taken by value, so the coroutine has its own copy after the constructor returns.
QCoro::Task<> AppIconImage::fetch(QString address)
{
    QPointer<AppIconImage> self(this);
    // Decoded at the size it is drawn at, not the image's own.
    const int side = qCeil(m_size * std::max(1.0, devicePixelRatioF()));
    QCoro::Task<QImage> loading =
        NetworkImage::load(std::move(address), {.decodeWidth = side, .decodeHeight = side}, this);
    const QImage image = co_await std::move(loading);
    // The widget may be destroyed during the wait, so members are reached through self from here
    // on, after this check.
    if (!self || image.isNull())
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
    // The radius grows with the size: 50 gives 13.
    const qreal radius = 0.26 * m_size;
    clip.addRoundedRect(QRectF(0, 0, m_size, m_size), radius, radius);
    p.setClipPath(clip);
    p.drawImage(QRectF(0, 0, m_size, m_size), m_image);
}
