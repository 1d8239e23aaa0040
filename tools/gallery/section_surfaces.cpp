// The page surfaces: a scaffold with its top bar, card, grouped list tiles, switches, segmented
// controls and the text and search fields.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_search_field.h"
#include "core/design/lark_segmented_control.h"
#include "core/design/lark_switch.h"
#include "core/design/lark_text_field.h"

namespace {

// Builds sample page surfaces and lays them out in two columns: a small scaffold above a grouped
// list on the left, and segmented controls with text fields on the right. Three helper functions
// each return a finished widget, and the registration at the end calls them from its lambda, so no
// widget is created while the constants of the program are being initialised, when a QApplication
// may not exist yet. The handlers are empty and the helpers share no state, so they can be called
// in any order.
QWidget *scaffold()
{
    // The long title sits between two buttons on a page 380 wide, so the bar has to deal with text
    // that competes for room.
    auto *bar = new LarkAppBar({.leading = new LarkBarButton({.icon = QStringLiteral("arrow_back_ios_new_rounded"), .onTap = [] {}}),
                                .title = QStringLiteral("Workspace settings and a title that runs long"),
                                .actions = {new LarkBarButton({.icon = QStringLiteral("add_rounded"), .onTap = [] {}})}});
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    // The top margin adds 44 to the 16 used on the other sides, so the card starts 60 pixels down
    // the body.
    layout->setContentsMargins(16, 44 + 16, 16, 16);
    layout->addWidget(new LarkCard({.child = galleryColumn({new GalleryCaption(QStringLiteral("A card")),
                                                            new GalleryCaption(QStringLiteral("fill, line border, radius 24"))},
                                                           4),
                                    .insets = QMargins(20, 18, 20, 18)}));
    // The stretch takes the spare height, so the card keeps its own height at the top instead of
    // growing to fill the page.
    layout->addStretch(1);
    auto *page = new LarkScaffold({.body = body, .topBar = bar});
    page->setFixedSize(380, 200);
    return page;
}

QWidget *group()
{
    // The rows cover three shapes: a switch without a subtitle, a switch with one, and a row that
    // is tapped as a whole and ends in a chevron.
    auto *g = new LarkGroupedSection(
        {.rows = {new LarkListTile({.title = QStringLiteral("Notifications"),
                                    .leading = new LarkIcon(QStringLiteral("notifications_rounded")),
                                    .trailing = new LarkSwitch({.value = true, .onChanged = [](bool) {}})}),
                  new LarkListTile({.title = QStringLiteral("Test mode"),
                                    .leading = new LarkIcon(QStringLiteral("science_rounded")),
                                    .subtitle = QStringLiteral("Shows sample alerts and sandbox purchases"),
                                    .trailing = new LarkSwitch({.value = false, .onChanged = [](bool) {}})}),
                  new LarkListTile({.title = QStringLiteral("Language"),
                                    .leading = new LarkIcon(QStringLiteral("language_rounded")),
                                    .trailing = new LarkIcon(QStringLiteral("chevron_right_rounded"), 22,
                                                             &LarkColors::inkSubtle),
                                    .onTap = [] {}})},
         .insets = QMargins(0, 0, 0, 0)});
    g->setFixedWidth(380);
    return g;
}

QWidget *controls()
{
    // Each segment is a label and an icon name; the empty second value leaves these three with
    // text alone, while the pair below has icons and a greater height.
    auto *seg44 = new LarkSegmentedControl({.segments = {{QStringLiteral("Preview"), {}}, {QStringLiteral("Prompt"), {}},
                                                         {QStringLiteral("Source"), {}}},
                                            .selectedIndex = 1, .onChanged = [](int) {}, .height = 44});
    auto *seg54 = new LarkSegmentedControl({.segments = {{QStringLiteral("App Store"), QStringLiteral("apple")},
                                                         {QStringLiteral("Google Play"), QStringLiteral("shop_rounded")}},
                                            .selectedIndex = 0, .onChanged = [](int) {}, .height = 54});
    seg44->setFixedWidth(380);
    seg54->setFixedWidth(380);
    auto *field = new LarkTextField({.hint = QStringLiteral("Email"), .prefixIcon = QStringLiteral("mail_outline")});
    auto *secret = new LarkTextField({.hint = QStringLiteral("Password"), .obscure = true,
                                      .prefixIcon = QStringLiteral("lock_outline")});
    // The field is given text because an empty one would have nothing to obscure.
    secret->setText(QStringLiteral("hunter2"));
    auto *error = new LarkTextField({.hint = QStringLiteral("Amount"), .errorText = QStringLiteral("Enter a number")});
    // The text is not a number, so it agrees with the error message set above; the message is
    // passed in and does not come from checking this text.
    error->setText(QStringLiteral("12x"));
    auto *search = new LarkSearchField({.hint = QStringLiteral("Search components")});
    for (QWidget *w : QList<QWidget *>{field, secret, error, search})
        w->setFixedWidth(380);
    // The object name lets a findChild lookup tell this field from the three others, so changing
    // the string breaks any such lookup.
    field->setObjectName(QStringLiteral("galleryFocusField"));
    return galleryColumn({seg44, seg54, field, secret, error, search});
}

const GalleryRegistration surfaces(QStringLiteral("surfaces"), 30, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Page surfaces"), true),
                          galleryRow({galleryColumn({scaffold(), group()}), controls()}, 24)});
});

}  // namespace
