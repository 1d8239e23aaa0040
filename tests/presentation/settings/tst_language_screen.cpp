// The language page: which row carries the mark, what the settings row reads, taps that write the
// real preference file, and the page staying open (and focused) while the app redraws.
#include "support/test_main.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_theme.h"
#include "core/design/theme_data.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/settings/language_screen.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

// Opens the language page over an empty home page and compares its marks with the chosen locale
// and the preference file. LanguageWindow loads LocaleController from the given JSON before the
// page exists; open() then pushes the page and waits for it, and marked() lists the rows that
// carry the check. Tapping a row changes the shared locale at once and the file soon after. The
// window's own texts stay English until a test attaches another locale, so an app redraw is a
// separate step. The locale is process-wide, and the destructor clears it.
struct LanguageWindow {
    explicit LanguageWindow(const QByteArray &prefsJson) : prefs(prefsJson)
    {
        LocaleController::load(prefs.store.get());
        root.resize(400, 760);
        Scope<ThemeData>::attach(&root, LarkTheme::of(Brightness::dark));
        L10nContext::attach(&root, Locale(QStringLiteral("en")));
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(&root);
        column->addWidget(nav);
        QCoro::Task<QVariant> first = nav->push(Route::page([this] { return home = new QWidget; }));
        Q_UNUSED(first);
        root.show();
        QCoreApplication::processEvents();
    }
    ~LanguageWindow()
    {
        // Releases the store before prefs is destroyed, then clears the choice so that the next
        // test starts from the system default.
        LocaleController::load(nullptr);
        LocaleController::locale().setValue(std::nullopt);
    }

    LanguageScreen *open()
    {
        // Goes through the page's own entry point, with the home widget as the context from which
        // the navigator is found.
        QCoro::Task<QVariant> opening = LanguageScreen::open(home);
        Q_UNUSED(opening);
        if (!QTest::qWaitFor([this] { return nav->depth() == 2 && screen() && screen()->isVisible(); }))
            return nullptr;
        return screen();
    }
    LanguageScreen *screen() const
    {
        Route *top = nav->currentRoute();
        return top ? qobject_cast<LanguageScreen *>(top->content()) : nullptr;
    }
    // Uses screen() unchecked, so call it only while the page is on top. The tag must be spelled
    // as toLanguageTag() gives it, such as "zh-Hant".
    LarkListTile *tile(const QString &tag) const
    {
        return screen()->findChild<LarkListTile *>(QStringLiteral("language-") + tag);
    }
    // The tags of the rows that show the check ("system" for the system row).
    QStringList marked() const
    {
        QStringList out;
        auto checked = [](LarkListTile *t) {
            return t->config().trailing && t->config().trailing->objectName() == QLatin1String("languageCheck");
        };
        if (checked(screen()->systemTile()))
            out << "system";
        for (const LanguageOption &o : LocaleController::options())
            if (checked(tile(o.locale.toLanguageTag())))
                out << o.locale.toLanguageTag();
        return out;
    }

    // Declared first so that the store outlives the page and the window.
    PrefsHarness prefs;
    QWidget root;
    Navigator *nav = nullptr;
    QWidget *home = nullptr;
};

