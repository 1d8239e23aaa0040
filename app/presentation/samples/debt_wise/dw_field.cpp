/*
 * Implements a one-line text input drawn as a rounded box with a label, an optional suffix and a
 * help or error line beneath it. An inner widget paints the box and positions a frameless
 * QLineEdit over it, while the outer field owns the state. Typed text passes through the
 * validator, then to the bound controller, then to the change callback; text set on the controller
 * travels the other way, and one flag stops the two directions from echoing. Config, theme and
 * focus changes all end in a single look update, which recolours everything and starts or skips
 * the border and glow animations. The validator has to be installed before the controller is
 * bound, so that the first text taken over is formatted too.
 */
#include "presentation/samples/debt_wise/dw_field.h"

#include "core/design/text_editing_controller.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "presentation/samples/debt_wise/loan_format.h"
#include "toolkit/caret_color.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr qreal kGlowMargin = 1;  // room for the 1-px glow outside the box
constexpr int kInsetH = 16;
constexpr int kInsetV = 8;
constexpr int kSuffixGap = 8;
constexpr int kEditHeight = 24;
constexpr int kEditOwnMargin = 2;

// Used for both measuring and painting the suffix, so the width reserved beside the input matches
// what is drawn.
TextStyle suffixStyle()
{
    TextStyle s = LoanType::label;
    s.weight = 600;
    return s;
}

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes digits of other scripts. Both
// the point and the comma pass, whichever one serves as the decimal separator.
bool isDecimalChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

}  // namespace

