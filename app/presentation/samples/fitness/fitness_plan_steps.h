#pragma once
// The onboarding's last six steps: the lifts and name inputs, the plan summary, the timed loader, the
// finished plan and the demo paywall.

#include "presentation/samples/fitness/fitness_onboarding_flow.h"
#include "presentation/samples/fitness/fitness_step_view.h"

#include <QList>
#include <QMap>
#include <chrono>
#include <optional>

class AnimationController;
class LarkCheckLine;
class LarkChip;
class LarkNumberField;
class LarkNumberedCard;
class LarkPaywallView;
class LarkSummaryRow;
class LarkText;
class QGraphicsOpacityEffect;
class TextEditingController;
class TextField;
template <typename T>
class AnimatedValue;
template <typename T>
class LarkSegmentedToggle;
class LarkSegmentedToggleView;

// The exercises of each session name the splits use; an unknown name has none.
QString sessionExercises(const QString &session);
// Hours of training a week, days x minutes / 60: whole hours without decimals, else one decimal with
// halves rounded up ("2.3" for 2.25).
QString weeklyVolume(int days, int sessionMinutes);

// Weights typed per lift, in the profile's unit. The fields reach the profile only through Continue
// or a unit switch; a field whose text is still the one written from the stored weight keeps that
// weight exactly, and text that is no number is refused with a message, never dropped.
class FitnessLiftsStep : public FitnessStepView {
    Q_OBJECT
public:
    static inline const QString kNotANumber = QStringLiteral("Enter a number, like 92.5");

    explicit FitnessLiftsStep(QWidget *parent);

    TextEditingController *field(Lift lift) const { return m_fields.value(int(lift)); }
    LarkNumberField *numberField(Lift lift) const { return m_numberFields.value(int(lift)); }
    LarkSegmentedToggleView *unitToggle() const;

    // Writes the fields into the profile's lifts; false (and nothing written) while a field holds
    // text that is no number.
    bool save();
    // Saves in the unit in force, then shows every weight in the new one; refused like save.
    bool setUnit(bool metric);

protected:
    void refresh() override;

private:
    // The weights the fields stand for, or none when one of them reads as no number.
    std::optional<QMap<Lift, double>> read(bool markErrors);
    void showError(int index, bool shown);
    QString textFor(std::optional<double> kg, bool metric) const;

    QList<TextEditingController *> m_fields;
    QList<LarkNumberField *> m_numberFields;
    QList<QString> m_written;  // the text last written from the stored weight
    QList<bool> m_errors;
    LarkSegmentedToggle<bool> *m_unit;
};

class FitnessNameStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessNameStep(QWidget *parent);

    TextEditingController *nameController() const { return m_name; }
    TextField *field() const { return m_field; }
    // With a name that is not only spaces: drops the focus and goes on; else nothing.
    void submit();

protected:
    void scopeChanged(std::type_index scope) override;

private:
    void applyStyle();
    void rebuild();

    TextEditingController *m_name;
    TextField *m_field;
};

class FitnessSummaryStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessSummaryStep(QWidget *parent);

    QList<LarkSummaryRow *> rows() const { return m_rows; }
    QList<LarkChip *> chips() const { return m_chips; }

protected:
    void refresh() override;

private:
    QList<LarkSummaryRow *> m_rows;
    QWidget *m_chipRow;
    QList<LarkChip *> m_chips;
};

// Builds the plan for 4.2 s with a turning sphere and a ticking checklist, then goes on by itself
// while it is still shown; leaving the step ends the run.
class FitnessBuildingStep : public FitnessStepView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRun{4200};
    static constexpr std::chrono::milliseconds kLineFade{250};
    static constexpr double kFaded = 0.35;

    explicit FitnessBuildingStep(QWidget *parent);
    ~FitnessBuildingStep() override;

    AnimationController *run() const { return m_run; }
    QString percentText() const;
    QList<LarkCheckLine *> lines() const { return m_lines; }
    // The opacity line i is heading for.
    double lineOpacity(int index) const;

    // "37%" for p = 0.37; line i ticked when i < floor(6p), bright when i <= floor(6p).
    static QString percentFor(double p);
    static bool tickedAt(int index, double p);
    static bool brightAt(int index, double p);

protected:
    void firstShown() override;

private:
    void onProgress();

    AnimationController *m_run;
    LarkText *m_percent;
    QList<LarkCheckLine *> m_lines;
    QList<QGraphicsOpacityEffect *> m_fades;
    QList<AnimatedValue<double> *> m_opacity;
};

class FitnessReadyStep : public FitnessStepView {
    Q_OBJECT
public:
    explicit FitnessReadyStep(QWidget *parent);

    QList<LarkNumberedCard *> cards() const { return m_cards; }
    // "Ready, " and the name (or "champ") and ".".
    static QString leadFor(const FitnessProfile &profile);
    static QString subtitleFor(const FitnessProfile &profile);

protected:
    void refresh() override;

private:
    QWidget *m_cardColumn;
    QList<LarkNumberedCard *> m_cards;
    QList<QWidget *> m_cardGaps;  // 12 under each card
};

// A demo offer: fixed plans and prices, nothing bought. The call to action hands the chosen plan to
// onSubscribe, or says in a snack bar where a real app would buy it.
class FitnessPaywallStep : public FitnessStepView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSnackDuration{4000};
    // The subscription client's purchase call that a real app would make here.
    static inline const QString kPurchaseCall = QStringLiteral("Purchases.purchasePackage");
    static inline const QString kDemoSnack = QStringLiteral("Demo — wire this to ") + kPurchaseCall + QLatin1Char('.');

    FitnessPaywallStep(FitnessSubscribe onSubscribe, std::function<void()> onClose, QWidget *parent);

    LarkPaywallView *paywall() const { return m_paywall; }
    QString selectedPlan() const { return m_selectedPlan; }

private:
    void apply();
    void subscribeNow();

    FitnessSubscribe m_onSubscribe;
    std::function<void()> m_onClose;
    QString m_selectedPlan = QStringLiteral("annual");
    LarkPaywallView *m_paywall;
};
