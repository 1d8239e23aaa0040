#pragma once
// The story of one paying customer of one app, told by a workspace's sale events: each event with its
// kind, the trial and its conversion, the product, the totals per currency and the renewal date.

#include "data/models/alert_event.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Declared in this order on purpose.
enum class JourneyKind { trial, conversion, purchase, renewal, refund, cancellation, billingIssue, other };

struct JourneyStep {
    AlertEvent event;
    JourneyKind kind = JourneyKind::other;

    bool operator==(const JourneyStep &) const = default;
};

struct TrialConversion {
    AlertEvent trial;
    std::optional<AlertEvent> conversion;  // none: not paid yet

    bool operator==(const TrialConversion &) const = default;

    // Calendar days from the trial's local date to the conversion's (0 on the same day); none
    // without a conversion. Counted on dates, so a clock change never takes a day away.
    std::optional<int> days() const;
};

struct JourneyPeriod {
    bool renews = true;
    QDateTime until;  // an event's expiry time

    bool operator==(const JourneyPeriod &) const = default;
};

class CustomerJourney {
public:
    // Currency code (as the events hold it) and total, in order of first appearance.
    using Totals = QList<QPair<QString, double>>;

    QString customer;
    QList<JourneyStep> steps;  // oldest first; never empty

    bool operator==(const CustomerJourney &) const = default;

    // The journey of the event's customer among the history (any order); none without a customer.
    // The given event wins over its own copy in the history.
    static std::optional<CustomerJourney> of(const AlertEvent &event, const QList<AlertEvent> &history);
    // By the label (compared exactly) and the amount's sign.
    static JourneyKind kindOf(const AlertEvent &event);

    // The steps newest first: a reversed view of steps, no copy.
    struct NewestFirst {
        const QList<JourneyStep> &steps;
        auto begin() const { return steps.crbegin(); }
        auto end() const { return steps.crend(); }
    };
    NewestFirst newestFirst() const { return {steps}; }
    // The last trial and the conversion that followed it; none without a trial.
    std::optional<TrialConversion> trialConversion() const;
    // The newest non-empty product; empty when no step has one.
    QString product() const;
    // Amounts other than none and 0, summed per currency; refunds reduce their currency's total.
    Totals totals() const;
    // Until the newest expiry time; renews unless a cancellation or refund came at or after it.
    std::optional<JourneyPeriod> period() const;
};
