// Fernkit still views and wrappers: disabled overlay, skeleton, time tiles, dot trail, source assets.
#include "support/test_main.h"
#include "components/fernkit/src/animations/slide_animation/dot_slide_widget.h"
#include "components/fernkit/src/skeletons/skeleton_filtered_widget.h"
#include "components/fernkit/src/widgets/countdown/time_countdown.h"
#include "components/fernkit/src/widgets/disable_widget.h"
#include "toolkit/animation_controller.h"

#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include "test_paths.h"

// Exercises the still widgets by building them in code, showing some in a real window, and
// checking either their reported geometry or the pixels they paint. Slots ending in _data fill a
// table, and QTest runs the slot of the same name once per row. Slots that send clicks or start
// from a shown widget wait for exposure first, since layout and painting are not settled before
// that. The last pair compares packaged source files with those on disk.
class TstFernkitViews : public QObject {
    Q_OBJECT
private slots:
    // Clicks go through the window, as a user's would, so the overlay gets its chance.
    void disabledViewStillTakesClicks()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *button = new QPushButton(QStringLiteral("Cloud sync"));
        int clicks = 0;
        // The counter is captured by reference, so it must outlive the connection's use; the
        // window as context object ties the connection to its lifetime.
        connect(button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        DisableConfig config;
        config.disabled = true;
        auto *disable = new DisableWidget(button, config);
        layout->addWidget(disable);
        window.resize(240, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Taken after the window is exposed, because the layout has placed the button only by
        // then; earlier the point could miss it.
        const QPoint centre = button->mapTo(&window, button->rect().center());

        // Only the look changes.
        QVERIFY(disable->filter());
        QCOMPARE(disable->filter()->matrix(), ColorMatrixEffect::luminance());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(clicks, 1);
        // The button's own focus policy must survive the disabled look, so keyboard users can
        // still reach it.
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);

        config.disabled = false;
        disable->setConfig(config);
        QVERIFY(!disable->filter());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(clicks, 2);

        // Blocking input is an option.
        config.disabled = true;
        // With this flag the same click at the same point no longer arrives, so the count stays at
        // 2, and the button also leaves the focus chain.
        config.blocksInput = true;
        disable->setConfig(config);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(clicks, 2);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    void disabledChildIsGrey()
    {
        auto *swatch = new QWidget;
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, QColor(255, 0, 0));
        swatch->setPalette(palette);
        DisableConfig config;
        config.disabled = true;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Without margins the swatch fills the window, so the centre pixel belongs to it and not
        // to the window background.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new DisableWidget(swatch, config));
        window.resize(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        // Pure red keeps only the red share of its luminance: 0.2126 × 255 is about 54, and all
        // three channels get that same value.
        QCOMPARE(c.red(), 54);
        QCOMPARE(c.green(), 54);
        QCOMPARE(c.blue(), 54);
    }

    void skeletonShimmers()
    {
        auto *box = new QWidget;
        box->setFixedSize(160, 12);
        box->setAutoFillBackground(true);
        QPalette red = box->palette();
        red.setColor(QPalette::Window, Qt::red);
        box->setPalette(red);
        SkeletonFilteredWidget skeleton(box);
        QCOMPARE(skeleton.sizeHint(), QSize(160, 12));
        // Read before show(): the sweep has not started, so the position is still at its starting
        // value of -3.
        QCOMPARE(skeleton.gradientPosition(), -3.0);
        skeleton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&skeleton));
        QCOMPARE(skeleton.controller()->duration(), std::chrono::milliseconds(1500));
        // Polls until the running animation has moved the gradient by more than one unit, instead
        // of relying on a fixed delay.
        QTRY_VERIFY(skeleton.gradientPosition() > -2);
        QVERIFY(skeleton.gradientPosition() <= 10);
        // The child itself never shows: every pixel is the faint gradient.
        const QImage shot = skeleton.grab().toImage();
        // Samples the middle row every 8 pixels, staying 4 away from both ends. A red child
        // showing through would put red far above green, while a grey gradient keeps the channels
        // within 2 of each other.
        for (int x = 4; x < shot.width() - 4; x += 8) {
            const QColor c = shot.pixelColor(x, 6);
            QVERIFY2(qAbs(c.red() - c.green()) < 3 && qAbs(c.green() - c.blue()) < 3, qPrintable(c.name()));
        }
    }

    void timeTiles_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("rest");
        // 135 minutes split into 2 full hours and a rest of 15; the rows at 59 and 60 check both
        // sides of the hour boundary.
        QTest::newRow("135") << 135 << "2" << "15";
        QTest::newRow("59") << 59 << "0" << "59";
        QTest::newRow("60") << 60 << "1" << "0";
    }
    void timeTiles()
    {
        QFETCH(int, minutes);
        QFETCH(QString, hours);
        QFETCH(QString, rest);
        TimeCountDown tiles(TimeCountDownConfig{minutes, 76, 6, 8});
        QCOMPARE(tiles.hoursText(), hours);
        QCOMPARE(tiles.minutesText(), rest);
        // Two cells of 82 (a 76 tile with 3 on either side) plus 3 at each end make 170 wide; 6 +
        // 76 + 8 makes 90 high. The second tile therefore starts at 3 + 82 + 3 = 88.
        QCOMPARE(tiles.sizeHint(), QSize(3 + 82 + 82 + 3, 6 + 76 + 8));
        QCOMPARE(tiles.tileRect(1), QRectF(3 + 82 + 3, 6, 76, 76));
    }

    void dotTrail_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qreal>>("sides");
        QTest::addColumn<int>("width");
        // Four dots of 2, three of 5 and six gaps of 10 give 8 + 15 + 60 = 83. A single dot has no
        // gap, so its width is just 2.
        QTest::newRow("seven") << 7 << QList<qreal>{2, 5, 2, 5, 2, 5, 2} << (4 * 2 + 3 * 5 + 6 * 10);
        QTest::newRow("one") << 1 << QList<qreal>{2} << 2;
    }
    void dotTrail()
    {
        QFETCH(int, count);
        QFETCH(QList<qreal>, sides);
        QFETCH(int, width);
        DotSlideWidget dots(count);
        QList<qreal> got;
        for (const QRectF &r : dots.dotRects(20)) {
            got.append(r.width());
            // The dots differ in size but share one centre line, at half of the height of 20
            // passed in.
            QCOMPARE(r.center().y(), 10.0);
        }
        QCOMPARE(got, sides);
        QCOMPARE(dots.sizeHint().width(), width);
    }

    // The catalog's source view reads the library's files back by their asset keys.
    void sourcesArePackaged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("disable") << "widgets/disable_widget.cpp";
        QTest::newRow("shake, as spelled") << "animations/skake_widget.h";
        QTest::newRow("stepper decoration") << "core/decoration/stepper_decoration.h";
        QTest::newRow("countdown") << "widgets/countdown/count_down_widget.cpp";
    }
    void sourcesArePackaged()
    {
        QFETCH(QString, path);
        QFile asset(QStringLiteral(":/lib/components/fernkit/src/") + path);
        QVERIFY2(asset.open(QIODevice::ReadOnly), qPrintable(path));
        // Both files are opened without text mode, so the comparison is byte for byte and a
        // line-ending change would show.
        QFile source(QStringLiteral(LARKSPAN_SOURCE_DIR "/app/components/fernkit/src/") + path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(asset.readAll(), source.readAll());
    }
};

// Real widgets are created here, which needs a full QApplication. The moc include has to follow
// because the Q_OBJECT class lives in this .cpp.
LARK_TEST_MAIN(TstFernkitViews)
#include "tst_fernkit_views.moc"
