/*
 * Lays out an optional label above selectable text, with a copy button at the right, once in the
 * constructor. A tap on the button runs copyText(), which hands the stored text to the shared copy
 * routine, so what is copied does not depend on the selection. The block paints its own rounded
 * box beneath these children.
 */
#include "presentation/skills/command_block.h"

#include "core/design/lark_icon_button.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/l10n_context.h"
#include "presentation/skills/copy_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The config is moved into m_config, so the body has to read m_config and not the parameter.
CommandBlock::CommandBlock(CommandBlockConfig config, QWidget *parent) : View(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("commandBlock"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 8, 14);
    row->setSpacing(8);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a label m_label stays null, so callers of label() have to check it.
    if (m_config.label) {
        m_label = new LarkText(*m_config.label, larkTextStyle(12, 600), &LarkColors::inkMuted);
        m_label->setObjectName(QStringLiteral("commandLabel"));
        column->addWidget(m_label);
        column->addSpacing(6);
    }
    LarkSelectableTextConfig text;
    text.text = m_config.text;
    text.style = m_config.monospace ? larkTextStyle(12.5, 400, {}, 1.45) : larkTextStyle(15, 400, {}, 1.45);
    if (m_config.monospace)
        text.style.family = QStringLiteral("monospace");
    text.monospace = m_config.monospace;
    // A command reads whole: "npx …/skills" never splits inside a word.
    text.breakAtSpacesOnly = true;
    m_text = new LarkSelectableText(text);
    m_text->setObjectName(QStringLiteral("commandText"));
    column->addWidget(m_text);
    row->addLayout(column, 1);

    LarkIconButtonConfig button;
    button.icon = QStringLiteral("content_copy");
    button.iconSize = 18;
    button.token = &LarkColors::ink;
    button.tooltip = l10n(this).copy();
    button.onTap = [this] { copyText(); };
    m_copy = new LarkIconButton(button);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    row->addWidget(m_copy, 0, Qt::AlignTop);
}

void CommandBlock::copyText()
{
    // Only a missing message falls back to the translated default; an empty string that was set is
    // passed on as it is.
    copy(this, m_config.text, m_config.message ? *m_config.message : l10n(this).copied());
}

void CommandBlock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath box;
    // Half a pixel in from each side, the 1 px border fits the widget: a line centred on 0.5
    // covers 0 to 1.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(box, c.fill);
    p.strokePath(box, QPen(c.line, 1));
}
