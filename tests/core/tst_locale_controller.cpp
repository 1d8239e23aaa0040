// The locale rule, the stored tag, the language options and the l10n getter.
#include "support/test_main.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "toolkit/scope.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// "de-DE,fr-CA" as a list of locales; "-" for a missing list.
std::optional<QList<Locale>> preferredList(const QString &tags)
{
    // Kept apart from the empty text, which gives an empty list, so that resolve is tested with
    // both.
    if (tags == "-")
        return std::nullopt;
    QList<Locale> list;
    // Skipping empty parts makes "" an empty list and not a list with one empty tag.
    for (const QString &tag : tags.split(',', Qt::SkipEmptyParts))
        list.append(LocaleController::fromLanguageTag(tag));
    return list;
}
}  // namespace

// The chosen locale is static and survives from one test to the next, so each test that reads it
// first loads or sets its own starting value.
class TestLocaleController : public QObject {
    Q_OBJECT
private slots:
    void resolve_data();
    void resolve();
    void fromLanguageTag_data();
    void fromLanguageTag();
    void parseStoredTag_data();
    void parseStoredTag();
    void loadRestoresTheChoice_data();
    void loadRestoresTheChoice();
    void setWritesTagOrRemovesEntry();
    void setKeepsChoiceWhenTheWriteFails();
    void optionsAndNativeNames();
    void l10nGivesEnglishWithoutScopeAndTheScopesTexts();
};

void TestLocaleController::resolve_data()
{
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("resolved");
    // German is not supported, so the search moves on to fr-CA, which matches by language and
    // loses its region.
    QTest::newRow("second preferred matches") << "de-DE,fr-CA" << "fr";
    QTest::newRow("no match gives en") << "de-DE" << "en";
    QTest::newRow("empty list") << "" << "en";
    QTest::newRow("missing list") << "-" << "en";
    // Portuguese is passed over, then zh-TW matches as Traditional Chinese before English gets its
    // turn.
    QTest::newRow("zh-TW decides before en-US") << "pt-BR,zh-TW,en-US" << "zh-Hant";
    QTest::newRow("zh-Hant-HK") << "zh-Hant-HK" << "zh-Hant";
    // The region alone would give zh-Hant, as in the zh-TW row, but the explicit Hans script
    // decides.
    QTest::newRow("script wins over region") << "zh-Hans-TW" << "zh";
    QTest::newRow("zh-MO") << "zh-MO" << "zh-Hant";
    QTest::newRow("zh-HK") << "zh-HK" << "zh-Hant";
    QTest::newRow("zh-SG") << "zh-SG" << "zh";
    QTest::newRow("plain zh") << "zh" << "zh";
    // Any Chinese entry settles the result, so the French after it is not looked at.
    QTest::newRow("zh ends the search") << "zh-CN,fr" << "zh";
    // "in" is the old language code for Indonesian and is read as "id".
    QTest::newRow("deprecated in-ID") << "in-ID" << "id";
    QTest::newRow("region ignored") << "es-MX" << "es";
    QTest::newRow("script ignored") << "ar-Arab-EG" << "ar";
    QTest::newRow("first match wins") << "ja-JP,ko-KR" << "ja";
}

void TestLocaleController::resolve()
{
    QFETCH(QString, preferred);
    QFETCH(QString, resolved);
    QCOMPARE(LocaleController::resolve(preferredList(preferred)).toLanguageTag(), resolved);
}

void TestLocaleController::fromLanguageTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("locale");  // language_script_region
    QTest::newRow("language and region") << "de-DE" << "de_DE";
    // An underscore works as a separator too, and the case is normalised: the region becomes upper
    // case and, in the next row, the script gets a capital.
    QTest::newRow("underscore and case") << "en_us" << "en_US";
    QTest::newRow("script") << "zh-hant-hk" << "zh_Hant_HK";
    QTest::newRow("numeric region") << "es-419" << "es_419";
    QTest::newRow("variant dropped") << "ca-ES-valencia" << "ca_ES";
}

void TestLocaleController::fromLanguageTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, locale);
    QCOMPARE(LocaleController::fromLanguageTag(tag).toString(), locale);
}

void TestLocaleController::parseStoredTag_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("parsed");  // "none" when unsupported
    QTest::newRow("zh-Hant") << "zh-Hant" << "zh-Hant";
    QTest::newRow("zh_Hant") << "zh_Hant" << "zh-Hant";
    QTest::newRow("region dropped") << "en-US" << "en";
    // Differs from resolve, where zh-TW gives zh-Hant: a stored tag simply loses its region, and
    // no script is derived from it.
    QTest::newRow("zh-TW drops the region") << "zh-TW" << "zh";
    // Only the region is dropped. The script stays part of the comparison, and no supported locale
    // is zh with Hans.
    QTest::newRow("zh-Hans unsupported") << "zh-Hans" << "none";
    QTest::newRow("pt unsupported") << "pt" << "none";
    QTest::newRow("plain") << "vi" << "vi";
    // Unlike fromLanguageTag, parse does not normalise the case.
    QTest::newRow("case matters") << "EN" << "none";
    QTest::newRow("empty") << "" << "none";
}

void TestLocaleController::parseStoredTag()
{
    QFETCH(QString, stored);
    QFETCH(QString, parsed);
    const std::optional<Locale> locale = LocaleController::parse(stored);
    QCOMPARE(locale ? locale->toLanguageTag() : QString("none"), parsed);
}

