/*
 * Paints a named Material icon, looking up its colour at each paint so that a repaint picks up the
 * current theme.
 */
#include "core/design/lark_icon.h"

#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"

#include <QPainter>
#include <cmath>

LarkIcon::LarkIcon(const QString &name, qreal size, Token token, QWidget *parent)
    : View(parent), m_name(name), m_size(size), m_token(token)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The size is set at construction, so a new name needs a repaint but no new layout.
void LarkIcon::setName(const QString &name)
{
    m_name = name;
    update();
}

void LarkIcon::setToken(Token token)
{
    m_token = token;
    update();
}

void LarkIcon::setFixedColor(std::optional<QColor> color)
{
    m_fixed = color;
    update();
}

QColor LarkIcon::color() const
{
    // A fixed colour wins even after setToken, until it is cleared.
    if (m_fixed)
        return *m_fixed;
    const LarkColors c = lark(this);
    return c.*m_token;
}

QSize LarkIcon::sizeHint() const
{
    // Rounded up so a fractional size isn't cut off: 17.5 gives 18.
    const int s = int(std::ceil(m_size));
    return QSize(s, s);
}

void LarkIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    MaterialIcons::paint(p, rect(), m_name, m_size, color());
}
