#include "presentation/shell/shell_toolbar.h"

#include "core/design/lark_theme_x.h"
#include "core/design/desktop_chrome.h"
#include "presentation/page/window_drag_area.h"
#include "toolkit/gaussian_blur.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// The picture is blurred at a quarter of its size: the same look for a fraction of the work.
constexpr int kDownscale = 4;
constexpr int kMinSnapshotMs = 1000 / 30;

// The title line: the bold title, three spaces, the lighter subtitle, cut with an ellipsis.
class TitleLine : public QWidget {
public:
    explicit TitleLine(ShellToolbar *bar) : m_bar(bar)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // As wide as the whole line, so the drag area gives it all the room it has before eliding. Measured
    // in the parts that paint draws (the gap's spaces alone): measured inside the subtitle, they would
    // take its font's spaces, and a Japanese line came out narrower than it draws.
    QSize sizeHint() const override
    {
        const QFontMetricsF sm(subtitleFont());
        const qreal w = QFontMetricsF(titleFont()).horizontalAdvance(m_bar->config().title)
                        + (m_bar->config().subtitle.isEmpty()
                               ? 0
                               : sm.horizontalAdvance(QStringLiteral("   ")) + sm.horizontalAdvance(m_bar->config().subtitle));
        return QSize(int(std::ceil(w)) + 1, QFontMetrics(titleFont()).height());
    }
    // What paint shows of the subtitle at the current width (empty when there is no room for it).
    QString shownSubtitle() const
    {
        const QFontMetricsF tm(titleFont());
        const QFontMetricsF sm(subtitleFont());
        const qreal w = width();
        const QString title = m_bar->config().title;
        const QString shownTitle = tm.elidedText(title, Qt::ElideRight, w);
        const qreal rest = w - std::min(w, tm.horizontalAdvance(shownTitle)) - sm.horizontalAdvance(QStringLiteral("   "));
        if (shownTitle != title || rest <= 0)
            return QString();
        // Whole when it fits: elidedText can cut a text that fits to within rounding.
        const QString subtitle = m_bar->config().subtitle;
        return sm.horizontalAdvance(subtitle) <= rest + 0.5 ? subtitle : sm.elidedText(subtitle, Qt::ElideRight, rest);
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

    QFont titleFont() const
    {
        QFont f = font();
        f.setPixelSize(16);
        f.setWeight(QFont::Bold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        return f;
    }
    QFont subtitleFont() const
    {
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(QFont::Medium);
        return f;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const LarkColors c = lark(this);
        const QString title = m_bar->config().title;
        const QString subtitle = m_bar->config().subtitle;
        const QFontMetricsF tm(titleFont());
        const QFontMetricsF sm(subtitleFont());
        const qreal w = width();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The three spaces between the parts, as a measured gap: spaces at the end of a right-to-left
        // run are not drawn, and the two parts would touch.
        const qreal gap = sm.horizontalAdvance(QStringLiteral("   "));
        const QString shownTitle = tm.elidedText(title, Qt::ElideRight, w);
        const qreal titleWidth = std::min(w, tm.horizontalAdvance(shownTitle));
        const qreal rest = w - titleWidth - gap;
        const QString shownSubtitle = this->shownSubtitle();
        const Qt::Alignment align = Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
        p.setFont(titleFont());
        p.setPen(c.ink);
        p.drawText(QRectF(rtl ? w - titleWidth : 0, 0, titleWidth, height()), align, shownTitle);
        if (!shownSubtitle.isEmpty()) {
            p.setFont(subtitleFont());
            p.setPen(c.inkSubtle);
            p.drawText(QRectF(rtl ? 0 : titleWidth + gap, 0, rest, height()), align, shownSubtitle);
        }
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // A language switch brings another font: the line's width follows.
        if (event->type() == QEvent::FontChange)
            updateGeometry();
    }

private:
    ShellToolbar *m_bar;
};

}  // namespace

QString ShellToolbar::shownSubtitle() const
{
    return static_cast<const TitleLine *>(m_titleView)->shownSubtitle();
}

ShellToolbar::ShellToolbar(ShellToolbarConfig config, QWidget *parent) : View(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(0);
    m_titleView = new TitleLine(this);
    m_drag = new WindowDragArea(m_titleView);
    m_sinceSnapshot.start();
    setConfig(std::move(config));
}

ShellToolbar::~ShellToolbar() = default;

void ShellToolbar::setConfig(ShellToolbarConfig config)
{
    for (QWidget *old : m_config.leading + m_config.trailing)
        if (old && !config.leading.contains(old) && !config.trailing.contains(old))
            old->deleteLater();
    m_config = std::move(config);
    relayout();
    m_titleView->updateGeometry();
    m_titleView->update();
}

QString ShellToolbar::titleLine() const
{
    return m_config.title + QStringLiteral("   ") + m_config.subtitle;
}

void ShellToolbar::setBackdropSource(QWidget *source)
{
    m_source = source;
    m_blurred = QImage();
    m_lastGrab = QImage();
    update();
}

int ShellToolbar::topInset() const
{
    return int(std::lround(ScreenMetrics::of(this).padding.top()));
}

QSize ShellToolbar::sizeHint() const
{
    return QSize(400, kBarHeight + topInset());
}

void ShellToolbar::relayout()
{
    while (QLayoutItem *item = m_row->takeAt(0))
        delete item;
    applyMargins();
    for (QWidget *w : m_config.leading) {
        w->setParent(this);
        m_row->addWidget(w, 0, Qt::AlignVCenter);
        m_row->addSpacing(8);
        w->show();
    }
    m_row->addWidget(m_drag, 1);
    for (QWidget *w : m_config.trailing) {
        w->setParent(this);
        m_row->addSpacing(6);
        m_row->addWidget(w, 0, Qt::AlignVCenter);
        w->show();
    }
    m_row->invalidate();
    updateGeometry();
}

void ShellToolbar::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope)) {
        applyMargins();
        updateGeometry();
    }
    m_titleView->update();
    View::scopeChanged(scope);
}

