/*
 * Shows a short message on the overlay host nearest to a context widget, with an optional action
 * button. dwShowSnack hides the bar on screen, measures what covers the bottom of the root, and
 * passes a new DwSnackBar to the host with margins that lift it clear. A press on the button runs
 * through DwSnackBar::trigger, which hides the bar before it calls the callback. The bar's height
 * comes from its layout, its colours from the theme in force when it paints.
 */
#include "presentation/samples/debt_wise/dw_snack_bar.h"

#include "core/design/tappable.h"
#include "presentation/samples/debt_wise/dw_layout.h"
#include "presentation/samples/debt_wise/dw_navigation.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "toolkit/overlay_host.h"
#include "toolkit/screen_metrics.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

constexpr int kMaxWidth = 560;

// On ink, the action reads in the other palette's primary.
QColor actionColor(const LoanColors &c)
{
    return (c.isDark ? LoanColors::light() : LoanColors::dark()).primary;
}

class ActionButton : public Tappable {
public:
    ActionButton(DwSnackAction action, DwSnackBar *bar) : m_action(std::move(action)), m_bar(bar)
    {
        setObjectName(QStringLiteral("dwSnackAction"));
        setAccessibleName(m_action.labelText);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFont f = dwFont(LoanType::label, this);
        // The 24 extra px become 12 on either side, since paintEvent centres the label. A label
        // 50.3 px wide rounds up to 51 and gives a button 75 wide, so the fraction is not cut off.
        return QSize(int(std::ceil(dwTextWidth(LoanType::label, f, m_action.labelText))) + 24, 40);
    }

protected:
    void activate() override { m_bar->trigger(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LoanColors c = dw(this);
        const QColor fg = actionColor(c);
        // The tint goes down before the ring and the label, so it does not cover them.
        dwPaintInk(p, dwRoundedPath(QRectF(rect()), LoanRadius::sm), dwAlpha(fg, 0.24), isHovered(), isPressed());
        if (showsFocusRing())
            dwPaintFocusRing(p, QRectF(rect()), LoanRadius::sm, c);
        const QFont f = dwFont(LoanType::label, this);
        const qreal w = dwTextWidth(LoanType::label, f, m_action.labelText);
        const qreal lh = dwLineHeight(LoanType::label, f);
        dwDrawLine(p, QPointF((width() - w) / 2, (height() - lh) / 2 + dwBaseline(LoanType::label, f)), LoanType::label, f,
                   m_action.labelText, fg);
    }

public:
    // Public because DwSnackBar::trigger reads the callback from it.
    DwSnackAction m_action;

private:
    DwSnackBar *m_bar;
};

// What covers the bottom of the host's root on screen: the bottom bar or a pinned action bar.
int coveredBottom(const QWidget *root)
{
    int covered = 0;
    const auto consider = [&](const QWidget *bar) {
        if (!bar->isVisible() || bar->height() <= 0)
            return;
        // Bars can sit at different depths below the root, so their position is mapped into root
        // coordinates before it is compared.
        const QRect r(bar->mapTo(root, QPoint()), bar->size());
        // QRect::bottom() is top + height - 1, hence the - 1 for the root. In a root 800 high, a
        // bar at y 736 and 64 high ends at 799 and covers 64. One px of difference is tolerated; a
        // bar that ends elsewhere, such as one sliding in, does not count.
        if (std::abs(r.bottom() - (root->height() - 1)) <= 1)
            covered = std::max(covered, root->height() - r.top());
    };
    for (const QWidget *bar : root->findChildren<DwActionBar *>())
        consider(bar);
    for (const QWidget *bar : root->findChildren<DwBottomNav *>())
        consider(bar);
    return covered;
}

}  // namespace

DwSnackBar::DwSnackBar(const QString &text, std::optional<DwSnackAction> action, QWidget *parent)
    : View(parent), m_text(new DwText({.text = text, .style = LoanType::bodySm, .token = &LoanColors::surface}))
{
    setObjectName(QStringLiteral("dwSnackBar"));
    setAccessibleName(text);
    auto *row = new QHBoxLayout(this);
    // With an action, the 40 px button plus 4 above and below makes 48, the least height
    // heightForWidth allows. Without one, the text gets 14 above and below.
    row->setContentsMargins(16, action ? 4 : 14, action ? 8 : 16, action ? 4 : 14);
    row->setSpacing(8);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    if (action) {
        m_action = new ActionButton(std::move(*action), this);
        row->addWidget(m_action, 0, Qt::AlignVCenter);
    }
}

QString DwSnackBar::text() const
{
    return m_text->text();
}

void DwSnackBar::trigger()
{
    // The static_cast holds because the constructor stores nothing but an ActionButton in
    // m_action. A bar without an action has null here and the call does nothing.
    auto *button = static_cast<ActionButton *>(m_action);
    if (!button)
        return;
    QPointer<DwSnackBar> self(this);
    OverlayHost *host = OverlayHost::of(this);
    // Copied to a local, so the callback can still run if hiding the bar destroys the button that
    // owns it.
    const std::function<void()> onPressed = button->m_action.onPressed;
    // Hidden first: the action may show the next snack bar.
    if (host && host->currentSnack() == this)
        host->hideSnack();
    if (onPressed)
        onPressed();
}

int DwSnackBar::heightForWidth(int width) const
{
    return std::max(48, layout()->totalHeightForWidth(width));
}

QSize DwSnackBar::sizeHint() const
{
    return QSize(kMaxWidth, heightForWidth(kMaxWidth));
}

void DwSnackBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A bar outside a loan theme falls back to the md radius.
    const LoanTheme *theme = loanThemeOf(this);
    p.fillPath(dwRoundedPath(QRectF(rect()), theme ? theme->snackBarRadius : LoanRadius::md), dw(this).ink);
}

DwSnackBar *dwShowSnack(const QWidget *context, const QString &text, std::chrono::milliseconds duration,
                        std::optional<DwSnackAction> action)
{
    OverlayHost *host = context ? OverlayHost::of(context) : nullptr;
    if (!host)
        return nullptr;
    QWidget *root = host->root();
    host->hideSnack();
    const qreal safe = ScreenMetrics::of(root).padding.bottom();
    // The larger of the two counts, not their sum: a bottom bar covering 80 over a safe inset of
    // 34 gives 80 + 12 = 92, and with no bar it is 34 + 12 = 46.
    const int bottom = std::max(coveredBottom(root), int(std::lround(safe))) + 12;
    auto *bar = new DwSnackBar(text, std::move(action));
    // Laid out under the root, so it reads the theme there.
    host->showSnack(bar, duration, OverlayHost::SnackPlacement{QMargins(16, 0, 16, bottom), kMaxWidth});
    return bar;
}

DwSnackBar *dwCurrentSnack(const QWidget *context)
{
    OverlayHost *host = context ? OverlayHost::of(context) : nullptr;
    // The cast gives null when the host is showing a snack of another class.
    return host ? qobject_cast<DwSnackBar *>(host->currentSnack()) : nullptr;
}
