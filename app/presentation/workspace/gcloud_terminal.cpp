/*
 * A dark command-line panel over a GcloudConsole: a log on top, a prompt and input below,
 * completion offers floating over the log, and chips that only fill the input. Edits of the input
 * lead to suggest, which asks the console for offers; submit hands the line to the console, whose
 * changed signal leads through onConsole to refresh. Keys typed in the input pass eventFilter and
 * onKey before the line edit sees them. refresh derives the child widgets' state from the console,
 * the busy flag and the offers, so code that changes one of these calls it afterwards, and syncLog
 * within it copies new console lines into the log.
 */
#include "presentation/workspace/gcloud_terminal.h"

#include "core/design/lark_chip.h"
#include "core/design/tappable.h"
#include "core/l10n_context.h"
#include "core/design/thin_scroll_bar.h"
#include "data/services/gcloud/gcloud_console.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/tooltip.h"
#include "toolkit/wrap_layout.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The terminal keeps these whatever the app's theme.
const QColor kBox(0x0E, 0x11, 0x16);
const QColor kPopup(0x1B, 0x20, 0x29);
const QColor kHighlight(0x26, 0x32, 0x47);
const QColor kBlue(0x8A, 0xB4, 0xF8);
const QColor kError(0xFF, 0xB4, 0xA9);
const QColor kText(0xE3, 0xE3, 0xE3);
const QColor kGrey(0x9A, 0xA0, 0xA6);
const QColor kDivider(0x2A, 0x30, 0x3A);

// The family list is tried in order and the style hint covers a machine that has none of them. A
// fractional size is cut to whole pixels.
QFont monoFont(qreal pixelSize)
{
    QFont f;
    f.setFamilies(GcloudTerminal::fontFamilies());
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(int(pixelSize));
    return f;
}

// There is no default case, so the compiler can warn when a kind is added without an icon; a value
// outside the enum gives an empty name.
QString iconFor(GcloudCompletionKind kind)
{
    switch (kind) {
    case GcloudCompletionKind::group: return QStringLiteral("folder");
    case GcloudCompletionKind::command: return QStringLiteral("play_arrow");
    case GcloudCompletionKind::flag: return QStringLiteral("flag");
    case GcloudCompletionKind::value: return QStringLiteral("label");
    case GcloudCompletionKind::project: return QStringLiteral("cloud");
    case GcloudCompletionKind::history: return QStringLiteral("history");
    }
    return {};
}

// Both text roles are set, so the colour holds whether the widget paints with WindowText, as a
// label does, or with Text.
void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

} // namespace

