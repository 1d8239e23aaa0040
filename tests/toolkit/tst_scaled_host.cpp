// Scaled host: uniform scale never above 1, clicks, typing and hover land on the right child, and
// content with effects is shown as it looks now.
#include "support/test_main.h"
#include "toolkit/scaled_host.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Child positions are in the content's own unscaled coordinates, so a test can aim at them by
// number whatever the host's scale. Each click is appended to one list, which shows which button
// was hit, how often and in what order.
struct Phone : QWidget {
    Phone()
    {
        top = new QPushButton("top", this);
        top->setGeometry(20, 20, 100, 40);
        bottom = new QPushButton("bottom", this);
        bottom->setGeometry(20, 700, 100, 40);
        edit = new QLineEdit(this);
        edit->setGeometry(20, 400, 300, 40);
        connect(top, &QPushButton::clicked, this, [this] { clicked << "top"; });
        connect(bottom, &QPushButton::clicked, this, [this] { clicked << "bottom"; });
        bottom->setAttribute(Qt::WA_Hover);
    }
    QPushButton *top;
    QPushButton *bottom;
    QLineEdit *edit;
    QStringList clicked;
};

// A swatch in one colour under a faded child: the child's effect puts the host in its snapshot mode.
struct Swatch : QWidget {
    Swatch()
    {
        // Kept to the top left 10 by 10 corner, away from the points the snapshot test samples, so
        // the fading never tints a colour it compares.
        auto *faded = new QWidget(this);
        faded->setGeometry(0, 0, 10, 10);
        faded->setGraphicsEffect(new QGraphicsOpacityEffect(faded));
    }
    // The colour is read at paint time: assigning it shows nothing until update() is called as
    // well.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
    QColor colour = Qt::red;
};

// The default id 0 differs from the 7 and 8 used below, so a lookup that finds no attached value
// fails the comparison.
struct Theme {
    int id = 0;
    bool operator==(const Theme &) const = default;
};

}  // namespace

