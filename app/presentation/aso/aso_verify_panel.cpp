/*
 * Shows an editable store listing with its live check results, either as a compact panel or in
 * full with locale chips and a command to copy. build creates the widgets once, restyle applies
 * what depends on theme and language, and render applies what depends on the state. An edit, chip
 * or switch only calls the AsoVerifyCubit; its stateChanged signal then leads to render, which
 * never writes to the editors. restyle ends in render, since the state's colours come from the
 * theme as well. Widgets of one form only are tested for null before use.
 */
#include "presentation/aso/aso_verify_panel.h"

#include "core/aso/aso_prompt.h"
#include "core/aso/aso_verifier.h"
#include "core/aso/aso_verify_cubit.h"
#include "core/design/lark_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/tabular_figures.h"
#include "core/design/tappable.h"
#include "core/design/text_style.h"
#include "core/design/theme_data.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "presentation/aso/aso_check_text.h"
#include "presentation/aso/aso_verify_screen.h"
#include "toolkit/animated_value.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Starts from the widget's own font, so what the style does not set can carry over. A spacing of 0
// is left unset rather than applied as an explicit zero.
QFont fontOf(const QWidget *widget, qreal size, int weight = 400, qreal spacing = 0)
{
    TextStyle style;
    style.size = size;
    style.weight = weight;
    if (spacing != 0)
        style.letterSpacing = spacing;
    return style.font(widget->font());
}

void paintText(QWidget *widget, const QColor &color)
{
    // The palette is copied and put back with two roles changed, so its other roles survive. A
    // label draws with WindowText by default, an editor with Text.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// Everything shown in a label may have been pasted by the user: never markup.
QLabel *plainLabel(bool wrap = true)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

QColor severityColor(const LarkColors &c, AsoSeverity severity)
{
    switch (severity) {
    case AsoSeverity::error:
        return c.danger;
    case AsoSeverity::warning:
        return c.warning;
    case AsoSeverity::pass:
        break;
    }
    return c.success;
}

// The counter and the bar of a field share this colour.
QColor fillColor(const LarkColors &c, int count, int limit)
{
    // The cast avoids integer division, which would give 0 for every count below the limit. With a
    // limit of 30, 26 is muted, 27 to 30 are success and 31 is danger. A limit of 0 or less counts
    // as ratio 0, so it stays muted.
    const double ratio = limit > 0 ? double(count) / limit : 0;
    if (ratio > 1)
        return c.danger;
    if (ratio >= 0.9)
        return c.success;
    return c.inkMuted;
}

void styleSectionLabel(QLabel *label, const QString &text)
{
    TextStyle style = themeOf(label).textTheme.labelMedium;
    style.letterSpacing = 1.0;
    label->setFont(style.font(label->font()));
    // Uses the theme style's own colour if it has one, otherwise the muted ink.
    paintText(label, style.color.value_or(lark(label).inkMuted));
    label->setText(text.toUpper());
}

// "count/limit" in equal-width digit cells, so the counter keeps its width while typing.
class CounterView : public QWidget {
public:
    void set(const QString &text, const QColor &color)
    {
        if (text == m_text && color == m_color)
            return;
        // Despite the name, this is true for a shorter text as well. Digits share one cell width,
        // so going from "12/30" to "13/30" only needs a repaint, while "9/30" to "10/30" needs a
        // new layout.
        const bool wider = text.size() != m_text.size();
        m_text = text;
        m_color = color;
        if (wider)
            updateGeometry();
        update();
    }
    QString text() const { return m_text; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override
    {
        const QFont f = counterFont();
        // The width is rounded up and given 2 spare pixels, so the right-aligned text is not cut
        // off.
        return QSize(int(std::ceil(TabularFigures::width(f, m_text))) + 2, QFontMetrics(f).height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(m_color);
        TabularFigures::draw(p, QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, counterFont(), m_text);
    }

private:
    QFont counterFont() const { return fontOf(this, 13, 700); }

    QString m_text;
    QColor m_color;
};

// A 3-point rounded bar on the track colour.
class ProgressBar : public QWidget {
public:
    ProgressBar() { setFixedHeight(3); }
    void set(double fraction, const QColor &fill, const QColor &track)
    {
        // A field over its limit gives a fraction above 1, such as 36/30 = 1.2. The bar then stays
        // full, and only the fill colour tells that the limit is passed.
        m_fraction = std::clamp(fraction, 0.0, 1.0);
        m_fill = fill;
        m_track = track;
        update();
    }
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF all(rect());
        p.setBrush(m_track);
        p.drawRoundedRect(all, 1.5, 1.5);
        if (m_fraction > 0) {
            p.setBrush(m_fill);
            p.drawRoundedRect(QRectF(all.left(), all.top(), all.width() * m_fraction, all.height()), 1.5, 1.5);
        }
    }

private:
    double m_fraction = 0;
    QColor m_fill;
    QColor m_track;
};

} // namespace

// One field's card: label and counter, the input, the bar and (keywords only) the CJK tip.
struct AsoVerifyPanel::FieldCard {
    // A copy of the store's table entry, set once in build. The pointers below are to widgets in
    // the panel's tree, which the card does not own; tip stays null for every kind but keywords.
    AsoField field;
    LarkCard *card = nullptr;
    QLabel *label = nullptr;
    CounterView *counter = nullptr;
    QPlainTextEdit *edit = nullptr;
    ProgressBar *bar = nullptr;
    QLabel *tip = nullptr;

    // A long field is 6 lines high and grows to 8; every other one is exactly 2.
    void fitHeight()
    {
        const int lineHeight = QFontMetrics(edit->font()).lineSpacing();
        int lines = 2;
        if (field.isLong) {
            // The layout of a plain text edit reports its height in lines, not pixels, so the
            // value can be clamped directly: 3 lines give 6, 7 give 7 and 12 give 8. Beyond that
            // the editor scrolls.
            const int used = int(std::ceil(edit->document()->documentLayout()->documentSize().height()));
            lines = std::clamp(used, 6, 8);
        }
        // The document margin counts twice, for top and bottom, and so does the frame. Without
        // them the last line would be partly cut off.
        const int margins = int(std::ceil(2 * edit->document()->documentMargin())) + 2 * edit->frameWidth();
        edit->setFixedHeight(lines * lineHeight + margins);
    }
};

// The score ring: passed out of total, coloured by the worst finding.
class AsoVerifyPanel::ScoreRing : public QWidget {
public:
    ScoreRing() { setFixedSize(48, 48); }
    void set(int passed, int total, const QColor &color, const QColor &track, const QColor &ink)
    {
        m_passed = passed;
        // No checks at all give an empty ring instead of a division by zero.
        m_fraction = total > 0 ? double(passed) / total : 0;
        m_color = color;
        m_track = track;
        m_ink = ink;
        update();
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = 5;
        // A pen is centred on its path, so the circle is pulled in by half the stroke, 2.5, to
        // keep the whole 5-wide line inside the widget.
        const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        p.setPen(QPen(m_track, stroke));
        p.drawEllipse(ring);
        if (m_fraction > 0) {
            p.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arcs in sixteenths of a degree, from three o'clock and counterclockwise.
            // 90 * 16 therefore starts at the top and the minus sign turns clockwise: 6 of 8
            // passed is 0.75 * 5760 = 4320 steps, or 270 degrees.
            p.drawArc(ring, 90 * 16, -int(std::lround(m_fraction * 360 * 16)));
        }
        p.setPen(m_ink);
        p.setFont(fontOf(this, 14, 800));
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_passed));
    }

