#pragma once
// Rows shown as one rounded group: a fill surface of radius 24 with a line border, 1-point dividers
// indented 16 at the start between the rows.

#include "core/design/surface_colors.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QList>
#include <QMargins>

class QVBoxLayout;

struct LarkGroupedSectionConfig {
    QList<QWidget *> rows{};
    QMargins insets{};  // outside the surface
};

// Takes ownership of its rows; the rows clip their own painting to the rounded surface.
class LarkGroupedSection : public View, public Configurable<LarkGroupedSectionConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 24;

    explicit LarkGroupedSection(LarkGroupedSectionConfig config = {}, QWidget *parent = nullptr);

    int dividerCount() const;
    QWidget *surface() const { return m_surface; }

protected:
    void configUpdated(const LarkGroupedSectionConfig &previous) override;

private:
    void apply(const QList<QWidget *> &previousRows);

    QWidget *m_surface;
    QVBoxLayout *m_column;
};

// The divider between grouped rows: 1 high in line, indented 16 at the start only.
class LarkGroupDivider : public View {
    Q_OBJECT
public:
    explicit LarkGroupDivider(int indent = 16, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_indent;
};
