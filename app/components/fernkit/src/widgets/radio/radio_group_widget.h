#pragma once
// A column of framed radio rows; the chosen row gets a coloured frame.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QColor>
#include <QList>
#include <functional>
#include <optional>

class QVBoxLayout;
class RadioRow;

// The untyped half: rows by index, their frames and taps.
class RadioGroupWidgetBase : public View {
    Q_OBJECT
public:
    // The chosen row, or -1.
    int currentIndex() const { return m_currentIndex; }
    int rowCount() const { return m_rows.size(); }
    QWidget *row(int index) const;

protected:
    explicit RadioGroupWidgetBase(QWidget *parent);
    struct RowContent {
        QWidget *title;
        QWidget *subtitle;
    };
    // Colours left out follow the theme, also when it changes after the rows are built.
    void setRows(const QList<RowContent> &rows, qreal radius, qreal spacing, std::optional<QColor> selectedBorderColor,
                 std::optional<QColor> tileColor);
    void setCurrentIndex(int index);
    virtual void rowTapped(int index) = 0;
    void scopeChanged(std::type_index scope) override;

private:
    friend class RadioRow;

    QVBoxLayout *m_list;
    QList<RadioRow *> m_rows;
    int m_currentIndex = -1;
    qreal m_radius = 8;
    std::optional<QColor> m_border;
    std::optional<QColor> m_tile;
};

template <typename T>
struct RadioGroupConfig {
    // The item chosen at the first show.
    std::optional<T> value;
    QList<T> items;
    std::function<void(const T &)> onChanged;
    std::function<QWidget *(QWidget *context, const T &item, int index)> titleBuilder;
    std::function<QWidget *(QWidget *context, const T &item, int index)> subtitleBuilder;
    qreal radius = 8;
    qreal spacing = 8;
    // The theme's primary colour when absent.
    std::optional<QColor> selectedBorderColor;
    // The theme's list-row colour when absent (no fill when the theme has none).
    std::optional<QColor> tileColor;
};

// The choice survives new configs; choosing a row sets it, repaints, then reports it.
template <typename T>
class RadioGroupWidget : public RadioGroupWidgetBase, public Configurable<RadioGroupConfig<T>> {
public:
    explicit RadioGroupWidget(RadioGroupConfig<T> config, QWidget *parent = nullptr)
        : RadioGroupWidgetBase(parent), Configurable<RadioGroupConfig<T>>(std::move(config)),
          m_currentValue(this->config().value)
    {
        rebuild();
    }

    const std::optional<T> &currentValue() const { return m_currentValue; }

protected:
    void configUpdated(const RadioGroupConfig<T> &) override { rebuild(); }

    void rowTapped(int index) override
    {
        const T item = this->config().items.at(index);
        if (m_currentValue && *m_currentValue == item)
            return;
        onChanged(item);
    }

private:
    void onChanged(const T &value)
    {
        m_currentValue = value;
        setCurrentIndex(indexOfCurrent());
        if (const auto callback = this->config().onChanged)
            callback(value);
    }

    int indexOfCurrent() const
    {
        if (!m_currentValue)
            return -1;
        return int(this->config().items.indexOf(*m_currentValue));
    }

    void rebuild();

    std::optional<T> m_currentValue;
};

QColor radioGroupSelectedBorder(const QWidget *widget, const std::optional<QColor> &given);
QColor radioGroupTileColor(const QWidget *widget, const std::optional<QColor> &given);

template <typename T>
void RadioGroupWidget<T>::rebuild()
{
    const RadioGroupConfig<T> &c = this->config();
    QList<RowContent> rows;
    for (int i = 0; i < c.items.size(); ++i) {
        const T &item = c.items.at(i);
        rows.append(RowContent{c.titleBuilder ? c.titleBuilder(this, item, i) : nullptr,
                               c.subtitleBuilder ? c.subtitleBuilder(this, item, i) : nullptr});
    }
    setRows(rows, c.radius, c.spacing, c.selectedBorderColor, c.tileColor);
    setCurrentIndex(indexOfCurrent());
}
