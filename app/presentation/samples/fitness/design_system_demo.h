#pragma once
// A live specimen of the monochrome design system: its tokens as swatches and its flow controls, in the
// monochrome theme of the brightness around it. Its three values live only while it is shown.

#include "toolkit/view.h"

#include <QList>

class LarkNumberStepper;
class LarkOptionCard;
class LarkSegmentedToggleView;
template <typename T>
class LarkSegmentedToggle;

class DesignSystemDemo : public View {
    Q_OBJECT
public:
    explicit DesignSystemDemo(QWidget *parent = nullptr);

    int selectedOption() const { return m_selectedOption; }
    bool metric() const { return m_metric; }
    int days() const { return m_days; }

    QList<LarkOptionCard *> options() const { return m_options; }
    LarkSegmentedToggleView *unitToggle() const;
    LarkNumberStepper *stepper() const { return m_stepper; }
    // The card that carries the demo's theme.
    QWidget *card() const { return m_card; }
    // The swatches' names, in order.
    static QStringList swatchNames();

protected:
    void scopeChanged(std::type_index scope) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyTheme();
    void refresh();

    int m_selectedOption = 1;
    bool m_metric = true;
    int m_days = 4;
    QWidget *m_card;
    QList<LarkOptionCard *> m_options;
    LarkSegmentedToggle<bool> *m_unit;
    LarkNumberStepper *m_stepper;
};