namespace gcloud_terminal_detail {

// A small icon (and optional text) button in a fixed colour; a turning arc while it spins.
class TermButton : public Tappable {
public:
    TermButton(QString icon, QString text, QColor color, std::function<void()> onTap, QWidget *parent)
        : Tappable(parent), icon_(std::move(icon)), text_(std::move(text)), color_(color), onTap_(std::move(onTap))
    {
        // Each tick turns the arc by 30 degrees, so a full turn takes 12 ticks, about 600 ms. The
        // timer runs only between setSpinning(true) and setSpinning(false).
        turn_.setInterval(50);
        connect(&turn_, &QTimer::timeout, this, [this] {
            angle_ = (angle_ + 30) % 360;
            update();
        });
    }
    void setText(const QString &text)
    {
        text_ = text;
        // The width hint depends on the text, so the layout has to ask for it again.
        updateGeometry();
        update();
    }
    void setSpinning(bool spinning)
    {
        spinning_ = spinning;
        spinning ? turn_.start() : turn_.stop();
        update();
    }
    bool spinning() const { return spinning_; }
    QSize sizeHint() const override
    {
        // The icon takes a 28 px square and a text adds its own width plus 4. A 30 px text gives
        // 62 px; paintEvent starts it at x = 26, which leaves it 36 px.
        const int textWidth = text_.isEmpty() ? 0 : QFontMetrics(monoFont(12)).horizontalAdvance(text_) + 4;
        return QSize(28 + textWidth, 28);
    }

protected:
    void activate() override
    {
        // Calling an empty std::function throws, so a button without a callback does nothing.
        if (isEnabled() && onTap_)
            onTap_();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = color_;
        if (!isEnabled())
            c.setAlphaF(0.35);
        if (isHovered() && isEnabled())
            p.fillRect(rect(), QColor(255, 255, 255, 18));
        if (showsFocusRing()) {
            p.setPen(QPen(kBlue, 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        const QRectF iconBox(0, 0, 28, 28);
        if (spinning_) {
            p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, counterclockwise. The negative start
            // makes the arc turn clockwise, and the 270 degree span leaves a gap of a quarter that
            // makes the turning visible.
            p.drawArc(iconBox.adjusted(8, 8, -8, -8), -angle_ * 16, 270 * 16);
        } else {
            MaterialIcons::paint(p, iconBox, icon_, 16, c);
        }
        if (!text_.isEmpty()) {
            p.setFont(monoFont(12));
            p.setPen(c);
            p.drawText(QRectF(26, 0, width() - 26, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
        }
    }

private:
    QString icon_;
    QString text_;
    QColor color_;
    std::function<void()> onTap_;
    QTimer turn_;
    int angle_ = 0;
    bool spinning_ = false;
};

// The log: one read-only text view, anchored at the bottom while it is shorter than the view.
class LogView : public QPlainTextEdit {
public:
    explicit LogView(QWidget *parent) : QPlainTextEdit(parent)
    {
        setReadOnly(true);
        // This has to follow setReadOnly, which sets the interaction flags itself and would take
        // the keyboard selection away again.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Without wrapping, a block is one row high, which lets anchor compute the text height as
        // block count times row height.
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFrameShape(QFrame::NoFrame);
        // Past this count the document drops its oldest blocks by itself.
        setMaximumBlockCount(GcloudConsole::maxLines);
        setFont(monoFont(12));
        // The log takes the focus on a click for selecting text, but Tab does not stop here.
        setFocusPolicy(Qt::ClickFocus);
        QPalette p = palette();
        p.setColor(QPalette::Base, kBox);
        p.setColor(QPalette::Text, kText);
        p.setColor(QPalette::PlaceholderText, kGrey);
        p.setColor(QPalette::Highlight, QColor(0x3A, 0x4A, 0x66));
        p.setColor(QPalette::HighlightedText, kText);
        setPalette(p);
        // The rounded box painted by the terminal's eventFilter shows through.
        viewport()->setAutoFillBackground(false);
        ThinScrollBar::install(this);
    }

    // Gives the free height above short output to a top viewport margin, so the text sits right
    // above the input, then scrolls to the end. It must run again whenever the number of lines,
    // the placeholder or the size changes.
    void anchor()
    {
        const qreal margin = document()->documentMargin();
        qreal text = 0;
        if (document()->isEmpty()) {
            // The placeholder stands at the bottom too, wrapped to the width: room for all of it.
            const int width = std::max(1, viewport()->width() - int(2 * margin));
            text = QFontMetrics(font()).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, placeholderText()).height();
        } else {
            text = blockCount() * blockBoundingRect(document()->firstBlock()).height();
        }
        // A little slack so the first line is never pushed under the top edge.
        const int content = int(std::ceil(text + 2 * margin)) + 2 * frameWidth() + 2;
        // With a height of 300, five rows of 15 px, a document margin of 4 and no frame, content
        // is 75 + 8 + 2 = 85 and the margin becomes 215. Content taller than the view gives 0, and
        // normal scrolling takes over.
        const int free = std::max(0, height() - content);
        if (free != top_) {
            // Stored before the margin is set: the new margin resizes the viewport, which comes
            // back through resizeEvent into anchor, and that inner call must find nothing left to
            // change.
            top_ = free;
            setViewportMargins(0, free, 0, 0);
        }
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }

    // The lines shown, to append only what is new.
    QList<HostLine> shown;

protected:
    void paintEvent(QPaintEvent *event) override { QPlainTextEdit::paintEvent(event); }
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        anchor();
    }

private:
    // The top viewport margin now in force, in pixels.
    int top_ = 0;
};

// The completion offers over the bottom of the output area. Never takes the focus.
class OffersPopup : public QWidget {
public:
    static constexpr int kRow = 26;
    static constexpr int kFooter = 22;

    OffersPopup(GcloudTerminal *terminal, QWidget *parent) : QWidget(parent), terminal_(terminal)
    {
        // popupOpen needs the input to have the focus, so a pop-up that took it would close
        // itself.
        setFocusPolicy(Qt::NoFocus);
        // A press on the pop-up does not travel on to the box it lies in.
        setAttribute(Qt::WA_NoMousePropagation);
    }
    void setFooter(const QString &text) { footer_ = text; }
    // Receives the index of the pressed row, already checked against the current offers.
    std::function<void(int)> onPick;

    // Rows, footer and 4 px of padding above and below: three offers need 78 + 22 + 8 = 108 px.
    int preferredHeight() const { return int(terminal_->offers().size()) * kRow + kFooter + 8; }
    // With nothing selected the first row is lit, because that is the one Tab accepts. Return
    // accepts an offer only after a real selection, so the two states differ although they look
    // the same.
    int highlighted() const { return terminal_->selectedOffer() < 0 ? 0 : terminal_->selectedOffer(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 px outline on whole pixels, so it stays sharp and inside
        // the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kDivider, 1));
        p.setBrush(kPopup);
        p.drawRoundedRect(box, 8, 8);
        const QList<GcloudCompletion> &offers = terminal_->offers();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QFont labelFont = monoFont(12);
        const QFont detailFont = monoFont(11);
        for (int i = 0; i < offers.size(); ++i) {
            const QRectF row(4, 4 + i * kRow, width() - 8, kRow);
            const bool lit = i == highlighted();
            if (lit) {
                p.setPen(Qt::NoPen);
                p.setBrush(kHighlight);
                p.drawRoundedRect(row, 6, 6);
            }
            const QRectF iconBox = rtl ? QRectF(row.right() - 26, row.top(), 26, kRow) : QRectF(row.left(), row.top(), 26, kRow);
            MaterialIcons::paint(p, iconBox, iconFor(offers[i].kind), 15, lit ? kBlue : kGrey);
            p.setFont(detailFont);
            // The detail is measured first and may use a third of the row; the label is elided to
            // what remains. In a 300 px row the text area is 262 px, so a detail of 100 px leaves
            // the label 262 - 100 - 12 = 150.
            const QString detail = GcloudTerminal::shownDetail(offers[i].detail, detailFont, row.width() / 3);
            const int detailWidth = int(std::ceil(QFontMetricsF(detailFont).horizontalAdvance(detail)));
            const QRectF text = row.adjusted(rtl ? 8 : 30, 0, rtl ? -30 : -8, 0);
            p.setPen(kGrey);
            p.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight), detail);
            p.setFont(labelFont);
            p.setPen(kText);
            const QFontMetrics lm(labelFont);
            const QString label = lm.elidedText(offers[i].label, Qt::ElideRight, int(text.width()) - detailWidth - 12);
            p.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), label);
        }
        p.setFont(monoFont(11));
        p.setPen(kGrey);
        p.drawText(QRectF(12, height() - kFooter - 4, width() - 24, kFooter), Qt::AlignVCenter | Qt::AlignLeading,
                   footer_);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Reverses the row layout of paintEvent: y = 60 gives 56 / 26, cut to row 2. With three
        // offers the footer starts at y = 82, which gives 3 and fails the size check below. The 4
        // px above the first row count as row 0, since the cut goes towards zero.
        const int i = int((event->position().y() - 4) / kRow);
        if (i >= 0 && i < terminal_->offers().size() && onPick)
            onPick(i);
        event->accept();
    }

private:
    GcloudTerminal *terminal_;
    QString footer_;
};

} // namespace gcloud_terminal_detail

