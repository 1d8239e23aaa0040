#include "toolkit/text_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>

namespace {

class BulletStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

TextField::TextField(QWidget *parent)
    : View(parent), m_edit(new QLineEdit(this)),
      m_float(this, std::chrono::milliseconds(150), Curves::fastOutSlowIn, [this] {
          relayout();
          update();
      })
{
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    // A field the user is not in shows the start of its text (a long value set from outside would
    // otherwise show its end, where the cursor was left).
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        // The window's focus child, even while another window is active, counts as the user's place.
        // Typing marks the field modified; only a value set from outside moves the cursor.
        if (!m_edit->isModified() && m_edit->window()->focusWidget() != m_edit) {
            m_edit->setCursorPosition(0);
            m_parked = true;
        }
    });
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { updateFloat(); });
    // The default style goes on the line edit when the field is first polished, unless its owner
    // gives it one before: setting a font lays the edit's text out, which loads the font's face.
    m_stylePending = true;
    m_float.jumpTo(0.0);
}

void TextField::setLabel(const QString &label)
{
    m_label = label;
    updateFloat();
    relayout();
    update();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    updateFloat();
}

void TextField::setErrorText(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    updateGeometry();
    relayout();
    update();
}

void TextField::setInputFilter(CharFilter::Accept accept)
{
    const QValidator *old = m_edit->validator();
    m_edit->setValidator(accept ? new CharFilter(std::move(accept), m_edit) : nullptr);
    delete old;
}

void TextField::setObscured(bool obscured)
{
    if (obscured && !m_bullets) {
        m_bullets = new BulletStyle(QStringLiteral("Fusion"));
        m_bullets->setParent(m_edit);
        m_edit->setStyle(m_bullets);
    }
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setInputMethodHints(obscured ? Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                               | Qt::ImhNoAutoUppercase
                                         : Qt::ImhNone);
}

void TextField::setStyle(const TextFieldStyle &style)
{
    m_style = style;
    m_stylePending = false;
    applyStyle();
    updateGeometry();
    relayout();
    update();
}

void TextField::applyStyle()
{
    const TextFieldStyle &style = m_style;
    QFont f = font();
    f.setPixelSize(style.fontPixelSize);
    m_edit->setFont(f);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Text, style.text);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, style.label);
    m_edit->setPalette(pal);
    m_edit->setAutoFillBackground(false);
}

void TextField::setLeading(QWidget *view)
{
    delete m_leading.data();
    m_leading = view;
    if (view) {
        view->setParent(this);
        view->show();
        view->installEventFilter(this);
    }
    relayout();
}

void TextField::setTrailing(QWidget *view)
{
    delete m_trailing.data();
    m_trailing = view;
    if (view) {
        view->setParent(this);
        view->show();
        view->installEventFilter(this);
    }
    relayout();
}

bool TextField::isLabelFloating() const
{
    return !m_label.isEmpty() && (m_edit->hasFocus() || !m_edit->text().isEmpty());
}

void TextField::updateFloat()
{
    m_float.setTarget(isLabelFloating() ? 1.0 : 0.0);
    // The placeholder shows only once the label is out of its way.
    m_edit->setPlaceholderText(m_label.isEmpty() || isLabelFloating() ? m_placeholder : QString());
}

int TextField::errorHeight() const
{
    if (m_error.isEmpty())
        return 0;
    QFont f = font();
    f.setPixelSize(m_style.labelPixelSize);
    return 6 + QFontMetrics(f).height();
}

QRectF TextField::boxRect() const
{
    return QRectF(0, 0, width(), m_style.height);
}

QSize TextField::sizeHint() const
{
    return QSize(240, m_style.height + errorHeight());
}

QSize TextField::minimumSizeHint() const
{
    return QSize(80, m_style.height + errorHeight());
}

namespace {
// A view's size in the box: a fixed size when it has one, else its size hint (never less than its
// minimum), so a view that only fixes its size still gets room.
QSize placedSize(const QWidget *view)
{
    if (view->minimumSize() == view->maximumSize() && !view->minimumSize().isEmpty())
        return view->minimumSize();
    return view->sizeHint().expandedTo(view->minimumSize()).expandedTo(QSize(0, 0));
}
}  // namespace

