/*
 * Paints a moving grey gradient in a rounded box whose size comes from a child widget. The child
 * stays laid out: sizeHint reads its hint and resizeEvent stretches it over the box, while a
 * graphics effect erases its pixels. The first show creates the controller, whose value
 * gradientPosition turns into the gradient's start, and each change of value asks for a repaint.
 */
#include "components/fernkit/src/skeletons/skeleton_filtered_widget.h"

#include "toolkit/animation_controller.h"

#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kRadius = 4;

// The child composited as destination under a flat colour in source-out mode: with a transparent
// colour nothing of the child is left.
class BlendColorFilterEffect : public QGraphicsEffect {
public:
    BlendColorFilterEffect(QColor color, QPainter::CompositionMode mode, QObject *parent)
        : QGraphicsEffect(parent), m_color(color), m_mode(mode)
    {
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
        if (source.isNull())
            return;
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&image);
            // Source-out keeps the fill multiplied by one minus the child's alpha, so a fill of
            // alpha 0 gives 0 at every pixel.
            p.setCompositionMode(m_mode);
            p.fillRect(image.rect(), m_color);
        }
        painter->save();
        // The pixmap and its offset are in device coordinates, so the painter's transform must be
        // dropped or it would apply twice.
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->restore();
    }

private:
    QColor m_color;
    QPainter::CompositionMode m_mode;
};
}  // namespace

SkeletonFilteredWidget::SkeletonFilteredWidget(QWidget *child, QWidget *parent) : View(parent), m_child(child)
{
    if (m_child) {
        m_child->setParent(this);
        m_child->setGraphicsEffect(
            new BlendColorFilterEffect(Qt::transparent, QPainter::CompositionMode_SourceOut, m_child));
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SkeletonFilteredWidget::sizeHint() const
{
    if (!m_child)
        return QSize(0, 0);
    return m_child->sizeHint().expandedTo(m_child->minimumSize()).expandedTo(QSize(0, 0));
}

double SkeletonFilteredWidget::gradientPosition() const
{
    // Before the first show there is no controller, and the gradient rests at -3.
    const double v = m_controller ? m_controller->value() : 0.0;
    return -3.0 + 13.0 * v;
}

void SkeletonFilteredWidget::firstShown()
{
    m_controller = new AnimationController(std::chrono::milliseconds(1500), this);
    connect(m_controller, &AnimationController::valueChanged, this, [this] { update(); });
    m_controller->repeat();
}

void SkeletonFilteredWidget::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}

void SkeletonFilteredWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Alignment x in [-1, 1] maps onto the box's width; beyond the ends the end colours hold.
    auto toX = [&box](double alignment) { return box.left() + (alignment + 1) / 2 * box.width(); };
    // The end stays at the left edge while the start moves. In a box 100 wide, position -3 runs
    // from x -100 to 0, so the box shows the flat end colour; position 1 runs from 100 to 0, with
    // the darkest band at 50.
    QLinearGradient gradient(QPointF(toX(gradientPosition()), box.center().y()), QPointF(toX(-1), box.center().y()));
    gradient.setColorAt(0.0, QColor(0, 0, 0, 0x0D));
    gradient.setColorAt(0.5, QColor(0, 0, 0, 0x1A));
    gradient.setColorAt(1.0, QColor(0, 0, 0, 0x0D));
    gradient.setSpread(QGradient::PadSpread);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, gradient);
}