// Rebuilds the whole text on each edit: everything but ASCII digits is dropped, including grouping
// from the previous pass, and the number is grouped afresh. "12a500" becomes 12500 before
// grouping, and "007" becomes 7. The caret lands at the end even after an edit in the middle.
TextEditingValue DwMoneyFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue) const
{
    QString digits;
    digits.reserve(newValue.text.size());
    for (QChar c : newValue.text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    // Without this, a cleared field would turn into a grouped 0, because an empty string converts
    // to zero.
    if (digits.isEmpty())
        return TextEditingValue::empty();
    // Keeps the leading digits, so typing at the end of a full field changes nothing.
    digits.truncate(kMaxDigits);
    // Fifteen digits stay below 2^53, so the amount is exact as a double.
    return TextEditingValue::caretAtEnd(LoanFormat::group(double(digits.toLongLong())));
}

// The painted box: background, border, glow, label over the input, and the suffix.
class DwField::Box : public QWidget {
public:
    explicit Box(DwField *owner) : QWidget(owner), m_owner(owner)
    {
        setCursor(Qt::IBeamCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(int(kBoxHeight + 2 * kGlowMargin));
    }

    QRectF boxRect() const { return QRectF(rect()).adjusted(kGlowMargin, kGlowMargin, -kGlowMargin, -kGlowMargin); }

    // The area shared by label and input: the box less its insets, less the suffix and its gap on
    // the trailing side. A 300-px box with a 30-px suffix leaves 300 - 32 - 38 = 230 px.
    QRectF columnRect() const
    {
        const QRectF box = boxRect().adjusted(kInsetH, kInsetV, -kInsetH, -kInsetV);
        const qreal suffix = suffixWidth();
        if (suffix <= 0)
            return box;
        if (layoutDirection() == Qt::RightToLeft)
            return box.adjusted(suffix + kSuffixGap, 0, 0, 0);
        return box.adjusted(0, 0, -(suffix + kSuffixGap), 0);
    }

    qreal suffixWidth() const
    {
        const QString suffix = m_owner->config().suffix;
        if (suffix.isEmpty())
            return 0;
        return dwTextWidth(suffixStyle(), dwFont(suffixStyle(), this), suffix);
    }

    void place(QLineEdit *edit)
    {
        const QRectF column = columnRect();
        const qreal labelHeight = m_owner->config().labelText.isEmpty() ? 0 : dwLineHeight(LoanType::caption, dwFont(LoanType::caption, this));
        // Centres the input in the height left under the label. In a 40-px column a 16-px label
        // leaves exactly 24, so the offset is 0; without a label it is 8. The max keeps a tall
        // label from pulling the input up over itself.
        const qreal editTop = column.top() + labelHeight + std::max<qreal>(0, (column.height() - labelHeight - kEditHeight) / 2);
        // QLineEdit keeps a 2-px margin of its own before the text: move it out, so text and label align.
        edit->setGeometry(QRectF(column.left() - kEditOwnMargin, editTop, column.width() + kEditOwnMargin, kEditHeight).toRect());
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(m_owner->m_edit); }

    // Paint order matters: the glow is a filled shape one pixel larger than the box, and the
    // surface painted over it leaves only the rim visible.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const LoanColors c = dw(this);
        const QRectF box = boxRect();
        const QColor border = m_owner->borderColor();
        const double glow = m_owner->glow();
        if (glow > 0) {
            // One shadow in the border colour, spread 1, no blur and no offset: a 1-px halo.
            p.fillPath(dwRoundedPath(box.adjusted(-1, -1, 1, 1), LoanRadius::md + 1), dwAlpha(border, glow));
        }
        p.fillPath(dwRoundedPath(box, LoanRadius::md), c.surface);
        // A stroke is centred on its path, so insetting by half the pen width keeps the border
        // inside the box and off the glow.
        const qreal h = kBorderWidth / 2;
        p.strokePath(dwRoundedPath(box.adjusted(h, h, -h, -h), LoanRadius::md - h), QPen(border, kBorderWidth));

        const QRectF column = columnRect();
        const DwFieldConfig &cfg = m_owner->config();
        if (!cfg.labelText.isEmpty()) {
            const QFont f = dwFont(LoanType::caption, this);
            const QString label = QFontMetricsF(f).elidedText(cfg.labelText, Qt::ElideRight, column.width());
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            const qreal w = QFontMetricsF(f).horizontalAdvance(label);
            dwDrawLine(p, QPointF(rtl ? column.right() - w : column.left(), column.top() + dwBaseline(LoanType::caption, f)),
                       TextStyle{}, f, label, m_owner->labelColor());
        }
        if (!cfg.suffix.isEmpty()) {
            const QFont f = dwFont(suffixStyle(), this);
            const qreal w = suffixWidth();
            const qreal lineBox = dwLineHeight(suffixStyle(), f);
            // Only the horizontal insets apply here, since the suffix is centred on the full box
            // height rather than lined up with the input.
            const QRectF inner = boxRect().adjusted(kInsetH, 0, -kInsetH, 0);
            const qreal x = layoutDirection() == Qt::RightToLeft ? inner.left() : inner.right() - w;
            dwDrawLine(p, QPointF(x, box.center().y() - lineBox / 2 + dwBaseline(suffixStyle(), f)), suffixStyle(), f,
                       cfg.suffix, c.inkSubtle);
        }
    }

private:
    DwField *m_owner;
};

// The animation callbacks read m_box when they run, not when they are created, so it may still be
// null in the initialiser list. It must exist before the first applyLook.
DwField::DwField(DwFieldConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_box(nullptr), m_edit(nullptr),
      m_line(new QWidget), m_lineText(new DwText({.style = LoanType::bodySm})),
      m_border(this, LoanMotion::state, Curves::linear, [this] { m_box->update(); }),
      m_glow(this, LoanMotion::state, Curves::linear, [this] { m_box->update(); })
{
    m_box = new Box(this);
    m_edit = new QLineEdit(m_box);
    m_edit->setFrame(false);
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->setContentsMargins(0, 0, 0, 0);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setAutoFillBackground(false);
    // Focus changes happen on the inner edit; the filter is how the field learns of them and
    // updates border and glow.
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    auto *lineBox = new QVBoxLayout(m_line);
    lineBox->setContentsMargins(16, 6, 16, 0);
    lineBox->addWidget(m_lineText);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_box);
    column->addWidget(m_line);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Set while text is being copied between edit and controller. Changes that come from the
        // controller therefore stop here and don't reach onChanged.
        if (m_syncing)
            return;
        if (m_bound) {
            m_syncing = true;
            m_bound->setText(text);
            m_syncing = false;
        }
        // The callback may reconfigure or delete this field: keep a copy.
        const std::function<void(const QString &)> onChanged = this->config().onChanged;
        if (onChanged)
            onChanged(text);
    });
    // The order counts: the formatter is in place before bind takes the controller's text, and the
    // look is applied last, without animation.
    applyInput({}, true);
    bind(nullptr);
    applyLook(true);
}

QString DwField::text() const
{
    return m_edit->text();
}

// Translated from the inner widget's coordinates to the field's, which is what mouse positions are
// compared with.
QRectF DwField::boxRect() const
{
    return m_box->boxRect().translated(m_box->pos());
}

QColor DwField::targetBorderColor() const
{
    const LoanColors c = dw(this);
    // An error outranks focus, so a focused field with an error keeps the negative colour.
    if (hasError())
        return c.negative;
    return m_edit->hasFocus() ? c.primary : c.lineStrong;
}

QString DwField::lineText() const
{
    return hasError() ? config().error : config().helpText;
}

QColor DwField::lineColor() const
{
    return hasError() ? dw(this).negative : dw(this).inkMuted;
}

QColor DwField::labelColor() const
{
    return hasError() ? dw(this).negative : dw(this).inkMuted;
}

void DwField::configUpdated(const DwFieldConfig &previous)
{
    applyInput(previous, false);
    bind(previous.controller);
    applyLook(false);
}

