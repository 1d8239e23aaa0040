/*
 * Lays out an offer screen as a scrolling upper part over a fixed lower part, and keeps both in
 * step with the config. rebuildUpper creates the upper widgets and hands over to updatePlans for
 * prices, selection and names; updateLower refreshes the button, links and small print. A new
 * config takes the in-place path when sameUpper holds, otherwise the upper part is built again.
 * Taps and arrow keys end in selectPlan, which reports the id to the owner and changes nothing
 * itself. m_planCards, m_planTrailings and m_badges share one index per plan and must be filled
 * together.
 */
#include "core/design/lark_paywall_view.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_check_line.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_select_indicator.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "core/design/thin_scroll_bar.h"
#include "core/design/two_tone_heading.h"
#include "toolkit/material_icon.h"
#include "toolkit/tooltip.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace {

// A plain pressable with a callback that it reads at press time, so the owner may swap it.
class PaywallPressable : public Tappable {
public:
    using Tappable::Tappable;
    void setAction(std::function<void()> action)
    {
        // An empty action makes the control untappable and disabled, so passing one in is how the
        // owner switches it off.
        m_action = std::move(action);
        setTappable(bool(m_action));
        setEnabled(bool(m_action));
    }

protected:
    void activate() override
    {
        // Runs a copy, because the action may call setAction or lead to this widget's removal
        // while it is still executing.
        if (const auto action = m_action)
            action();
    }

    std::function<void()> m_action;
};

class CloseButton : public PaywallPressable {
public:
    explicit CloseButton(QWidget *parent = nullptr) : PaywallPressable(parent)
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        // The pressable square is 48, while the tint and focus ring are inset by 4 to a circle 40
        // wide, hence the ring radius of 20; the 24 icon at offset 12 sits in the middle.
        setFixedSize(48, 48);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        if (isHovered() || isPressed()) {
            QColor tint = c.inkSubtle;
            tint.setAlphaF(isPressed() ? 0.16 : 0.08);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
        }
        MaterialIcons::paint(p, QRectF(12, 12, 24, 24), QStringLiteral("close_rounded"), 24, c.inkSubtle);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()).adjusted(4, 4, -4, -4), 20, c.ink);
    }
};