// Written without the leading "gcloud", which the prompt in front of the input already shows.
const QStringList GcloudTerminal::defaultQuickCommands{
    QStringLiteral("auth list"), QStringLiteral("config list"), QStringLiteral("projects list"),
    QStringLiteral("pubsub topics list"), QStringLiteral("pubsub subscriptions list")};

QStringList GcloudTerminal::fontFamilies()
{
    return {QStringLiteral("Menlo"),          QStringLiteral("SF Mono"),          QStringLiteral("Consolas"),
            QStringLiteral("Cascadia Mono"),  QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
            QStringLiteral("monospace")};
}

GcloudTerminal::GcloudTerminal(GcloudConsole *console, int height, bool busy, QStringList quickCommands,
                               QWidget *parent)
    : View(parent), height_(height), busy_(busy), quickCommands_(std::move(quickCommands))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    box_ = new QWidget(this);
    box_->setObjectName(QStringLiteral("gcloudTerminalBox"));
    box_->setFixedHeight(height_);
    box_->setAutoFillBackground(false);
    // eventFilter paints the box's background and moves the pop-up when the box is resized.
    box_->installEventFilter(this);
    outer->addWidget(box_);

    auto *column = new QVBoxLayout(box_);
    column->setContentsMargins(12, 6, 8, 6);
    column->setSpacing(4);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    title_ = new QLabel(box_);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(monoFont(11));
    setTextColor(title_, kGrey);
    stop_ = new gcloud_terminal_detail::TermButton(QStringLiteral("stop"), QString(), kError, [this] {
        if (console_)
            console_->cancel();
    }, box_);
    clear_ = new gcloud_terminal_detail::TermButton(QStringLiteral("delete_sweep"), QString(), kGrey, [this] {
        if (console_)
            console_->clear();
    }, box_);
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(stop_);
    titleRow->addWidget(clear_);
    column->addLayout(titleRow);

    log_ = new gcloud_terminal_detail::LogView(box_);
    column->addWidget(log_, 1);

    auto *divider = new QWidget(box_);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, kDivider);
    divider->setPalette(dp);
    column->addWidget(divider);

    auto *inputRow = new QHBoxLayout;
    inputRow->setSpacing(0);
    prompt_ = new QLabel(QStringLiteral("$ gcloud "), box_);
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setFont(monoFont(13));
    setTextColor(prompt_, kBlue);
    input_ = new QLineEdit(box_);
    input_->setFrame(false);
    input_->setFont(monoFont(13));
    input_->setAttribute(Qt::WA_InputMethodEnabled, true);
    input_->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhPreferLatin);
    QPalette ip = input_->palette();
    ip.setColor(QPalette::Base, kBox);
    ip.setColor(QPalette::Text, kText);
    ip.setColor(QPalette::PlaceholderText, kGrey);
    // The input is disabled whenever canType is false; without its own disabled colours it would
    // take those of the app's palette and stand out from the dark box.
    ip.setColor(QPalette::Disabled, QPalette::Base, kBox);
    ip.setColor(QPalette::Disabled, QPalette::Text, kGrey);
    ip.setColor(QPalette::Highlight, QColor(0x3A, 0x4A, 0x66));
    ip.setColor(QPalette::HighlightedText, kText);
    input_->setPalette(ip);
    // The filter sees Tab and the arrows before the line edit does; otherwise Tab would move the
    // focus away.
    input_->installEventFilter(this);
    run_ = new gcloud_terminal_detail::TermButton(QStringLiteral("keyboard_return"), QString(), kBlue,
                                                  [this] { submit(); }, box_);
    inputRow->addWidget(prompt_);
    inputRow->addWidget(input_, 1);
    inputRow->addWidget(run_);
    column->addLayout(inputRow);

    // A child of the box but in no layout: placePopup sets its geometry, so it can lie over the
    // log without moving anything.
    popup_ = new gcloud_terminal_detail::OffersPopup(this, box_);
    popup_->onPick = [this](int i) {
        if (i < offers_.size())
            accept(offers_[i]);
    };
    popup_->hide();

    chipRow_ = new QWidget(this);
    auto *wrap = new WrapLayout(chipRow_, 8, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString &command : quickCommands_) {
        // Created without a tap handler. refresh sets one by index, so chips_ and quickCommands_
        // must keep the same order and length.
        auto *chip = new LarkChip(LarkChipConfig{command, false, {}}, chipRow_);
        chip->setFont(monoFont(12));
        wrap->addWidget(chip);
        chips_ << chip;
    }
    outer->addWidget(chipRow_);
    if (quickCommands_.isEmpty())
        chipRow_->hide();

    // textChanged also fires for setText and clear, unlike textEdited, so lines set by fill and
    // submit renew the offers as typing does.
    connect(input_, &QLineEdit::textChanged, this, [this] { suggest(); });
    connect(input_, &QLineEdit::returnPressed, this, [this] { submit(); });
    // Must come last: it runs suggest and refresh, which use the children created above.
    setConsole(console);
}

