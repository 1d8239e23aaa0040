// The tracker sample's control kit on its own theme, in the page's brightness (the sample has no UI
// styles): each control plain, pressed, selected and disabled where it has those states, both tab bar
// forms and the fourteen swatches.
#include "gallery_section.h"

#include "core/design/theme_data.h"
#include "core/design/text_editing_controller.h"
#include "presentation/samples/ember_tide/ember_tide_controller.h"
#include "presentation/samples/ember_tide/ember_tide_scope.h"
#include "presentation/samples/ember_tide/ember_tide_theme.h"
#include "presentation/samples/ember_tide/et_button.h"
#include "presentation/samples/ember_tide/et_card.h"
#include "presentation/samples/ember_tide/et_filter_chip.h"
#include "presentation/samples/ember_tide/et_header.h"
#include "presentation/samples/ember_tide/et_icon_box.h"
#include "presentation/samples/ember_tide/et_icon_button.h"
#include "presentation/samples/ember_tide/et_labels.h"
#include "presentation/samples/ember_tide/et_quick_add_chip.h"
#include "presentation/samples/ember_tide/et_search_field.h"
#include "presentation/samples/ember_tide/et_section_header.h"
#include "presentation/samples/ember_tide/et_select.h"
#include "presentation/samples/ember_tide/et_settings_tile.h"
#include "presentation/samples/ember_tide/et_switch_tile.h"
#include "presentation/samples/ember_tide/et_tab_bar.h"
#include "presentation/samples/ember_tide/et_text.h"
#include "presentation/samples/ember_tide/et_type.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// The page puts real controls into a grid and then brings some of them into states that need
// input. While building, pressed and opened only leave marks on a widget, a dynamic property and
// an object name. After the first show, a queued callback looks for those marks and sends the
// widgets a mouse press or a key press, so it needs the finished layout. The theme comes from the
// parent's brightness and is applied before those events are sent. This empty function is the
// action of controls that should look enabled; the samples without an action get an empty handler
// or leave the field out.
void emberTideKitNoop() {}

EtText *emberTideKitCaption(const QString &text)
{
    return new EtText(EtTextConfig{.spans = {EtTextSpan{text, EtType::caption(), &EmberTideColors::inkMuted}},
                                   .upperCase = true});
}

// Layouts only, no container widgets: a container would clip the shadows its controls cast.
QLayout *emberTideKitRow(const QList<QWidget *> &widgets, int spacing = 12)
{
    // Centring lets controls of different heights share a middle line, and it keeps them from
    // being stretched to the height of the tallest.
    auto *l = new QHBoxLayout;
    l->setSpacing(spacing);
    for (QWidget *c : widgets)
        l->addWidget(c, 0, Qt::AlignVCenter);
    l->addStretch(1);
    return l;
}

// No alignment is given, so the widgets fill the column's width.
QLayout *emberTideKitColumn(const QList<QWidget *> &widgets, int spacing = 10)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(spacing);
    for (QWidget *c : widgets)
        l->addWidget(c);
    return l;
}

QLayout *emberTideKitLabelled(const QString &title, QLayout *content)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(8);
    l->addWidget(emberTideKitCaption(title));
    l->addLayout(content);
    // Takes spare height inside the group, so the content stays under its caption when the group
    // is given more room than it needs.
    l->addStretch(1);
    return l;
}

// Chosen by the pointer type when the content is one widget. It wraps the widget in a column of
// one and hands it to the layout version, so captions and spacing are the same in both.
QLayout *emberTideKitLabelled(const QString &title, QWidget *content)
{
    return emberTideKitLabelled(title, emberTideKitColumn({content}));
}

// Held down, as if the pointer rested pressed on it.
QWidget *pressed(QWidget *w)
{
    // This only leaves a mark; firstShown sends the actual press. On widgets without the property,
    // the lookup there gives an invalid value that reads as false.
    w->setProperty("galleryPressed", true);
    return w;
}

QWidget *opened(QWidget *w)
{
    // firstShown looks this name up with findChild, which returns a single widget, so mark just
    // one control on the page.
    w->setObjectName(QStringLiteral("galleryOpen"));
    return w;
}

QWidget *fixedWidth(QWidget *w, int width)
{
    w->setFixedWidth(width);
    return w;
}

