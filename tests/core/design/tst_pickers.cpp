// LarkSegmentedToggle, LarkNumberStepper and LarkNumberField: the click before each callback, what a
// tap on the selected option or past a bound does, keys, and what the number field lets through.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_number_field.h"
#include "core/design/lark_number_stepper.h"
#include "core/design/lark_segmented_toggle.h"
#include "core/design/text_editing_controller.h"
#include "toolkit/haptics.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

namespace {

using Toggle = LarkSegmentedToggle<QString>;

// The two lists grow together: clicksSeen[i] is the number of clicks already recorded when
// values[i] was reported.
struct Reports {
    QList<QString> values;
    QList<int> clicksSeen;
};

// The lambda captures reference parameters by reference, so it reaches the caller's own objects
// and stays valid after the return, as long as haptics and r live. It never feeds the value back,
// so the toggle keeps showing the value it was given.
Toggle *makeToggle(DesignHost &host, HapticsRecorder &haptics, Reports &r, const QString &value,
                   QList<std::pair<QString, QString>> options = {{"kg", "kg"}, {"lb", "lb"}})
{
    return host.add(new Toggle({.options = options, .value = value,
                                .onChanged = [&](const QString &v) {
                                    r.values << v;
                                    // Read at the moment of the callback: the first report sees 1
                                    // if the click came before it and 0 if it came after.
                                    r.clicksSeen << int(haptics.calls.size());
                                },
                                .segmentWidth = 64, .height = 40}));
}

}  // namespace

