/*
 * Shows a caption and a monospaced value in a rounded box beside a copy button. The configuration
 * is the single source: apply pushes it into the three child widgets at construction, on a new
 * configuration, on first show and on scope changes. The shown text may be shortened or replaced,
 * while copy reads the configured value directly.
 */
#include "presentation/sales_common/copy_field.h"

#include "core/design/lark_icon_button.h"
#include "core/design/lark_selectable_text.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/l10n_context.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
const QString kBullets = QStringLiteral("••••••••");
}

CopyField::CopyField(CopyFieldConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    setObjectName(QStringLiteral("copyField"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 6, 10);
    row->setSpacing(8);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = new LarkText(QString(), larkTextStyle(12, 600), &LarkColors::inkMuted);
    m_value = new LarkSelectableText;
    column->addWidget(m_label);
    column->addWidget(m_value);
    row->addLayout(column, 1);
    m_copy = new LarkIconButton(LarkIconButtonConfig{
        .icon = QStringLiteral("content_copy"), .onTap = [this] { copy(); }, .tooltip = l10n(this).copy()});
    m_copy->setObjectName(QStringLiteral("copyButton"));
    row->addWidget(m_copy, 0, Qt::AlignVCenter);
    // It comes last because apply uses all three children.
    apply();
}

QString CopyField::shownText(const CopyFieldConfig &c)
{
    // A given display text wins over the secret flag.
    if (c.display)
        return *c.display;
    if (c.secret) {
        // Never half an emoji: a pair of surrogates counts as one character here.
        qsizetype n = std::min<qsizetype>(10, c.value.size());
        if (n == 10 && c.value.size() > 10 && c.value.at(9).isHighSurrogate())
            ++n;
        return c.value.left(n) + kBullets;
    }
    return c.value;
}

void CopyField::configUpdated(const CopyFieldConfig &) { apply(); }

void CopyField::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // No filter on the scope here: the tooltip follows the localized texts, and reapplying the
    // rest changes nothing else.
    apply();
}

void CopyField::apply()
{
    m_label->setConfig(LarkTextConfig{.spans = {LarkTextSpan{config().label, larkTextStyle(12, 600), &LarkColors::inkMuted}}});
    m_value->setConfig(LarkSelectableTextConfig{.text = shownText(),
                                                .style = larkTextStyle(12.5, 400, {}, 1.45),
                                                .token = &LarkColors::ink,
                                                .monospace = true,
                                                // Commands and names read whole: no break after a hyphen.
                                                .breakAtSpacesOnly = true});
    // Starting from the button's current configuration keeps its icon and tap handler; only the
    // tooltip is replaced.
    LarkIconButtonConfig button = m_copy->config();
    button.tooltip = l10n(this).copy();
    m_copy->setConfig(button);
    setAccessibleName(config().label);
}

void CopyField::copy()
{
    QGuiApplication::clipboard()->setText(config().value);
    LarkToast::show(this, l10n(this).copiedLabel(config().label), LarkToastType::success);
}

void CopyField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    QPainterPath box;
    // The half-pixel inset puts the 1-wide outline on whole pixels, inside the widget's edge.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(box, c.fill);
    p.strokePath(box, QPen(c.line, 1));
}
