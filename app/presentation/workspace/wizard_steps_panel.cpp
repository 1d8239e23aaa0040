/*
 * Draws the setup wizard's progress as a column of step rows and a checklist with a counter and
 * bar. WizardStepsPanel creates its widgets in build() and fills them in refresh(), which turns
 * the WizardProgress in its config into one config per row; the row's apply() then hands its flags
 * to a StepRail that animates towards them. A changed stage list, checklist length or language
 * rebuilds the widgets, while other config changes only refresh them, so that running rows can
 * animate. A tap travels back through the row's onTap to the panel's onTap with the stage, and
 * showSheet() puts the same panel in a bottom sheet.
 */
#include "presentation/workspace/wizard_steps_panel.h"

#include "core/design/lark_colors.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_overline.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/shown_value.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "toolkit/curve.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"
#include "toolkit/navigator.h"
#include "toolkit/route.h"
#include "toolkit/tooltip.h"
#include "toolkit/tween.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The size stays at 14.5 and only the weight changes: 800 for the current step, 600 for the
// others.
TextStyle titleStyle(bool current) { return larkTextStyle(14.5, current ? 800 : 600); }
TextStyle detailStyle() { return larkTextStyle(12.5); }
TextStyle itemStyle(bool ticked) { return larkTextStyle(13.5, ticked ? 600 : 500, std::nullopt, 1.3); }

// The circle and the connector below it; it reads its row's state and animates towards it.
class StepRail : public View {
public:
    // Four independent animated values, each repainting the rail as it moves. value() is the
    // shown, possibly mid-way amount used for painting; target() is where it will end, used by the
    // row's getters.
    explicit StepRail(QWidget *parent)
        : View(parent), m_done(this, WizardStepRow::kDuration, Curves::easeInOut, [this] { update(); }),
          m_current(this, WizardStepRow::kDuration, Curves::easeInOut, [this] { update(); }),
          m_reached(this, WizardStepRow::kDuration, Curves::easeInOut, [this] { update(); }),
          m_ringed(this, WizardStepRow::kDuration, Curves::easeInOut, [this] { update(); })
    {
        setFixedWidth(WizardStepRow::kCircle);
        setMinimumHeight(WizardStepRow::kCircle);
    }

    // Stores the row's state. The number, last and complete flags take effect at once, while the
    // other four become animation targets of 0 or 1.
    void set(int number, bool done, bool current, bool reached, bool ringed, bool last, bool complete)
    {
        m_number = number;
        m_last = last;
        m_complete = complete;
        m_done.setTarget(done ? 1.0 : 0.0);
        m_current.setTarget(current ? 1.0 : 0.0);
        m_reached.setTarget(reached ? 1.0 : 0.0);
        m_ringed.setTarget(ringed ? 1.0 : 0.0);
        // Needed for the three plain fields: when only the number, last or complete changes, no
        // animation target moves to cause a repaint.
        update();
    }

