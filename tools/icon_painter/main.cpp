// Paints the app's icon images: one Larkspan mark (a lark's wing rising over a bridge span) in nine
// variations, from the plain tiers through colour and rings to gold. Writes
// <out>/branding/app_icon.png and <out>/branding/tiers/<id>.png at 512 x 512, and the sidebar's copy
// of the app icon, <out>/branding/app_icon_108.png, at three times its drawn size.
//
//   icon_painter app/assets
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>

namespace {

constexpr int kSize = 512;

struct Look {
    QString id;
    QList<QColor> background;  // top-left to bottom-right; one colour for a flat fill
    QList<QColor> mark;        // the wing and the span, top to bottom
    QColor glow;               // a soft light behind the mark; transparent for none
    int rings = 0;             // orbit rings around the mark
    QColor ring;
    bool sparkles = false;
    bool frame = false;        // a thin inner border in the ring colour
};

QBrush gradient(const QList<QColor> &stops, QPointF from, QPointF to)
{
    if (stops.size() == 1)
        return stops.first();
    QLinearGradient g(from, to);
    for (int i = 0; i < stops.size(); ++i)
        g.setColorAt(qreal(i) / (stops.size() - 1), stops[i]);
    return g;
}

// The wing: a crescent sweeping up to the right, its tip cut like a feather.
QPainterPath wing()
{
    QPainterPath p;
    p.moveTo(150, 318);
    p.cubicTo(170, 228, 250, 150, 378, 126);
    p.cubicTo(350, 160, 336, 186, 330, 214);
    p.cubicTo(370, 200, 394, 196, 410, 198);
    p.cubicTo(352, 236, 300, 284, 262, 318);
    p.closeSubpath();
    return p;
}

// The span: a shallow arch under the wing, its feet on one line.
QPainterPath span()
{
    QPainterPath p;
    p.moveTo(118, 392);
    p.cubicTo(180, 334, 332, 334, 394, 392);
    p.lineTo(394, 408);
    p.cubicTo(332, 362, 180, 362, 118, 408);
    p.closeSubpath();
    QPainterPath base;
    base.addRoundedRect(QRectF(108, 392, 296, 22), 11, 11);
    return p.united(base);
}

void paintIcon(QImage &image, const Look &look)
{
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF all(0, 0, kSize, kSize);
    p.fillRect(all, gradient(look.background, all.topLeft(), all.bottomRight()));

    if (look.glow.alpha() > 0) {
        QRadialGradient g(QPointF(256, 250), 230);
        g.setColorAt(0, look.glow);
        QColor clear = look.glow;
        clear.setAlpha(0);
        g.setColorAt(1, clear);
        p.fillRect(all, g);
    }

    const QPointF centre(256, 268);
    for (int i = 0; i < look.rings; ++i) {
        QPen pen(look.ring, 10 - i * 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal rx = 196 + i * 22;
        const qreal ry = 112 + i * 20;
        p.save();
        p.translate(centre);
        p.rotate(-18 + i * 14);
        // An open orbit: the gap sits behind the wing tip.
        p.drawArc(QRectF(-rx, -ry, 2 * rx, 2 * ry), (40 + i * 25) * 16, 300 * 16);
        p.restore();
    }

    p.setPen(Qt::NoPen);
    p.setBrush(gradient(look.mark, QPointF(0, 120), QPointF(0, 414)));
    p.drawPath(wing());
    p.drawPath(span());

    if (look.sparkles) {
        p.setBrush(look.ring);
        const QList<QPointF> spots{{402, 110}, {118, 174}, {430, 318}, {92, 300}};
        const QList<qreal> radii{16, 10, 9, 7};
        for (int i = 0; i < spots.size(); ++i) {
            const qreal r = radii[i];
            QPainterPath star;
            const QPointF c = spots[i];
            star.moveTo(c + QPointF(0, -2.4 * r));
            star.quadTo(c, c + QPointF(2.4 * r, 0));
            star.quadTo(c, c + QPointF(0, 2.4 * r));
            star.quadTo(c, c + QPointF(-2.4 * r, 0));
            star.quadTo(c, c + QPointF(0, -2.4 * r));
            p.drawPath(star);
        }
    }

    if (look.frame) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look.ring, 8));
        p.drawRoundedRect(all.adjusted(20, 20, -20, -20), 96, 96);
    }
}

