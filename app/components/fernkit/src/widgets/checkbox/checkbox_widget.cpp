/*
 * Shows a round mark beside a label and flips it on a left click or Space. The derived class holds
 * the style and calls build once; later configs arrive through restyle. Both restyle and toggle
 * may change m_isSelected and then call refreshMark, which asks buildMark for a custom widget and
 * otherwise leaves the circle to CheckBoxMark.
 */
#include "components/fernkit/src/widgets/checkbox/checkbox_widget.h"

#include "components/fernkit/src/core/fernkit_theme.h"
#include "toolkit/tooltip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int kGap = 10;

// One line, cut with an ellipsis when it has to shrink.
class ElidedLabel : public QWidget {
public:
    explicit ElidedLabel(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    void setText(const QString &text)
    {
        m_text = text;
        updateGeometry();
        update();
    }
    QString text() const { return m_text; }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(FernkitTheme::of(this).bodyMedium);
        // Rounding up keeps a fractional text width from being cut to an ellipsis at the preferred
        // size.
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))), int(std::ceil(fm.height())));
    }
    // A minimum width of 0 lets the layout squeeze the label, and paintEvent then shortens the
    // text to fit.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const FernkitTheme theme = FernkitTheme::of(this);
        QPainter p(this);
        p.setFont(theme.bodyMedium);
        p.setPen(theme.onSurface);
        const QString shown = QFontMetricsF(theme.bodyMedium).elidedText(m_text, Qt::ElideRight, width());
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }

private:
    QString m_text;
};
}  // namespace

// The circle: filled when selected, outlined otherwise, with no mark.
class CheckBoxMark : public QWidget {
public:
    explicit CheckBoxMark(CheckBoxWidgetBase *owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("checkbox_widget_container_key"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_owner->m_custom)
            return;
        const CheckBoxStyle &style = m_owner->style();
        const FernkitTheme theme = FernkitTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(0, 0, style.size, style.size);
        const qreal radius = style.size / 2;
        if (m_owner->m_isSelected) {
            p.setPen(Qt::NoPen);
            p.setBrush(style.selectedColor.value_or(theme.primary));
            p.drawRoundedRect(box, radius, radius);
        } else {
            p.setPen(QPen(style.borderColor, 1));
            p.setBrush(theme.pageBackground);
            // The 1 wide pen straddles its path, so the half-unit inset keeps the outline inside
            // the box: size 22 gives a path 21 wide with radius 10.5.
            p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        }
    }

private:
    CheckBoxWidgetBase *m_owner;
};

CheckBoxWidgetBase::CheckBoxWidgetBase(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("checkbox_widget_key"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// This can't run in the base constructor, because arrange and refreshMark call virtuals that the
// derived class implements.
void CheckBoxWidgetBase::build(const CheckBoxStyle &style)
{
    m_isSelected = style.isSelected;
    m_box = new CheckBoxMark(this);
    auto *label = new ElidedLabel(this);
    label->setText(style.title);
    m_label = label;
    Tooltip::attach(this, style.title);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kGap);
    arrange();
    refreshMark();
}

void CheckBoxWidgetBase::arrange()
{
    // This deletes only the layout items; the label and the box survive and are added again below
    // in the wanted order.
    while (m_row->count() > 0)
        delete m_row->takeAt(0);
    const int side = qRound(style().size);
    m_box->setFixedSize(side, side);
    if (style().position == PositionRadio::end) {
        m_row->addWidget(m_label, 1);
        m_row->addWidget(m_box, 0, Qt::AlignVCenter);
    } else {
        m_row->addWidget(m_box, 0, Qt::AlignVCenter);
        m_row->addWidget(m_label, 1);
    }
}

void CheckBoxWidgetBase::restyle(const CheckBoxStyle &style, const CheckBoxStyle &previous)
{
    // The comparison is with the previous config, not the shown state. If the user ticked a box
    // configured false and another false config arrives, the tick stays; a change to true would
    // set it.
    if (style.isSelected != previous.isSelected)
        m_isSelected = style.isSelected;
    static_cast<ElidedLabel *>(m_label)->setText(style.title);
    Tooltip::attach(this, style.title);
    if (style.position != previous.position || style.size != previous.size)
        arrange();
    refreshMark();
}

void CheckBoxWidgetBase::refreshMark()
{
    // The old mark is deleted later, so buildMark must return a new widget each time rather than
    // hand back the last one.
    if (m_custom)
        m_custom->deleteLater();
    m_custom = buildMark(m_isSelected);
    if (m_custom) {
        m_custom->setParent(m_box);
        m_custom->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_custom->setGeometry(m_box->rect());
        // Setting a parent hides a widget, so it has to be shown explicitly.
        m_custom->show();
    }
    m_box->update();
}

void CheckBoxWidgetBase::toggle()
{
    m_isSelected = !m_isSelected;
    refreshMark();
    // State and mark are already updated when the handler runs, and the copied callback outlives a
    // config that the handler replaces.
    if (const auto onChanged = style().onChanged)
        onChanged(m_isSelected);
}

void CheckBoxWidgetBase::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CheckBoxWidgetBase::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared on every release, so a press dragged off the control doesn't toggle it.
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void CheckBoxWidgetBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    View::keyPressEvent(event);
}
