/*
 * A multi-line input made of a transparent QPlainTextEdit inside a painted box. The view paints
 * the fill, border, focus ring and label; an event filter on the editor draws the hint and follows
 * the focus. The height comes from the document: a change of text or wrapping calls
 * updateGeometry, the size methods answer from the line count, and a resize runs relayout to place
 * the editor within the insets.
 */
#include "core/design/lark_text_area.h"

#include "core/design/lark_input_style.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kAreaInsetH = 20;
constexpr int kAreaInsetV = 18;
constexpr int kAreaLabelGap = 4;
constexpr qreal kFontSize = 16;
constexpr qreal kLabelSize = 12;
}  // namespace

LarkTextArea::LarkTextArea(LarkTextAreaConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_edit(new QPlainTextEdit(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_edit);
    setCursor(Qt::IBeamCursor);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bars hidden, text beyond the tallest box is reached by moving the caret or
    // scrolling.
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setTabChangesFocus(true);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // heightFor counts only lines and insets, so a document margin would leave the last line short
    // of room.
    m_edit->document()->setDocumentMargin(0);
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->setAutoFillBackground(false);
    // Focus events arrive at the editor and paint events at its viewport, so both are watched.
    m_edit->installEventFilter(this);
    m_edit->viewport()->installEventFilter(this);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        updateGeometry();
        // Copied first, so a handler that replaces the config does not destroy the function while
        // it runs.
        const auto onChanged = this->config().onChanged;
        if (onChanged)
            onChanged(text());
    });
    // Wrapping settles after the layout runs, so the line count is read from the document's own size.
    connect(m_edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
    m_edit->setAccessibleName(this->config().hint);
    applyStyle();
}

QString LarkTextArea::text() const
{
    return m_edit->toPlainText();
}

void LarkTextArea::setText(const QString &text)
{
    // This emits textChanged, so onChanged also runs for text set from code.
    m_edit->setPlainText(text);
}

void LarkTextArea::configUpdated(const LarkTextAreaConfig &previous)
{
    if (previous.monospaceSize != config().monospaceSize)
        applyStyle();
    m_edit->setAccessibleName(config().hint);
    updateGeometry();
    // A label that comes or goes moves the editor's top even when the view keeps its size and gets
    // no resize event.
    relayout();
    update();
}

void LarkTextArea::scopeChanged(std::type_index scope)
{
    // The editor holds copies of the colours, so they are pushed again here; paintEvent reads its
    // own afresh.
    applyStyle();
    View::scopeChanged(scope);
}

void LarkTextArea::applyStyle()
{
    const LarkColors c = lark(this);
    QFont f = larkTextStyle(kFontSize).font(font());
    // A size above 0 selects the system's fixed-width font, in whole pixels: 13.5 becomes 14.
    if (config().monospaceSize > 0) {
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(int(std::round(config().monospaceSize)));
    }
    m_edit->setFont(f);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, c.ink);
    // The box painted by the view shows through the editor.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Highlight, c.ink);
    palette.setColor(QPalette::HighlightedText, c.onInk);
    m_edit->setPalette(palette);
    updateGeometry();
    relayout();
    update();
}

int LarkTextArea::lineHeight() const
{
    // Rounded up so that the lines are not clipped: a spacing of 18.4 gives 19.
    return int(std::ceil(QFontMetricsF(m_edit->font()).lineSpacing()));
}

int LarkTextArea::labelHeight() const
{
    if (config().label.isEmpty())
        return 0;
    const QFont f = larkTextStyle(kLabelSize, 600).font(font());
    return int(std::ceil(QFontMetricsF(f).height())) + kAreaLabelGap;
}

int LarkTextArea::shownLines() const
{
    const auto *layout = m_edit->document()->documentLayout();
    // The plain-text layout measures its height in lines.
    const int lines = int(std::ceil(layout->documentSize().height()));
    // A minLines below 1 counts as 1, and a maxLines below the minimum is raised to it, since
    // std::clamp needs ordered bounds. With limits 3 and 6, one line shows 3, five show 5 and nine
    // show 6.
    const int fewest = std::max(1, config().minLines);
    return std::clamp(lines, fewest, std::max(fewest, config().maxLines));
}

