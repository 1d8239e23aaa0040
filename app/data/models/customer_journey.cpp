/*
 * Turns a loose list of sale events into one customer's ordered story and answers questions about
 * it. CustomerJourney::of picks the customer's events, sorts them by time and gives each a kind,
 * first from the event alone through kindOf and then corrected by what came before it. The other
 * methods only read the finished steps and rely on their order, oldest first, so steps must not be
 * reordered or filled by hand in another order.
 */
#include "data/models/customer_journey.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {

bool isOneOf(const QString &label, std::initializer_list<const char *> labels)
{
    for (const char *l : labels) {
        if (label == QLatin1String(l))
            return true;
    }
    return false;
}

}  // namespace

JourneyKind CustomerJourney::kindOf(const AlertEvent &event)
{
    const QString &label = event.label;
    const double amount = event.amount.value_or(0);
    // The two trial labels are tested before the amount, so they keep their kind whatever the
    // amount is.
    if (label == QLatin1String("Trial"))
        return JourneyKind::trial;
    if (label == QLatin1String("Trial converted"))
        return JourneyKind::conversion;
    // The sign outranks the labels below: a "Renewal" of -9.99 is a refund. A missing amount
    // counts as 0 and leaves the choice to the label.
    if (amount < 0)
        return JourneyKind::refund;
    if (isOneOf(label, {"Refund", "Partial refund", "Revoked"}))
        return JourneyKind::refund;
    if (label.startsWith(QLatin1String("Billing issue")) || label == QLatin1String("Grace expired"))
        return JourneyKind::billingIssue;
    if (isOneOf(label, {"Cancellation", "Expiration"}) || label.startsWith(QLatin1String("Expired")))
        return JourneyKind::cancellation;
    if (isOneOf(label, {"Renewal", "Recovered"}))
        return JourneyKind::renewal;
    if (isOneOf(label, {"New sub", "Purchase", "Product sale", "Intro offer", "Resubscribed", "Offer redeemed",
                        "Promo offer", "Offer code", "Win-back offer", "Pro plan"}))
        return JourneyKind::purchase;
    // A label not known above still counts as a purchase when money came in; with 0 or no amount
    // it ends as other.
    if (amount > 0)
        return JourneyKind::purchase;
    return JourneyKind::other;
}

std::optional<CustomerJourney> CustomerJourney::of(const AlertEvent &event, const QList<AlertEvent> &history)
{
    if (event.customer.isEmpty())
        return std::nullopt;
    // The given event goes in first with its id already noted, so the id check below drops its
    // copy from the history along with repeated entries.
    QList<AlertEvent> members{event};
    QSet<QString> ids{event.id};
    for (const AlertEvent &e : history) {
        if (e.customer != event.customer)
            continue;
        // An event without an app id matches any app; only two different known ids keep events
        // apart.
        if (!e.appId.isEmpty() && !event.appId.isEmpty() && e.appId != event.appId)
            continue;
        if (ids.contains(e.id))
            continue;
        ids.insert(e.id);
        members.append(e);
    }
    // Sorted on instants taken once: comparing local date-times converts them at every step.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(members.size());
    for (qsizetype i = 0; i < members.size(); ++i)
        order.emplace_back(members[i].at.toMicrosecondsSinceEpoch(), i);
    // Only the instants are compared and the sort is stable, so events of the same microsecond
    // stay as collected: the given event first, then the history's order.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    CustomerJourney journey;
    journey.customer = event.customer;
    journey.steps.reserve(members.size());
    bool trialOpen = false;
    // The first paid renewal or purchase after a trial becomes its conversion. Trial, Renewal
    // 9.99, Renewal 9.99 reads as trial, conversion, renewal, because the first payment closes the
    // trial. An unpaid renewal or a billing issue leaves the trial open, while a refund or
    // cancellation closes it, so a later payment keeps its own kind.
    for (const auto &[at, index] : order) {
        const AlertEvent &e = members[index];
        JourneyKind kind = kindOf(e);
        const bool paid = e.amount.value_or(0) > 0;
        if (kind == JourneyKind::trial) {
            trialOpen = true;
        } else if (trialOpen && (kind == JourneyKind::renewal || kind == JourneyKind::purchase) && paid) {
            kind = JourneyKind::conversion;
            trialOpen = false;
        } else if (kind == JourneyKind::conversion || kind == JourneyKind::refund || kind == JourneyKind::cancellation) {
            trialOpen = false;
        }
        journey.steps.append(JourneyStep{e, kind});
    }
    return journey;
}

std::optional<TrialConversion> CustomerJourney::trialConversion() const
{
    // Searches backwards for the last trial, then forwards from it for the first conversion;
    // conversions of earlier trials are thus never paired with it.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        if (steps[i].kind != JourneyKind::trial)
            continue;
        TrialConversion result{steps[i].event, std::nullopt};
        for (qsizetype j = i + 1; j < steps.size(); ++j) {
            if (steps[j].kind == JourneyKind::conversion) {
                result.conversion = steps[j].event;
                break;
            }
        }
        return result;
    }
    return std::nullopt;
}

std::optional<int> TrialConversion::days() const
{
    if (!conversion)
        return std::nullopt;
    // The dates as held (local time); whole calendar days between them.
    return int(trial.at.date().daysTo(conversion->at.date()));
}

QString CustomerJourney::product() const
{
    for (const JourneyStep &step : newestFirst()) {
        if (!step.event.product.isEmpty())
            return step.event.product;
    }
    return {};
}

CustomerJourney::Totals CustomerJourney::totals() const
{
    Totals out;
    for (const JourneyStep &step : steps) {
        const std::optional<double> &amount = step.event.amount;
        if (!amount || *amount == 0)
            continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &entry) { return entry.first == step.event.currency; });
        if (it == out.end())
            out.append({step.event.currency, *amount});
        else
            it->second += *amount;
    }
    return out;
}

std::optional<JourneyPeriod> CustomerJourney::period() const
{
    // Steps run oldest first, so this ends at the latest step with an expiry time, even if an
    // earlier step's expiry lies further ahead.
    const JourneyStep *last = nullptr;
    for (const JourneyStep &step : steps) {
        if (step.event.expiresAt)
            last = &step;
    }
    if (!last)
        return std::nullopt;
    const qint64 since = last->event.at.toMicrosecondsSinceEpoch();
    bool renews = true;
    for (const JourneyStep &step : steps) {
        // The comparison includes the step itself, so a cancellation that carries the expiry time
        // ends the renewal. One that came before that step does not count: cancelled on 3 May and
        // renewed on 10 May with a new expiry still renews.
        if (step.event.at.toMicrosecondsSinceEpoch() >= since
            && (step.kind == JourneyKind::cancellation || step.kind == JourneyKind::refund)) {
            renews = false;
            break;
        }
    }
    return JourneyPeriod{renews, *last->event.expiresAt};
}
