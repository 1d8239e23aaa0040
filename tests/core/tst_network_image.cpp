// The bounded image fetch: only http(s), whole answers within the size and time limits, decoded at
// the asked width.
#include "support/test_main.h"
#include "core/network_image.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

QByteArray png(QSize size, QColor color = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestNetworkImage : public QObject {
    Q_OBJECT
private slots:
    void onlyHttpAddressesAreFetchable_data();
    void onlyHttpAddressesAreFetchable();
    void decodesAtTheAskedWidth();
    void failuresGiveANullImage_data();
    void failuresGiveANullImage();
    void timeLimitCoversTheWholeTransfer();
    void ownerGoneAbandonsTheTransfer();
};

void TestNetworkImage::onlyHttpAddressesAreFetchable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fetchable");
    QTest::newRow("https") << "https://cdn.example/a.png" << true;
    QTest::newRow("http, spaces around") << "  http://cdn.example/a.png " << true;
    QTest::newRow("upper-case scheme") << "HTTPS://cdn.example/a.png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("file") << "file:///etc/hostname" << false;
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
    QTest::newRow("ftp") << "ftp://cdn.example/a.png" << false;
    QTest::newRow("relative") << "/images/a.png" << false;
    QTest::newRow("no host") << "http:///a.png" << false;
}

void TestNetworkImage::onlyHttpAddressesAreFetchable()
{
    QFETCH(QString, address);
    QFETCH(bool, fetchable);
    QCOMPARE(NetworkImage::isFetchable(address), fetchable);
}

void TestNetworkImage::decodesAtTheAskedWidth()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/big.png", FakeBackend::Response::raw(200, png(QSize(600, 300)), "image/png"));
    backend.on("GET", "/small.png", FakeBackend::Response::raw(200, png(QSize(40, 40)), "image/png"));
    const QString base = backend.baseUrl().toString();
    QCOMPARE(awaitSync(NetworkImage::load(base + "/big.png", {.decodeWidth = 156})).size(), QSize(156, 78));
    QCOMPARE(awaitSync(NetworkImage::load(base + "/small.png", {.decodeWidth = 156})).size(), QSize(40, 40));
    QCOMPARE(awaitSync(NetworkImage::load(base + "/big.png")).size(), QSize(600, 300));
}

void TestNetworkImage::failuresGiveANullImage_data()
{
    QTest::addColumn<QString>("path");  // appended to the backend's address unless it has a scheme
    QTest::addColumn<int>("requests");
    QTest::newRow("not found") << "/missing.png" << 1;
    QTest::newRow("not an image") << "/text" << 1;
    QTest::newRow("beyond the size limit") << "/huge" << 1;
    QTest::newRow("cut off mid-body") << "/cut" << 1;
    QTest::newRow("file address is never read") << "file" << 0;
    QTest::newRow("data address is never read") << "data" << 0;
}

void TestNetworkImage::failuresGiveANullImage()
{
    QFETCH(QString, path);
    QFETCH(int, requests);
    FakeBackend backend;
    QVERIFY(backend.start());
    const QByteArray image = png(QSize(8, 8));
    backend.on("GET", "/text", FakeBackend::Response::raw(200, "hello", "image/png"));
    backend.on("GET", "/huge", FakeBackend::Response::raw(200, QByteArray(3 * 1024 * 1024, 'x'), "image/png"));
    backend.on("GET", "/cut", FakeBackend::Response::cut(200, image, image.size() / 2));
    QTemporaryDir dir;
    const QString file = dir.filePath("a.png");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(image);
    }
    QString address = backend.baseUrl().toString() + path;
    if (path == "file")
        address = QUrl::fromLocalFile(file).toString();
    else if (path == "data")
        address = "data:image/png;base64," + QString::fromLatin1(image.toBase64());
    QVERIFY(awaitSync(NetworkImage::load(address)).isNull());
    QCOMPARE(backend.requests().size(), requests);
}

void TestNetworkImage::timeLimitCoversTheWholeTransfer()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    FakeBackend::Response slow = FakeBackend::Response::raw(200, png(QSize(8, 8)), "image/png");
    slow.dripMs = 50;  // the head at once, then a byte at a time: never stalled, never done in time
    backend.on("GET", "/slow.png", slow);
    const QImage got = awaitSync(
        NetworkImage::load(backend.baseUrl().toString() + "/slow.png", {.timeout = std::chrono::milliseconds(300)}));
    QVERIFY(got.isNull());
}

void TestNetworkImage::ownerGoneAbandonsTheTransfer()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/never.png", FakeBackend::Response::never());
    auto owner = std::make_unique<QObject>();
    bool done = false;
    QImage got(1, 1, QImage::Format_ARGB32);
    auto task = [](QString address, const QObject *owner, bool &done, QImage &got) -> QCoro::Task<void> {
        got = co_await NetworkImage::load(address, {}, owner);
        done = true;
    }(backend.baseUrl().toString() + "/never.png", owner.get(), done, got);
    QTRY_COMPARE(backend.requests().size(), 1);
    QVERIFY(!done);
    owner.reset();
    QTRY_VERIFY(done);
    QVERIFY(got.isNull());
}

LARK_TEST_MAIN(TestNetworkImage)
#include "tst_network_image.moc"
