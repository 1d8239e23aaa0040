/*
 * Builds the workouts tab, its sort sheet and the programs page from the built-in data. The tab
 * makes its cards and rows up front and then listens to the controller: the search field, the
 * chips and the sort sheet write the query or the filter there, and refresh() reads the results
 * back and shows, hides or reorders the existing widgets. Cards and rows are found by name, so
 * names must be unique among the programs and among the sessions; a second entry of the same name
 * would replace the first in the lookup.
 */
#include "et_workouts.h"

#include "ember_tide_controller.h"
#include "ember_tide_scope.h"
#include "et_card.h"
#include "et_data.h"
#include "et_filter_chip.h"
#include "et_header.h"
#include "et_icon_box.h"
#include "et_program_card.h"
#include "et_search_field.h"
#include "et_section_header.h"
#include "et_settings_tile.h"
#include "et_surface.h"
#include "et_text.h"
#include "et_tiles.h"
#include "et_type.h"
#include "ember_tide_theme.h"

#include "core/design/text_editing_controller.h"
#include "toolkit/scope.h"
#include "toolkit/navigator.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace EmberTide {

namespace {

// The chips and the sort sheet both take their labels and order from this list, and each label is
// also the value handed to setFilter(). That is why refresh() can compare a chip's label with the
// current filter.
const QStringList &filterOptions()
{
    static const QStringList all{EmberTideController::filterAll, EmberTideController::filterMuscleGroup,
                                 EmberTideController::filterDuration, EmberTideController::filterDifficulty};
    return all;
}

// The query is appended after arg() has run, so a query that contains a marker such as %1 appears
// as typed. For "programs" and the query " yoga " the text reads: No programs match “yoga”.
EtTextConfig noMatch(const QString &what, const QString &query)
{
    return EtTextConfig{.spans = {EtTextSpan{QStringLiteral("No %1 match \u201C").arg(what) + query.trimmed() +
                                                 QStringLiteral("\u201D."),
                                             EtType::label(), &EmberTideColors::inkMuted}}};
}

QWidget *workoutsGap(int height)
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    // Mouse events go to whatever lies beneath, as if the gap were not there.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

}  // namespace

EtProgramCard *programCard(const EtProgram &program, qreal width)
{
    auto *card = new EtProgramCard({.level = program.level,
                                    .title = program.name,
                                    .weeks = program.weeks,
                                    .daysPerWeek = program.daysPerWeek,
                                    .icon = program.icon,
                                    .width = width,
                                    .photo = program.photo});
    // The tap handler is set in a second step because it needs the finished card, which
    // openSession() takes as its first argument. The guarded pointer turns null if the card is
    // destroyed, and the workout is captured by value, so the handler does not refer to the
    // program parameter.
    QPointer<EtProgramCard> self(card);
    EtProgramCardConfig cfg = card->config();
    cfg.onTap = [self, workout = program.workout] {
        if (self)
            openSession(self, workout);
    };
    card->setConfig(cfg);
    return card;
}

// ---- WorkoutsScreen

