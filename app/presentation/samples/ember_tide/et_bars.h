#pragma once
// The pill progress bar, the macro bar (label, value of target, bar) and the macro legend. The bar's
// fill reveals over 900 ms and then follows new values from what it shows.

#include "et_paint.h"

#include "toolkit/configurable.h"
#include "toolkit/view.h"

class EtText;

struct EtProgressBarConfig {
    double value = 0;  // fraction; clamped to 0..1 when drawn
    EtColor color = &EmberTideColors::primary;
    qreal height = 6;
};

class EtProgressBar : public View, public Configurable<EtProgressBarConfig> {
    Q_OBJECT
public:
    explicit EtProgressBar(EtProgressBarConfig config = {}, QWidget *parent = nullptr);

    double drawnFraction() const;
    // The fill as drawn now, in the bar's coordinates (mirrored right-to-left).
    QRectF fillRect() const;
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const EtProgressBarConfig &previous) override;
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    EmberTide::RevealValue *m_value;
};

struct EtMacroBarConfig {
    QString label{};
    int value = 0;
    int target = 0;
    EtColor color = &EmberTideColors::primary;
    QString unit{};
};

class EtMacroBar : public View, public Configurable<EtMacroBarConfig> {
    Q_OBJECT
public:
    explicit EtMacroBar(EtMacroBarConfig config = {}, QWidget *parent = nullptr);

    EtText *labelView() const { return m_label; }
    EtText *valueView() const { return m_value; }
    EtProgressBar *bar() const { return m_bar; }

protected:
    void configUpdated(const EtMacroBarConfig &previous) override;

private:
    EtText *m_label;
    EtText *m_value;
    EtProgressBar *m_bar;
};

struct EtLegendItem {
    QString label;
    QString value;  // "112g"
    EtColor color;

    bool operator==(const EtLegendItem &) const = default;
};

struct EtMacroLegendConfig {
    QList<EtLegendItem> items{};
};

namespace EmberTide {
// One legend column: the colour pill, the value and the upper-cased label, centred.
class LegendColumn : public View {
    Q_OBJECT
public:
    explicit LegendColumn(QWidget *parent = nullptr);
    void setItem(const EtLegendItem &item);
    const EtLegendItem &item() const { return m_item; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EtLegendItem m_item;
};
}  // namespace EmberTide

class EtMacroLegend : public View, public Configurable<EtMacroLegendConfig> {
    Q_OBJECT
public:
    explicit EtMacroLegend(EtMacroLegendConfig config = {}, QWidget *parent = nullptr);
    QList<EmberTide::LegendColumn *> columns() const { return m_columns; }

protected:
    void configUpdated(const EtMacroLegendConfig &previous) override;

private:
    QList<EmberTide::LegendColumn *> m_columns;
};