    // Blends in two stages, so done wins over current. With current 1 and done 0 the circle is
    // ink; with done 1 it is the success colour whatever current is; with current 0 and done 0.5
    // it is halfway from fill to success.
    QColor fillAt(const LarkColors &c, bool target) const
    {
        const double cur = target ? m_current.target() : m_current.value();
        const double done = target ? m_done.target() : m_done.value();
        return lerpColor(lerpColor(c.fill, c.ink, cur), c.success, done);
    }
    // Reached lifts the number from subtle to ink, and current then overrides both with onInk,
    // because the circle behind it is filled with ink at that point.
    QColor numberAt(const LarkColors &c, bool target) const
    {
        const double cur = target ? m_current.target() : m_current.value();
        const double reached = target ? m_reached.target() : m_reached.value();
        return lerpColor(lerpColor(c.inkSubtle, c.ink, reached), c.onInk, cur);
    }
    bool checkTarget() const { return m_done.target() > 0.5; }
    QColor connector(const LarkColors &c) const { return m_complete ? c.success : c.line; }
    bool hasConnector() const { return !m_last; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1.5 wide pen is centred on the outline, so an inset of 0.75 keeps the whole stroke
        // inside the 28 pixel square; without it the edge would be clipped.
        const QRectF circle(0.75, 0.75, WizardStepRow::kCircle - 1.5, WizardStepRow::kCircle - 1.5);
        const QColor fill = fillAt(c, false);
        p.setBrush(fill);
        // As ringed goes to 1 the border takes on the fill's colour and disappears into the
        // circle; at 0 it is the plain line colour.
        p.setPen(QPen(lerpColor(c.line, fill, m_ringed.value()), 1.5));
        p.drawEllipse(circle);
        const double done = m_done.value();
        // The number and the check cross-fade: at done 0.25 the number is drawn at three quarters
        // of its own alpha and the check at a quarter.
        if (done < 1.0) {
            QColor number = numberAt(c, false);
            number.setAlphaF(number.alphaF() * (1.0 - done));
            p.setPen(number);
            p.setFont(larkTextStyle(12.5, 700).font(font()));
            p.drawText(circle, Qt::AlignCenter, QString::number(m_number));
        }
        if (done > 0.0) {
            QColor white(Qt::white);
            white.setAlphaF(done);
            MaterialIcons::paint(p, circle, QStringLiteral("check"), 16, white);
        }
        if (!m_last) {
            const qreal top = WizardStepRow::kCircle + 4;
            const qreal bottom = height() - 4;
            // The connector runs from 4 below the circle to 4 above the rail's bottom. A rail 60
            // high gets one from 32 to 56; one at the minimum height of 28 has no room and gets
            // none.
            if (bottom > top) {
                p.setPen(Qt::NoPen);
                p.setBrush(connector(c));
                p.drawRoundedRect(QRectF(width() / 2.0 - 1, top, 2, bottom - top), 1, 1);
            }
        }
    }

private:
    int m_number = 1;
    bool m_last = false;
    // Kept apart from m_done because a complete step that is also the current one still shows its
    // number, yet its connector already has the success colour. This flag is not animated, so the
    // connector changes colour at once.
    bool m_complete = false;
    ShownValue<double> m_done;
    ShownValue<double> m_current;
    ShownValue<double> m_reached;
    ShownValue<double> m_ringed;
};

// The checklist's round mark: a success check when ticked, an empty circle otherwise, faded over 220 ms.
class CheckMark : public View {
public:
    explicit CheckMark(QWidget *parent)
        : View(parent), m_ticked(this, WizardStepRow::kDuration, Curves::easeInOut, [this] { update(); })
    {
        setFixedSize(18, 18);
    }
    void setTicked(bool ticked)
    {
        m_ticked.setTarget(ticked ? 1.0 : 0.0);
        update();
    }
    // Reads the target, so it answers with the new state while the fade is still running.
    bool ticked() const { return m_ticked.target() > 0.5; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = m_ticked.value();
        // Both icons are drawn during the fade, with opacities adding up to 1; at either end only
        // one of them is painted.
        if (t < 1.0) {
            p.setOpacity(1.0 - t);
            MaterialIcons::paint(p, QRectF(rect()), QStringLiteral("radio_button_unchecked"), 18, c.inkSubtle);
        }
        if (t > 0.0) {
            p.setOpacity(t);
            MaterialIcons::paint(p, QRectF(rect()), QStringLiteral("check_circle"), 18, c.success);
        }
    }

private:
    ShownValue<double> m_ticked;
};

// The checklist's bar: 4 high, rounded, the track behind and the success colour in front.
class ChecklistBar : public View {
public:
    explicit ChecklistBar(QWidget *parent) : View(parent) { setFixedHeight(4); }
    void setValue(double value)
    {
        // Clamping keeps the front part within the track whatever share is passed in. The bar
        // jumps to the new value without an animation.
        m_value = std::clamp(value, 0.0, 1.0);
        update();
    }
    double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LarkColors c = lark(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.track);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        if (m_value > 0) {
            QRectF front(0, 0, width() * m_value, height());
            // In right-to-left layouts the bar grows from the right: at width 200 and value 0.25
            // the front covers 150 to 200 instead of 0 to 50.
            if (layoutDirection() == Qt::RightToLeft)
                front.moveRight(width());
            p.setBrush(c.success);
            p.drawRoundedRect(front, 2, 2);
        }
    }

private:
    double m_value = 0;
};

}  // namespace

// ---- WizardStepRow

WizardStepRow::WizardStepRow(WizardStepRowConfig config, QWidget *parent) : Tappable(parent), Configurable(std::move(config))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    m_rail = new StepRail(this);
    row->addWidget(m_rail);
    // This column must stay the second item of the row's layout, because apply() finds it by index
    // 1 to set its margins.
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = new LarkText(QString(), titleStyle(false), &LarkColors::ink, this);
    m_detail = new LarkText(QString(), detailStyle(), &LarkColors::inkMuted, this);
    // The text is worked out on request from the current config, so it follows later config
    // changes and width changes. A detail that fits gives an empty string.
    Tooltip::attach(this, [this] { return detailIsCut() ? this->config().detail : QString(); });
    column->addWidget(m_title);
    column->addWidget(m_detail);
    column->addStretch(1);
    row->addLayout(column, 1);
    m_chevron = new LarkIcon(QStringLiteral("chevron_right"), 18, &LarkColors::inkSubtle, this);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    // Comes last, since apply() uses the rail, both texts, the chevron and the layout created
    // above.
    apply();
}