GcloudTerminal::~GcloudTerminal()
{
    // Cut here, while the members still exist. QObject would drop the connection only in its own
    // destructor, after they are gone, and the slot reads them.
    disconnect(consoleConnection_);
}

// These accessors are defined here because the header only forward-declares the classes, and
// converting to the base pointer needs the full type.
QPlainTextEdit *GcloudTerminal::logView() const { return log_; }
QWidget *GcloudTerminal::stopButton() const { return stop_; }
QWidget *GcloudTerminal::clearButton() const { return clear_; }
QWidget *GcloudTerminal::runButton() const { return run_; }
QWidget *GcloudTerminal::popup() const { return popup_; }

void GcloudTerminal::setConsole(GcloudConsole *console)
{
    // Null always passes, even when there is no console yet, so the constructor's first call still
    // brings the widgets into their initial state.
    if (console == console_ && console)
        return;
    disconnect(consoleConnection_);
    console_ = console;
    if (console_)
        consoleConnection_ = connect(console_, &GcloudConsole::changed, this, [this] { onConsole(); });
    // The cursor is an index into the old console's history and means nothing in the new one.
    historyCursor_.reset();
    // The list and the document are emptied together, because syncLog takes one as the exact
    // record of the other.
    log_->shown.clear();
    log_->clear();
    lastText_.clear();
    // Forced, because lastText_ is empty now and an empty input would count as unchanged.
    suggest(true);
    refresh();
}

