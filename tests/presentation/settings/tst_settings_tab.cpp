// The settings tab over a real preference file: "Dark" switches the theme and is stored for the next
// start; accent circles in the dark scheme's colours with the ink ring; the classic style still stores
// the accent; the Components switch and the style segments follow their holders; the footer is the
// blank box until the icon and version arrive.
#include "support/test_main.h"

#include "core/accent_controller.h"
#include "core/design/lark_theme.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/styled_group.h"
#include "core/design/styled_segments.h"
#include "core/design/styled_switch.h"
#include "core/design/styled_tile.h"
#include "core/design/theme_data.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/shell_tabs_controller.h"
#include "core/theme_controller.h"
#include "core/design/keyboard_focus.h"
#include "core/ui_style_cubit.h"
#include "presentation/settings/data_mode_section.h"
#include "presentation/settings/settings_tab.h"
#include "presentation/transactions/transactions_settings_tile.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/state_provider.h"

#include <QAccessible>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Hosts one SettingsTab as the first page of a Navigator, with metrics, theme, locale and style
// cubit attached to the window so that the tab can find them from its ancestors. The theme, accent
// and shell-tab controllers are static, so the constructor points them at the given store and the
// destructor lets go of it. Declare the PrefsHarness before the TabWindow: locals die in reverse
// order, so the store then outlives the window that uses it.
struct TabWindow {
    explicit TabWindow(PrefsHarness &prefs, Brightness brightness = Brightness::light)
    {
        // The controllers load before the tab is built, so its first build already shows the
        // values of this store.
        ThemeController::load(prefs.store.get());
        AccentController::load(prefs.store.get());
        ShellTabsController::load(prefs.store.get());
        style = new UiStyleCubit(prefs.store.get(), &window);
        window.resize(900, 1400);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(900, 1400), {}, {}, {}});
        // The scheme comes from the argument and not from ThemeController's mode, so a test can
        // draw the dark colours without storing a theme.
        Scope<ThemeData>::attach(&window, LarkTheme::of(brightness));
        L10nContext::attach(&window, Locale(QStringLiteral("en")));
        StateProvider::provide(&window, style);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&window);
        column->addWidget(nav);
        OverlayHost::install(&window);
        // The task is not awaited. What the tests need is the tab pointer that the builder sets,
        // and they use it as soon as the constructor returns.
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return tab = new SettingsTab; }));
        Q_UNUSED(first);
        window.show();
        QCoreApplication::processEvents();
    }
    ~TabWindow()
    {
        // Runs while the window and its children still exist, and before the harness declared
        // ahead of it in the test is destroyed.
        ThemeController::load(nullptr);
        AccentController::load(nullptr);
        ShellTabsController::load(nullptr);
    }

    // The parent of nav and style, which is why the pointers below are raw and are never deleted
    // here.
    QWidget window;
    Navigator *nav = nullptr;
    UiStyleCubit *style = nullptr;
    SettingsTab *tab = nullptr;
};

// Clicks the centre of the option at this position. An index out of range gives a null cell and a
// failed check, but QVERIFY only returns from this helper, so the calling test still runs its next
// line.
void clickOption(StyledSegments *segments, int index)
{
    QWidget *cell = segments->optionViews().value(index);
    QVERIFY(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
}

// Takes a point in the widget's own logical coordinates and scales it, because the grabbed image
// is in device pixels: at a ratio of 2, (20, 7) reads pixel (40, 14). Each call grabs anew, so it
// shows the widget's present state.
QColor pixelAt(QWidget *w, QPoint at) { return w->grab().toImage().pixelColor(at * w->devicePixelRatioF()); }

}  // namespace

