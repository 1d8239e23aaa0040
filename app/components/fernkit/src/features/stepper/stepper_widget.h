#pragma once
// A horizontal strip of chevron steps with labels; the caller's current step stands out.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QScrollArea;
class StepperStrip;

template <typename T>
struct ItemStepper {
    T value;
    QString label;
};

// The untyped half: layout, painting and taps over the labels.
class StepperWidgetBase : public View {
    Q_OBJECT
public:
    int selectedIndex() const { return m_selectedIndex; }
    int stepCount() const { return m_labels.size(); }
    // A step's box in this widget's coordinates, in the layer that takes taps.
    QRect stepRect(int index) const;
    // The scrolled strip that draws both layers and takes the taps.
    QWidget *strip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    explicit StepperWidgetBase(QWidget *parent);
    void setSteps(const QStringList &labels, int currentIndex);
    void setCurrentIndex(int currentIndex, int previous);
    virtual void activated(int index) = 0;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    friend class StepperStrip;
    void tapped(int index);
    void refit();

    QStringList m_labels;
    int m_currentIndex = 0;
    int m_selectedIndex = 0;
    QScrollArea *m_scroll;
    StepperStrip *m_strip;
};

template <typename T>
struct StepperConfig {
    QList<ItemStepper<T>> items;
    int currentIndex = 0;
    std::function<void(std::optional<T>)> onChanged;
};

// Only a tap on the caller's current step reports, with that step's value; the caller moves the
// selection by handing over a config with another currentIndex.
template <typename T>
class StepperWidget : public StepperWidgetBase, public Configurable<StepperConfig<T>> {
public:
    explicit StepperWidget(StepperConfig<T> config, QWidget *parent = nullptr)
        : StepperWidgetBase(parent), Configurable<StepperConfig<T>>(std::move(config))
    {
        setSteps(labels(), this->config().currentIndex);
    }

protected:
    void configUpdated(const StepperConfig<T> &previous) override
    {
        setSteps(labels(), -1);
        setCurrentIndex(this->config().currentIndex, previous.currentIndex);
    }

    void activated(int index) override
    {
        if (this->config().onChanged)
            this->config().onChanged(std::optional<T>(this->config().items.at(index).value));
    }

private:
    QStringList labels() const
    {
        QStringList out;
        for (const ItemStepper<T> &item : this->config().items)
            out.append(item.label);
        return out;
    }
};
