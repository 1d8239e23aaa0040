// The bounded image fetch: only http(s), whole answers within the size and time limits, raster
// images within the pixel budget only, decoded at the asked size; one transfer for many callers.
#include "support/test_main.h"
#include "core/network_image.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"
#include "support/allocation_meter.h"
#include "support/image_bombs.h"

#include <QBuffer>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Qt's own encoder writes the file, so the result is a well-formed PNG that can also be cut or
// altered at known offsets. ARGB32 keeps an alpha channel, which the RGBA row of the memory test
// relies on.
QByteArray png(QSize size, QColor color = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes into bytes through a pointer, so bytes has to be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which QImage could choose one.
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a _data partner once for each row. Tests
// that fetch start a FakeBackend of their own, so their request counts start from zero.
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
    void refusedUnread_data();
    void refusedUnread();
    void decodesWithinTheBudget_data();
    void decodesWithinTheBudget();
    void refusedImagesLoadAsNull();
    void decodingHoldsLittleMemory_data();
    void decodingHoldsLittleMemory();
    void headersAreCheckedBeforeAnyReader_data();
    void headersAreCheckedBeforeAnyReader();
    void oneTransferForManyCallers();
    void oneOwnerGoneLeavesTheOthers();
    void decodeBeyondItsTimeIsNotWaitedFor();
};

void TestNetworkImage::onlyHttpAddressesAreFetchable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fetchable");
    QTest::newRow("https") << "https://cdn.example/a.png" << true;
    // Blanks around the address are allowed for, as in an address pasted with its surroundings.
    QTest::newRow("http, spaces around") << "  http://cdn.example/a.png " << true;
    QTest::newRow("upper-case scheme") << "HTTPS://cdn.example/a.png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("file") << "file:///etc/hostname" << false;
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
    QTest::newRow("ftp") << "ftp://cdn.example/a.png" << false;
    // A relative address has no scheme, and there is no base address here to resolve it against.
    QTest::newRow("relative") << "/images/a.png" << false;
    // The third slash ends an empty host, so the right scheme alone is not enough.
    QTest::newRow("no host") << "http:///a.png" << false;
}

void TestNetworkImage::onlyHttpAddressesAreFetchable()
{
    QFETCH(QString, address);
    QFETCH(bool, fetchable);
    QCOMPARE(NetworkImage::isFetchable(address), fetchable);
}

// The height follows from the asked width: 600 x 300 at width 156 gives 300 * 156 / 600 = 78. The
// width is an upper bound, not a size to stretch to.
void TestNetworkImage::decodesAtTheAskedWidth()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/big.png", FakeBackend::Response::raw(200, png(QSize(600, 300)), "image/png"));
    backend.on("GET", "/small.png", FakeBackend::Response::raw(200, png(QSize(40, 40)), "image/png"));
    const QString base = backend.baseUrl().toString();
    QCOMPARE(awaitSync(NetworkImage::load(base + "/big.png", {.decodeWidth = 156})).size(), QSize(156, 78));
    // 40 is already below 156, so the image keeps its own size and is not enlarged.
    QCOMPARE(awaitSync(NetworkImage::load(base + "/small.png", {.decodeWidth = 156})).size(), QSize(40, 40));
    QCOMPARE(awaitSync(NetworkImage::load(base + "/big.png")).size(), QSize(600, 300));
}

// The second column counts the requests that reach the backend. It tells an address refused before
// the network (0) from an answer that was fetched and then rejected (1, so with no retry).
void TestNetworkImage::failuresGiveANullImage_data()
{
    QTest::addColumn<QString>("path");  // appended to the backend's address unless it has a scheme
    QTest::addColumn<int>("requests");
    QTest::newRow("not found") << "/missing.png" << 1;
    QTest::newRow("not an image") << "/text" << 1;
    QTest::newRow("beyond the size limit") << "/huge" << 1;
    QTest::newRow("cut off mid-body") << "/cut" << 1;
    // "file" and "data" are markers, not paths: the test body replaces them with whole addresses
    // of a real image.
    QTest::newRow("file address is never read") << "file" << 0;
    QTest::newRow("data address is never read") << "data" << 0;
}

