#pragma once
// The Nutrition tab: today's kilocalories and macros against the target, the quick adds, the food log
// with its macro snack bars, the "Log food" sheet and the last seven days. The tab updates in place on
// every controller change; a log row is made once per entry and kept while the entry is logged.

#include "et_frame.h"
#include "et_records.h"

#include <QHash>

class EtCard;
class EtKcalRing;
class EtMacroLegend;
class EtMealRow;
class EtQuickAddChip;
class EtSectionHeader;
class EtText;
class QVBoxLayout;

namespace EmberTide {

// Logs the food and offers "Undo" for that very entry in the snack bar.
void logFood(const QWidget *context, const EtFood &food);
// "Log food": the quick-add foods and two more; a tap closes the sheet, then logs.
void addFoodSheet(QWidget *context);
// "Last 7 days": today (as logged when it opens) and the six days before it, by calendar day.
void lastSevenDaysSheet(QWidget *context);
// Kilocalories of the six days before today, newest first.
const QList<int> &pastDaysKcal();

class NutritionScreen : public Page {
    Q_OBJECT
public:
    explicit NutritionScreen(QWidget *parent);

    QWidget *logFoodButton() const { return m_logButton; }
    EtCard *summaryCard() const { return m_summary; }
    EtKcalRing *ring() const { return m_ring; }
    EtText *consumedText() const { return m_consumed; }
    EtMacroLegend *legend() const { return m_legend; }
    QList<EtQuickAddChip *> quickAdds() const { return m_chips; }
    EtSectionHeader *logHeader() const { return m_logHeader; }
    // The log's rows, in logging order.
    QList<EtMealRow *> logRows() const;

private:
    void refresh();

    QWidget *m_logButton;
    EtCard *m_summary;
    EtKcalRing *m_ring;
    EtText *m_consumed;
    EtMacroLegend *m_legend;
    QList<EtQuickAddChip *> m_chips;
    EtSectionHeader *m_logHeader;
    QVBoxLayout *m_logList;
    QList<int> m_shownIds;
    QHash<int, EtMealRow *> m_rowFor;
};

}  // namespace EmberTide
