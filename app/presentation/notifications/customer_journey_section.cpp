/*
 * Builds a customer's purchase history as widgets: a summary card, a card for the step from trial
 * to payment, and a timeline. CustomerJourneySection::rebuild is the one place that puts these
 * together from the config; it throws away the old content and runs on construction, first show, a
 * new config or a change of language scope. The cards compute their text once, in their
 * constructors, so new data means new widgets. Colours are held as pointers to LarkColors members
 * and looked up when painting, so the small painted shapes follow the current theme. A tap on a
 * timeline row travels through the closure made in rebuild to the config's onOpen.
 */
#include "presentation/notifications/customer_journey_section.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_card.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/notifications/event_format.h"
#include "presentation/notifications/format_money.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QString kJourneyDot = QStringLiteral(" · ");

QColor journeyWithAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// The parent may be left out when the label goes straight into a layout, since Qt gives it the
// layout's widget as parent.
LarkText *text(const QString &s, const TextStyle &style, QColor LarkColors::*token, QWidget *parent = nullptr)
{
    auto *t = new LarkText(s, style, token, parent);
    return t;
}

// Passing the host installs the layout on it, so the host must not have a layout yet. The margins
// are zeroed because Qt would otherwise add the style's own.
QVBoxLayout *journeyColumn(QWidget *host, int spacing = 0)
{
    auto *c = new QVBoxLayout(host);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

// Has no host, unlike journeyColumn: the caller must add it to another layout or set it on a
// widget, which then owns it.
QHBoxLayout *journeyRow(int spacing = 0)
{
    auto *r = new QHBoxLayout;
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

// Works on its by-value copy, so the caller's style is unchanged. Used for amounts, where digits
// of equal width line up from row to row.
TextStyle tabular(TextStyle style)
{
    style.tabularFigures = true;
    return style;
}

// A circle in a token: filled at an opacity (with an optional ring), or a pending one bordered in line.
class Badge : public View {
public:
    // The callers fill this by position, as in {42, icon, 22, token, 0.14, false, 0}, so
    // reordering the fields would change their meaning without always failing to compile.
    struct Look {
        int size = 32;
        QString icon;
        qreal iconSize = 17;
        // A pointer to a member of LarkColors, not a colour: it names which colour to take from
        // the theme at paint time.
        QColor LarkColors::*token = &LarkColors::accent;
        qreal fillOpacity = 0.16;
        bool pending = false;
        qreal ring = 0;  // a border in the token
    };

    explicit Badge(Look look, QWidget *parent = nullptr) : View(parent), m_look(std::move(look))
    {
        setFixedSize(m_look.size, m_look.size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QColor tone = c.*m_look.token;
        QRectF box = QRectF(rect());
        // A pending badge ignores fillOpacity and ring. Its outline is 2 wide, so the inset of 1
        // keeps the stroke inside the widget.
        if (m_look.pending) {
            p.setPen(QPen(c.line, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.adjusted(1, 1, -1, -1));
        } else {
            p.setPen(m_look.ring > 0 ? QPen(tone, m_look.ring) : Qt::NoPen);
            p.setBrush(journeyWithAlpha(tone, m_look.fillOpacity));
            // The pen is centred on the ellipse, so half of its width is taken off each side: a
            // ring of 3 gives an inset of 1.5, and no ring gives 0 and the full circle.
            const qreal inset = m_look.ring / 2;
            p.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
        }
        // The icon takes the token's colour in both cases; a pending badge differs by its outline,
        // not by its icon.
        MaterialIcons::paint(p, box, m_look.icon, m_look.iconSize, tone);
    }

private:
    Look m_look;
};

// A section heading of the detail page's look.
class Title : public View {
public:
    Title(const QString &s, QWidget *parent) : View(parent)
    {
        auto *c = journeyColumn(this);
        c->setContentsMargins(16, 0, 16, 8);
        label = text(s, larkTextStyle(17, 600), &LarkColors::inkMuted);
        c->addWidget(label);
    }
    // Public so that rebuild can collect the label, from which titles() later reads the text.
    LarkText *label;
};

// One stop of the trial-to-paid card.
class Stop : public View {
public:
    // Lays out a badge, a title over an optional subtitle, and an optional trailing text. An empty
    // subtitle or trailing text adds no widget, so it leaves no gap.
    Stop(bool reached, QColor LarkColors::*token, const QString &icon, const QString &title, const QString &subtitle,
         const QString &trailing, QWidget *parent)
        : View(parent)
    {
        auto *r = journeyRow(12);
        setLayout(r);
        // A stop that has not been reached gets the pending outline; its title is also muted
        // below.
        r->addWidget(new Badge({32, icon, 17, token, 0.16, !reached, 0}), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(0);
        texts->addWidget(text(title, larkTextStyle(15, 600), reached ? &LarkColors::ink : &LarkColors::inkMuted));
        if (!subtitle.isEmpty())
            texts->addWidget(text(subtitle, larkTextStyle(13), &LarkColors::inkMuted));
        // The stretch of 1 gives the texts the spare width, which pushes the trailing text to the
        // far edge.
        r->addLayout(texts, 1);
        if (!trailing.isEmpty()) {
            auto *t = text(trailing, tabular(larkTextStyle(15, 700)), &LarkColors::ink);
            // The helper sets no alignment, so the label is configured again with the same spans,
            // aligned to the trailing edge and kept on one line.
            t->setConfig(LarkTextConfig{.spans = t->config().spans, .alignment = Qt::AlignTrailing, .wrap = false});
            r->addWidget(t, 0, Qt::AlignVCenter);
        }
    }
};

// The pill on the connector between the two stops.
class Pill : public View {
public:
    // The token serves twice: in full for the text and at 0.12 opacity for the background painted
    // below.
    Pill(const QString &s, QColor LarkColors::*token, QWidget *parent = nullptr) : View(parent), m_token(token)
    {
        auto *c = journeyColumn(this);
        c->setContentsMargins(10, 4, 10, 4);
        c->addWidget(text(s, larkTextStyle(12.5, 600), token));
        // Maximum stops the layout from widening the pill beyond its text; the stretch after it in
        // the connector takes the rest.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(journeyWithAlpha(lark(this).*m_token, 0.12));
        // Capped at half the height, so a pill 24 high gets 12 and round ends, while one 50 high
        // gets 20.
        const qreal r = std::min<qreal>(20, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor LarkColors::*m_token;
};

// A vertical bar in a token.
class Bar : public View {
public:
    // Takes no parent; the layout it is added to supplies one.
    Bar(QColor LarkColors::*token, int w, int h) : m_token(token) { setFixedSize(w, h); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), lark(this).*m_token); }

private:
    QColor LarkColors::*m_token;
};

// A horizontal 1-point line.
class JourneyDivider : public View {
public:
    JourneyDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), lark(this).line); }
};

// The rail of a timeline row: the kind's circle 8 from the top and, below it, the line that joins
// the next row's rail.
class Rail : public View {
public:
    // Expands vertically so that it is as high as its row. The line can then run to the row's
    // bottom edge, however many lines the text beside it takes.
    Rail(JourneyLook look, bool current, bool last) : m_look(std::move(look)), m_current(current), m_last(last)
    {
        setFixedWidth(30);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        const QColor tone = c.*m_look.token;
        const QRectF circle(0, 8, 30, 30);
        // The line is 2 wide from x = 14, so it is centred on 15, the middle of the 30-wide
        // circle. It starts at the circle's bottom, 8 + 30 = 38: in a row 70 high it is 32 long.
        // The last row has nothing below to join, so it draws none.
        if (!m_last)
            p.fillRect(QRectF(14, circle.bottom(), 2, height() - circle.bottom()), c.line);
        p.setBrush(journeyWithAlpha(tone, 0.15));
        // The current event's circle gets an outline 1.5 wide, inset by half of that so it is not
        // cut at the rail's sides.
        if (m_current) {
            p.setPen(QPen(tone, 1.5));
            p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        } else {
            p.setPen(Qt::NoPen);
            p.drawEllipse(circle);
        }
        MaterialIcons::paint(p, circle, m_look.icon, 16, tone);
    }

private:
    JourneyLook m_look;
    bool m_current;
    bool m_last;
};

// What a sentence is about: the product when there is one, else the app. The result is empty when
// both are.
QString objectOf(const AlertEvent &e) { return e.product.isEmpty() ? e.app : e.product; }

}  // namespace

JourneyLook JourneyLook::of(JourneyKind kind)
{
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // that has no look. The return after the switch serves other.
    switch (kind) {
    case JourneyKind::trial:
        return {QStringLiteral("hourglass_top"), &LarkColors::success};
    case JourneyKind::conversion:
        return {QStringLiteral("trending_up"), &LarkColors::success};
    case JourneyKind::purchase:
        return {QStringLiteral("shopping_bag"), &LarkColors::accent};
    case JourneyKind::renewal:
        return {QStringLiteral("autorenew"), &LarkColors::success};
    case JourneyKind::refund:
        return {QStringLiteral("undo"), &LarkColors::danger};
    case JourneyKind::cancellation:
        return {QStringLiteral("block"), &LarkColors::inkMuted};
    case JourneyKind::billingIssue:
        return {QStringLiteral("error_outline"), &LarkColors::danger};
    case JourneyKind::other:
        break;
    }
    return {QStringLiteral("receipt"), &LarkColors::inkMuted};
}

// ---- CustomerCard ----

CustomerCard::CustomerCard(const CustomerJourney &journey, QWidget *parent) : View(parent)
{
    // The constructor first works out the texts, then adds the parts that have something to show.
    // A missing period, product or total removes its own part and the spacing that belongs to it.
    setObjectName(QStringLiteral("customerCard"));
    // Texts are looked up through the parent, so it must already be placed where the localizations
    // can be found.
    const AppLocalizations &t = l10n(parent);
    const std::optional<JourneyPeriod> period = journey.period();
    QString status;
    if (period) {
        const QString day = CustomerJourneySection::dayOf(parent, period->until);
        // A past end date is tested first, so such a period reads as ended even if it is marked as
        // renewing. For a coming date the flag chooses between the wording for renewing and for
        // ending.
        if (period->until < QDateTime::currentDateTime())
            status = t.custEndedOn(day);
        else
            status = period->renews ? t.custRenewsOn(day) : t.custEndsOn(day);
    }
    QStringList totals;
    // Amounts in different currencies are not added together: two currencies give two formatted
    // amounts, joined by a dot. Without totals the joined text is empty and the total row below is
    // left out.
    for (const auto &[currency, total] : journey.totals())
        totals << formatMoney(total, currency);
    m_totals = totals.join(kJourneyDot);
    const QString product = journey.product();

    // Made without a parent; it is handed to the LarkCard at the end, once its layout is filled.
    auto *body = new QWidget;
    auto *c = journeyColumn(body);
    auto *idRow = journeyRow(12);
    idRow->addWidget(new Badge({42, QStringLiteral("person"), 22, &LarkColors::accent, 0.14, false, 0}), 0,
                     Qt::AlignVCenter);
    auto *idTexts = new QVBoxLayout;
    idTexts->setContentsMargins(0, 0, 0, 0);
    idTexts->setSpacing(2);
    idTexts->addWidget(text(t.custId().toUpper(), larkTextStyle(10.5, 700, 0.8, 1.3), &LarkColors::inkSubtle));
    auto *id = new LarkSelectableText(LarkSelectableTextConfig{
        .text = journey.customer, .style = larkTextStyle(13.5), .token = &LarkColors::ink, .monospace = true, .wrap = false});
    id->setObjectName(QStringLiteral("customerId"));
    idTexts->addWidget(id);
    idRow->addLayout(idTexts, 1);
    c->addLayout(idRow);

    // One of the two is enough for the line: a product without a period shows alone, and so does a
    // status without a product.
    if (!product.isEmpty() || !status.isEmpty()) {
        c->addSpacing(12);
        auto *statusRow = journeyRow(8);
        m_statusIcon = period && period->renews ? QStringLiteral("autorenew") : QStringLiteral("event_busy");
        statusRow->addWidget(new LarkIcon(m_statusIcon, 18,
                                          period && period->renews ? &LarkColors::success : &LarkColors::inkMuted),
                             0, Qt::AlignVCenter);
        // The dot is added when both sides exist, so the line never starts or ends with one:
        // product "Pro" gives "Pro", and with a status "Pro · " followed by the status.
        QList<LarkTextSpan> spans;
        if (!product.isEmpty())
            spans << LarkTextSpan{product, larkTextStyle(14.5, 600), &LarkColors::ink};
        if (!product.isEmpty() && !status.isEmpty())
            spans << LarkTextSpan{kJourneyDot, larkTextStyle(14.5), &LarkColors::ink};
        if (!status.isEmpty())
            spans << LarkTextSpan{status, larkTextStyle(14.5), &LarkColors::ink};
        auto *line = new LarkText(LarkTextConfig{.spans = spans});
        line->setObjectName(QStringLiteral("statusLine"));
        // Kept as plain text taken from the label, so it has the spans already joined.
        m_statusLine = line->text();
        statusRow->addWidget(line, 1);
        c->addLayout(statusRow);
    }
    if (!m_totals.isEmpty()) {
        c->addSpacing(10);
        c->addWidget(new JourneyDivider);
        c->addSpacing(10);
        auto *totalRow = journeyRow(12);
        // The stretch of 1 lets the caption give way, while the sum keeps its own width on one
        // line.
        totalRow->addWidget(text(t.custTotalSpent(), larkTextStyle(14.5), &LarkColors::inkMuted), 1);
        auto *sum = new LarkText(LarkTextConfig{
            .spans = {LarkTextSpan{m_totals, tabular(larkTextStyle(15, 700)), &LarkColors::ink}},
            .alignment = Qt::AlignTrailing, .wrap = false});
        sum->setObjectName(QStringLiteral("totals"));
        totalRow->addWidget(sum, 0, Qt::AlignVCenter);
        c->addLayout(totalRow);
    }
    journeyColumn(this)->addWidget(new LarkCard(LarkCardConfig{body, QMargins(14, 12, 14, 12)}));
}

// ---- ConversionCard ----

ConversionCard::ConversionCard(const TrialConversion &tc, QWidget *parent)
    : View(parent), m_pillToken(&LarkColors::inkMuted), m_converted(tc.conversion.has_value())
{
    // The texts are settled first, in one branch for a paid trial and one for a waiting trial; the
    // layout after them then reads the same members in both cases.
    setObjectName(QStringLiteral("conversionCard"));
    const AppLocalizations &t = l10n(parent);
    // Captures the parent pointer by value and is called within this constructor, so it does not
    // outlive the parent.
    const auto dayAndTime = [parent](const QDateTime &at) {
        return CustomerJourneySection::dayOf(parent, at) + kJourneyDot + clockTime(at.toLocalTime());
    };
    // Empty when the trial has no expiry date, which the waiting branch uses to choose its texts.
    const QString trialEnds = tc.trial.expiresAt ? t.custTrialEnds(CustomerJourneySection::dayOf(parent, *tc.trial.expiresAt))
                                                 : QString();
    if (m_converted) {
        // When the number of days is not known, the text is made with 0.
        m_pill = t.custConvertedAfter(tc.days().value_or(0));
        m_pillToken = &LarkColors::success;
        m_secondTitle = t.custFirstPayment();
        m_secondSubtitle = dayAndTime(tc.conversion->at);
        // The store is added with its own dot, so an empty store leaves just the day and the time.
        if (!tc.conversion->store.isEmpty())
            m_secondSubtitle += kJourneyDot + tc.conversion->store;
    } else {
        // With an expiry date, the pill and the second subtitle both tell when the trial ends.
        // Without one, the pill says that payment is awaited, and the empty subtitle is left out
        // by Stop.
        m_pill = trialEnds.isEmpty() ? t.custAwaitingPayment() : trialEnds;
        m_secondTitle = t.custAwaitingPayment();
        m_secondSubtitle = trialEnds;
    }

    auto *body = new QWidget;
    auto *c = journeyColumn(body);
    // The first stop is passed as reached without a test, since a TrialConversion has a trial
    // event in any case.
    c->addWidget(new Stop(true, &LarkColors::success, QStringLiteral("hourglass_top"), t.custTrialStarted(),
                          dayAndTime(tc.trial.at), t.free(), body));
    auto *connector = journeyRow(0);
    // Puts the bar under the middle of the badges: they are 32 wide with their centre at 16, and
    // the bar covers 15 to 17.
    connector->setContentsMargins(15, 0, 0, 0);
    connector->addWidget(new Bar(m_converted ? &LarkColors::success : &LarkColors::line, 2, 34), 0, Qt::AlignVCenter);
    connector->addSpacing(20);
    auto *pill = new Pill(m_pill, m_pillToken);
    pill->setObjectName(QStringLiteral("conversionPill"));
    connector->addWidget(pill, 0, Qt::AlignVCenter);
    connector->addStretch(1);
    c->addLayout(connector);
    // The conversion is dereferenced just in this branch, where m_converted has shown that it
    // holds a value. The other branch passes an empty trailing text, so no amount appears.
    if (m_converted)
        c->addWidget(new Stop(true, &LarkColors::success, QStringLiteral("payments"), m_secondTitle, m_secondSubtitle,
                              amountText(t, *tc.conversion), body));
    else
        c->addWidget(new Stop(false, &LarkColors::inkMuted, QStringLiteral("payments_outlined"), m_secondTitle,
                              m_secondSubtitle, QString(), body));
    journeyColumn(this)->addWidget(new LarkCard(LarkCardConfig{body, QMargins(14, 14, 14, 14)}));
}

// ---- TimelineRow ----

QString TimelineRow::sentenceOf(const AppLocalizations &t, const JourneyStep &step)
{
    // Kinds with a sentence of their own put the object into a localized text. The rest fall back
    // to the event's label, or to its type when the label is empty.
    const QString object = objectOf(step.event);
    const QString label = step.event.label.isEmpty() ? step.event.type : step.event.label;
    switch (step.kind) {
    case JourneyKind::trial:
        return t.tlTrial(object);
    case JourneyKind::conversion:
        return t.tlConversion(object);
    case JourneyKind::purchase:
        return t.tlPurchase(object);
    case JourneyKind::renewal:
        return t.tlRenewal(object);
    case JourneyKind::refund:
        return t.tlRefund(object);
    case JourneyKind::billingIssue:
        return t.tlBilling(object);
    case JourneyKind::cancellation:
    // These two share the fallback below: label "Paused" with object "Pro" gives "Paused · Pro",
    // and "Paused" alone when there is no object.
    case JourneyKind::other:
        break;
    }
    return object.isEmpty() ? label : label + kJourneyDot + object;
}

QString TimelineRow::metaOf(const QWidget *context, const AlertEvent &e)
{
    // Day and time are joined into a single part first, so that the removal of empty parts works
    // on whole pieces.
    QStringList parts{CustomerJourneySection::dayOf(context, e.at) + kJourneyDot + clockTime(e.at.toLocalTime()), e.store};
    if (!e.country.isEmpty())
        parts << countryFlag(e.country);
    // Drops an empty store, or a flag that came back empty, before joining. Without this, an event
    // with no store would show two dots in a row.
    parts.removeAll(QString());
    return parts.join(kJourneyDot);
}

TimelineRow::TimelineRow(const JourneyStep &step, bool current, bool last, std::function<void()> onTap, QWidget *parent)
    : Tappable(parent), m_step(step), m_current(current), m_last(last), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("timelineRow"));
    // A row without a callback cannot be tapped; rebuild passes an empty one for the current
    // event.
    setTappable(bool(m_onTap));
    const AppLocalizations &t = l10n(parent);
    auto *r = new QHBoxLayout(this);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(0);
    // The rail is the first item and the row has no margins, so the rails of neighbouring rows
    // touch and their lines look continuous.
    r->addWidget(new Rail(JourneyLook::of(step.kind), current, last));
    r->addSpacing(12);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 10, 0, 10);
    texts->setSpacing(0);
    // Kept as a member because sentence() reads the text back from the label. The current event is
    // set in weight 700, the others in 500.
    m_sentence = text(sentenceOf(t, step), larkTextStyle(14.5, current ? 700 : 500), &LarkColors::ink);
    texts->addWidget(m_sentence);
    texts->addSpacing(2);
    m_meta = text(metaOf(parent, step.event), larkTextStyle(12.5), &LarkColors::inkMuted);
    texts->addWidget(m_meta);
    if (current) {
        texts->addSpacing(4);
        auto *mark = text(t.custThisEvent().toUpper(), larkTextStyle(10.5, 800, 0.6), &LarkColors::accent);
        mark->setObjectName(QStringLiteral("thisEvent"));
        texts->addWidget(mark);
    }
    // Takes up spare height at the bottom, so the text stays level with the circle when another
    // column is taller.
    texts->addStretch(1);
    r->addLayout(texts, 1);

    const QString amount = amountText(t, step.event);
    // Without an amount no label is made and m_amount stays null, which amount() answers with an
    // empty string.
    if (!amount.isEmpty()) {
        r->addSpacing(8);
        // An amount that is not given counts as 0 here and so keeps the normal colour; a value
        // such as -4.99 is shown in the danger colour.
        const bool negative = step.event.amount.value_or(0) < 0;
        m_amount = new LarkText(LarkTextConfig{
            .spans = {LarkTextSpan{amount, tabular(larkTextStyle(14.5, 600)), negative ? &LarkColors::danger : &LarkColors::ink}},
            .alignment = Qt::AlignTrailing, .wrap = false});
        auto *amountColumn = new QVBoxLayout;
        // The top margin matches that of the text column, so the amount starts at the same height
        // as the sentence.
        amountColumn->setContentsMargins(0, 10, 0, 0);
        amountColumn->addWidget(m_amount);
        amountColumn->addStretch(1);
        r->addLayout(amountColumn);
    }
    auto *end = new QVBoxLayout;
    end->setContentsMargins(0, 12, 0, 0);
    // Both branches fill a column 20 wide, with the chevron or with an empty widget, so the
    // amounts line up whether or not a row opens something.
    if (opens()) {
        auto *chevron = new LarkIcon(QStringLiteral("chevron_right"), 20,
                                     &LarkColors::inkSubtle);
        chevron->setFixedSize(20, 20);
        end->addWidget(chevron);
    } else {
        end->addSpacing(20);
        auto *space = new QWidget;
        space->setFixedWidth(20);
        end->addWidget(space);
    }
    end->addStretch(1);
    r->addLayout(end);
    // Must come after m_sentence is made, since sentence() reads from that label.
    setAccessibleName(sentence());
}

