// The QR scanner's native side on the real decode path: QR codes drawn by libqrencode, shown to it by
// a still camera in place of the desktop's, decoded by ZXing on its worker and carried with the
// preview frames and errors over the events channel to the client.
#include "support/test_main.h"

#include "plugins/client/plugin_exception.h"
#include "plugins/client/qr_scanner_client.h"
#include "plugins/native/qr_decoder.h"
#include "plugins/native/qr_scanner_native.h"
#include "support/await_sync.h"
#include "support/qr_frames.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Waits for the task and hands back the code of a PluginException. A task that ends normally gives
// an empty string, so comparing the result with a code also fails when nothing was thrown. Other
// exception types pass through to the test.
QString failureCode(QCoro::Task<void> task)
{
    try {
        awaitSync(std::move(task));
    } catch (const plugins::PluginException &e) {
        return e.code();
    }
    return {};
}

// Both ends of the scanner on a private messenger, with the test's camera.
struct Scanner {
    // The order of these members matters. The messenger and the camera come first because the two
    // ends below use them in their initialisers. Destruction runs in reverse, so both ends go
    // before the messenger whose address they were given.
    engine::BinaryMessenger messenger;
    qrtest::Camera camera;
    plugins::QrScannerNative native{&messenger, camera.factory()};
    plugins::QrScannerClient client{&messenger};
};

}  // namespace

// The class stands in a .cpp file, so the code that moc makes for Q_OBJECT is included at the
// bottom.
class TestQrScannerNative : public QObject {
    Q_OBJECT
private slots:
    void decoderReadsQrCodesOnly_data();
    void decoderReadsQrCodesOnly();
    void detectionsReachTheClient_data();
    void detectionsReachTheClient();
    void previewFramesAreAtMost640Wide();
    void stopEndsDetectionsAndFrames();
    void torchOnlyWhereTheCameraHasOne();
    void cameraFailuresCarryTheirCode();
    void desktopWithoutCameraIsUnsupported();
};

void TestQrScannerNative::decoderReadsQrCodesOnly_data()
{
    QTest::addColumn<QImage>("frame");
    QTest::addColumn<QStringList>("found");
    // The found column is a whole list, so a code reported twice fails a row just as a wrong text
    // does.
    QTest::newRow("a pair token") << qrtest::frame("pair_abc") << QStringList{"pair_abc"};
    QTest::newRow("spaces kept") << qrtest::frame("  pair_abc  ") << QStringList{"  pair_abc  "};
    QTest::newRow("a link, UTF-8") << qrtest::frame("https://app.example.com/pair?t=pair_x&n=Café")
                                   << QStringList{"https://app.example.com/pair?t=pair_x&n=Café"};
    QTest::newRow("no code") << qrtest::frame() << QStringList{};
    // This frame has been through luminance() once already, and the test applies it again. The row
    // holds only if a second pass leaves the code readable.
    QTest::newRow("a grey frame as it is") << plugins::QrDecoder::luminance(qrtest::frame("grey")) << QStringList{"grey"};
    // A null image passes through both luminance() and decode() and must come out as an empty
    // list.
    QTest::newRow("null") << QImage() << QStringList{};
}

void TestQrScannerNative::decoderReadsQrCodesOnly()
{
    QFETCH(QImage, frame);
    QFETCH(QStringList, found);
    QCOMPARE(plugins::QrDecoder::decode(plugins::QrDecoder::luminance(frame)), found);
}

void TestQrScannerNative::detectionsReachTheClient_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("token") << "pair_abc";
    // Text that does not look like a pair token must reach the client as well; the scanner does
    // not filter by content.
    QTest::newRow("foreign") << "hello";
}

void TestQrScannerNative::detectionsReachTheClient()
{
    QFETCH(QString, text);
    Scanner s;
    QSignalSpy detected(&s.client, &plugins::QrScannerClient::detected);
    // The blank frame is set before the start, so the first frames decoded hold no code.
    s.camera.show(qrtest::frame());
    awaitSync(s.client.start());
    QVERIFY(s.client.isRunning());
    QVERIFY(s.native.isRunning());
    // Frames without a code are decoded and give nothing.
    QTRY_VERIFY(s.native.decodedFrames() >= 2);
    // The zero means something only after the wait above: two frames have been decoded by now and
    // neither was reported.
    QCOMPARE(detected.count(), 0);

    s.camera.show(qrtest::frame(text));
    // At least one, not exactly one, because the camera goes on showing the same still frame while
    // the test waits.
    QTRY_VERIFY(detected.count() >= 1);
    QCOMPARE(detected.first().first().toStringList(), QStringList{text});
}