QList<Look> looks()
{
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor ink(0x1F, 0x1B, 0x18);
    const QColor coral(0xE8, 0x62, 0x3A);
    const QColor gold(0xF2, 0xC2, 0x4B);
    return {
        // The app's own icon: coral with a white mark.
        {"default", {QColor(0xF0, 0x7A, 0x4E), QColor(0xD9, 0x4F, 0x2C)}, {white}, QColor(255, 255, 255, 40), 0, {}, false, false},
        // Plain: ink on paper.
        {"starter", {QColor(0xF4, 0xF1, 0xEC)}, {ink}, Qt::transparent, 0, {}, false, false},
        // First colour: the coral mark on paper.
        {"first", {QColor(0xF7, 0xF2, 0xEA)}, {QColor(0xF0, 0x7A, 0x4E), coral}, Qt::transparent, 0, {}, false, false},
        {"momentum", {QColor(0xFF, 0x8A, 0x5C), QColor(0xD9, 0x46, 0x7E)}, {white}, QColor(255, 255, 255, 36), 0, {}, false, false},
        {"traction", {QColor(0x4F, 0x86, 0xF7), QColor(0x2F, 0x4F, 0xC4)}, {white}, QColor(255, 255, 255, 30), 1,
         QColor(255, 255, 255, 150), false, false},
        {"growth", {QColor(0x3C, 0xC0, 0x8A), QColor(0x1D, 0x7A, 0x6A)}, {white}, QColor(255, 255, 255, 30), 2,
         QColor(255, 255, 255, 140), false, false},
        {"scale", {QColor(0x8B, 0x6C, 0xF0), QColor(0x3E, 0x2A, 0x9E)}, {white}, QColor(255, 255, 255, 30), 3,
         QColor(255, 255, 255, 130), true, false},
        {"unicorn", {QColor(0xFF, 0x8F, 0xC8), QColor(0x9B, 0x7B, 0xFF), QColor(0x4F, 0xD0, 0xE8)}, {white},
         QColor(255, 255, 255, 50), 2, QColor(255, 255, 255, 170), true, false},
        {"legend", {QColor(0x24, 0x20, 0x1C), QColor(0x0C, 0x0B, 0x0A)}, {QColor(0xFF, 0xE0, 0x8A), gold, QColor(0xB9, 0x82, 0x1E)},
         QColor(0xF2, 0xC2, 0x4B, 40), 3, QColor(0xE0, 0xAE, 0x3C), true, true},
    };
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: icon_painter <assets folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("branding/tiers"))) {
        err << "cannot create " << out.filePath(QStringLiteral("branding/tiers")) << "\n";
        return 1;
    }
    for (const Look &look : looks()) {
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        paintIcon(image, look);
        const QString path = look.id == QLatin1String("default")
                                 ? out.filePath(QStringLiteral("branding/app_icon.png"))
                                 : out.filePath(QStringLiteral("branding/tiers/") + look.id + QStringLiteral(".png"));
        // Opaque RGB keeps the files small; every icon fills its square.
        if (!image.convertToFormat(QImage::Format_RGB32).save(path, "PNG", 0)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
        // A start decodes this one, a fortieth of the pixels of the full icon.
        if (look.id == QLatin1String("default")) {
            const QString small = out.filePath(QStringLiteral("branding/app_icon_108.png"));
            const QImage scaled = image.convertToFormat(QImage::Format_RGB32)
                                      .scaled(108, 108, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!scaled.convertToFormat(QImage::Format_RGB32).save(small, "PNG", 0)) {
                err << "cannot write " << small << "\n";
                return 1;
            }
        }
    }
    return 0;
}
