#pragma once
// A pill with a sliding white thumb over two or more options; the owner holds the chosen value.

#include "core/design/shown_value.h"
#include "toolkit/configurable.h"
#include "toolkit/haptics.h"
#include "toolkit/view.h"

#include <QList>
#include <functional>
#include <utility>

class KeyboardFocus;

// The part that does not depend on the option type: painting, the segments and their taps by index.
class LarkSegmentedToggleView : public View {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{220};
    // Room kept on each side of the widest label.
    static constexpr qreal kLabelPadding = 8;

    // The segment views, in order (each an accessible button, marked selected).
    QList<QWidget *> segmentViews() const { return m_cells; }
    int selectedIndex() const { return m_selected; }
    // The thumb as painted now, in this view's coordinates.
    QRectF thumbRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    explicit LarkSegmentedToggleView(QWidget *parent);

    // Rebuilds the segments; the thumb slides to a new selected index.
    void setSegments(const QStringList &labels, int selected, qreal segmentWidth, qreal height);
    // A tap, Space/Enter on a segment, or an arrow key chose index.
    virtual void choose(int index) = 0;

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ToggleSegment;
    void relayout();

    QList<QWidget *> m_cells;
    QStringList m_labels;
    int m_selected = 0;
    qreal m_segmentWidth = 64;
    qreal m_height = 40;
    ShownValue<double> m_thumb;  // alignment, -1 (left) to 1 (right)
    KeyboardFocus *m_focus;
};

template <typename T>
struct LarkSegmentedToggleConfig {
    QList<std::pair<T, QString>> options{};  // (value, label), at least one
    T value{};
    std::function<void(const T &)> onChanged{};
    qreal segmentWidth = 64;
    qreal height = 40;
};

// A tap on another option gives a selection click, then onChanged with its value; a tap on the
// selected one does nothing. A value that matches no option shows the first as selected.
template <typename T>
class LarkSegmentedToggle : public LarkSegmentedToggleView, public Configurable<LarkSegmentedToggleConfig<T>> {
public:
    using Config = LarkSegmentedToggleConfig<T>;

    explicit LarkSegmentedToggle(Config config = {}, QWidget *parent = nullptr)
        : LarkSegmentedToggleView(parent), Configurable<Config>(std::move(config))
    {
        apply();
    }

protected:
    void configUpdated(const Config &) override { apply(); }

    void choose(int index) override
    {
        const Config &c = this->config();
        if (index < 0 || index >= c.options.size())
            return;
        const T chosen = c.options[index].first;
        if (chosen == c.value)
            return;
        // The callback may rebuild or remove the toggle.
        const auto onChanged = c.onChanged;
        Haptics::selectionClick();
        if (onChanged)
            onChanged(chosen);
    }

private:
    void apply()
    {
        const Config &c = this->config();
        QStringList labels;
        int selected = -1;
        for (int i = 0; i < c.options.size(); ++i) {
            labels << c.options[i].second;
            if (selected < 0 && c.options[i].first == c.value)
                selected = i;
        }
        setSegments(labels, std::max(0, selected), c.segmentWidth, c.height);
    }
};