void WizardStepRow::configUpdated(const WizardStepRowConfig &) { apply(); }

// Pushes the whole config into the child widgets. It runs from the constructor and on each config
// update, so anything shown from the config has to be set here.
void WizardStepRow::apply()
{
    const WizardStepRowConfig &c = config();
    auto *rail = static_cast<StepRail *>(m_rail);
    // The current step never counts as done: when complete and current it keeps its number on an
    // ink circle. Ringed covers complete or current, so the border vanishes in both cases.
    rail->set(c.number, c.complete && !c.current, c.current, c.reached, c.complete || c.current, c.last, c.complete);
    const QColor LarkColors::*titleToken = c.current || c.reached ? &LarkColors::ink : &LarkColors::inkSubtle;
    m_title->setConfig(LarkTextConfig{{LarkTextSpan{c.title, titleStyle(c.current), const_cast<QColor LarkColors::*>(titleToken)}}});
    // Two lines at most, the second cut with an ellipsis; a cut detail shows whole in its tooltip.
    m_detail->setConfig(
        LarkTextConfig{.spans = {LarkTextSpan{c.detail, detailStyle(), &LarkColors::inkMuted}}, .maxLines = 2});
    // Hiding an empty detail takes it out of the layout, so the row leaves no blank line under the
    // title.
    m_detail->setVisible(!c.detail.isEmpty());
    // An empty onTap is what makes a row inert: the chevron and the tappable state both follow
    // from it and so cannot disagree.
    m_chevron->setVisible(bool(c.onTap));
    setTappable(bool(c.onTap));
    if (auto *column = qobject_cast<QHBoxLayout *>(layout())) {
        // The gap between steps is a bottom margin inside the row, not spacing between rows. That
        // makes the rail taller too, so the connector can run through the gap to the next circle.
        // The last row has no connector and needs no gap.
        if (QLayoutItem *item = column->itemAt(1); item && item->layout())
            item->layout()->setContentsMargins(0, 4, 0, c.last ? 0 : 16);
    }
    setAccessibleName(c.title);
    setAccessibleDescription(c.detail);
    update();
}

// The casts here and below rely on the constructor having put a StepRail in m_rail, which is
// declared as a plain QWidget because StepRail is private to the .cpp.
QColor WizardStepRow::circleFill() const { return static_cast<StepRail *>(m_rail)->fillAt(lark(this), true); }
QColor WizardStepRow::numberColor() const { return static_cast<StepRail *>(m_rail)->numberAt(lark(this), true); }
bool WizardStepRow::showsCheck() const { return static_cast<StepRail *>(m_rail)->checkTarget(); }
QColor WizardStepRow::connectorColor() const
{
    auto *rail = static_cast<StepRail *>(m_rail);
    // The last row has no connector and returns an invalid QColor.
    return rail->hasConnector() ? rail->connector(lark(this)) : QColor();
}

bool WizardStepRow::detailIsCut() const
{
    // isHidden() is true only for a detail hidden explicitly, so the answer also holds while the
    // row's window is not on screen. Before layout gives the text a width, nothing can be cut.
    if (m_detail->isHidden() || m_detail->width() <= 0)
        return false;
    const QStringList shown = m_detail->lines();
    // Looks for an ellipsis at the end of the last laid-out line that the detail itself does not
    // end with. A detail whose own text ends in one is reported as not cut.
    return !shown.isEmpty() && shown.last().endsWith(QChar(0x2026)) && !config().detail.endsWith(QChar(0x2026));
}

void WizardStepRow::activate()
{
    if (config().onTap)
        config().onTap();
}

