#pragma once
// The live demos of the three animation recipes: typewriter, shimmering word mark, like button.
// Colours and text styles come from the app's theme in scope; the copy is canned sample content.

#include "core/design/tappable.h"
#include "toolkit/view.h"

#include <QElapsedTimer>
#include <QLinearGradient>
#include <QStringList>
#include <QTimer>

class AnimationController;

// Types its phrases one character per 60 ms tick with a cursor that blinks every eighth tick, and moves
// on to the next phrase at a tick whose count is a multiple of 30. Ticks count whole periods of a
// monotonic clock, so a late tick skips counts. The timer runs while the view is shown.
class TypewriterRecipeDemo : public View {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPeriod{60};
    static const QStringList &phrases();

    explicit TypewriterRecipeDemo(QWidget *parent = nullptr);

    int phraseIndex() const { return m_phrase; }
    int shownCharacters() const { return m_shown; }
    bool cursorVisible() const { return m_cursor; }
    // The line as shown: the typed part, then the cursor or a space.
    QString shownText() const;
    // One tick with count t (1 at the first).
    void tick(qint64 t);
    bool isTicking() const { return m_timer.isActive(); }

    QSize sizeHint() const override;

protected:
    void firstShown() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont lineFont() const;

    int m_phrase = 0;
    int m_shown = 0;
    bool m_cursor = true;
    qint64 m_lastTick = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// "Larkspan Pro" in white seen through a moving gradient mask, on one repeating 2 s controller.
class ShimmerTextRecipeDemo : public View {
    Q_OBJECT
public:
    static inline const QString kWordMark = QStringLiteral("Larkspan Pro");

    explicit ShimmerTextRecipeDemo(QWidget *parent = nullptr);

    AnimationController *controller() const { return m_controller; }
    // The mask across the text's box at controller value v: from x = 4v - 3 to 4v - 1, where -1 is the
    // box's left edge and +1 its right, with the end colours continuing outside.
    static QLinearGradient gradientFor(const QRectF &box, double v, const QColor &primary, const QColor &tertiary);
    QRectF textBox() const;

    QSize sizeHint() const override;

protected:
    void firstShown() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont wordFont() const;

    AnimationController *m_controller;
};

// A heart that pops with an elastic scale whenever it is toggled, over a count that slides to its new
// value. The whole column is one tap target.
class LikeButtonRecipeDemo : public Tappable {
    Q_OBJECT
public:
    static inline const QColor kPink = QColor(0xFFE91E63);
    static constexpr std::chrono::milliseconds kPopDuration{450};
    static constexpr std::chrono::milliseconds kSlideDuration{200};

    explicit LikeButtonRecipeDemo(QWidget *parent = nullptr);

    bool liked() const { return m_liked; }
    int count() const { return m_count; }
    void toggle();
    // The heart's scale now, 0.6 to 1.
    qreal heartScale() const;
    AnimationController *popController() const { return m_pop; }
    AnimationController *slideController() const { return m_slide; }

    QSize sizeHint() const override;

protected:
    void activate() override;
    void firstShown() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont countFont() const;

    bool m_liked = false;
    int m_count = 128;
    int m_previousCount = 128;
    AnimationController *m_pop;
    AnimationController *m_slide;
};
