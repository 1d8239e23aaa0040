// The sample showcases: narrow and wide layouts, the buttons each card has, the palette's tooltips,
// the live miniature that takes no input, opening a sample in the preview or full screen, reaching the
// design-system pages from the store and from inside each sample, and copying.
#include "support/test_main.h"
#include "core/design/lark_button.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "presentation/preview/device_frame.h"
#include "presentation/preview/device_preview_screen.h"
#include "presentation/preview/full_screen_preview.h"
#include "core/design/desktop_chrome.h"
#include "presentation/samples/debt_wise/debt_wise_app.h"
#include "presentation/samples/debt_wise/debt_wise_design_prompt.h"
#include "presentation/samples/debt_wise/dw_buttons.h"
#include "presentation/samples/debt_wise/dw_navigation.h"
#include "presentation/samples/debt_wise/dw_rows.h"
#include "presentation/samples/debt_wise/dw_selection.h"
#include "presentation/samples/debt_wise/loan_controller.h"
#include "presentation/samples/debt_wise/loan_gallery.h"
#include "presentation/samples/debt_wise/settings_screen.h"
#include "presentation/samples/ember_tide/ember_tide_app.h"
#include "presentation/samples/ember_tide/ember_tide_app_prompt.h"
#include "presentation/samples/ember_tide/ember_tide_design_prompt.h"
#include "presentation/samples/ember_tide/ember_tide_gallery.h"
#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_tab_bar.h"
#include "presentation/store/sample_showcase.h"
#include "toolkit/scaled_host.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/tooltip.h"

#include "store_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <functional>

using namespace store;

namespace {

using Make = std::function<SampleShowcase *()>;

// The data rows carry a function instead of a widget, so each run builds a new card when its
// window asks for the page, and no widget is made while the table is being filled.
Make debtWise() { return [] { return debtWiseShowcase(); }; }
Make emberTide() { return [] { return emberTideShowcase(); }; }

// Gives the child's rectangle in the ancestor's coordinates, so parts with different parents can
// be compared. The ancestor must really be above the child in the widget tree, as mapTo requires.
QRect rectIn(const QWidget *child, const QWidget *ancestor)
{
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

// A page with the card at the top, as wide as the window less 16 each side.
QWidget *pageWith(SampleShowcase *card)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(card);
    column->addStretch(1);
    return page;
}

// Searches the first page, not the one on top, so it finds the card even when another page has
// been opened over it.
SampleShowcase *cardOf(const StoreWindow &w) { return w.content->findChild<SampleShowcase *>(); }

}  // namespace

// Lets QtTest store the factory in a data column and fetch it again. The macro has to stand at
// global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(Make)
class TestSampleShowcase : public QObject {
    Q_OBJECT
private slots:
    void narrowAndWideLayouts_data();
    void narrowAndWideLayouts();
    void copyButtonsPerCard();
    void textsOfTheCards();
    void swatchTooltipsNameTheColour();
    void freeTagIsSuccessColoured();
    void previewTakesNoInputAndIsOneButton();
    void previewClickOpensTheApp();
    void sidebarLayoutOpensTheDevicePreview();
    void tabLayoutRunsTheSampleFullScreen_data();
    void tabLayoutRunsTheSampleFullScreen();
    void designSystemOpensItsPage_data();
    void designSystemOpensItsPage();
    void designSystemOpensFromInsideTheSample_data();
    void designSystemOpensFromInsideTheSample();
    void copyPutsThePromptOnTheClipboard_data();
    void copyPutsThePromptOnTheClipboard();
};

// The two rows sit on either side of the switch between layouts. The number is the window's width;
// the card gets 32 less because of the page's margins, so 567 and 568.
void TestSampleShowcase::narrowAndWideLayouts_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::newRow("599 narrow") << 599 << false;
    QTest::newRow("600 wide") << 600 << true;
}

