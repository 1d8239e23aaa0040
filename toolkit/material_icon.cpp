#include "toolkit/material_icon.h"

#include "toolkit/pixel_cache.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResource>
#include <QSet>
#include <QTextLayout>
#include <cmath>

namespace {

// The installed family's TrueType file, when there is one: fontconfig prefers the family's WOFF2
// file, which FreeType would decompress (brotli) again on every start.
const QString kInstalledFile =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
const QString kOutlinedResource = QStringLiteral(":/toolkit/icon_fonts/material-icons-outlined.ttf");

const QString &family()
{
    static const QString name = [] {
        if (QFile::exists(kInstalledFile)) {
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(kInstalledFile));
            if (!families.isEmpty())
                return families.first();
        }
        if (QFontDatabase::hasFamily(QStringLiteral("Material Icons")))
            return QStringLiteral("Material Icons");
        return QString();
    }();
    return name;
}

// The outlined style of the same icons, built into the toolkit; empty when it cannot be loaded.
const QString &outlinedFamily()
{
    static const QString name = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Material Icons Outlined")))
            return QStringLiteral("Material Icons Outlined");
        // Read in place: the resource is stored uncompressed, and a copy would only add memory.
        const QResource resource(kOutlinedResource);
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                              qsizetype(resource.size()))
                                    : resource.uncompressedData();
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(data));
        return families.isEmpty() ? QString() : families.first();
    }();
    return name;
}

QFont iconFont(const QString &fontFamily, qreal pixelSize)
{
    QFont f(fontFamily);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Whether the font draws the name as one glyph, which does not depend on the size; it is laid out at
// the size the icon is drawn at, so that no face is loaded only for the question.
bool isSingleGlyph(const QString &fontFamily, const QString &name, qreal size)
{
    static QHash<QString, bool> cache;
    const QString key = fontFamily + QLatin1Char('/') + name;
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QTextLayout layout(name, iconFont(fontFamily, size));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += int(run.glyphIndexes().size());
    const bool single = glyphs == 1;
    cache.insert(key, single);
    return single;
}

struct Resolved {
    QString family;
    QString ligature;
};

// The font and the name it knows: an "_outlined" icon from the outlined font (its plain name there);
// the given name from the regular font (which also has the old "_outline" glyphs); the plain name
// for the "_rounded" and "_sharp" styles, which are not installed.
Resolved resolve(const QString &name, qreal size = 24)
{
    if (name.isEmpty() || !MaterialIcons::available())
        return {};
    const QString outlined = QStringLiteral("_outlined");
    if (name.endsWith(outlined)) {
        const QString plain = name.left(name.size() - outlined.size());
        if (!outlinedFamily().isEmpty() && isSingleGlyph(outlinedFamily(), plain, size))
            return {outlinedFamily(), plain};
        return {};
    }
    if (isSingleGlyph(family(), name, size))
        return {family(), name};
    for (const char *suffix : {"_rounded", "_sharp", "_outline"}) {
        const QString s = QLatin1String(suffix);
        if (name.endsWith(s)) {
            const QString plain = name.left(name.size() - s.size());
            if (s == QLatin1String("_outline") && !outlinedFamily().isEmpty()
                && isSingleGlyph(outlinedFamily(), plain, size))
                return {outlinedFamily(), plain};
            if (s != QLatin1String("_outline") && isSingleGlyph(family(), plain, size))
                return {family(), plain};
        }
    }
    return {};
}

QString plainName(QString name)
{
    for (const char *suffix : {"_rounded", "_outlined", "_sharp", "_outline"}) {
        if (name.endsWith(QLatin1String(suffix))) {
            name.chop(int(qstrlen(suffix)));
            break;
        }
    }
    return name;
}

// A long bar through two plates on either side, its ends showing past them.
QPainterPath barbellMark()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(0.5, 11, 23, 2), 1, 1);
    for (const bool left : {true, false}) {
        const auto x = [left](qreal from, qreal width) { return left ? from : 24 - from - width; };
        QPainterPath big, small;
        big.addRoundedRect(QRectF(x(3, 2.6), 4, 2.6, 16), 1.1, 1.1);
        small.addRoundedRect(QRectF(x(6.2, 2.2), 6.5, 2.2, 11), 1, 1);
        p = p.united(big).united(small);
    }
    return p;
}

