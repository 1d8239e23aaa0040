#pragma once
// A number that counts from the figure it shows to its target, followed by a unit.

#include "toolkit/configurable.h"
#include "toolkit/curve.h"
#include "toolkit/view.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <chrono>

class AnimationController;

struct AnimatedCountConfig {
    double value = 0;
    int fractionDigits = 0;
    QString unit = QStringLiteral("%");
    QFont font;
    QColor color = QColor(0xFF0E0E10);
    std::chrono::milliseconds duration{600};
    Curve curve = Curves::linear;
};

// Every new config, equal or not, counts afresh from the figure reached to the config's value.
class AnimatedCount : public View, public Configurable<AnimatedCountConfig> {
    Q_OBJECT
public:
    explicit AnimatedCount(AnimatedCountConfig config, QWidget *parent = nullptr);

    // The number shown now.
    double shownValue() const;
    // The text shown now: the number, a gap of 1, the unit.
    QString numberText() const;
    static QString format(double value, int fractionDigits);
    AnimationController *controller() const { return m_controller; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void firstShown() override;
    void configUpdated(const AnimatedCountConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restart();

    AnimationController *m_controller = nullptr;
    double m_from = 0;
    double m_to = 0;
    QString m_lastText;
};