// A null image is the one sign of failure that callers get, whatever the cause, so the request
// count is compared as well.
void TestNetworkImage::failuresGiveANullImage()
{
    QFETCH(QString, path);
    QFETCH(int, requests);
    FakeBackend backend;
    QVERIFY(backend.start());
    const QByteArray image = png(QSize(8, 8));
    // The answer claims image/png but its body is text: the declared content type does not make it
    // an image.
    backend.on("GET", "/text", FakeBackend::Response::raw(200, "hello", "image/png"));
    backend.on("GET", "/huge", FakeBackend::Response::raw(200, QByteArray(3 * 1024 * 1024, 'x'), "image/png"));
    backend.on("GET", "/cut", FakeBackend::Response::cut(200, image, image.size() / 2));
    QTemporaryDir dir;
    // The file holds a valid, readable PNG, so a null image must come from refusing the address
    // and not from a missing or broken file. The inner block closes the file, which flushes it,
    // before the load.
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
    // For the cut-off body this also shows that a broken transfer is not started again.
    QCOMPARE(backend.requests().size(), requests);
}

// A limit on silence alone would not end this transfer, since another byte comes every 50 ms. In
// 300 ms there is time for about six bytes, fewer than the eight of a PNG signature, so only a
// limit on the whole transfer gives null here.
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

// The backend does not answer, so the awaiting coroutine can go on only because its owner is
// destroyed. It must then resume with a null image, not stay suspended.
void TestNetworkImage::ownerGoneAbandonsTheTransfer()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/never.png", FakeBackend::Response::never());
    auto owner = std::make_unique<QObject>();
    bool done = false;
    // Starts as a real 1 x 1 image, so that isNull() at the end proves the load assigned its
    // result.
    QImage got(1, 1, QImage::Format_ARGB32);
    // The lambda captures nothing: its closure is gone after this statement while the coroutine is
    // still suspended, and captures would dangle. The address is copied into the coroutine's
    // frame; done and got are locals that stay alive until the test ends.
    auto task = [](QString address, const QObject *owner, bool &done, QImage &got) -> QCoro::Task<void> {
        got = co_await NetworkImage::load(address, {}, owner);
        done = true;
    }(backend.baseUrl().toString() + "/never.png", owner.get(), done, got);
    // Waits until the request has arrived, so the owner goes in the middle of a transfer and not
    // before it.
    QTRY_COMPARE(backend.requests().size(), 1);
    QVERIFY(!done);
    owner.reset();
    QTRY_VERIFY(done);
    QVERIFY(got.isNull());
}

// The budget is 4096 x 4096 = 16,777,216 pixels. One more column makes 4097 x 4096 = 16,781,312,
// and 839 x 30719 makes 25,773,241, although its width alone looks harmless. The SVG rows are
// refused for their format, so even 16 x 16 is too much.
void TestNetworkImage::refusedUnread_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PNG 20000 x 20000 in a few bytes") << bombs::png(QSize(20000, 20000), false);
    QTest::newRow("PNG one column over the budget") << bombs::png(QSize(4097, 4096));
    QTest::newRow("GIF screen 839 x 30719") << bombs::gif(QSize(839, 30719), QSize(1, 1));
    // The screen states no size at all, so the check has to look at the frame as well.
    QTest::newRow("GIF frame 839 x 30719 on an empty screen") << bombs::gif(QSize(0, 0), QSize(839, 30719));
    QTest::newRow("progressive JPEG 10000 x 10000") << bombs::jpeg(QSize(10000, 10000));
    QTest::newRow("WebP canvas 16384 x 16384") << bombs::webp(QSize(16384, 16384));
    QTest::newRow("SVG 5700 x 5700") << bombs::svg(QSize(5700, 5700));
    QTest::newRow("small SVG") << bombs::svg(QSize(16, 16));
    QTest::newRow("SVG drawing a local file") << bombs::svgReadingFile("file:///etc/hostname");
    // Leading blanks must not hide the format from the check.
    QTest::newRow("SVG behind blanks") << QByteArray("  \n") + bombs::svg(QSize(16, 16));
}