private:
    int m_passed = 0;
    double m_fraction = 0;
    QColor m_color;
    QColor m_track;
    QColor m_ink;
};

// A stadium chip with a raw locale code; the selected one is filled with ink.
class AsoVerifyPanel::LocaleChip : public Tappable {
public:
    explicit LocaleChip(std::function<void(const QString &)> onTap)
        : m_onTap(std::move(onTap))
        , m_fill(this, std::chrono::milliseconds(200), Curves::linear, [this] { update(); })
        , m_border(this, std::chrono::milliseconds(200), Curves::linear, [this] { update(); })
        , m_text(this, std::chrono::milliseconds(200), Curves::linear, [this] { update(); })
    {
        setCursor(Qt::PointingHandCursor);
    }

    void set(const QString &code, bool selected, const LarkColors &c)
    {
        // The size hint depends on the code alone, so a change of selection or theme skips the new
        // layout.
        if (code != m_code) {
            m_code = code;
            setAccessibleName(code);
            updateGeometry();
        }
        m_selected = selected;
        // Sets targets only. The three colours run to them over 200 ms, each step asking for a
        // repaint, and paintEvent draws whatever values they hold at that moment.
        m_fill.setTarget(selected ? c.ink : c.fill);
        m_border.setTarget(selected ? c.ink : c.line);
        m_text.setTarget(selected ? c.onInk : c.ink);
        update();
    }
    QString code() const { return m_code; }
    bool isSelected() const { return m_selected; }
    // activate is protected; this lets the panel take the same path from code, as tapLocale does.
    void tap() { activate(); }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(chipFont());
        // The text is drawn centred, so the extra 28 leaves 14 on each side. The height of 34 is
        // also part of the fixed height of the scroll area in build, so change both together.
        return QSize(metrics.horizontalAdvance(m_code) + 28, 34);
    }

