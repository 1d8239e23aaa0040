// The tools tab: the four tool cards, the affordability screen's defaults, a zero rate, debts above the
// share and unreadable numbers, "Tính với số này" refilling the calculator, and the rate conversions.
#include "dw_harness.h"
#include "support/test_main.h"

#include "presentation/samples/debt_wise/calc_screen.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/tools_screen.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// Each test makes its own Sample, a shown phone-sized window with the app switched to the tools
// tab, so no test sees input left by another. Tests then open a card's screen through open(), edit
// its fields with retype() and read back the shown texts or the controller. The layout gives app
// to the window, so app and tools are deleted with the Sample and must not be used after it.
struct Sample {
    QWidget window;
    DebtWiseApp *app;
    ToolsScreen *tools;

    Sample()
    {
        window.resize(393, 852);
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        app = new DebtWiseApp;
        l->addWidget(app);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
        QApplication::setActiveWindow(&window);
        // Comes before the lookup of tools: the screen is searched for only once tab 2 is selected
        // and pending events have run. If none is found, tools stays null, which the first test
        // checks.
        app->controller()->setTab(2);
        QCoreApplication::processEvents();
        tools = app->findChild<ToolsScreen *>();
    }

    // Clicks the card as a user would and returns the screen it pushed. The depth must have gone
    // from 1 to 2; without a push, or with content of another type than S, the result is null, so
    // callers verify it before use.
    template <typename S>
    S *open(int card)
    {
        click(tools->toolCards().at(card));
        QCoreApplication::processEvents();
        if (app->navigator()->depth() != 2)
            return nullptr;
        return qobject_cast<S *>(app->navigator()->currentRoute()->content());
    }
};

// Replaces a field's text through key events rather than a setter, so the screen reacts as it does
// to real typing.
void retype(DwField *field, const QString &text)
{
    QLineEdit *edit = field->lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    // With everything selected, the first key replaces the old text; without this the new text
    // would be inserted into the default value.
    edit->selectAll();
    // Typing an empty string sends no key at all and would leave the old value, so clearing needs
    // a Backspace on the selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
}

}  // namespace

class TestToolsScreen : public QObject {
    Q_OBJECT
private slots:
    void cardsTappableOnlyWhenTheyWork()
    {
        Sample s;
        QVERIFY(s.tools);
        const QList<QWidget *> cards = s.tools->toolCards();
        QCOMPARE(cards.size(), 4);
        QVERIFY(qobject_cast<DwTappable *>(cards[0]));
        QVERIFY(qobject_cast<DwTappable *>(cards[1]));
        // The last two cards are plain widgets carrying a "Sắp có" chip. A click on either must
        // leave the depth at 1, where an open screen would make it 2.
        for (int i : {2, 3}) {
            QVERIFY(!qobject_cast<DwTappable *>(cards[i]));
            const auto chips = cards[i]->findChildren<DwStatusChip *>();
            QCOMPARE(chips.size(), 1);
            QCOMPARE(chips[0]->config().labelText, QStringLiteral("Sắp có"));
            QVERIFY(!chips[0]->config().isPro);
            click(cards[i]);
            QCoreApplication::processEvents();
            QCOMPARE(s.app->navigator()->depth(), 1);
        }
    }

    void affordDefaults()
    {
        Sample s;
        auto *afford = s.open<AffordScreen>(0);
        QVERIFY(afford);
        QCOMPARE(afford->amountText()->text(), QStringLiteral("1.287.000.000 ₫"));
        QCOMPARE(afford->budgetText()->text(), QStringLiteral("Trả tối đa 12.000.000 ₫ mỗi tháng trong 20 năm."));
        QCOMPARE(afford->actionBar()->amount()->text(), QStringLiteral("1,29 tỷ"));
        QVERIFY(afford->useButton()->isActive());
    }

    void affordZeroRate()
    {
        Sample s;
        auto *afford = s.open<AffordScreen>(0);
        QVERIFY(afford);
        retype(afford->rateField(), QStringLiteral("0"));
        // Without interest the loan is simply the sum of the payments: 20 years are 240 months,
        // and 240 × 12.000.000 is 2.880.000.000. A formula that divides by the rate would fail
        // here.
        QCOMPARE(afford->amount(), 240 * 12'000'000.0);
    }

    void affordDebtsAboveShare()
    {
        Sample s;
        auto *afford = s.open<AffordScreen>(0);
        QVERIFY(afford);
        retype(afford->debtsField(), QStringLiteral("13000000"));
        QCOMPARE(afford->budgetText()->text(), QStringLiteral("Thu nhập chưa đủ sau khi trừ các khoản nợ khác."));
        QCOMPARE(afford->amountText()->text(), QStringLiteral("0 ₫"));
        // An amount of 0 also switches the button off, and the click below must then do nothing:
        // the depth stays 2 because the screen is still on top.
        QVERIFY(!afford->useButton()->isActive());
        click(afford->useButton());
        QCoreApplication::processEvents();
        QCOMPARE(s.app->navigator()->depth(), 2);
    }

