#pragma once
// The session screen: a workout's exercises with one chip per set to tick, the progress of the sets,
// and the floating "Finish Workout" button (disabled until a set is done). Finishing counts the
// workout, closes the screen and says so in a snack bar; leaving otherwise discards the ticks.

#include "et_card.h"
#include "et_frame.h"
#include "et_pressable.h"
#include "et_static_card.h"
#include "et_records.h"

#include "core/design/shown_value.h"

class EtButton;
class EtProgressBar;
class EtText;

namespace EmberTide {

// One set: a pill that turns primary with a check when done.
class SetChip : public PressFeedback {
    Q_OBJECT
public:
    SetChip(int exercise, int set, const QString &exerciseName, std::function<void()> onTap, QWidget *parent = nullptr);

    void setDone(bool done);
    bool isDone() const { return m_done; }
    // As painted now, from the palette in scope.
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    qreal cornerRadius() const override { return height() / 2.0; }
    void paintEvent(QPaintEvent *event) override;

private:
    QString label() const;

    int m_set;
    bool m_done = false;
    ShownValue<double> m_fill;  // 0 sunken, 1 primary
};

// The exercise's number, or a check on positive once every set is done.
class NumberBox : public View {
    Q_OBJECT
public:
    NumberBox(int index, QWidget *parent = nullptr);
    void setAllDone(bool done);
    bool allDone() const { return m_done; }
    QColor fillColor() const;
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    bool m_done = false;
    ShownValue<double> m_fill;  // 0 sunken, 1 positive
};

// Not tappable: a static card, so its set chips keep their own press effects.
struct ExerciseParts;

class ExerciseCard : public StaticCard {
    Q_OBJECT
public:
    ExerciseCard(int index, const EtExercise &exercise, const QList<bool> &done, std::function<void(int)> onToggle,
                 QWidget *parent = nullptr);

    void setDone(const QList<bool> &done);
    NumberBox *numberBox() const { return m_box; }
    QList<SetChip *> chips() const { return m_chips; }

private:
    ExerciseCard(ExerciseParts parts, int index, const QList<bool> &done, QWidget *parent);

    NumberBox *m_box;
    QList<SetChip *> m_chips;
};

class SessionScreen : public Scaffold {
    Q_OBJECT
public:
    SessionScreen(EtWorkout workout, bool today, QWidget *parent = nullptr);

    const EtWorkout &workout() const { return m_workout; }
    bool isToday() const { return m_today; }
    // The ticked sets, per exercise.
    const QList<QList<bool>> &done() const { return m_done; }
    int completed() const;

    BackHeader *header() const { return m_header; }
    EtText *setsText() const { return m_sets; }
    EtProgressBar *progress() const { return m_progress; }
    QList<ExerciseCard *> cards() const { return m_cards; }
    EtButton *finishButton() const { return m_button; }

    void toggle(int exercise, int set);
    void finish();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void refresh();
    void placeButton();

    EtWorkout m_workout;
    bool m_today;
    QList<QList<bool>> m_done;
    BackHeader *m_header;
    EtText *m_sets;
    EtProgressBar *m_progress;
    QList<ExerciseCard *> m_cards;
    EtButton *m_button;
};

}  // namespace EmberTide
