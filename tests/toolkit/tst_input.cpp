// Input: the decorated text field, focus-scoped shortcuts, haptics recording, the drag-area client.
#include "support/test_main.h"
#include "toolkit/haptics.h"
#include "toolkit/shortcut_bindings.h"
#include "toolkit/text_field.h"
#include "toolkit/window_chrome.h"

#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/view_controller.h"

#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// Drives input widgets with synthetic keys, focus changes and enter or leave events, then checks
// what the user would see or what is sent over the method channel. Tests build their own widgets,
// so what passes from one to the next is only application-wide state such as focus and the
// clipboard. Those that depend on focus show and activate a window first, since Qt gives keyboard
// focus only within an active window. Where an effect may arrive after the call that causes it,
// the check polls with a QTRY macro.
class TstInput : public QObject {
    Q_OBJECT
private slots:
    // Pasting "12a3 4,5" loses the letter, the space and the comma, which leaves "12345". Typing
    // "x6" then adds only the 6.
    void filterDropsRefusedCharactersFromPasteAndTyping()
    {
        TextField field;
        field.setInputFilter([](QChar c) { return c.isDigit(); });
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QApplication::clipboard()->setText(QStringLiteral("12a3 4,5"));
        field.lineEdit()->setFocus();
        field.lineEdit()->paste();
        QCOMPARE(field.text(), QStringLiteral("12345"));
        QTest::keyClicks(field.lineEdit(), "x6");
        QCOMPARE(field.text(), QStringLiteral("123456"));
        // Six accepted characters put the cursor at 6, so refused ones must not move it or send it
        // elsewhere.
        QCOMPARE(field.lineEdit()->cursorPosition(), 6);
    }

    // Walks through four states: empty without focus, empty with focus, empty without focus again,
    // and filled without focus. The label rests in the field only in the first and third.
    void labelFloatsWhenFocusedOrFilled()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The layout hands both fields to the window, which deletes them when it leaves scope.
        auto *field = new TextField;
        auto *other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        field->setLabel(QStringLiteral("Email"));
        field->setPlaceholder(QStringLiteral("you@example.com"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus is put elsewhere by hand, because activating the window may have given it to the
        // first field.
        other->setFocus();
        QVERIFY(!field->isLabelFloating());
        QVERIFY(field->lineEdit()->placeholderText().isEmpty());  // the label stands in its place
        field->lineEdit()->setFocus();
        QVERIFY(field->isLabelFloating());
        QCOMPARE(field->lineEdit()->placeholderText(), QStringLiteral("you@example.com"));
        other->setFocus();
        QVERIFY(!field->isLabelFloating());
        field->setText(QStringLiteral("a@b.c"));
        QVERIFY(field->isLabelFloating());
    }

    // A field the user is not in shows the start of its text, whether the text was set from outside
    // or typed before the user moved on.
    void unfocusedFieldShowsItsStart()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new TextField;
        auto *other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        // The width is kept small so that the long path below cannot fit, and the cursor position
        // decides which part of it shows.
        window.resize(160, 120);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        const QString long_ = QStringLiteral("projects/pebble-notes-prod/subscriptions/play-rtdn-larkspan");
        field->setText(long_);
        // QLineEdit leaves the cursor at the end after its text is set, so 0 means the field moved
        // it back to the start.
        QCOMPARE(field->lineEdit()->cursorPosition(), 0);

        field->lineEdit()->setFocus();
        // The End key puts the cursor where typing would have left it, so that losing focus has
        // something to undo.
        QTest::keyClick(field->lineEdit(), Qt::Key_End);
        QCOMPARE(field->lineEdit()->cursorPosition(), int(long_.size()));
        other->setFocus();
        QTRY_COMPARE(field->lineEdit()->cursorPosition(), 0);
    }

