#pragma once
// Beside the webhook setup wizard's page: every stage with its state, and a checklist of what has
// been set up. The wizard's right-hand column on wide panes, a sheet on narrow ones.

#include "presentation/workspace/wizard_stage.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include "core/design/tappable.h"

#include <QList>
#include <functional>
#include <qcoro/qcorotask.h>

class LarkIcon;
class LarkText;
class QVBoxLayout;

struct WizardStepRowConfig {
    int number = 1;
    QString title{};
    QString detail{};  // empty for none
    bool current = false;
    bool complete = false;
    bool reached = false;
    bool last = false;
    std::function<void()> onTap{};  // none: the row cannot be tapped and shows no chevron
};

// One stage of the panel: a circle (number or check, animating its changes), a connector down to the
// next row, the title and detail, and a chevron when it can be tapped.
class WizardStepRow : public Tappable, public Configurable<WizardStepRowConfig> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{220};
    static constexpr int kCircle = 28;

    explicit WizardStepRow(WizardStepRowConfig config = {}, QWidget *parent = nullptr);

    LarkText *titleText() const { return m_title; }
    LarkText *detailText() const { return m_detail; }
    LarkIcon *chevron() const { return m_chevron; }
    // What the circle is turning into.
    QColor circleFill() const;
    QColor numberColor() const;
    bool showsCheck() const;
    QColor connectorColor() const;
    // The detail is cut at two lines: it ends in an ellipsis and shows whole in the row's tooltip.
    bool detailIsCut() const;

protected:
    void configUpdated(const WizardStepRowConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void apply();

    QWidget *m_rail;
    LarkText *m_title;
    LarkText *m_detail;
    LarkIcon *m_chevron;
};

struct WizardStepsPanelConfig {
    WizardProgress progress{};
    std::function<void(WizardStage)> onTap{};  // given the stage of a row that may be tapped
};

// The panel's views: "Steps", one row per stage, then "Checklist" with its counter, bar and items.
class WizardStepsPanel : public View, public Configurable<WizardStepsPanelConfig> {
    Q_OBJECT
public:
    explicit WizardStepsPanel(WizardStepsPanelConfig config = {}, QWidget *parent = nullptr);

    QList<WizardStepRow *> rows() const { return m_rows; }
    LarkText *counter() const { return m_counter; }
    // The ticked share the bar shows.
    double barValue() const;
    QList<LarkText *> itemTexts() const { return m_itemTexts; }
    QList<WizardChecklistItem> items() const { return m_items; }

    // The panel in a sheet over the context's window; a tapped row closes the sheet, then runs onTap.
    static QCoro::Task<void> showSheet(QWidget *context, WizardProgress progress,
                                       std::function<void(WizardStage)> onTap);

protected:
    void configUpdated(const WizardStepsPanelConfig &previous) override;
    void scopeChanged(std::type_index scope) override;

private:
    void build();
    void refresh();

    QVBoxLayout *m_column;
    QList<WizardStage> m_stages;
    QList<WizardStepRow *> m_rows;
    LarkText *m_counter = nullptr;
    QWidget *m_bar = nullptr;
    QVBoxLayout *m_itemColumn = nullptr;
    QList<QWidget *> m_itemMarks;
    QList<LarkText *> m_itemTexts;
    QList<WizardChecklistItem> m_items;
};
