// Device frame: the scale rule, the derived sizes per device, what the content sees as its screen and
// theme, the bars in the ink of the screen under them, and input passing through the status bar.
#include "support/test_main.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "presentation/preview/device_frame.h"
#include "toolkit/scaled_host.h"
#include "toolkit/scope.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <limits>

namespace {

// An unbounded side: divided by any device size it stays infinite, so it never limits the scale.
constexpr qreal kInf = std::numeric_limits<qreal>::infinity();

// A screen-filling content with a button across its top edge, under the status bar.
struct Content : QWidget {
    // The button spans x 0 to 300 and y 0 to 40 of the screen, which covers both points that
    // statusBarLetsInputThrough clicks.
    Content()
    {
        top = new QPushButton(QStringLiteral("top"), this);
        top->setGeometry(0, 0, 300, 40);
        connect(top, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    QPushButton *top;
    // Counts completed clicks, so a press that the status bar swallowed would leave it short.
    int clicks = 0;
};

// A screen in the canvas of a theme of its own, as a sample with its own dark mode paints it.
struct ThemedContent : QWidget {
    // The theme is attached to the content itself, below the frame's own, so it is the nearest one
    // for this widget and its child. The child covers the whole phone screen and paints nothing,
    // so the colour seen there is still the parent's canvas.
    explicit ThemedContent(Brightness brightness)
    {
        Scope<ThemeData>::attach(this, LarkTheme::of(brightness));
        auto *inner = new QWidget(this);
        inner->setGeometry(0, 0, 393, 852);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The lookup starts at this widget and finds the theme from the constructor, whatever
        // brightness the frame has.
        p.fillRect(rect(), lark(this).canvas);
    }
};

// A plain colour, for a page behind the device or a screen-filling content.
struct Page : QWidget {
    explicit Page(QColor colour) : colour(colour) {}
    // Fills the whole widget, so a grabbed pixel of another colour must come from something drawn
    // over it.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
    QColor colour;
};

// A phone at its full size on a white page, its screen filled with red.
struct RedPhone {
    // The window is exactly the phone's outer size and the layout has no margins, so the frame
    // gets 421 x 880 and stays at scale 1. Device coordinates are then window coordinates, which
    // the corner tests rely on.
    explicit RedPhone(Brightness brightness) : window(Qt::white)
    {
        Scope<ThemeData>::attach(&window, LarkTheme::of(brightness));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        device = new DeviceFrame(new Page(Qt::red));
        layout->addWidget(device);
        window.resize(421, 880);
        window.show();
        // Kept in a field because QVERIFY only returns from the function it stands in; the tests
        // check it before they grab pixels.
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    Page window;
    // Belongs to the window through the layout and goes with it.
    DeviceFrame *device = nullptr;
    bool exposed = false;
};

// Compares channel by channel and leaves alpha out. With a tolerance of 12, a red of 11 matches
// anything up to 23.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

// The geometry cases call the static rule or read the frame's getters, while the visual ones grab
// a shown window and test single pixels. The pixel cases first make sure the scale is 1, since
// their coordinates are counted in unscaled device units and index the grabbed image directly.
class TestDeviceFrame : public QObject {
    Q_OBJECT
private slots:
    // The scale is the smallest of available width / outer width, available height / outer height,
    // cap / outer width and 1. The outer size is the screen plus its surround: 393 + 2 * 14 = 421
    // and 852 + 2 * 14 = 880 for the phone, 820 + 2 * 22 = 864 for the tablet's width.
    void scaleRule_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<double>("maxWidth");  // 0 for no cap
        QTest::addColumn<QSizeF>("outer");
        QTest::addColumn<double>("scale");
        const auto phone = int(PreviewDevice::phone);
        const auto tablet = int(PreviewDevice::tablet);
        const auto desktop = int(PreviewDevice::desktop);
        // The height decides: 500 / 880 is about 0.57, while 600 / 421 would be above 1.
        QTest::newRow("phone in 600 x 500") << phone << false << QSizeF(600, 500) << 0.0 << QSizeF(421, 880)
                                            << 500.0 / 880.0;
        QTest::newRow("phone unbounded") << phone << false << QSizeF(kInf, kInf) << 0.0 << QSizeF(421, 880) << 1.0;
        QTest::newRow("never above 1") << phone << false << QSizeF(3000, 3000) << 0.0 << QSizeF(421, 880) << 1.0;
        QTest::newRow("store cap 208") << phone << false << QSizeF(kInf, kInf) << 208.0 << QSizeF(421, 880)
                                       << 208.0 / 421.0;
        // The cap is an upper limit and not a fixed width, so 100 of available width wins over
        // 208.
        QTest::newRow("cap, narrower still") << phone << false << QSizeF(100, kInf) << 208.0 << QSizeF(421, 880)
                                             << 100.0 / 421.0;
        // The height still counts under a cap: 200 / 880 is about 0.23, less than 208 / 421 at
        // about 0.49.
        QTest::newRow("cap, lower still") << phone << false << QSizeF(kInf, 200) << 208.0 << QSizeF(421, 880)
                                          << 200.0 / 880.0;
        QTest::newRow("tablet") << tablet << false << QSizeF(kInf, kInf) << 0.0 << QSizeF(864, 1224) << 1.0;
        // Rotation swaps the outer sides, so the width of 1224 is now the tighter one in a square
        // space.
        QTest::newRow("rotated tablet") << tablet << true << QSizeF(1000, 1000) << 0.0 << QSizeF(1224, 864)
                                        << 1000.0 / 1224.0;
        QTest::newRow("phone ignores landscape") << phone << true << QSizeF(kInf, kInf) << 0.0 << QSizeF(421, 880)
                                                 << 1.0;
        // The desktop has no side bezel, only a strip of 38 on top, hence 1280 x 838 and 640 /
        // 1280 = 0.5.
        QTest::newRow("desktop") << desktop << false << QSizeF(640, kInf) << 0.0 << QSizeF(1280, 838) << 0.5;
    }
    void scaleRule()
    {
        QFETCH(int, device);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, available);
        QFETCH(double, maxWidth);
        QFETCH(QSizeF, outer);
        QFETCH(double, scale);
        const auto g = DeviceFrameGeometry::of(PreviewDevice(device), landscape);
        QCOMPARE(g.outer, outer);
        // The table's 0 has to become an empty optional; passed on as a cap it would mean a width
        // of zero.
        const std::optional<qreal> cap = maxWidth > 0 ? std::optional<qreal>(maxWidth) : std::nullopt;
        // The quotients are floating point, so they are compared with a relative tolerance. That
        // works because no expected scale is 0.
        QVERIFY(qFuzzyCompare(DeviceFrame::scaleFor(g.outer, available, cap), scale));
    }

    // The frame as laid out: scaled to the space it is given and centred in it.
    void shownScaledAndCentred_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("scale");
        // The same numbers as in the rule's first row, now reached through a real resize instead
        // of a direct call.
        QTest::newRow("600 x 500") << QSize(600, 500) << 0.0 << 500.0 / 880.0;
        QTest::newRow("roomy") << QSize(1400, 1400) << 0.0 << 1.0;
        QTest::newRow("cap 208") << QSize(600, 900) << 208.0 << 208.0 / 421.0;
    }
    void shownScaledAndCentred()
    {
        QFETCH(QSize, area);
        QFETCH(double, maxWidth);
        QFETCH(double, scale);
        DeviceFrameConfig c;
        if (maxWidth > 0)
            c.maxWidth = maxWidth;
        // The content is an empty widget because only the frame's placement is measured.
        DeviceFrame frame(new QWidget, c);
        frame.resize(area);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(qFuzzyCompare(frame.scale(), scale));
        // The frame and the host that draws the scene each report a scale, and they have to agree
        // or the content would be drawn at another size than the frame claims.
        QVERIFY(qFuzzyCompare(frame.host()->scale(), scale));
        const QRectF shown = frame.deviceRect();
        QVERIFY(qFuzzyCompare(shown.width(), 421 * scale));
        // Half a pixel of slack, as the scaled device rarely has whole sides: 421 * 500 / 880 is
        // about 239.2.
        QVERIFY(std::abs(shown.center().x() - area.width() / 2.0) < 0.5);
        QVERIFY(std::abs(shown.center().y() - area.height() / 2.0) < 0.5);
        // With a cap the size hint is the capped device, whatever area it was given: 880 * 208 /
        // 421 is about 434.8, rounded to 435.
        if (maxWidth > 0)
            QCOMPARE(frame.sizeHint(), QSize(208, qRound(880 * 208.0 / 421.0)));
    }

