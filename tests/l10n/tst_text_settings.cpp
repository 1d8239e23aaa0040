/*
 * Checks that texts which name the host ask DeepLink for it on each call. The texts object is
 * fetched once, before the domain changes, and must still show the new host afterwards. The domain
 * is shared by the whole process.
 */
#include "support/test_main.h"
#include "core/deep_link.h"
#include "l10n/lookup_app_localizations.h"

#include <QtTest>

// Texts that name the web app's host take it from the setting, in every language.
class TestTextSettings : public QObject {
    Q_OBJECT
private slots:
    void hostFollowsSetting_data();
    void hostFollowsSetting();
};

void TestTextSettings::hostFollowsSetting_data()
{
    QTest::addColumn<QString>("language");
    for (const char *code : {"en", "ar", "ja", "vi", "zh"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestTextSettings::hostFollowsSetting()
{
    QFETCH(QString, language);
    const AppLocalizations &texts = lookupAppLocalizations(Locale(language));
    QVERIFY(texts.workspacesSignedOut().contains("larkspan.app"));
    DeepLink::setWebDomain("example.org");
    QVERIFY(texts.workspacesSignedOut().contains("example.org"));
    QVERIFY(texts.pairScanHint().contains("example.org"));
    QVERIFY(!texts.pairScanHint().contains("larkspan.app"));
    // Set back because the next language row begins by expecting this host.
    DeepLink::setWebDomain("larkspan.app");
}

LARK_TEST_GUILESS_MAIN(TestTextSettings)
#include "tst_text_settings.moc"
