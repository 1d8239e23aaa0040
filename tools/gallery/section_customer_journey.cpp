// The customer journey section at the detail column's width: a converted trial through every kind of
// event, a trial still waiting for its first payment, a single purchase, and the first in Arabic.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/l10n_context.h"
#include "presentation/notifications/customer_journey_section.h"

namespace {

// Applied to every section by section(), so all the variants wrap their text at the same width.
constexpr int kColumnWidth = 600;

// Makes one event at twenty past the given hour, daysAgo days before today. The product, currency
// and country are defaults that callers overwrite where a step needs others; expiresAt is left for
// the caller to set.
AlertEvent customerJourneySale(const QString &id, int daysAgo, int hour, const QString &label, std::optional<double> amount,
                const QString &product = QStringLiteral("pro_monthly"))
{
    // Counted back from today, so the gaps between steps and the distance to an expiry stay the
    // same whenever the gallery runs.
    const QDate day = QDate::currentDate().addDays(-daysAgo);
    AlertEvent e;
    e.id = id;
    e.at = QDateTime(day, QTime(hour, 20));
    e.label = label;
    // The type is the label in capitals: "Billing issue" gives "BILLING ISSUE".
    e.type = label.toUpper();
    e.amount = amount;
    e.currency = QStringLiteral("USD");
    e.product = product;
    e.app = QStringLiteral("Pebble Notes");
    e.appId = QStringLiteral("app.pebble.notes");
    e.customer = QStringLiteral("GPA.3317-5521-8830-40194");
    e.store = QStringLiteral("Google Play");
    e.country = QStringLiteral("DE");
    return e;
}

// The journey is dereferenced at once, so current and history must be events that
// CustomerJourney::of can join into one.
QWidget *section(const AlertEvent &current, const QList<AlertEvent> &history)
{
    auto *s = new CustomerJourneySection(CustomerJourneySectionConfig{*CustomerJourney::of(current, history), current, {}});
    s->setFixedWidth(kColumnWidth);
    return s;
}

// The recovered renewal is the current event and the other seven are its history, from 62 days ago
// to today.
QWidget *everyKind(bool arabic)
{
    AlertEvent trial = customerJourneySale("t", 62, 9, "Trial", std::nullopt);
    // Day 62 plus 7 is day 55 at the same hour, exactly when the renewal below takes place.
    trial.expiresAt = trial.at.addDays(7);
    AlertEvent converted = customerJourneySale("c", 55, 9, "Renewal", 9.99);
    // Runs out 25 days ago at 09:20. The billing issue comes the day before and the recovery a few
    // hours after.
    converted.expiresAt = converted.at.addDays(30);
    AlertEvent billing = customerJourneySale("b", 26, 3, "Billing issue", std::nullopt);
    AlertEvent renewal = customerJourneySale("r", 25, 14, "Recovered", 9.99);
    // Thirty days after the recovery, which puts the end of the paid period 5 days ahead of today.
    renewal.expiresAt = QDateTime(QDate::currentDate().addDays(5), QTime(14, 20));
    // A second product in another currency and country; the refund of the same amount follows the
    // next morning.
    AlertEvent extra = customerJourneySale("p", 12, 18, "Product sale", 4.99, QStringLiteral("sticker_pack"));
    extra.currency = QStringLiteral("EUR");
    extra.country = QStringLiteral("EU1");
    AlertEvent refund = customerJourneySale("f", 11, 8, "Refund", -4.99, QStringLiteral("sticker_pack"));
    refund.currency = QStringLiteral("EUR");
    AlertEvent other = customerJourneySale("o", 1, 11, "Price change confirmed", std::nullopt);
    AlertEvent cancel = customerJourneySale("x", 0, 7, "Cancellation", std::nullopt);
    QWidget *w = section(renewal, {trial, converted, billing, extra, refund, other, cancel});
    if (arabic) {
        // Direction and locale are set on a frame around the section, so the section is built the
        // same way for both languages and takes them from its parent.
        auto *frame = new QWidget;
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(w);
        frame->setLayoutDirection(Qt::RightToLeft);
        L10nContext::attach(frame, Locale(QStringLiteral("ar")));
        return frame;
    }
    return w;
}

QWidget *pendingTrial()
{
    // Begun 2 days ago with 7 days to run, so it ends 5 days from now and no payment has followed
    // yet.
    AlertEvent trial = customerJourneySale("t", 2, 21, "Trial", std::nullopt, QStringLiteral("pro_yearly"));
    trial.expiresAt = trial.at.addDays(7);
    AlertEvent earlier = customerJourneySale("i", 90, 10, "Intro offer", 0.99, QStringLiteral("pro_yearly"));
    // Ends 60 days ago at 10:20, the very moment of the lapse below.
    earlier.expiresAt = earlier.at.addDays(30);
    AlertEvent lapsed = customerJourneySale("e", 60, 10, "Expired (billing)", std::nullopt, QStringLiteral("pro_yearly"));
    return section(trial, {earlier, lapsed});
}

QWidget *oneStep()
{
    AlertEvent lone = customerJourneySale("s", 0, 8, "Purchase", 2.99, QStringLiteral("lifetime_unlock"));
    lone.currency = QStringLiteral("JPY");
    // Replaces the 2.99 passed above with a whole number, since yen have no smaller unit.
    lone.amount = 480;
    return section(lone, {});
}

const GalleryRegistration journey(QStringLiteral("customer_journey"), 72, [] {
    return galleryRow({galleryColumn({new GalleryCaption(QStringLiteral("Customer journey: a converted trial"), true),
                                      everyKind(false)}),
                       galleryColumn({new GalleryCaption(QStringLiteral("A pending trial"), true), pendingTrial(),
                                      new GalleryCaption(QStringLiteral("One step"), true), oneStep()}),
                       galleryColumn({new GalleryCaption(QStringLiteral("Arabic"), true), everyKind(true)})},
                      24);
});

}  // namespace