// Bars typing from outside just as a running command does, through canType, and shows the same
// placeholder.
void GcloudTerminal::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    refresh();
}

void GcloudTerminal::setTerminalHeight(int height)
{
    if (height_ == height)
        return;
    height_ = height;
    box_->setFixedHeight(height);
    placePopup();
}

void GcloudTerminal::focusCommandLine()
{
    if (!canType())
        return;
    // canType asks the console directly, while the input follows only at the next refresh. A
    // disabled widget cannot take the focus, so it is brought up to date first.
    if (!input_->isEnabled())
        refresh();
    input_->setFocus(Qt::OtherFocusReason);
}

// Asked fresh each time and never cached. The QPointer is null once the console is deleted, so
// that case also answers no.
bool GcloudTerminal::canType() const
{
    return console_ && console_->installed() && !console_->running() && !busy_;
}

bool GcloudTerminal::popupOpen() const
{
    return !offers_.isEmpty() && !dismissed_ && canType() && input_->hasFocus();
}

// Renews the offers for the current line and drops the selection and any dismissal, which belonged
// to the old list. An unchanged line is skipped so that they survive, unless force is set.
void GcloudTerminal::suggest(bool force)
{
    const QString text = input_->text();
    if (text == lastText_ && !force)
        return;
    lastText_ = text;
    // The pop-up does not scroll, so the list is capped at maxOffers rows.
    offers_ = console_ ? console_->complete(text).mid(0, maxOffers) : QList<GcloudCompletion>{};
    selected_ = -1;
    dismissed_ = false;
    refresh();
}

void GcloudTerminal::onConsole()
{
    // Asks again only when a typed line has no offers. Renewing a list already on show would lose
    // the row the user has selected.
    if (offers_.isEmpty() && !input_->text().isEmpty())
        suggest(true);
    refresh();
}

