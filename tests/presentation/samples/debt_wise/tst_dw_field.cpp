// DwField: what money, decimal and free-text fields keep of typing, pasting and deleting, and where the
// caret ends; help against error; and the border and glow that follow the focus.
#include "dw_harness.h"
#include "support/test_main.h"

#include "core/design/text_editing_controller.h"
#include "presentation/samples/debt_wise/dw_kit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// Chooses the DwField flags that editing() sets: money turns on `money` and the ₫ suffix, decimal
// turns on `decimal`, and free leaves both off, which gives the unfiltered text field.
enum class Kind { money, decimal, free };

void paste(QLineEdit *edit, const QString &text)
{
    // The text is read back to pick the route: a clipboard that does not return exactly what was
    // just set would paste something else, or nothing, and the case would then test the wrong
    // input.
    QGuiApplication::clipboard()->setText(text);
    if (QGuiApplication::clipboard()->text() == text)
        edit->paste();
    else
        edit->insert(text);  // the same path as a paste, where the platform has no clipboard
}

// Key by key; characters beyond ASCII arrive as text with no key code, as an input method sends them.
void typeText(QWidget *w, const QString &text)
{
    // The loop goes by UTF-16 unit. The precomposed Vietnamese letters are one unit each and so
    // one key press each; a character outside the Basic Multilingual Plane would arrive as two
    // halves.
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, ch.toLatin1());
            continue;
        }
        // sendEvent delivers at once and takes no ownership, so both events can live on the stack.
        // With postEvent they would have to be on the heap.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}

}  // namespace

// Needed because addColumn and QFETCH carry the enum by its meta type. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace and before the first use in the
// class.
Q_DECLARE_METATYPE(Kind)

class TstDwField : public QObject {
    Q_OBJECT
private slots:
    // Rows for editing(), which Qt Test pairs with this slot by the `_data` ending. Each row runs
    // in a fixed order: type, move the caret, act. Caret numbers count positions in the formatted
    // text, grouping dots included.
    void editing_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");     // typed first, key by key
        QTest::addColumn<int>("caretAt");       // then the caret moves here (-1: stays)
        QTest::addColumn<QString>("action");    // "type", "paste", "backspace" or ""
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");  // -1: at the end