void DwField::applyInput(const DwFieldConfig &previous, bool first)
{
    const DwFieldConfig &c = config();
    // The validator is replaced only when the kind of input changes; other config updates leave it
    // alone.
    if (first || c.money != previous.money || c.decimal != previous.decimal) {
        QList<std::shared_ptr<const TextInputFormatter>> formatters;
        if (c.money)
            formatters << std::make_shared<DwMoneyFormatter>();
        if (c.decimal)
            formatters << std::make_shared<FilteringTextInputFormatter>(isDecimalChar);
        const QValidator *old = m_edit->validator();
        m_edit->setValidator(formatters.isEmpty() ? nullptr : new FormatterValidator(formatters, m_edit));
        // QLineEdit doesn't own its validator. The old one is a child of the edit and would pile
        // up until the edit is destroyed; it is deleted only after the edit has let go of it.
        delete old;
        Qt::InputMethodHints hints = Qt::ImhNone;
        if (c.money)
            hints = Qt::ImhDigitsOnly;
        else if (c.decimal)
            hints = Qt::ImhFormattedNumbersOnly;
        m_edit->setInputMethodHints(hints);
    }
    m_edit->setAccessibleName(c.labelText);
    m_edit->setAccessibleDescription(lineText());
    m_lineText->setText(lineText());
    // Hiding the container, not just the text, also removes its 6-px top margin from the layout.
    m_line->setVisible(!lineText().isEmpty());
    // Label and suffix may have changed without a resize, and both affect where the input sits.
    m_box->place(m_edit);
    updateGeometry();
}

void DwField::bind(TextEditingController *previous)
{
    TextEditingController *controller = config().controller;
    // The connection test lets the constructor's call through when there is no controller: both
    // pointers are null then, but nothing has been connected yet.
    if (controller == previous && m_fromController)
        return;
    disconnect(m_fromController);
    m_bound = controller;
    if (!controller)
        return;
    m_fromController = connect(controller, &TextEditingController::textChanged, this, [this](const QString &t) {
        // Text that already matches is left alone, as setting it again would move the caret.
        if (!m_syncing && m_edit->text() != t)
            takeControllerText();
    });
    if (m_edit->text() != controller->text())
        takeControllerText();
}

void DwField::takeControllerText()
{
    // The formatter applies to what the owner sets too; the controller then holds what the field shows.
    m_syncing = true;
    m_edit->setText(m_bound->text());
    // Writes back only when formatting changed the text. The flag is still set, so the
    // controller's signal isn't taken as a new change.
    if (m_bound->text() != m_edit->text())
        m_bound->setText(m_edit->text());
    m_syncing = false;
}

void DwField::applyLook(bool jump)
{
    const LoanColors c = dw(this);
    QFont f = dwFont(LoanType::title, this);
    m_edit->setFont(f);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Text, c.ink);
    // Transparent base and window colours let the painted box show through the edit.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, c.inkSubtle);
    // There may be no theme in scope, in which case selection and caret fall back to palette
    // colours.
    const LoanTheme *theme = loanThemeOf(this);
    pal.setColor(QPalette::Highlight, theme ? theme->selection : c.chartArea);
    pal.setColor(QPalette::HighlightedText, c.ink);
    m_edit->setPalette(pal);
    CaretColor::apply(m_edit, theme ? theme->cursor : c.primary);
    m_lineText->setConfig({.text = lineText(), .style = LoanType::bodySm,
                           .token = hasError() ? &LoanColors::negative : &LoanColors::inkMuted});

    const QColor border = targetBorderColor();
    const double glow = hasError() || m_edit->hasFocus() ? 1.0 : 0.0;
    // A hidden field takes its final state at once, so it doesn't appear halfway through a
    // transition.
    if (jump || !isVisible()) {
        m_border.jumpTo(border);
        m_glow.jumpTo(glow);
    } else {
        m_border.setTarget(border);
        m_glow.setTarget(glow);
    }
    m_box->update();
}

void DwField::scopeChanged(std::type_index scope)
{
    // A new palette shows at once; only state changes animate.
    applyLook(true);
    View::scopeChanged(scope);
}

void DwField::mousePressEvent(QMouseEvent *event)
{
    // Presses on the box (label, suffix, padding) arrive here from it.
    if (event->button() == Qt::LeftButton && boxRect().contains(event->position()) && m_edit->isEnabled()) {
        m_edit->setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    View::mousePressEvent(event);
}

bool DwField::eventFilter(QObject *watched, QEvent *event)
{
    // Only observes: the event still goes on to the edit. Qt has already moved the focus by now,
    // so hasFocus() in applyLook gives the new state.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        applyLook(false);
    return View::eventFilter(watched, event);
}