void GcloudTerminal::fill(QString text, bool suggestOffers)
{
    input_->setText(text);
    input_->setCursorPosition(int(text.size()));
    if (!suggestOffers) {
        // Must come after setText, whose textChanged runs suggest at once and sets dismissed_ back
        // to false.
        dismissed_ = true;
        refresh();
    }
    input_->setFocus(Qt::OtherFocusReason);
}

// offer may be an element of offers_, which is replaced while fill runs, so it must not be read
// after that call.
void GcloudTerminal::accept(const GcloudCompletion &offer)
{
    historyCursor_.reset();
    fill(offer.insert);
}

void GcloudTerminal::submit()
{
    const QString text = input_->text();
    if (text.trimmed().isEmpty() || !canType())
        return;
    // The text was copied above, since clearing empties the input and renews the offers for an
    // empty line.
    input_->clear();
    historyCursor_.reset();
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The view may be gone when the command ends, so it is held by QPointer and
    // checked.
    fireAndForget([](QPointer<GcloudTerminal> self, QPointer<GcloudConsole> console, QString text) -> QCoro::Task<> {
        co_await console->submit(text);
        if (self && self->isVisible())
            self->input_->setFocus(Qt::OtherFocusReason);
    }(this, console_, text), QStringLiteral("gcloud terminal command"));
}

// Returns true when the key is used up, which keeps it from the line edit. An open pop-up has the
// first claim, then come Tab and Esc, and last the history.
bool GcloudTerminal::onKey(QKeyEvent *event)
{
    const int key = event->key();
    if (popupOpen()) {
        const int count = int(offers_.size());
        switch (key) {
        case Qt::Key_Tab:
            accept(offers_[selected_ >= 0 ? selected_ : 0]);
            return true;
        case Qt::Key_Down:
            // Both arrows wrap around. With three offers Down goes from none to 0, 1, 2 and back
            // to 0; Up goes from none or 0 to 2.
            selected_ = selected_ < 0 ? 0 : (selected_ + 1) % count;
            refresh();
            return true;
        case Qt::Key_Up:
            selected_ = selected_ <= 0 ? count - 1 : selected_ - 1;
            refresh();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (selected_ >= 0) {
                accept(offers_[selected_]);
                return true;
            }
            // With no offer selected, Return goes on to the line edit, whose returnPressed runs
            // the line as typed.
            break;
        case Qt::Key_Escape:
            dismissed_ = true;
            refresh();
            return true;
        default:
            break;
        }
    }
    // On a typed line Tab is swallowed even without offers, so the focus does not jump away in the
    // middle of a command. On an empty line it moves the focus as usual.
    if (key == Qt::Key_Tab && event->modifiers() == Qt::NoModifier)
        return !input_->text().isEmpty();
    // Esc empties a typed line first; only an empty one lets the page go back.
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !input_->text().isEmpty()) {
        historyCursor_.reset();
        fill(QString(), false);
        return true;
    }
    if (!console_)
        return false;
    const QStringList &history = console_->history();
    if (key == Qt::Key_Up && !history.isEmpty()) {
        // No cursor counts as one past the end. With three entries Up goes to 2, 1, 0 and stays at
        // 0; Down from 2 leaves the history and empties the line.
        const int from = historyCursor_.value_or(int(history.size()));
        historyCursor_ = std::clamp(from - 1, 0, int(history.size()) - 1);
        // Filled without offers: an open pop-up would take the next arrow key and the walk through
        // the history would stop.
        fill(history[*historyCursor_], false);
        return true;
    }
    if (key == Qt::Key_Down && historyCursor_) {
        const int next = *historyCursor_ + 1;
        if (next < history.size()) {
            historyCursor_ = next;
            fill(history[next], false);
        } else {
            historyCursor_.reset();
            fill(QString(), false);
        }
        return true;
    }
    return false;
}

