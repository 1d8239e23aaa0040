#pragma once
// Figures that count up: a one-line number and the stat block (number line over an optional caption).
// Both count from 0 to their value over 900 ms when first shown, and from the shown figure to each
// new value their owner hands them (setConfig).

#include "ember_tide_colors.h"
#include "et_format.h"
#include "et_paint.h"

#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>
#include <optional>

class EtText;

struct EtCountUpConfig {
    double value = 0;
    TextStyle style{};
    std::function<QString(double)> format = etThousands;
    QColor EmberTideColors::*token = &EmberTideColors::ink;  // style's own colour wins when set
};

class EtCountUp : public View, public Configurable<EtCountUpConfig> {
    Q_OBJECT
public:
    explicit EtCountUp(EtCountUpConfig config = {}, QWidget *parent = nullptr);

    // The figure on screen now.
    double shownValue() const;
    QString shownText() const;
    bool isCounting() const;
    // Below 1 while the figure is shrunk to the width it was given.
    qreal fitScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void configUpdated(const EtCountUpConfig &previous) override;
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    EmberTide::RevealValue *m_value;
};

struct EtStatBlockConfig {
    double value = 0;
    QString caption{};  // none when empty
    int decimals = 0;
    QString suffix{};   // none when empty
    QString unit{};     // none when empty
    std::optional<QColor EmberTideColors::*> color{};  // ink when none
};

namespace EmberTide {
// The stat block's number line: scaled down to fit its width, never enlarged, aligned left.
class StatNumber : public View {
    Q_OBJECT
public:
    explicit StatNumber(QWidget *parent = nullptr);

    void setConfig(const EtStatBlockConfig &config);
    double shownValue() const;
    QString shownText() const;
    // Below 1 while the line is shrunk to fit.
    qreal fitScale() const;
    bool isCounting() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString numberText(double v) const;
    QList<LineSpan> spans(double v) const;

    EtStatBlockConfig m_config;
    RevealValue *m_value;
};
}  // namespace EmberTide

class EtStatBlock : public View, public Configurable<EtStatBlockConfig> {
    Q_OBJECT
public:
    explicit EtStatBlock(EtStatBlockConfig config = {}, QWidget *parent = nullptr);

    EmberTide::StatNumber *number() const { return m_number; }
    // Null without a caption.
    EtText *captionView() const { return m_caption; }

protected:
    void configUpdated(const EtStatBlockConfig &previous) override;

private:
    EmberTide::StatNumber *m_number;
    EtText *m_caption = nullptr;
};