        QTest::newRow("letters are dropped") << Kind::money << "1a2b3" << -1 << "" << "" << "123" << 3;
        // The fourth digit makes the raw text "1234", which regroups to "1.234". The caret is at
        // 5, not 4, because the new dot counts.
        QTest::newRow("a fourth digit groups") << Kind::money << "123" << -1 << "type" << "4" << "1.234" << 5;
        QTest::newRow("paste of a grouped amount") << Kind::money << "" << -1 << "paste" << "500.000.000" << "500.000.000" << 11;
        QTest::newRow("paste of plain digits") << Kind::money << "" << -1 << "paste" << "500000000" << "500.000.000" << 11;
        // The limit counts digits, not characters: the 6 at the end is cut, and fifteen digits
        // with four dots make 19 characters.
        QTest::newRow("sixteen digits pasted keep the first fifteen")
            << Kind::money << "" << -1 << "paste" << "1234567890123456" << "123.456.789.012.345" << 19;
        QTest::newRow("a sixteenth digit typed is dropped")
            << Kind::money << "999999999999999" << -1 << "type" << "8" << "999.999.999.999.999" << 19;
        QTest::newRow("leading zeros go") << Kind::money << "007" << -1 << "" << "" << "7" << 1;
        QTest::newRow("deleting the last digit empties") << Kind::money << "5" << -1 << "backspace" << "" << "" << 0;
        // "1234567" stands as "1.234.567", so caret 3 is just after "1.2". Backspace removes the
        // 2, the digits left are 134567, and they regroup to "134.567". The caret goes to the end,
        // 7, instead of staying near the edit.
        QTest::newRow("deleting inside regroups, caret to the end")
            << Kind::money << "1234567" << 3 << "backspace" << "" << "134.567" << 7;
        // Caret 1 is between the 1 and the dot of "1.234". The 9 gives the digits 19234, shown as
        // "19.234", with the caret at 6.
        QTest::newRow("typing inside regroups, caret to the end")
            << Kind::money << "1234" << 1 << "type" << "9" << "19.234" << 6;
        QTest::newRow("decimal comma") << Kind::decimal << "9,5" << -1 << "" << "" << "9,5" << 3;
        QTest::newRow("decimal point") << Kind::decimal << "9.5" << -1 << "" << "" << "9.5" << 3;
        QTest::newRow("decimal refuses letters and percent") << Kind::decimal << "9a,5%" << -1 << "" << "" << "9,5" << 3;
        // The filter drops single characters and does not refuse the whole paste: "2%x,5" shrinks
        // to "2,5", which joins the 1 already there.
        QTest::newRow("decimal paste is filtered too") << Kind::decimal << "1" << -1 << "paste" << "2%x,5" << "12,5" << 4;
        QTest::newRow("free text keeps Vietnamese") << Kind::free << "Nhà Đà Lạt 2" << -1 << "type" << " phòng"
                                                    << "Nhà Đà Lạt 2 phòng" << -1;
        QTest::newRow("free text keeps what money drops") << Kind::free << "" << -1 << "paste" << "9,5% / năm"
                                                          << "9,5% / năm" << -1;
    }
    void editing()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(int, caretAt);
        QFETCH(QString, action);
        QFETCH(QString, argument);
        QFETCH(QString, text);
        QFETCH(int, caret);

        LoanHost host;
        TextEditingController controller;
        QStringList changes;
        auto *field = host.add(new DwField({.labelText = QStringLiteral("Số tiền vay"), .controller = &controller,
                                            .suffix = kind == Kind::money ? QStringLiteral("₫") : QString(),
                                            .money = kind == Kind::money, .decimal = kind == Kind::decimal,
                                            .onChanged = [&](const QString &t) { changes << t; }}));
        QLineEdit *edit = field->lineEdit();
        // A QLineEdit that gets focus by Tab selects its contents, so focus is given while the
        // field is still empty. Given after the typing, the next key would replace the text.
        edit->setFocus(Qt::TabFocusReason);
        typeText(edit, typed);
        // Has to follow the typing, since the position refers to the text as already grouped.
        if (caretAt >= 0)
            edit->setCursorPosition(caretAt);
        if (action == QLatin1String("type"))
            typeText(edit, argument);
        else if (action == QLatin1String("paste"))
            paste(edit, argument);
        else if (action == QLatin1String("backspace"))
            QTest::keyClick(edit, Qt::Key_Backspace);

        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->cursorPosition(), caret < 0 ? int(text.size()) : caret);
        QCOMPARE(controller.text(), text);
        // last() needs a non-empty list, so a row with neither typing nor action skips this check.
        // Otherwise the last report must carry the formatted text, not the raw input.
        if (!typed.isEmpty() || !action.isEmpty())
            QCOMPARE(changes.last(), text);
    }

    void formatterAloneFollowsTheRules()
    {
        // Calls the formatter without a field, so that it gets proposed values which key presses
        // might not produce in one step.
        const DwMoneyFormatter f;
        const TextEditingValue old = TextEditingValue::caretAtEnd(QStringLiteral("1.234"));
        // Text without a single digit gives the empty value. The old "1.234" is not restored.
        QCOMPARE(f.formatEditUpdate(old, TextEditingValue::caretAt(QStringLiteral("abc"), 3)), TextEditingValue::empty());
        // The proposed caret, 2, is ignored: the digits 12345 regroup to "12.345" with the caret
        // at the end.
        QCOMPARE(f.formatEditUpdate(old, TextEditingValue::caretAt(QStringLiteral("1.2345"), 2)),
                 TextEditingValue::caretAtEnd(QStringLiteral("12.345")));
        // An Arabic-Indic three is a digit to Unicode, and QChar::isDigit would accept it, but the
        // formatter keeps ASCII digits alone.
        QCOMPARE(f.formatEditUpdate({}, TextEditingValue::caretAt(QStringLiteral("٣"), 1)), TextEditingValue::empty());
    }

    void controllerTextReachesTheField()
    {
        LoanHost host;
        TextEditingController controller(QStringLiteral("9,5"));
        QStringList changes;
        auto *field = host.add(new DwField({.labelText = QStringLiteral("Lãi suất"), .controller = &controller,
                                            .suffix = QStringLiteral("%/năm"), .decimal = true,
                                            .onChanged = [&](const QString &t) { changes << t; }}));
        QCOMPARE(field->text(), QStringLiteral("9,5"));
        controller.setText(QStringLiteral("10,2"));
        QCOMPARE(field->text(), QStringLiteral("10,2"));
        // Only the user's edits are reported.
        QVERIFY(changes.isEmpty());

        // A money field regroups what its owner sets, and the controller follows.
        TextEditingController amount(QStringLiteral("500000000"));
        // The controller already holds ungrouped digits when the field is built, so this covers
        // grouping at construction, and the setText below covers a later change. Writing back can
        // settle because a grouped text regroups to itself.
        auto *money = host.add(new DwField({.labelText = QStringLiteral("Số tiền vay"), .controller = &amount, .money = true}));
        QCOMPARE(money->text(), QStringLiteral("500.000.000"));
        QCOMPARE(amount.text(), QStringLiteral("500.000.000"));
        amount.setText(QStringLiteral("1234"));
        QCOMPARE(money->text(), QStringLiteral("1.234"));
        QCOMPARE(amount.text(), QStringLiteral("1.234"));
    }

    void errorReplacesHelpAndTurnsTheFieldNegative()
    {
        LoanHost host;
        // Both fields have the same label and help text, so the differences checked below come
        // from `error` alone.
        auto *help = host.add(new DwField({.labelText = QStringLiteral("Số tiền vay"), .helpText = QStringLiteral("Tối đa 70% giá trị tài sản")}));
        auto *error = host.add(new DwField({.labelText = QStringLiteral("Số tiền vay"),
                                            .helpText = QStringLiteral("Tối đa 70% giá trị tài sản"),
                                            .error = QStringLiteral("Nhập số tiền lớn hơn 0")}));
        const LoanColors c = dw(help);
        QCOMPARE(help->lineText(), QStringLiteral("Tối đa 70% giá trị tài sản"));
        QCOMPARE(help->lineColor(), c.inkMuted);
        QCOMPARE(help->labelColor(), c.inkMuted);
        QCOMPARE(help->borderColor(), c.lineStrong);
        QCOMPARE(help->glow(), 0.0);

        QCOMPARE(error->lineText(), QStringLiteral("Nhập số tiền lớn hơn 0"));
        QCOMPARE(error->lineColor(), c.negative);
        QCOMPARE(error->labelColor(), c.negative);
        // Negative with the glow, focused or not.
        QCOMPARE(error->borderColor(), c.negative);
        // Compared without waiting: a field built with an error stands at full glow from the
        // start, where the focus glow in the next test is waited for.
        QCOMPARE(error->glow(), 1.0);
        error->lineEdit()->setFocus(Qt::TabFocusReason);
        // The target is the colour the border is heading for, so this shows at once that focus
        // does not switch an invalid field to primary.
        QCOMPARE(error->targetBorderColor(), c.negative);
        // findChildren follows the order of the children, so the help or error line has to be the
        // first DwText in the field. Another DwText created before it would break this check.
        QCOMPARE(error->findChildren<DwText *>().first()->text(), QStringLiteral("Nhập số tiền lớn hơn 0"));
    }

    void focusTurnsTheBorderPrimaryWithTheGlow()
    {
        LoanHost host;
        // Gives the focus somewhere to go when `field` has to lose it further down.
        auto *other = host.add(new DwField({.labelText = QStringLiteral("Kỳ hạn"), .suffix = QStringLiteral("năm")}));
        auto *field = host.add(new DwField({.labelText = QStringLiteral("Số tiền vay"), .suffix = QStringLiteral("₫"), .money = true}));
        const LoanColors c = dw(field);
        QCOMPARE(field->borderColor(), c.lineStrong);

        // A click anywhere on the box, the label included, focuses the input.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(24, 14));
        QVERIFY(field->lineEdit()->hasFocus());
        // The target changes together with the focus, while the shown border and glow run towards
        // it. That is why the next two checks poll with QTRY_COMPARE, which keeps the event loop
        // running.
        QCOMPARE(field->targetBorderColor(), c.primary);
        QTRY_COMPARE(field->borderColor(), c.primary);
        QTRY_COMPARE(field->glow(), 1.0);
        // Pixels are taken at half the box's height, away from the corners: the column at left()
        // is the border, the one before it the glow.
        const QRectF box = field->boxRect();
        // The border, and the 1-px glow just outside it, in primary.
        QVERIFY(near(pixelOf(host, field, QPoint(int(box.left()), int(box.center().y()))), c.primary, 8));
        QVERIFY(near(pixelOf(host, field, QPoint(int(box.left()) - 1, int(box.center().y()))), c.primary, 8));

        // Taking the focus away runs everything back, and the pixel outside the box must then be
        // plain canvas again, not just a weaker primary.
        other->lineEdit()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(field->borderColor(), c.lineStrong);
        QTRY_COMPARE(field->glow(), 0.0);
        QVERIFY(near(pixelOf(host, field, QPoint(int(box.left()) - 1, int(box.center().y()))), c.canvas, 3));
    }

    void numericFieldsAskForNumericInput()
    {
        LoanHost host;
        auto *money = host.add(new DwField({.labelText = QStringLiteral("Số tiền"), .money = true}));
        auto *rate = host.add(new DwField({.labelText = QStringLiteral("Lãi suất"), .decimal = true}));
        auto *name = host.add(new DwField({.labelText = QStringLiteral("Tên khoản vay")}));
        // The numeric fields are tested for one flag each, so they may carry other hints too; the
        // free-text field must have none at all.
        QVERIFY(money->lineEdit()->inputMethodHints() & Qt::ImhDigitsOnly);
        QVERIFY(rate->lineEdit()->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
        QCOMPARE(name->lineEdit()->inputMethodHints(), Qt::ImhNone);
        QCOMPARE(money->boxRect().height(), 56.0);
        QCOMPARE(money->lineEdit()->accessibleName(), QStringLiteral("Số tiền"));
    }
};

// A Q_OBJECT class declared in a .cpp needs its generated moc code included after the class, or
// the test does not link.
LARK_TEST_MAIN(TstDwField)
#include "tst_dw_field.moc"
