/*
 * Lays out one framed row per option and marks the one at the current index. setRows replaces the
 * rows and stores their look; setCurrentIndex resolves the colours and hands them, with the
 * selected flag, to each row, which repaints. A click or the space bar reports the row's index to
 * the owner's rowTapped; the row does not select itself, so the mark moves only when
 * setCurrentIndex runs with another index.
 */
#include "components/fernkit/src/widgets/radio/radio_group_widget.h"

#include "components/fernkit/src/core/fernkit_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kSideInset = 16;
constexpr int kContentInset = 16;
constexpr int kVerticalPadding = 8;
constexpr int kMinRowHeight = 56;
constexpr int kRadioSide = 20;
}  // namespace

// A colour given by the caller wins; otherwise the theme is read at the time of the call, so the
// result has to be fetched again after a theme change.
QColor radioGroupSelectedBorder(const QWidget *widget, const std::optional<QColor> &given)
{
    return given.value_or(FernkitTheme::of(widget).primary);
}

QColor radioGroupTileColor(const QWidget *widget, const std::optional<QColor> &given)
{
    return given.value_or(FernkitTheme::of(widget).listTileColor);
}

// One framed row: title and subtitle, with the radio at the trailing end.
class RadioRow : public QWidget {
public:
    RadioRow(RadioGroupWidgetBase *owner, int index, QWidget *title, QWidget *subtitle)
        : QWidget(owner), m_owner(owner), m_index(index)
    {
        setCursor(Qt::PointingHandCursor);
        // Lets the row take focus by Tab or click, without which keyPressEvent would get no keys.
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kContentInset, kVerticalPadding, kContentInset, kVerticalPadding);
        row->setSpacing(16);
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(2);
        // Equal stretches above and below centre the texts in a row taller than they need.
        texts->addStretch(1);
        for (QWidget *w : {title, subtitle}) {
            if (!w)
                continue;
            // The mouse goes through the texts to the row, which handles the tap.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(w);
        }
        texts->addStretch(1);
        row->addLayout(texts, 1);
        // The radio is painted and is not a widget, so the layout must keep 28 pixels free for it;
        // the layout mirrors this gap in right-to-left, as the painting does.
        row->addSpacing(kRadioSide + 8);
        setMinimumHeight(kMinRowHeight);
    }

    void setLook(qreal radius, QColor border, QColor tile, bool selected)
    {
        m_radius = radius;
        m_border = border;
        m_tile = tile;
        m_selected = selected;
        update();
    }
    bool isChosen() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const FernkitTheme theme = FernkitTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side centres the one-pixel border on whole pixels and keeps it
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // An invalid or fully transparent tile colour means no fill.
        if (m_tile.isValid() && m_tile.alpha() > 0) {
            QPainterPath shape;
            shape.addRoundedRect(box, m_radius, m_radius);
            p.fillPath(shape, m_tile);
        }
        p.setPen(QPen(m_selected ? m_border : QColor(Qt::transparent), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, m_radius, m_radius);
        // The radio: an outer ring, and a dot when chosen.
        const QColor mark = m_selected ? theme.primary : theme.onSurfaceVariant;
        // At the trailing end, which is the left in a right-to-left layout.
        const qreal trailing = kContentInset + kRadioSide / 2.0;
        // At a width of 300 the centre is at x = 274, or at 26 when mirrored.
        const QPointF c(isRightToLeft() ? trailing : width() - trailing, height() / 2.0);
        p.setPen(QPen(mark, 2));
        // A radius of 9 with a pen of 2 reaches out to 10, which just fills the 20-pixel side.
        p.drawEllipse(c, kRadioSide / 2.0 - 1, kRadioSide / 2.0 - 1);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(mark);
            p.drawEllipse(c, 5, 5);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Any release clears the flag; only a left press and release that ends inside the row
        // counts as a tap.
        const bool wasPressed = std::exchange(m_pressed, false);
        if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_owner->rowTapped(m_index);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space) {
            m_owner->rowTapped(m_index);
            return;
        }
        // Other keys go to the base class, which ignores those it has no use for, so that a parent
        // can handle them.
        QWidget::keyPressEvent(event);
    }

private:
    RadioGroupWidgetBase *m_owner;
    int m_index;
    qreal m_radius = 8;
    QColor m_border;
    QColor m_tile;
    bool m_selected = false;
    bool m_pressed = false;
};

RadioGroupWidgetBase::RadioGroupWidgetBase(QWidget *parent) : View(parent), m_list(new QVBoxLayout(this))
{
    m_list->setContentsMargins(kSideInset, 0, kSideInset, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget *RadioGroupWidgetBase::row(int index) const
{
    // An index outside the rows gives null.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

void RadioGroupWidgetBase::setRows(const QList<RowContent> &rows, qreal radius, qreal spacing,
                                   std::optional<QColor> selectedBorderColor, std::optional<QColor> tileColor)
{
    for (RadioRow *old : std::as_const(m_rows)) {
        m_list->removeWidget(old);
        old->hide();
        // A row whose tap led here may still be inside its event handler, so it is hidden now and
        // deleted later.
        old->deleteLater();
    }
    m_rows.clear();
    // Layout spacing is a whole number: 8.5 becomes 9.
    m_list->setSpacing(qRound(spacing));
    for (int i = 0; i < rows.size(); ++i) {
        // The index is fixed for the row's life and must match its place in m_rows, since
        // setCurrentIndex compares by that place.
        auto *row = new RadioRow(this, i, rows.at(i).title, rows.at(i).subtitle);
        m_list->addWidget(row);
        m_rows.append(row);
    }
    m_radius = radius;
    m_border = selectedBorderColor;
    m_tile = tileColor;
    // Gives the new rows their look, so it has to follow the storing of radius and colours.
    setCurrentIndex(m_currentIndex);
}

void RadioGroupWidgetBase::setCurrentIndex(int index)
{
    // Not checked against the rows: an index such as -1 leaves none selected, and it is kept for
    // rows set later.
    m_currentIndex = index;
    const QColor border = radioGroupSelectedBorder(this, m_border);
    const QColor tile = radioGroupTileColor(this, m_tile);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setLook(m_radius, border, tile, i == index);
}

void RadioGroupWidgetBase::scopeChanged(std::type_index scope)
{
    // The rows hold resolved colours, so they would keep the old theme's until these are pushed
    // again.
    setCurrentIndex(m_currentIndex);
    View::scopeChanged(scope);
}