// A round bell on a flat foot under a thick handle with a window through it.
QPainterPath kettlebellMark()
{
    QPainterPath handle, window, body, foot;
    handle.addRoundedRect(QRectF(5.5, 2, 13, 11), 5.5, 5.5);
    window.addRoundedRect(QRectF(8.3, 4.6, 7.4, 6.4), 3.2, 3.2);
    body.addEllipse(QPointF(12, 14.5), 7.5, 7.5);
    foot.addRect(QRectF(0, 21, 24, 3));
    return handle.subtracted(window).united(body.subtracted(foot));
}

// A loop band, tilted and stretched: a flat elastic ring.
QPainterPath bandMark()
{
    QPainterPath outer, inner;
    outer.addEllipse(QPointF(0, 0), 10.5, 6);
    inner.addEllipse(QPointF(0, 0), 7.6, 3.4);
    return QTransform().translate(12, 12).rotate(-30).map(outer.subtracted(inner));
}

// Marks the icon font lacks, drawn from paths of our own in the font's 24-unit box.
const QPainterPath *drawnMark(const QString &name)
{
    static const QHash<QString, QPainterPath> marks = [] {
        QHash<QString, QPainterPath> all;
        // An apple: two lobes whose meeting leaves the dip at the top and bottom, a bite on the
        // right and a leaf above.
        QPainterPath left, right, bite, leaf;
        left.addEllipse(QPointF(9.3, 14.4), 5.7, 7.0);
        right.addEllipse(QPointF(14.7, 14.4), 5.7, 7.0);
        bite.addEllipse(QPointF(21.6, 11.4), 3.3, 3.3);
        QPainterPath body = left.united(right).subtracted(bite);
        QPainterPath leafShape;
        leafShape.addEllipse(QPointF(0, 0), 1.7, 3.3);
        leaf = QTransform().translate(14.3, 4.3).rotate(40).map(leafShape);
        all.insert(QStringLiteral("apple"), body.united(leaf));
        all.insert(QStringLiteral("barbell"), barbellMark());
        all.insert(QStringLiteral("kettlebell"), kettlebellMark());
        all.insert(QStringLiteral("resistance_band"), bandMark());
        return all;
    }();
    const auto it = marks.constFind(name);
    return it == marks.constEnd() ? nullptr : &*it;
}

Qt::LayoutDirection directionOf(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    if (device && device->devType() == QInternal::Widget)
        return static_cast<const QWidget *>(device)->layoutDirection();
    return painter.layoutDirection();
}

}  // namespace

bool MaterialIcons::isDirectional(const QString &name)
{
    // Up, down and round arrows, media controls (play, fast forward) and two-way arrows read the
    // same either way, so they are not here.
    static const QSet<QString> directional = {
        QStringLiteral("arrow_back"),
        QStringLiteral("arrow_back_ios"),
        QStringLiteral("arrow_back_ios_new"),
        QStringLiteral("arrow_forward"),
        QStringLiteral("arrow_forward_ios"),
        QStringLiteral("arrow_left"),
        QStringLiteral("arrow_right"),
        QStringLiteral("arrow_right_alt"),
        QStringLiteral("arrow_circle_left"),
        QStringLiteral("arrow_circle_right"),
        QStringLiteral("chevron_left"),
        QStringLiteral("chevron_right"),
        QStringLiteral("navigate_before"),
        QStringLiteral("navigate_next"),
        QStringLiteral("keyboard_arrow_left"),
        QStringLiteral("keyboard_arrow_right"),
        QStringLiteral("keyboard_double_arrow_left"),
        QStringLiteral("keyboard_double_arrow_right"),
        QStringLiteral("keyboard_backspace"),
        QStringLiteral("keyboard_tab"),
        QStringLiteral("first_page"),
        QStringLiteral("last_page"),
        QStringLiteral("subdirectory_arrow_left"),
        QStringLiteral("subdirectory_arrow_right"),
        QStringLiteral("backspace"),
        QStringLiteral("send"),
        QStringLiteral("reply"),
        QStringLiteral("reply_all"),
        QStringLiteral("forward"),
        QStringLiteral("undo"),
        QStringLiteral("redo"),
        QStringLiteral("login"),
        QStringLiteral("logout"),
        QStringLiteral("exit_to_app"),
    };
    return directional.contains(plainName(name));
}