// Each body is tried with and without a box: asking for a small result does not excuse a source
// beyond the budget. SVG has no raster format, so for it only the null result is checked.
void TestNetworkImage::refusedUnread()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(NetworkImage::decode(bytes).isNull());
    QVERIFY(NetworkImage::decode(bytes, QSize(156, 156)).isNull());
    // A raster body is refused by its headers alone, before any reader: so also where no reader of
    // its format is installed (WebP here), which would give a null image whatever the headers say.
    if (!NetworkImage::rasterFormat(bytes).isEmpty()) {
        const NetworkImage::Declared head = NetworkImage::declared(bytes);
        // One factor is widened before the multiplication, since sides taken from a header can
        // have a product beyond the range of int.
        QVERIFY(head.broken || qint64(head.size.width()) * head.size.height() > NetworkImage::kMaxPixels);
    }
}

// An image is fitted into its box with its proportions kept: 600 x 300 into 100 x 100 gives 100 x
// 50, and 4096 x 2048 into 156 x 156 gives 156 x 78. The invalid QSize() means no box, so the
// image keeps its own size.
void TestNetworkImage::decodesWithinTheBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG at the budget") << bombs::png(QSize(4096, 4096)) << QSize() << QSize(4096, 4096);
    QTest::newRow("PNG at the budget, into a box") << bombs::png(QSize(4096, 4096)) << QSize(46, 46) << QSize(46, 46);
    QTest::newRow("wide PNG into a box") << png(QSize(600, 300)) << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("tall PNG into a box") << png(QSize(300, 600)) << QSize(100, 100) << QSize(50, 100);
    QTest::newRow("GIF") << bombs::gif(QSize(1, 1), QSize(1, 1)) << QSize() << QSize(1, 1);
    QTest::newRow("JPEG") << bombs::jpeg(QSize(16, 16)) << QSize() << QSize(16, 16);
    QTest::newRow("16-bit grey PNG at the budget, into a box") << bombs::pngOf(QSize(4096, 2048), 16, 0) << QSize(156, 156)
                                                               << QSize(156, 78);
    QTest::newRow("palette PNG into a box") << bombs::pngOf(QSize(300, 600), 8, 3) << QSize(100, 100) << QSize(50, 100);
    QTest::newRow("progressive JPEG at the budget, into a box") << bombs::jpeg(QSize(4096, 4096)) << QSize(64, 64)
                                                                << QSize(64, 64);
}

// A refused image has the size 0 x 0, so comparing sizes also catches a wrong refusal.
void TestNetworkImage::decodesWithinTheBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    QCOMPARE(NetworkImage::decode(bytes, box).size(), size);
}