class EmberTideKitSwatches : public View {
public:
    // Seven columns of 92 and two rows of 74, or 644 x 148, which is exact room for fourteen
    // swatches. A fifteenth would be drawn from y = 148, below the hinted area, so the rows here
    // have to grow with the list.
    QSize sizeHint() const override { return QSize(7 * 92, 2 * 74); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The palette is read at each paint, so the swatches show the theme that is applied at
        // that time.
        const EmberTideColors c = et(this);
        const QList<std::pair<const char *, QColor>> tokens = {
            {"canvas", c.canvas},   {"surface", c.surface},     {"surfaceSunken", c.surfaceSunken},
            {"line", c.line},       {"ink", c.ink},             {"inkMuted", c.inkMuted},
            {"inkSubtle", c.inkSubtle}, {"primary", c.primary}, {"onPrimary", c.onPrimary},
            {"primarySoft", c.primarySoft}, {"protein", c.protein}, {"carbs", c.carbs},
            {"fat", c.fat},         {"positive", c.positive}};
        QFont f = EtType::micro().font(font());
        // Drops any letter spacing the micro style brings, so that long names such as
        // surfaceSunken take less of their 90 pixels.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        p.setFont(f);
        for (int i = 0; i < tokens.size(); ++i) {
            // Column is the remainder by 7 and row is the quotient. Index 9, primarySoft, gives
            // column 2 and row 1, so it starts at x = 184, y = 74. An 80 wide swatch in a step of
            // 92 leaves a gap of 12.
            const QRectF r((i % 7) * 92, (i / 7) * 74, 80, 48);
            // The outline is needed for the canvas swatch, whose fill is the same colour as the
            // page behind it.
            p.setPen(QPen(c.line, 1));
            p.setBrush(tokens[i].second);
            p.drawRoundedRect(r, 12, 12);
            p.setPen(c.inkMuted);
            // For a QRectF, bottom is top plus height, so in the first row the name runs from y =
            // 52 to 68 and ends before the next row at 74.
            p.drawText(QRectF(r.left(), r.bottom() + 4, 90, 16), Qt::AlignLeft, QString::fromLatin1(tokens[i].first));
        }
    }
};