void languageClick(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace

class TestLanguageScreen : public QObject {
    Q_OBJECT
private slots:
    void storedChoiceMarksOneRow_data();
    void storedChoiceMarksOneRow();
    void rowsInOrderWithTheirTags();
    void tapsWriteThePreferenceFile();
    void pageStaysOpenAndFocusedWhileTheAppRedraws();
    void unlistedLocaleReadsAsItsTag();
    void backPopsAndContentStartsBelowTheBar();
};

void TestLanguageScreen::storedChoiceMarksOneRow_data()
{
    QTest::addColumn<QByteArray>("prefs");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("label");
    QTest::newRow("nothing stored") << QByteArray() << "system" << "System default";
    // Both zh and zh-Hant are listed, so matching by language alone would mark the wrong row. The
    // expected label comes from the controller, which keeps the native name in one place.
    QTest::newRow("zh-Hant, not zh") << QByteArray(R"({"app_locale": "zh-Hant"})") << "zh-Hant"
                                     << *LocaleController::nativeName(Locale("zh", "Hant"));
    // A stored tag that is not on offer counts as no choice, so the system row is marked.
    QTest::newRow("an unsupported tag") << QByteArray(R"({"app_locale": "xx-YY"})") << "system" << "System default";
}

void TestLanguageScreen::storedChoiceMarksOneRow()
{
    QFETCH(QByteArray, prefs);
    QFETCH(QString, marked);
    QFETCH(QString, label);
    LanguageWindow w(prefs);
    QVERIFY(w.open());
    // Comparing the whole list proves that no second row is marked.
    QCOMPARE(w.marked(), QStringList{marked});
    QCOMPARE(LanguageScreen::currentLabel(w.home), label);
    // The mark is the accent; unmarked rows keep a 24-wide box so the titles line up.
    auto *check = w.screen()->findChild<LarkIcon *>("languageCheck");
    QVERIFY(check);
    QCOMPARE(check->color(), LarkColors::dark().accent);
    // English is unmarked in all the data rows, so its trailing widget is the empty box.
    QCOMPARE(w.tile("en")->config().trailing->width(), 24);
}

void TestLanguageScreen::rowsInOrderWithTheirTags()
{
    LanguageWindow w({});
    QVERIFY(w.open());
    const QList<LarkListTile *> &tiles = w.screen()->languageTiles();
    // The system row is not part of this list; it has its own accessor.
    QCOMPARE(tiles.size(), 13);
    QStringList subtitles;
    for (LarkListTile *t : tiles)
        subtitles << t->subtitle();
    QCOMPARE(subtitles, QStringList({"en", "vi", "ja", "ko", "zh", "zh-Hant", "th", "id", "hi", "ar", "tr", "fr", "es"}));
    QCOMPARE(tiles.first()->title(), QStringLiteral("English"));
    QCOMPARE(w.screen()->systemTile()->title(), QStringLiteral("System default"));
    // Each row sits below the one before it.
    for (int i = 1; i < tiles.size(); ++i)
        QVERIFY(tiles[i]->mapTo(w.screen(), QPoint()).y() > tiles[i - 1]->mapTo(w.screen(), QPoint()).y());
}

void TestLanguageScreen::tapsWriteThePreferenceFile()
{
    LanguageWindow w({});
    QVERIFY(w.open());
    // The row may lie below the visible part of the list, so it is scrolled into view before the
    // tap.
    w.screen()->scrollView()->ensureWidgetVisible(w.tile("zh-Hant"));
    languageClick(w.tile("zh-Hant"));
    // The mark moves during the click, while the file is written later and so has to be polled.
    QCOMPARE(w.marked(), QStringList{"zh-Hant"});
    QTRY_COMPARE(w.prefs.onDisk().value("app_locale").toString(), QStringLiteral("zh-Hant"));

    w.screen()->scrollView()->ensureWidgetVisible(w.screen()->systemTile());
    languageClick(w.screen()->systemTile());
    QCOMPARE(w.marked(), QStringList{"system"});
    // Choosing the system default removes the key instead of storing a value, which leaves the
    // file as on a fresh install.
    QTRY_VERIFY(!w.prefs.onDisk().contains("app_locale"));
    QCOMPARE(LanguageScreen::currentLabel(w.home), QStringLiteral("System default"));
    // Two choices later the page is still on the stack: picking a language does not close it.
    QCOMPARE(w.nav->depth(), 2);
}

void TestLanguageScreen::pageStaysOpenAndFocusedWhileTheAppRedraws()
{
    LanguageWindow w({});
    QVERIFY(w.open());
    // Kept across the redraw, so the focus check below proves that this very row survived and was
    // not rebuilt.
    LarkListTile *french = w.tile("fr");
    w.screen()->scrollView()->ensureWidgetVisible(french);
    french->setFocus(Qt::TabFocusReason);
    QTest::keyClick(french, Qt::Key_Space);
    QCOMPARE(w.marked(), QStringList{"fr"});
    // The app redraws in French: the page stays, in French, and the row keeps the focus.
    L10nContext::attach(&w.root, Locale(QStringLiteral("fr")));
    QCoreApplication::processEvents();
    QCOMPARE(w.nav->depth(), 2);
    // Only checks that the title is no longer the English one, so rewording the translation does
    // not break the test.
    QVERIFY(w.screen()->appBar()->config().title != QStringLiteral("App language"));
    // The expected text is looked up from the page, which must therefore already see the newly
    // attached locale.
    QCOMPARE(w.screen()->systemTile()->title(), l10n(w.screen()).languageSystem());
    QCOMPARE(QApplication::focusWidget(), french);
    QCOMPARE(w.marked(), QStringList{"fr"});
}

void TestLanguageScreen::unlistedLocaleReadsAsItsTag()
{
    LanguageWindow w({});
    // Set on the value directly, past the store and the list of options, to reach a locale that no
    // row offers.
    LocaleController::locale().setValue(Locale("de", "", "AT"));
    QCOMPARE(LanguageScreen::currentLabel(w.home), QStringLiteral("de-AT"));
    QVERIFY(w.open());
    // A locale is set, so the system row must not claim the mark either.
    QVERIFY(w.marked().isEmpty());
}

void TestLanguageScreen::backPopsAndContentStartsBelowTheBar()
{
    LanguageWindow w({});
    LanguageScreen *s = w.open();
    QVERIFY(s);
    LarkAppBar *bar = s->appBar();
    QCOMPARE(bar->config().title, QStringLiteral("App language"));
    auto *back = qobject_cast<LarkBarButton *>(bar->config().leading);
    QVERIFY(back);
    QCOMPARE(back->config().icon, QStringLiteral("arrow_back_ios_new_rounded"));
    QCOMPARE(back->config().iconSize, 18.0);
    // The bar's lower edge in page coordinates; the first row may touch it but not slide under it.
    const int barBottom = bar->mapTo(s, QPoint(0, bar->height())).y();
    QVERIFY(s->systemTile()->mapTo(s, QPoint()).y() >= barBottom);
    languageClick(back);
    QTRY_COMPARE(w.nav->depth(), 1);
    // The first page cannot be popped: back there does nothing.
    LanguageScreen alone;
    // This page has no navigator above it. There is nothing to compare afterwards: getting past
    // the click without a crash is the check.
    alone.show();
    languageClick(qobject_cast<LarkBarButton *>(alone.appBar()->config().leading));
}

LARK_TEST_MAIN(TestLanguageScreen)
#include "tst_language_screen.moc"