bool MaterialIcons::mirrors(const QString &name, Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft && isDirectional(name);
}

void MaterialIcons::loadFonts()
{
    family();
    outlinedFamily();
}

bool MaterialIcons::available()
{
    return !family().isEmpty();
}

QFont MaterialIcons::font(qreal pixelSize)
{
    return iconFont(family(), pixelSize);
}

bool MaterialIcons::has(const QString &name)
{
    return !resolve(name).ligature.isEmpty() || drawnMark(plainName(name));
}

QString MaterialIcons::fontFamilyOf(const QString &name)
{
    return resolve(name).family;
}

QString MaterialIcons::outlinedFontFamily()
{
    return outlinedFamily();
}

void MaterialIcons::paint(QPainter &painter, const QRectF &rect, const QString &name, qreal size, const QColor &color)
{
    const Resolved resolved = resolve(name, size);
    const QString &glyph = resolved.ligature;
    if (glyph.isEmpty()) {
        if (const QPainterPath *mark = drawnMark(plainName(name))) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            const qreal scale = size / 24.0;
            painter.translate(rect.center() - QPointF(12 * scale, 12 * scale));
            painter.scale(scale, scale);
            painter.fillPath(*mark, color);
            painter.restore();
        }
        return;
    }
    const bool mirrored = mirrors(name, directionOf(painter));
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const auto draw = [&](QPainter &p) {
        p.save();
        p.setLayoutDirection(direction);
        if (mirrored) {
            const qreal mid = rect.center().x();
            p.translate(mid, 0);
            p.scale(-1, 1);
            p.translate(-mid, 0);
        }
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(iconFont(resolved.family, size));
        p.setPen(color);
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, glyph);
        p.restore();
    };
    // Shaping a ligature name and blending its glyph on every paint cost more than a copy of the
    // glyph drawn once; the margin keeps ink that reaches past the box.
    const int margin = int(std::ceil(size / 4));
    const QString key = QStringLiteral("icon:%1/%2:%3:%4x%5:%6:%7")
                            .arg(resolved.family, glyph)
                            .arg(size)
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(color.rgba(), 0, 16)
                            .arg(int(mirrored) + 2 * int(direction == Qt::RightToLeft));
    if (!PixelCache::paint(painter, rect, margin, key, draw))
        draw(painter);
}

QIcon MaterialIcons::icon(const QString &name, qreal size, const QColor &color)
{
    const int side = std::max(1, int(std::ceil(size)));
    QPixmap pm(side * 2, side * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        paint(p, QRectF(0, 0, side, side), name, size, color);
    }
    return QIcon(pm);
}

MaterialIcon::MaterialIcon(const QString &name, qreal size, const QColor &color, QWidget *parent)
    : QWidget(parent), m_name(name), m_size(size), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MaterialIcon::setName(const QString &name)
{
    m_name = name;
    update();
}

void MaterialIcon::setIconSize(qreal size)
{
    m_size = size;
    updateGeometry();
    update();
}

void MaterialIcon::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize MaterialIcon::sizeHint() const
{
    const int s = int(std::ceil(m_size));
    return QSize(s, s);
}

void MaterialIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    MaterialIcons::paint(p, rect(), m_name, m_size, m_color);
}
