// The styled controls, which render per UI style.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/styled_card.h"
#include "core/design/styled_group.h"
#include "core/design/styled_segments.h"
#include "core/design/styled_switch.h"
#include "core/design/styled_tile.h"

namespace {

// Registers one gallery section that puts sample controls in a column: a group of three tiles, two
// segment rows, a card and a row of switches. The registration is a constant at namespace scope,
// while the widgets are created inside its lambda and so exist only once that is called. The
// handlers given to them are empty, so using a control changes no other state.
const GalleryRegistration styled(QStringLiteral("styled"), 40, [] {
    auto *group = new StyledGroup(
        {.rows = {new StyledTile({.icon = QStringLiteral("palette_outlined"), .title = QStringLiteral("Accent colour"),
                                  .subtitle = QStringLiteral("Coral"), .onTap = [] {}}),
                  new StyledTile({.icon = QStringLiteral("view_sidebar_outlined"), .title = QStringLiteral("Components tab"),
                                  .trailing = new StyledSwitch({.value = true, .onChanged = [](bool) {}})}),
                  new StyledTile({.icon = QStringLiteral("info_outline"), .title = QStringLiteral("Version"),
                                  .subtitle = QStringLiteral("1.4.0 (112)")})}});
    // The group, both segment rows and the card share a width of 380, so their edges line up in
    // the column.
    group->setFixedWidth(380);
    auto *segments = new StyledSegments({.labels = {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")},
                                         .selected = 1, .onChanged = [](int) {}});
    segments->setFixedWidth(380);
    // The labels have indexes 0 to 2, so -1 matches none of them and gives the look with nothing
    // chosen.
    auto *pills = new StyledSegments({.labels = {QStringLiteral("Adaptive"), QStringLiteral("Classic"), QStringLiteral("None selected")},
                                      .selected = -1, .onChanged = [](int) {}});
    pills->setFixedWidth(380);
    auto *card = new StyledCard({.content = galleryColumn({new GalleryCaption(QStringLiteral("A styled card"))}),
                                 .insets = QMargins(16, 16, 16, 16)});
    card->setFixedWidth(380);
    // The third switch is on like the first but has no handler, which puts the two cases side by
    // side.
    auto *switches = galleryRow({new StyledSwitch({.value = true, .onChanged = [](bool) {}}),
                                 new StyledSwitch({.value = false, .onChanged = [](bool) {}}),
                                 new StyledSwitch({.value = true})});
    return galleryColumn({new GalleryCaption(QStringLiteral("Styled controls"), true), group, segments, pills, card,
                          switches});
});

}  // namespace