void TestLocaleController::loadRestoresTheChoice_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("restored");
    QTest::newRow("stored zh-Hant") << QByteArray(R"({"app_locale": "zh-Hant"})") << "zh-Hant";
    QTest::newRow("stored fr") << QByteArray(R"({"app_locale": "fr"})") << "fr";
    // "none" means no choice of the user's own, in which case the app follows the system.
    QTest::newRow("unsupported follows the system") << QByteArray(R"({"app_locale": "pt-BR"})") << "none";
    QTest::newRow("wrong type") << QByteArray(R"({"app_locale": 7})") << "none";
    QTest::newRow("missing") << QByteArray("{}") << "none";
}

void TestLocaleController::loadRestoresTheChoice()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, restored);
    // A leftover choice that load has to replace; without it the "none" rows could pass even if
    // load did nothing.
    LocaleController::locale().setValue(Locale("ja"));
    PrefsHarness h(json);
    LocaleController::load(h.store.get());
    const std::optional<Locale> locale = LocaleController::locale().value();
    QCOMPARE(locale ? locale->toLanguageTag() : QString("none"), restored);
}

void TestLocaleController::setWritesTagOrRemovesEntry()
{
    PrefsHarness h(R"({"app_locale": "fr"})");
    LocaleController::load(h.store.get());
    // Connected after load, so only changes made by set are counted.
    QSignalSpy spy(&LocaleController::locale(), &ChangeNotifier::changed);

    // The task is kept and not awaited yet: the new value and its one signal must be there as soon
    // as set returns, before the write is known to have finished.
    auto write = LocaleController::set(Locale("zh", "Hant"));
    QCOMPARE(LocaleController::locale().value(), std::optional<Locale>(Locale("zh", "Hant")));
    QCOMPARE(spy.count(), 1);
    awaitTask(std::move(write));
    QCOMPARE(h.onDisk().value("app_locale").toString(), QString("zh-Hant"));

    awaitTask(LocaleController::set(std::nullopt));
    QCOMPARE(LocaleController::locale().value(), std::nullopt);
    // Clearing the choice removes the entry itself; no empty or null value stays behind.
    QVERIFY(!h.onDisk().contains("app_locale"));
}

void TestLocaleController::setKeepsChoiceWhenTheWriteFails()
{
    // Writes to this store fail. The choice in memory must still follow both calls, and the error
    // must not come out of set.
    PrefsHarness h({}, /*blocked=*/true);
    LocaleController::load(h.store.get());
    awaitTask(LocaleController::set(Locale("ko")));
    QCOMPARE(LocaleController::locale().value(), std::optional<Locale>(Locale("ko")));
    awaitTask(LocaleController::set(std::nullopt));
    QCOMPARE(LocaleController::locale().value(), std::nullopt);
}

void TestLocaleController::optionsAndNativeNames()
{
    const QList<LanguageOption> &options = LocaleController::options();
    QCOMPARE(options.size(), 13);
    QStringList order;
    for (const LanguageOption &o : options)
        order << o.locale.toLanguageTag();
    // The order is fixed too, not just the set: English leads, and both Chinese variants stand
    // side by side.
    QCOMPARE(order.join(' '), QString("en vi ja ko zh zh-Hant th id hi ar tr fr es"));
    // Every option is a supported locale, and every supported locale has an option.
    for (const Locale &supported : LocaleController::supportedLocales())
        QVERIFY2(LocaleController::nativeName(supported).has_value(), qPrintable(supported.toLanguageTag()));

    QCOMPARE(LocaleController::nativeName(Locale("zh", "Hant")), std::optional<QString>("繁體中文"));
    QCOMPARE(LocaleController::nativeName(Locale("vi")), std::optional<QString>("Tiếng Việt"));
    // The match is exact: en has an option, but en with a region does not.
    QCOMPARE(LocaleController::nativeName(Locale("en", "", "GB")), std::nullopt);
    // Locale treats the old code "in" as "id", so it finds the Indonesian option.
    QCOMPARE(LocaleController::nativeName(Locale("in")), std::optional<QString>("Bahasa Indonesia"));
}

void TestLocaleController::l10nGivesEnglishWithoutScopeAndTheScopesTexts()
{
    // No L10nContext is attached to this widget or above it, so the texts fall back to English; a
    // null widget gets the same answer.
    QWidget outside;
    QCOMPARE(l10n(&outside).tabHome(), QString("Home"));
    QCOMPARE(l10n(nullptr).tabSettings(), QString("Settings"));

    QWidget frame;
    auto *page = new QWidget(&frame);
    auto *label = new QWidget(page);
    // Attached to the outermost widget only; the label two levels down finds it through its
    // parents.
    L10nContext::attach(&frame, Locale("fr"));
    QCOMPARE(l10n(label).tabHome(), QString("Accueil"));
    QCOMPARE(L10nContext::localeOf(label).toLanguageTag(), QString("fr"));

    int heard = 0;
    Scope<L10nContext>::listen(label, [&heard] { ++heard; });
    // Attaching again to the same widget replaces its locale and tells the listener once. The
    // label then reads the new locale without being touched itself.
    L10nContext::attach(&frame, Locale("zh", "Hant"));
    QCOMPARE(heard, 1);
    QCOMPARE(L10nContext::localeOf(label).toLanguageTag(), QString("zh-Hant"));
    QCOMPARE(l10n(label).tabStore(), QString("Asset Store"));
}

LARK_TEST_MAIN(TestLocaleController)
#include "tst_locale_controller.moc"