protected:
    void activate() override
    {
        if (m_onTap)
            m_onTap(m_code);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on every side puts the 1-wide border inside the widget instead of half
        // outside it.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(m_border.value(), 1));
        p.setBrush(m_fill.value());
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setPen(m_text.value());
        p.setFont(chipFont());
        p.drawText(rect(), Qt::AlignCenter, m_code);
    }

private:
    QFont chipFont() const { return fontOf(this, 13, 600); }

    std::function<void(const QString &)> m_onTap;
    QString m_code;
    bool m_selected = false;
    AnimatedValue<QColor> m_fill;
    AnimatedValue<QColor> m_border;
    AnimatedValue<QColor> m_text;
};

// The command in selectable monospace on ink, scrolling once taller than 180.
class AsoVerifyPanel::CommandBox : public QWidget {
public:
    static constexpr int kMaxHeight = 180;
    static constexpr int kPadding = 14;

    CommandBox()
    {
        m_label = plainLabel();
        m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The padding is part of the label, so heightForWidth already includes it and it scrolls
        // along with the text.
        m_label->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ThinScrollBar::install(m_scroll);
        m_scroll->setWidget(m_label);
        m_scroll->viewport()->setAutoFillBackground(false);
        // Must come after setWidget, which switches the widget's background filling on. Left on,
        // it would cover the ink box that paintEvent draws behind the label.
        m_label->setAutoFillBackground(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_scroll);
    }

    void set(const QString &text, const LarkColors &c)
    {
        m_ink = c.ink;
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        TextStyle style;
        style.size = 11.5;
        m_label->setFont(style.font(mono));
        paintText(m_label, c.onInk);
        // set runs on every render, including those caused by typing in a field; an unchanged
        // command leaves its label alone.
        if (m_label->text() != text)
            m_label->setText(text);
        fit();
        update();
    }
    QString text() const { return m_label->text(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // A new width wraps the command differently, so the height has to be worked out again.
        fit();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_ink);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    void fit()
    {
        // Before the first layout the viewport may have no width, hence at least 1. If the label
        // gives no height for a width, its size hint is used instead. A wanted height of 120 is
        // taken as it is, while 260 becomes 180 and the rest scrolls.
        const int width = std::max(1, m_scroll->viewport()->width());
        const int wanted = m_label->heightForWidth(width);
        setFixedHeight(std::min(kMaxHeight, wanted > 0 ? wanted : m_label->sizeHint().height()));
    }

    QLabel *m_label;
    QScrollArea *m_scroll;
    QColor m_ink;
};

AsoVerifyPanel::AsoVerifyPanel(bool compact, QWidget *parent)
    : View(parent)
    , m_compact(compact)
    , m_cubit(new AsoVerifyCubit(compact, this))
{
    // Has to run first: render, reached through both the signal and restyle, uses most of the
    // widget pointers without testing them.
    build();
    connect(m_cubit, &AsoVerifyCubit::stateChanged, this, [this] { render(); });
    restyle();
}

AsoVerifyPanel::~AsoVerifyPanel()
{
    // The inputs go after this body: nothing they send may reach the state holder any more.
    for (FieldCard *card : std::as_const(m_fields))
        disconnect(card->edit, nullptr, this, nullptr);
    // Closed here, although as a child object it is deleted only after this body; copy asks
    // isClosed before it shows its toast.
    m_cubit->close();
    // The cards are plain structs outside Qt's ownership, so they are freed by hand. This does not
    // delete the widgets they point to, which belong to the panel's tree.
    qDeleteAll(m_fields);
}

void AsoVerifyPanel::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The intro, the locale row and the command card exist in the full panel only. Code that
    // touches them later asks for the pointer or for m_compact first.
    if (!m_compact) {
        m_intro = plainLabel();
        column->addWidget(m_intro);
    }

    m_storeControl = new LarkSegmentedControl;
    column->addWidget(m_storeControl);

    if (!m_compact) {
        m_localeLabel = plainLabel(false);
        column->addWidget(m_localeLabel);
        m_chipRow = new QWidget;
        auto *chips = new QHBoxLayout(m_chipRow);
        chips->setContentsMargins(0, 0, 0, 0);
        chips->setSpacing(8);
        // The stretch stays last and keeps the chips to the left; render inserts new chips in
        // front of it.
        chips->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ThinScrollBar::install(scroll);
        scroll->setWidget(m_chipRow);
        scroll->viewport()->setAutoFillBackground(false);
        // As in CommandBox, this follows setWidget because that call turns the filling on.
        m_chipRow->setAutoFillBackground(false);
        // The chip height plus 12, which leaves room below the chips when the horizontal scroll
        // bar appears.
        scroll->setFixedHeight(34 + 12);
        column->addWidget(scroll);
    }

