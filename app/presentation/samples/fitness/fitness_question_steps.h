#pragma once
// The onboarding's first ten steps, from the welcome screen to the equipment grid.

#include "presentation/samples/fitness/fitness_step_view.h"

#include <QList>

class LarkComparisonChart;
class LarkGridCard;
class LarkLineChartCard;
class LarkNumberStepper;
class LarkOptionCard;
class LarkRulerPicker;
class LarkSegmentedToggleView;
template <typename T>
class LarkSegmentedToggle;

class FitnessIntroStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessIntroStep(QWidget *parent);
    LarkLineChartCard *chart() const { return m_chart; }
    // "Get started", not the chart's tabs.
    QWidget *initialFocus() const override;

private:
    LarkLineChartCard *m_chart;
};

// Option steps: one card per choice, in declaration order.
class FitnessGoalStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessGoalStep(QWidget *parent);
    QList<LarkOptionCard *> options() const { return m_options; }

protected:
    void refresh() override;

private:
    QList<LarkOptionCard *> m_options;
};

class FitnessInsightStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessInsightStep(QWidget *parent);
    LarkComparisonChart *chart() const { return m_chart; }
    // "We'll " and the goal's focus (of real strength without a goal) and ".".
    static QString titleFor(const FitnessProfile &profile);

protected:
    void refresh() override;

private:
    LarkComparisonChart *m_chart;
};

class FitnessGenderStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessGenderStep(QWidget *parent);
    QList<LarkOptionCard *> options() const { return m_options; }

protected:
    void refresh() override;

private:
    QList<LarkOptionCard *> m_options;
};

class FitnessAgeStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessAgeStep(QWidget *parent);
    LarkRulerPicker *ruler() const { return m_ruler; }

protected:
    void refresh() override;

private:
    LarkRulerPicker *m_ruler;
};

// The ruler shows the weight in the profile's unit; the profile keeps kilograms.
class FitnessWeightStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessWeightStep(QWidget *parent);
    LarkSegmentedToggleView *unitToggle() const;
    LarkRulerPicker *ruler() const { return m_ruler; }

protected:
    void refresh() override;

private:
    LarkSegmentedToggle<bool> *m_unit;
    LarkRulerPicker *m_ruler;
};

class FitnessDaysStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessDaysStep(QWidget *parent);
    LarkNumberStepper *stepper() const { return m_stepper; }
    // "day / week" for one day, else "days / week"; and the hint for the number of days.
    static QString unitFor(int days);
    static QString hintFor(int days);

protected:
    void refresh() override;

private:
    LarkNumberStepper *m_stepper;
};

class FitnessSessionStep : public FitnessStepView {
    Q_OBJECT
public:
    static constexpr int kMinutes[] = {45, 60, 75};

    explicit FitnessSessionStep(QWidget *parent);
    QList<LarkOptionCard *> options() const { return m_options; }

protected:
    void refresh() override;

private:
    QList<LarkOptionCard *> m_options;
};

class FitnessSplitStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessSplitStep(QWidget *parent);
    QList<LarkOptionCard *> options() const { return m_options; }

protected:
    void refresh() override;

private:
    QList<LarkOptionCard *> m_options;
};

class FitnessEquipmentStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessEquipmentStep(QWidget *parent);
    QList<LarkGridCard *> tiles() const { return m_tiles; }
    QWidget *grid() const { return m_grid; }

protected:
    void refresh() override;

private:
    QWidget *m_grid;
    QList<LarkGridCard *> m_tiles;
};
