#pragma once
// The Workouts tab (search, filter chips, the curated programs, the routine card and the sessions),
// its sort sheet, and the full list of programs. The tab updates in place on every controller change:
// the search field is never rebuilt while typing, and only a list whose members change is rebuilt.

#include "et_frame.h"
#include "et_records.h"

#include <QHash>
#include <QPointer>

class EtCard;
class EtFilterChip;
class EtMealRow;
class EtProgramCard;
class EtSearchField;
class EtSectionHeader;
class EtText;
class QVBoxLayout;
class TextEditingController;

namespace EmberTide {

class WorkoutsScreen : public Page {
    Q_OBJECT
public:
    explicit WorkoutsScreen(QWidget *parent);

    TextEditingController *search() const { return m_search; }
    EtSearchField *searchField() const { return m_field; }
    QList<EtFilterChip *> chips() const { return m_chips; }
    EtSectionHeader *programsHeader() const { return m_programsHeader; }
    // The program carousel (hidden while no program matches) and its cards.
    Bleed *programsBleed() const { return m_programsBleed; }
    QList<EtProgramCard *> programCards() const;
    EtText *noPrograms() const { return m_noPrograms; }
    EtCard *routineCard() const { return m_routine; }
    EtSectionHeader *sessionsHeader() const { return m_sessionsHeader; }
    QList<EtMealRow *> sessionRows() const { return m_rows; }
    EtText *noSessions() const { return m_noSessions; }
    // How often each list changed its members or their order (the first showing included). The
    // cards and rows themselves are made once per program and session and only shown, hidden or
    // moved afterwards.
    int programBuilds() const { return m_programBuilds; }
    int sessionBuilds() const { return m_sessionBuilds; }

private:
    void refresh();
    void showPrograms(const QList<EtProgram> &programs);
    void showSessions(const QList<EtWorkout> &sessions);

    TextEditingController *m_search;
    EtSearchField *m_field;
    QList<EtFilterChip *> m_chips;
    EtSectionHeader *m_programsHeader;
    Bleed *m_programsBleed;
    EtText *m_noPrograms;
    EtCard *m_routine;
    EtSectionHeader *m_sessionsHeader;
    QVBoxLayout *m_sessionList;
    QList<EtMealRow *> m_rows;  // shown, in order
    QHash<QString, EtMealRow *> m_rowFor;
    QHash<QString, EtProgramCard *> m_cardFor;
    EtText *m_noSessions;
    QList<EtProgram> m_shownPrograms;
    QList<EtWorkout> m_shownSessions;
    bool m_built = false;
    int m_programBuilds = 0;
    int m_sessionBuilds = 0;
};

// One program card as the carousel and the programs list show it (width 0: the page's width).
EtProgramCard *programCard(const EtProgram &program, qreal width);

// "Sort sessions": the four options with a radio mark on the filter in force when it opened.
void sortSheet(QWidget *context);

// All four built-in programs, unfiltered, as wide as the page's content.
class ProgramsScreen : public Scaffold {
    Q_OBJECT
public:
    explicit ProgramsScreen(QWidget *parent);
    QList<EtProgramCard *> cards() const { return m_cards; }

private:
    QList<EtProgramCard *> m_cards;
};

}  // namespace EmberTide