void TestSampleShowcase::narrowAndWideLayouts()
{
    QFETCH(int, width);
    QFETCH(bool, wide);
    StoreWindow w(QSize(width, 1400), [] { return pageWith(debtWiseShowcase()); });
    SampleShowcase *card = cardOf(w);
    QCOMPARE(card->isWide(), wide);
    // All four rectangles are taken relative to the card, so the numbers below are free of the
    // page's margins.
    const QRect preview = rectIn(card->preview(), card);
    const QRect title = rectIn(card->titleText(), card);
    const QRect open = rectIn(card->openAppButton(), card);
    const QRect design = rectIn(card->designSystemButton(), card);
    QVERIFY(preview.width() <= 208);
    // The miniature has the same width in both layouts; only its place changes.
    QCOMPARE(preview.width(), 208);
    if (wide) {
        QCOMPARE(preview.left(), 20);
        // QRect::right() is the last column inside the rectangle, hence the extra 1. The preview
        // starts at 20 and is 208 wide, so its right is 227 and the title starts at 227 + 1 + 28 =
        // 256.
        QCOMPARE(title.left(), preview.right() + 1 + 28);
        QCOMPARE(design.left(), open.right() + 1 + 10);
        QCOMPARE(design.center().y(), open.center().y());
    } else {
        QCOMPARE(preview.top(), 20);
        // Centres are whole numbers, so an odd width can put them one pixel apart.
        QVERIFY(std::abs(preview.center().x() - card->width() / 2) <= 1);
        QCOMPARE(title.left(), 20);
        QVERIFY(title.top() > preview.bottom() + 20);
        // The button fills the card less 20 on each side: in the window of 599 the card is 567
        // wide and the button 527.
        QCOMPARE(open.width(), card->width() - 40);
        QCOMPARE(design.width(), open.width());
        // The same gap of 10 as in the wide layout, but measured downwards, since here the buttons
        // are stacked.
        QCOMPARE(design.top(), open.bottom() + 1 + 10);
    }
}

// Debt Wise offers the design-system prompt alone, Ember Tide an app prompt as well. The positions
// matter, because the clipboard test picks the buttons by index: 0 for the design system, 1 for
// the app.
void TestSampleShowcase::copyButtonsPerCard()
{
    StoreWindow a(QSize(900, 1400), [] { return pageWith(debtWiseShowcase()); });
    QCOMPARE(cardOf(a)->copyButtons().size(), 1);
    QCOMPARE(cardOf(a)->copyButtons().first()->config().label, QStringLiteral("Copy design-system prompt"));
    QCOMPARE(cardOf(a)->copyButtons().first()->config().variant, LarkButtonVariant::ghost);
    StoreWindow b(QSize(900, 1400), [] { return pageWith(emberTideShowcase()); });
    QCOMPARE(cardOf(b)->copyButtons().size(), 2);
    QCOMPARE(cardOf(b)->copyButtons().at(1)->config().label, QStringLiteral("Copy app prompt"));
    QCOMPARE(cardOf(b)->copyButtons().at(1)->config().leadingIcon, QStringLiteral("content_copy_rounded"));
}

void TestSampleShowcase::textsOfTheCards()
{
    StoreWindow w(QSize(900, 1400), [] { return pageWith(emberTideShowcase()); });
    SampleShowcase *card = cardOf(w);
    QCOMPARE(card->titleText()->text(), QStringLiteral("Ember Tide"));
    QCOMPARE(card->shown().tagline, QStringLiteral("Health · Warm Soft"));
    QStringList features;
    // The tags are read in the order the card gives them, so the comparison also fixes the order
    // in which the features are shown.
    for (Tag *tag : card->featureTags())
        features << tag->text();
    QCOMPARE(features, (QStringList{"Today's plan", "Workouts", "Nutrition ring", "Progress charts", "Dark mode"}));
    QCOMPARE(card->palette()->typeLineText()->text(), QStringLiteral("Inter · 4pt grid"));
    QCOMPARE(card->openAppButton()->config().label, QStringLiteral("Open app"));
    QCOMPARE(card->designSystemButton()->config().leadingIcon, QStringLiteral("palette_outlined"));
    QCOMPARE(card->designSystemButton()->config().variant, LarkButtonVariant::secondary);
}

