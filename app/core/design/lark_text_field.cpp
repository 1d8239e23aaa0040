/*
 * Wraps the toolkit's text field and keeps it in step with a config. Construction and every later
 * config change run through apply, which pushes the values into the inner field and ends in
 * applyStyle; a scope change runs applyStyle alone. Typed text and Enter travel the other way,
 * from the inner line edit to the config's callbacks. The hint is drawn by an event filter on that
 * line edit.
 */
#include "core/design/lark_text_field.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_input_style.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/text_field.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

LarkTextField::LarkTextField(LarkTextFieldConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_field(new TextField(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    setFocusProxy(m_field);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QLineEdit *edit = m_field->lineEdit();
    edit->installEventFilter(this);
    // The callback is copied before it is called, so a handler that sets a new config does not
    // destroy the function it is running in. The Enter handler below does the same.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const auto onChanged = this->config().onChanged;
        if (onChanged)
            onChanged(text);
    });
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        const auto onSubmitted = this->config().onSubmitted;
        if (onSubmitted)
            onSubmitted(this->text());
    });
    // An empty previous config would hide some differences, so first forces the filter and the
    // prefix icon to be set once.
    apply(LarkTextFieldConfig{}, true);
}

QLineEdit *LarkTextField::lineEdit() const
{
    return m_field->lineEdit();
}

QString LarkTextField::text() const
{
    return m_field->text();
}

void LarkTextField::setText(const QString &text)
{
    m_field->setText(text);
}

void LarkTextField::configUpdated(const LarkTextFieldConfig &previous)
{
    apply(previous, false);
}

void LarkTextField::apply(const LarkTextFieldConfig &previous, bool first)
{
    const LarkTextFieldConfig &c = config();
    QLineEdit *edit = m_field->lineEdit();
    // The hint is painted here, in weight 600, which the line edit's own placeholder cannot take.
    m_field->setPlaceholder(QString());
    edit->update();
    edit->setAccessibleName(c.hint);
    m_field->setObscured(c.obscure);
    // Functions cannot be compared, so a filter on either side counts as a change. Clearing one
    // also gets here, because the previous filter is still set.
    if (first || c.filter || previous.filter)
        m_field->setInputFilter(c.filter);
    m_field->setErrorText(c.errorText);
    // The icon is rebuilt only when its name changes. This has to come before applyStyle, which
    // reads m_prefix to choose the padding.
    if (first || c.prefixIcon != previous.prefixIcon) {
        if (c.prefixIcon.isEmpty()) {
            m_field->setLeading(nullptr);
            m_prefix = nullptr;
        } else {
            m_prefix = new LarkIcon(c.prefixIcon, 24, &LarkColors::inkMuted);
            m_field->setLeading(m_prefix);
        }
    }
    applyStyle();
}

void LarkTextField::applyStyle()
{
    const LarkColors c = lark(this);
    TextFieldStyle s = larkInputStyle(c, this);
    s.fontPixelSize = 16;
    // 18 above and below a 24-point line; a prefix icon sits in a 48-point slot at the start.
    s.height = 60;
    // With an icon, 12 of padding, 24 of icon and 12 of gap add up to the 48-point slot.
    s.padding = m_prefix ? QMargins(12, 0, 20, 0) : QMargins(20, 0, 20, 0);
    s.gap = 12;
    m_field->setStyle(s);
}

void LarkTextField::scopeChanged(std::type_index scope)
{
    applyStyle();
    View::scopeChanged(scope);
}

bool LarkTextField::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *edit = m_field->lineEdit();
    if (watched == edit && event->type() == QEvent::Paint && edit->text().isEmpty() && !config().hint.isEmpty()) {
        // Painted under the edit's own drawing, which is only the cursor while it is empty.
        QPainter p(edit);
        QFont f = edit->font();
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(lark(this).inkSubtle);
        const QMargins m = edit->textMargins();
        const QRect r = edit->rect().adjusted(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());
        const Qt::Alignment align = edit->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(f).elidedText(config().hint, Qt::ElideRight, r.width()));
    }
    return View::eventFilter(watched, event);
}
