#include "core/design/lark_selectable_text.h"

#include "core/design/lark_theme_x.h"
#include "core/design/space_breaks.h"
#include "core/design/thin_scroll_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QMimeData>
#include <QTextEdit>
#include <cmath>

namespace {

// Copies the selection as the text was given, without the joiners that hold its words together.
class PlainCopyEdit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        QString text = releaseWords(textCursor().selectedText());
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        auto *data = new QMimeData;
        data->setText(text);
        return data;
    }
};

}  // namespace

LarkSelectableText::LarkSelectableText(LarkSelectableTextConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_edit(new PlainCopyEdit(this))
{
    m_edit->setReadOnly(true);
    m_edit->setAcceptRichText(false);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->setAutoFillBackground(false);
    m_edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_edit->document()->setDocumentMargin(0);
    m_edit->setFocusPolicy(Qt::ClickFocus);
    ThinScrollBar::install(m_edit);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    apply();
}

QFont LarkSelectableText::textFont() const
{
    TextStyle style = config().style;
    if (config().monospace && style.family.isEmpty())
        style.family = QStringLiteral("monospace");
    QFont f = style.font(font());
    if (config().monospace)
        f.setStyleHint(QFont::Monospace);
    return f;
}

void LarkSelectableText::configUpdated(const LarkSelectableTextConfig &) { apply(); }

void LarkSelectableText::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    apply();
}

void LarkSelectableText::changeEvent(QEvent *event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        apply();
}

void LarkSelectableText::apply()
{
    const LarkColors c = lark(this);
    QPalette pal = m_edit->palette();
    const QColor ink = config().style.color.value_or(c.*config().token);
    pal.setColor(QPalette::Text, ink);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    QColor selection = c.accent;
    selection.setAlphaF(0.3);
    pal.setColor(QPalette::Highlight, selection);
    pal.setColor(QPalette::HighlightedText, ink);
    m_edit->setPalette(pal);
    m_edit->viewport()->setPalette(pal);

    const QFont f = textFont();
    m_edit->document()->setDefaultFont(f);
    m_edit->setFont(f);
    QTextOption option = m_edit->document()->defaultTextOption();
    // Held to spaces, a word longer than the line scrolls sideways instead of breaking.
    const bool spacesOnly = config().wrap && config().breakAtSpacesOnly;
    option.setWrapMode(!config().wrap ? QTextOption::NoWrap
                       : spacesOnly   ? QTextOption::WordWrap
                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_edit->document()->setDefaultTextOption(option);
    m_edit->setHorizontalScrollBarPolicy(spacesOnly ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The document always spans the widget, so the alignment below applies also to one line.
    m_edit->setLineWrapMode(QTextEdit::WidgetWidth);
    const QString shown = laidOutText();
    if (m_edit->toPlainText() != shown)
        m_edit->setPlainText(shown);
    // The style's line height on every block; the text keeps its own direction (an id or address
    // reads left to right) but starts where the page's reading starts.
    {
        QTextCursor all(m_edit->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        if (config().style.height)
            block.setLineHeight(*config().style.height * 100, QTextBlockFormat::ProportionalHeight);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        block.setAlignment(Qt::AlignAbsolute | (rtl != config().alignEnd ? Qt::AlignRight : Qt::AlignLeft));
        all.mergeBlockFormat(block);
    }
    setAccessibleName(config().text);
    updateGeometry();
    update();
}

QString LarkSelectableText::laidOutText() const
{
    if (!config().breakAtSpacesOnly)
        return config().text;
    return holdWordsTogether(config().text);
}

int LarkSelectableText::heightForWidth(int width) const
{
    QTextDocument *doc = m_edit->document();
    const qreal before = doc->textWidth();
    doc->setTextWidth(width);
    int h = int(std::ceil(doc->size().height()));
    // A word wider than the line: room for the sideways bar under the text.
    if (config().wrap && config().breakAtSpacesOnly && doc->idealWidth() > width + 0.5)
        h += ThinScrollBar::kThickness + 4;
    doc->setTextWidth(before);
    return std::max(h, int(std::ceil(QFontMetricsF(textFont()).height())));
}

QSize LarkSelectableText::sizeHint() const
{
    QTextDocument *doc = m_edit->document();
    const qreal before = doc->textWidth();
    doc->setTextWidth(-1);
    const int w = int(std::ceil(doc->idealWidth())) + 2;
    doc->setTextWidth(before);
    return QSize(w, heightForWidth(w));
}

QSize LarkSelectableText::minimumSizeHint() const
{
    // As short as the text ever gets, unwrapped: layouts ask heightForWidth for the real height, and a
    // minimum taken at a narrow width would make the whole page that tall.
    QTextDocument *doc = m_edit->document();
    const qreal before = doc->textWidth();
    doc->setTextWidth(-1);
    const int h = int(std::ceil(doc->size().height()));
    doc->setTextWidth(before);
    return QSize(config().wrap ? 40 : 0, std::max(h, int(std::ceil(QFontMetricsF(textFont()).height()))));
}

void LarkSelectableText::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(rect());
}
