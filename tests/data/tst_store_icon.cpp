// The transaction row's store icon: the glyph per store text, the glyph tile when the app icon can't load, the flag.
#include "support/test_main.h"
#include "presentation/notifications/app_icon_image.h"
#include "presentation/notifications/store_icon.h"

#include <QLabel>
#include <QtTest>

// Glyphs are checked on the static function with plain texts. The row's layout is checked on a
// real widget, whose parts are looked up by type, so a second QLabel in StoreIcon could make the
// flag lookup find the wrong one.
class TestStoreIcon : public QObject {
    Q_OBJECT
private slots:
    void glyphPerStore_data();
    void glyphPerStore();
    void unloadableIconShowsTileAndFlag();
};

void TestStoreIcon::glyphPerStore_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("glyph");
    // Taken from glyphFor itself, so the row below proves only that "App Store" and "apple" share
    // a glyph, not which one it is.
    const QString apple = StoreIcon::glyphFor("apple");
    QTest::newRow("google play") << "Google Play" << "shopping_bag";
    QTest::newRow("play alone") << "PLAY" << "shopping_bag";
    QTest::newRow("app store") << "App Store" << apple;
    QTest::newRow("stripe") << "Stripe" << "account_balance_wallet";
    QTest::newRow("paypal") << "paypal" << "account_balance_wallet";
    QTest::newRow("web") << "Web" << "receipt";
    // An empty store gets the same receipt glyph as "Web".
    QTest::newRow("empty") << "" << "receipt";
}

void TestStoreIcon::glyphPerStore()
{
    QFETCH(QString, store);
    QFETCH(QString, glyph);
    QCOMPARE(StoreIcon::glyphFor(store), glyph);
}

void TestStoreIcon::unloadableIconShowsTileAndFlag()
{
    AlertEvent event;
    event.store = "Stripe";
    event.appIcon = "ftp://example.invalid/icon.png";  // never fetched: not http(s)
    event.country = "vn";
    StoreIcon icon(event);
    // A child counts as visible only once its parent is shown, so the check on the fallback tile
    // needs this.
    icon.show();
    QCOMPARE(icon.size(), QSize(52, 52));
    auto *image = icon.findChild<AppIconImage *>();
    QVERIFY(image);
    QVERIFY(!image->hasImage());
    QVERIFY(image->fallback() && image->fallback()->isVisible());
    QLabel *flag = icon.findChild<QLabel *>();
    QVERIFY(flag);
    QCOMPARE(flag->text(), QString::fromUtf8("🇻🇳"));
    // QRect::right() is left plus width minus 1. A flag flush with the edge of the 52 pixel icon
    // ends at 51, and the added 1 gives the true edge; bottom() works alike.
    QCOMPARE(flag->geometry().right() + 1, 52);
    QCOMPARE(flag->geometry().bottom() + 1, 52);
}

LARK_TEST_MAIN(TestStoreIcon)
#include "tst_store_icon.moc"
