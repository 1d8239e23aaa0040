#pragma once
// A small sunken chip showing the chosen option; a tap opens a menu of all options under it
// (tooltip "Range"). Choosing calls onSelected; dismissing calls nothing.

#include "core/design/tappable.h"
#include "toolkit/configurable.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

class EtText;

namespace EmberTide {

// The part of EtSelect that does not depend on the value type.
class SelectChip : public Tappable {
    Q_OBJECT
public:
    explicit SelectChip(QWidget *parent = nullptr);

    // The label on the chip.
    QString shownLabel() const;
    // The menu while it is open, else null.
    QWidget *menu() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // labels in order; highlighted is the entry equal to the value, or -1.
    void setEntries(QStringList labels, int highlighted);
    virtual void choose(int index) = 0;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLabel();
    QCoro::Task<> openMenu();
    QRectF chipRect() const;

    QStringList m_labels;
    int m_highlighted = -1;
    EtText *m_label;
    bool m_open = false;
};

}  // namespace EmberTide

template <typename T>
struct EtSelectConfig {
    T value{};
    QList<std::pair<T, QString>> options{};
    std::function<void(T)> onSelected{};
};

template <typename T>
class EtSelect : public EmberTide::SelectChip, public Configurable<EtSelectConfig<T>> {
public:
    explicit EtSelect(EtSelectConfig<T> config = {}, QWidget *parent = nullptr)
        : SelectChip(parent), Configurable<EtSelectConfig<T>>(std::move(config))
    {
        configUpdated({});
    }

protected:
    void configUpdated(const EtSelectConfig<T> &) override
    {
        const EtSelectConfig<T> &cfg = this->config();
        QStringList labels;
        int match = -1;
        for (int i = 0; i < cfg.options.size(); ++i) {
            labels << cfg.options[i].second;
            if (match < 0 && cfg.options[i].first == cfg.value)
                match = i;
        }
        setEntries(labels, match);
    }

    void choose(int index) override
    {
        const EtSelectConfig<T> &cfg = this->config();
        if (index < 0 || index >= cfg.options.size() || !cfg.onSelected)
            return;
        const auto onSelected = cfg.onSelected;
        onSelected(cfg.options[index].first);
    }
};
