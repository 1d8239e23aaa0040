/*
 * Couples a line edit with a caller-owned text controller, so that text typed in one shows up in
 * the other, and dresses it with a unit suffix and an error line below. The constructor wires the
 * typing direction once; bind() wires the controller direction and copies the rest of the config
 * into the child widgets. A config change runs bind() and then applyStyle(), while a scope change
 * needs only applyStyle().
 */
#include "core/design/lark_number_field.h"

#include "core/design/lark_text.h"
#include "core/design/lark_input_style.h"
#include "core/design/lark_theme_x.h"
#include "core/design/text_editing_controller.h"
#include "toolkit/text_field.h"

#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>

LarkNumberField::LarkNumberField(LarkNumberFieldConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_field(new TextField(this)), m_suffix(new QLabel),
      m_error(new LarkText(QString(), larkTextStyle(12, 500, {}, 1.3), &LarkColors::danger))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_field);
    // The field's own error line is one elided line: too short for a sentence in a narrow field.
    layout->addWidget(m_error);
    m_error->hide();
    setFocusProxy(m_field->lineEdit());
    m_suffix->setTextFormat(Qt::PlainText);
    m_field->setTrailing(m_suffix);
    m_field->setInputFilter([](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
    QLineEdit *edit = m_field->lineEdit();
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The lambda reads m_bound at call time, so this one connection serves whichever controller is
    // bound; with none, or once it is destroyed, typed text stays in the line edit.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_bound)
            m_bound->setText(text);
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bind(nullptr);
    applyStyle();
}

QLineEdit *LarkNumberField::lineEdit() const
{
    return m_field->lineEdit();
}

void LarkNumberField::configUpdated(const LarkNumberFieldConfig &previous)
{
    bind(previous.controller);
    applyStyle();
}

// An update that keeps the same controller leaves the live connection alone. The constructor
// passes nullptr, and the empty connection then forces the first wiring.
void LarkNumberField::bind(TextEditingController *previous)
{
    TextEditingController *controller = config().controller;
    if (controller != previous || !m_fromController) {
        disconnect(m_fromController);
        // This comes before the line edit is filled below, since filling it fires textChanged,
        // which would otherwise write the new controller's text into the old one.
        m_bound = controller;
        if (controller) {
            m_fromController = connect(controller, &TextEditingController::textChanged, this, [this](const QString &t) {
                // Ends the round trip: typing sets the controller, whose signal comes back with
                // the text the line edit already shows.
                if (lineEdit()->text() != t)
                    lineEdit()->setText(t);
            });
            if (lineEdit()->text() != controller->text())
                lineEdit()->setText(controller->text());
        }
    }
    m_field->setPlaceholder(config().hint);
    m_suffix->setText(config().unit);
    lineEdit()->setAccessibleName(config().unit.isEmpty() ? config().hint : config().unit);
    const QString error = config().errorText;
    m_error->setConfig({{LarkTextSpan{error, larkTextStyle(12, 500, {}, 1.3), &LarkColors::danger}},
                        Qt::AlignTrailing});
    m_error->setVisible(!error.isEmpty());
    lineEdit()->setAccessibleDescription(error);
    // The error's height depends on the rounded width it wraps to, so the width is settled first.
    const int width = int(std::lround(config().width));
    setFixedWidth(width);
    m_error->setFixedHeight(error.isEmpty() ? 0 : m_error->heightForWidth(width));
    updateGeometry();
}

void LarkNumberField::applyStyle()
{
    const LarkColors c = lark(this);
    TextFieldStyle s = larkInputStyle(c, this);
    s.fontPixelSize = 20;
    // Dense: 14 above and below the text.
    s.height = 14 + 14 + 26;
    s.padding = QMargins(16, 0, 16, 0);
    s.gap = 4;
    if (!config().errorText.isEmpty()) {
        s.border = c.danger;
        s.borderWidth = 1.5;
        // Without this the border would lose the danger colour on focus.
        s.focusBorder = c.danger;
    }
    m_field->setStyle(s);
    QFont f = lineEdit()->font();
    f.setPixelSize(20);
    f.setWeight(QFont::ExtraBold);
    lineEdit()->setFont(f);
    m_suffix->setFont(larkTextStyle(15, 600).font(font()));
    QPalette pal = m_suffix->palette();
    pal.setColor(QPalette::WindowText, c.inkMuted);
    m_suffix->setPalette(pal);
}

void LarkNumberField::scopeChanged(std::type_index scope)
{
    applyStyle();
    View::scopeChanged(scope);
}

