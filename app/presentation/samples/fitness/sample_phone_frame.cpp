/*
 * Shows a child at a fixed logical screen size inside a box that scales with the view. The child
 * fills a PhoneScreen, a ScaledHost holds that screen, and a clip effect on the host gives it
 * rounded corners and an outline. frameRect() is the one source for the box: place() fits host and
 * clip to it on construction and on resize, and paintEvent() draws the shadow around it.
 */
#include "presentation/samples/fitness/sample_phone_frame.h"

#include "core/design/lark_theme.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "toolkit/box_shadow.h"
#include "toolkit/rounded_clip_effect.h"
#include "toolkit/scaled_host.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The phone's screen: the flow's canvas under it.
class PhoneScreen : public QWidget {
public:
    // The layout makes the child fill the whole logical screen.
    PhoneScreen()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), lark(this).canvas);
    }
};

}  // namespace

SamplePhoneFrame::SamplePhoneFrame(QWidget *child, qreal width, QWidget *parent)
    : View(parent), m_width(std::max(kMinWidth, width)), m_child(child), m_screen(new PhoneScreen),
      m_host(new ScaledHost(this)), m_clip(new RoundedClipEffect(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without a child the frame still shows an empty screen.
    if (child)
        m_screen->layout()->addWidget(child);
    m_screen->resize(int(kScreenWidth), int(kScreenHeight));
    m_host->setLogicalSize(QSizeF(kScreenWidth, kScreenHeight));
    m_host->setContentMetrics(ScreenMetrics{QSizeF(kScreenWidth, kScreenHeight),
                                            QMarginsF(0, kTopInset, 0, kBottomInset),
                                            QMarginsF(0, kTopInset, 0, kBottomInset),
                                            {}});
    m_host->setContent(m_screen);
    m_host->setGraphicsEffect(m_clip);
    applyTheme();
    place();
}

qreal SamplePhoneFrame::frameWidthFor(qreal available, qreal width)
{
    if (!std::isfinite(available))
        return width;
    // With a width of 340, an available 500 gives 340, 300 gives 300 and 150 gives 200. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(available, kMinWidth, std::max(kMinWidth, width));
}

QRectF SamplePhoneFrame::frameRect() const
{
    const qreal w = frameWidthFor(width(), m_width);
    const qreal h = w * kScreenHeight / kScreenWidth;
    // In a view of 400 x 800 with a width of 340 the box is about 697.4 high and starts at 30,
    // 51.3. In a view that is too low it stays at the top and runs past the bottom; in one
    // narrower than 200 its left edge goes negative, so it stays centred.
    return QRectF((width() - w) / 2.0, std::max(0.0, (height() - h) / 2.0), w, h);
}

QSize SamplePhoneFrame::sizeHint() const
{
    return QSize(int(std::ceil(m_width)), int(std::ceil(m_width * kScreenHeight / kScreenWidth)));
}

QSize SamplePhoneFrame::minimumSizeHint() const
{
    return QSize(int(kMinWidth), int(std::ceil(kMinWidth * kScreenHeight / kScreenWidth)));
}

int SamplePhoneFrame::heightForWidth(int width) const
{
    return int(std::ceil(frameWidthFor(width, m_width) * kScreenHeight / kScreenWidth));
}

void SamplePhoneFrame::place()
{
    const QRectF box = frameRect();
    // Whole pixels for the host; the clip keeps the exact box.
    const QRect host(int(std::floor(box.left())), int(std::floor(box.top())),
                     int(std::ceil(box.right())) - int(std::floor(box.left())),
                     int(std::ceil(box.bottom())) - int(std::floor(box.top())));
    m_host->setGeometry(host);
    // The clip works in the host's coordinates, hence the shift: a box from 30.5 to 370.5 gets a
    // host from 30 to 371, and its shape starts at 0.5 inside it. The radius, a tenth of the
    // width, must match the one in paintEvent() or the shadow leaves the corners.
    m_clip->setShape(box.translated(-host.topLeft()), box.width() * 0.1);
    update();
}

void SamplePhoneFrame::applyTheme()
{
    const Brightness around = themeOf(this).brightness;
    const ThemeData theme = LarkTheme::of(around);
    // Attached to the screen and not to this view, so that themeOf(this) keeps reading the theme
    // around the frame instead of the one set here.
    Scope<ThemeData>::attach(m_screen, theme);
    m_clip->setOutline(theme.larkColors.value_or(LarkColors::light()).line, kBorder);
}

void SamplePhoneFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = frameRect();
    // Painted by the frame itself, since the host is clipped to the box and the shadow lies
    // outside it.
    paintBoxShadows(p, box, box.width() * 0.1, {BoxShadow{QColor(0, 0, 0, 0x1A), QPointF(0, 14), 30, 0}});
}

void SamplePhoneFrame::resizeEvent(QResizeEvent *)
{
    place();
}

void SamplePhoneFrame::showEvent(QShowEvent *event)
{
    // The theme around may have come with the parent this frame was given after construction.
    applyTheme();
    View::showEvent(event);
}

void SamplePhoneFrame::scopeChanged(std::type_index scope)
{
    if (Scope<ThemeData>::concerns(scope))
        applyTheme();
    View::scopeChanged(scope);
}