void TestSampleShowcase::swatchTooltipsNameTheColour()
{
    StoreWindow w(QSize(900, 1400), [] { return pageWith(debtWiseShowcase()); });
    const QList<QWidget *> swatches = cardOf(w)->palette()->swatchViews();
    QCOMPARE(swatches.size(), 5);
    QCOMPARE(Tooltip::textOf(swatches.first()), QStringLiteral("Primary  #0E7A5F"));
    QCOMPARE(Tooltip::textOf(swatches.last()), QStringLiteral("Canvas  #F6F2EA"));
    QCOMPARE(swatches.first()->size(), QSize(28, 28));
    // The red and blue channels are below 0x10, so this checks that each channel is padded to two
    // digits: 00, 0A and 01 give #000A01, not a shorter string.
    QCOMPARE(swatchTooltip({"Low", QColor(0x00, 0x0A, 0x01)}), QStringLiteral("Low  #000A01"));
}

void TestSampleShowcase::freeTagIsSuccessColoured()
{
    // Runs in the dark theme, so a colour fixed to its light value would not match the one the
    // theme gives.
    StoreWindow w(QSize(900, 1400), [] { return pageWith(debtWiseShowcase()); }, Brightness::dark);
    Tag *free = cardOf(w)->freeTag();
    QCOMPARE(free->text(), QStringLiteral("Free"));
    QCOMPARE(free->textColor(), lark(free).success);
    // rgb() leaves out the alpha, so the colour is compared here and its strength on the next
    // line, with a tolerance because alpha is stored in steps and 0.12 may not come back exactly.
    QCOMPARE(free->fillColor().rgb(), lark(free).success.rgb());
    QVERIFY(std::abs(free->fillColor().alphaF() - 0.12) < 0.01);
    Tag *feature = cardOf(w)->featureTags().first();
    QCOMPARE(feature->textColor(), lark(feature).inkMuted);
    // An alpha of 0 means that feature tags have no fill at all, unlike the free tag.
    QCOMPARE(feature->fillColor().alpha(), 0);
}

void TestSampleShowcase::previewTakesNoInputAndIsOneButton()
{
    StoreWindow w(QSize(900, 1400), [] { return pageWith(debtWiseShowcase()); });
    SamplePreview *preview = cardOf(w)->preview();
    QVERIFY(qobject_cast<DebtWiseApp *>(preview->app()));
    QCOMPARE(preview->cursor().shape(), Qt::PointingHandCursor);
    // The pointer lands on the preview itself wherever it is over the phone.
    QCOMPARE(preview->childAt(preview->rect().center()), nullptr);
    // With this attribute Qt delivers no mouse events to the frame or its children, so a press
    // over the phone goes to the preview, which answers as one button.
    QVERIFY(preview->frame()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Tab through the whole window: focus never enters the miniature.
    cardOf(w)->openAppButton()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20; ++i) {
        // Each key goes to whichever widget has the focus at that moment, as a real key press
        // would, and to the root if none has it. Sending them all to the first button would not
        // follow the focus round the window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.root.get(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(!focused || !preview->isAncestorOf(focused));
        QVERIFY(focused != preview->frame()->host());
    }
    // A screen reader must meet one named button and nothing below it. Without the child count of
    // 0, the controls of the miniature would be announced although they cannot be used.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(preview);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Open Debt Wise"));
    QCOMPARE(iface->childCount(), 0);
}

void TestSampleShowcase::previewClickOpensTheApp()
{
    StoreWindow w(QSize(400, 760), [] { return pageWith(emberTideShowcase()); });
    SamplePreview *preview = cardOf(w)->preview();
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(40, 100));
    QTRY_COMPARE(w.nav->depth(), 2);
    // The search starts at the top page because the store page underneath has an Ember Tide of its
    // own in the miniature, which would satisfy a search of the whole window.
    QVERIFY(w.top()->findChild<EmberTideApp *>());
}

// At this width the same button leads to the device preview, whereas in the window of 400 used by
// the tests around it the sample runs full screen.
void TestSampleShowcase::sidebarLayoutOpensTheDevicePreview()
{
    StoreWindow w(QSize(1280, 820), [] { return pageWith(debtWiseShowcase()); });
    QTest::mouseClick(cardOf(w)->openAppButton(), Qt::LeftButton);
    QTRY_COMPARE(w.nav->depth(), 2);
    auto *screen = qobject_cast<DevicePreviewScreen *>(w.top());
    QVERIFY(screen);
    QCOMPARE(screen->title(), QStringLiteral("Debt Wise"));
    // The previewed sample has no exit action: no close button of its own.
    // The previewed sample sits in the device frame's scene, not among the page's children.
    QTRY_VERIFY(screen->frame());
    QWidget *content = screen->frame()->child();
    QVERIFY(content);
    // The frame's child may be the sample itself or a widget around it. findChild looks only below
    // its starting point, so both cases have to be tried.
    QVERIFY(qobject_cast<DebtWiseApp *>(content) || content->findChild<DebtWiseApp *>());
    // The exit button is recognised by its tooltip, the same one the full-screen test looks for
    // when it leaves the sample.
    for (DwIconButton *b : content->findChildren<DwIconButton *>())
        QVERIFY(b->config().tooltip != QStringLiteral("Thoát"));
}