void TextField::relayout()
{
    const QRect box = boxRect().toRect();
    // Laid out from the leading edge: mirrored, views and padding alike, in right-to-left text.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int start = m_style.padding.left();
    int end = box.width() - m_style.padding.right();
    auto place = [&](QWidget *view, QRect logical) {
        if (rtl)
            logical.moveLeft(box.width() - logical.right() - 1);
        view->setGeometry(logical);
    };
    // A hidden view (a clear button while there is nothing to clear) leaves its room to the text.
    if (m_leading && !m_leading->isHidden()) {
        const QSize s = placedSize(m_leading);
        place(m_leading, QRect(start, (box.height() - s.height()) / 2, s.width(), s.height()));
        start += s.width() + m_style.gap;
    }
    if (m_trailing && !m_trailing->isHidden()) {
        const QSize s = placedSize(m_trailing);
        place(m_trailing, QRect(end - s.width(), (box.height() - s.height()) / 2, s.width(), s.height()));
        end -= s.width() + m_style.gap;
    }
    const int editHeight = m_edit->sizeHint().height();
    int y = (box.height() - editHeight) / 2;
    if (!m_label.isEmpty()) {
        // With a floated label the text sits lower, under it.
        QFont lf = font();
        lf.setPixelSize(m_style.labelPixelSize);
        y += int(m_float.value() * QFontMetrics(lf).height() / 2.0);
    }
    place(m_edit, QRect(start, y, std::max(0, end - start), editHeight));
}

void TextField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_edit->hasFocus();
    const bool error = !m_error.isEmpty();
    const QColor borderColor = error ? m_style.error : focused ? m_style.focusBorder : m_style.border;
    const qreal bw = focused || error ? m_style.focusBorderWidth : m_style.borderWidth;
    const QRectF box = boxRect();
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), m_style.radius, m_style.radius);
    p.fillPath(shape, m_style.fill);
    if (borderColor.alpha() > 0 && bw > 0)
        p.strokePath(shape, QPen(borderColor, bw));

    if (!m_label.isEmpty()) {
        const double t = m_float.value();
        QFont lf = font();
        const qreal size = m_style.fontPixelSize + (m_style.labelPixelSize - m_style.fontPixelSize) * t;
        lf.setPixelSize(std::max(1, int(std::lround(size))));
        p.setFont(lf);
        p.setPen(focused ? m_style.focusLabel : m_style.label);
        const QFontMetricsF fm(lf);
        const qreal restY = box.center().y() - fm.height() / 2;
        const qreal floatY = 6;
        const QRectF r(m_edit->x(), restY + (floatY - restY) * t, m_edit->width(), fm.height());
        p.drawText(r, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(m_label, Qt::ElideRight, r.width()));
    }
    if (error) {
        QFont ef = font();
        ef.setPixelSize(m_style.labelPixelSize);
        p.setFont(ef);
        p.setPen(m_style.error);
        const QRectF r(m_style.padding.left(), box.bottom() + 6, width() - m_style.padding.left() - m_style.padding.right(),
                       QFontMetrics(ef).height());
        p.drawText(r, Qt::AlignLeading | Qt::AlignTop | Qt::TextSingleLine,
                   QFontMetrics(ef).elidedText(m_error, Qt::ElideRight, int(r.width())));
    }
}

void TextField::resizeEvent(QResizeEvent *)
{
    relayout();
}

void TextField::mousePressEvent(QMouseEvent *event)
{
    m_edit->setFocus(Qt::MouseFocusReason);
    View::mousePressEvent(event);
}

bool TextField::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && m_stylePending) {
        m_stylePending = false;
        applyStyle();
        relayout();
    }
    return View::event(event);
}

void TextField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
    View::changeEvent(event);
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_leading || watched == m_trailing)
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        relayout();
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Text set from outside while the user was elsewhere: coming back without a click, they
        // carry on typing after it.
        if (event->type() == QEvent::FocusIn && m_parked
            && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            m_edit->setCursorPosition(int(m_edit->text().size()));
        if (event->type() == QEvent::FocusIn)
            m_parked = false;
        if (event->type() == QEvent::FocusOut) {
            // Not while a pop-up or another window has the keys for a moment: the user comes back.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_edit->setCursorPosition(0);
        }
        updateFloat();
        update();
    }
    return View::eventFilter(watched, event);
}
