// Component demos: what each shows after the user's taps, drags and typing, from the Part's
// initial values.
#include "support/test_main.h"
#include "core/design/lark_theme_x.h"
#include "components/fernkit/src/core/fernkit_theme.h"
#include "core/design/readable_ink.h"
#include "components/fernkit/src/widgets/button/elevated_button_shadow.h"
#include "components/fernkit/src/widgets/button/button_circle_indicator_widget.h"
#include "components/fernkit/src/animations/circle_progress_indicator/animated_circle_progress_indicator.h"
#include "components/fernkit/src/animations/skake_widget.h"
#include "components/fernkit/src/features/stepper/stepper_widget.h"
#include "components/fernkit/src/widgets/checkbox/checkbox_widget.h"
#include "components/fernkit/src/widgets/countdown/count_down_widget.h"
#include "components/fernkit/src/widgets/disable_widget.h"
#include "components/fernkit/src/widgets/radio/radio_group_widget.h"
#include "components/fernkit/src/widgets/rating/star_rating_widget.h"
#include "core/design/style_themes.h"
#include "core/design/styled_switch.h"
#include "core/design/theme_data.h"
#include "presentation/catalog/demos/component_demos.h"
#include "presentation/catalog/demos/theme_controls.h"
#include "toolkit/animation_controller.h"
#include "toolkit/scope.h"
#include "toolkit/text_field.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// A demo shown in a window with a coloured app theme.
template <typename Demo>
struct Shown {
    // Arguments go straight to the demo's constructor. The theme is attached before the demo joins
    // the window, so the demo finds it in scope from its first layout and paint. The exposure
    // result is stored in ok because a QVERIFY here would return only from this constructor and
    // let the test run on.
    template <typename... Args>
    explicit Shown(Args &&...args)
    {
        window = std::make_unique<QWidget>();
        Scope<ThemeData>::attach(window.get(), StyleThemes::of(UiStyle::adaptive, Brightness::light, QColor(0xFF2F80ED)));
        auto *layout = new QVBoxLayout(window.get());
        // The demo starts without a parent; addWidget hands it to the window that the layout is
        // installed on.
        demo = new Demo(std::forward<Args>(args)...);
        layout->addWidget(demo);
        window->resize(400, 600);
        window->show();
        ok = QTest::qWaitForWindowExposed(window.get());
    }
    // Owns the whole widget tree. demo is a plain pointer into that tree and dangles once the
    // window is gone.
    std::unique_ptr<QWidget> window;
    Demo *demo = nullptr;
    // True once the window was exposed in time; a test checks it before it clicks or grabs.
    bool ok = false;
};

// A null point stands for the widget's centre. QPoint(0, 0) is null too, so the top left pixel
// cannot be asked for.
void clickAt(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// Compares neighbouring channels with a tolerance of 3, so red and blue may lie up to 6 apart:
// (100, 103, 106) is grey, (100, 104, 104) is not.
bool isGrey(QRgb c)
{
    return std::abs(qRed(c) - qGreen(c)) <= 3 && std::abs(qGreen(c) - qBlue(c)) <= 3;
}

// Counts pixels that are nearly opaque (alpha 201 or more) and not grey. The count is in image
// pixels, so it grows with the device pixel ratio.
int colouredPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200 && !isGrey(image.pixel(x, y)))
                ++n;
    return n;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus _data supplies its
// rows, so such a pair must be renamed together. Each test builds its own widgets, and none relies
// on what an earlier one left behind.
class TestComponentDemos : public QObject {
    Q_OBJECT
private slots:
    void everyEntryHasItsDemo()
    {
        // The list comparison pins the order of the ids as well as their presence.
        const QStringList ids = ComponentDemos::entryIds();
        QCOMPARE(ids, (QStringList{"circle-progress-bar", "animated-circle-indicator", "stepper", "expansion",
                                   "skeleton", "time-countdown", "calling-effect", "dot-slide", "shake", "otp-resend",
                                   "disable", "circle-button", "star-rating", "radio-group", "checkbox",
                                   "shadow-button"}));
        for (const QString &id : ids) {
            // The caller owns what build returns. Each demo is built and destroyed here with no
            // window or theme around it.
            std::unique_ptr<QWidget> demo(ComponentDemos::build(id));
            QVERIFY2(demo, qPrintable(id));
        }
        QVERIFY(!ComponentDemos::build(QStringLiteral("no-such-entry")));
    }