    // The style reaches the line edit by the time the field shows: its own default, or the one its
    // owner gave it before showing it.
    void styleIsOnTheEditWhenShown_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("default") << false;
        QTest::newRow("given before showing") << true;
    }

    void styleIsOnTheEditWhenShown()
    {
        QFETCH(bool, given);
        TextField field;
        // This one object is both input and expectation. In the "default" row it keeps its
        // built-in values and is never given to the field, so the checks compare the field's own
        // default with TextFieldStyle's.
        TextFieldStyle style;
        if (given) {
            style.fontPixelSize = 13;
            style.text = QColor(0x22, 0x66, 0xAA);
            field.setStyle(style);
        }
        field.resize(240, 60);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QCOMPARE(field.lineEdit()->font().pixelSize(), style.fontPixelSize);
        QCOMPARE(field.lineEdit()->palette().color(QPalette::Text), style.text);
        // The edit keeps the height its font asks for, even though the field was resized to 60.
        QCOMPARE(field.lineEdit()->height(), field.lineEdit()->sizeHint().height());
    }

    void errorLineAddsRoomBelow()
    {
        TextField field;
        // Used twice: as the height to return to once the error is cleared, and as the first row
        // of the pixel scan.
        const int plain = field.sizeHint().height();
        field.setErrorText(QStringLiteral("<i>Invalid</i>"));
        QVERIFY(field.sizeHint().height() > plain);
        field.resize(300, field.sizeHint().height());
        // Grabbing renders the widget without showing it, so no window is needed here.
        const QImage shot = field.grab().toImage();
        bool red = false;
        // Only rows below the plain height are scanned, so a red pixel has to come from the added
        // error line. White does not count, because its green of 255 is over the limit of 120.
        for (int y = plain; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                red |= shot.pixelColor(x, y).red() > 150 && shot.pixelColor(x, y).green() < 120;
        QVERIFY(red);
        field.setErrorText({});
        QCOMPARE(field.sizeHint().height(), plain);
    }

    void shortcutFiresOnlyWithFocusInside()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *scope = new QWidget;
        auto *inside = new QLineEdit(scope);
        auto *outside = new QLineEdit;
        layout->addWidget(scope);
        layout->addWidget(outside);
        // The bindings belong to the inner scope widget and not to the window, which is the
        // difference the two line edits test.
        ShortcutBindings bindings(scope);
        int fired = 0;
        bindings.bind(QKeySequence(Qt::CTRL | Qt::Key_Backslash), [&] { ++fired; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        outside->setFocus();
        // This edit is in the same active window but outside the scope, so a shortcut that covered
        // the whole window would fire here.
        QTest::keyClick(outside, Qt::Key_Backslash, Qt::ControlModifier);
        QCOMPARE(fired, 0);
        inside->setFocus();
        QTest::keyClick(inside, Qt::Key_Backslash, Qt::ControlModifier);
        QCOMPARE(fired, 1);
        // Exactly its modifiers: with Shift down it does not fire.
        QTest::keyClick(inside, Qt::Key_Backslash, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(fired, 1);
    }

    void hapticsAreRecordedInOrder()
    {
        Haptics::selectionClick();  // nothing listens: no effect
        // Recording starts with this object. The click made before it must not turn up in the
        // list, which therefore holds two calls and not three.
        HapticsRecorder rec;
        Haptics::selectionClick();
        Haptics::lightImpact();
        QCOMPARE(rec.calls, (QList<HapticKind>{HapticKind::SelectionClick, HapticKind::LightImpact}));
    }

    void dragAreaReportsEnterAndLeave()
    {
        engine::ViewController controller;
        // The channel below is built on this messenger, so the test stops here if there is none.
        QVERIFY(engine::Engine::instance()->messenger());
        QList<QVariant> sent;
        QStringList methods;
        engine::MethodChannel channel(engine::Engine::instance()->messenger(), QStringLiteral("larkspan/window"));
        // Methods and arguments go into two parallel lists. The handler refers to both, so they
        // are declared before the channel and outlive it.
        channel.setSyncMethodCallHandler([&](const engine::MethodCall &call) {
            methods << call.method;
            sent << call.arguments;
            return engine::MethodResult::success();
        });

        QWidget window;
        auto *area = new QWidget(&window);
        area->setGeometry(0, 0, 200, 52);
        WindowChrome::trackDragArea(area);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The events are made by hand and sent straight to the area, so the result does not depend
        // on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(area, &enter);
        QApplication::sendEvent(area, &enter);  // moving inside sends nothing more
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(area, &leave);
        // Three events give two messages: true for the first enter, nothing for the second, false
        // for the leave.
        QTRY_COMPARE(sent.size(), 2);
        QCOMPARE(methods, (QStringList{"setDragArea", "setDragArea"}));
        QCOMPARE(sent, (QList<QVariant>{true, false}));

        // Hidden while the pointer is over it: the runner must not keep dragging there.
        QApplication::sendEvent(area, &enter);
        // The enter above is the third message. Hiding has to produce the fourth, with no leave
        // event sent by the test.
        area->hide();
        QTRY_COMPARE(sent.size(), 4);
        QCOMPARE(sent.last(), QVariant(false));
    }
};

LARK_TEST_MAIN(TstInput)
#include "tst_input.moc"
