/*
 * Keeps a search input in step with a shared controller, with a leading icon and a trailing view
 * that depends on the searching flag. Typing goes from the line edit to the controller and then to
 * the start callback; changes made elsewhere come back through textChanged and are written into
 * the line edit. Neither typing nor the close button changes the flag here: they call the config's
 * callbacks, and the owner reports the new state through setSearching().
 */
#include "presentation/shell/sidebar_search.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"
#include "core/l10n_context.h"
#include "core/design/desktop_chrome.h"
#include "presentation/shell/search_controller.h"
#include "toolkit/material_icon.h"
#include "toolkit/text_field.h"
#include "toolkit/tooltip.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// The close button inside the field: a 16-point close icon.
class CloseSearchButton : public Tappable {
public:
    explicit CloseSearchButton(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        setFixedSize(28, 28);
    }

protected:
    void activate() override
    {
        // Called through a local copy, since the callback can end the search and lead to this
        // button being replaced; the copy stays valid if the button is destroyed during the call.
        const std::function<void()> onTap = m_onTap;
        if (onTap)
            onTap();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const LarkColors c = lark(this);
        if (isHovered() || isPressed()) {
            p.setPen(Qt::NoPen);
            p.setBrush(isPressed() ? c.line : c.fill);
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        MaterialIcons::paint(p, rect(), QStringLiteral("close"), 16, c.inkMuted);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, rect(), 8, c.ink);
    }

private:
    std::function<void()> m_onTap;
};

// The shortcut hint shown while not searching.
class ShortcutHint : public View {
public:
    explicit ShortcutHint(QString text) : m_text(std::move(text))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QString text() const { return m_text; }

    QSize sizeHint() const override
    {
        // The fractional text width is rounded up and given one spare pixel so the last glyph
        // isn't cut: 23.2 gives 24 + 1 = 25.
        return QSize(int(std::ceil(QFontMetricsF(hintFont()).horizontalAdvance(m_text))) + 1,
                     QFontMetrics(hintFont()).height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(hintFont());
        p.setPen(lark(this).inkSubtle);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QFont hintFont() const
    {
        QFont f = font();
        f.setPixelSize(12);
        return f;
    }

    QString m_text;
};

// The leading search icon in its slot: the field lays out leading views by their size hint, so the
// slot's width has to be the hint, or the hint text starts under the icon.
class SearchGlyph : public LarkIcon {
public:
    SearchGlyph() : LarkIcon(QStringLiteral("search"), 18, &LarkColors::inkMuted) { setFixedSize(sizeHint()); }
    QSize sizeHint() const override { return QSize(36, 18); }
};

}  // namespace

SidebarSearch::SidebarSearch(SidebarSearchConfig config, QWidget *parent)
    : View(parent), m_config(std::move(config)), m_field(new TextField(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setFocusProxy(m_field);
    m_field->setGeometry(rect());

    m_field->setLeading(new SearchGlyph);

    QLineEdit *edit = m_field->lineEdit();
    edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    if (m_config.controller) {
        // Setting the text in code doesn't emit textEdited, so showing what the controller already
        // holds doesn't start a search.
        edit->setText(m_config.controller->text());
        connect(m_config.controller, &SearchController::textChanged, this, [this](const QString &text) {
            // An edit made here returns through this signal with the text already in place;
            // stopping then keeps the cursor where the user is typing, as setText would move it to
            // the end.
            QLineEdit *e = m_field->lineEdit();
            if (e->text() == text)
                return;
            m_mirroring = true;
            e->setText(text);  // leaves the cursor at the end
            m_mirroring = false;
        });
    }
    connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_mirroring)
            return;
        // The controller gets the text first, so it has been told by the time the start callback
        // runs. Deleting characters is an edit too, so clearing the field also comes through here.
        if (m_config.controller)
            m_config.controller->setText(text);
        const std::function<void()> start = m_config.onStartSearch;
        if (start)
            start();
    });

    applyStyle();
    applyTexts();
    applyTrailing();
}

QLineEdit *SidebarSearch::lineEdit() const
{
    return m_field->lineEdit();
}

QString SidebarSearch::shortcutLabel() const
{
    // The hint class has no Q_OBJECT macro, so this is a dynamic_cast and not a qobject_cast; a
    // null pointer gives a null result and so an empty label.
    if (auto *hint = dynamic_cast<ShortcutHint *>(m_shortcut.data()))
        return hint->text();
    return QString();
}

void SidebarSearch::setSearching(bool searching)
{
    if (searching == m_config.searching)
        return;
    m_config.searching = searching;
    applyTrailing();
}

// Puts in the view that matches m_config.searching, and returns early if that view is already
// there. The pointer to the other view is cleared before the field takes the new one, so
// closeButton() and shortcutLabel() don't both report a view.
void SidebarSearch::applyTrailing()
{
    if (m_config.searching) {
        if (m_close)
            return;
        auto *close = new CloseSearchButton([this] {
            const std::function<void()> leave = m_config.onLeaveSearch;
            if (leave)
                leave();
        });
        Tooltip::attach(close, l10n(this).closeSearch());
        close->setAccessibleName(l10n(this).closeSearch());
        m_close = close;
        m_shortcut = nullptr;
        m_field->setTrailing(close);
    } else {
        if (m_shortcut)
            return;
        auto *hint = new ShortcutHint(DesktopChrome::shortcut(QStringLiteral("K")));
        m_shortcut = hint;
        m_close = nullptr;
        m_field->setTrailing(hint);
    }
}

void SidebarSearch::applyTexts()
{
    const AppLocalizations &t = l10n(this);
    m_field->setPlaceholder(t.search());
    m_field->lineEdit()->setAccessibleName(t.search());
    if (m_close) {
        Tooltip::attach(m_close, t.closeSearch());
        m_close->setAccessibleName(t.closeSearch());
    }
}

void SidebarSearch::applyStyle()
{
    const LarkColors c = lark(this);
    TextFieldStyle s;
    s.fill = c.canvas;
    s.border = c.line;
    s.borderWidth = 1;
    s.focusBorder = c.ink;
    s.focusBorderWidth = 1.5;
    s.radius = 12;
    s.text = c.ink;
    s.label = c.inkSubtle;
    s.focusLabel = c.inkSubtle;
    s.fontPixelSize = 14;
    s.height = kHeight;
    // Without left padding or gap, the glyph's 36-wide slot alone sets where the text begins: 0 +
    // 36 + 0 = 36.
    s.padding = QMargins(0, 0, 10, 0);
    s.gap = 0;
    m_field->setStyle(s);
    QPalette pal = m_field->lineEdit()->palette();
    pal.setColor(QPalette::Highlight, c.ink);
    pal.setColor(QPalette::HighlightedText, c.onInk);
    m_field->lineEdit()->setPalette(pal);
}

void SidebarSearch::scopeChanged(std::type_index scope)
{
    applyStyle();
    applyTexts();
    View::scopeChanged(scope);
}

bool SidebarSearch::event(QEvent *event)
{
    // No layout manages the field, so each resize has to stretch it over the whole widget.
    if (event->type() == QEvent::Resize)
        m_field->setGeometry(rect());
    return View::event(event);
}