    // Score card.
    auto *scoreBody = new QWidget;
    auto *scoreRow = new QHBoxLayout(scoreBody);
    scoreRow->setContentsMargins(0, 0, 0, 0);
    scoreRow->setSpacing(16);
    m_ring = new ScoreRing;
    scoreRow->addWidget(m_ring, 0, Qt::AlignVCenter);
    auto *scoreTexts = new QVBoxLayout;
    scoreTexts->setSpacing(2);
    m_score = plainLabel();
    m_summary = plainLabel();
    scoreTexts->addWidget(m_score);
    scoreTexts->addWidget(m_summary);
    scoreRow->addLayout(scoreTexts, 1);
    column->addWidget(new LarkCard(LarkCardConfig{scoreBody, QMargins(16, 16, 16, 16)}));

    // One card per kind, in declaration order, which is each store's table order; the other store's
    // cards stay hidden.
    for (AsoFieldKind kind : asoFieldKindValues) {
        auto *card = new FieldCard;
        // Looks the kind up in both stores' tables. The search does not stop at a match, so a kind
        // listed in both would take the entry of the later store.
        for (AsoStore store : asoStoreValues) {
            for (const AsoField &field : fields(store)) {
                if (field.kind == kind)
                    card->field = field;
            }
        }
        auto *body = new QWidget;
        auto *rows = new QVBoxLayout(body);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        auto *header = new QHBoxLayout;
        card->label = plainLabel(false);
        card->counter = new CounterView;
        header->addWidget(card->label, 1);
        header->addWidget(card->counter);
        rows->addLayout(header);
        card->edit = new QPlainTextEdit;
        card->edit->setObjectName(card->field.file);
        card->edit->setFrameShape(QFrame::NoFrame);
        card->edit->setTabChangesFocus(true);
        card->edit->viewport()->setAutoFillBackground(false);
        card->edit->setAutoFillBackground(false);
        // Fixed here and read back by fitHeight when it adds the margins to the line heights.
        card->edit->document()->setDocumentMargin(2);
        card->edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        card->edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ThinScrollBar::install(card->edit);
        rows->addWidget(card->edit);
        card->bar = new ProgressBar;
        rows->addWidget(card->bar);
        if (kind == AsoFieldKind::keywords) {
            card->tip = plainLabel();
            rows->addWidget(card->tip);
        }
        card->card = new LarkCard(LarkCardConfig{body, QMargins(16, 14, 16, 14)});
        column->addWidget(card->card);
        // Cards are found by kind from here on. sample and clear use the result untested, so they
        // depend on this loop having made a card for every value of asoFieldKindValues.
        m_fields.insert(kind, card);

        // Every edit (typing, paste, sample, clear) reaches the state; equal texts are dropped there.
        connect(card->edit, &QPlainTextEdit::textChanged, this,
                [this, card, kind] { m_cubit->setText(kind, card->edit->toPlainText()); });
        // Only a long field changes height with its text. The others are always 2 lines, so the
        // call in restyle, after the font is set, is enough for them.
        if (card->field.isLong) {
            connect(card->edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                    this, [card] { card->fitHeight(); });
        }
    }

    auto *actions = new QHBoxLayout;
    // The buttons start without label or action; restyle gives them both, and again whenever the
    // language or theme changes.
    m_sampleButton = new LarkButton;
    m_clearButton = new LarkButton;
    actions->addWidget(m_sampleButton);
    actions->addStretch(1);
    actions->addWidget(m_clearButton);
    column->addLayout(actions);

    m_checklistLabel = plainLabel(false);
    column->addSpacing(4);
    column->addWidget(m_checklistLabel);
    auto *checks = new QWidget;
    m_checkRows = new QVBoxLayout(checks);
    m_checkRows->setContentsMargins(0, 0, 0, 0);
    m_checkRows->setSpacing(12);
    column->addWidget(new LarkCard(LarkCardConfig{checks, QMargins(16, 16, 16, 16)}));

    if (m_compact) {
        m_openFull = new LarkButton;
        column->addWidget(m_openFull);
        // The compact panel ends with the button to the full screen, which leaves the command
        // card's pointers unset.
        return;
    }

