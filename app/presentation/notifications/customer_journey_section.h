#pragma once
// The notification detail's account of the paying customer: the customer card, the trial-to-paid
// card when there was a trial, and the timeline of every event of the customer, newest first, in
// which each event but the page's own opens its detail.

#include "core/design/tappable.h"
#include "data/models/customer_journey.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QDateTime>
#include <functional>

class AppLocalizations;
class LarkText;
struct LarkColors;

struct CustomerJourneySectionConfig {
    CustomerJourney journey{};
    AlertEvent current{};  // the event the page shows
    std::function<void(const AlertEvent &)> onOpen{};
};

// The icon and colour token of a step's kind.
struct JourneyLook {
    QString icon;
    QColor LarkColors::*token;

    static JourneyLook of(JourneyKind kind);
};

// Customer id, product with the renewal or end date, and the total spent.
class CustomerCard : public View {
    Q_OBJECT
public:
    explicit CustomerCard(const CustomerJourney &journey, QWidget *parent = nullptr);

    // Empty when the row is not shown.
    QString statusLine() const { return m_statusLine; }
    QString totalsText() const { return m_totals; }
    QString statusIcon() const { return m_statusIcon; }

private:
    QString m_statusLine;
    QString m_totals;
    QString m_statusIcon;
};

// The trial, the pill with how long it took, and the first payment or the wait for it.
class ConversionCard : public View {
    Q_OBJECT
public:
    explicit ConversionCard(const TrialConversion &conversion, QWidget *parent = nullptr);

    QString pillText() const { return m_pill; }
    QColor LarkColors::*pillToken() const { return m_pillToken; }
    // The second stop: its title, subtitle and whether it was reached.
    QString secondTitle() const { return m_secondTitle; }
    QString secondSubtitle() const { return m_secondSubtitle; }
    bool converted() const { return m_converted; }

private:
    QString m_pill;
    QColor LarkColors::*m_pillToken;
    QString m_secondTitle;
    QString m_secondSubtitle;
    bool m_converted;
};

// One event of the timeline with its rail; the page's own event is bold, marked and not tappable.
class TimelineRow : public Tappable {
    Q_OBJECT
public:
    TimelineRow(const JourneyStep &step, bool current, bool last, std::function<void()> onTap, QWidget *parent = nullptr);

    const JourneyStep &step() const { return m_step; }
    bool isCurrent() const { return m_current; }
    bool isLast() const { return m_last; }
    bool opens() const { return bool(m_onTap); }
    QString sentence() const;
    QString meta() const;
    QString amount() const;
    LarkText *sentenceView() const { return m_sentence; }
    LarkText *amountView() const { return m_amount; }

    // The row's sentence for its kind, product (else app) and label (else type).
    static QString sentenceOf(const AppLocalizations &texts, const JourneyStep &step);
    // Day and time, store, flag; empty parts dropped.
    static QString metaOf(const QWidget *context, const AlertEvent &event);

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    JourneyStep m_step;
    bool m_current;
    bool m_last;
    std::function<void()> m_onTap;
    LarkText *m_sentence = nullptr;
    LarkText *m_meta = nullptr;
    LarkText *m_amount = nullptr;
};

// Rebuilt by setConfig and when the texts in scope change.
class CustomerJourneySection : public View, public Configurable<CustomerJourneySectionConfig> {
    Q_OBJECT
public:
    explicit CustomerJourneySection(CustomerJourneySectionConfig config = {}, QWidget *parent = nullptr);

    CustomerCard *customerCard() const { return m_customer; }
    ConversionCard *conversionCard() const { return m_conversion; }  // null without a trial
    QWidget *historyCard() const { return m_history; }               // null for a single step
    QList<TimelineRow *> rows() const { return m_rows; }
    // The section titles shown, in order.
    QStringList titles() const;

    // The heading of the local day of a moment: "Today", "Yesterday", else day and month.
    static QString dayOf(const QWidget *context, const QDateTime &moment);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void configUpdated(const CustomerJourneySectionConfig &previous) override;
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    void rebuild();

    CustomerCard *m_customer = nullptr;
    ConversionCard *m_conversion = nullptr;
    QWidget *m_history = nullptr;
    QList<TimelineRow *> m_rows;
    QList<LarkText *> m_titles;
};
