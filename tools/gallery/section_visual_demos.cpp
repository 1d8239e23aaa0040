// The visual recipe demos: finished frames, and the line, donut and bars half drawn.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "presentation/catalog/demos/animation_recipe_demos.h"
#include "presentation/catalog/demos/chart_recipe_demos.h"
#include "toolkit/animation_controller.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Holds a demo at one moment: once it has started its own animation, jumps it to the frame wanted.
class Frozen : public View {
public:
    Frozen(QWidget *demo, QSize size, std::function<void()> freeze) : m_freeze(std::move(freeze))
    {
        setFixedSize(size);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(demo);
    }

protected:
    void firstShown() override
    {
        if (m_freeze)
            QTimer::singleShot(0, this, m_freeze);
    }

private:
    std::function<void()> m_freeze;
};

// A demo that runs on a clock of its own, drawn at one moment: it is never shown, so its clock never
// starts, and it is stepped to the moment wanted before it is drawn here.
class Still : public View {
public:
    Still(QWidget *demo, QSize size, const std::function<void()> &step) : m_demo(demo)
    {
        setFixedSize(size);
        demo->setParent(this);
        demo->hide();
        demo->resize(size);
        step();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Rendered into a pixmap of its own, not into this painter: a render nested in the page's own capture
        // draws nothing.
        QPixmap shot(m_demo->size() * devicePixelRatioF());
        shot.setDevicePixelRatio(devicePixelRatioF());
        shot.fill(Qt::transparent);
        m_demo->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        QPainter p(this);
        p.drawPixmap(0, 0, shot);
    }

private:
    QWidget *m_demo;
};

template <typename Chart>
QWidget *chart(double at, QSize size = QSize(380, 280))
{
    auto *demo = new Chart;
    return new Frozen(demo, size, [demo, at] { demo->controller()->setValue(at); });
}

QWidget *visualDemosCaptioned(const QString &caption, QWidget *w)
{
    return galleryColumn({new GalleryCaption(caption), w}, 4);
}

const GalleryRegistration visualDemos(QStringLiteral("visual-demos"), 1120, [] {
    auto *typewriter = new TypewriterRecipeDemo;
    auto *shimmer = new ShimmerTextRecipeDemo;
    auto *like = new LikeButtonRecipeDemo;
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Visual recipe demos"), true),
         galleryRow({visualDemosCaptioned(QStringLiteral("typewriter, t = 20"), new Still(typewriter, QSize(380, 120), [typewriter] {
                                   for (int t = 1; t <= 20; ++t)
                                       typewriter->tick(t);
                               })),
                     visualDemosCaptioned(QStringLiteral("shimmer-text, v = 0.5"), new Frozen(shimmer, QSize(380, 120), [shimmer] {
                                   shimmer->controller()->stop();
                                   shimmer->controller()->setValue(0.5);
                               })),
                     visualDemosCaptioned(QStringLiteral("like-button, liked"), new Frozen(like, QSize(200, 120), [like] {
                                   like->toggle();
                                   like->popController()->setValue(1);
                                   like->slideController()->setValue(1);
                               }))},
                    24),
         galleryRow({visualDemosCaptioned(QStringLiteral("revenue-bar-chart"), chart<RevenueBarChartDemo>(1)),
                     visualDemosCaptioned(QStringLiteral("mrr-line-chart"), chart<MrrLineChartDemo>(1)),
                     visualDemosCaptioned(QStringLiteral("plan-donut"), chart<PlanDonutDemo>(1, QSize(380, 200)))},
                    24),
         galleryRow({visualDemosCaptioned(QStringLiteral("revenue-bar-chart, 300 ms"), chart<RevenueBarChartDemo>(300.0 / 980)),
                     visualDemosCaptioned(QStringLiteral("mrr-line-chart, half"), chart<MrrLineChartDemo>(0.5)),
                     visualDemosCaptioned(QStringLiteral("plan-donut, half"), chart<PlanDonutDemo>(0.5, QSize(380, 200)))},
                    24),
         galleryRow({visualDemosCaptioned(QStringLiteral("activity-heatmap, 380"),
                               new Frozen(new ActivityHeatmapDemo, QSize(380, 260), {})),
                     visualDemosCaptioned(QStringLiteral("activity-heatmap, 880"),
                               new Frozen(new ActivityHeatmapDemo, QSize(880, 360), {}))},
                    24)},
        24);
});

}  // namespace