    m_claudeLabel = plainLabel(false);
    column->addSpacing(4);
    column->addWidget(m_claudeLabel);
    auto *claude = new QWidget;
    auto *claudeRows = new QVBoxLayout(claude);
    claudeRows->setContentsMargins(0, 0, 0, 0);
    claudeRows->setSpacing(14);
    m_claudeBody = plainLabel();
    claudeRows->addWidget(m_claudeBody);
    m_commandBox = new CommandBox;
    claudeRows->addWidget(m_commandBox);
    auto *fixRow = new QHBoxLayout;
    auto *fixTexts = new QVBoxLayout;
    fixTexts->setSpacing(2);
    m_fixTitle = plainLabel();
    m_fixSubtitle = plainLabel();
    fixTexts->addWidget(m_fixTitle);
    fixTexts->addWidget(m_fixSubtitle);
    fixRow->addLayout(fixTexts, 1);
    m_fixSwitch = new LarkSwitch;
    fixRow->addWidget(m_fixSwitch, 0, Qt::AlignVCenter);
    claudeRows->addLayout(fixRow);
    m_copyCommand = new LarkButton;
    claudeRows->addWidget(m_copyCommand);
    m_copyChecklist = new LarkButton;
    claudeRows->addWidget(m_copyChecklist);
    m_promptHint = plainLabel();
    m_promptHint->setAlignment(Qt::AlignHCenter);
    claudeRows->addWidget(m_promptHint);
    column->addWidget(new LarkCard(LarkCardConfig{claude, QMargins(20, 20, 20, 20)}));
}

void AsoVerifyPanel::firstShown()
{
    // Built before it joined the tree: now the texts and colours in scope are known.
    restyle();
}

void AsoVerifyPanel::scopeChanged(std::type_index scope)
{
    // The base class handles the change first. The scope itself is not examined: any change
    // restyles everything, which also covers the one that did change.
    View::scopeChanged(scope);
    restyle();
}

// What follows the theme and the texts only; the state's part is render's.
void AsoVerifyPanel::restyle()
{
    const AppLocalizations &t = l10n(this);
    const LarkColors c = lark(this);

    if (m_intro) {
        m_intro->setText(t.asoIntro());
        m_intro->setFont(fontOf(this, 14));
        paintText(m_intro, c.inkMuted);
    }
    if (m_localeLabel) {
        m_localeLabel->setText(t.asoLocale());
        m_localeLabel->setFont(fontOf(this, 12, 700, 0.8));
        paintText(m_localeLabel, c.inkMuted);
    }
    m_score->setFont(fontOf(this, 16, 700));
    paintText(m_score, c.ink);
    m_summary->setFont(fontOf(this, 13));
    paintText(m_summary, c.inkMuted);

    // Hidden cards are styled too, so switching the store only has to change their visibility.
    for (FieldCard *card : std::as_const(m_fields)) {
        card->label->setText(AsoCheckText::fieldLabel(t, card->field.kind));
        card->label->setFont(fontOf(this, 14, 700));
        paintText(card->label, c.ink);
        card->edit->setFont(fontOf(this, 15));
        QPalette palette = card->edit->palette();
        palette.setColor(QPalette::Text, c.ink);
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::PlaceholderText, c.inkSubtle);
        card->edit->setPalette(palette);
        card->edit->setPlaceholderText(card->field.kind == AsoFieldKind::keywords ? t.asoKeywordsHint()
                                                                                  : card->field.file);
        // Taken from the label, so the label's text must already be set above.
        card->edit->setAccessibleName(card->label->text());
        // Needs the new font, since the height is a number of lines times the line spacing.
        card->fitHeight();
        if (card->tip) {
            card->tip->setText(t.asoCjkHint());
            card->tip->setFont(fontOf(this, 12.5));
            paintText(card->tip, c.inkMuted);
        }
    }

    // Builds a fresh config on each call, so nothing from an earlier restyle lingers, and the
    // action is set again together with the label.
    const auto button = [](LarkButton *b, const QString &label, const QString &icon, LarkButtonVariant variant,
                           LarkButtonSize size, bool expand, std::function<void()> onTap) {
        LarkButtonConfig config;
        config.label = label;
        config.leadingIcon = icon;
        config.variant = variant;
        config.size = size;
        config.expand = expand;
        config.onTap = std::move(onTap);
        b->setConfig(config);
    };
    button(m_sampleButton, t.asoSample(), QStringLiteral("auto_fix_high"), LarkButtonVariant::ghost,
           LarkButtonSize::small, false, [this] { sample(); });
    button(m_clearButton, t.asoClear(), QStringLiteral("backspace"), LarkButtonVariant::ghost, LarkButtonSize::small,
           false, [this] { clear(); });
    styleSectionLabel(m_checklistLabel, t.asoChecklist());

    if (m_compact) {
        button(m_openFull, t.asoOpenFull(), QStringLiteral("open_in_full"), LarkButtonVariant::secondary,
               LarkButtonSize::large, true, [this] {
                   // The widget is passed as an argument instead of being captured. Arguments are
                   // copied into the coroutine's frame, whereas captures live in the temporary
                   // lambda, which is gone by the time the coroutine resumes after a suspension.
                   fireAndForget(
                       [](QWidget *context) -> QCoro::Task<> { co_await AsoVerifyScreen::open(context); }(this),
                       QStringLiteral("Opening ASO Verify"));
               });
    } else {
        styleSectionLabel(m_claudeLabel, t.asoClaudeTitle());
        m_claudeBody->setText(t.asoClaudeBody());
        m_claudeBody->setFont(fontOf(this, 14));
        paintText(m_claudeBody, c.inkMuted);
        m_fixTitle->setText(t.asoFixToggle());
        m_fixTitle->setFont(fontOf(this, 15, 600));
        paintText(m_fixTitle, c.ink);
        m_fixSubtitle->setText(t.asoFixToggleSubtitle());
        m_fixSubtitle->setFont(fontOf(this, 13));
        paintText(m_fixSubtitle, c.inkMuted);
        // The command is built at the tap, not now, so it reflects the store and fix switch of
        // that moment. The checklist below works the same way.
        button(m_copyCommand, t.asoCopyCommand(), QStringLiteral("terminal"), LarkButtonVariant::primary,
               LarkButtonSize::large, true, [this] { copy(command()); });
        button(m_copyChecklist, t.asoCopyChecklist(), QStringLiteral("checklist"), LarkButtonVariant::secondary,
               LarkButtonSize::large, true, [this] { copy(markdown()); });
        m_promptHint->setText(t.asoPromptHint());
        m_promptHint->setFont(fontOf(this, 12));
        paintText(m_promptHint, c.inkSubtle);
    }
    // The colours of the counters, ring, chips and check rows depend on both theme and state, so
    // they must be set again after a theme change. The constructor relies on this call for its
    // first render.
    render();
}

