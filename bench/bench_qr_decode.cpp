// Decoding one 640 x 480 camera frame, as the scanner's worker does for every frame it takes: a frame
// with a workspace QR code held up in it, and one without a code (most frames). Goal: under 30 ms
// each on one core, so the scanner keeps up with the camera.

#include "plugins/native/qr_decoder.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QColor>
#include <QCoreApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

// A desk in soft light with some grain: what the camera sees behind the code.
QImage scene()
{
    QImage frame(640, 480, QImage::Format_RGB32);
    QPainter p(&frame);
    QLinearGradient light(0, 0, 640, 480);
    light.setColorAt(0, QColor(0xB8, 0xA8, 0x96));
    light.setColorAt(1, QColor(0x5E, 0x52, 0x48));
    p.fillRect(frame.rect(), light);
    QRandomGenerator grain(42);
    for (int i = 0; i < 4000; ++i) {
        const int v = int(grain.bounded(60));
        p.fillRect(QRect(int(grain.bounded(640)), int(grain.bounded(480)), 2, 2), QColor(v, v, v, 60));
    }
    p.setPen(QPen(QColor(0x30, 0x28, 0x22), 6));
    p.drawLine(40, 420, 600, 380);
    return frame;
}

QImage withCode(const QString &text)
{
    QImage frame = scene();
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4)
                                      .encode(text.toStdString(), 0, 0);
    QImage code(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            code.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QPainter p(&frame);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Held a little tilted, 220 points across, off centre.
    p.translate(330, 230);
    p.rotate(8);
    p.drawImage(QRectF(-110, -110, 220, 220), code);
    return frame;
}

void decodeFrame(benchmark::State &state, const QImage &frame, int expected)
{
    for (auto _ : state) {
        const QStringList found = plugins::QrDecoder::decode(plugins::QrDecoder::luminance(frame));
        if (found.size() != expected) {
            state.SkipWithError("unexpected number of codes");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_DecodeFrameWithCode(benchmark::State &state)
{
    static const QImage frame = withCode(QStringLiteral("https://app.example.com/pair?t=pair_Zx81kQm2vB7c"));
    decodeFrame(state, frame, 1);
}
BENCHMARK(BM_DecodeFrameWithCode)->Unit(benchmark::kMillisecond);

void BM_DecodeFrameWithoutCode(benchmark::State &state)
{
    static const QImage frame = scene();
    decodeFrame(state, frame, 0);
}
BENCHMARK(BM_DecodeFrameWithoutCode)->Unit(benchmark::kMillisecond);

}  // namespace

// The decoder's library is found beside the program, which needs an application object.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return BenchMain::run(argc, argv);
}