class TstPickers : public QObject {
    Q_OBJECT
private slots:
    void toggleTap_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<int>("selectedShown");
        QTest::addColumn<QList<QString>>("reported");
        QTest::newRow("the other option") << "kg" << 1 << 0 << QList<QString>{"lb"};
        QTest::newRow("the selected option") << "kg" << 0 << 0 << QList<QString>{};
        // "st" is not an option, so index 0 is shown only as a fallback. The value still differs
        // from "kg", so this tap reports, while the same tap in the row above does not.
        QTest::newRow("no match shows the first, a tap on it reports it") << "st" << 0 << 0 << QList<QString>{"kg"};
    }
    void toggleTap()
    {
        QFETCH(QString, value);
        QFETCH(int, tapped);
        QFETCH(int, selectedShown);
        QFETCH(QList<QString>, reported);
        DesignHost host;
        HapticsRecorder haptics;
        Reports r;
        Toggle *t = makeToggle(host, haptics, r, value);
        QCOMPARE(t->selectedIndex(), selectedShown);
        QTest::mouseClick(t->segmentViews().at(tapped), Qt::LeftButton);
        QCOMPARE(r.values, reported);
        // One click for each report, so a tap that reports nothing must also stay silent.
        QCOMPARE(int(haptics.calls.size()), int(reported.size()));
        for (int seen : r.clicksSeen)
            QCOMPARE(seen, 1);  // the click came first
    }

    void toggleWithOneOptionFillsTheInsideAndIgnoresTaps()
    {
        DesignHost host;
        HapticsRecorder haptics;
        Reports r;
        Toggle *t = makeToggle(host, haptics, r, "only", {{"only", "Only"}});
        // The thumb starts 4 in from the left and the top, and its height is 40 - 2 * 4 = 32.
        QCOMPARE(t->thumbRect(), QRectF(4, 4, 64, 32));
        QTest::mouseClick(t->segmentViews().at(0), Qt::LeftButton);
        QVERIFY(r.values.isEmpty());
        QVERIFY(haptics.calls.isEmpty());
    }

    void toggleThumbSlidesToTheOwnersValue()
    {
        DesignHost host;
        HapticsRecorder haptics;
        Reports r;
        Toggle *t = makeToggle(host, haptics, r, "kg", {{"a", "A"}, {"kg", "kg"}, {"lb", "lb"}});
        // "kg" is at index 1, one segment of 64 past the inset of 4, so the thumb starts at 68.
        QCOMPARE(t->thumbRect().left(), 4.0 + 64);
        auto c = t->config();
        c.value = "lb";
        t->setConfig(c);
        // Read straight after setConfig(), when the thumb must still be short of its target at
        // 132; a jump there would fail here.
        QVERIFY(t->thumbRect().left() < 4.0 + 128);  // on its way
        QTRY_COMPARE(t->thumbRect().left(), 4.0 + 128);
        QVERIFY(haptics.calls.isEmpty());  // the owner's change is silent
    }

    void toggleKeysAndAccessibility()
    {
        DesignHost host;
        HapticsRecorder haptics;
        Reports r;
        Toggle *t = makeToggle(host, haptics, r, "kg");
        t->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t, Qt::Key_Left);  // already first
        // This reports "lb", but nobody sets the new value, so "kg" stays selected and the state
        // checks below expect exactly that.
        QTest::keyClick(t, Qt::Key_Right);
        QCOMPARE(r.values, QList<QString>{"lb"});
        QAccessibleInterface *lb = QAccessible::queryAccessibleInterface(t->segmentViews().at(1));
        QCOMPARE(lb->role(), QAccessible::Button);
        QCOMPARE(lb->text(QAccessible::Name), QString("lb"));
        QVERIFY(!lb->state().selected);
        QVERIFY(QAccessible::queryAccessibleInterface(t->segmentViews().at(0))->state().selected);
        // Assistive tools press through this action. It has to do the same as a tap, click
        // included, and it reports "lb" again because the value is still "kg".
        lb->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(r.values, (QList<QString>{"lb", "lb"}));
        QCOMPARE(r.clicksSeen, (QList<int>{1, 2}));
    }

    // An empty list stands for a button at its bound, which the test also takes to mean that the
    // button is disabled and no click is felt.
    void stepper_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QList<int>>("reported");
        QTest::newRow("minus from 2") << 2 << false << QList<int>{1};
        QTest::newRow("plus from 6") << 6 << true << QList<int>{7};
        QTest::newRow("minus at the minimum") << 1 << false << QList<int>{};
        QTest::newRow("plus at the maximum") << 7 << true << QList<int>{};
    }
    void stepper()
    {
        QFETCH(int, value);
        QFETCH(bool, plus);
        QFETCH(QList<int>, reported);
        DesignHost host(std::nullopt, QSize(420, 360));
        HapticsRecorder haptics;
        QList<int> got, clicksSeen;
        auto *s = host.add(new LarkNumberStepper({.value = value, .min = 1, .max = 7, .onChanged = [&](int v) {
                                                      got << v;
                                                      clicksSeen << int(haptics.calls.size());
                                                  }, .unit = "days / week"}));
        QWidget *button = plus ? s->increaseButton() : s->decreaseButton();
        // The range is 1 to 7, so minus is disabled at 1 and plus at 7, while 2 and 6 still have
        // one step left.
        QCOMPARE(button->isEnabled(), !reported.isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(got, reported);
        // A single report must have seen one click, which proves that the click comes before the
        // callback.
        QCOMPARE(clicksSeen, reported.isEmpty() ? QList<int>{} : QList<int>{1});
        QCOMPARE(int(haptics.calls.size()), int(reported.size()));
        // The stepper shows what its owner says, not what it reported.
        QCOMPARE(s->config().value, value);
    }

    void stepperKeysAndNames()
    {
        DesignHost host(std::nullopt, QSize(420, 360));
        HapticsRecorder haptics;
        QList<int> got;
        // Declared before the stepper exists so that the callback can capture it. It is assigned
        // before the first key is sent, and the callback runs only after that.
        LarkNumberStepper *s = nullptr;
        s = host.add(new LarkNumberStepper({.value = 3, .min = 1, .max = 7, .onChanged = [&](int v) {
                                                got << v;
                                                auto c = s->config();
                                                c.value = v;
                                                // This owner does feed the value back, so each key
                                                // starts from the result of the one before.
                                                s->setConfig(c);
                                            }, .unit = "days / week", .note = QString("Great for beginners")}));
        QCOMPARE(QAccessible::queryAccessibleInterface(s->decreaseButton())->text(QAccessible::Name), QString("Decrease"));
        QCOMPARE(QAccessible::queryAccessibleInterface(s->increaseButton())->text(QAccessible::Name), QString("Increase"));
        s->increaseButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->increaseButton(), Qt::Key_Space);
        QTest::keyClick(s->increaseButton(), Qt::Key_Return);
        // Down lowers the value even though the focus is on the plus button: 3 goes to 4, then 5,
        // then back to 4.
        QTest::keyClick(s->increaseButton(), Qt::Key_Down);
        QCOMPARE(got, (QList<int>{4, 5, 4}));
        QCOMPARE(int(haptics.calls.size()), 3);
    }

    void numberFieldFiltersAndMirrorsTheController_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a decimal") << "1.5" << "1.5";
        // The filter judges characters, not numbers, so a text that does not parse can still get
        // through. Whoever reads the controller has to expect that.
        QTest::newRow("two points pass") << "1..5" << "1..5";
        // Only the digits survive: the minus, a, comma, plus and e are dropped, which leaves 7 and
        // 2.
        QTest::newRow("letters, signs and commas dropped") << "-7a,2+e" << "72";
    }
    void numberFieldFiltersAndMirrorsTheController()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        DesignHost host;
        TextEditingController controller;
        auto *field = host.add(new LarkNumberField({.controller = &controller, .unit = "kg", .hint = "0", .width = 128}));
        QCOMPARE(field->width(), 128);
        field->lineEdit()->setFocus();
        // The text arrives one key at a time, so the filter is tested on typing and not on a whole
        // string being set.
        QTest::keyClicks(field->lineEdit(), typed);
        QCOMPARE(field->lineEdit()->text(), kept);
        QCOMPARE(controller.text(), kept);
        // The other direction: a text set on the controller must replace what the user typed in
        // the field.
        controller.setText("80");
        QCOMPARE(field->lineEdit()->text(), QString("80"));
    }
};

LARK_TEST_MAIN(TstPickers)
#include "tst_pickers.moc"
