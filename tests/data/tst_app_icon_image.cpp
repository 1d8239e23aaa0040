// The app icon view: the fetched image in place of the fallback, and the fallback for anything that fails.
#include "support/test_main.h"
#include "presentation/notifications/app_icon_image.h"
#include "support/fake_backend.h"

#include <QtTest>

namespace {

QByteArray png()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestAppIconImage : public QObject {
    Q_OBJECT
private slots:
    void loadedImageReplacesTheFallback();
    void failuresKeepTheFallback_data();
    void failuresKeepTheFallback();
};

void TestAppIconImage::loadedImageReplacesTheFallback()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/icon.png", FakeBackend::Response::raw(200, png(), "image/png"));
    AppIconImage icon(backend.baseUrl().toString() + "/icon.png", 46, new QLabel("tile"));
    icon.show();
    QTRY_VERIFY(icon.hasImage());
    QVERIFY(!icon.fallback()->isVisible());
    QCOMPARE(icon.size(), QSize(46, 46));
    QImage shot(icon.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    icon.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(0, 0).alpha(), 0);  // the corner is rounded off
}

void TestAppIconImage::failuresKeepTheFallback_data()
{
    QTest::addColumn<QString>("path");  // appended to the backend's address unless it has a scheme
    QTest::addColumn<bool>("fetched");
    QTest::newRow("empty address") << "" << false;
    QTest::newRow("not found") << "/missing.png" << true;
    QTest::newRow("not an image") << "/text" << true;
    QTest::newRow("file address is never read") << "file:///etc/hostname" << false;
}

void TestAppIconImage::failuresKeepTheFallback()
{
    QFETCH(QString, path);
    QFETCH(bool, fetched);
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/text", FakeBackend::Response::raw(200, "hello", "image/png"));
    const QString address = path.isEmpty() || path.contains(":") ? path : backend.baseUrl().toString() + path;
    AppIconImage icon(address, 46, new QLabel("tile"));
    icon.show();
    if (fetched)
        QTRY_COMPARE(backend.requests().size(), 1);
    QTest::qWait(100);
    QVERIFY(!icon.hasImage());
    QVERIFY(icon.fallback()->isVisible());
    QCOMPARE(backend.requests().size(), fetched ? 1 : 0);
}

LARK_TEST_MAIN(TestAppIconImage)
#include "tst_app_icon_image.moc"