void TestQrScannerNative::previewFramesAreAtMost640Wide()
{
    Scanner s;
    QSignalSpy frames(&s.client, &plugins::QrScannerClient::frameArrived);
    // Twice the width limit: 1280x960 has to arrive as 640x480, with the proportions kept.
    QImage big = qrtest::frame().scaled(1280, 960);
    big.setPixelColor(0, 0, Qt::red);
    s.camera.show(big);
    awaitSync(s.client.start());
    QTRY_VERIFY(frames.count() >= 2);
    const QImage preview = frames.first().first().value<QImage>();
    QCOMPARE(preview.size(), QSize(640, 480));

    // A small frame keeps its size and its pixels.
    frames.clear();
    const QImage small = qrtest::frame().scaled(320, 240);
    s.camera.show(small);
    // Frames of the big picture can still arrive after the clear, so the wait looks at the width
    // of the latest frame and not just at the count.
    QTRY_VERIFY(frames.count() >= 1 && frames.last().first().value<QImage>().width() == 320);
    QCOMPARE(frames.last().first().value<QImage>().convertToFormat(QImage::Format_RGB32).pixel(10, 10),
             small.pixel(10, 10));
}

void TestQrScannerNative::stopEndsDetectionsAndFrames()
{
    Scanner s;
    QSignalSpy detected(&s.client, &plugins::QrScannerClient::detected);
    QSignalSpy frames(&s.client, &plugins::QrScannerClient::frameArrived);
    s.camera.show(qrtest::frame("pair_abc"));
    awaitSync(s.client.start());
    // A detection before the stop shows that the whole path was running, so the silence checked
    // later comes from the stop.
    QTRY_VERIFY(detected.count() >= 1);
    awaitSync(s.client.stop());
    QVERIFY(!s.client.isRunning());
    QVERIFY(!s.camera.isRunning());
    // Delivers what was already queued when the scanner stopped, so that it is not counted against
    // the quiet period below.
    QCoreApplication::processEvents();
    detected.clear();
    frames.clear();
    const int decoded = s.native.decodedFrames();
    // Long enough for about five more frames if the camera were still running.
    QTest::qWait(5 * plugins::StillFrameSource::kFrameIntervalMs);
    QCOMPARE(detected.count(), 0);
    QCOMPARE(frames.count(), 0);
    QCOMPARE(s.native.decodedFrames(), decoded);

    // It starts again, with a new camera run.
    awaitSync(s.client.start());
    QCOMPARE(s.camera.starts(), 2);
    // The spy was cleared after the stop, so this detection belongs to the second run.
    QTRY_VERIFY(detected.count() >= 1);
}

void TestQrScannerNative::torchOnlyWhereTheCameraHasOne()
{
    Scanner s;
    s.camera.show(qrtest::frame());
    // Not running: nothing happens, nothing fails.
    awaitSync(s.client.toggleTorch());
    QVERIFY(!s.client.torchOn());

    awaitSync(s.client.start());
    QVERIFY(!s.client.hasTorch());
    awaitSync(s.client.toggleTorch());
    QVERIFY(!s.client.torchOn());
    // Looks at the camera's own side too: the client's flag alone would not show whether the torch
    // was switched.
    QVERIFY(!s.camera.source()->torch());
    awaitSync(s.client.stop());

    // The torch is added between two runs, and the client is asked about it only after the next
    // start.
    s.camera.setHasTorch(true);
    awaitSync(s.client.start());
    QVERIFY(s.client.hasTorch());
    awaitSync(s.client.toggleTorch());
    QVERIFY(s.client.torchOn());
    QVERIFY(s.camera.source()->torch());
    awaitSync(s.client.toggleTorch());
    QVERIFY(!s.camera.source()->torch());
}

void TestQrScannerNative::cameraFailuresCarryTheirCode()
{
    Scanner s;
    // The failure is set before the start, so it comes back as an exception from start() itself.
    s.camera.setFailure("permissionDenied");
    QCOMPARE(failureCode(s.client.start()), QString("permissionDenied"));
    QVERIFY(!s.client.isRunning());

    // A camera lost while running: the client hears of it with its code.
    s.camera.setFailure({});
    awaitSync(s.client.start());
    // Created after the refused start, so it counts just the loss of the running camera.
    QSignalSpy failed(&s.client, &plugins::QrScannerClient::failed);
    // Raised by hand on the source, as if the device had gone. Of its two arguments the test
    // follows only the code to the client.
    emit s.camera.source()->failed("genericError", "unplugged");
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QString("genericError"));
    QVERIFY(!s.client.isRunning());
}

void TestQrScannerNative::desktopWithoutCameraIsUnsupported()
{
    if (plugins::CameraFrameSource::hasCamera())
        QSKIP("This machine has a camera");
    engine::BinaryMessenger messenger;
    // No camera factory is given here, unlike in Scanner, so the desktop's own source is used.
    plugins::QrScannerNative native(&messenger);
    const plugins::QrScannerClient client(&messenger);
    QVERIFY(!awaitSync(client.hasCamera()));
    QCOMPARE(failureCode(client.start()), QString("unsupported"));
    // After the refused start these two must still finish quietly; an exception from either would
    // fail the test.
    awaitSync(client.toggleTorch());
    awaitSync(client.stop());
}

LARK_TEST_MAIN(TestQrScannerNative)
#include "tst_qr_scanner_native.moc"