void WizardStepRow::paintEvent(QPaintEvent *)
{
    // Draws only the interaction feedback behind the children: nothing at rest or for a row that
    // cannot be tapped.
    if (!isTappable() || !(isHovered() || isPressed() || showsFocusRing()))
        return;
    const LarkColors c = lark(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = c.ink;
    tint.setAlphaF(isPressed() ? 0.08 : 0.04);
    p.setPen(showsFocusRing() ? QPen(c.accent, 2) : Qt::NoPen);
    p.setBrush(tint);
    // The inset of 1 matches half of the 2 wide focus pen, so the ring is not clipped at the row's
    // edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

void WizardStepRow::scopeChanged(std::type_index scope)
{
    Tappable::scopeChanged(scope);
    // The rail looks up its colours while painting, so a repaint is enough to pick up a new theme.
    m_rail->update();
}

// ---- WizardStepsPanel

WizardStepsPanel::WizardStepsPanel(WizardStepsPanelConfig config, QWidget *parent) : View(parent), Configurable(std::move(config))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    build();
}

void WizardStepsPanel::configUpdated(const WizardStepsPanelConfig &)
{
    // m_stages and m_items describe what the existing widgets were built for. If the stages differ
    // or the checklist has another length, the widgets no longer match; otherwise they are kept,
    // which lets the rails and check marks animate from their old state.
    if (config().progress.stages() != m_stages || m_items.size() != wizardChecklist(l10n(this), config().progress).size())
        build();
    else
        refresh();
}

void WizardStepsPanel::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    // A new language needs a full build, because the two overline headings get their text only
    // there and refresh() does not touch them.
    if (Scope<L10nContext>::concerns(scope))
        build();
}

// Clears the column and creates its widgets anew, still without content, then lets refresh() fill
// them. Safe to repeat, as it drops what the previous run left.
void WizardStepsPanel::build()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deleting a layout item does not delete its widget. The old widget is hidden at once
            // so that it does not linger beside the new ones, and deleted later because this may
            // run inside one of its own event handlers, such as a tap.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These lists point at widgets now waiting for deletion, so they are emptied before anything
    // can read them.
    m_rows.clear();
    m_itemMarks.clear();
    m_itemTexts.clear();
    const AppLocalizations &t = l10n(this);
    const WizardProgress &p = config().progress;
    m_stages = p.stages();
    m_column->addWidget(new LarkOverline(LarkOverlineConfig{t.setupSteps()}, this));
    m_column->addSpacing(14);
    for (int i = 0; i < m_stages.size(); ++i) {
        auto *row = new WizardStepRow({}, this);
        m_rows << row;
        m_column->addWidget(row);
    }
    m_column->addSpacing(28);
    auto *head = new QWidget(this);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->addWidget(new LarkOverline(LarkOverlineConfig{t.asoChecklist()}, head), 1);
    m_counter = new LarkText(QString(), larkTextStyle(12.5, 700), &LarkColors::inkMuted, head);
    m_counter->setConfig(LarkTextConfig{{}, Qt::AlignTrailing, false});
    headRow->addWidget(m_counter);
    m_column->addWidget(head);
    m_column->addSpacing(10);
    m_bar = new ChecklistBar(this);
    m_column->addWidget(m_bar);
    m_column->addSpacing(12);
    // Only the number of items matters in this loop: it decides how many lines exist, and
    // refresh() supplies their text and ticks.
    m_items = wizardChecklist(t, p);
    for (int i = 0; i < m_items.size(); ++i) {
        auto *line = new QWidget(this);
        auto *lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 5, 0, 5);
        lineRow->setSpacing(10);
        auto *mark = new CheckMark(line);
        auto *text = new LarkText(QString(), itemStyle(false), &LarkColors::inkMuted, line);
        // Top alignment keeps the mark beside the first line when the item's text wraps.
        lineRow->addWidget(mark, 0, Qt::AlignTop);
        lineRow->addWidget(text, 1);
        m_itemMarks << mark;
        m_itemTexts << text;
        m_column->addWidget(line);
    }
    // Takes up spare height below the checklist, so a tall pane does not spread the rows apart.
    m_column->addStretch(1);
    // Must follow the creation of the rows, marks, texts, counter and bar, which it writes to
    // without null checks.
    refresh();
}

