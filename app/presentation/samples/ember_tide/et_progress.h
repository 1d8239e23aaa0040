#pragma once
// The Progress tab: the monthly body weight over the chosen range, the personal records with their
// full history, and the achievements. The weight card follows the range in place.

#include "et_frame.h"
#include "et_records.h"

class EtBadge;
class EtCapsuleChart;
class EtRecordTile;
class EtSectionHeader;
class EtStatBlock;
class EtText;
template <typename T>
class EtSelect;

namespace EmberTide {

// One bar height per weight: 0.55 to 0.85 from the lightest to the heaviest, 0.7 each when all
// weights are equal.
QList<double> weightFractions(const QList<double> &weights);
// "Body weight last 6 months: from 81.9 kg in Oct to 78.2 kg in Mar".
QString weightChartLabel(EtRange range, const QList<double> &weights, const QStringList &labels);

// One row of the "Full history" sheet.
struct HistoryRow {
    QString lift;
    QString value;  // with its unit
    int daysAgo = 0;
    bool isNew = false;
};
const QList<HistoryRow> &recordHistory();
// "Full history": every recorded set, newest first, by calendar day before now.
void fullHistorySheet(QWidget *context);

class ProgressScreen : public Page {
    Q_OBJECT
public:
    explicit ProgressScreen(QWidget *parent);

    EtSelect<EtRange> *rangeSelect() const { return m_select; }
    EtStatBlock *weightBlock() const { return m_weight; }
    EtText *deltaText() const { return m_delta; }
    EtCapsuleChart *chart() const { return m_chart; }
    EtSectionHeader *recordsHeader() const { return m_recordsHeader; }
    QList<EtRecordTile *> recordTiles() const { return m_tiles; }
    QList<EtBadge *> badges() const { return m_badges; }

private:
    void refresh();

    EtSelect<EtRange> *m_select;
    EtStatBlock *m_weight;
    EtText *m_delta;
    EtCapsuleChart *m_chart;
    EtSectionHeader *m_recordsHeader;
    QList<EtRecordTile *> m_tiles;
    QList<EtBadge *> m_badges;
};

}  // namespace EmberTide
