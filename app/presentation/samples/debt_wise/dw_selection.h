#pragma once
// The Debt Wise selection controls: chip and chip row, the segmented control over any value type, the
// status chip and the check box.

#include "core/design/tappable.h"
#include "presentation/samples/debt_wise/loan_theme.h"
#include "toolkit/animated_value.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <utility>

struct DwChipConfig {
    QString labelText{};
    bool selected = false;
    std::function<void()> onTap{};
};

class DwChip : public Tappable, public Configurable<DwChipConfig> {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    explicit DwChip(DwChipConfig config = {}, QWidget *parent = nullptr);

    // 0 unselected .. 1 selected, as painted now.
    double selection() const { return m_selected.value(); }
    QSize sizeHint() const override;

protected:
    void configUpdated(const DwChipConfig &previous) override;
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont(bool selected) const;

    AnimatedValue<double> m_selected;
};

struct DwChipRowConfig {
    QList<QWidget *> chips{};
    QMargins inset{};
};

// A row of chips 8 apart that scrolls sideways: by wheel, by dragging, and to keep the focused chip in view.
// A drag never counts as a tap on the chip it started on. The row reaches out over its parent's padding to
// the parent's edges, its chips at rest where the layout put the row: scrolled chips are cut at the card's
// (or page's) edge, not at its inner padding.
class DwChipRow : public QScrollArea, public Configurable<DwChipRowConfig> {
    Q_OBJECT
public:
    explicit DwChipRow(DwChipRowConfig config = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Scrolls the chip into view, and keeps it there while the row is placed and resized, until the user
    // scrolls it themselves.
    void reveal(QWidget *chip);

protected:
    void configUpdated(const DwChipRowConfig &previous) override;
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reachParentEdges();
    void applyReveal();

    QWidget *m_strip;
    QPointer<QWidget> m_revealed;
    QMargins m_reach;
    QRect m_ownGeometry;
    bool m_reaching = false;
    QPointF m_pressAt;
    int m_pressScroll = 0;
    bool m_pressing = false;
    bool m_dragging = false;
    bool m_replaying = false;
};

// The untyped part of DwSegmented: equal segments on a sunken track, any number of them selected.
class DwSegmentedBase : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    explicit DwSegmentedBase(QWidget *parent = nullptr);

    int segmentCount() const { return int(m_segments.size()); }
    QWidget *segmentAt(int index) const;
    bool isSelected(int index) const;

protected:
    // One entry per segment: its label and whether its value equals the current one.
    void setSegments(const QList<std::pair<QString, bool>> &segments);
    // A segment was tapped; also when it is the current one.
    virtual void segmentTapped(int index) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    class Segment;
    QList<Segment *> m_segments;
};

template <typename T>
struct DwSegmentedConfig {
    QList<std::pair<T, QString>> segments{};
    T value{};
    std::function<void(const T &)> onChanged{};
};

// Selected by equality with value, so an equal value made elsewhere selects its segment.
template <typename T>
class DwSegmented : public DwSegmentedBase, public Configurable<DwSegmentedConfig<T>> {
public:
    explicit DwSegmented(DwSegmentedConfig<T> config = {}, QWidget *parent = nullptr)
        : DwSegmentedBase(parent), Configurable<DwSegmentedConfig<T>>(std::move(config))
    {
        apply();
    }

protected:
    void configUpdated(const DwSegmentedConfig<T> &) override { apply(); }
    void segmentTapped(int index) override
    {
        const DwSegmentedConfig<T> c = this->config();
        if (index >= 0 && index < c.segments.size() && c.onChanged)
            c.onChanged(c.segments[index].first);
    }

private:
    void apply()
    {
        QList<std::pair<QString, bool>> shown;
        for (const auto &[value, labelText] : this->config().segments)
            shown.append({labelText, value == this->config().value});
        setSegments(shown);
    }
};

struct DwStatusChipConfig {
    QString labelText{};
    bool isPro = false;
};

class DwStatusChip : public View, public Configurable<DwStatusChipConfig> {
    Q_OBJECT
public:
    static constexpr int kHeight = 28;

    explicit DwStatusChip(DwStatusChipConfig config = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void configUpdated(const DwStatusChipConfig &previous) override;
    void paintEvent(QPaintEvent *event) override;
};

// Display only: the row around it takes the taps.
class DwCheck : public View {
    Q_OBJECT
public:
    explicit DwCheck(bool ticked = false, QWidget *parent = nullptr);

    bool ticked() const { return m_ticked; }
    void setTicked(bool ticked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ticked;
    AnimatedValue<double> m_tick;
};