// A small text button: label 13 / 600 in the text-button colour, 8 points each side, at least 36 high.
class PaywallLink : public PaywallPressable {
public:
    explicit PaywallLink(QWidget *parent = nullptr) : PaywallPressable(parent)
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        // Fixed in both directions, the link is laid out at its sizeHint, so setLabel must call
        // updateGeometry when the text changes.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setLabel(const QString &label)
    {
        m_label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
    QString label() const { return m_label; }
    QFont labelFont() const
    {
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        return f;
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(labelFont());
        // An advance of 40.3 rounds up to 41 and gives a width of 57; rounding down could leave
        // the text short of room.
        return QSize(int(std::ceil(fm.horizontalAdvance(m_label))) + 16, std::max(36, int(std::ceil(fm.height()))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QRectF box = rect();
        if (isTappable() && (isHovered() || isPressed())) {
            QColor tint = c.inkMuted;
            tint.setAlphaF(isPressed() ? 0.12 : 0.06);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        p.setFont(labelFont());
        p.setPen(isTappable() ? c.inkMuted : c.inkSubtle);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_label);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, box, box.height() / 2, c.ink);
    }

private:
    QString m_label;
};

class Dot : public View {
public:
    explicit Dot(QWidget *parent = nullptr) : View(parent) { setFixedSize(3, 3); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(lark(this).inkSubtle);
        p.drawEllipse(QRectF(rect()));
    }
};

class StarRow : public View {
public:
    StarRow(int stars, QWidget *parent = nullptr) : View(parent), m_stars(stars)
    {
        setFixedSize(5 * 18, 18);
        // The spoken value is clamped but m_stars is kept as given, since the comparison in
        // paintEvent copes with it: 7 fills all five stars and -1 fills none.
        setAccessibleName(QStringLiteral("%1/5").arg(std::clamp(stars, 0, 5)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < 5; ++i) {
            // Right to left, star 0 goes in the rightmost slot: with 3 stars, slots 4, 3 and 2 are
            // filled.
            const int slot = rtl ? 4 - i : i;
            MaterialIcons::paint(p, QRectF(slot * 18, 0, 18, 18),
                                 i < m_stars ? QStringLiteral("star_rounded") : QStringLiteral("star_outline_rounded"),
                                 18, lark(this).ink);
        }
    }

private:
    int m_stars;
};

class ReviewCard : public View {
public:
    explicit ReviewCard(const LarkPaywallReview &review, QWidget *parent = nullptr) : View(parent)
    {
        AccessibleControl::setRole(this, QAccessible::Grouping);
        setAccessibleName(review.author);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
        column->setSpacing(0);
        column->addWidget(new StarRow(review.stars), 0, Qt::AlignLeading);
        column->addSpacing(10);
        column->addWidget(new LarkText(QStringLiteral("“") + review.quote + QStringLiteral("”"),
                                       larkTextStyle(16, 600, {}, 1.45), &LarkColors::ink));
        column->addSpacing(8);
        column->addWidget(new LarkText(QStringLiteral("— ") + review.author, larkTextStyle(14), &LarkColors::inkMuted));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(lark(this).fill);
        p.drawRoundedRect(QRectF(rect()), 24, 24);
    }
};

// The price and the selection mark at a plan card's end.
class PlanTrailing : public QWidget {
public:
    explicit PlanTrailing(QWidget *parent = nullptr) : QWidget(parent)
    {
        // Lets clicks on the price or mark fall through to the card, which handles the tap.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_price = new LarkText({.spans = {LarkTextSpan{.style = larkTextStyle(16, 800)}}, .wrap = false});
        m_mark = new LarkSelectIndicator({.selected = false, .size = 26});
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(m_price, 0, Qt::AlignVCenter);
        row->addWidget(m_mark, 0, Qt::AlignVCenter);
    }
    void set(const QString &price, bool selected)
    {
        // Starts from the current config to keep the style and no-wrap setting; first() relies on
        // the one span the constructor put there.
        LarkTextConfig c = m_price->config();
        c.spans.first().text = price;
        m_price->setConfig(c);
        m_mark->setConfig({.selected = selected, .size = 26});
    }

private:
    LarkText *m_price;
    LarkSelectIndicator *m_mark;
};

class PlanBadge : public View {
public:
    PlanBadge(const QString &text, QWidget *parent) : View(parent), m_text(text)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // No layout manages the badge, so it sizes itself here and placeBadges sets its position
        // later.
        resize(sizeHint());
    }
    QFont badgeFont() const
    {
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::ExtraBold);
        return f;
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(badgeFont());
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + 20, int(std::ceil(fm.height())) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        p.setPen(Qt::NoPen);
        p.setBrush(c.ink);
        // The radius is capped at half the height, so a badge 23 high gets 11.5 and its ends are
        // full half circles.
        p.drawRoundedRect(QRectF(rect()), std::min<qreal>(20, height() / 2.0), std::min<qreal>(20, height() / 2.0));
        p.setFont(badgeFont());
        p.setPen(c.onInk);
        p.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    }

private:
    QString m_text;
};

// Whether two configs build the same upper part apart from the selection.
bool sameUpper(const LarkPaywallViewConfig &a, const LarkPaywallViewConfig &b)
{
    // Functions can't be compared, so onClose counts only as present or absent; its current target
    // is read at press time. selectedPlanId and onSelectPlan are left out because updatePlans and
    // selectPlan read them afresh. A new field that rebuildUpper builds from must be added here,
    // or changing it alone would leave the old widgets on screen.
    return a.lead == b.lead && a.headline == b.headline && a.review == b.review && a.benefits == b.benefits
           && a.plans == b.plans && a.plansTitle == b.plansTitle && bool(a.onClose) == bool(b.onClose)
           && a.closeLabel == b.closeLabel;
}

}  // namespace

LarkPaywallView::LarkPaywallView(LarkPaywallViewConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Pane);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBar(new ThinScrollBar);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    auto *lower = new QWidget;
    auto *lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(24, 0, 24, 8);
    lowerColumn->setSpacing(0);
    m_cta = new LarkPrimaryButton;
    lowerColumn->addWidget(m_cta);
    lowerColumn->addSpacing(6);
    auto *links = new QHBoxLayout;
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(0);
    links->addStretch(1);
    // The order of creation matters: updateLower assigns restore, terms and privacy by index. A
    // dot goes before the second and third links, giving two in all.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            links->addWidget(new Dot, 0, Qt::AlignVCenter);
        auto *link = new PaywallLink;
        links->addWidget(link, 0, Qt::AlignVCenter);
        m_links << link;
    }
    links->addStretch(1);
    lowerColumn->addLayout(links);
    m_legal = new LarkText({.spans = {LarkTextSpan{.style = larkTextStyle(10.5, 400, {}, 1.35), .token = &LarkColors::inkSubtle}},
                            .alignment = Qt::AlignHCenter});
    lowerColumn->addWidget(m_legal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_scroll, 1);
    column->addWidget(lower, 0);

    rebuildUpper();
    updateLower();
}

