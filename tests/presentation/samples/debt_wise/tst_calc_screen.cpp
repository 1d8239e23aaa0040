// The calculator tab: what is typed into each field and what the field, the action bar and the result
// button then show; "Đặt lại" while a field has the focus; grace months in the action bar; a term that
// no chip offers; the fields kept across tab switches and refilled only from outside replacements.
#include "dw_harness.h"
#include "support/test_main.h"

#include "core/design/theme_data.h"
#include "presentation/samples/debt_wise/calc_screen.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/dw_kit.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "presentation/samples/debt_wise/loan_result_screen.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// One running sample per test. The layout reparents the app to the window, so destroying the
// window also destroys the app and its calculator; app and calc are plain pointers into that tree
// and must not outlive the Sample.
struct Sample {
    QWidget window;
    DebtWiseApp *app;
    CalcScreen *calc;

    Sample()
    {
        window.resize(393, 852);
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        app = new DebtWiseApp;
        l->addWidget(app);
        window.show();
        // A window that is not exposed only gives a warning. The test goes on, so a later check of
        // focus or visibility may be what fails.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
        // Qt gives the keyboard focus only to widgets of the active window, and retype() and the
        // hasFocus() check depend on it.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        calc = app->findChild<CalcScreen *>();
    }
};

// Replaces the field's text as the user would: select all, then type (or delete).
void retype(DwField *field, const QString &text)
{
    QLineEdit *edit = field->lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    // With everything selected, the first typed character replaces the old text. Without it,
    // typing 50 into the rate would add to the 9,5 already there.
    edit->selectAll();
    // Typing an empty string would send no key at all and leave the old text, so an empty value is
    // a Backspace on the selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
}

// Turns the field column of typing_data() into a widget. The last return has no test of its own,
// so any name other than amount, rate or fee means the asset field; a new field needs its branch
// above it.
DwField *fieldNamed(CalcScreen *calc, const QString &name)
{
    if (name == QLatin1String("amount"))
        return calc->amountField();
    if (name == QLatin1String("rate"))
        return calc->rateField();
    if (name == QLatin1String("fee"))
        return calc->feeField();
    return calc->assetField();
}

// The payment of an untouched loan, worked out and formatted by the same model code as the other
// expected figures. It moves along if the defaults change; startsFromTheDefaultLoan() holds the
// literal figure.
QString defaultMonthly()
{
    return LoanFormat::vnd(LoanResult::of(LoanInput()).monthly());
}

// Gives the index of the one selected chip, -1 if none is selected and -2 if there are several.
// With chips 1 and 3 selected, found goes from -1 to 1 and then to -2, where it stays. Comparing
// with an index therefore also proves that no other chip is selected.
int selectedChip(const QList<DwChip *> &chips)
{
    int found = -1;
    for (int i = 0; i < chips.size(); ++i)
        if (chips[i]->config().selected)
            found = found == -1 ? i : -2;
    return found;
}

}  // namespace

// Each test builds its own Sample, and typing() builds one for each data row, so edits made in one
// test do not reach the next through the window or its controller.
class TstCalcScreen : public QObject {
    Q_OBJECT
private slots:
    // Pins the opening state with literal texts. A changed default or a changed number format
    // fails here, while tests that use defaultMonthly() would follow the change.
    void startsFromTheDefaultLoan()
    {
        Sample s;
        QVERIFY(s.calc);
        QCOMPARE(s.calc->amountField()->text(), QStringLiteral("500.000.000"));
        QCOMPARE(s.calc->amountField()->lineText(), QStringLiteral("500 tr"));
        QCOMPARE(s.calc->rateField()->text(), QStringLiteral("9,5"));
        QCOMPARE(s.calc->rateField()->lineText(), QStringLiteral("Lãi suất danh nghĩa theo năm"));
        QVERIFY(s.calc->feeField()->text().isEmpty());
        QVERIFY(s.calc->assetField()->text().isEmpty());
        QCOMPARE(s.calc->assetField()->lineText(), QStringLiteral("Nhà hoặc xe mua bằng khoản vay"));
        QCOMPARE(s.calc->termText()->text(), QStringLiteral("20 năm"));
        // Chips are checked by position: index 3 is the 20-year term, just as index 0 stands for 5
        // years and index 5 for 30 in the tests below.
        QCOMPARE(selectedChip(s.calc->termChips()), 3);
        QCOMPARE(selectedChip(s.calc->graceChips()), 0);
        QCOMPARE(s.calc->advancedSection()->config().summary, QStringLiteral("Không ân hạn · không phí"));
        QCOMPARE(s.calc->actionBar()->overline()->text(), QStringLiteral("TRẢ HÀNG THÁNG"));
        QCOMPARE(s.calc->actionBar()->amount()->text(), QStringLiteral("4.660.656 ₫"));
        QVERIFY(s.calc->resultButton()->isActive());
        // Nothing starts under the top bar: the first card begins below it.
        auto *bar = s.calc->findChild<DwTopBar *>();
        // Relies on the field sitting exactly two parents below its card. The cast on the next
        // line fails if that nesting changes, before the position is compared.
        auto *firstCard = s.calc->amountField()->parentWidget()->parentWidget();
        QVERIFY(qobject_cast<DwCard *>(firstCard));
        // Both corners are mapped into the calculator's coordinates, since their own y values are
        // relative to different parents. A card starting exactly at the bar's lower edge passes.
        QVERIFY2(firstCard->mapTo(s.calc, QPoint()).y() >= bar->mapTo(s.calc, QPoint()).y() + bar->height(),
                 qPrintable(QStringLiteral("card at %1, bar %2 + %3").arg(firstCard->mapTo(s.calc, QPoint()).y())
                                .arg(bar->mapTo(s.calc, QPoint()).y()).arg(bar->height())));
    }

