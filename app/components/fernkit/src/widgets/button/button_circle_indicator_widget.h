#pragma once
// A round shadowed button inside a progress ring that fills by a step on every tap.

#include "toolkit/view.h"

#include <QColor>
#include <QFont>
#include <QString>

class AnimatedCircleProgressIndicator;
class ElevatedButtonShadow;

struct ButtonCircleIndicatorConfig {
    // The progress at the first show; each tap adds 0.2.
    double value = 0.2;
    QString text = QStringLiteral("Tap");
    QFont textFont;
    QColor textColor = Qt::white;
    qreal size = 90;
    // How much smaller the button's side is than the ring.
    qreal gap = 10;
    qreal insets = 9;
};

class ButtonCircleIndicatorWidget : public View {
    Q_OBJECT
public:
    explicit ButtonCircleIndicatorWidget(ButtonCircleIndicatorConfig config = {}, QWidget *parent = nullptr);

    // The counter's value; its progress lives here alone.
    double value() const { return m_valueCtr; }
    AnimatedCircleProgressIndicator *indicator() const { return m_indicator; }
    ElevatedButtonShadow *button() const { return m_button; }

    // The counter's step: 0.2 on, and 0 once the sum would pass 1.
    static double nextValue(double current);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTapButton();
    void setValue(double value);

    ButtonCircleIndicatorConfig m_config;
    double m_valueCtr;
    AnimatedCircleProgressIndicator *m_indicator;
    ElevatedButtonShadow *m_button;
};
