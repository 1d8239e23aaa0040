// Fernkit input controls: star rating taps and drags, radio group, check box, stepper, button counter.
#include "support/test_main.h"
#include "components/fernkit/src/core/decoration/stepper_decoration.h"
#include "components/fernkit/src/features/stepper/stepper_widget.h"
#include "components/fernkit/src/widgets/button/button_circle_indicator_widget.h"
#include "components/fernkit/src/widgets/button/elevated_button_shadow.h"
#include "components/fernkit/src/animations/circle_progress_indicator/animated_circle_progress_indicator.h"
#include "components/fernkit/src/widgets/checkbox/checkbox_widget.h"
#include "components/fernkit/src/widgets/radio/radio_group_widget.h"
#include "components/fernkit/src/widgets/rating/star_rating_widget.h"

#include <QLabel>
#include <QPainterPath>
#include <QtTest>

namespace {
// Drives input controls with synthetic mouse events and checks what they report and what they
// keep. This helper delivers one event straight to a widget and returns after it has been handled,
// so results can be read at once; drag builds on it to reach fractional positions and points
// outside the widget. Other tests click with QTest on rows, labels or boxes. Callbacks append to
// local lists, which shows both the values and how often they were reported. Star kinds and
// stepper outlines are computed without showing a widget.
void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Presses at from, moves in small steps to to, releases there.
void drag(QWidget *w, QPointF from, QPointF to)
{
    // Qt's button set describes the state after the event, so the left button is in it for the
    // press and the moves but not for the release.
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int steps = 8;
    // From 10 to 94.8 each step is 10.6, so the first move lands at 20.6. The last has i / steps
    // equal to 1 and lands on the target itself.
    for (int i = 1; i <= steps; ++i)
        sendMouse(w, QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Meant for paths of straight lines, where each element is one vertex; a curve would add its
// control points as well. A closed triangle comes back as three points, whether or not the path
// repeats its start.
QList<QPointF> points(const QPainterPath &path)
{
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
    // The closing edge back to the start is not a vertex of its own.
    while (out.size() > 1 && out.last() == out.first())
        out.removeLast();
    return out;
}
}  // namespace

class TstFernkitSelection : public QObject {
    Q_OBJECT
private slots:
    // F, H and O stand for full, half and outline. Both fractions tried, 0.5 and 0.2, give a half
    // star, so 0.2 is not rounded down to an empty one.
    void starKinds_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("stars");
        QTest::newRow("3.5") << 3.5 << "FFFHO";
        QTest::newRow("3.0") << 3.0 << "FFFOO";
        QTest::newRow("0") << 0.0 << "OOOOO";
        QTest::newRow("0.2") << 0.2 << "HOOOO";
        QTest::newRow("5") << 5.0 << "FFFFF";
    }
    void starKinds()
    {
        QFETCH(double, rating);
        QFETCH(QString, stars);
        QString got;
        for (int i = 0; i < 5; ++i) {
            // Star positions count from 0, so a rating of 3.5 is full at 0 to 2, half at 3 and
            // outlined at 4.
            switch (StarRatingWidget::starAt(i, rating)) {
            case StarRatingWidget::Star::full: got += 'F'; break;
            case StarRatingWidget::Star::half: got += 'H'; break;
            case StarRatingWidget::Star::outline: got += 'O'; break;
            }
        }
        QCOMPARE(got, stars);
    }

    // Taps report the star's number; drags report x / size, clamped, unrounded.
    void ratingInput_data()
    {
        QTest::addColumn<bool>("isDrag");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("tap first star") << false << QPointF(5, 20) << QPointF(5, 20) << 1.0;
        // Each star is 40 wide, so 45 lies in the second one (40 to 80) and 139 in the fourth (120
        // to 160).
        QTest::newRow("tap second star") << false << QPointF(45, 20) << QPointF(45, 20) << 2.0;
        QTest::newRow("tap fourth star") << false << QPointF(139, 20) << QPointF(139, 20) << 4.0;
        QTest::newRow("tap last edge") << false << QPointF(199, 20) << QPointF(199, 20) << 5.0;
        // A move of one pixel stays a tap and gives the whole star 2; as a drag it would have
        // given 46 / 40 = 1.15.
        QTest::newRow("tiny wobble is a tap") << true << QPointF(45, 20) << QPointF(46, 20) << 2.0;
        // Drags divide by the star size: 94.8 / 40 = 2.37 and 140 / 40 = 3.5. Further down, 320 /
        // 40 = 8 is held at 5 and -30 / 40 at 0.
        QTest::newRow("drag to 2.37") << true << QPointF(10, 20) << QPointF(94.8, 20) << 2.37;
        QTest::newRow("drag to a half") << true << QPointF(10, 20) << QPointF(140, 20) << 3.5;
        QTest::newRow("drag past the end") << true << QPointF(150, 20) << QPointF(320, 20) << 5.0;
        QTest::newRow("drag left of the first") << true << QPointF(60, 20) << QPointF(-30, 20) << 0.0;
    }
    void ratingInput()
    {
        QFETCH(bool, isDrag);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(double, expected);
        QList<double> reports;
        StarRatingConfig config;
        config.rating = 3.5;
        config.onRatingChanged = [&reports](double v) { reports.append(v); };
        StarRatingWidget rating(config, new QWidget);
        // The positions in the data rows count on stars of 40 pixels, which the widget has at its
        // hinted size.
        rating.resize(rating.sizeHint());
        rating.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rating));
        if (isDrag) {
            drag(&rating, from, to);
        } else {
            sendMouse(&rating, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            sendMouse(&rating, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        }
        QVERIFY(!reports.isEmpty());
        // A drag may report several times on its way, so only the last value is compared.
        QVERIFY2(qAbs(reports.last() - expected) < 1e-9, qPrintable(QString::number(reports.last())));
        // Taps, and drags that stay under Qt's start distance, must report exactly once. Longer
        // drags are free to report on each move.
        if (!isDrag || from == to || qAbs(to.x() - from.x()) < QApplication::startDragDistance())
            QCOMPARE(reports.size(), 1);
    }

    void ratingLayout()
    {
        StarRatingConfig config;
        auto *trailing = new QWidget;
        trailing->setFixedSize(10, 10);
        StarRatingWidget rating(config, trailing);
        // Five stars of 40, a gap of 4 and the trailing widget's 10 make 214. The trailing widget
        // therefore starts at 200 + 4 = 204.
        QCOMPARE(rating.sizeHint(), QSize(200 + 4 + 10, 40));
        rating.resize(rating.sizeHint());
        rating.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rating));
        QCOMPARE(trailing->geometry().left(), 204);
    }

    void radioGroup()
    {
        QList<QString> reports;
        RadioGroupConfig<QString> config;
        config.value = QStringLiteral("Yearly");
        config.items = {QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Lifetime")};
        config.onChanged = [&reports](const QString &v) { reports.append(v); };
        config.titleBuilder = [](QWidget *, const QString &item, int) { return new QLabel(item); };
        config.subtitleBuilder = [](QWidget *, const QString &, int i) {
            return new QLabel(QStringList{"$4.99 / month", "$39.99 / year · save 33%", "$89.99 once"}.at(i));
        };
        RadioGroupWidget<QString> group(config);
        group.resize(360, group.sizeHint().height());
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        // The config names the chosen item by value; the group finds Yearly at index 1 of the
        // items.
        QCOMPARE(group.currentIndex(), 1);
        QCOMPARE(group.rowCount(), 3);

        QTest::mouseClick(group.row(2), Qt::LeftButton);
        QCOMPARE(reports, QList<QString>{"Lifetime"});
        QCOMPARE(*group.currentValue(), QStringLiteral("Lifetime"));
        QCOMPARE(group.currentIndex(), 2);

        // The chosen row does not report again.
        QTest::mouseClick(group.row(2), Qt::LeftButton);
        QCOMPARE(reports.size(), 1);

        // A new config does not reset the choice.
        config.value = QStringLiteral("Monthly");
        group.setConfig(config);
        QCOMPARE(group.currentIndex(), 2);
        QTest::mouseClick(group.row(0), Qt::LeftButton);
        // Monthly is reported although the last config already held that value, because the group
        // compares a click with its own current choice, which was still Lifetime.
        QCOMPARE(reports, (QList<QString>{"Lifetime", "Monthly"}));

        // Right to left, the chosen row's dot sits at its left end, clear of the mirrored texts.
        group.setLayoutDirection(Qt::RightToLeft);
        const QImage row = group.row(0)->grab().toImage();
        const int y = row.height() / 2;
        // A point at mid-width, two pixels above the bottom edge, serves as the sample of plain
        // background.
        const QColor bare = row.pixelColor(row.width() / 2, row.height() - 2);
        // The grabbed image is in device pixels, so the position 26 from the edge is scaled: at a
        // ratio of 2 it becomes pixel 52. The same distance from the right edge must show bare
        // background.
        QVERIFY(row.pixelColor(int(row.devicePixelRatio() * (16 + 10)), y) != bare);
        QCOMPARE(row.pixelColor(row.width() - int(row.devicePixelRatio() * (16 + 10)), y), bare);
    }

    void checkBox()
    {
        QList<bool> reports;
        CheckBoxConfig<bool> config;
        config.title = QStringLiteral("I agree to the Terms & Privacy Policy");
        config.onChanged = [&reports](bool v) { reports.append(v); };
        CheckBoxWidget<> box(config);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.objectName(), QStringLiteral("checkbox_widget_key"));
        QCOMPARE(box.box()->objectName(), QStringLiteral("checkbox_widget_container_key"));
        QCOMPARE(box.box()->size(), QSize(22, 22));

        // The label is part of the tap target.
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.label()->geometry().center());
        QCOMPARE(reports, QList<bool>{true});
        QVERIFY(box.isSelected());

        // The same isSelected keeps the user's flip; a changed one overrides it.
        box.setConfig(config);
        QVERIFY(box.isSelected());
        // The config changes from false to true while the box is already ticked, so nothing
        // visible happens. It makes the following step to false a real change, which then unticks
        // the box.
        config.isSelected = true;
        box.setConfig(config);
        QVERIFY(box.isSelected());
        config.isSelected = false;
        box.setConfig(config);
        QVERIFY(!box.isSelected());

        QTest::mouseClick(&box, Qt::LeftButton, {}, box.box()->geometry().center());
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.box()->geometry().center());
        // Three taps gave three reports, and none of the setConfig calls added one, even where it
        // changed the state.
        QCOMPARE(reports, (QList<bool>{true, true, false}));
    }

    void stepperTaps()
    {
        QList<int> reports;
        StepperConfig<int> config;
        config.items = {{0, "Cart"}, {1, "Address"}, {2, "Payment"}, {3, "Done"}};
        config.currentIndex = 1;
        // An empty optional is recorded as -1, so a report without a value would still show up in
        // the list.
        config.onChanged = [&reports](std::optional<int> v) { reports.append(v.value_or(-1)); };
        StepperWidget<int> stepper(config);
        stepper.resize(stepper.sizeHint().width() + 40, stepper.sizeHint().height());
        stepper.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stepper));
        // The hint comes to 72, of which 40 is the step itself.
        QCOMPARE(stepper.sizeHint().height(), 12 + 10 + 40 + 10);

        // Clicks land on the strip, whose taps go through the lower layer.
        QWidget *strip = stepper.strip();
        // stepRect is in the stepper's coordinates while the click is sent to the strip, so the
        // centre has to be mapped first.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(&stepper, stepper.stepRect(2).center()));
        // With step 1 current, a tap on step 2 neither reports nor selects; the tap on step 1
        // below does report.
        QVERIFY(reports.isEmpty());
        QCOMPARE(stepper.selectedIndex(), 1);
        const QPoint onCurrent = strip->mapFrom(&stepper, stepper.stepRect(1).center());
        QTest::mouseClick(strip, Qt::LeftButton, {}, onCurrent);
        QCOMPARE(reports, QList<int>{1});
        QCOMPARE(stepper.selectedIndex(), 1);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(&stepper, stepper.stepRect(2).center()));
        // Another tap on step 2 after the report leaves the list as it was, so the earlier tap on
        // the current step has not opened the others.
        QCOMPARE(reports, QList<int>{1});

        config.currentIndex = 3;
        stepper.setConfig(config);
        // The selection moves here because the config's currentIndex changed from 1 to 3, not
        // through a tap.
        QCOMPARE(stepper.selectedIndex(), 3);
        // Step widths follow their labels, plus the insets of 10 and 30.
        QCOMPARE(stepper.stepRect(0).height(), 40);
    }

    void stepperOutline_data()
    {
        QTest::addColumn<bool>("isFirst");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<bool>("isSelected");
        QTest::addColumn<QList<QPointF>>("expected");
        // Box at (100, 0), 80 by 40.
        QTest::newRow("single step: a plain rectangle")
            << true << true << false << QList<QPointF>{{100, 0}, {180, 0}, {180, 40}, {100, 40}};
        // Selection moves the tip from 180 to 182 and the shoulders from 150 to 152. A first step
        // has no notch, so its left side stays at 100.
        QTest::newRow("selected first: square left, tip 2 beyond")
            << true << false << true
            << QList<QPointF>{{100, 0}, {152, 0}, {182, 20}, {152, 40}, {100, 40}};
        // The tip touches the box's right edge at 180, with its shoulders 30 back at 150. On the
        // left the corners reach 28 outside the box, to 72, and the notch lies 30 further in, at
        // 102.
        QTest::newRow("unselected middle: arrow and notch")
            << false << false << false
            << QList<QPointF>{{72, 0}, {150, 0}, {180, 20}, {150, 40}, {72, 40}, {102, 20}};
        // The notch and the lower left corner move 2 to the left, to 100 and 70, while the path
        // still starts at 72. Its last point (70, 0) differs from the start, so points keeps it as
        // a seventh vertex.
        QTest::newRow("selected middle: 2 larger each side")
            << false << false << true
            << QList<QPointF>{{72, 0}, {152, 0}, {182, 20}, {152, 40}, {70, 40}, {100, 20}, {70, 0}};
    }
    void stepperOutline()
    {
        QFETCH(bool, isFirst);
        QFETCH(bool, isLast);
        QFETCH(bool, isSelected);
        QFETCH(QList<QPointF>, expected);
        QPainterPath path;
        // The outline is only added to a path, so no widget or paint device is needed, and the
        // white colour has no part in the result.
        StepperDecoration(Qt::white, isFirst, isLast, isSelected).createPainter().paintItem(path, QRectF(100, 0, 80, 40));
        // The lists must match in order too, so the outline has to begin at the same corner and
        // run in the same direction.
        QCOMPARE(points(path), expected);
    }

    void buttonCounter()
    {
        QList<double> seen;
        double v = 0.2;
        for (int i = 0; i < 7; ++i)
            seen.append(v = ButtonCircleIndicatorWidget::nextValue(v));
        const QList<double> expected{0.4, 0.6, 0.8, 1.0, 0.0, 0.2, 0.4};
        // Repeated steps of 0.2 gather floating-point error, hence the tolerance; the message
        // gives the index that failed.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(qAbs(seen.at(i) - expected.at(i)) < 1e-9, qPrintable(QString::number(i)));

        ButtonCircleIndicatorWidget counter;
        counter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&counter));
        QCOMPARE(counter.button()->size(), QSize(80, 80));
        QCOMPARE(counter.indicator()->sizeHint(), QSize(94, 94));
        QTest::mouseClick(counter.button(), Qt::LeftButton);
        QVERIFY(qAbs(counter.value() - 0.4) < 1e-9);
        // One click sets the indicator's target to the new value 0.4 and leaves the old 0.2 as the
        // start of its run.
        QVERIFY(qAbs(counter.indicator()->endValue() - 0.4) < 1e-9);
        QVERIFY(qAbs(counter.indicator()->startValue() - 0.2) < 1e-9);
    }

    void shadowButtonPresses()
    {
        int presses = 0;
        ElevatedButtonShadowConfig config;
        config.text = QStringLiteral("Get started");
        config.width = 200;
        config.height = 48;
        config.onPressed = [&presses] { ++presses; };
        ElevatedButtonShadow button(config);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.size(), QSize(200, 48));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 1);
        // A press that leaves the button before release does nothing.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        // QTest sends the release to the named widget even though x = 400 lies outside its width
        // of 200, so the button itself has to check the position.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(400, 10));
        QCOMPARE(presses, 1);
    }
};

LARK_TEST_MAIN(TstFernkitSelection)
#include "tst_fernkit_selection.moc"