    // The rows follow steps of 0.3 that stop at 1.0: 0.3, 0.6, 0.9, then 1.0 rather than 1.2. A
    // tap on a full ring goes to 0.1, from where 0.4, 0.7 and 1.0 follow, so the seventh tap lands
    // on 1.0 without being cut and the eighth must still wrap.
    void indicatorTaps_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<double>("ring");
        QTest::newRow("start") << 0 << 0.3;
        QTest::newRow("one") << 1 << 0.6;
        QTest::newRow("two") << 2 << 0.9;
        QTest::newRow("three: full") << 3 << 1.0;
        QTest::newRow("four: back to 0.1") << 4 << 0.1;
        QTest::newRow("seven: 1.0 exactly") << 7 << 1.0;
        QTest::newRow("eight: 0.1 again") << 8 << 0.1;
    }
    void indicatorTaps()
    {
        QFETCH(int, taps);
        QFETCH(double, ring);
        Shown<AnimatedIndicatorDemo> s;
        QVERIFY(s.ok);
        for (int i = 0; i < taps; ++i)
            clickAt(s.demo->indicator());
        // Repeated steps of 0.3 are not exact in binary, hence the fuzzy comparison. It is
        // relative and would be useless against 0, which no row expects.
        QVERIFY(qFuzzyCompare(s.demo->indicator()->config().value, ring));
    }

    // The progress button's label reads on its fill in both brightnesses (dark's primary is light), and its
    // soft shadow reaches past the ring instead of stopping at a square around it.
    void progressButtonReadsAndCastsItsShadow_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }
    // Works from one screenshot of the window: the label is judged by the strongest contrast found
    // inside the button, the shadow by two points outside the ring. Widget coordinates index the
    // image directly, which relies on a device pixel ratio of 1.
    void progressButtonReadsAndCastsItsShadow()
    {
        QFETCH(Brightness, brightness);
        // Shown has a fixed light theme, so the window is put together by hand to take the row's
        // brightness.
        QWidget window;
        Scope<ThemeData>::attach(&window, StyleThemes::of(UiStyle::adaptive, brightness, QColor(0xFF2F80ED)));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(ComponentDemos::build(QStringLiteral("circle-button")));
        window.resize(400, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *counter = window.findChild<ButtonCircleIndicatorWidget *>();
        QVERIFY(counter);
        QCoreApplication::processEvents();
        const QImage shot = window.grab().toImage();
        ElevatedButtonShadow *button = counter->button();
        const QColor fill = button->fillColor();
        // contentRect is in the button's own coordinates and the screenshot covers the window, so
        // the corner has to be mapped before pixels are read.
        const QRect inner(button->mapTo(&window, button->contentRect().toRect().topLeft()), button->contentRect().size().toSize());
        // Starts at 1, the ratio of two equal colours. Only the best pixel counts, so the soft
        // edges of the glyphs do no harm.
        double best = 1;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                best = std::max(best, ReadableInk::contrast(shot.pixelColor(x, y), fill));
        QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
        // The page colour is taken close to the window's corner. The shadow must still differ from
        // it 12 pixels beyond the ring's last column and last row.
        const QRect ring(counter->indicator()->mapTo(&window, QPoint(0, 0)), counter->indicator()->size());
        const QColor page = shot.pixelColor(2, 2);
        QVERIFY(shot.pixelColor(ring.right() + 12, ring.center().y()) != page);
        QVERIFY(shot.pixelColor(ring.center().x(), ring.bottom() + 12) != page);
    }

    // The chosen row's frame is the theme's primary of the tree it is shown in, and follows a switch.
    void radioFrameFollowsTheTheme()
    {
        QWidget window;
        Scope<ThemeData>::attach(&window, StyleThemes::of(UiStyle::adaptive, Brightness::light, QColor(0xFF2F80ED)));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(ComponentDemos::build(QStringLiteral("radio-group")));
        window.resize(400, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *group = window.findChild<RadioGroupWidgetBase *>();
        QVERIFY(group && group->currentIndex() >= 0);
        // The row is fetched once and used after both theme changes, so the test also needs the
        // row widget to outlive a switch.
        QWidget *row = group->row(group->currentIndex());
        // Dark comes first because the window starts light; that way both passes are real changes.
        for (Brightness b : {Brightness::dark, Brightness::light}) {
            Scope<ThemeData>::attach(&window, StyleThemes::of(UiStyle::adaptive, b, QColor(0xFF2F80ED)));
            QCoreApplication::processEvents();
            const QImage shot = row->grab().toImage();
            // The middle of the row's top edge, scaled to image pixels: a row 300 wide is read at
            // x 150, or at x 300 when the ratio is 2.
            const QColor edge = shot.pixelColor(QPoint(row->width() / 2, 0) * row->devicePixelRatioF());
            const QColor primary = FernkitTheme::of(row).primary;
            // The edge must first stand out from the canvas, so that a missing frame fails here.
            // The comparison with primary then allows a difference below 60 in red and blue, which
            // leaves room for a blended edge pixel.
            QVERIFY2(ReadableInk::contrast(edge, lark(row).canvas) > 1.5,
                     qPrintable(edge.name()));
            QVERIFY2(std::abs(edge.red() - primary.red()) < 60 && std::abs(edge.blue() - primary.blue()) < 60,
                     qPrintable(edge.name() + QLatin1Char(' ') + primary.name()));
        }
    }

    void stepperAdvancesAndWraps()
    {
        Shown<StepperDemo> s;
        QVERIFY(s.ok);
        QCOMPARE(s.demo->step(), 1);
        QCOMPARE(s.demo->stepper()->selectedIndex(), 1);
        QList<int> seen;
        for (int i = 0; i < 4; ++i) {
            // A QPointer turns null when its widget is deleted. With a raw pointer, a new stepper
            // allocated at the old address would look like the same one.
            QPointer<StepperWidgetBase> before = s.demo->stepper();
            clickAt(s.demo->nextButton());
            seen << s.demo->step();
            // Built afresh for every step.
            QVERIFY(s.demo->stepper() != before.data());
            QCOMPARE(s.demo->stepper()->selectedIndex(), s.demo->step());
        }
        // Four taps from step 1 pass the last step, 3, wrap to 0 and come back to the start.
        QCOMPARE(seen, (QList<int>{2, 3, 0, 1}));
    }

    // In a 360-point box: the current step's larger label leaves the next step's label uncovered,
    // and the current step stays in sight where the strip is wider than the box.
    void stepperKeepsLabelsAndTheCurrentStepInSight()
    {
        Shown<StepperDemo> s;
        QVERIFY(s.ok);
        // The helper shows the window 400 wide; events are processed after the resize so the
        // geometry read below belongs to the narrower box.
        s.window->resize(360, 600);
        QCoreApplication::processEvents();
        StepperWidgetBase *stepper = s.demo->stepper();
        QCOMPARE(stepper->selectedIndex(), 1);
        // Trims 10 pixels from the left of the next step's area and 30 from its right, so an area
        // 100 wide is searched over 60.
        const QRect next = stepper->stepRect(2).adjusted(10, 0, -30, 0);
        const QImage shot = stepper->grab().toImage();
        int labelInk = 0;
        for (int y = next.top(); y <= next.bottom(); ++y)
            for (int x = next.left(); x <= next.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The label is recognised by its grey, 0xBD or 189, with each channel allowed
                // between 173 and 205. Ink covered by the current step's label would drop out of
                // the count.
                if (std::abs(c.red() - 0xBD) <= 16 && std::abs(c.green() - 0xBD) <= 16 && std::abs(c.blue() - 0xBD) <= 16)
                    ++labelInk;
            }
        QVERIFY2(labelInk > 20, qPrintable(QString::number(labelInk)));
        // The stepper is replaced on every tap, so it is fetched again after each one. The check
        // is retried because the step may need some time to come into view.
        for (int step : {2, 3}) {
            clickAt(s.demo->nextButton());
            QCOMPARE(s.demo->step(), step);
            StepperWidgetBase *shown = s.demo->stepper();
            QTRY_VERIFY2(shown->rect().contains(shown->stepRect(step)),
                         qPrintable(QStringLiteral("step %1 at %2, stepper %3 wide")
                                        .arg(step).arg(shown->stepRect(step).right()).arg(shown->width())));
        }
    }

    // The PIN field is the theme's outlined box in light and dark: inside it the page shows (no
    // unstyled white strip), its "PIN" label shows at rest, and typed digits show as bullets.
    void pinFieldIsTheOutlinedBox_data()
    {
        QTest::addColumn<Brightness>("brightness");
        QTest::newRow("light") << Brightness::light;
        QTest::newRow("dark") << Brightness::dark;
    }

    // Checks by pixels, in this order: the inside of the box equals the page, the label is visible
    // at rest, typed text is masked. The label check compares with the page colour and so depends
    // on the first check having passed.
    void pinFieldIsTheOutlinedBox()
    {
        QFETCH(Brightness, brightness);
        QWidget window;
        const ThemeData theme = StyleThemes::of(UiStyle::adaptive, brightness, QColor(0xFF2F80ED));
        Scope<ThemeData>::attach(&window, theme);
        QPalette pal = window.palette();
        // Gives the page a known fill in both brightnesses. The light one is 0xFAFAFA, not pure
        // white, so a white strip inside the field still fails the exact comparison.
        pal.setColor(QPalette::Window, brightness == Brightness::dark ? QColor(0xFF121212) : QColor(0xFFFAFAFA));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        auto *demo = new ShakeDemo;
        layout->addWidget(demo);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TextField *field = demo->field();
        // Showing the window may focus the editor, and the label has to be down before the inside
        // of the box is sampled.
        field->lineEdit()->clearFocus();
        QTRY_VERIFY(!field->isLabelFloating());
        const QPoint origin = field->mapTo(&window, QPoint(0, 0));
        const int middle = field->style().height / 2;
        // Reads 6 pixels left of the field, in the layout's margin, from a fresh grab on each
        // call.
        const auto page = [&] { return window.grab().toImage().pixelColor(origin + QPoint(-6, middle)); };
        QCOMPARE(window.grab().toImage().pixelColor(origin + QPoint(field->width() - 12, middle)), page());
        // The label comes back down to rest in the middle of the box, and shows there.
        const auto restingLabelInk = [&] {
            const QImage shot = window.grab().toImage();
            const QColor bg = shot.pixelColor(origin + QPoint(-6, middle));
            // Searches 17 rows around the middle and columns 14 to 59, 782 pixels in all, counting
            // those that differ from the page. The caller repeats this until more than 20 differ,
            // as the label may still be moving.
            int ink = 0;
            for (int y = middle - 8; y <= middle + 8; ++y)
                for (int x = 14; x < 60; ++x)
                    if (shot.pixelColor(origin + QPoint(x, y)) != bg)
                        ++ink;
            return ink;
        };
        QTRY_VERIFY2(restingLabelInk() > 20, qPrintable(QString::number(restingLabelInk())));
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("12"));
        // displayText gives what the editor shows and not what it holds, so two digits must come
        // out as two U+2022 bullets.
        QCOMPARE(field->lineEdit()->displayText(), QString(2, QChar(0x2022)));
    }

    // An empty error means the PIN was accepted. In the row with a letter the "a" is dropped while
    // typing, leaving 8605, which unlocks; the last check in pinUnlock removes the "a" from its
    // expected text for the same reason.
    void pinUnlock_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("shakes");
        const QString wrong = QStringLiteral("Wrong PIN \u2014 try 8605");
        QTest::newRow("empty") << QString() << wrong << true;
        QTest::newRow("wrong") << QStringLiteral("1234") << wrong << true;
        QTest::newRow("letters are not typed") << QStringLiteral("86a05") << QString() << false;
        QTest::newRow("right") << QStringLiteral("8605") << QString() << false;
    }
    void pinUnlock()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(bool, shakes);
        Shown<ShakeDemo> s;
        QVERIFY(s.ok);
        QLineEdit *edit = s.demo->field()->lineEdit();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        clickAt(s.demo->unlockButton());
        QCOMPARE(s.demo->errorText(), error);
        // The state is checked for null before it is used. The animation is then read with no wait
        // after the click, since a shake given time to finish would look like none.
        QVERIFY(s.demo->shake()->state());
        QCOMPARE(s.demo->shake()->state()->animationController()->isAnimating(), shakes);
        // What was typed stays.
        QCOMPARE(edit->text(), typed.remove(QLatin1Char('a')));
    }

    // Calls unlock directly: first on the empty field, which counts as wrong, then after setting
    // the demo PIN, which has to remove the earlier message.
    void wrongThenRightClearsTheMessage()
    {
        Shown<ShakeDemo> s;
        QVERIFY(s.ok);
        s.demo->unlock();
        QVERIFY(!s.demo->errorText().isEmpty());
        s.demo->field()->setText(ComponentDemos::kDemoPin);
        s.demo->unlock();
        QVERIFY(s.demo->errorText().isEmpty());
    }

    void checkboxEnablesCreate()
    {
        Shown<CheckboxDemo> s;
        QVERIFY(s.ok);
        QVERIFY(!s.demo->createButton()->isActive());
        // Acceptance and the button's state are checked together after each click, so one cannot
        // change without the other.
        clickAt(s.demo->checkBox()->box());
        QVERIFY(s.demo->accepted());
        QVERIFY(s.demo->createButton()->isActive());
        // The label is part of the same tap target.
        clickAt(s.demo->checkBox()->label());
        QVERIFY(!s.demo->accepted());
        QVERIFY(!s.demo->createButton()->isActive());
    }

    void ratingByTapAndDrag()
    {
        Shown<RatingDemo> s;
        QVERIFY(s.ok);
        QCOMPARE(s.demo->label()->text(), QStringLiteral("3.5 / 5"));
        StarRatingWidget *stars = s.demo->stars();
        // A tap gives whole stars, index plus one: star 0 sets 1.0 and star 3 sets 4.0.
        clickAt(stars, stars->starRect(0).center().toPoint());
        QCOMPARE(s.demo->label()->text(), QStringLiteral("1.0 / 5"));
        clickAt(stars, stars->starRect(3).center().toPoint());
        QCOMPARE(s.demo->label()->text(), QStringLiteral("4.0 / 5"));

        // QTest's mouse helpers take whole-pixel points, so events are built by hand to reach x
        // 131.5. The buttons argument is the state after the event, which is why the release
        // passes NoButton.
        const auto send = [stars](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, stars->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(stars, &e);
        };
        send(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton);
        send(QEvent::MouseMove, QPointF(80, 20), Qt::LeftButton);
        send(QEvent::MouseMove, QPointF(131.5, 20), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPointF(131.5, 20), Qt::NoButton);
        // The expected value equals 131.5 / 40, so a drag is not rounded to halves or whole stars.
        // QCOMPARE is fuzzy for doubles; the label text below pins the digits.
        QCOMPARE(s.demo->rating(), 3.2875);
        QCOMPARE(s.demo->label()->text(), QStringLiteral("3.2875 / 5"));
    }

    // Whole numbers keep one decimal, and other values use the fewest digits that read back as the
    // same double. The sum 0.1 + 0.2 is not the double nearest 0.3, so its full tail has to show.
    void ratingText_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 3.5 << "3.5";
        QTest::newRow("whole") << 4.0 << "4.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("drag") << 3.2875 << "3.2875";
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    }
    void ratingText()
    {
        QFETCH(double, rating);
        QFETCH(QString, text);
        QCOMPARE(RatingDemo::ratingText(rating), text);
    }

    void radioStartsOnYearly()
    {
        Shown<RadioDemo> s;
        QVERIFY(s.ok);
        QCOMPARE(s.demo->selected(), QStringLiteral("Yearly"));
        // Name and index are checked side by side, before and after the tap, to show that the
        // demo's selection and the group's row agree.
        QCOMPARE(s.demo->group()->currentIndex(), 1);
        clickAt(s.demo->group()->row(0));
        QCOMPARE(s.demo->selected(), QStringLiteral("Monthly"));
        QCOMPARE(s.demo->group()->currentIndex(), 0);
    }

    void disableGreysTheCard()
    {
        Shown<DisableDemo> s;
        QVERIFY(s.ok);
        QTest::qWait(50);
        QVERIFY(s.demo->locked());
        // Only the disable widget is grabbed, so colour elsewhere in the window stays out of the
        // count.
        QImage locked = s.demo->disable()->grab().toImage();
        QCOMPARE(colouredPixels(locked), 0);

        clickAt(s.demo->lockSwitch());
        QVERIFY(!s.demo->locked());
        // Polls with fresh grabs because the change need not be painted right after the click.
        // More than 20 coloured pixels are asked for, so a few stray ones do not pass as an
        // unlocked card.
        QVERIFY(QTest::qWaitFor([&] { return colouredPixels(s.demo->disable()->grab().toImage()) > 20; }));
        clickAt(s.demo->lockSwitch());
        QVERIFY(QTest::qWaitFor([&] { return colouredPixels(s.demo->disable()->grab().toImage()) == 0; }));
    }

    void otpCountsDownAndRestarts()
    {
        Shown<OtpDemo> s(std::chrono::milliseconds(20));
        QVERIFY(s.ok);
        // The count starts after the first frame.
        QVERIFY(QTest::qWaitFor(
            [&] { return s.demo->button() && s.demo->button()->label().startsWith(QStringLiteral("Resend code in")); }));
        // The wait's condition also does the recording: every poll appends the label if it differs
        // from the last one. Polls can miss a label, so the checks further down ask for falling
        // numbers and not for all of them.
        QStringList seen;
        QVERIFY(QTest::qWaitFor(
            [&] {
                ThemeButton *b = s.demo->button();
                if (b && (seen.isEmpty() || seen.last() != b->label()))
                    seen << b->label();
                // Needs the exact text, as the counting labels begin with the same words.
                return b && b->label() == QStringLiteral("Resend code");
            },
            20000));
        // Counting down, one whole second at a time, before the button comes back.
        QVERIFY(seen.size() >= 3);
        // One above the first possible value, so a label of 30 passes. The final "Resend code" is
        // left out of the loop because it has no number: 30, 29, 27 passes, while a repeat or a
        // rise fails.
        int last = 31;
        for (const QString &label : seen.mid(0, seen.size() - 1)) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Resend code in (\\d+)s$")).match(label);
            QVERIFY2(m.hasMatch(), qPrintable(label));
            QVERIFY(m.captured(1).toInt() < last);
            last = m.captured(1).toInt();
        }
        QVERIFY(s.demo->button()->isActive());
        clickAt(s.demo->button());
        // Read straight after the click, with no events processed in between, so the restarted
        // count still stands at its full 30.
        QCOMPARE(s.demo->button()->label(), QStringLiteral("Resend code in 30s"));
        QVERIFY(!s.demo->button()->isActive());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file, and
// it must come after the class.
LARK_TEST_MAIN(TestComponentDemos)
#include "tst_component_demos.moc"