void LarkPaywallView::configUpdated(const LarkPaywallViewConfig &previous)
{
    if (sameUpper(previous, config()))
        updatePlans();
    else
        rebuildUpper();
    updateLower();
}

void LarkPaywallView::rebuildUpper()
{
    const LarkPaywallViewConfig &c = config();
    // A plan card may be the one whose tap led here: let it finish before it goes.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        // Takes the content out of the scroll area, whose setWidget would otherwise delete it at
        // once, perhaps while one of its cards is still handling a tap.
        m_scroll->takeWidget();
    }
    // Old cards may live on until the event loop deletes them. Once off these lists, eventFilter
    // no longer finds them and updatePlans no longer touches them.
    m_planCards.clear();
    m_planTrailings.clear();
    m_badges.clear();
    m_close = nullptr;

    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(24, 8, 24, 16);
    column->setSpacing(0);
    if (c.onClose) {
        auto *close = new CloseButton;
        // Looks the callback up when pressed, so an owner can swap onClose without the button
        // being rebuilt; the local copy survives a config change made from inside it.
        close->setAction([this] {
            if (const auto onClose = config().onClose)
                onClose();
        });
        close->setAccessibleName(c.closeLabel);
        Tooltip::attach(close, c.closeLabel);
        column->addWidget(close, 0, Qt::AlignTrailing);
        m_close = close;
    }
    column->addWidget(new TwoToneHeading({.lead = c.lead, .strong = c.headline, .alignment = Qt::AlignLeading}));
    if (c.review) {
        column->addSpacing(20);
        column->addWidget(new ReviewCard(*c.review));
    }
    column->addSpacing(20);
    for (const QString &benefit : c.benefits)
        column->addWidget(new LarkCheckLine({.text = benefit, .marked = true}));
    column->addSpacing(20);
    if (c.plansTitle) {
        column->addWidget(new LarkText(*c.plansTitle, larkTextStyle(14, 700), &LarkColors::inkMuted));
        column->addSpacing(10);
    }
    for (int i = 0; i < c.plans.size(); ++i) {
        auto *trailing = new PlanTrailing;
        // The captured index keeps matching its plan while the card is on screen, because any
        // change to plans rebuilds the cards.
        auto *card = new LarkOptionCard({.title = c.plans[i].title,
                                         .subtitle = c.plans[i].note,
                                         .onTap = [this, i] { selectPlan(i); },
                                         .trailing = trailing});
        // The filter tells this view when the layout moves a card, so its badge can follow, and
        // lets it see the arrow keys first.
        card->installEventFilter(this);
        column->addWidget(card);
        column->addSpacing(12);
        m_planCards << card;
        m_planTrailings << trailing;
        QWidget *badge = nullptr;
        if (c.plans[i].badge) {
            // Its parent is the content, not the card, since it sticks out 10 above the card's top
            // and a child is clipped to its parent.
            badge = new PlanBadge(*c.plans[i].badge, m_content);
            badge->raise();
        }
        // A null entry is added for a plan without a badge, so indexes still match m_planCards.
        m_badges << badge;
    }
    column->addStretch(1);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false);  // setWidget turns it on; the page shows through
    // A widget added to a scroll area that is already visible stays hidden until shown.
    m_content->show();
    updatePlans();
}

void LarkPaywallView::updatePlans()
{
    const LarkPaywallViewConfig &c = config();
    for (int i = 0; i < m_planCards.size() && i < c.plans.size(); ++i) {
        const LarkPaywallPlan &plan = c.plans[i];
        const bool selected = c.selectedPlanId && *c.selectedPlanId == plan.id;
        static_cast<PlanTrailing *>(m_planTrailings[i])->set(plan.price, selected);
        // Edits a copy of the card's config so that title, tap handler and trailing widget carry
        // over.
        LarkOptionCardConfig cc = m_planCards[i]->config();
        cc.selected = selected;
        m_planCards[i]->setConfig(cc);
        QString name = plan.title + QStringLiteral(", ") + plan.price;
        if (plan.note)
            name += QStringLiteral(", ") + *plan.note;
        if (plan.badge)
            name += QStringLiteral(", ") + *plan.badge;
        m_planCards[i]->setAccessibleName(name);
    }
    placeBadges();
}