QString GcloudTerminal::shownDetail(const QString &detail, const QFont &font, qreal room)
{
    // Whole when it fits; rounding its width down would cut a detail that fits exactly.
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(detail) <= room)
        return detail;
    return metrics.elidedText(detail, Qt::ElideRight, room);
}

bool GcloudTerminal::takesEscape() const
{
    // The open pop-up closes on Esc, and a typed line empties; a running command is the page's to
    // guard (it asks before leaving).
    return popupOpen() || (input_->hasFocus() && !input_->text().isEmpty());
}

bool GcloudTerminal::event(QEvent *event)
{
    // Claimed before the page's or the shell's Esc-goes-back sees the key.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && takesEscape()) {
            // Accepting the override makes Qt deliver Esc as an ordinary key press, which reaches
            // onKey, instead of firing a shortcut bound to it.
            key->accept();
            return true;
        }
    }
    return View::event(event);
}

void GcloudTerminal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && takesEscape()) {
        // onKey normally uses up this Esc. One that still gets here stops here and does not reach
        // the parent widgets.
        event->accept();
        return;
    }
    View::keyPressEvent(event);
}

bool GcloudTerminal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == input_) {
        // Key-repeat arrives as key presses too, and counts like one.
        if (event->type() == QEvent::KeyPress && onKey(static_cast<QKeyEvent *>(event)))
            return true;
        // Deferred to the next turn of the event loop, so that refresh asks popupOpen, and through
        // it hasFocus, once the focus change is complete.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            QTimer::singleShot(0, this, [this] { refresh(); });
    } else if (watched == box_ && event->type() == QEvent::Paint) {
        // Paints in place of the box, a plain QWidget; returning true ends the event so that
        // nothing else is drawn for it. The children paint themselves on top afterwards.
        QPainter p(box_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kBox);
        p.drawRoundedRect(QRectF(box_->rect()), 12, 12);
        return true;
    } else if (watched == box_ && event->type() == QEvent::Resize) {
        placePopup();
    }
    return View::eventFilter(watched, event);
}

void GcloudTerminal::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // The texts are read from l10n in refresh, so a change of scope needs nothing more than that.
    refresh();
}

void GcloudTerminal::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placePopup();
}

// Sets the pop-up on the lower edge of the log, as high as it needs but never higher than the log.
// With the log from y = 40 to 299 and a height of 108 it starts at 191; if 300 were needed it
// would start at 40 and be cut to 260.
void GcloudTerminal::placePopup()
{
    const int h = popup_->preferredHeight();
    const QRect logBox = log_->geometry();
    const int bottom = logBox.bottom();
    popup_->setGeometry(logBox.left(), std::max(logBox.top(), bottom - h), std::max(0, logBox.width() - 4),
                        std::min(h, logBox.height()));
}

