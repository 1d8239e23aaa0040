// The app icon view: the fetched image in place of the fallback, decoded at the size shown, one
// transfer for every row of the same icon, and the fallback for anything that fails or is refused.
#include "support/test_main.h"
#include "presentation/notifications/app_icon_image.h"
#include "support/fake_backend.h"
#include "support/image_bombs.h"

#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

namespace {

// Makes a picture of one solid colour, so a single pixel is enough to tell the image from the
// fallback label. The buffer writes straight into bytes, with no file involved.
QByteArray png(QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_ARGB32);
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
    void decodedAtTheSizeShown();
    void rowsOfOneIconShareOneTransfer();
};

void TestAppIconImage::loadedImageReplacesTheFallback()
{
    // Declared before the icon and so destroyed after it, which keeps the server there for as long
    // as the view may use it.
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/icon.png", FakeBackend::Response::raw(200, png(), "image/png"));
    AppIconImage icon(backend.baseUrl().toString() + "/icon.png", 46, new QLabel("tile"));
    icon.show();
    // The transfer needs the event loop, so the test keeps it running until the image is there.
    QTRY_VERIFY(icon.hasImage());
    QVERIFY(!icon.fallback()->isVisible());
    QCOMPARE(icon.size(), QSize(46, 46));
    QImage shot(icon.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    // DrawChildren leaves out the window background, which would otherwise fill the corner and
    // hide whether it is transparent.
    icon.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(0, 0).alpha(), 0);  // the corner is rounded off
}

// The second column separates addresses for which no request may go out from those where the
// answer is what fails.
void TestAppIconImage::failuresKeepTheFallback_data()
{
    QTest::addColumn<QString>("path");  // appended to the backend's address unless it has a scheme
    QTest::addColumn<bool>("fetched");
    QTest::newRow("empty address") << "" << false;
    QTest::newRow("not found") << "/missing.png" << true;
    QTest::newRow("not an image") << "/text" << true;
    QTest::newRow("file address is never read") << "file:///etc/hostname" << false;
    QTest::newRow("beyond the pixel budget") << "/bomb.png" << true;
    QTest::newRow("SVG") << "/icon.svg" << true;
}

void TestAppIconImage::failuresKeepTheFallback()
{
    QFETCH(QString, path);
    QFETCH(bool, fetched);
    FakeBackend backend;
    QVERIFY(backend.start());
    // The type claims a PNG while the body is plain text, so the content has to decide.
    backend.on("GET", "/text", FakeBackend::Response::raw(200, "hello", "image/png"));
    // 30000 by 30000 is 900 million pixels, or 3.6 GB at four bytes each.
    backend.on("GET", "/bomb.png", FakeBackend::Response::raw(200, bombs::png(QSize(30000, 30000), false), "image/png"));
    backend.on("GET", "/icon.svg", FakeBackend::Response::raw(200, bombs::svg(QSize(46, 46)), "image/svg+xml"));
    const QString address = path.isEmpty() || path.contains(":") ? path : backend.baseUrl().toString() + path;
    AppIconImage icon(address, 46, new QLabel("tile"));
    icon.show();
    if (fetched)
        QTRY_COMPARE(backend.requests().size(), 1);
    // That an image does not appear cannot be waited for, so the test gives the answer 100
    // milliseconds to be handled after the request was seen.
    QTest::qWait(100);
    QVERIFY(!icon.hasImage());
    QVERIFY(icon.fallback()->isVisible());
    QCOMPARE(backend.requests().size(), fetched ? 1 : 0);
}

void TestAppIconImage::decodedAtTheSizeShown()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/big.png", FakeBackend::Response::raw(200, png(QSize(600, 600)), "image/png"));
    AppIconImage icon(backend.baseUrl().toString() + "/big.png", 46, new QLabel("tile"));
    icon.show();
    QTRY_VERIFY(icon.hasImage());
    // Device pixels, rounded up: at a ratio of 1.25 the side is 57.5 and becomes 58. A ratio below
    // 1 counts as 1.
    const int side = qCeil(46 * std::max(1.0, icon.devicePixelRatioF()));
    QCOMPARE(icon.imageSize(), QSize(side, side));
}

void TestAppIconImage::rowsOfOneIconShareOneTransfer()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/icon.png", FakeBackend::Response::raw(200, png(QSize(128, 128)), "image/png"));
    const QString address = backend.baseUrl().toString() + "/icon.png";
    QWidget list;
    auto *layout = new QVBoxLayout(&list);
    QList<AppIconImage *> rows;
    for (int i = 0; i < 10; ++i) {
        rows << new AppIconImage(address, 42, new QLabel("tile"));
        // The layout makes list the parent of the row, so the rows are deleted together with it.
        layout->addWidget(rows.last());
    }
    list.show();
    for (AppIconImage *row : std::as_const(rows))
        QTRY_VERIFY(row->hasImage());
    // Counted after the last row has its image; counting earlier could miss a second transfer
    // still to come.
    QCOMPARE(backend.requests().size(), 1);
    // A row built later, as a rebuilt list makes, shows it without another transfer.
    AppIconImage later(address, 42, new QLabel("tile"));
    later.show();
    QTRY_VERIFY(later.hasImage());
    QCOMPARE(backend.requests().size(), 1);
}

LARK_TEST_MAIN(TestAppIconImage)
#include "tst_app_icon_image.moc"