class TestSettingsTab : public QObject {
    Q_OBJECT
private slots:
    void rowsInOrder()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        // findChildren walks the object tree, so the names come in tree order and not by position
        // on the screen. An added, dropped or moved row changes this list.
        QStringList names;
        for (StyledTile *tile : w.tab->findChildren<StyledTile *>())
            names << tile->objectName();
        QCOMPARE(names, (QStringList{"languageRow", "appIconRow", "componentsRow", "dataModeRow", "asoRow",
                                     "workspacesRow", "transactionsTile", "scanQrRow", "skillsRow", "appSourceRow",
                                     "componentsLinkRow"}));
        QVERIFY(w.tab->findChild<TransactionsSettingsTile *>());
        auto *skills = w.tab->findChild<StyledTile *>(QStringLiteral("skillsRow"));
        // The trailing space is part of the check: it pins the count to 11, where "110 skills"
        // would also start with "11".
        QVERIFY(skills->subtitle().startsWith(QStringLiteral("11 ")));
        QVERIFY(SettingsTab::appSourceAddress().startsWith(QStringLiteral("https://")));
        QVERIFY(SettingsTab::appSourceAddress().endsWith(QStringLiteral("/source")));
        QVERIFY(SettingsTab::componentsAddress().endsWith(QStringLiteral("/fernkit")));
        // The footer is the blank box while the icon and version are unknown (no native side here).
        QVERIFY(!w.tab->footer()->isLoaded());
        QCOMPARE(w.tab->footer()->height(), VersionFooter::kEmptyHeight);
        // Supplies by hand what the platform would report. The text joins version and build, so
        // "1.4.0" and "112" become "v1.4.0 (112)"; the icon name is not part of it.
        w.tab->footer()->showFixture(QStringLiteral("default"), QStringLiteral("1.4.0"), QStringLiteral("112"));
        QCOMPARE(w.tab->footer()->versionText(), QStringLiteral("v1.4.0 (112)"));
    }

    void darkIsStoredForTheNextStart()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        // A fresh harness starts on segment 0. Further down, segment 2 goes with dark and segment
        // 1 with light.
        QCOMPARE(w.tab->themeSegments()->config().selected, 0);
        clickOption(w.tab->themeSegments(), 2);
        // The holder must have changed by the time the click returns, while the segments and the
        // file are polled because they may follow later.
        QCOMPARE(ThemeController::mode().value(), ThemeMode::dark);
        QTRY_COMPARE(w.tab->themeSegments()->config().selected, 2);
        QTRY_COMPARE(prefs.onDisk().value(ThemeController::kKey).toString(), QStringLiteral("dark"));
        // A change made elsewhere shows at once.
        awaitTask(ThemeController::set(ThemeMode::light));
        QCOMPARE(w.tab->themeSegments()->config().selected, 1);

        // Stands in for the next start: the JSON now on disk seeds a second harness, and the
        // controller loads from that. The mode must be light, the last choice, and not the dark
        // one stored before it.
        PrefsHarness reopened(QJsonDocument(prefs.onDisk()).toJson());
        ThemeController::load(reopened.store.get());
        QCOMPARE(ThemeController::mode().value(), ThemeMode::light);
    }

    // Screen readers hear what each thing is: the page's headings as headings, its text as text,
    // and nothing that shows or says something as a bare "client" area.
    void everyNodeSaysWhatItIs()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        int headings = 0;
        QStringList bare;
        for (QWidget *child : w.tab->findChildren<QWidget *>()) {
            // Hidden widgets are left out, and so are those without an accessible name just below:
            // a plain container may keep the Client role as long as it says nothing.
            if (!child->isVisible())
                continue;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                continue;
            // The comparison adds 1 for a heading and 0 for anything else.
            headings += a->role() == QAccessible::Heading;
            if (a->role() == QAccessible::Client)
                bare << QStringLiteral("%1 \"%2\"").arg(child->metaObject()->className(), a->text(QAccessible::Name));
            // Text and headings must not offer an action to a screen reader. Having no action
            // interface and having one with an empty list both pass.
            if (a->role() == QAccessible::StaticText || a->role() == QAccessible::Heading)
                QVERIFY(a->actionInterface() == nullptr || a->actionInterface()->actionNames().isEmpty());
        }
        // Offenders are gathered first and reported together, each with its class and name, so one
        // run shows the whole list.
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u", ")));
        QVERIFY(headings >= 1);
    }

    void darkAccentCirclesAndRing()
    {
        PrefsHarness prefs;
        TabWindow w(prefs, Brightness::dark);
        QWidget *coral = w.tab->accentPicker()->circle(QStringLiteral("coral"));
        QVERIFY(coral && coral->isVisible());
        // Away from the ring and the check: the preset's dark colour.
        QCOMPARE(pixelAt(coral, QPoint(coral->width() / 2, 7)).name(), QStringLiteral("#ff7a4d"));
        // One pixel below the top edge lies on the selection ring, while the sample at 7 pixels
        // lies on the fill. Both depend on the circle's size and ring width, so a change to either
        // may move them.
        const QColor ring = pixelAt(coral, QPoint(coral->width() / 2, 1));
        QCOMPARE(ring.name(), LarkColors::dark().ink.name());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(coral);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("coral"));
        QVERIFY(a->state().selected);

        QWidget *blue = w.tab->accentPicker()->circle(QStringLiteral("blue"));
        QTest::mouseClick(blue, Qt::LeftButton, {}, blue->rect().center());
        // The click must update the holder at once, and the selected state must move: blue gains
        // it and coral loses it.
        QCOMPARE(AccentController::preset().value(), AccentPreset::blue());
        QVERIFY(QAccessible::queryAccessibleInterface(blue)->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(coral)->state().selected);
    }

    // The focus ring of the selected circle stands apart from its selection ring: inside the circle,
    // in a colour that shows on its fill, while the edge keeps the selection's ink.
    void accentFocusRingStandsApartFromTheSelection()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        QWidget *coral = w.tab->accentPicker()->circle(QStringLiteral("coral"));
        QVERIFY(coral && coral->isVisible());
        // Five pixels down is inside the selection ring, where the focus ring is expected. The
        // same point is read before and after focus, so the circle's own fill is the reference.
        const QPoint inside(coral->width() / 2, 5);
        const QColor before = pixelAt(coral, inside);
        // This flag is static. It is set before the focus arrives so that the ring is drawn, and
        // set back at the end for the tests that follow.
        KeyboardFocus::setKeyboardNavigating(true);
        coral->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(coral->hasFocus());
        const QColor focused = pixelAt(coral, inside);
        // The sum of the three channel differences, from 0 to 765. A shift of 50 in each channel
        // gives exactly 150 and still fails, so a faint tint does not count as a ring.
        const int apart = std::abs(focused.red() - before.red()) + std::abs(focused.green() - before.green())
                          + std::abs(focused.blue() - before.blue());
        QVERIFY2(apart > 150, qPrintable(before.name() + QStringLiteral(" -> ") + focused.name()));
        QCOMPARE(pixelAt(coral, QPoint(coral->width() / 2, 1)).name(), LarkColors::light().ink.name());
        KeyboardFocus::setKeyboardNavigating(false);
    }

    void classicStillStoresTheAccent()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        clickOption(w.tab->styleSegments(), 1);
        QTRY_COMPARE(w.style->state(), UiStyle::classic);
        QTRY_COMPARE(w.tab->styleSegments()->config().selected, 1);
        // Looked up only after the style has changed, so the click lands on the circle that the
        // classic style shows.
        QWidget *green = w.tab->accentPicker()->circle(QStringLiteral("green"));
        QVERIFY(green);
        QTest::mouseClick(green, Qt::LeftButton, {}, green->rect().center());
        // Accent and style share one file, so finding both keys shows that storing the second did
        // not drop the first.
        QTRY_COMPARE(prefs.onDisk().value(AccentController::kKey).toString(), QStringLiteral("green"));
        QTRY_COMPARE(prefs.onDisk().value(UiStyleCubit::kKey).toString(), QStringLiteral("classic"));
    }

    // In the classic style every settings row has the same green icon, and the live / test header is
    // drawn as the other section headers are.
    void classicRowsAndHeadersMatch()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        awaitTask(w.style->select(UiStyle::classic));
        // The icon colours are read only once a row reports the classic style; before that they
        // could still belong to the old one.
        QTRY_COMPARE(w.tab->findChild<StyledTile *>(QStringLiteral("languageRow"))->uiStyle(), UiStyle::classic);
        // The language row is the reference. The test asks for equal colours and does not fix
        // which green it is.
        const QColor green = w.tab->findChild<StyledTile *>(QStringLiteral("languageRow"))->leadingIcon()->color();
        QCOMPARE(w.tab->findChild<TransactionsSettingsTile *>()->leadingIcon()->color(), green);
        auto *dataMode = w.tab->findChild<DataModeSection *>();
        QCOMPARE(dataMode->row()->leadingIcon()->color(), green);
        // The data-mode block sits in a settings group like the rows above it.
        QVERIFY(qobject_cast<StyledGroup *>(dataMode->row()->parentWidget()));
        // Found by its displayed text, so this relies on the English locale set by TabWindow and
        // on the capitals being in the text itself.
        LarkText *appearance = nullptr;
        for (LarkText *text : w.tab->findChildren<LarkText *>())
            if (text->text() == QStringLiteral("APPEARANCE"))
                appearance = text;
        QVERIFY(appearance);
        const TextStyle header = appearance->config().spans.first().style;
        const TextStyle label = dataMode->label()->config().spans.first().style;
        QCOMPARE(label.size, header.size);
        QCOMPARE(label.weight, header.weight);
        QCOMPARE(dataMode->label()->config().spans.first().token, appearance->config().spans.first().token);
    }

    void componentsSwitchFollowsItsHolder()
    {
        PrefsHarness prefs;
        TabWindow w(prefs);
        StyledSwitch *sw = w.tab->componentsSwitch();
        QVERIFY(sw);
        // The starting value is read and then flipped, so the test holds whichever way the switch
        // starts.
        const bool before = ShellTabsController::showComponents().value();
        QCOMPARE(sw->config().value, before);
        // Calls the callback directly instead of clicking, which tests the wiring from switch to
        // holder. The switch is then fetched again through the tab, so the check reads the one now
        // in use.
        sw->config().onChanged(!before);
        QCOMPARE(ShellTabsController::showComponents().value(), !before);
        QCOMPARE(w.tab->componentsSwitch()->config().value, !before);
        QVERIFY(w.tab->componentsRow()->subtitle().startsWith(QStringLiteral("16 ")));
    }
};

LARK_TEST_MAIN(TestSettingsTab)
#include "tst_settings_tab.moc"
