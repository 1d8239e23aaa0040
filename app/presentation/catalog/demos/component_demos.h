#pragma once
// The live demos of the component catalog: each puts one Fernkit component to work with sample data.
// Demo copy is sample content and stays English.

#include "toolkit/view.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>

class AnimatedCircleProgressIndicator;
class CheckBoxWidgetBase;
class CircleProgressBar;
class CountDownWidget;
class DisableWidget;
class KeyedSlot;
class ShakeWidget;
class StarRatingWidget;
class StyledSwitch;
class TextField;
class ThemeButton;
class ThemeLabel;
class ThemeSlider;
class RadioGroupWidgetBase;
class StepperWidgetBase;

namespace ComponentDemos {

// The PIN the shake demo accepts; its hint text shows the same value.
inline const QString kDemoPin = QStringLiteral("8605");

// The demo of a component entry, created anew; null for an id that has none.
QWidget *build(const QString &entryId);
// The entry ids that have a demo, in catalog order.
QStringList entryIds();

}  // namespace ComponentDemos

class CircleProgressDemo : public View {
    Q_OBJECT
public:
    explicit CircleProgressDemo(QWidget *parent = nullptr);

    double value() const { return m_value; }
    CircleProgressBar *bar() const { return m_bar; }
    ThemeSlider *slider() const { return m_slider; }

protected:
    void firstShown() override { restyle(); }
    void scopeChanged(std::type_index scope) override;

private:
    void setValue(double value);
    void restyle();

    double m_value = 0.62;
    CircleProgressBar *m_bar;
    ThemeSlider *m_slider;
};

class AnimatedIndicatorDemo : public View {
    Q_OBJECT
public:
    explicit AnimatedIndicatorDemo(QWidget *parent = nullptr);

    // May exceed 1; the ring shows it clamped to 0..1.
    double value() const { return m_value; }
    AnimatedCircleProgressIndicator *indicator() const { return m_indicator; }
    // What a tap does: back to 0.1 from 1 and above, else 0.3 more.
    static double nextValue(double value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void firstShown() override { apply(); }
    void scopeChanged(std::type_index scope) override;

private:
    void apply();

    double m_value = 0.3;
    AnimatedCircleProgressIndicator *m_indicator;
};

class StepperDemo : public View {
    Q_OBJECT
public:
    static inline const QColor kPrimary = QColor(0xFF287DB2);

    explicit StepperDemo(QWidget *parent = nullptr);

    int step() const { return m_step; }
    // The stepper is created afresh whenever the step changes.
    StepperWidgetBase *stepper() const;
    ThemeButton *nextButton() const { return m_next; }

private:
    void setStep(int step);

    int m_step = 1;
    KeyedSlot *m_slot;
    ThemeButton *m_next;
};

class ExpansionDemo : public View {
    Q_OBJECT
public:
    explicit ExpansionDemo(QWidget *parent = nullptr);
};

class SkeletonDemo : public View {
    Q_OBJECT
public:
    explicit SkeletonDemo(QWidget *parent = nullptr);

private:
    QWidget *m_card;
};

class CallingDemo : public View {
    Q_OBJECT
public:
    static inline const QColor kGreen = QColor(0xFF34C759);
    explicit CallingDemo(QWidget *parent = nullptr);
};

class DotSlideDemo : public View {
    Q_OBJECT
public:
    explicit DotSlideDemo(QWidget *parent = nullptr);
};

class ShakeDemo : public View {
    Q_OBJECT
public:
    explicit ShakeDemo(QString pin = ComponentDemos::kDemoPin, QWidget *parent = nullptr);

    TextField *field() const { return m_field; }
    ShakeWidget *shake() const { return m_shake; }
    ThemeButton *unlockButton() const { return m_unlock; }
    QString errorText() const;
    void unlock();

protected:
    void firstShown() override { restyle(); }
    void scopeChanged(std::type_index scope) override;

private:
    void restyle();

    QString m_pin;
    TextField *m_field;
    ShakeWidget *m_shake;
    ThemeButton *m_unlock;
};

class OtpDemo : public View {
    Q_OBJECT
public:
    // tick: the count-down's second; shorter only in tests.
    explicit OtpDemo(std::chrono::milliseconds tick = std::chrono::milliseconds(1000), QWidget *parent = nullptr);

    CountDownWidget *countDown() const { return m_countDown; }
    // The button the count-down shows now.
    ThemeButton *button() const;

private:
    CountDownWidget *m_countDown;
};

class DisableDemo : public View {
    Q_OBJECT
public:
    explicit DisableDemo(QWidget *parent = nullptr);

    bool locked() const { return m_locked; }
    DisableWidget *disable() const { return m_disable; }
    StyledSwitch *lockSwitch() const { return m_switch; }

private:
    void setLocked(bool locked);

    bool m_locked = true;
    DisableWidget *m_disable;
    StyledSwitch *m_switch;
};

class RatingDemo : public View {
    Q_OBJECT
public:
    explicit RatingDemo(QWidget *parent = nullptr);

    double rating() const { return m_rating; }
    StarRatingWidget *stars() const { return m_stars; }
    ThemeLabel *label() const { return m_label; }
    // The rating in its shortest exact form, always with a fraction: "3.5", "4.0", "3.2875".
    static QString ratingText(double rating);

private:
    void setRating(double rating);

    double m_rating = 3.5;
    StarRatingWidget *m_stars;
    ThemeLabel *m_label;
};

class RadioDemo : public View {
    Q_OBJECT
public:
    explicit RadioDemo(QWidget *parent = nullptr);

    QString selected() const { return m_selected; }
    RadioGroupWidgetBase *group() const { return m_group; }

private:
    QString m_selected = QStringLiteral("Yearly");
    RadioGroupWidgetBase *m_group;
};

class CheckboxDemo : public View {
    Q_OBJECT
public:
    explicit CheckboxDemo(QWidget *parent = nullptr);

    bool accepted() const { return m_accepted; }
    CheckBoxWidgetBase *checkBox() const { return m_box; }
    ThemeButton *createButton() const { return m_create; }

protected:
    void firstShown() override { restyle(); }
    void scopeChanged(std::type_index scope) override;

private:
    void setAccepted(bool accepted);
    void restyle();

    bool m_accepted = false;
    CheckBoxWidgetBase *m_box;
    ThemeButton *m_create;
};