WorkoutsScreen::WorkoutsScreen(QWidget *parent) : Page(true, parent)
{
    setObjectName(QStringLiteral("etWorkouts"));
    EmberTideController *c = EmberTideScope::read(this);
    // Starts from the query already in force, so the field agrees with the lists when the screen
    // is created during a search. Without a controller it starts empty.
    m_search = new TextEditingController(c ? c->query() : QString(), this);

    add(new Header({QStringLiteral("Workouts")}));
    addGap(16);
    // Handlers below look the controller up when they run instead of keeping c, and this guarded
    // pointer stops them once the screen is gone.
    QPointer<WorkoutsScreen> self(this);
    m_field = new EtSearchField({QString::fromUtf8("Search exercises or programs\u2026"), m_search, [self](const QString &text) {
                                     if (self)
                                         if (EmberTideController *ctl = EmberTideScope::read(self))
                                             ctl->setQuery(text);
                                 }},
                                column());
    add(m_field);

    addGap(8);
    // The chips start unselected; the first refresh() marks the one for the current filter.
    for (const QString &option : filterOptions()) {
        m_chips << new EtFilterChip({option, false, [self, option] {
                                         if (self)
                                             if (EmberTideController *ctl = EmberTideScope::read(self))
                                                 ctl->setFilter(option);
                                     }});
    }
    // Copied into a list of the base type, since a QList of chips does not convert to a QList of
    // widgets. The builder below captures the pointers and only arranges chips that already exist.
    QList<QWidget *> chips(m_chips.begin(), m_chips.end());
    addBleed(new Bleed([chips](QMargins sides) { return carousel(sides, chips, 8); }));

    addGap(20);
    m_programsHeader = new EtSectionHeader({.title = QStringLiteral("Curated Programs"),
                                            .actionLabel = QStringLiteral("View All"),
                                            .onAction = [self] {
                                                if (self)
                                                    push(self, [](QWidget *p) { return new ProgramsScreen(p); });
                                            }});
    add(m_programsHeader);
    // One card per program, made once; filtering shows and hides them.
    QList<QWidget *> cards;
    for (const EtProgram &p : EtData::programs()) {
        EtProgramCard *card = programCard(p, 240);
        m_cardFor.insert(p.name, card);
        cards << card;
    }
    m_programsBleed = new Bleed([cards](QMargins sides) -> QWidget * { return carousel(sides, cards, 16); });
    addBleed(m_programsBleed);
    // Has no text yet: refresh() writes the message when no program matches, and showPrograms()
    // switches its visibility.
    m_noPrograms = new EtText;
    auto *noPrograms = new QVBoxLayout;
    noPrograms->setContentsMargins(0, 12, 0, 12);
    noPrograms->addWidget(m_noPrograms);
    add(noPrograms);

    addGap(16);
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(2);
    textColumn->addWidget(new EtText(QStringLiteral("Create Custom Routine"), EtType::bodyStrong(), &EmberTideColors::ink));
    textColumn->addWidget(new EtText(QStringLiteral("Build your own plan from 500+ exercises"), EtType::label(),
                                     &EmberTideColors::inkMuted));
    auto *routineRow = new QWidget;
    auto *row = new QHBoxLayout(routineRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    // The icon box takes plain colours, while the texts and the chevron take palette members. So
    // the box alone needs the theme listener at the end of the constructor.
    const EmberTideColors palette = et(this);
    // Must stay the first item of this layout: the theme listener fetches it with itemAt(0) and
    // casts it without a check.
    row->addWidget(new EtIconBox({.icon = QStringLiteral("add_rounded"),
                                  .size = 40,
                                  .radius = 12,
                                  .color = palette.primary,
                                  .background = palette.primarySoft,
                                  .iconSize = 22}),
                   0, Qt::AlignVCenter);
    row->addWidget(texts, 1, Qt::AlignVCenter);
    row->addWidget(new Glyph(QStringLiteral("chevron_right_rounded"), 20, &EmberTideColors::inkSubtle), 0, Qt::AlignVCenter);
    m_routine = new EtCard({.child = routineRow,
                            .inset = QMargins(20, 20, 20, 20),
                            .radius = 28,
                            .onTap =
                                [self] {
                                    if (self)
                                        snack(self, QString::fromUtf8("The routine builder isn\u2019t part of this sample."));
                                },
                            .semanticLabel = QStringLiteral("Create Custom Routine")},
                           column());
    m_routine->setObjectName(QStringLiteral("etRoutine"));
    add(m_routine);

    addGap(20);
    m_sessionsHeader = new EtSectionHeader({.title = QStringLiteral("Individual Sessions"),
                                            .icon = QStringLiteral("tune_rounded"),
                                            .onIcon = [self] {
                                                if (self)
                                                    sortSheet(self);
                                            },
                                            .iconLabel = QStringLiteral("Sort sessions")});
    add(m_sessionsHeader);
    addGap(8);
    m_sessionList = new QVBoxLayout;
    m_sessionList->setSpacing(12);
    m_sessionList->setContentsMargins(0, 0, 0, 0);
    add(m_sessionList);
    // One row per session, made once; filtering and sorting show, hide and move them.
    for (const EtWorkout &w : EtData::sessions()) {
        // Shadows the routine card's layout, also called row, inside the loop only; the theme
        // listener after the loop reads the layout again.
        auto *row = new EtMealRow({.title = w.name,
                                   .subtitle = c ? c->sessionSubtitle(w) : QString(),
                                   .icon = w.icon,
                                   .color = etToneToken(w.tone),
                                   .onTap = [self, w] {
                                       if (self)
                                           openSession(self, w);
                                   }},
                                  column());
        row->setObjectName(QStringLiteral("etSession-") + w.name);
        // Stays hidden until showSessions() picks it.
        row->hide();
        m_sessionList->addWidget(row);
        m_rowFor.insert(w.name, row);
    }
    m_noSessions = new EtText;
    add(m_noSessions);

    // Comes after all the widgets are made, because refresh() uses the chips, both lists and both
    // messages without null checks.
    EmberTideScope::of(this, [this] { refresh(); });
    // A theme change repaints the photos from the new palette by themselves; the routine icon box
    // carries its colours.
    Scope<EmberTideTheme>::listen(this, [this, box = static_cast<EtIconBox *>(row->itemAt(0)->widget())] {
        const EmberTideColors p = et(this);
        EtIconBoxConfig cfg = box->config();
        cfg.color = p.primary;
        cfg.background = p.primarySoft;
        box->setConfig(cfg);
    });
    // Fills the screen from the current state, without waiting for a controller change.
    refresh();
}

// Follows the programs last shown, so the result is empty while nothing matches. A program without
// a card would give a null entry.
QList<EtProgramCard *> WorkoutsScreen::programCards() const
{
    QList<EtProgramCard *> out;
    for (const EtProgram &p : m_shownPrograms)
        out << m_cardFor.value(p.name);
    return out;
}

// Compares the controller's state with what the widgets hold and touches only what differs, so
// typing another letter that leaves the matches unchanged moves no card or row. Without a
// controller everything stays as it is.
void WorkoutsScreen::refresh()
{
    EmberTideController *c = EmberTideScope::read(this);
    if (!c)
        return;
    for (EtFilterChip *chip : m_chips) {
        const bool selected = chip->config().label == c->filter();
        // Moving from one filter to another reconfigures just two chips, the old one and the new
        // one.
        if (chip->config().selected != selected) {
            EtFilterChipConfig cfg = chip->config();
            cfg.selected = selected;
            chip->setConfig(cfg);
        }
    }

    const QList<EtProgram> programs = c->programs();
    // The m_built test forces the first pass. Without it an empty first result would equal the
    // empty m_shownPrograms, and showPrograms() would not run to hide the carousel and show the
    // message.
    if (!m_built || programs != m_shownPrograms)
        showPrograms(programs);
    // Kept apart from the test above because the query can change while the list stays empty:
    // going from "xx" to "xxy" changes no member, yet the message must quote the new query.
    if (programs.isEmpty())
        m_noPrograms->setConfig(noMatch(QStringLiteral("programs"), c->query()));

    const QList<EtWorkout> sessions = c->sessions();
    if (!m_built || sessions != m_shownSessions)
        showSessions(sessions);
    // The controller works out each subtitle, so comparing the sessions does not cover it. It is
    // checked on every pass for the sessions shown; a hidden row catches up in the pass that shows
    // it again.
    for (const EtWorkout &w : sessions) {
        EtMealRow *row = m_rowFor.value(w.name);
        const QString subtitle = c->sessionSubtitle(w);
        if (row && row->config().subtitle != subtitle) {
            EtMealRowConfig cfg = row->config();
            cfg.subtitle = subtitle;
            row->setConfig(cfg);
        }
    }
    if (sessions.isEmpty())
        m_noSessions->setConfig(noMatch(QStringLiteral("sessions"), c->query()));
    m_built = true;
}

void WorkoutsScreen::showPrograms(const QList<EtProgram> &programs)
{
    m_shownPrograms = programs;
    ++m_programBuilds;
    // Holding the names in a set makes the loop over the cards one lookup each instead of a search
    // through the programs.
    QSet<QString> shown;
    for (const EtProgram &p : programs)
        shown.insert(p.name);
    for (auto it = m_cardFor.cbegin(); it != m_cardFor.cend(); ++it)
        it.value()->setVisible(shown.contains(it.key()));
    // Runs after the visibility changes, so refit() meets the cards in their new state. If the
    // content is missing or is not a Carousel, the cast gives null and the step is skipped.
    if (auto *carousel = qobject_cast<Carousel *>(m_programsBleed->content()))
        carousel->refit();
    m_programsBleed->setVisible(!programs.isEmpty());
    m_noPrograms->setVisible(programs.isEmpty());
}

// Empties the layout and fills it again, with the wanted rows first. For rows A, B, C and the
// sessions C, A the layout ends as C, A, B, with B hidden and m_rows holding C, A.
void WorkoutsScreen::showSessions(const QList<EtWorkout> &sessions)
{
    m_shownSessions = sessions;
    ++m_sessionBuilds;
    QList<EtMealRow *> order;
    for (const EtWorkout &w : sessions)
        if (EtMealRow *row = m_rowFor.value(w.name))
            order << row;
    // Back into the list in the new order; the others wait hidden at its end.
    while (m_sessionList->count() > 0)
        delete m_sessionList->takeAt(0);
    // Deleting the layout items above did not delete the rows, as a layout item does not own its
    // widget. Adding them again only sets their order.
    for (EtMealRow *row : order)
        m_sessionList->addWidget(row);
    // The const view keeps the hash from detaching during the loop. A hash has no fixed order,
    // which does not matter here because these rows are hidden.
    for (EtMealRow *row : std::as_const(m_rowFor))
        if (!order.contains(row)) {
            row->hide();
            m_sessionList->addWidget(row);
        }
    // Needed for rows still hidden from construction or from an earlier filter, and done once
    // every row has its place.
    for (EtMealRow *row : order)
        row->show();
    m_rows = order;
    m_noSessions->setVisible(sessions.isEmpty());
}

// ---- sort sheet

void sortSheet(QWidget *context)
{
    EmberTideController *c = EmberTideScope::read(context);
    if (!c)
        return;
    // Read once, before the tiles are made: no mark changes while the sheet is open, as a tap sets
    // the filter and then closes the sheet.
    const QString current = c->filter();
    // Read with the same index as filterOptions(), so it needs an entry for each option, in the
    // same order.
    static const QStringList icons{QStringLiteral("apps_rounded"), QStringLiteral("accessibility_new_outlined"),
                                   QStringLiteral("schedule_outlined"), QStringLiteral("signal_cellular_alt_rounded")};
    QList<QWidget *> views;
    QPointer<EmberTideController> controller(c);
    for (int i = 0; i < filterOptions().size(); ++i) {
        const QString option = filterOptions()[i];
        const bool on = option == current;
        auto *mark = new Glyph(on ? QStringLiteral("radio_button_checked_rounded") : QStringLiteral("radio_button_off_rounded"),
                               20, on ? &EmberTideColors::primary : &EmberTideColors::inkSubtle);
        // Only the title differs for filterAll; the object name and the value passed to
        // setFilter() keep the option itself.
        auto *tile = new EtSettingsTile({.icon = icons[i],
                                         .title = option == EmberTideController::filterAll ? QStringLiteral("Recommended") : option,
                                         .unread = false,
                                         .trailing = mark});
        tile->setObjectName(QStringLiteral("etSort-") + option);
        QPointer<EtSettingsTile> self(tile);
        EtSettingsTileConfig cfg = tile->config();
        // The filter is set before the pop. The tile is tested only after setFilter() returns, so
        // one destroyed in the meantime is not used to find the navigator.
        cfg.onTap = [self, controller, option] {
            if (controller)
                controller->setFilter(option);
            if (self)
                if (Navigator *nav = Navigator::of(self))
                    nav->pop();
        };
        tile->setConfig(cfg);
        views << tile << workoutsGap(8);
    }
    sheet(context, views, QStringLiteral("Sort sessions"));
}

// ---- ProgramsScreen

ProgramsScreen::ProgramsScreen(QWidget *parent) : Scaffold(parent)
{
    setObjectName(QStringLiteral("etPrograms"));
    auto *page = new Page(false, this);
    page->add(new BackHeader({QStringLiteral("Curated Programs")}));
    page->addGap(20);
    // These cards are separate from the tab's, because a widget has one parent and cannot stand in
    // both places. Their tap handlers come from programCard() as well.
    for (const EtProgram &p : EtData::programs()) {
        EtProgramCard *card = programCard(p, 0);
        page->add(card);
        page->addGap(24);
        m_cards << card;
    }
    setBody(page);
}

}  // namespace EmberTide