void TestNetworkImage::decodingHoldsLittleMemory_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Four bytes a pixel make 64 MiB at this size, which is nearly the whole allowance of the
    // test.
    const QSize budget(4096, 4096);
    // Headers that lie, in a few bytes: none of them may cost more than the budget.
    QTest::newRow("PNG text chunk saying 1.35 GB") << bombs::pngWithChunk("tEXt", 0x50800000u, QByteArray("Comment\0x", 9));
    // The chunk claims 0x50800000 = 1,350,565,888 bytes but carries one. Memory must not be set
    // aside on the strength of the claim.
    QTest::newRow("PNG private chunk saying 1.35 GB") << bombs::pngWithChunk("prIv", 0x50800000u, QByteArray("x"));
    // Here the lengths are honest and the data is small, but it unpacks to 16 << 20 = 16,777,216
    // bytes.
    QTest::newRow("PNG compressed text of 16 MiB") << bombs::pngWithCompressed("zTXt", 16 << 20);
    QTest::newRow("PNG compressed colour profile of 16 MiB") << bombs::pngWithCompressed("iCCP", 16 << 20);
    // At 16 bits for each of four channels a pixel takes eight bytes, so a full-size image at that
    // depth would need 128 MiB, twice what the budget allows.
    QTest::newRow("16-bit PNG at the budget") << bombs::pngOf(budget, 16, 6);
    QTest::newRow("progressive JPEG 4:4:4 at the budget") << bombs::jpeg(budget, true);
    // Images at the budget: the image itself, and no copy of it at another depth.
    QTest::newRow("16-bit grey PNG at the budget") << bombs::pngOf(budget, 16, 0);
    QTest::newRow("8-bit grey PNG at the budget") << bombs::pngOf(budget, 8, 0);
    QTest::newRow("palette PNG at the budget") << bombs::pngOf(budget, 8, 3);
    QTest::newRow("1-bit PNG at the budget") << bombs::png(budget);
    QTest::newRow("16-bit PNG of a quarter of the budget") << bombs::pngOf(QSize(2048, 2048), 16, 6);
    QTest::newRow("RGBA PNG at the budget") << png(budget);
    QTest::newRow("GIF at the budget") << bombs::gif(budget, budget);
    // At 4:2:0 the coefficients alone take 256 * 256 * 768 bytes = 48 MiB, and a progressive file
    // needs them kept until its last scan.
    QTest::newRow("progressive JPEG at the budget") << bombs::jpeg(budget);
}

// The limit comes to about 65 MiB: 64 MiB for the pixels and 1 MiB for the reader's rows. A null
// image passes too, because what is tested is the cost of an answer and not whether the image is
// accepted.
void TestNetworkImage::decodingHoldsLittleMemory()
{
    QFETCH(QByteArray, bytes);
    // The budget's own image and its reader's few row buffers, whether fitted into a box or not.
    constexpr qint64 kMost = NetworkImage::kMaxPixels * 4 + (1 << 20);
    // In a failure message the second case, without a box, shows as -1 x -1.
    for (const QSize box : {QSize(156, 156), QSize()}) {
        AllocationMeter::start();
        const QImage image = NetworkImage::decode(bytes, box);
        // Read straight after the decode, before the message below allocates strings of its own;
        // the result is still held and counts.
        const qint64 peak = AllocationMeter::peak();
        QVERIFY2(peak <= kMost, qPrintable(QStringLiteral("%1 MiB held at once, into %2 x %3")
                                               .arg(double(peak) / (1 << 20), 0, 'f', 1)
                                               .arg(box.width())
                                               .arg(box.height())));
        if (!image.isNull())
            QVERIFY(qint64(image.width()) * image.height() <= NetworkImage::kMaxPixels);
    }
}