int LarkTextArea::heightFor(int lines) const
{
    // With no label and a line height of 20, three lines need 36 + 0 + 60 = 96.
    return 2 * kAreaInsetV + labelHeight() + lines * lineHeight();
}

// The width is ignored: wrapping follows the editor's present width, and a new line count comes
// back through documentSizeChanged.
int LarkTextArea::heightForWidth(int) const
{
    return heightFor(shownLines());
}

QSize LarkTextArea::sizeHint() const
{
    return QSize(240, heightFor(shownLines()));
}

QSize LarkTextArea::minimumSizeHint() const
{
    return QSize(2 * kAreaInsetH + 40, heightFor(shownLines()));
}

void LarkTextArea::resizeEvent(QResizeEvent *)
{
    relayout();
}

void LarkTextArea::relayout()
{
    const int top = kAreaInsetV + labelHeight();
    // Kept at 1 pixel or more, as a view narrower than the two insets would give a negative size.
    m_edit->setGeometry(kAreaInsetH, top, std::max(1, width() - 2 * kAreaInsetH), std::max(1, height() - top - kAreaInsetV));
    // Once taller than the box, the caret's line stays in view.
    m_edit->ensureCursorVisible();
}

void LarkTextArea::mousePressEvent(QMouseEvent *event)
{
    // Presses on the insets or the label land on the view, and are to focus the editor too.
    m_edit->setFocus(Qt::MouseFocusReason);
    View::mousePressEvent(event);
}

bool LarkTextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The ring belongs to the view and the hint to the viewport, so a focus change repaints
        // both.
        update();
        m_edit->viewport()->update();
    }
    // Under a label the hint waits for the focus, as a floating label's field does: the two never show at
    // once at rest.
    if (watched == m_edit->viewport() && event->type() == QEvent::Paint && m_edit->document()->isEmpty()
        && !config().hint.isEmpty() && (config().label.isEmpty() || m_edit->hasFocus())) {
        // The filter runs before the editor's own painting, which then goes on top of the hint.
        QPainter p(m_edit->viewport());
        QFont f = m_edit->font();
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(lark(this).inkSubtle);
        const QRect r = m_edit->viewport()->rect().adjusted(2, 0, -2, 0);
        const Qt::Alignment align = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap, config().hint);
    }
    return View::eventFilter(watched, event);
}

void LarkTextArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LarkColors c = lark(this);
    const TextFieldStyle s = larkInputStyle(c, this);
    const bool focused = m_edit->hasFocus();
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), s.radius, s.radius);
    p.fillPath(box, s.fill);
    if (!focused && s.borderWidth > 0 && s.border.alpha() > 0) {
        // A stroke is centred on its path, so the path moves in by half the width: a border of 2
        // is inset by 1, with the radius 1 smaller, and stays inside the view.
        const qreal h = s.borderWidth / 2;
        QPainterPath edge;
        edge.addRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), s.radius - h, s.radius - h);
        p.strokePath(edge, QPen(s.border, s.borderWidth));
    }
    if (focused) {
        const qreal h = s.focusBorderWidth / 2;
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), s.radius - h, s.radius - h);
        p.strokePath(ring, QPen(s.focusBorder, s.focusBorderWidth));
    }
    if (!config().label.isEmpty()) {
        const QFont f = larkTextStyle(kLabelSize, 600).font(font());
        p.setFont(f);
        p.setPen(s.label);
        // labelHeight includes the gap to the editor, which is taken off again to leave the text's
        // own height.
        const QRect r(kAreaInsetH, kAreaInsetV, width() - 2 * kAreaInsetH, labelHeight() - kAreaLabelGap);
        const Qt::Alignment align = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(f).elidedText(config().label, Qt::ElideRight, r.width()));
    }
}
