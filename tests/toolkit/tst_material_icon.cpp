// Icons: drawn by ligature name from the Material Icons font, in the text's size and colour.
#include "support/test_main.h"
#include "toolkit/material_icon.h"

#include <QPainter>
#include <QtTest>

namespace {
int inked(const QImage &img, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 200 && std::abs(c.red() - color.red()) < 10 && std::abs(c.green() - color.green()) < 10
                && std::abs(c.blue() - color.blue()) < 10)
                ++n;
        }
    return n;
}
QImage draw(const QString &name, qreal size, const QColor &color)
{
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    MaterialIcons::paint(p, QRectF(0, 0, 48, 48), name, size, color);
    return img;
}
}  // namespace

class TstMaterialIcon : public QObject {
    Q_OBJECT
private slots:
    void drawsNamedGlyphInColour()
    {
        if (!MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        QVERIFY(MaterialIcons::has("home"));
        QVERIFY(MaterialIcons::has("check_circle_rounded"));  // falls back to the regular style
        const QColor green(0x25, 0xA4, 0x41);
        QVERIFY(inked(draw("home", 24, green), green) > 50);
        // Bigger size, more ink.
        QVERIFY(inked(draw("home", 40, green), green) > inked(draw("home", 20, green), green) * 2);
    }

    void unknownNameDrawsNothing()
    {
        if (!MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        // Blank because the name is unknown, not because the font draws nothing at all: the same
        // call with a known name inks, and the unknown name is not drawn as its letters either.
        QVERIFY(inked(draw("home", 24, Qt::black), Qt::black) > 50);
        QVERIFY(!MaterialIcons::has("no_such_icon_here"));
        const QImage img = draw("no_such_icon_here", 24, Qt::black);
        QCOMPARE(inked(img, Qt::black), 0);
        QCOMPARE(img.convertToFormat(QImage::Format_ARGB32), [] {
            QImage blank(48, 48, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }());
        MaterialIcon widget("no_such_icon_here", 18);
        QCOMPARE(widget.sizeHint(), QSize(18, 18));
    }
};

LARK_TEST_MAIN(TstMaterialIcon)
#include "tst_material_icon.moc"
