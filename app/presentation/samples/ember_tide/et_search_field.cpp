/*
 * Wraps a frameless line edit in a painted box and keeps its text in step with a controller the
 * caller owns. Typing goes from the edit to the controller and then to onChanged; a change made on
 * the controller comes back through its textChanged signal. Colours and font are pushed into the
 * edit by restyle, which runs at construction, on first show and on every scope change.
 */
#include "et_search_field.h"

#include "ember_tide_theme.h"
#include "et_surface.h"
#include "et_type.h"

#include "core/design/text_editing_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The glyph in a slot of at least 44 x 44.
class SearchSlot : public EmberTide::Glyph {
public:
    SearchSlot() : Glyph(QStringLiteral("search_rounded"), 20, &EmberTideColors::inkSubtle) {}
    QSize sizeHint() const override { return QSize(44, 44); }
};
}  // namespace

EtSearchField::EtSearchField(EtSearchFieldConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_edit(new QLineEdit)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(kMinHeight);
    setCursor(Qt::IBeamCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(new SearchSlot, 0, Qt::AlignVCenter);
    row->addWidget(m_edit, 1, Qt::AlignVCenter);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setTextMargins(0, 13, 16, 13);
    m_edit->setClearButtonEnabled(false);
    setFocusProxy(m_edit);
    // textEdited fires for the user's edits only, not for setText, so text arriving from the
    // controller does not call onChanged.
    connect(m_edit, &QLineEdit::textEdited, this, &EtSearchField::edited);
    restyle();
    configUpdated({});
}

void EtSearchField::configUpdated(const EtSearchFieldConfig &)
{
    m_edit->setPlaceholderText(config().hint);
    m_edit->setAccessibleName(config().hint);
    if (m_bound != config().controller) {
        // The old controller must be cut off first, or its later changes would still overwrite the
        // text.
        disconnect(m_binding);
        m_bound = config().controller;
        if (m_bound) {
            m_binding = connect(m_bound, &TextEditingController::textChanged, this, [this](const QString &text) {
                // Typing sets the controller, which may signal straight back. Without this check
                // setText would run on each keystroke and throw the caret to the end.
                if (m_edit->text() != text)
                    m_edit->setText(text);
            });
            // A newly bound controller's text wins over what the field held.
            if (m_edit->text() != m_bound->text())
                m_edit->setText(m_bound->text());
        }
    }
}

void EtSearchField::edited(const QString &text)
{
    if (m_bound)
        m_bound->setText(text);
    // A copy, so the callback stays alive even if it gives this field a new config while running.
    const auto onChanged = config().onChanged;
    if (onChanged)
        onChanged(text);
}

void EtSearchField::restyle()
{
    const EmberTideColors c = et(this);
    const EmberTideTheme *theme = emberTideThemeOf(this);
    m_edit->setFont(EtType::body().font(font()));
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    // The text caret takes the text colour; the selection takes the theme's.
    pal.setColor(QPalette::Text, c.ink);
    pal.setColor(QPalette::PlaceholderText, c.inkSubtle);
    QColor selection = c.primary;
    selection.setAlphaF(0.24);
    // Without a theme around the field, the selection falls back to the primary colour at 24%
    // opacity.
    pal.setColor(QPalette::Highlight, theme ? theme->selection.selection : selection);
    pal.setColor(QPalette::HighlightedText, c.ink);
    m_edit->setPalette(pal);
    m_edit->setAutoFillBackground(false);
}

void EtSearchField::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    restyle();
}

void EtSearchField::firstShown()
{
    // Built before it was placed: the theme around it is known only now.
    restyle();
}

void EtSearchField::mousePressEvent(QMouseEvent *event)
{
    // A press on the glyph or the padding also puts the caret in the field.
    m_edit->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void EtSearchField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const EmberTideColors c = et(this);
    EmberTide::paintBox(p, QRectF(rect()), EtRadius::md, c.surface, c.line);
}
