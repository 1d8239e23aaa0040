// Kept pictures: a copy lands on the same pixels as the drawing it stands for, and where it could
// not, nothing is copied and the caller draws.
#include "support/test_main.h"
#include "toolkit/material_icon.h"
#include "toolkit/pixel_cache.h"

#include <QPainter>
#include <QtTest>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter &)>;

// A thick antialiased circle, like a ring's track.
void track(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE9, 0xE4, 0xDC), 14, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(7, 7, 166, 166));
}

// A glyph with partly covered pixels, in a colour with its own alpha.
void glyph(QPainter &p)
{
    if (!MaterialIcons::available())
        return;
    p.setFont(MaterialIcons::font(22));
    p.setPen(QColor(255, 107, 53, 200));
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("restaurant"));
}

// What lies under the drawing: an opaque colour with a stripe, so blending over both shows.
QImage backdrop(QImage::Format format, qreal scale)
{
    QImage image(int(240 * scale), int(240 * scale), format);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(0xFF, 0xFB, 0xF5));
    QPainter p(&image);
    p.fillRect(QRectF(0, 100, 240, 30), QColor(0x1F, 0x3A, 0x5C));
    return image;
}

}  // namespace

class TstPixelCache : public QObject {
    Q_OBJECT
private slots:
    void copyMatchesTheDrawing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("at");
        QTest::newRow("track") << "track" << QImage::Format_ARGB32_Premultiplied << 1.0 << QPointF(20, 30);
        QTest::newRow("track, opaque target") << "track" << QImage::Format_RGB32 << 1.0 << QPointF(20, 30);
        QTest::newRow("track at 2x") << "track" << QImage::Format_ARGB32_Premultiplied << 2.0 << QPointF(20, 30);
        QTest::newRow("track half a pixel in") << "track" << QImage::Format_ARGB32_Premultiplied << 1.0 << QPointF(20.5, 30);
        QTest::newRow("glyph") << "glyph" << QImage::Format_ARGB32_Premultiplied << 1.0 << QPointF(100, 95);
        QTest::newRow("glyph at 2x, half a pixel in") << "glyph" << QImage::Format_ARGB32_Premultiplied << 2.0
                                                      << QPointF(100.25, 95.5);
    }

    void copyMatchesTheDrawing()
    {
        QFETCH(QString, what);
        QFETCH(QImage::Format, format);
        QFETCH(qreal, scale);
        QFETCH(QPointF, at);
        if (what == "glyph" && !MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        const Drawing drawing = what == "track" ? Drawing(track) : Drawing(glyph);
        const QRectF box = what == "track" ? QRectF(0, 0, 180, 180) : QRectF(0, 0, 24, 24);
        const QString key = QStringLiteral("test:") + QTest::currentDataTag();

        QImage direct = backdrop(format, scale);
        {
            QPainter p(&direct);
            p.translate(at);
            drawing(p);
        }
        // The first call makes the picture, the second one copies the kept one: both as drawn.
        for (int round = 0; round < 2; ++round) {
            QImage copied = backdrop(format, scale);
            QPainter p(&copied);
            p.translate(at);
            QVERIFY(PixelCache::paint(p, box, 2, key, [&](QPainter &q) { drawing(q); }));
            p.end();
            QCOMPARE(copied, direct);
        }
    }

    // Blending onto these would round otherwise than the drawing: the caller draws.
    void noCopyWhereItWouldDiffer_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<qreal>("rotation");
        QTest::newRow("unpremultiplied target") << QImage::Format_ARGB32 << 1.0 << 0.0;
        QTest::newRow("half opacity") << QImage::Format_ARGB32_Premultiplied << 0.5 << 0.0;
        QTest::newRow("rotated") << QImage::Format_ARGB32_Premultiplied << 1.0 << 30.0;
    }

    void noCopyWhereItWouldDiffer()
    {
        QFETCH(QImage::Format, format);
        QFETCH(qreal, opacity);
        QFETCH(qreal, rotation);
        QImage image = backdrop(format, 1);
        const QImage before = image;
        QPainter p(&image);
        p.setOpacity(opacity);
        p.rotate(rotation);
        bool drew = false;
        QVERIFY(!PixelCache::paint(p, QRectF(0, 0, 180, 180), 0, QStringLiteral("test:refused"), [&](QPainter &q) {
            drew = true;
            track(q);
        }));
        p.end();
        QVERIFY(!drew);
        QCOMPARE(image, before);
    }
};

LARK_TEST_MAIN(TstPixelCache)
#include "tst_pixel_cache.moc"
