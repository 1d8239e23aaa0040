/*
 * Shows given content as a bottom sheet and hands back the result it is popped with.
 * showLarkSheet() finds the root navigator, wraps the content in a SheetBody and pushes that as a
 * route, then waits for the route to finish. SheetBody reports the height its content needs at a
 * given width, scrolls it when granted less, and paints the rounded surface itself.
 */
#include "core/design/lark_sheet.h"

#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/design/thin_scroll_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <cmath>

namespace {

// The sheet's surface, painted here rather than by the route so it follows a theme change while
// open; its content scrolls once the sheet reaches its height limit.
class SheetBody : public QWidget {
public:
    SheetBody(QWidget *content, int bottomInset) : m_content(content), m_bottom(bottomInset)
    {
        setObjectName(QStringLiteral("larkSheet"));
        // No layout of its own: the layouts around it then ask its height for their width.
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ThinScrollBar::install(m_scroll);
        QPalette clear = m_scroll->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        clear.setColor(QPalette::Base, Qt::transparent);
        m_scroll->setPalette(clear);
        m_scroll->viewport()->setPalette(clear);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setAutoFillBackground(false);
        // The scroll area takes ownership of the content here, so it is deleted along with the
        // sheet.
        m_scroll->setWidget(content);
        content->setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Asks the content's layout first, as its total height includes the margins, then the
    // content's own height for width, and falls back to its size hint. The bottom inset is added
    // on top: content of 300 with an inset of 34 asks for 334, and resizeEvent() takes the 34 off
    // again for the scroll area.
    int heightForWidth(int w) const override
    {
        int h = m_content->sizeHint().height();
        if (QLayout *l = m_content->layout())
            h = l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
        else if (m_content->hasHeightForWidth())
            h = m_content->heightForWidth(w);
        return h + m_bottom;
    }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void resizeEvent(QResizeEvent *) override { m_scroll->setGeometry(0, 0, width(), std::max(0, height() - m_bottom)); }
    void paintEvent(QPaintEvent *) override
    {
        const ThemeData theme = themeOf(this);
        const QColor background = theme.bottomSheet.background.value_or(lark(this).canvas);
        const qreal r = theme.bottomSheet.topRadius;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Extends the shape below the widget by the radius, so only the top corners look round: at
        // height 300 and radius 20 the lower curves lie between 300 and 320, where they are
        // clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
        p.fillPath(path, background);
    }

private:
    QWidget *m_content;
    QScrollArea *m_scroll;
    int m_bottom;
};

}  // namespace

QCoro::Task<QVariant> showLarkSheet(const QWidget *context, QWidget *content, double maxHeightFraction)
{
    // On the window's navigator, as dialogs are: its dimming covers the sidebar too, not the pane alone.
    Navigator *nav = Navigator::rootOf(context);
    if (!nav) {
        // The content belongs to this function from the call on, and no sheet exists yet to delete
        // it.
        delete content;
        co_return QVariant();
    }
    SheetOptions options;
    // Leaves the surface to SheetBody, which reads the theme at each paint; a colour set here
    // would be fixed at opening.
    options.background = Qt::transparent;
    options.topRadius = themeOf(context).bottomSheet.topRadius;
    options.maxHeightFraction = maxHeightFraction;
    const int bottom = int(std::lround(ScreenMetrics::of(context).padding.bottom()));
    auto *body = new SheetBody(content, bottom);
    // The builder returns the body made above, so it hands out the same widget whenever it is
    // called.
    QCoro::Task<QVariant> pushing = nav->push(Route::bottomSheet([body] { return body; }, options));
    co_return co_await std::move(pushing);
}