// Brings the log in line with the console by finding the smallest number of old lines to drop so
// that the rest begins the new list. With a, b, c shown and b, c, d in the console, drop is 1,
// from is 2, and only d is appended.
void GcloudTerminal::syncLog()
{
    const QList<HostLine> lines = console_ ? console_->lines() : QList<HostLine>{};
    QList<HostLine> &shown = log_->shown;
    // Usually the console appended lines and perhaps dropped its oldest: append only the new ones.
    qsizetype drop = -1;
    if (!shown.isEmpty() && !lines.isEmpty()) {
        for (qsizetype d = 0; d < shown.size(); ++d) {
            const qsizetype kept = shown.size() - d;
            if (kept <= lines.size() && shown[d] == lines[0] && std::equal(shown.begin() + d, shown.end(), lines.begin())) {
                drop = d;
                break;
            }
        }
    }
    // drop stays -1 when nothing overlaps or one list is empty. Two empty lists need no work; any
    // other case rebuilds the log from the start.
    if (drop < 0 && shown == lines)
        return;
    QTextCharFormat format;
    auto colorOf = [](const HostLine &line) {
        // Tested before the error flag, so a line that starts with the prompt sign is blue in
        // either case.
        if (line.text.startsWith(QLatin1String("$ ")))
            return kBlue;
        return line.error ? kError : kText;
    };
    QTextCursor cursor(log_->document());
    qsizetype from = 0;
    if (drop < 0) {
        log_->clear();
        shown.clear();
    } else {
        from = shown.size() - drop;
        // Nothing was dropped or added. Leaving here also skips anchor, so a refresh for another
        // reason does not pull a log the user has scrolled back to its end.
        if (from == lines.size() && drop == 0)
            return;
        shown.remove(0, drop);
    }
    cursor.movePosition(QTextCursor::End);
    // Groups the inserts into one edit, so the document is not updated anew for each line.
    cursor.beginEditBlock();
    for (qsizetype i = from; i < lines.size(); ++i) {
        // An empty document already has one block, and the first line goes into it. The check on
        // shown matters when that first line is itself empty: the document still counts as empty
        // then, but the next line needs a block of its own.
        if (!(shown.isEmpty() && i == from && log_->document()->isEmpty()))
            cursor.insertBlock();
        format.setForeground(colorOf(lines[i]));
        cursor.insertText(lines[i].text, format);
        shown << lines[i];
    }
    cursor.endEditBlock();
    // The console keeps as many lines as the view: trim what the document kept beyond them.
    while (log_->blockCount() > std::max<qsizetype>(1, shown.size())) {
        QTextCursor first(log_->document()->firstBlock());
        // Selecting up to the start of the next block takes in the line break too, so the whole
        // block goes and no empty row stays behind. The loop stops at one block, since a document
        // never has fewer.
        first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        first.removeSelectedText();
    }
    log_->anchor();
}

// Writes the present state into the widgets and may be repeated freely. It reads the console anew
// on each call instead of keeping copies.
void GcloudTerminal::refresh()
{
    const AppLocalizations &t = l10n(this);
    const bool type = canType();
    const bool running = console_ && console_->running();
    const QString account = console_ && console_->info() ? console_->info()->account : QString();
    title_->setText(QStringLiteral("gcloud · ") + account);
    stop_->setText(t.cloudStop());
    stop_->setVisible(running);
    clear_->setEnabled(console_ && !console_->lines().isEmpty());
    Tooltip::attach(clear_, t.terminalClear());
    clear_->setAccessibleName(t.terminalClear());

    // Only a changed placeholder needs a new anchor, since its wrapped height may differ;
    // anchoring every time would also scroll the log to its end.
    if (log_->placeholderText() != t.terminalEmpty()) {
        log_->setPlaceholderText(t.terminalEmpty());
        log_->anchor();
    }
    syncLog();

    QString placeholder;
    if (console_ && console_->detecting())
        placeholder = t.terminalLooking();
    else if (console_ && console_->installed())
        placeholder = running || busy_ ? t.terminalRunning() : t.terminalReady();
    else
        placeholder = t.terminalNotFound();
    // The placeholder tells why the disabled line cannot be typed into: still looking, not found,
    // or a command running.
    input_->setPlaceholderText(placeholder);
    input_->setEnabled(type);
    run_->setEnabled(type);
    // Spins only for the console's own command; the outside busy flag disables the button without
    // turning it.
    run_->setSpinning(running);
    Tooltip::attach(run_, t.terminalRun());
    run_->setAccessibleName(t.terminalRun());
    for (int i = 0; i < chips_.size(); ++i) {
        const QString command = quickCommands_.value(i);
        chips_[i]->setEnabled(type);
        // A tap only fills the line and never runs it. canType is asked again at the tap, because
        // the state may have changed since this refresh, and the command is captured by value
        // because the local one ends with the loop turn.
        chips_[i]->setConfig(LarkChipConfig{command, false, type ? std::function<void()>([this, command] {
            if (canType())
                fill(command);
        }) : std::function<void()>()});
    }

    popup_->setFooter(t.terminalPopupFooter());
    const bool open = popupOpen();
    if (open) {
        // Placed and raised before it is shown, as the number of offers, and with it the height,
        // may have changed.
        placePopup();
        popup_->raise();
        popup_->update();
    }
    popup_->setVisible(open);
}
