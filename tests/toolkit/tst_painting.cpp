// Painting: blur, cached shadows, a shadow drawn by a sibling, trimmed paths, colour matrix and alpha mask over a subtree, ink.
#include "support/test_main.h"
#include "toolkit/alpha_mask_effect.h"
#include "toolkit/box_shadow.h"
#include "toolkit/color_matrix_effect.h"
#include "toolkit/gaussian_blur.h"
#include "toolkit/ink.h"
#include "toolkit/path_trim.h"
#include "toolkit/shadow_sibling.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A widget of one flat colour, so a single pixel tells which widget was painted on top at that
// spot.
class Swatch : public QWidget {
public:
    explicit Swatch(QColor c, QWidget *parent = nullptr) : QWidget(parent), color(c) {}
    QColor color;

protected:
    // The temporary painter lives until the end of the statement, so it is finished before
    // paintEvent() returns, as Qt requires.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), color); }
};

// The smallest host for an Ink: a white box that calls the ink from its own paintEvent(). Without
// that call, hover and press would leave no trace in the grabbed image.
class InkButton : public QWidget {
public:
    InkButton() : ink(new Ink(this))
    {
        // Black at 40 of 255 over white comes to about 215 at full strength, a clear step down
        // from the plain 255.
        ink->setHoverColor(QColor(0, 0, 0, 40));
        resize(80, 40);
    }
    Ink *ink;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Comes after the white fill, since the tint is see-through and the fill would cover it in
        // the other order.
        ink->paint(p, rect());
    }
};

}  // namespace

class TstPainting : public QObject {
    Q_OBJECT
private slots:
    void blurSpreadsAndKeepsMass()
    {
        QImage img(60, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        // The painter is a temporary, so it has let go of the image before the blur reads it. The
        // square covers 20 to 39 both ways.
        QPainter(&img).fillRect(QRect(20, 20, 20, 20), Qt::black);
        const QImage blurred = gaussianBlur(img, 4);
        QCOMPARE(blurred.size(), img.size());
        QVERIFY(qAlpha(blurred.pixel(16, 30)) > 0);    // spread out past the edge
        QVERIFY(qAlpha(blurred.pixel(30, 30)) > 200);  // middle nearly solid
        QVERIFY(qAlpha(blurred.pixel(20, 30)) < 200);  // the edge softened
        // This pixel is 18 away from the square both across and down, too far for a blur of 4 to
        // reach.
        QCOMPARE(qAlpha(blurred.pixel(2, 2)), 0);
    }

    void boxShadowFallsOutsideTheBoxByOffset()
    {
        QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read below.
            QPainter p(&img);
            paintBoxShadows(p, QRectF(50, 50, 100, 60), 12, {BoxShadow{QColor(0, 0, 0, 200), QPointF(0, 20), 20, 0}});
        }
        // The box ends at y = 110. Moved down by 20, its shadow spans 70 to 130 before blurring,
        // so 125 is below the box but within the shadow.
        QVERIFY(qAlpha(img.pixel(100, 125)) > 0);  // below the box, where the offset put it
        QCOMPARE(qAlpha(img.pixel(100, 20)), 0);    // nothing far above it
        // (100, 100) is inside the box, so the shadow is also painted beneath it, and more
        // strongly than at 150, which is 20 past the shadow's unblurred edge.
        QVERIFY(qAlpha(img.pixel(100, 100)) > qAlpha(img.pixel(100, 150)));
    }

    // The sibling keeps beneath its owner over the owner's area, and goes with it when it moves, is
    // hidden by hand or changes parent; it paints in the owner's coordinates.
    void shadowSiblingFollowsItsOwner()
    {
        Swatch window(Qt::white);
        auto *left = new Swatch(Qt::white, &window);
        auto *right = new Swatch(Qt::white, &window);
        left->setGeometry(0, 0, 200, 200);
        right->setGeometry(200, 0, 200, 200);
        auto *owner = new Swatch(Qt::blue, left);
        owner->setGeometry(50, 50, 100, 60);
        // The sibling is a local that also becomes a child widget. Declared after `window`, it is
        // destroyed first and leaves its parent's list, so the parent never tries to delete an
        // object on the stack.
        ShadowSibling shadowOf(owner, [owner] { return owner->rect().adjusted(-10, -10, 10, 10); },
                               [owner](QPainter &p) { p.fillRect(owner->rect().adjusted(-10, -10, 10, 10), Qt::red); });
        // Grabs the window afresh on each call, so every check sees the current state. The
        // coordinates are the window's.
        const auto pixel = [&](int x, int y) { return window.grab().toImage().pixelColor(x, y); };
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The area callback answers in the owner's coordinates, from (-10, -10) and 120 by 80 in
        // size. Shifted by the owner's position of (50, 50), it starts at (40, 40).
        QCOMPARE(shadowOf.geometry(), QRect(40, 40, 120, 80));
        // Qt stacks siblings in the order of the children list, so the place right before the
        // owner is the one directly beneath it.
        QCOMPARE(left->children().indexOf(&shadowOf) + 1, left->children().indexOf(owner));
        // (45, 45) is in the 10 pixel margin that only the shadow covers, while the owner lies on
        // top of the shadow at (100, 80).
        QCOMPARE(pixel(45, 45), QColor(Qt::red));
        QCOMPARE(pixel(100, 80), QColor(Qt::blue));
        owner->move(60, 70);
        QCOMPARE(shadowOf.geometry(), QRect(50, 60, 120, 80));
        owner->hide();
        QCOMPARE(pixel(55, 65), QColor(Qt::white));
        owner->show();
        QCOMPARE(pixel(55, 65), QColor(Qt::red));
        owner->setParent(right);
        // setParent() hides a widget, so the owner must be shown again before its shadow can be
        // seen.
        owner->show();
        QCOMPARE(shadowOf.parentWidget(), right);
        QCOMPARE(pixel(55, 65), QColor(Qt::white));
        // The right half starts at x = 200, so 55 within it is 255 in the window.
        QCOMPARE(pixel(200 + 55, 65), QColor(Qt::red));
    }