class EmberTideKitPage : public View {
public:
    EmberTideKitPage()
    {
        // A fixed date instead of today's. 4 March 2025 is a Tuesday, in line with the "Tuesday,
        // March 4" typed by hand in the overline and header samples; change them together.
        m_controller = new EmberTideController(QDateTime(QDate(2025, 3, 4), QTime(9, 0)), this);
        // Scope and search text have to be ready before build runs: the controls are created below
        // a page that already has its scope, and build passes m_search to a field.
        EmberTideScope::attach(this, m_controller, emberTideKitNoop);
        m_search = new TextEditingController(QStringLiteral("press"), this);
        build();
    }

protected:
    // The page has no parent in its constructor, so the brightness can't be read earlier than
    // this.
    void firstShown() override
    {
        // The page's brightness decides the palette.
        emberTideTheme(themeOf(parentWidget()).brightness).apply(this);
        OverlayHost::install(this);
        // The events wait for a later turn of the event loop, when the layout has given the
        // controls their final sizes; the centre worked out below depends on those.
        QTimer::singleShot(0, this, [self = QPointer<EmberTideKitPage>(this)] {
            if (!self)
                return;
            // findChildren returns a finished list, so widgets that a press creates are not
            // visited in this loop.
            for (QWidget *w : self->findChildren<QWidget *>()) {
                if (!w->property("galleryPressed").toBool())
                    continue;
                // The centre in the widget's own coordinates, for example (100, 24) in a control
                // of 200 x 48. The event needs the same point in global coordinates too.
                const QPointF at(w->width() / 2.0, w->height() / 2.0);
                QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                // sendEvent delivers at once and doesn't take the event over, so an event on the
                // stack is fine. No release follows, which keeps the control down and its click
                // unfinished.
                QCoreApplication::sendEvent(w, &press);
            }
            // One range menu open, to show its entries over the page.
            if (auto *select = self->findChild<QWidget *>(QStringLiteral("galleryOpen"))) {
                // The key goes straight to the select, so the select needn't have the keyboard
                // focus. This comes after the presses, so the menu is opened last.
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(select, &down);
            }
        });
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Fills the full area behind the controls with the canvas colour of the palette in use.
        p.fillRect(rect(), et(this).canvas);
    }

private:
    // Grid rows from the top: the title, the swatches, the two columns of samples, the tab bars,
    // and an empty row that takes the rest. Needs m_search to be set.
    void build()
    {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(24, 24, 24, 24);
        grid->setHorizontalSpacing(32);
        grid->setVerticalSpacing(22);

        auto *title = new EtText(QStringLiteral("Ember Tide kit"), EtType::headline(), &EmberTideColors::ink);
        grid->addWidget(title, 0, 0, 1, 2);
        grid->addLayout(emberTideKitLabelled(QStringLiteral("Colour tokens"), new EmberTideKitSwatches), 1, 0, 1, 2);

        // The groups are collected in lists first and added to their columns near the end, so
        // their order on the page is the order of these statements.
        QList<QLayout *> left;
        // The lambda is called on the spot, so it yields the finished grid as an argument: three
        // rows of two buttons.
        left << emberTideKitLabelled(QStringLiteral("Buttons: primary, pressed, with icon, secondary, disabled"),
                         [&] {
                             auto *l = new QGridLayout;
                             l->setSpacing(12);
                             l->addWidget(new EtButton({false, QStringLiteral("Start Workout"), emberTideKitNoop}), 0, 0);
                             l->addWidget(pressed(new EtButton({false, QStringLiteral("Start Workout"), emberTideKitNoop})), 0, 1);
                             l->addWidget(new EtButton({false, QStringLiteral("Log food"), emberTideKitNoop, QStringLiteral("add_rounded")}), 1, 0);
                             l->addWidget(new EtButton({true, QStringLiteral("Swap Workout"), emberTideKitNoop, QStringLiteral("swap_horiz_rounded")}), 1, 1);
                             // The empty handler is what makes these two the disabled samples, one
                             // primary and one secondary; there is no separate flag for it.
                             l->addWidget(new EtButton({false, QStringLiteral("Workout Done"), {}}), 2, 0);
                             l->addWidget(new EtButton({true, QStringLiteral("Not available"), {}}), 2, 1);
                             return l;
                         }());
        // Fields that aren't named keep their defaults, so each button lists just what sets its
        // variant apart. The last one leaves out onTap, which makes it the case without an action.
        // An icon has no text of its own, so each button carries a semantic label.
        left << emberTideKitLabelled(QStringLiteral("Icon buttons: circle, square, plain, pressed, no action"),
                         emberTideKitRow({new EtIconButton({.icon = QStringLiteral("arrow_back_rounded"), .onTap = emberTideKitNoop,
                                                .semanticLabel = QStringLiteral("Back"), .circle = true, .filled = true}),
                              new EtIconButton({.icon = QStringLiteral("add_rounded"), .onTap = emberTideKitNoop,
                                                .semanticLabel = QStringLiteral("Log food"), .filled = true}),
                              new EtIconButton({.icon = QStringLiteral("tune_rounded"), .onTap = emberTideKitNoop,
                                                .semanticLabel = QStringLiteral("Sort sessions"),
                                                .token = &EmberTideColors::inkMuted}),
                              pressed(new EtIconButton({.icon = QStringLiteral("dark_mode_outlined"), .onTap = emberTideKitNoop,
                                                        .semanticLabel = QStringLiteral("Theme"), .circle = true,
                                                        .filled = true})),
                              new EtIconButton({.icon = QStringLiteral("content_copy_rounded"),
                                                .semanticLabel = QStringLiteral("Copy"), .circle = true, .filled = true})}));
        // The boxes take colour values and not pointers to palette members. The tinted ones name
        // the light palette directly and so keep those tints in a dark page, while the first box
        // names no colour and falls back on its defaults.
        left << emberTideKitLabelled(QStringLiteral("Icon boxes: untinted, tinted, given fill, thumbnail"),
                         emberTideKitRow({new EtIconBox({.icon = QStringLiteral("notifications_outlined")}),
                              new EtIconBox({.icon = QStringLiteral("fitness_center_outlined"), .size = 32, .radius = 10,
                                             .color = EmberTideColors::light().protein, .iconSize = 18}),
                              new EtIconBox({.icon = QStringLiteral("local_fire_department_outlined"),
                                             .color = QColor(Qt::white), .background = EmberTideColors::light().primary}),
                              new EtIconBox({.icon = QStringLiteral("rice_bowl_outlined"), .size = 48, .radius = 14,
                                             .color = EmberTideColors::light().carbs, .iconSize = 22.08})}));
        // The middle field of a filter chip is its selected state, true for the first one only.
        // Two pressed marks in this row show the held state of both chip kinds.
        left << emberTideKitLabelled(QStringLiteral("Filter chips: selected, plain, pressed; quick adds"),
                         emberTideKitRow({new EtFilterChip({QStringLiteral("All"), true, emberTideKitNoop}),
                              new EtFilterChip({QStringLiteral("Muscle Group"), false, emberTideKitNoop}),
                              pressed(new EtFilterChip({QStringLiteral("Duration"), false, emberTideKitNoop})),
                              new EtQuickAddChip({QStringLiteral("Add Coffee"), QStringLiteral("coffee_outlined"), emberTideKitNoop}),
                              pressed(new EtQuickAddChip({QStringLiteral("Apple"), QStringLiteral("eco_outlined"), emberTideKitNoop}))},
                             8));
        // The first field has no controller and stays empty, so its hint shows; the second starts
        // with the text held by m_search. Two fields of 264 with a gap of 12 make 540, the left
        // column's minimum width.
        left << emberTideKitLabelled(QStringLiteral("Search field: hint, typed"),
                         emberTideKitRow({fixedWidth(new EtSearchField({QStringLiteral("Search exercises or programs\u2026")}), 264),
                              fixedWidth(new EtSearchField({QStringLiteral("Search exercises or programs\u2026"), m_search}), 264)}));
        // The first select's value is among its entries. The second has the value 7 with entries 1
        // and 2 only, so it shows what happens without a match. The last two texts are given less
        // width than they need, one limited to a single line at 150 and one allowed to scale down
        // at 90.
        left << emberTideKitLabelled(QStringLiteral("Overline, pill, select (matched, unmatched), text"),
                         emberTideKitRow({new EtOverline(QStringLiteral("Tuesday, March 4")), new EtPill(QStringLiteral("3 new")),
                              opened(new EtSelect<EtRange>({EtRange::sixMonths,
                                                            {{EtRange::sixMonths, label(EtRange::sixMonths)},
                                                             {EtRange::year, label(EtRange::year)}},
                                                            [](EtRange) {}})),
                              new EtSelect<int>({7, {{1, QStringLiteral("Last Year")}, {2, QStringLiteral("Last 6 Months")}},
                                                 [](int) {}}),
                              fixedWidth(new EtText(EtTextConfig{
                                             .spans = {EtTextSpan{QStringLiteral("Oatmeal with Blueberries and honey"),
                                                                  EtType::bodyStrong(), &EmberTideColors::ink}},
                                             .maxLines = 1}),
                                         150),
                              fixedWidth(new EtText(EtTextConfig{.spans = {EtTextSpan{QStringLiteral("12,480"),
                                                                                      EtType::display(),
                                                                                      &EmberTideColors::primary}},
                                                                 .scaleDown = true}),
                                         90)}));

        QList<QLayout *> right;
        // The action is a list of widgets within the config, so a header can take more than one
        // button there.
        right << emberTideKitLabelled(QStringLiteral("Title header with overline, action and close"),
                          new EmberTide::Header({QStringLiteral("Workouts"), QStringLiteral("Tuesday, March 4"), std::nullopt,
                                                 {new EtIconButton({.icon = QStringLiteral("dark_mode_outlined"),
                                                                    .onTap = emberTideKitNoop,
                                                                    .semanticLabel = QStringLiteral("Theme"),
                                                                    .circle = true,
                                                                    .filled = true})}}));
        // Three ways to fill the end of the header: a text action, an icon with its own label, and
        // a pill widget. Each sample sets the fields of its own variant and leaves the others out.
        // Spacing is 0, so the distances seen here are those of the headers themselves.
        right << emberTideKitLabelled(QStringLiteral("Section headers"), [] {
            auto *l = new QVBoxLayout;
            l->setSpacing(0);
            l->addWidget(new EtSectionHeader({.title = QStringLiteral("Curated Programs"),
                                              .actionLabel = QStringLiteral("View All"),
                                              .onAction = emberTideKitNoop}));
            l->addWidget(new EtSectionHeader({.title = QStringLiteral("Individual Sessions"),
                                              .icon = QStringLiteral("tune_rounded"),
                                              .onIcon = emberTideKitNoop,
                                              .iconLabel = QStringLiteral("Sort sessions")}));
            l->addWidget(new EtSectionHeader({.title = QStringLiteral("Personal Records"),
                                              .pill = new EtPill(QStringLiteral("3 new"))}));
            return l;
        }());
        // Units has no handler and is the sample without an action; Privacy is marked as pressed.
        // The two switches differ only in their value, and their handlers ignore the new one.
        right << emberTideKitLabelled(QStringLiteral("Settings tiles: caption and unread, no action, pressed; switches"), [] {
            auto *l = new QVBoxLayout;
            l->setSpacing(10);
            l->addWidget(new EtSettingsTile({.icon = QStringLiteral("notifications_outlined"),
                                             .title = QStringLiteral("Notifications"),
                                             .caption = QStringLiteral("2 new"),
                                             .unread = true,
                                             .onTap = emberTideKitNoop}));
            l->addWidget(new EtSettingsTile({.icon = QStringLiteral("straighten_outlined"),
                                             .title = QStringLiteral("Units"),
                                             .caption = QStringLiteral("Metric")}));
            l->addWidget(pressed(new EtSettingsTile({.icon = QStringLiteral("lock_outline_rounded"),
                                                     .title = QStringLiteral("Privacy"),
                                                     .onTap = emberTideKitNoop})));
            l->addWidget(new EtSwitchTile({.title = QStringLiteral("Dark mode"), .value = true, .onChanged = [](bool) {}}));
            l->addWidget(new EtSwitchTile({.title = QStringLiteral("Dark mode"), .value = false, .onChanged = [](bool) {}}));
            return l;
        }());
        // Both helpers return the widget they get, so they can be nested. The mark goes on the
        // card and not on the text inside it, since the press is sent to the marked widget itself.
        right << emberTideKitLabelled(QStringLiteral("Cards: standard, compact pressed"),
                          emberTideKitRow({fixedWidth(new EtCard({.child = new EtText(QStringLiteral("Upper Body Hypertrophy"),
                                                                          EtType::bodyStrong(), &EmberTideColors::ink)}),
                                          200),
                               fixedWidth(pressed(new EtCard({.child = new EtText(QStringLiteral("1,480 kcal left"),
                                                                                  EtType::bodyStrong(), &EmberTideColors::ink),
                                                              .inset = QMargins(16, 16, 16, 16),
                                                              .radius = 20,
                                                              .onTap = emberTideKitNoop})),
                                          180)},
                              16));

        auto *leftColumn = new QVBoxLayout;
        leftColumn->setSpacing(22);
        // Adding a group here gives it to the column; its widgets become children of the page when
        // the column joins the grid below.
        for (QLayout *l : left)
            leftColumn->addLayout(l);
        leftColumn->addStretch(1);
        auto *rightColumn = new QVBoxLayout;
        rightColumn->setSpacing(22);
        for (QLayout *l : right)
            rightColumn->addLayout(l);
        rightColumn->addStretch(1);
        grid->addLayout(leftColumn, 2, 0);
        grid->addLayout(rightColumn, 2, 1);
        // With the gap of 32 and the side margins of 24 these minimums make the page at least 540
        // + 400 + 32 + 48 = 1020 wide.
        grid->setColumnMinimumWidth(0, 540);
        grid->setColumnMinimumWidth(1, 400);

        // The number is the selected tab, 1 for Workouts, and the last field picks the form: false
        // for the bar and true for the rail added below. The bar gets a fixed width; the rail
        // keeps its own.
        auto *bar = new EtTabBar({EtTabBar::items(), 1, [](int) {}, false});
        bar->setFixedWidth(400);
        auto *bars = new QHBoxLayout;
        bars->setSpacing(40);
        bars->addLayout(emberTideKitLabelled(QStringLiteral("Tab bar (Workouts)"), bar));
        bars->addLayout(emberTideKitLabelled(QStringLiteral("Rail"), new EtTabBar({EtTabBar::items(), 3, [](int) {}, true})));
        bars->addStretch(1);
        grid->addLayout(bars, 3, 0, 1, 2);
        // Row 4 holds nothing. It takes the extra height of a tall page, so the rows above keep
        // their natural height.
        grid->setRowStretch(4, 1);
    }

    // Both objects are created with the page as their parent, so Qt deletes them with it and they
    // need no destructor here.
    EmberTideController *m_controller;
    TextEditingController *m_search;
};

// Each run of the callback makes a new page with its own controller and search text, so two pages
// would not share state.
const GalleryRegistration emberTideKit(QStringLiteral("ember_tide_kit"), 90, [] { return new EmberTideKitPage; });

}  // namespace