void AsoVerifyPanel::render()
{
    const AppLocalizations &t = l10n(this);
    const LarkColors c = lark(this);
    const AsoVerifyState &state = m_cubit->state();
    // Taken once and used for the score as well as the rows, so the two agree.
    const QList<AsoCheck> checks = state.checks();

    // The store switch; a new config only when something shown changed, so focus and hover survive typing.
    QList<LarkSegment> segments;
    segments << LarkSegment{label(AsoStore::appStore), QStringLiteral("apple")}
             << LarkSegment{label(AsoStore::googlePlay), QStringLiteral("shopping_bag")};
    // The position in asoStoreValues is used as the segment index, and the handler turns it back
    // into a store the same way. The two segments above must therefore stand in the order of that
    // list.
    const int storeIndex = int(std::find(asoStoreValues.cbegin(), asoStoreValues.cend(), state.store)
                               - asoStoreValues.cbegin());
    LarkSegmentedControlConfig storeConfig = m_storeControl->config();
    // The missing handler marks the first render, when the config has to be set even if the rest
    // happens to match.
    if (storeConfig.segments != segments || storeConfig.selectedIndex != storeIndex || !storeConfig.onChanged) {
        storeConfig.segments = segments;
        storeConfig.selectedIndex = storeIndex;
        storeConfig.onChanged = [this](int index) {
            if (index >= 0 && index < int(asoStoreValues.size()))
                m_cubit->setStore(asoStoreValues.at(index));
        };
        m_storeControl->setConfig(storeConfig);
    }

    if (m_chipRow) {
        const QStringList &codes = locales(state.store);
        auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
        // Chips are added but never removed. With 3 chips and 5 codes, two more go in at positions
        // 3 and 4, before the stretch. For a store with fewer codes the surplus is hidden below
        // and used again later.
        while (m_chips.size() < codes.size()) {
            auto *chip = new LocaleChip([this](const QString &code) { m_cubit->setLocale(code); });
            row->insertWidget(int(m_chips.size()), chip);
            m_chips.append(chip);
        }
        for (qsizetype i = 0; i < m_chips.size(); ++i) {
            const bool used = i < codes.size();
            m_chips.at(i)->setVisible(used);
            if (used)
                m_chips.at(i)->set(codes.at(i), codes.at(i) == state.locale, c);
        }
    }

    // Score.
    const int errors = int(std::count_if(checks.cbegin(), checks.cend(),
                                         [](const AsoCheck &k) { return k.severity == AsoSeverity::error; }));
    const int warnings = int(std::count_if(checks.cbegin(), checks.cend(),
                                           [](const AsoCheck &k) { return k.severity == AsoSeverity::warning; }));
    const int total = int(checks.size());
    // Whatever is neither an error nor a warning has passed: 10 checks with 1 error and 2 warnings
    // leave 7. The ring takes the worst colour, so that single error makes it danger.
    const int passed = total - errors - warnings;
    const QColor ring = errors > 0 ? c.danger : warnings > 0 ? c.warning : c.success;
    m_ring->set(passed, total, ring, c.track, c.ink);
    m_score->setText(t.asoScore(passed, total));
    m_summary->setText(t.asoSummary(errors, warnings));

    // Field cards.
    QList<AsoFieldKind> shown;
    // The kinds of the current store decide which cards show. Cards of the other store are updated
    // as well, so they are right when they reappear.
    for (const AsoField &field : state.fields())
        shown << field.kind;
    static const QRegularExpression cjk(QStringLiteral("^(ja|ko|zh)"));
    // Only the start of the code is compared, so "ja" and "zh-Hant" both match.
    const bool isCjk = cjk.match(state.locale).hasMatch();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        FieldCard *card = it.value();
        card->card->setVisible(shown.contains(it.key()));
        const int count = AsoVerifier::count(state.texts.value(it.key()));
        const int limit = card->field.limit;
        const QColor color = fillColor(c, count, limit);
        card->counter->set(QString::number(count) + u'/' + QString::number(limit), color);
        // The bar gets the unclamped ratio and limits it itself; a limit of 0 leaves it empty.
        card->bar->set(limit > 0 ? double(count) / limit : 0, color, c.track);
        if (card->tip)
            card->tip->setVisible(isCjk);
    }

    // Check rows, reused between renders.
    while (m_checkTitles.size() < checks.size()) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        // The name and colour are placeholders that the loop below replaces. It finds this icon
        // with findChild, which works as long as the row holds just one LarkIcon.
        line->addWidget(new LarkIcon(QStringLiteral("check_circle"), 20, &LarkColors::success), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *title = plainLabel();
        QLabel *detail = plainLabel();
        texts->addWidget(title);
        texts->addWidget(detail);
        line->addLayout(texts, 1);
        m_checkRows->addWidget(row);
        // Both lists grow together, so one index gives the title and the detail of the same row.
        m_checkTitles.append(title);
        m_checkDetails.append(detail);
    }
    for (qsizetype i = 0; i < m_checkTitles.size(); ++i) {
        // Adding the labels to the row's layouts made the row their parent, so it can be reached
        // from the title and needs no list of its own. checkTitles and checkDetails rely on this
        // too.
        QWidget *row = m_checkTitles.at(i)->parentWidget();
        const bool used = i < checks.size();
        row->setVisible(used);
        if (!used)
            continue;
        const AsoCheck &check = checks.at(i);
        auto *icon = row->findChild<LarkIcon *>();
        switch (check.severity) {
        case AsoSeverity::error:
            icon->setName(QStringLiteral("cancel"));
            icon->setToken(&LarkColors::danger);
            break;
        case AsoSeverity::warning:
            icon->setName(QStringLiteral("error_outline"));
            icon->setToken(&LarkColors::warning);
            break;
        case AsoSeverity::pass:
            icon->setName(QStringLiteral("check_circle"));
            icon->setToken(&LarkColors::success);
            break;
        }
        QLabel *title = m_checkTitles.at(i);
        title->setText(AsoCheckText::title(t, check));
        title->setFont(fontOf(this, 14));
        paintText(title, c.ink);
        QLabel *detail = m_checkDetails.at(i);
        const QString more = AsoCheckText::detail(t, check);
        detail->setText(more);
        // A passing check has no detail; hiding the label keeps an empty line from taking up room.
        detail->setVisible(!more.isEmpty());
        detail->setFont(fontOf(this, 12.5));
        paintText(detail, severityColor(c, check.severity));
    }

    if (m_commandBox) {
        m_commandBox->set(command(), c);
        LarkSwitchConfig fix = m_fixSwitch->config();
        // As with the store switch, the config is set on the first render and then only when the
        // value differs.
        if (fix.value != state.fix || !fix.onChanged) {
            fix.value = state.fix;
            fix.onChanged = [this](bool on) { m_cubit->setFix(on); };
            m_fixSwitch->setConfig(fix);
        }
    }
}