void TestSampleShowcase::tabLayoutRunsTheSampleFullScreen_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("loan, its own close button") << debtWise() << false;
    QTest::newRow("loan, Escape on its first screen") << debtWise() << true;
    QTest::newRow("tracker, Escape on its first screen") << emberTide() << true;
}

void TestSampleShowcase::tabLayoutRunsTheSampleFullScreen()
{
    // Both ways out are run with the same checks before and after; byEscape only chooses how the
    // sample is closed.
    QFETCH(Make, make);
    QFETCH(bool, byEscape);
    StoreWindow w(QSize(400, 760), [make] { return pageWith(make()); });
    // The compact shell has put the window's own buttons over the top corner.
    w.root->setProperty(DesktopChrome::kWindowButtonsProperty, true);
    // Kept so that the end of the test can check that closing uncovers the very same page, not a
    // new one.
    QWidget *page = w.content;
    QTest::mouseClick(cardOf(w)->openAppButton(), Qt::LeftButton);
    QTRY_COMPARE(w.nav->depth(), 2);
    QCOMPARE(w.nav->currentRoute()->kind(), RouteKind::FullScreenDialog);
    // Either sample may be running, so one class is tried and then the other. The search begins at
    // the top page to avoid the miniature on the store page.
    QWidget *app = w.top()->findChild<DebtWiseApp *>();
    if (!app)
        app = w.top()->findChild<EmberTideApp *>();
    QVERIFY(app);
    // The sample keeps clear of the window buttons' band, as it would of a status bar.
    QCOMPARE(ScreenMetrics::of(app).padding.top(), qreal(DesktopChrome::kWindowButtonsBand));
    // The band is reported as padding and not taken off the size: the sample still has the full
    // 400 by 760 and is only told to keep its content below the top inset.
    QCOMPARE(ScreenMetrics::of(app).size, QSizeF(400, 760));
    // Only its own close button: no floating one over it.
    auto *preview = qobject_cast<FullScreenPreview *>(w.top());
    QVERIFY(preview);
    QVERIFY(!preview->closeButton());
    QWidget *exit = nullptr;
    // The lambda is called on the spot, and the macro evaluates it again on each retry, so the
    // search is repeated until a visible exit button turns up and is stored in exit. Debt Wise's
    // is found by tooltip, Ember Tide's by object name. The visibility check passes over buttons
    // on pages that are not showing.
    QTRY_VERIFY([&] {
        for (DwIconButton *b : app->findChildren<DwIconButton *>())
            if (b->config().tooltip == QStringLiteral("Thoát") && b->isVisible())
                exit = b;
        if (auto *close = app->findChild<QWidget *>(QStringLiteral("etHeaderClose")); close && close->isVisible())
            exit = close;
        return exit != nullptr;
    }());
    if (byEscape) {
        QWidget *focused = QApplication::focusWidget();
        // The key is sent to the focused widget, so the focus must already have moved into the
        // opened sample; otherwise Escape would go to the store page beneath.
        QVERIFY(focused && w.top()->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Escape);
    } else {
        QTest::mouseClick(exit, Qt::LeftButton);
    }
    QTRY_COMPARE(w.nav->depth(), 1);
    QCOMPARE(w.top(), page);
}

// Each sample is opened from a light and from a dark store, and the title of the page must be the
// same in both.
void TestSampleShowcase::designSystemOpensItsPage_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<Brightness>("theme");
    QTest::addColumn<QString>("title");
    QTest::newRow("tracker, light") << emberTide() << Brightness::light << QStringLiteral("Ember Tide design system");
    QTest::newRow("tracker, dark") << emberTide() << Brightness::dark << QStringLiteral("Ember Tide design system");
    QTest::newRow("loan, light") << debtWise() << Brightness::light << QStringLiteral("Debt Wise design system");
    QTest::newRow("loan, dark") << debtWise() << Brightness::dark << QStringLiteral("Debt Wise design system");
}