    // The screen rectangle starts after the surround: 14 on the phone, 22 on the tablet, and 0
    // across by 38 down on the desktop. Rotating the tablet swaps width and height but keeps the
    // insets of 24 above and 20 below.
    void contentScreenPerDevice_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<QRectF>("screenRect");
        QTest::newRow("phone") << int(PreviewDevice::phone) << false << QSizeF(393, 852) << QMarginsF(0, 59, 0, 34)
                               << QRectF(14, 14, 393, 852);
        QTest::newRow("tablet") << int(PreviewDevice::tablet) << false << QSizeF(820, 1180)
                                << QMarginsF(0, 24, 0, 20) << QRectF(22, 22, 820, 1180);
        QTest::newRow("tablet rotated") << int(PreviewDevice::tablet) << true << QSizeF(1180, 820)
                                        << QMarginsF(0, 24, 0, 20) << QRectF(22, 22, 1180, 820);
        QTest::newRow("desktop, below the strip, no insets")
            << int(PreviewDevice::desktop) << false << QSizeF(1280, 800) << QMarginsF() << QRectF(0, 38, 1280, 800);
    }
    void contentScreenPerDevice()
    {
        QFETCH(int, device);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, size);
        QFETCH(QMarginsF, insets);
        QFETCH(QRectF, screenRect);
        QWidget window;
        // The window gets metrics that differ from those of all the devices, including 300 in the
        // last margins, so values leaking through the frame would show in the comparison.
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(1280, 820), QMarginsF(0, 28, 0, 0), {}, {0, 0, 0, 300}});
        auto *layout = new QVBoxLayout(&window);
        auto *content = new QWidget;
        // A child of the content is asked, which proves that the device's metrics are found from
        // deeper in the tree too.
        auto *leaf = new QWidget(content);
        auto *frame = new DeviceFrame(content, DeviceFrameConfig{PreviewDevice(device), landscape, {}, {}});
        layout->addWidget(frame);
        window.resize(1280, 820);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The insets are expected in both the second and the third field, and the last one is
        // empty: the window's 300 must not reach the device.
        QCOMPARE(ScreenMetrics::of(leaf), (ScreenMetrics{size, insets, insets, {}}));
        QCOMPARE(frame->geometry().screenRect(), screenRect);
        // The content fills the device's screen at its logical size.
        QCOMPARE(QSizeF(content->size()), size);
    }

    // The three stages check inheritance, a live change of the surrounding theme and an override.
    // The event loop does not run between a change and its comparison, so the new theme has to
    // arrive at once.
    void contentThemeFollowsTheFrame()
    {
        QWidget window;
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
        auto *layout = new QVBoxLayout(&window);
        auto *leaf = new QWidget;
        auto *frame = new DeviceFrame(leaf);
        layout->addWidget(frame);
        window.resize(500, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(lark(leaf), LarkColors::light());

        // No brightness of its own: the surrounding theme's.
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::dark));
        QCOMPARE(frame->effectiveBrightness(), Brightness::dark);
        QCOMPARE(lark(leaf), LarkColors::dark());

        // An override wins, whatever the surroundings, and they keep their own theme.
        frame->setConfig(DeviceFrameConfig{PreviewDevice::phone, false, Brightness::light, {}});
        QCOMPARE(lark(leaf), LarkColors::light());
        QCOMPARE(themeOf(&window).brightness, Brightness::dark);
    }

    // In both rows the frame and the screen disagree, so bars coloured by the frame's brightness
    // would come out in the wrong ink.
    void barsFollowTheScreenUnderThem_data()
    {
        QTest::addColumn<Brightness>("frame");
        QTest::addColumn<Brightness>("screen");
        QTest::newRow("dark sample in a light preview") << Brightness::light << Brightness::dark;
        QTest::newRow("light sample in a dark preview") << Brightness::dark << Brightness::light;
    }

    void barsFollowTheScreenUnderThem()
    {
        QFETCH(Brightness, frame);
        QFETCH(Brightness, screen);
        QWidget window;
        Scope<ThemeData>::attach(&window, LarkTheme::of(frame));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *device = new DeviceFrame(new ThemedContent(screen));
        layout->addWidget(device);
        window.resize(421, 880);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At any other scale the offsets below would land on blended or shifted pixels.
        QCOMPARE(device->scale(), 1.0);
        const QColor ink = (screen == Brightness::dark ? LarkColors::dark() : LarkColors::light()).ink;
        const QColor canvas = (screen == Brightness::dark ? LarkColors::dark() : LarkColors::light()).canvas;
        // Only the host's viewport is grabbed, so the image has the same origin as the points
        // mapFromScene returns.
        const QImage shot = device->host()->viewport()->grab().toImage();
        // Takes a point on the device's screen. Adding the phone's bezel of 14 turns it into a
        // scene point, and the host then maps that to the viewport.
        const auto at = [&](QPointF onScreen) {
            return shot.pixelColor(device->host()->mapFromScene(onScreen + QPointF(14, 14)));
        };
        // The home indicator's middle, and the canvas beside it.
        QVERIFY(near(at(QPointF(196.5, 852 - 8 - 2.5)), ink, 24));
        // At x 40 the same row is clear of the bar, which shows that the match above came from the
        // indicator and not from a screen filled with ink.
        QVERIFY(near(at(QPointF(40, 852 - 8 - 2.5)), canvas, 8));
        // Some of "9:41" in the status bar reads in that ink too.
        bool timeShows = false;
        // Where a glyph's full strokes fall depends on the font, so a small area is searched and
        // one matching pixel is enough.
        for (int x = 34; x < 80 && !timeShows; ++x)
            for (int y = 18; y < 36 && !timeShows; ++y)
                timeShows = near(at(QPointF(x, y)), ink, 24);
        QVERIFY(timeShows);
    }

    // The content stays inside the device's rounded outline: a screen-filling colour never shows
    // past the bezel's outer curve, and between the screen's curve and the outer one lies the
    // bezel, not the page behind it (no seam), in both brightnesses.
    void contentIsClippedToTheScreenCorners_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }

    // The sample points lie on the diagonals of the four corners. In the top left, (15, 15) is in
    // the screen's square but cut off by the outer curve, and (24, 24) is inside the outer curve
    // but still outside the screen's.
    void contentIsClippedToTheScreenCorners()
    {
        QFETCH(Brightness, brightness);
        RedPhone phone(brightness);
        QVERIFY(phone.exposed);
        QCOMPARE(phone.device->scale(), 1.0);
        // The window is grabbed and not the host, so the white page around the outer curve is in
        // the image as well.
        const QImage shot = phone.window.grab().toImage();
        // Needs a strong red with weak green and blue. White fails by its green, and the bezel
        // fails by its red of 11.
        const auto red = [](QColor c) { return c.red() > 120 && c.green() < 90 && c.blue() < 90; };
        const QColor bezel(0xFF0B0B0C);
        // The middle of the screen shows the content.
        QVERIFY(red(shot.pixelColor(210, 440)));
        // Each corner: just inside the screen's square corner lies outside the device's outer curve
        // (nothing red there); on the diagonal between the two curves lies the bezel.
        const QPoint corners[] = {{0, 0}, {420, 0}, {0, 879}, {420, 879}};
        for (const QPoint corner : corners) {
            // One step towards the middle on each axis, so the same distances serve all four
            // corners.
            const QPoint inward(corner.x() == 0 ? 1 : -1, corner.y() == 0 ? 1 : -1);
            // The screen's square corner is 14 in, so 15 steps from (0, 0) reach (15, 15), and 15
            // steps from (420, 879) reach (405, 864), both just inside that square.
            const QPoint screenCorner = corner + inward * 15;
            QVERIFY2(!red(shot.pixelColor(screenCorner)), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
            const QPoint between = corner + inward * 24;
            QVERIFY2(near(shot.pixelColor(between), bezel, 12),
                     qPrintable(QStringLiteral("%1,%2: %3").arg(corner.x()).arg(corner.y()).arg(shot.pixelColor(between).name())));
        }
    }

    // The screen's rounded corners are antialiased like the bezel around them: pixels the curve just
    // misses still carry some of the content (a mask alone would leave them all bezel, in steps).
    void screenCornersAreSmooth()
    {
        RedPhone phone(Brightness::light);
        QVERIFY(phone.exposed);
        QCOMPARE(phone.device->scale(), 1.0);
        const QImage shot = phone.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const DeviceFrameGeometry g = DeviceFrameGeometry::of(PreviewDevice::phone, false);
        const QRectF screen = g.screenRect();
        const qreal r = g.screenRadius;
        // Centres of the four corner circles, one radius in from both edges that meet there.
        const QPointF centres[] = {screen.topLeft() + QPointF(r, r), screen.topRight() + QPointF(-r, r),
                                   screen.bottomLeft() + QPointF(r, -r), screen.bottomRight() + QPointF(-r, -r)};
        int edge = 0;
        int tinted = 0;
        for (const QPointF c : centres) {
            for (int y = int(c.y() - r - 2); y <= int(c.y() + r + 2); ++y) {
                for (int x = int(c.x() - r - 2); x <= int(c.x() + r + 2); ++x) {
                    // Distances are taken from the middle of a pixel, not from its top left
                    // corner; the band below is too narrow for an error of half a pixel.
                    const QPointF at(x + 0.5, y + 0.5);
                    // Only the corner quadrant, past the centre towards the corner.
                    if ((at.x() - c.x()) * (c.x() - screen.center().x()) < 0 || (at.y() - c.y()) * (c.y() - screen.center().y()) < 0)
                        continue;
                    const qreal d = std::hypot(at.x() - c.x(), at.y() - c.y());
                    // With its middle 0.1 to 0.4 outside the curve, a pixel still reaches over it
                    // by part of its area, so antialiasing has to mix in some content.
                    if (d < r + 0.1 || d > r + 0.4)
                        continue;
                    ++edge;
                    // 0x0B is the bezel's own red, so the limit is 11 + 15 = 26. Full red covering
                    // a tenth of the pixel already gives about 35.
                    if (shot.pixelColor(x, y).red() > 0x0B + 15)
                        ++tinted;
                }
            }
        }
        // Without this, a scan that found no pixels would pass the share below as 0 >= 0.
        QVERIFY(edge > 20);
        // At least 80 percent in whole numbers: of 50 edge pixels, 40 must be tinted.
        QVERIFY2(tinted * 10 >= edge * 8, qPrintable(QStringLiteral("%1 of %2").arg(tinted).arg(edge)));
    }

    // The shadow reaches into the space around the frame, past the frame's own edges.
    void shadowFallsOutsideTheFrame()
    {
        Page window(Qt::white);
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
        auto *layout = new QVBoxLayout(&window);
        // The margins and the window size leave exactly the phone: 541 - 120 = 421 and 1000 - 120
        // = 880, so the scale is 1 and there is empty page below for the shadow.
        layout->setContentsMargins(60, 40, 60, 80);
        auto *device = new DeviceFrame(new QWidget);
        layout->addWidget(device);
        window.resize(541, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(device->scale(), 1.0);
        const QImage shot = window.grab().toImage();
        // DeviceFrame has a geometry() of its own that describes the device and hides the
        // widget's, so the base class is named to get the rectangle in the window.
        const QRect frame = device->QWidget::geometry();
        const QColor below = shot.pixelColor(frame.center().x(), frame.bottom() + 12);
        // White has a lightness of 255; staying below 250 asks for a visible darkening.
        QVERIFY2(below.lightness() < 250, qPrintable(below.name()));
    }

    // The shadow goes with the frame: hidden with it, back with it, and into the surface it is drawn on.
    void shadowFollowsTheFrame()
    {
        Page window(Qt::white);
        Scope<ThemeData>::attach(&window, LarkTheme::of(Brightness::light));
        auto *left = new Page(Qt::white);
        auto *right = new Page(Qt::white);
        left->setParent(&window);
        right->setParent(&window);
        left->setGeometry(0, 0, 560, 1000);
        right->setGeometry(560, 0, 560, 1000);
        // The frame is created straight into the left page without a layout, so the test sets its
        // place by hand and can move it to the other page later.
        auto *device = new DeviceFrame(new QWidget, {}, left);
        device->setGeometry(60, 40, 421, 880);
        window.resize(1120, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Measures 12 pixels below the frame, wherever it is now. Pending events run first so that
        // changes to the shadow have been carried out, and mapping to the window keeps the lambda
        // valid after the change of parent.
        const auto belowDevice = [&] {
            QCoreApplication::processEvents();
            const QRect frame(device->mapTo(&window, QPoint(0, 0)), device->size());
            return window.grab().toImage().pixelColor(frame.center().x(), frame.bottom() + 12).lightness();
        };
        QVERIFY(belowDevice() < 250);
        device->hide();
        // Exactly white: hiding may not leave even a faint trace.
        QCOMPARE(belowDevice(), 255);
        device->show();
        QVERIFY(belowDevice() < 250);
        // Changing the parent hides a widget and moves it to the new parent's origin, so the
        // geometry and show() have to follow.
        device->setParent(right);
        device->setGeometry(60, 40, 421, 880);
        device->show();
        QVERIFY(belowDevice() < 250);
        // Nothing is left behind on the page the frame left.
        QCOMPARE(window.grab().toImage().pixelColor(60 + 210, 40 + 880 + 12).lightness(), 255);
    }

    void statusBarLetsInputThrough()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *content = new Content;
        auto *frame = new DeviceFrame(content);
        layout->addWidget(frame);
        window.resize(421, 880);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(frame->scale(), 1.0);
        // Right where "9:41" and the pill are drawn, the content's button takes the click.
        ScaledHost *host = frame->host();
        // Screen points are shifted by the bezel of 14 to get scene points, so (40, 20) becomes
        // (54, 34), and are then mapped to the viewport, where the host takes mouse input.
        for (const QPointF atScreen : {QPointF(40, 20), QPointF(196, 25)}) {
            const QPoint shown = host->mapFromScene(atScreen + QPointF(14, 14));
            QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, shown);
        }
        QCOMPARE(content->clicks, 2);
    }

    // The button outside comes before the frame in the layout, so Tab or Backtab leaving the
    // device would have somewhere to go.
    void tabStaysInsideTheDevice()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *outside = new QPushButton(QStringLiteral("outside"));
        layout->addWidget(outside);
        auto *content = new QWidget;
        auto *first = new QPushButton(QStringLiteral("first"), content);
        auto *second = new QPushButton(QStringLiteral("second"), content);
        // Moved down so that the two buttons do not overlap and the click below can only hit the
        // first.
        second->move(0, 60);
        auto *frame = new DeviceFrame(content);
        layout->addWidget(frame, 1);
        window.resize(500, 950);
        window.show();
        window.activateWindow();
        // Keyboard focus is only given out in an active window, so being exposed is not enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The scene point (34, 24) is (20, 10) on the device's screen, inside the first button.
        // Mapping it through the host keeps it right when the frame is scaled.
        QTest::mouseClick(frame->host()->viewport(), Qt::LeftButton, {},
                          frame->host()->mapFromScene(QPointF(14 + 20, 14 + 10)));
        QVERIFY(first->hasFocus());
        // Keys go to the host, which holds the outer window's focus for the content. From the last
        // button Tab wraps to the first, and Backtab from the first wraps to the last.
        QTest::keyClick(frame->host(), Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        QTest::keyClick(frame->host(), Qt::Key_Tab);
        QVERIFY(first->hasFocus());
        QTest::keyClick(frame->host(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(second->hasFocus());
        QVERIFY(!outside->hasFocus());
    }
};

LARK_TEST_MAIN(TestDeviceFrame)
#include "tst_device_frame.moc"