// The slots share no state: each builds its own host, so they can run alone or in any order.
class TstScaledHost : public QObject {
    Q_OBJECT
private slots:
    void scaleToFit_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("scale");
        // The tighter side decides: 500 / 880 is about 0.57, while the width would allow 600 /
        // 421, about 1.43.
        QTest::newRow("height bound") << QSize(600, 500) << 0.0 << 500.0 / 880.0;
        QTest::newRow("never above 1") << QSize(2000, 2000) << 0.0 << 1.0;
        // The height would allow 900 / 880, so without the cap the scale would be 1; 208 / 421 is
        // about 0.49.
        QTest::newRow("width cap") << QSize(600, 900) << 208.0 << 208.0 / 421.0;
    }
    void scaleToFit()
    {
        QFETCH(QSize, area);
        QFETCH(double, maxWidth);
        QFETCH(double, scale);
        ScaledHost host;
        host.setLogicalSize(QSizeF(421, 880));
        // Zero in the table means no cap, so the setter is left uncalled and the host keeps its
        // default.
        if (maxWidth > 0)
            host.setMaxWidth(maxWidth);
        host.setContent(new QWidget);
        host.resize(area);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(std::abs(host.scale() - scale) < 1e-6);
    }

    void clicksTypingAndHoverLandRight()
    {
        QWidget window;
        window.resize(400, 440);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *host = new ScaledHost;
        layout->addWidget(host);
        auto *phone = new Phone;
        host->setLogicalSize(QSizeF(400, 880));
        host->setContent(phone);
        window.show();
        window.activateWindow();
        // Typing needs keyboard focus, which a widget only gets in an active window, so being
        // exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(host->scale(), 0.5);

        // At half size the bottom button (20..120, 700..740) shows at (10..60, 350..370) plus centring.
        const QPoint bottomShown = host->mapFromScene(QPointF(70, 720));
        QVERIFY(std::abs(bottomShown.y() - 360) <= 2);
        // Events go to the host's viewport, never straight to the button, so the click counts only
        // if the host passes it on to the right child.
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, bottomShown);
        QCOMPARE(phone->clicked, QStringList{"bottom"});
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, host->mapFromScene(QPointF(70, 40)));
        QCOMPARE(phone->clicked, (QStringList{"bottom", "top"}));

        // The point lies inside the field (20..320, 400..440). This click must come before the
        // typing, as it gives the field focus.
        QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, host->mapFromScene(QPointF(100, 420)));
        QTest::keyClicks(host->viewport(), "hi");
        QCOMPARE(phone->edit->text(), QStringLiteral("hi"));

        QTest::mouseMove(host->viewport(), host->mapFromScene(QPointF(70, 720)));
        QTRY_VERIFY(phone->bottom->underMouse() || phone->bottom->testAttribute(Qt::WA_UnderMouse));
    }

    void contentSeesOwnMetricsAndOuterScopes()
    {
        QWidget window;
        window.resize(800, 600);
        Scope<Theme>::attach(&window, Theme{7});
        auto *nav = new Navigator(&window);
        auto *host = new ScaledHost(&window);
        host->resize(800, 600);
        ScreenMetrics device;
        device.size = QSizeF(393, 852);
        device.padding = QMarginsF(0, 59, 0, 34);
        // Differs from the host's 800 by 600, so the leaf can only match by reading these metrics,
        // not the widget's size.
        host->setContentMetrics(device);
        auto *content = new QWidget;
        auto *leaf = new QWidget(content);
        host->setContent(content);
        QCOMPARE(ScreenMetrics::of(leaf), device);
        QCOMPARE(Scope<Theme>::of(leaf).id, 7);
        (void)nav;
        auto *inner = new Navigator(content);
        QCOMPARE(Navigator::of(inner), inner);
        // Listening starts after id 7 was attached, so only the change to 8 counts. It must be
        // heard during attach, as no events are processed before the check.
        int heard = 0;
        Scope<Theme>::listen(leaf, [&] { ++heard; });
        Scope<Theme>::attach(&window, Theme{8});
        QCOMPARE(heard, 1);
    }

    // Content with an effect is shown from a snapshot kept across repaints of the host: a repaint
    // that the content asks for shows its new look, and so does one of a child deep inside it.
    void snapshotFollowsTheContent()
    {
        QWidget window;
        window.resize(400, 400);
        auto *host = new ScaledHost(&window);
        // The area would allow twice the size, but the scale stops at 1, so the content is shown
        // at 200 by 200.
        host->setLogicalSize(QSizeF(200, 200));
        host->resize(400, 400);
        auto *content = new Swatch;
        auto *inner = new Swatch;
        inner->setParent(content);
        // Covers 100..200 both ways: (150, 150) samples this child and (50, 150) the content
        // beside it.
        inner->setGeometry(100, 100, 100, 100);
        host->setContent(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Runs pending repaints first, then grabs the whole window and maps the content point
        // through the host to window coordinates.
        const auto colourAt = [&](QPoint at) {
            QCoreApplication::processEvents();
            return window.grab().toImage().pixelColor(host->mapTo(&window, host->mapFromScene(at)));
        };
        QCOMPARE(colourAt(QPoint(50, 150)), QColor(Qt::red));
        // A repaint from outside alone keeps the picture.
        host->viewport()->update();
        QCOMPARE(colourAt(QPoint(50, 150)), QColor(Qt::red));
        content->colour = Qt::blue;
        content->update();
        QTRY_COMPARE(colourAt(QPoint(50, 150)), QColor(Qt::blue));
        // The child has its own colour field, so it stays red when its parent turns blue.
        QCOMPARE(colourAt(QPoint(150, 150)), QColor(Qt::red));
        inner->colour = Qt::green;
        inner->update();
        QTRY_COMPARE(colourAt(QPoint(150, 150)), QColor(Qt::green));
        QCOMPARE(colourAt(QPoint(50, 150)), QColor(Qt::blue));
    }
};

LARK_TEST_MAIN(TstScaledHost)
#include "tst_scaled_host.moc"
