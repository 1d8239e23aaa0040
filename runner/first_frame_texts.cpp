#include "runner/first_frame_texts.h"

#include <QAccessible>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace FirstFrameTexts {

namespace {

struct DrawnText {
    QString text;
    QFont font;
};

// Paints nothing and keeps each text item with the font it is drawn in: every widget draws its
// texts its own way (a label, a style, a text layout, a custom paint), and all of them end here.
// Claiming every feature keeps the painter from turning text into paths for this engine.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QRegion visible;  // of the widget painted, in its own coordinates
    QList<DrawnText> texts;
    bool glyphRunSeen = false;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty()) {
            // A glyph run carries glyphs but no characters.
            glyphRunSeen = glyphRunSeen || text.isEmpty();
            return;
        }
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRect onDevice = painter()->transform().mapRect(box).toAlignedRect();
        if (visible.intersects(onDevice.isEmpty() ? onDevice.adjusted(0, 0, 1, 1) : onDevice))
            texts.append({text, item.font()});
    }
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget *window) : m_window(window) {}
    TextRecorder recorder;

    QPaintEngine *paintEngine() const override { return const_cast<TextRecorder *>(&recorder); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_window->width();
        case PdmHeight:
            return m_window->height();
        case PdmWidthMM:
            return m_window->widthMM();
        case PdmHeightMM:
            return m_window->heightMM();
        case PdmNumColors:
            return m_window->colorCount();
        case PdmDepth:
            return m_window->depth();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_window->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_window->logicalDpiY();
        case PdmDevicePixelRatio:
            return int(m_window->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_window->devicePixelRatio() * devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget *m_window;
};

// What a widget that draws glyphs without characters shows, as its accessible name says it.
QString spokenText(QWidget *widget)
{
    const QVariant text = widget->property("text");
    if (text.canConvert<QString>() && !text.toString().trimmed().isEmpty())
        return text.toString();
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget))
        return accessible->text(QAccessible::Name);
    return {};
}

QJsonObject line(const DrawnText &drawn)
{
    return {
        {QStringLiteral("family"), drawn.font.family()},
        {QStringLiteral("pixelSize"), drawn.font.pixelSize()},
        {QStringLiteral("pointSize"), drawn.font.pointSizeF()},
        {QStringLiteral("weight"), drawn.font.weight()},
        {QStringLiteral("italic"), drawn.font.italic()},
        {QStringLiteral("text"), drawn.text},
    };
}

}  // namespace

bool write(QWidget *window, const QString &path)
{
    QFile file(path);
    if (!window || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    QList<QWidget *> widgets{window};
    widgets.append(children);
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // The part of the widget inside its parents and the window, not covered by its siblings.
        const QRegion visible = widget->visibleRegion();
        if (visible.isEmpty())
            continue;
        RecordingDevice device(window);
        device.recorder.visible = visible;
        // The widget alone: its children are recorded in their own turn.
        widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        QList<DrawnText> texts = device.recorder.texts;
        if (texts.isEmpty() && device.recorder.glyphRunSeen) {
            const QString spoken = spokenText(widget);
            if (!spoken.trimmed().isEmpty())
                texts.append({spoken, widget->font()});
        }
        for (const DrawnText &drawn : texts)
            file.write(QJsonDocument(line(drawn)).toJson(QJsonDocument::Compact) + '\n');
    }
    return file.error() == QFileDevice::NoError;
}

}  // namespace FirstFrameTexts