void TestSampleShowcase::designSystemOpensItsPage()
{
    QFETCH(Make, make);
    QFETCH(Brightness, theme);
    QFETCH(QString, title);
    StoreWindow w(QSize(1280, 820), [make] { return pageWith(make()); }, theme);
    QTest::mouseClick(cardOf(w)->designSystemButton(), Qt::LeftButton);
    QTRY_COMPARE(w.nav->depth(), 2);
    auto *screen = qobject_cast<DevicePreviewScreen *>(w.top());
    QVERIFY(screen);
    QCOMPARE(screen->title(), title);
    // The frame, its child and its visibility come about one after another. The && stops at the
    // first null, and the macro asks again until all three hold.
    QTRY_VERIFY(screen->frame() && screen->frame()->child() && screen->frame()->child()->isVisible());
}

// As a user reaches it: the sample in the device preview, its settings tab (the tracker's profile),
// then the design-system row; in the preview's light and dark, and after choosing the sample's own dark
// theme. The page is shown whole, in the theme the sample shows.
void TestSampleShowcase::designSystemOpensFromInsideTheSample_data()
{
    // The column called preview is the theme of the store window, which the device preview is
    // expected to hand on to the sample. The sample's own dark theme is only tried in a light
    // preview, as in a dark one it would change nothing that could be seen.
    QTest::addColumn<Make>("make");
    QTest::addColumn<Brightness>("preview");
    QTest::addColumn<bool>("ownDark");
    QTest::newRow("loan, light") << debtWise() << Brightness::light << false;
    QTest::newRow("loan, dark") << debtWise() << Brightness::dark << false;
    QTest::newRow("loan, its own dark in a light preview") << debtWise() << Brightness::light << true;
    QTest::newRow("tracker, light") << emberTide() << Brightness::light << false;
    QTest::newRow("tracker, dark") << emberTide() << Brightness::dark << false;
    QTest::newRow("tracker, its own dark in a light preview") << emberTide() << Brightness::light << true;
}

