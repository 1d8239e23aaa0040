#pragma once
// A circular check box with a one-line label; the whole control is one tap target.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;

// Where the box sits against its label.
enum class PositionRadio { start, end };

struct CheckBoxStyle {
    qreal size = 22;
    QColor borderColor = QColor(0xFF9E9E9E);
    bool isSelected = false;
    std::function<void(bool)> onChanged;
    QString title;
    // The theme's primary colour when absent.
    std::optional<QColor> selectedColor;
    PositionRadio position = PositionRadio::start;
};

// The untyped half: the box, the label and the tap.
class CheckBoxWidgetBase : public View {
    Q_OBJECT
public:
    bool isSelected() const { return m_isSelected; }
    QWidget *box() const { return m_box; }
    QWidget *label() const { return m_label; }

protected:
    explicit CheckBoxWidgetBase(QWidget *parent);
    // Call once the config is in place.
    void build(const CheckBoxStyle &style);
    void restyle(const CheckBoxStyle &style, const CheckBoxStyle &previous);
    // A view in place of the circle, or null for the circle.
    virtual QWidget *buildMark(bool selected) = 0;
    virtual const CheckBoxStyle &style() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class CheckBoxMark;
    void toggle();
    void refreshMark();
    void arrange();

    bool m_isSelected = false;
    bool m_pressed = false;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_box = nullptr;
    QWidget *m_label = nullptr;
    QPointer<QWidget> m_custom;
};

template <typename T>
struct CheckBoxConfig : CheckBoxStyle {
    std::optional<T> value;
    // Draws the box instead of the circle when set.
    std::function<QWidget *(bool selected, const std::optional<T> &value)> builder;
};

// A tap flips the box and then reports the new state. A config whose isSelected differs from the
// previous one overrides a state the user flipped; an equal one keeps it.
template <typename T = bool>
class CheckBoxWidget : public CheckBoxWidgetBase, public Configurable<CheckBoxConfig<T>> {
public:
    explicit CheckBoxWidget(CheckBoxConfig<T> config, QWidget *parent = nullptr)
        : CheckBoxWidgetBase(parent), Configurable<CheckBoxConfig<T>>(std::move(config))
    {
        build(this->config());
    }

protected:
    const CheckBoxStyle &style() const override { return this->config(); }
    void configUpdated(const CheckBoxConfig<T> &previous) override { restyle(this->config(), previous); }
    QWidget *buildMark(bool selected) override
    {
        return this->config().builder ? this->config().builder(selected, this->config().value) : nullptr;
    }
};