QString AsoVerifyPanel::command() const
{
    const AsoVerifyState &state = m_cubit->state();
    // Asks about the selected store only, as a list of one, and derives the reply language from
    // the texts the panel is shown with.
    return AsoPrompt::command(state.fix, {state.store}, AsoPrompt::replyLanguage(l10n(this)));
}

QString AsoVerifyPanel::markdown() const
{
    const AsoVerifyState &state = m_cubit->state();
    return AsoCheckText::markdown(l10n(this), state, state.checks());
}

void AsoVerifyPanel::sample()
{
    static const AsoTexts texts{
        {AsoFieldKind::name, QStringLiteral("Best Habit Tracker - Free Daily Planner")},
        {AsoFieldKind::subtitle, QStringLiteral("Habit tracker, daily goals")},
        {AsoFieldKind::keywords, QStringLiteral("habit, tracker,routine,goals,goals,streak,reminder")},
        {AsoFieldKind::promo, QStringLiteral("New: home screen widgets and weekly reports.")},
        {AsoFieldKind::description,
         QStringLiteral("Build habits that stick. Track routines, set reminders and keep your streak alive with a "
                        "clean, distraction-free tracker.")},
        {AsoFieldKind::whatsNew, QString()},
        {AsoFieldKind::title, QStringLiteral("Habit Tracker \U0001F525 FREE")},
        {AsoFieldKind::shortDescription, QStringLiteral("The #1 habit tracker: routines, reminders and streaks")},
        {AsoFieldKind::fullDescription,
         QStringLiteral("Build routines that stick. Set reminders, keep your streak alive and see weekly reports.")},
        {AsoFieldKind::changelog, QStringLiteral("Widgets and weekly reports.")},
    };
    // Fills the fields of both stores, hidden ones included, so the sample is still there after
    // switching. Each setPlainText sends textChanged, which carries the text to the state like
    // typing does; nothing is written to the state directly.
    for (AsoFieldKind kind : asoFieldKindValues)
        m_fields.value(kind)->edit->setPlainText(texts.value(kind));
}