    // Unreadable text gives a dash and an error, not an amount of 0, so that it can be told apart
    // from debts that use up the budget.
    void affordUnreadableRate()
    {
        Sample s;
        auto *afford = s.open<AffordScreen>(0);
        QVERIFY(afford);
        retype(afford->rateField(), QStringLiteral("7,,0"));
        QCOMPARE(afford->rateField()->config().error, QStringLiteral("Số không hợp lệ"));
        QCOMPARE(afford->amountText()->text(), QStringLiteral("—"));
        QCOMPARE(afford->actionBar()->amount()->text(), QStringLiteral("—"));
        QVERIFY(!afford->useButton()->isActive());
        // An empty field is 0, not an error.
        retype(afford->rateField(), QString());
        QVERIFY(afford->rateField()->config().error.isEmpty());
        QCOMPARE(afford->amount(), 240 * 12'000'000.0);
    }

    // Carries a result from the affordability screen back to the calculator and checks which parts
    // of the earlier input are replaced and which are kept.
    void useRefillsTheCalculator()
    {
        Sample s;
        LoanInput before = s.app->controller()->input();
        // Both values are set up to tell replacing from keeping: the equal-principal method must
        // turn into annuity, while the 6 grace months must survive.
        before = before.copyWith({.method = LoanMethod::equalPrincipal, .graceMonths = 6});
        s.app->controller()->setInput(before, true);
        auto *afford = s.open<AffordScreen>(0);
        QVERIFY(afford);
        click(afford->termChips().at(1));  // 10 years
        retype(afford->rateField(), QStringLiteral("8"));
        // Read before the click, because using the number pops this screen from the navigator.
        const double amount = afford->amount();
        QVERIFY(amount > 0);
        click(afford->useButton());
        QCoreApplication::processEvents();
        QCOMPARE(s.app->navigator()->depth(), 1);
        QCOMPARE(s.app->controller()->tab(), 0);
        const LoanInput in = s.app->controller()->input();
        QCOMPARE(in.amount(), amount);
        QCOMPARE(in.ratePct(), 8.0);
        QCOMPARE(in.years(), 10);
        QVERIFY(in.method() == LoanMethod::annuity);
        QCOMPARE(in.graceMonths(), 6);
        auto *calc = s.app->findChild<CalcScreen *>();
        QVERIFY(calc);
        // The calculator's own fields must show the new values too, not just the controller's
        // input.
        QCOMPARE(calc->rateField()->text(), QStringLiteral("8"));
        QCOMPARE(calc->amountField()->text(), LoanFormat::group(amount));
    }

    void rateConversions_data()
    {
        QTest::addColumn<QString>("flat");
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<QString>("reducing");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("effective");
        // The nominal 9,5 gives both other results: 9,5 / 12 is 0,792 a month, and compounding
        // that over twelve months, (1 + 0,095 / 12)^12 − 1, gives 9,92%.
        QTest::newRow("defaults") << QStringLiteral("7") << QStringLiteral("9,5") << QStringLiteral("12,8%/năm")
                                  << QStringLiteral("Tính lãi hàng tháng: 0,792% mỗi tháng") << QStringLiteral("9,92%");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0%/năm")
                              << QStringLiteral("Tính lãi hàng tháng: 0% mỗi tháng") << QStringLiteral("0%");
        QTest::newRow("empty") << QString() << QString() << QStringLiteral("0%/năm")
                               << QStringLiteral("Tính lãi hàng tháng: 0% mỗi tháng") << QStringLiteral("0%");
        // Only the flat rate is unreadable, so only its result becomes a dash; the results of the
        // nominal rate stay as in the first row.
        QTest::newRow("unreadable") << QStringLiteral("7,,0") << QStringLiteral("9,5") << QStringLiteral("—")
                                    << QStringLiteral("Tính lãi hàng tháng: 0,792% mỗi tháng") << QStringLiteral("9,92%");
    }

    void rateConversions()
    {
        QFETCH(QString, flat);
        QFETCH(QString, nominal);
        QFETCH(QString, reducing);
        QFETCH(QString, hint);
        QFETCH(QString, effective);
        Sample s;
        auto *rate = s.open<RateScreen>(1);
        QVERIFY(rate);
        retype(rate->flatField(), flat);
        retype(rate->nominalField(), nominal);
        QCOMPARE(rate->reducingText()->text(), reducing);
        QCOMPARE(rate->nominalField()->config().helpText, hint);
        QCOMPARE(rate->effectiveText()->text(), effective);
        // The error must appear exactly when the reducing rate is a dash. The empty row therefore
        // also proves that an empty field counts as 0 without an error.
        QCOMPARE(rate->flatField()->config().error.isEmpty(), reducing != QStringLiteral("—"));
    }
};

LARK_TEST_MAIN(TestToolsScreen)
#include "tst_tools_screen.moc"