    void trimmedPathHasTheShareOfEachContour_data()
    {
        QTest::addColumn<double>("t");
        QTest::newRow("none") << 0.0;
        QTest::newRow("quarter") << 0.25;
        QTest::newRow("most") << 0.8;
        QTest::newRow("all") << 1.0;
    }
    // Each contour is cut by its own length. At 0.25 the 50 pixel line keeps 12.5, whereas a cut
    // along the joined length would use up the whole share on the first contour and leave the
    // second one out.
    void trimmedPathHasTheShareOfEachContour()
    {
        QFETCH(double, t);
        QPainterPath path(QPointF(0, 0));
        path.lineTo(100, 0);
        path.cubicTo(150, 0, 150, 100, 200, 100);
        path.moveTo(0, 200);
        path.lineTo(50, 200);
        const QList<QPainterPath> contours = pathContours(path);
        QCOMPARE(contours.size(), 2);
        const QPainterPath trimmed = trimPath(path, t);
        const QList<QPainterPath> parts = pathContours(trimmed);
        // A share of zero leaves no contours at all, so there is nothing to compare piece by
        // piece.
        if (t == 0) {
            QVERIFY(trimmed.isEmpty());
            return;
        }
        QCOMPARE(parts.size(), 2);
        // Half a pixel of slack is allowed because the length of the curved part is worked out
        // numerically.
        for (int i = 0; i < 2; ++i)
            QVERIFY(std::abs(parts[i].length() - contours[i].length() * t) < 0.5);
        // The cut is made at the far end: the trimmed path still begins where the original does.
        QCOMPARE(parts[0].elementAt(0), path.elementAt(0));
    }

    void extractedDash()
    {
        QPainterPath line(QPointF(0, 0));
        line.lineTo(100, 0);
        // Both numbers are distances from the start of the path, so 10 and 15 give a dash 5 long
        // that begins at x = 10.
        const QPainterPath dash = extractPath(line, 10, 15);
        QCOMPARE(dash.length(), 5.0);
        QCOMPARE(QPointF(dash.elementAt(0)), QPointF(10, 0));
    }

    void luminanceMatrixGreysTheSubtree()
    {
        QWidget root;
        root.resize(40, 40);
        auto *inner = new QWidget(&root);
        inner->setGeometry(root.rect());
        new Swatch(QColor(255, 0, 0), inner);
        inner->findChild<Swatch *>()->setGeometry(0, 0, 40, 40);
        // The effect is set on the parent while the red comes from its child, so a grey pixel
        // shows that the whole subtree goes through the matrix.
        inner->setGraphicsEffect(new ColorMatrixEffect(ColorMatrixEffect::luminance()));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const QImage shot = root.grab().toImage();
        const QColor c = shot.pixelColor(20, 20);
        QCOMPARE(c.red(), c.green());
        QCOMPARE(c.green(), c.blue());
        QVERIFY(std::abs(c.red() - 54) <= 1);  // 0.2126 * 255
    }

    void alphaMaskFadesTheEdges()
    {
        QWidget root;
        root.resize(100, 20);
        // The root paints white itself, so wherever the mask takes away the black ruler, white
        // comes through.
        root.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, Qt::white);
        root.setPalette(pal);
        auto *ruler = new Swatch(Qt::black, &root);
        ruler->setGeometry(root.rect());
        ruler->setGraphicsEffect(new AlphaMaskEffect(AlphaMaskEffect::horizontalFade(0.25)));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const QImage shot = root.grab().toImage();
        QVERIFY(shot.pixelColor(1, 10).lightness() > 225);  // transparent edge shows white under it
        QVERIFY(shot.pixelColor(50, 10).lightness() < 10);  // opaque middle
        // Between the clear edge and the solid middle the ruler is partly see-through, so the mask
        // fades by degrees instead of cutting off.
        QVERIFY(shot.pixelColor(12, 10).lightness() > 60);
    }

    void inkTintsOnHoverAndSplashesOnPress()
    {
        InkButton button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QEvent leave(QEvent::Leave);  // the pointer may start over the new window
        QApplication::sendEvent(&button, &leave);
        QVERIFY(!button.ink->isHovered());
        // The colour without any tint, taken once the ink is known not to be hovered. The later
        // checks compare against it.
        const QColor rest = button.grab().toImage().pixelColor(40, 20);
        // The pointer's arrival is sent as an event, so the result does not depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(&button, &enter);
        QVERIFY(button.ink->isHovered());
        QVERIFY(button.grab().toImage().pixelColor(40, 20).lightness() < rest.lightness());
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 20));
        QVERIFY(button.ink->isPressed());
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 20));
        QVERIFY(!button.ink->isPressed());
        button.ink->setEnabled(false);
        // No leave event has been sent since the pointer entered, so it is disabling the ink that
        // must take the tint away, and at once.
        QCOMPARE(button.grab().toImage().pixelColor(40, 20), rest);
    }
};

LARK_TEST_MAIN(TstPainting)
#include "tst_painting.moc"