// Expected is what the headers alone declare. Working bytes are what a reader needs besides the
// image: the coefficients of a progressive JPEG, and 0 in the other rows.
void TestNetworkImage::headersAreCheckedBeforeAnyReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("workingBytes");
    const QByteArray small = png(QSize(600, 300));
    QByteArray jpegTooLong = bombs::jpeg(QSize(16, 16));
    // Two bytes of start marker and two of segment marker come first, so the big-endian segment
    // length is at offset 4.
    qToBigEndian(quint16(0xffff), jpegTooLong.data() + 4);  // the first segment after the start
    QByteArray webpTooLong = bombs::webp(QSize(16, 16));
    // "RIFF", the file size, "WEBP" and the chunk's name take four bytes each, so the
    // little-endian chunk length is at offset 16.
    qToLittleEndian(quint32(1000), webpTooLong.data() + 16);
    QTest::newRow("PNG") << small << false << QSize(600, 300) << qint64(0);
    // The closing chunk is 12 bytes: length, type and checksum, with no data. Without it the other
    // chunks are still whole, so the headers count as readable.
    QTest::newRow("PNG without its end") << small.chopped(12) << false << QSize(600, 300) << qint64(0);
    QTest::newRow("PNG chunk longer than the body")
        << bombs::pngWithChunk("tEXt", 0x50800000u, QByteArray("Comment\0x", 9)) << true << QSize() << qint64(0);
    // The low bits say 9, the true length of the data. Code that dropped or misread the top bit
    // would take this chunk for a fitting one.
    QTest::newRow("PNG chunk length past 2^31")
        << bombs::pngWithChunk("tEXt", 0x80000009u, QByteArray("Comment\0x", 9)) << true << QSize() << qint64(0);
    // 14 bytes are the closing chunk and two bytes of the checksum before it, so the last
    // remaining chunk is incomplete.
    QTest::newRow("PNG cut inside a chunk") << small.chopped(14) << true << QSize() << qint64(0);
    // Skips the 8-byte signature and the 25-byte header chunk (4 length, 4 type, 13 data, 4
    // checksum), then puts the signature back in front of the second chunk.
    QTest::newRow("PNG whose first chunk is not its header")
        << QByteArray("\x89PNG\r\n\x1a\n", 8) + small.mid(8 + 25) << true << QSize() << qint64(0);
    QTest::newRow("GIF") << bombs::gif(QSize(2, 3), QSize(1, 1)) << false << QSize(2, 3) << qint64(0);
    QTest::newRow("GIF frame beyond its screen")
        << bombs::gif(QSize(10, 10), QSize(839, 30719)) << false << QSize(839, 30719) << qint64(0);
    QTest::newRow("GIF cut inside a block") << bombs::gif(QSize(2, 3), QSize(1, 1)).chopped(4) << true << QSize()
                                            << qint64(0);
    // 4:2:0: six blocks of 64 two-byte coefficients for each 16 x 16 pixels.
    QTest::newRow("progressive JPEG") << bombs::jpeg(QSize(16, 16)) << false << QSize(16, 16) << qint64(6 * 128);
    // Three full-size components of 4096 / 8 = 512 blocks each way, at 128 bytes a block:
    // 100,663,296 bytes, more than the image itself.
    QTest::newRow("progressive JPEG 4:4:4 at the budget")
        << bombs::jpeg(QSize(4096, 4096), true) << false << QSize(4096, 4096) << qint64(3) * 512 * 512 * 128;
    QTest::newRow("JPEG segment longer than the body") << jpegTooLong << true << QSize() << qint64(0);
    QTest::newRow("WebP canvas") << bombs::webp(QSize(16384, 16384)) << false << QSize(16384, 16384) << qint64(0);
    // Lossy and lossless streams store their size in headers of different layouts, so each has its
    // row.
    QTest::newRow("lossy WebP") << bombs::webpLossy(QSize(300, 200)) << false << QSize(300, 200) << qint64(0);
    QTest::newRow("lossless WebP") << bombs::webpLossless(QSize(300, 200)) << false << QSize(300, 200) << qint64(0);
    QTest::newRow("WebP chunk longer than the body") << webpTooLong << true << QSize() << qint64(0);
    QTest::newRow("not an image") << QByteArray("hello") << true << QSize() << qint64(0);
}

void TestNetworkImage::headersAreCheckedBeforeAnyReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, broken);
    QFETCH(QSize, size);
    QFETCH(qint64, workingBytes);
    const NetworkImage::Declared head = NetworkImage::declared(bytes);
    QCOMPARE(head.broken, broken);
    // The size and working bytes of a broken body are not compared, so those columns say nothing
    // in such rows. What counts is that decode() refuses the body too.
    if (broken) {
        QVERIFY(NetworkImage::decode(bytes).isNull());
        return;
    }
    QCOMPARE(head.size, size);
    QCOMPARE(head.workingBytes, workingBytes);
}

// The same refusals through load(), from the address to the result. Both requests arrive, so the
// refusal is made on the body and not on the address.
void TestNetworkImage::refusedImagesLoadAsNull()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/bomb.png", FakeBackend::Response::raw(200, bombs::png(QSize(20000, 20000), false), "image/png"));
    backend.on("GET", "/file.svg", FakeBackend::Response::raw(200, bombs::svgReadingFile("file:///etc/hostname"),
                                                              "image/svg+xml"));
    const QString base = backend.baseUrl().toString();
    QVERIFY(awaitSync(NetworkImage::load(base + "/bomb.png")).isNull());
    QVERIFY(awaitSync(NetworkImage::load(base + "/file.svg", {.decodeWidth = 64})).isNull());
    QCOMPARE(backend.requests().size(), 2);
}

