/*
 * Keeps a title and an optional action in line with the config. Both the constructor and config
 * changes go through apply, which rewrites the title and creates, updates or removes the action
 * depending on whether its text is empty. The action keeps a pointer to its header and looks up
 * the callback when tapped, so a new onAction works without being passed on.
 */
#include "core/design/section_header.h"

#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_overline.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/tappable.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace {

// A text button that is a child of its header, so the header pointer stays valid for as long as
// the action lives.
class SectionAction : public Tappable {
public:
    explicit SectionAction(SectionHeader *header) : Tappable(header), m_header(header)
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setText(const QString &text)
    {
        m_text = text;
        setAccessibleName(text);
        // The size policy is fixed, so the row gives a longer or shorter text its room only after
        // the size hint is announced as changed.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(labelFont());
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + 2, int(std::ceil(fm.height())));
    }

protected:
    void activate() override
    {
        // Copied first, since the callback may set a new config on the header and so replace the
        // stored function while it runs.
        const auto onAction = m_header->config().onAction;
        if (onAction)
            onAction();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        QColor ink = lark(this).ink;
        if (isPressed())
            ink.setAlphaF(0.6);
        p.setFont(labelFont());
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()).adjusted(-1, -1, 1, 1), 4, lark(this).ink);
    }

private:
    QFont labelFont() const
    {
        // The underline leaves the text's advance unchanged, so hovering needs a repaint but no
        // new layout.
        QFont f = larkTextStyle(13, 600).font(font());
        f.setUnderline(isHovered());
        return f;
    }

    SectionHeader *m_header;
    QString m_text;
};

}  // namespace

SectionHeader::SectionHeader(SectionHeaderConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_title(new LarkText)
{
    AccessibleControl::setRole(this, QAccessible::Heading);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 20, 4, 8);
    row->setSpacing(8);
    // The title takes all the spare width, which pushes the action to the row's end.
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    apply();
}

QWidget *SectionHeader::action() const
{
    return m_action;
}

void SectionHeader::configUpdated(const SectionHeaderConfig &)
{
    apply();
}

void SectionHeader::apply()
{
    const SectionHeaderConfig &c = config();
    const QString title = c.title.toUpper();
    m_title->setConfig({.spans = {LarkTextSpan{title, LarkOverline::style(), &LarkColors::inkSubtle}}});
    setAccessibleName(title);
    if (c.actionText.isEmpty()) {
        if (m_action) {
            // The action's own tap may have led here: let it finish first.
            m_action->hide();
            m_action->deleteLater();
            // Cleared at once, although the widget is deleted later: a config with an action text
            // that arrives in between then builds a new action instead of reusing the dying one.
            m_action = nullptr;
        }
        return;
    }
    if (!m_action) {
        auto *action = new SectionAction(this);
        // The cast holds because the constructor installs a QHBoxLayout.
        static_cast<QHBoxLayout *>(layout())->addWidget(action, 0, Qt::AlignVCenter);
        m_action = action;
    }
    // Only a SectionAction is ever stored in m_action; the header declares it as Tappable because
    // the class is local to this source.
    static_cast<SectionAction *>(m_action)->setText(c.actionText);
}