// The steps up to the device frame are common to both samples. After that the type of the content
// decides: Debt Wise is handled in the first block, which returns, and Ember Tide in the rest.
void TestSampleShowcase::designSystemOpensFromInsideTheSample()
{
    QFETCH(Make, make);
    QFETCH(Brightness, preview);
    QFETCH(bool, ownDark);
    StoreWindow w(QSize(1280, 820), [make] { return pageWith(make()); }, preview);
    QTest::mouseClick(cardOf(w)->openAppButton(), Qt::LeftButton);
    QTRY_COMPARE(w.nav->depth(), 2);
    auto *screen = qobject_cast<DevicePreviewScreen *>(w.top());
    QVERIFY(screen);
    QTRY_VERIFY(screen->frame() && screen->frame()->child() && screen->frame()->child()->isVisible());
    QWidget *content = screen->frame()->child();
    const auto shown = [](QWidget *w) { return w && w->isVisible(); };
    // The theme expected at the end: dark if the sample was set to dark or the preview is dark. A
    // light preview with ownDark gives dark, and one without it gives light.
    const bool dark = ownDark || preview == Brightness::dark;

    // Stays null when the content is Ember Tide, and the test then goes on below the block.
    if (auto *loan = qobject_cast<DebtWiseApp *>(content) ? qobject_cast<DebtWiseApp *>(content)
                                                           : content->findChild<DebtWiseApp *>()) {
        DwBottomNav *tabs = loan->findChild<DwBottomNav *>();
        QVERIFY(tabs);
        // The tab at index 3 leads to the settings, as the search that follows confirms.
        QTest::mouseClick(tabs->buttons().at(3), Qt::LeftButton);
        SettingsScreen *settings = nullptr;
        // A settings screen may exist without being shown, so only a visible one is taken, and
        // only once its design-system row is visible too. The search is repeated on each retry.
        QTRY_VERIFY([&] {
            for (SettingsScreen *s : loan->findChildren<SettingsScreen *>())
                if (shown(s))
                    settings = s;
            return settings && shown(settings->designRow());
        }());
        if (ownDark) {
            QTest::mouseClick(settings->themeControl()->segmentAt(2), Qt::LeftButton);
            // Waits until the choice has reached the controller, so that the design page is opened
            // under the new theme.
            QTRY_COMPARE(loan->controller()->themeMode(), ThemeMode::dark);
        }
        QTest::mouseClick(settings->designRow(), Qt::LeftButton);
        // The page is pushed on the sample's own navigator, inside the device frame, not on the
        // window's. The route is checked for null before its content is read.
        QTRY_VERIFY(loan->navigator()->currentRoute()
                    && qobject_cast<LoanGalleryScreen *>(loan->navigator()->currentRoute()->content()));
        auto *page = qobject_cast<LoanGalleryScreen *>(loan->navigator()->currentRoute()->content());
        QTRY_VERIFY(page->isVisible());
        // The canvas colour stands for the whole theme: it is read at the opened page and must
        // equal that of the expected palette.
        QCOMPARE(dw(page).canvas, (dark ? LoanColors::dark() : LoanColors::light()).canvas);
        return;
    }

    auto *tracker = qobject_cast<EmberTideApp *>(content) ? qobject_cast<EmberTideApp *>(content)
                                                          : content->findChild<EmberTideApp *>();
    QVERIFY(tracker);
    EtTabBar *tabs = tracker->findChild<EtTabBar *>();
    QVERIFY(tabs);
    QTest::mouseClick(tabs->slot(4), Qt::LeftButton);
    QWidget *designTile = nullptr;
    // The assignment inside the condition is deliberate: each retry looks the tile up again, and
    // the one found is left in designTile for the click below.
    QTRY_VERIFY(shown(designTile = tracker->findChild<QWidget *>(QStringLiteral("etTile-Design System"))));
    if (ownDark) {
        QTest::mouseClick(tracker->findChild<QWidget *>(QStringLiteral("etTile-Dark mode")), Qt::LeftButton);
        // The design-system tile is not pressed until the switch has taken effect, so the page
        // opens in the theme that is checked at the end.
        QTRY_COMPARE(tracker->brightness(), Brightness::dark);
    }
    QTest::mouseClick(designTile, Qt::LeftButton);
    QTRY_VERIFY(tracker->navigator()->currentRoute()
                && qobject_cast<EmberTideGalleryScreen *>(tracker->navigator()->currentRoute()->content()));
    QWidget *page = tracker->navigator()->currentRoute()->content();
    QTRY_VERIFY(page->isVisible());
    QCOMPARE(et(page).isDark, dark);
}

void TestSampleShowcase::copyPutsThePromptOnTheClipboard_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("toast");
    const QString design = QStringLiteral("Design-system prompt copied — paste it into your AI agent");
    // The number is the button's position on the card. Both design rows use 0 and share one toast
    // text; the app prompt is at 1 and has its own.
    QTest::newRow("Debt Wise design") << debtWise() << 0 << debtWiseDesignPrompt() << design;
    QTest::newRow("Ember Tide design") << emberTide() << 0 << emberTideDesignPrompt() << design;
    QTest::newRow("Ember Tide app") << emberTide() << 1 << emberTideAppPrompt()
                                    << QStringLiteral("App prompt copied — paste it into your AI agent");
}

void TestSampleShowcase::copyPutsThePromptOnTheClipboard()
{
    QFETCH(Make, make);
    QFETCH(int, button);
    QFETCH(QString, prompt);
    QFETCH(QString, toast);
    StoreWindow w(QSize(900, 1400), [make] { return pageWith(make()); });
    // Puts a known other text on the clipboard first, so a button that copied nothing would leave
    // "before" there and fail.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(cardOf(w)->copyButtons().at(button), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), prompt.toUtf8());
    // The cast gives null both when no message is showing and when it is of another kind, so the
    // next check covers the two cases before the text is read.
    auto *shown = qobject_cast<LarkToastView *>(OverlayHost::of(w.root.get())->currentSnack());
    QVERIFY(shown);
    QCOMPARE(shown->message(), toast);
    QCOMPARE(shown->type(), LarkToastType::success);
}

// The test class is declared in this .cpp, so the code that moc generates for it is included after
// the class, at the end.
LARK_TEST_MAIN(TestSampleShowcase)
#include "tst_sample_showcase.moc"