void ShellToolbar::applyMargins()
{
    // The left inset is the leading one: it keeps the window buttons' side free, mirrored right to left.
    m_row->setContentsMargins(
        DesktopChrome::logicalMargins(this, int(std::lround(m_config.leftInset)), topInset(), 12, 0));
}

bool ShellToolbar::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        applyMargins();
    if (event->type() == QEvent::Resize) {
        m_blurred = QImage();
        m_lastGrab = QImage();
    }
    return View::event(event);
}

void ShellToolbar::scheduleSnapshot()
{
    if (m_snapshotPending || !m_source)
        return;
    m_snapshotPending = true;
    const qint64 wait = std::max<qint64>(0, kMinSnapshotMs - m_sinceSnapshot.elapsed());
    QTimer::singleShot(int(wait), this, [this] {
        m_snapshotPending = false;
        takeSnapshot();
    });
}

void ShellToolbar::takeSnapshot()
{
    m_sinceSnapshot.restart();
    if (!m_source || !isVisible() || width() <= 0 || height() <= 0)
        return;
    // What lies under the bar, with room below for the blur to draw from.
    const int margin = int(std::ceil(kBlurSigma * 3));
    const QPoint origin = m_source->mapFrom(window(), mapTo(window(), QPoint(0, 0)));
    const QRect area = QRect(origin, QSize(width(), height() + margin)).intersected(m_source->rect());
    if (area.isEmpty())
        return;
    // The page under the bar as the user sees it: its children over the backdrop's canvas (the body
    // itself paints nothing, and a bare grab would blur its transparent parts into a haze). It is
    // drawn straight at the blur's small scale: the blur keeps nothing of the detail a full-size
    // picture would hold, and the bar never holds an image of its own size.
    const QSize smallSize(std::max(1, area.width() / kDownscale), std::max(1, area.height() / kDownscale));
    QImage small(smallSize, QImage::Format_ARGB32_Premultiplied);
    small.fill(lark(this).canvas);
    {
        QPainter p(&small);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(qreal(smallSize.width()) / area.width(), qreal(smallSize.height()) / area.height());
        m_source->render(&p, QPoint(), QRegion(area), QWidget::DrawChildren);
    }
    // A repaint that changed nothing under the bar ends here, so painting does not feed itself.
    if (small == m_lastGrab && !m_blurred.isNull())
        return;
    m_lastGrab = small;
    m_blurred = gaussianBlur(small, kBlurSigma / kDownscale);
    m_blurredArea = QRect(area.topLeft() - origin, area.size());
    update();
}

void ShellToolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const LarkColors c = lark(this);
    if (m_source) {
        if (!m_blurred.isNull()) {
            // Opaque first, so the sharp page under the bar does not show through the blur.
            p.fillRect(rect(), c.canvas);
            // Scaled up as it is drawn, and only where the bar is.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(m_blurredArea, m_blurred);
        }
        scheduleSnapshot();
    }
    QColor fill = c.canvas;
    fill.setAlphaF(0.85);
    p.fillRect(rect(), fill);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.line);
}
