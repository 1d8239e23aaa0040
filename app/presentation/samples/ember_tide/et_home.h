#pragma once
// The Home tab: the greeting header, today's plan card with its menu, the nutrition focus card and
// the week's stats. Each card reads the controller and updates its texts and figures in place.

#include "et_card.h"
#include "et_frame.h"
#include "et_static_card.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>

class EtButton;
class EtMacroBar;
class EtMiniRing;
class EtOverline;
class EtStatBlock;
class EtText;

namespace EmberTide {

class Meta;
class MenuButton;
struct PlanParts;

// "Good morning" before 12, "Good evening" from 18 on, else "Good afternoon".
QString greeting(const QTime &time);
// "Monday, Sep 28".
QString dateLine(const QDate &date);

// Not tappable: a static card, so its button keeps its own press effect.
class TodayPlanCard : public StaticCard {
    Q_OBJECT
public:
    explicit TodayPlanCard(QWidget *parent);

    EtText *titleView() const { return m_title; }
    EtButton *button() const { return m_button; }
    MenuButton *menuButton() const { return m_menu; }
    Meta *exercisesMeta() const { return m_exercises; }
    Meta *minutesMeta() const { return m_minutes; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TodayPlanCard(PlanParts parts, QWidget *parent);
    void refresh();

    EtText *m_title;
    Meta *m_exercises;
    Meta *m_minutes;
    EtButton *m_button;
    MenuButton *m_menu;
};

class NutritionFocusCard : public EtCard {
    Q_OBJECT
public:
    explicit NutritionFocusCard(QWidget *parent);

    EtMiniRing *ring() const { return m_ring; }
    QList<EtMacroBar *> bars() const { return m_bars; }

private:
    void refresh();

    EtMiniRing *m_ring;
    QList<EtMacroBar *> m_bars;
};

// Three compact cards 12 apart: weight, workouts this week of 5, the streak. A layout, so the cards
// stay children of the page column and their shadows are not cut off.
class WeekStats : public QHBoxLayout {
    Q_OBJECT
public:
    explicit WeekStats(QWidget *column);

    QList<EtStatBlock *> blocks() const { return m_blocks; }

private:
    void refresh();

    QList<EtStatBlock *> m_blocks;
    QPointer<QWidget> m_reader;
};

class HomeScreen : public Page {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget *parent);

    TodayPlanCard *planCard() const { return m_plan; }
    NutritionFocusCard *nutritionCard() const { return m_nutrition; }
    WeekStats *weekStats() const { return m_stats; }

private:
    TodayPlanCard *m_plan;
    NutritionFocusCard *m_nutrition;
    WeekStats *m_stats;
};

}  // namespace EmberTide
