// The flow and content controls: step header, headings, option and grid cards, chips, check lines,
// summary rows, numbered cards, the primary and skip buttons and the section header.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_check_line.h"
#include "core/design/lark_chip.h"
#include "core/design/lark_grid_card.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_numbered_card.h"
#include "core/design/lark_option_card.h"
#include "core/design/lark_overline.h"
#include "core/design/lark_primary_button.h"
#include "core/design/lark_skip_button.h"
#include "core/design/lark_step_header.h"
#include "core/design/lark_subtitle.h"
#include "core/design/lark_summary_row.h"
#include "core/design/section_header.h"
#include "core/design/two_tone_heading.h"

#include <QGridLayout>
#include <memory>

namespace {

// Shared by the single controls, the option column and the card grid, so the blocks line up at one
// width.
constexpr int kFlowWidth = 400;

// Returns the widget it was given, so a control can be made, sized and listed in one expression.
QWidget *fixed(QWidget *w)
{
    w->setFixedWidth(kFlowWidth);
    return w;
}

QWidget *step()
{
    // The progress of 0.4 and the words "Step 3 of 8" are separate sample values; neither is
    // worked out from the other. The second heading leaves out the lead and sets its own size,
    // while the first keeps the default size.
    return galleryColumn({fixed(new LarkStepHeader({.progress = 0.4, .onBack = [] {}})),
                          fixed(new TwoToneHeading({.lead = QStringLiteral("Step 3 of 8"),
                                                    .strong = QStringLiteral("Your main goal")})),
                          fixed(new TwoToneHeading({.strong = QStringLiteral("A heading at 28"), .fontSize = 28})),
                          fixed(new LarkSubtitle({.text = QStringLiteral("We use it to shape your plan. You can change "
                                                                         "it at any time in the settings.")})),
                          fixed(new LarkOverline({.text = QStringLiteral("Your plan")}))},
                         14);
}

// Option cards that keep their own choice, as an owner would.
QWidget *options()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The choice lives on the heap because the tap callbacks use it after this function has
    // returned. It starts at 1, so "Build muscle" is selected at first.
    auto chosen = std::make_shared<int>(1);
    auto cards = std::make_shared<QList<LarkOptionCard *>>();
    const QList<std::pair<QString, std::optional<QString>>> items = {
        {QStringLiteral("Lose weight"), QStringLiteral("Burn fat and keep the muscle")},
        {QStringLiteral("Build muscle"), std::nullopt},
        {QStringLiteral("Stay healthy"), QStringLiteral("Move more, feel better")},
    };
    // The function sits behind a pointer because it has to reach itself: each onTap calls refresh
    // again. The lambda copies the pointer, so it sees the function assigned below even though the
    // pointer was still empty of one when made.
    auto refresh = std::make_shared<std::function<void()>>();
    for (int i = 0; i < items.size(); ++i) {
        // Cards start without a configuration. The refresh below fills them in, so the first
        // display and each later change go through the same code.
        auto *card = new LarkOptionCard;
        *cards << card;
        layout->addWidget(card);
    }
    *refresh = [=] {
        // Configures all three cards anew from the one chosen index, so exactly one is selected.
        // Tapping "Stay healthy" moves the index from 1 to 2: card 1 is cleared and card 2 is set.
        // The recommended mark depends on the position alone and stays on card 1.
        for (int i = 0; i < cards->size(); ++i)
            (*cards)[i]->setConfig({.title = items[i].first,
                                    .subtitle = items[i].second,
                                    .selected = *chosen == i,
                                    .onTap = [=] {
                                        *chosen = i;
                                        (*refresh)();
                                    },
                                    .recommended = i == 1});
    };
    (*refresh)();
    // This card and the next are not in the cards list, so refresh leaves them alone and their
    // state is fixed. This one is selected and disabled at once, and has a tap callback, to show
    // how the disabled state looks over both.
    layout->addWidget(new LarkOptionCard({.title = QStringLiteral("Coach plan"),
                                          .subtitle = QStringLiteral("Not in your region yet"),
                                          .selected = true,
                                          .onTap = [] {},
                                          .enabled = false}));
    // Shows the two optional side views together; only the trailing icon names a colour of its
    // own.
    layout->addWidget(new LarkOptionCard({.title = QStringLiteral("Morning runs"),
                                          .selected = false,
                                          .onTap = [] {},
                                          .leading = new LarkIcon(QStringLiteral("wb_sunny_rounded"), 26),
                                          .trailing = new LarkIcon(QStringLiteral("chevron_right_rounded"), 22,
                                                                   &LarkColors::inkSubtle)}));
    column->setFixedWidth(kFlowWidth);
    return column;
}

