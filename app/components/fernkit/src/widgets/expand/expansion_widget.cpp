/*
 * Stacks a tappable header over a content area whose visible height follows an animation. A tap
 * calls toggle, which runs the controller forward or back; each value change makes the clip ask
 * the layout for a new height and the arrow repaint. Both read animationValue, so they move in
 * step. The controller is created in firstShown; before that the value is 0 and toggle does
 * nothing.
 */
#include "components/fernkit/src/widgets/expand/expansion_widget.h"

#include "components/fernkit/src/core/fernkit_theme.h"
#include "toolkit/animation_controller.h"
#include "toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

// The header's trailing arrow: points down while closed and turns half a circle as the panel opens.
class ExpansionWidget::Arrow : public QWidget {
public:
    // Has no parent at first; the header area's layout adopts it.
    explicit Arrow(ExpansionWidget *owner) : m_owner(owner)
    {
        setFixedSize(24, 24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moving the origin to the centre first makes the turn go round the icon's middle; a value
        // of 0.5 gives 90 degrees.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(180.0 * std::clamp(m_owner->animationValue(), 0.0, 1.0));
        MaterialIcons::paint(p, QRectF(-12, -12, 24, 24), QStringLiteral("expand_more"), 24,
                             FernkitTheme::of(this).onSurfaceVariant);
    }

private:
    ExpansionWidget *m_owner;
};

// Takes taps anywhere on the header, its transparent parts included.
class ExpansionWidget::HeaderArea : public QWidget {
public:
    HeaderArea(ExpansionWidget *owner, QWidget *header, QWidget *arrow) : QWidget(owner), m_owner(owner)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        if (header)
            layout->addWidget(header, 1);
        layout->addWidget(arrow, 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        // Accepting the press keeps it from going on to the parent, and makes this widget the one
        // that gets the release.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Any release clears the flag, and one outside the header does not toggle, so a press can
        // be called off by dragging away.
        const bool wasPressed = std::exchange(m_pressed, false);
        if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_owner->toggle();
    }

private:
    ExpansionWidget *m_owner;
    bool m_pressed = false;
};

// Shows the top share of the content, as tall as the animation says; it never scrolls.
class ExpansionWidget::ContentClip : public QWidget {
public:
    ContentClip(ExpansionWidget *owner, QWidget *content) : QWidget(owner), m_owner(owner), m_content(content)
    {
        if (m_content)
            m_content->setParent(this);
        // With a fixed vertical policy the column gives the clip just the height it reports, with
        // no stretching during a run.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    int fullHeight(int width) const
    {
        if (!m_content)
            return 0;
        // Wrapped text grows taller as it gets narrower, so height-for-width comes first; other
        // content uses its hint, raised to any minimum size set on it.
        if (m_content->hasHeightForWidth())
            return m_content->heightForWidth(width);
        return m_content->sizeHint().expandedTo(m_content->minimumSize()).height();
    }

    QSize sizeHint() const override
    {
        const int w = m_content ? m_content->sizeHint().width() : 0;
        // While the width is still 0, the content's hinted width stands in for it.
        return QSize(w, shownHeight(width() > 0 ? width() : w));
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return shownHeight(width); }

    void refresh()
    {
        updateGeometry();
        // Called directly as well, because no resize event follows when the clip's size stays the
        // same.
        place();
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    int shownHeight(int width) const
    {
        // Rounds up, so content with any height shows at least one pixel once the value leaves 0:
        // a full height of 101 at 0.5 gives 51.
        return int(std::ceil(fullHeight(width) * std::clamp(m_owner->animationValue(), 0.0, 1.0)));
    }
    void place()
    {
        // The content keeps its full height throughout and the shorter clip cuts off its bottom,
        // so it need not be laid out again at each step.
        if (m_content)
            m_content->setGeometry(0, 0, width(), fullHeight(width()));
    }

    ExpansionWidget *m_owner;
    QWidget *m_content;
};

ExpansionWidget::ExpansionWidget(QWidget *header, QWidget *content, std::chrono::milliseconds duration,
                                 QWidget *parent)
    : View(parent), m_duration(duration), m_header(header), m_content(content)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Must exist before the header area, whose constructor puts it in a layout.
    m_arrow = new Arrow(this);
    column->addWidget(new HeaderArea(this, header, m_arrow));
    m_clip = new ContentClip(this, content);
    column->addWidget(m_clip);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double ExpansionWidget::animationValue() const
{
    return m_controller ? m_controller->curvedValue() : 0.0;
}

int ExpansionWidget::contentHeight() const
{
    return m_clip->fullHeight(m_clip->width() > 0 ? m_clip->width() : width());
}

bool ExpansionWidget::isExpanded() const
{
    // Tests the uncurved value, so this is true from the first step of opening until closing is
    // back at 0.
    return m_controller && m_controller->value() > 0;
}

void ExpansionWidget::firstShown()
{
    m_controller = new AnimationController(m_duration, this);
    m_controller->setCurve(Curves::easeIn);
    m_controller->setReverseCurve(Curves::easeOut);
    connect(m_controller, &AnimationController::valueChanged, this, [this] {
        m_clip->refresh();
        m_arrow->update();
    });
}

void ExpansionWidget::toggle()
{
    if (!m_controller)
        return;
    // The isAnimating() test matters for a second tap that comes before the value has left 0: it
    // reverses the run instead of starting it again.
    const bool atRest = !m_controller->isAnimating() && m_controller->value() == 0.0;
    if (atRest)
        m_controller->forward();
    else
        m_controller->reverse();
}