// Empties the fields of both stores, not just the visible ones, and reaches the state through the
// same signal as an edit.
void AsoVerifyPanel::clear()
{
    // setPlainText leaves the cursor at the start.
    for (AsoFieldKind kind : asoFieldKindValues)
        m_fields.value(kind)->edit->setPlainText(QString());
}

void AsoVerifyPanel::copy(const QString &text)
{
    // Done before any of the tests below, so the text is copied even when no toast is shown.
    QGuiApplication::clipboard()->setText(text);
    // Confirm only while the panel is on screen: not once closed, hidden or on a page being popped.
    if (m_cubit->isClosed() || !isVisible())
        return;
    // Without a navigator around the panel the route test is skipped and the toast is shown.
    if (const Navigator *nav = Navigator::of(this)) {
        const Route *top = nav->currentRoute();
        // The top route must show the panel itself or a widget that contains it; with another page
        // on top, a toast would appear over the wrong content.
        if (!top || !top->content() || !(top->content() == this || top->content()->isAncestorOf(this)))
            return;
    }
    LarkToast::show(this, l10n(this).asoCopied(), LarkToastType::success);
}

QPlainTextEdit *AsoVerifyPanel::editor(AsoFieldKind kind) const
{
    const FieldCard *card = m_fields.value(kind);
    return card ? card->edit : nullptr;
}

bool AsoVerifyPanel::isFieldShown(AsoFieldKind kind) const
{
    const FieldCard *card = m_fields.value(kind);
    // isHidden tells whether the card itself was hidden, whereas isVisible would also be false
    // while the window is not shown.
    return card && !card->card->isHidden();
}

QString AsoVerifyPanel::counterText(AsoFieldKind kind) const
{
    const FieldCard *card = m_fields.value(kind);
    return card ? card->counter->text() : QString();
}

QColor AsoVerifyPanel::counterColor(AsoFieldKind kind) const
{
    const FieldCard *card = m_fields.value(kind);
    return card ? card->counter->color() : QColor();
}

bool AsoVerifyPanel::showsCjkHint() const
{
    const FieldCard *card = m_fields.value(AsoFieldKind::keywords);
    // The tip's own flag follows the locale alone, so with a Japanese locale it may be set while
    // the keywords card is hidden for the other store. Both have to be tested.
    return card && card->tip && !card->card->isHidden() && !card->tip->isHidden();
}

QColor AsoVerifyPanel::ringColor() const
{
    return m_ring->color();
}

QList<QLabel *> AsoVerifyPanel::checkTitles() const
{
    QList<QLabel *> shown;
    for (QLabel *label : m_checkTitles) {
        // Rows left over from a longer list are kept but hidden, so they are skipped here.
        if (!label->parentWidget()->isHidden())
            shown << label;
    }
    return shown;
}

QList<QLabel *> AsoVerifyPanel::checkDetails() const
{
    QList<QLabel *> shown;
    for (QLabel *label : m_checkDetails) {
        // Tests the row, not the label. The hidden, empty detail of a passing check is therefore
        // included, and the indexes match those of checkTitles.
        if (!label->parentWidget()->isHidden())
            shown << label;
    }
    return shown;
}

QStringList AsoVerifyPanel::localeChips() const
{
    QStringList codes;
    for (LocaleChip *chip : m_chips) {
        // Only chips in use are listed, the selected one with a star in front, as in "*en-US"
        // followed by "ja".
        if (!chip->isHidden())
            codes << (chip->isSelected() ? u'*' + chip->code() : chip->code());
    }
    return codes;
}

void AsoVerifyPanel::tapLocale(const QString &code)
{
    for (LocaleChip *chip : std::as_const(m_chips)) {
        // Goes through the chip's own action, so the locale changes as on a real tap. A code
        // without a visible chip does nothing.
        if (!chip->isHidden() && chip->code() == code)
            chip->tap();
    }
}

QString AsoVerifyPanel::commandText() const
{
    // The compact panel has no command box and gives an empty string.
    return m_commandBox ? m_commandBox->text() : QString();
}