void TestNetworkImage::oneTransferForManyCallers()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/icon.png", FakeBackend::Response::raw(200, png(QSize(64, 64)), "image/png"));
    const QString address = backend.baseUrl().toString() + "/icon.png";
    const NetworkImage::Options options{.decodeWidth = 32, .decodeHeight = 32};
    // Sized in advance and not changed in length later: each coroutine holds a reference to its
    // slot.
    QList<QImage> got(10);
    int done = 0;
    std::vector<QCoro::Task<void>> tasks;
    // All ten loads start before the event loop runs again, so they overlap and can share one
    // transfer.
    for (QImage &slot : got) {
        tasks.push_back([](QString address, NetworkImage::Options options, QImage &slot, int &done) -> QCoro::Task<void> {
            slot = co_await NetworkImage::load(address, options);
            ++done;
        }(address, options, slot, done));
    }
    QTRY_COMPARE(done, 10);
    for (const QImage &image : std::as_const(got))
        QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(backend.requests().size(), 1);
    // A caller that comes later is given the decoded image; another size is another decode.
    QCOMPARE(awaitSync(NetworkImage::load(address, options)).size(), QSize(32, 32));
    QCOMPARE(backend.requests().size(), 1);
    // The full size needs a new request as well: the answer to the earlier one is not used again
    // for another size.
    QCOMPARE(awaitSync(NetworkImage::load(address)).size(), QSize(64, 64));
    QCOMPARE(backend.requests().size(), 2);
}

// Two callers share one transfer and one owner goes. Its caller gets null at once while the other
// still gets the image, from a single request.
void TestNetworkImage::oneOwnerGoneLeavesTheOthers()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/icon.png", FakeBackend::Response::raw(200, png(QSize(8, 8)), "image/png"));
    const QString address = backend.baseUrl().toString() + "/icon.png";
    auto leaving = std::make_unique<QObject>();
    QObject staying;
    bool leftDone = false;
    bool stayedDone = false;
    // This one starts as a real image and the other as null, so both final checks prove an
    // assignment.
    QImage left(1, 1, QImage::Format_ARGB32);
    QImage stayed;
    auto wait = [](QString address, const QObject *owner, bool &done, QImage &got) -> QCoro::Task<void> {
        got = co_await NetworkImage::load(address, {}, owner);
        done = true;
    };
    auto first = wait(address, leaving.get(), leftDone, left);
    auto second = wait(address, &staying, stayedDone, stayed);
    leaving.reset();  // before the transfer has even begun
    QTRY_VERIFY(leftDone);
    QVERIFY(left.isNull());
    QTRY_VERIFY(stayedDone);
    QCOMPARE(stayed.size(), QSize(8, 8));
    QCOMPARE(backend.requests().size(), 1);
}

// The decode has a time limit separate from that of the transfer. With 0 ms the caller gets null
// although the image is valid and within the budget.
void TestNetworkImage::decodeBeyondItsTimeIsNotWaitedFor()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("GET", "/large.png", FakeBackend::Response::raw(200, bombs::png(QSize(4096, 4096)), "image/png"));
    const QString address = backend.baseUrl().toString() + "/large.png";
    // No time at all for a decode of 16 M pixels; with the usual time it decodes.
    QVERIFY(awaitSync(NetworkImage::load(address, {.decodeTimeout = std::chrono::milliseconds(0)})).isNull());
    // The null result of the first load does not stand in the way of a later one.
    QCOMPARE(awaitSync(NetworkImage::load(address)).size(), QSize(4096, 4096));
}

// The moc file is included after this because the Q_OBJECT class is defined in a .cpp and not in a
// header.
LARK_TEST_MAIN(TestNetworkImage)
#include "tst_network_image.moc"