    // Each row retypes one field of a fresh default loan. The error and enabled columns are
    // independent: an asset below the loan shows a message and still leaves the button on.
    void typing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");     // under that field; empty for none
        QTest::addColumn<QString>("amount");    // the action bar's figure
        QTest::addColumn<bool>("enabled");      // "Xem kết quả"
        // Expected wherever the edit leaves the payment alone: retyping the default rate, with
        // comma or dot, and both asset rows, as the asset value plays no part in the payment.
        const QString monthly = defaultMonthly();
        const QString dash = QStringLiteral("—");
        QTest::newRow("empty amount") << "amount" << "" << "Nhập số tiền muốn vay" << dash << false;
        QTest::newRow("letters never reach the amount") << "amount" << "abc" << "Nhập số tiền muốn vay" << dash << false;
        // The upper limit itself is accepted; 50,5 in the next row is already over it.
        QTest::newRow("rate 50 is valid") << "rate" << "50" << ""
                                          << LoanFormat::vnd(LoanResult::of(LoanInput().copyWith({.ratePct = 50})).monthly())
                                          << true;
        QTest::newRow("rate 50,5") << "rate" << "50,5" << "Lãi suất tối đa 50%/năm" << dash << false;
        QTest::newRow("rate 9,5") << "rate" << "9,5" << "" << monthly << true;
        QTest::newRow("rate 9.5") << "rate" << "9.5" << "" << monthly << true;
        QTest::newRow("rate 9,,5 is no number") << "rate" << "9,,5" << "Số không hợp lệ" << dash << false;
        // An empty rate counts as zero and gives a figure, unlike an empty amount, which is an
        // error and turns the figure into a dash.
        QTest::newRow("empty rate is 0 %") << "rate" << "" << ""
                                           << LoanFormat::vnd(LoanResult::of(LoanInput().copyWith({.ratePct = 0})).monthly())
                                           << true;
        QTest::newRow("fee 1,,5 is no number") << "fee" << "1,,5" << "Số không hợp lệ" << dash << false;
        // 400 million is less than the 500 million borrowed, so the field complains, but the
        // payment can still be worked out and the result opened.
        QTest::newRow("asset below the loan") << "asset" << "400000000" << "Số tiền vay lớn hơn giá trị tài sản"
                                              << monthly << true;
        QTest::newRow("asset above the loan") << "asset" << "1000000000" << "" << monthly << true;
    }
    void typing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, amount);
        QFETCH(bool, enabled);
        Sample s;
        DwField *f = fieldNamed(s.calc, field);
        retype(f, typed);
        QCOMPARE(f->config().error, error);
        // Checked both ways: a row without an expected message also requires that the field is not
        // in its error state.
        QCOMPARE(f->hasError(), !error.isEmpty());
        // An error takes the place of the hint under the field. Without one the line may hold a
        // hint, which differs from field to field, so it is not compared here.
        if (!error.isEmpty())
            QCOMPARE(f->lineText(), error);
        QCOMPARE(s.calc->actionBar()->amount()->text(), amount);
        QCOMPARE(s.calc->resultButton()->isActive(), enabled);
        // A disabled button pushes nothing.
        click(s.calc->resultButton());
        QCoreApplication::processEvents();
        // Depth 1 is the sample's own first route; an active button adds the result on top of it.
        QCOMPARE(s.app->navigator()->depth(), enabled ? 2 : 1);
    }

    // Repairs the text with single key strokes instead of retyping it, so the field goes from
    // unreadable to readable in one edit.
    void unreadableRateRecoversOnceItParses()
    {
        Sample s;
        retype(s.calc->rateField(), QStringLiteral("9,,5"));
        // No preview exists while the rate cannot be read.
        QVERIFY(!s.calc->preview());
        // Home and Right put the cursor after the 9, and Delete then removes the first of the two
        // commas: 9,,5 becomes 9,5.
        QTest::keyClick(s.calc->rateField()->lineEdit(), Qt::Key_Home);
        QTest::keyClick(s.calc->rateField()->lineEdit(), Qt::Key_Right);
        QTest::keyClick(s.calc->rateField()->lineEdit(), Qt::Key_Delete);
        QCOMPARE(s.calc->rateField()->text(), QStringLiteral("9,5"));
        QVERIFY(!s.calc->rateField()->hasError());
        QCOMPARE(s.calc->actionBar()->amount()->text(), defaultMonthly());
        QCOMPARE(s.app->controller()->input().ratePct(), 9.5);
    }

    // The ratio is loan over asset: 500 million on 400 million is 125%, on 1,000 million 50%.
    // Above 100% the field itself shows the error, and the ratio appears only in the section's
    // summary.
    void assetSummaryAndHint()
    {
        Sample s;
        retype(s.calc->assetField(), QStringLiteral("400000000"));
        QCOMPARE(s.calc->assetField()->text(), QStringLiteral("400.000.000"));
        QCOMPARE(s.calc->advancedSection()->config().summary, QStringLiteral("Không ân hạn · không phí · vay 125% tài sản"));
        retype(s.calc->assetField(), QStringLiteral("1000000000"));
        QCOMPARE(s.calc->assetField()->lineText(), QStringLiteral("Vay 50% giá trị tài sản"));
        // The fee replaces the words for no fee in the middle of the summary, while the grace and
        // asset parts stay in their places.
        retype(s.calc->feeField(), QStringLiteral("1,5"));
        QCOMPARE(s.calc->advancedSection()->config().summary, QStringLiteral("Không ân hạn · phí 1,5% · vay 50% tài sản"));
    }

    // Changes every input away from its default first, so that each check after the reset has
    // something to prove.
    void resetWhileAFieldHasTheFocus()
    {
        Sample s;
        retype(s.calc->amountField(), QStringLiteral("1200000000"));
        retype(s.calc->feeField(), QStringLiteral("2"));
        retype(s.calc->assetField(), QStringLiteral("2000000000"));
        click(s.calc->termChips()[0]);
        click(s.calc->methodControl()->segmentAt(2));
        // Called through the chip's config, because the section holding it has not been opened
        // here; graceShowsThePaymentAfterIt() opens it and clicks for real.
        s.calc->graceChips()[2]->config().onTap();
        // The rate is typed last so that the focus rests in this field when the reset comes. A
        // refill that skipped the focused field would leave 12,25 standing.
        retype(s.calc->rateField(), QStringLiteral("12,25"));
        QVERIFY(s.calc->rateField()->lineEdit()->hasFocus());
        QCOMPARE(s.app->controller()->input().years(), 5);

        const int version = s.app->controller()->inputVersion();
        // Calls the handler directly, so no mouse click can take the focus out of the rate field
        // beforehand.
        s.calc->resetButton()->config().onPressed();
        QCoreApplication::processEvents();
        // One reset counts as exactly one replacement of the input, however many values it
        // changes.
        QCOMPARE(s.app->controller()->inputVersion(), version + 1);
        QCOMPARE(s.app->controller()->input(), LoanInput());
        QCOMPARE(s.calc->amountField()->text(), QStringLiteral("500.000.000"));
        QCOMPARE(s.calc->rateField()->text(), QStringLiteral("9,5"));
        QVERIFY(s.calc->feeField()->text().isEmpty());
        QVERIFY(s.calc->assetField()->text().isEmpty());
        QCOMPARE(s.calc->termText()->text(), QStringLiteral("20 năm"));
        QCOMPARE(selectedChip(s.calc->termChips()), 3);
        QCOMPARE(selectedChip(s.calc->graceChips()), 0);
        QVERIFY(s.calc->methodControl()->isSelected(0));
        QCOMPARE(s.calc->actionBar()->amount()->text(), defaultMonthly());
    }

    void graceShowsThePaymentAfterIt()
    {
        Sample s;
        click(s.calc->advancedSection()->header());
        // The section opens over time, so the test waits until the chip can be seen before
        // clicking it.
        QTRY_VERIFY(s.calc->graceChips()[2]->isVisible());
        click(s.calc->graceChips()[2]);
        QCOMPARE(s.app->controller()->input().graceMonths(), 12);
        QCOMPARE(selectedChip(s.calc->graceChips()), 2);
        QCOMPARE(s.calc->actionBar()->overline()->text(), QStringLiteral("TRẢ SAU ÂN HẠN"));
        const LoanResult r = LoanResult::of(LoanInput().copyWith({.graceMonths = 12}));
        QCOMPARE(s.calc->actionBar()->amount()->text(), LoanFormat::vnd(r.monthly()));
        // Guards the comparison above: were the payments during and after the grace period
        // formatted alike, it could not tell which one the bar shows. gracePayment() may be
        // dereferenced here because grace months are set.
        QVERIFY(LoanFormat::vnd(r.monthly()) != LoanFormat::vnd(*r.gracePayment()));
        QCOMPARE(s.calc->advancedSection()->config().summary, QStringLiteral("Ân hạn 12 tháng · không phí"));
    }

    // Only equal principal has a label of its own, for the first instalment; the third method
    // shares the monthly label with the default one.
    void methodLabelsTheActionBar()
    {
        Sample s;
        click(s.calc->methodControl()->segmentAt(1));
        QVERIFY(s.app->controller()->input().method() == LoanMethod::equalPrincipal);
        QCOMPARE(s.calc->actionBar()->overline()->text(), QStringLiteral("KỲ ĐẦU TRẢ"));
        click(s.calc->methodControl()->segmentAt(2));
        QCOMPARE(s.calc->actionBar()->overline()->text(), QStringLiteral("TRẢ HÀNG THÁNG"));
    }

    void unlistedTermStillShows()
    {
        Sample s;
        // Seven years can only come from outside the chips. The text must show it, and no chip may
        // stay selected in its place.
        s.app->controller()->setInput(LoanInput().copyWith({.years = 7}), true);
        QCOMPARE(s.calc->termText()->text(), QStringLiteral("7 năm"));
        QCOMPARE(selectedChip(s.calc->termChips()), -1);
        click(s.calc->termChips()[5]);
        QCOMPARE(s.calc->termText()->text(), QStringLiteral("30 năm"));
        QCOMPARE(selectedChip(s.calc->termChips()), 5);
    }

    void fieldsKeptAcrossTabSwitches()
    {
        Sample s;
        // 9,70 and 9,7 are the same rate but different texts, which shows whether the field was
        // left alone or filled again from the controller.
        retype(s.calc->rateField(), QStringLiteral("9,70"));
        retype(s.calc->amountField(), QStringLiteral("0012"));
        // Leading zeros are dropped while typing, so this text already has its final form before
        // the tab changes.
        QCOMPARE(s.calc->amountField()->text(), QStringLiteral("12"));
        s.app->controller()->setTab(1);
        QCoreApplication::processEvents();
        QVERIFY(!s.calc->isVisible());
        s.app->controller()->setTab(0);
        QCoreApplication::processEvents();
        // Typed text stays as typed (not rewritten to "9,7"): only outside replacements refill.
        QCOMPARE(s.calc->rateField()->text(), QStringLiteral("9,70"));
        QCOMPARE(s.calc->amountField()->text(), QStringLiteral("12"));
        // Hands back the very same input, so the refill comes from the true argument and not from
        // a changed value.
        s.app->controller()->setInput(s.app->controller()->input(), true);
        QCOMPARE(s.calc->rateField()->text(), QStringLiteral("9,7"));
    }

    void resultButtonPushesTheResultForTheInput()
    {
        Sample s;
        retype(s.calc->amountField(), QStringLiteral("800000000"));
        click(s.calc->resultButton());
        QCoreApplication::processEvents();
        // Checked before the content is read, so that the top route is the pushed one and not the
        // sample's first.
        QCOMPARE(s.app->navigator()->depth(), 2);
        auto *result = qobject_cast<LoanResultScreen *>(s.app->navigator()->currentRoute()->content());
        QVERIFY(result);
        QCOMPARE(result->input().amount(), 800'000'000.0);
        QVERIFY(!result->saved());
    }

    void darkThemeFieldsAndBar()
    {
        Sample s;
        s.app->controller()->setThemeMode(ThemeMode::dark);
        QCoreApplication::processEvents();
        QCOMPARE(s.calc->amountField()->targetBorderColor(), LoanColors::dark().lineStrong);
        // Emptying the amount is an error, and the field now has the focus as well: the error
        // colour must win over any focus colour.
        retype(s.calc->amountField(), QString());
        QCOMPARE(s.calc->amountField()->targetBorderColor(), LoanColors::dark().negative);
        const QImage shot = s.window.grab().toImage();
        // Four pixels in from the bar's left edge and halfway down, to hit its plain background.
        // The grabbed image is in device pixels, so the point is scaled by the pixel ratio before
        // use.
        const QPoint inBar = s.calc->actionBar()->mapTo(&s.window, QPoint(4, s.calc->actionBar()->height() / 2));
        QVERIFY(near(shot.pixelColor(inBar * s.window.devicePixelRatioF()), LoanColors::dark().surface));
    }
};

LARK_TEST_MAIN(TstCalcScreen)
#include "tst_calc_screen.moc"