QWidget *flowGrid()
{
    // Only the two cards go into this grid. The chips form a separate row below it.
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(10);
    g->addWidget(new LarkGridCard({.icon = QStringLiteral("fitness_center_rounded"), .title = QStringLiteral("Strength"),
                                   .selected = true, .onTap = [] {}}), 0, 0);
    g->addWidget(new LarkGridCard({.icon = QStringLiteral("directions_run_rounded"), .title = QStringLiteral("Cardio"),
                                   .onTap = [] {}}), 0, 1);
    // With no margins and a gap of 10, the cards share 390 of the 400 width. The height is fixed
    // too, so it does not follow the cards' content.
    w->setFixedSize(kFlowWidth, 130);
    QList<QWidget *> chips;
    // Three cases in turn: selected, tappable but not selected, and a chip with no tap callback.
    chips << new LarkChip({.label = QStringLiteral("Vegan"), .selected = true, .onTap = [] {}})
          << new LarkChip({.label = QStringLiteral("Gluten free"), .onTap = [] {}})
          << new LarkChip({.label = QStringLiteral("No preference")});
    // Names the selected chip so that it can be found by object name. Such a lookup matches the
    // exact string.
    chips.first()->setObjectName(QStringLiteral("galleryFocus"));
    return galleryColumn({w, galleryRow(chips, 8)}, 12);
}

QWidget *results()
{
    // The spacing of 0 lets the rows meet, so the dividers alone separate them. The last row has
    // none; a row added after "Target" means giving "Target" a divider.
    auto *summary = galleryColumn({new LarkSummaryRow({.label = QStringLiteral("Goal"), .value = QStringLiteral("Build muscle"), .divider = true}),
                                   new LarkSummaryRow({.label = QStringLiteral("Training days"), .value = QStringLiteral("4 days / week"), .divider = true}),
                                   new LarkSummaryRow({.label = QStringLiteral("Target"), .value = QStringLiteral("72 kg")})},
                                  0);
    // The summary gets its width as one block, not row by row. The second numbered card uses three
    // digits to check that a long number is not cut, and leaves its trailing text empty.
    return galleryColumn({fixed(new LarkCheckLine({.text = QStringLiteral("Personal workout plan"), .marked = true})),
                          fixed(new LarkCheckLine({.text = QStringLiteral("Meal suggestions"), .marked = false})),
                          fixed(summary),
                          fixed(new LarkNumberedCard({.number = 3, .title = QStringLiteral("Warm up"),
                                                      .body = QStringLiteral("Five minutes of easy cardio"),
                                                      .trailing = QStringLiteral("5 min")})),
                          fixed(new LarkNumberedCard({.number = 123, .title = QStringLiteral("Long numbers stay whole"),
                                                      .body = QStringLiteral("Never cut"), .trailing = {}}))},
                         8);
}

QWidget *closing()
{
    // The primary button appears in three states: with a tap callback and an icon, without a
    // callback, and loading while a callback is still set. The second header has neither action
    // text nor callback, and its lower-case title shows what the control does with letter case.
    return galleryColumn({fixed(new SectionHeader({.title = QStringLiteral("Recent alerts"),
                                                   .actionText = QStringLiteral("See all"), .onAction = [] {}})),
                          fixed(new SectionHeader({.title = QStringLiteral("no action, any case")})),
                          fixed(new LarkPrimaryButton({.label = QStringLiteral("Continue"), .onTap = [] {},
                                                       .trailingIcon = QStringLiteral("arrow_forward_rounded")})),
                          fixed(new LarkPrimaryButton({.label = QStringLiteral("Continue")})),
                          fixed(new LarkPrimaryButton({.label = QStringLiteral("Saving"), .onTap = [] {}, .loading = true})),
                          fixed(new LarkSkipButton({.label = QStringLiteral("Skip for now"), .onTap = [] {}}))},
                         10);
}

// The builders run inside the lambda, so each call makes a fresh set of controls with its own
// option choice. Each caption stands just before the block it describes, so move the two together.
const GalleryRegistration flow(QStringLiteral("flow"), 50, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Flow and content controls"), true), step(),
                          new GalleryCaption(QStringLiteral("Option cards: selected, recommended, disabled, leading and trailing views")),
                          options(), new GalleryCaption(QStringLiteral("Grid cards and chips")), flowGrid(),
                          new GalleryCaption(QStringLiteral("Check lines, summary rows, numbered cards")), results(),
                          new GalleryCaption(QStringLiteral("Section headers and closing buttons")), closing()});
});

}  // namespace