QString TimelineRow::sentence() const { return m_sentence->text(); }
QString TimelineRow::meta() const { return m_meta->text(); }
QString TimelineRow::amount() const { return m_amount ? m_amount->text() : QString(); }

void TimelineRow::activate()
{
    // Runs a local copy, so the function being called stays alive even if the callback leads to
    // this row being destroyed.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

void TimelineRow::paintEvent(QPaintEvent *)
{
    // A row that cannot be tapped paints nothing itself: its texts and rail are child widgets, and
    // hover, press and focus marks would suggest an action.
    if (!isTappable())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    if (isHovered() || isPressed()) {
        p.setPen(Qt::NoPen);
        // A press is tested first, so a row that is hovered and pressed gets the stronger 0.1.
        p.setBrush(journeyWithAlpha(c.ink, isPressed() ? 0.1 : 0.05));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    if (showsFocusRing())
        KeyboardFocus::paintRing(p, QRectF(rect()), 12, c.ink);
}

// ---- CustomerJourneySection ----

QString CustomerJourneySection::dayOf(const QWidget *context, const QDateTime &moment)
{
    // The conversion to local time comes before the date is taken, as it can change the day: 23:30
    // UTC is 01:30 on the next day at UTC+2. The time is then cut to midnight, so dayLabel gets
    // the same value for two moments of one local day.
    const QDateTime local = moment.toLocalTime();
    return dayLabel(context, QDateTime(local.date(), QTime(0, 0)));
}

CustomerJourneySection::CustomerJourneySection(CustomerJourneySectionConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    setObjectName(QStringLiteral("customerJourneySection"));
    // Installs the layout that rebuild empties and refills and that heightForWidth measures, so it
    // must come before both.
    journeyColumn(this);
    rebuild();
}

void CustomerJourneySection::configUpdated(const CustomerJourneySectionConfig &) { rebuild(); }

// Builds again although the constructor already did, so the localized texts are looked up once
// more from where the section is now.
void CustomerJourneySection::firstShown() { rebuild(); }

void CustomerJourneySection::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // The texts were fixed when the widgets were made, so a new language needs new widgets.
    if (Scope<L10nContext>::concerns(scope))
        rebuild();
}

QStringList CustomerJourneySection::titles() const
{
    QStringList out;
    // The labels belong to the current content; rebuild clears this list before it makes new ones.
    for (LarkText *t : m_titles)
        out << t->text();
    return out;
}

// Asks the layout for the height, since wrapped texts get taller as the width shrinks.
int CustomerJourneySection::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void CustomerJourneySection::rebuild()
{
    QLayout *c = layout();
    // Each item taken out belongs to this code and is deleted here. Its widget is hidden at once
    // but deleted later, because rebuild may be running inside a call that came from one of these
    // widgets, such as a tap on a row.
    while (QLayoutItem *item = c->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These hold plain pointers to widgets that are now due for deletion, so they are emptied
    // before anything can read them. The conversion and history pointers stay null if their parts
    // are not built this time.
    m_titles.clear();
    m_rows.clear();
    m_conversion = nullptr;
    m_history = nullptr;
    // The cast holds because the constructor installed a QVBoxLayout through journeyColumn.
    auto *col = static_cast<QVBoxLayout *>(c);
    const CustomerJourneySectionConfig &cfg = config();
    const AppLocalizations &t = l10n(this);
    // Records the label as well as adding the heading, so titles() lists the headings in the order
    // they are added here. It captures by reference and is used within this call.
    const auto addTitle = [&](const QString &s) {
        auto *title = new Title(s, this);
        m_titles << title->label;
        col->addWidget(title);
    };

    addTitle(t.custSection());
    m_customer = new CustomerCard(cfg.journey, this);
    col->addWidget(m_customer);

    // The condition tests whether there is a value, so a journey without a trial gets neither the
    // heading nor the card.
    if (const std::optional<TrialConversion> tc = cfg.journey.trialConversion()) {
        col->addSpacing(20);
        addTitle(t.custTrialToPaid());
        m_conversion = new ConversionCard(*tc, this);
        col->addWidget(m_conversion);
    }

    // The history needs at least two steps. With fewer, m_history stays null and m_rows empty.
    if (cfg.journey.steps.size() > 1) {
        col->addSpacing(20);
        addTitle(t.custHistory());
        auto *list = new QWidget(this);
        auto *rows = journeyColumn(list);
        const qsizetype count = cfg.journey.steps.size();
        qsizetype index = 0;
        // Copied out of the config, so the taps keep a function of their own and do not refer to a
        // config that may be replaced.
        const std::function<void(const AlertEvent &)> onOpen = cfg.onOpen;
        for (const JourneyStep &step : cfg.journey.newestFirst()) {
            // Compared by id, so the mark lands on whichever step carries the id of the config's
            // current event.
            const bool current = step.event.id == cfg.current.id;
            // The counter is raised before the comparison: with 3 steps it runs 1, 2, 3, and the
            // third row is the last and ends the rail.
            const bool last = ++index == count;
            std::function<void()> tap;
            // For the current event the function stays empty, which makes its row untappable.
            if (!current) {
                // The event is copied into the closure, as the step refers to a list that is gone
                // after the loop.
                const AlertEvent event = step.event;
                tap = [onOpen, event] {
                    // An unset onOpen is tested at the time of the tap, since calling an empty
                    // std::function throws.
                    if (onOpen)
                        onOpen(event);
                };
            }
            auto *timelineRow = new TimelineRow(step, current, last, std::move(tap), this);
            rows->addWidget(timelineRow);
            m_rows << timelineRow;
        }
        // The right margin is smaller than the left one because each row already ends in its own
        // column for the chevron.
        auto *card = new LarkCard(LarkCardConfig{list, QMargins(14, 10, 10, 10)});
        card->setObjectName(QStringLiteral("historyCard"));
        m_history = card;
        col->addWidget(card);
    }
    // Tells the parent layout that the size hints may have changed with the new content, so it
    // measures the section again.
    updateGeometry();
}