void WizardStepsPanel::refresh()
{
    const AppLocalizations &t = l10n(this);
    const WizardProgress &p = config().progress;
    // A row counts as reached up to and including this position: with furthest at 2, the rows at
    // 0, 1 and 2 are reached and later ones are not.
    const int furthest = p.positionOf(p.furthest);
    for (int i = 0; i < m_rows.size() && i < m_stages.size(); ++i) {
        const WizardStage stage = m_stages[i];
        std::function<void()> tap;
        // Without a handler, or for a stage the progress does not allow jumping to, tap stays
        // empty and the row becomes inert. The lambda holds its own copy of the handler and the
        // stage, so it does not refer back to the panel's config.
        if (config().onTap && p.canJump(stage)) {
            auto onTap = config().onTap;
            tap = [onTap, stage] { onTap(stage); };
        }
        m_rows[i]->setConfig(WizardStepRowConfig{i + 1, wizardStageTitle(t, stage), wizardStageDetail(t, p, stage),
                                                 stage == p.current, wizardStageComplete(p, stage), i <= furthest,
                                                 i == m_stages.size() - 1, tap});
    }
    m_items = wizardChecklist(t, p);
    int ticked = 0;
    for (int i = 0; i < m_items.size() && i < m_itemTexts.size(); ++i) {
        const WizardChecklistItem &item = m_items[i];
        ticked += item.ticked ? 1 : 0;
        static_cast<CheckMark *>(m_itemMarks[i])->setTicked(item.ticked);
        m_itemTexts[i]->setConfig(LarkTextConfig{{LarkTextSpan{item.text, itemStyle(item.ticked),
                                                               item.ticked ? &LarkColors::ink : &LarkColors::inkMuted}}});
    }
    m_counter->setConfig(LarkTextConfig{
        {LarkTextSpan{QString::number(ticked) + QStringLiteral(" / ") + QString::number(m_items.size()),
                      larkTextStyle(12.5, 700), &LarkColors::inkMuted}},
        Qt::AlignTrailing, false});
    // With 3 of 8 items ticked the counter reads "3 / 8" and the bar gets 0.375. An empty
    // checklist gives 0 instead of dividing by zero.
    static_cast<ChecklistBar *>(m_bar)->setValue(m_items.isEmpty() ? 0.0 : double(ticked) / m_items.size());
}

double WizardStepsPanel::barValue() const { return static_cast<ChecklistBar *>(m_bar)->value(); }

namespace {

// Asks for its content's height and no more; the sheet caps it at 80 % of the window and it scrolls
// from there (a minimum height would let the sheet run past the window's bottom).
class ContentSizedScroll : public QScrollArea {
public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QWidget *content = widget();
        if (!content)
            return 0;
        // Content with wrapping text gets taller as it gets narrower, so its height is asked for
        // at the given width; other content falls back to its size hint.
        return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    }
    QSize sizeHint() const override
    {
        const QWidget *content = widget();
        return content ? content->sizeHint() : QSize();
    }
    // A zero minimum lets the sheet make this area shorter than its content, which is when
    // scrolling starts.
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

}  // namespace

// Arguments taken by value live in the coroutine while the sheet is open. The context is used only
// before the await, so it need not outlive the sheet.
QCoro::Task<void> WizardStepsPanel::showSheet(QWidget *context, WizardProgress progress,
                                              std::function<void(WizardStage)> onTap)
{
    Navigator *nav = Navigator::rootOf(context);
    // With no navigator above the context there is nothing to show the sheet on, and the call ends
    // quietly.
    if (!nav)
        co_return;
    const LarkColors c = lark(context);
    SheetOptions options;
    options.background = c.canvas;
    options.dragHandle = true;
    options.handleColor = c.line;
    options.maxHeightFraction = 0.8;
    // The tap handler may run long after this point, so it holds a guarded pointer that turns null
    // if the navigator is destroyed.
    QPointer<Navigator> navigator(nav);
    std::unique_ptr<Route> route = Route::bottomSheet(
        [progress, onTap, navigator] {
            auto *scroll = new ContentSizedScroll;
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The viewport, scroll area and holder paint no background of their own, so the canvas
            // colour given in the sheet options shows through.
            scroll->viewport()->setAutoFillBackground(false);
            scroll->setAutoFillBackground(false);
            ThinScrollBar::install(scroll);
            auto *holder = new QWidget;
            holder->setAutoFillBackground(false);
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(24, 0, 24, 32);
            auto *panel = new WizardStepsPanel(WizardStepsPanelConfig{progress, [onTap, navigator](WizardStage stage) {
                                                   // Closes first: the wizard's page then changes under it.
                                                   if (navigator)
                                                       navigator->pop();
                                                   if (onTap)
                                                       onTap(stage);
                                               }},
                                               holder);
            panel->setObjectName(QStringLiteral("wizardStepsSheetPanel"));
            column->addWidget(panel);
            scroll->setWidget(holder);
            // Repeated on purpose: QScrollArea::setWidget() turns autoFillBackground on for the
            // widget it is given, which undoes the earlier call.
            holder->setAutoFillBackground(false);
            return scroll;
        },
        options);
    QCoro::Task<QVariant> showing = nav->push(std::move(route));
    co_await std::move(showing);
}
