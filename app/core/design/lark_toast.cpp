/*
 * Shows a message by building a view and handing it to the overlay host found from the context,
 * after hiding the current one. The view carries its own copy of the palette. Both its height
 * calculation and its painting start from textRect, so the space asked for and the text drawn use
 * the same wrapping width and font.
 */
#include "core/design/lark_toast.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/material_icon.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {
constexpr qreal kToastRadius = 18;
constexpr qreal kToastIconSize = 20;
constexpr qreal kToastGap = 10;
constexpr int kPadH = 16;
constexpr int kPadV = 14;
}  // namespace

void LarkToast::show(const QWidget *context, const QString &message, LarkToastType type)
{
    // A null context and a missing host end the same way, before the view is created, so there is
    // nothing to clean up.
    OverlayHost *host = context ? OverlayHost::of(context) : nullptr;
    if (!host)
        return;
    // The view has no parent yet, so the colours are looked up from the context. They stay as they
    // are for the toast's life, even if the theme changes meanwhile.
    auto *view = new LarkToastView(message, type, lark(context));
    host->hideSnack();
    host->showSnack(view, kDuration);
    // The toast does not take focus here, so assistive tools are told of it by an alert event. The
    // event is skipped when none is active.
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(view, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

QString LarkToast::iconName(LarkToastType type)
{
    switch (type) {
    case LarkToastType::success:
        return QStringLiteral("check_circle_rounded");
    case LarkToastType::error:
        return QStringLiteral("error_rounded");
    case LarkToastType::info:
        return QStringLiteral("info_rounded");
    case LarkToastType::warning:
        return QStringLiteral("warning_rounded");
    }
    // Reached only for a value outside the enum; without a default label the compiler can warn
    // when a new type lacks a case.
    return {};
}

QColor LarkToast::iconColor(const LarkColors &c, LarkToastType type)
{
    switch (type) {
    case LarkToastType::success:
        return c.success;
    case LarkToastType::error:
        return c.danger;
    case LarkToastType::info:
        return c.inkSubtle;
    case LarkToastType::warning:
        return c.warning;
    }
    return c.ink;
}

LarkToastView::LarkToastView(const QString &message, LarkToastType type, const LarkColors &tokens, QWidget *parent)
    : View(parent), m_message(message), m_type(type), m_tokens(tokens)
{
    AccessibleControl::setRole(this, QAccessible::AlertMessage);
    setAccessibleName(message);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A toast only tells: clicks reach the controls it covers (the page's action row, a chip).
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont LarkToastView::messageFont() const
{
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    return f;
}

// Gives the text's place for a left-to-right layout; paintEvent mirrors it. At a width of 360 the
// text starts at 16 + 20 + 10 = 46 and has 360 - 46 - 16 = 298 to wrap in.
QRectF LarkToastView::textRect(int width) const
{
    const qreal left = kPadH + kToastIconSize + kToastGap;
    const qreal w = std::max<qreal>(1, width - left - kPadH);
    const QFontMetricsF fm(messageFont());
    const QRectF bounds = fm.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap | Qt::AlignLeft, m_message);
    // A text lower than the icon still gets the icon's height, so the box is never under 20 + 2 *
    // 14 = 48 high.
    const qreal h = std::max(bounds.height(), kToastIconSize);
    return QRectF(left, kPadV, w, h);
}

int LarkToastView::heightForWidth(int width) const
{
    return int(std::ceil(textRect(width).height())) + 2 * kPadV;
}

QSize LarkToastView::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

void LarkToastView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kToastRadius, kToastRadius);
    p.fillPath(box, m_tokens.ink);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF text = textRect(width());
    // Centred again, because the widget may be given more height than the text needs.
    text.moveTop((height() - text.height()) / 2);
    QRectF icon(kPadH, (height() - kToastIconSize) / 2, kToastIconSize, kToastIconSize);
    // At a width of 360 the icon moves to 324-344 and the text's right edge to 314, which leaves
    // the same 16 at the left.
    if (rtl) {
        icon.moveRight(width() - kPadH);
        text.moveRight(icon.left() - kToastGap);
    }
    MaterialIcons::paint(p, icon, LarkToast::iconName(m_type), kToastIconSize, LarkToast::iconColor(m_tokens, m_type));
    p.setFont(messageFont());
    p.setPen(m_tokens.onInk);
    // Messages can carry outside text (server errors): drawn as plain text, never markup.
    p.drawText(text, Qt::TextWordWrap | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_message);
}
