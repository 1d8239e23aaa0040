/*
 * Stacks caller-supplied rows on a rounded surface with dividers between them. Each config change
 * empties the column, lets ChildSlot swap the old rows for the new ones, then adds the rows back
 * with fresh dividers. The surface paints fill and border itself and carries the clip and colour
 * token for what lies on it.
 */
#include "core/design/lark_grouped_section.h"

#include "core/design/accessible_control.h"
#include "core/design/child_slot.h"
#include "core/design/lark_theme_x.h"
#include "core/design/surface_clip.h"
#include "core/design/surface_token.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

class GroupSurface : public View {
public:
    explicit GroupSurface(QWidget *parent)
        : View(parent), m_colors(new SurfaceColors(this, [this] {
              const LarkColors c = lark(this);
              return std::pair{c.fill, c.line};
          }))
    {
        SurfaceClip::attach(this, LarkGroupedSection::kRadius);
        // larkInputStyle compares a field's surface token with this one to choose a contrasting
        // fill.
        SurfaceToken::mark(this, &LarkColors::fill);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal r = LarkGroupedSection::kRadius;
        QPainterPath shape;
        // The path is inset by 0.5 and its radius reduced to 23.5, so the outer edge of the 1-wide
        // border has the full radius of 24.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
        p.fillPath(shape, m_colors->fill());
        p.strokePath(shape, QPen(m_colors->border(), 1));
    }

private:
    SurfaceColors *m_colors;
};

}  // namespace

LarkGroupedSection::LarkGroupedSection(LarkGroupedSectionConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::List);
    auto *outer = new QVBoxLayout(this);
    m_surface = new GroupSurface(this);
    outer->addWidget(m_surface);
    m_column = new QVBoxLayout(m_surface);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Maximum keeps the section from growing taller than its rows need.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    apply({});
}

void LarkGroupedSection::configUpdated(const LarkGroupedSectionConfig &previous)
{
    apply(previous.rows);
}

void LarkGroupedSection::apply(const QList<QWidget *> &previousRows)
{
    layout()->setContentsMargins(config().insets);
    // Take the old rows and dividers out; dividers are rebuilt for the new row count.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        // Deleting the layout item leaves its widget alive, so dividers are deleted here while
        // rows stay for ChildSlot::replace, which needs both the old and new lists.
        if (auto *divider = qobject_cast<LarkGroupDivider *>(item->widget()))
            divider->deleteLater();
        delete item;
    }
    ChildSlot::replace(m_surface, previousRows, config().rows);
    bool first = true;
    for (QWidget *row : config().rows) {
        // Null rows are skipped without a divider: A, null, B gives A, one divider, B, and a
        // leading null leaves first true.
        if (!row)
            continue;
        if (!first)
            m_column->addWidget(new LarkGroupDivider(16, m_surface));
        m_column->addWidget(row);
        first = false;
    }
}

// Counts what is in the layout, so old dividers still waiting for deferred deletion are left out.
int LarkGroupedSection::dividerCount() const
{
    int n = 0;
    for (int i = 0; i < m_column->count(); ++i)
        if (qobject_cast<LarkGroupDivider *>(m_column->itemAt(i)->widget()))
            ++n;
    return n;
}

LarkGroupDivider::LarkGroupDivider(int indent, QWidget *parent) : View(parent), m_indent(indent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LarkGroupDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At width 300 and indent 16 the line is 284 long, starting at x = 16 left to right and at 0
    // right to left.
    const QRect line = rtl ? QRect(0, 0, width() - m_indent, 1) : QRect(m_indent, 0, width() - m_indent, 1);
    p.fillRect(line, lark(this).line);
}