void LarkPaywallView::updateLower()
{
    const LarkPaywallViewConfig &c = config();
    // The callback passed down is empty when onCta is, which disables the button; otherwise it is
    // a wrapper that fetches onCta at tap time.
    m_cta->setConfig({.label = c.ctaLabel,
                      .onTap = c.onCta ? std::function<void()>([this] {
                          if (const auto onCta = config().onCta)
                              onCta();
                      })
                                       : std::function<void()>(),
                      .trailingIcon = QStringLiteral("arrow_forward_rounded"),
                      .loading = c.busy});
    // Pairs each label with a pointer to its callback field, in the order of m_links, so the
    // wrapper below can fetch the current callback from config() when pressed.
    const QList<std::pair<QString, std::function<void()> LarkPaywallViewConfig::*>> links = {
        {c.restoreLabel, &LarkPaywallViewConfig::onRestore},
        {c.termsLabel, &LarkPaywallViewConfig::onTerms},
        {c.privacyLabel, &LarkPaywallViewConfig::onPrivacy}};
    for (int i = 0; i < 3; ++i) {
        auto *link = static_cast<PaywallLink *>(m_links[i]);
        link->setLabel(links[i].first);
        const auto member = links[i].second;
        link->setAction(c.*member ? std::function<void()>([this, member] {
            if (const auto action = config().*member)
                action();
        })
                                  : std::function<void()>());
    }
    LarkTextConfig legal = m_legal->config();
    legal.spans.first().text = c.legalNote.value_or(QString());
    m_legal->setConfig(legal);
    m_legal->setVisible(c.legalNote.has_value());
}

void LarkPaywallView::selectPlan(int index)
{
    const LarkPaywallViewConfig &c = config();
    if (index < 0 || index >= c.plans.size())
        return;
    // The owner may rebuild this view from inside the callback: keep copies.
    const auto onSelect = c.onSelectPlan;
    const QString id = c.plans[index].id;
    // The highlight doesn't change here: the owner must answer with a config carrying the new
    // selectedPlanId, which reaches the cards through updatePlans.
    if (onSelect)
        onSelect(id);
}

void LarkPaywallView::placeBadges()
{
    for (int i = 0; i < m_badges.size(); ++i) {
        QWidget *badge = m_badges[i];
        if (!badge)
            continue;
        // Cards and badges share m_content as parent, so these coordinates carry over directly.
        const QRect card = m_planCards[i]->geometry();
        const QSize s = badge->sizeHint();
        // right() is one less than the true edge, hence the + 1. A card at left 24 and 300 wide
        // ends at 324, so a badge 60 wide gets x 242 and stops 22 short of the edge.
        const int x = layoutDirection() == Qt::RightToLeft ? card.left() + 22 : card.right() + 1 - 22 - s.width();
        badge->setGeometry(x, card.top() - 10, s.width(), s.height());
        badge->raise();
    }
}

bool LarkPaywallView::eventFilter(QObject *watched, QEvent *event)
{
    // The cast pointer is only compared, not followed, so another kind of watched object does no
    // harm and simply gives -1.
    const int index = m_planCards.indexOf(static_cast<LarkOptionCard *>(watched));
    if (index >= 0) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            placeBadges();
        } else if (event->type() == QEvent::KeyPress) {
            // Up and Down walk the plans like a radio group: focus moves and the plan is chosen.
            const int key = static_cast<QKeyEvent *>(event)->key();
            const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
            const int next = index + step;
            // There is no wrap-around: Up on the first card gives next -1, and the key goes on to
            // the base class.
            if (step != 0 && next >= 0 && next < m_planCards.size()) {
                m_planCards[next]->setFocus(Qt::TabFocusReason);
                m_scroll->ensureWidgetVisible(m_planCards[next]);
                // Comes last because the owner may rebuild the upper part in response, which would
                // replace the cards used just above.
                selectPlan(next);
                return true;
            }
        }
    }
    return View::eventFilter(watched, event);
}
