#pragma once
// The live demos of the engagement growth recipes: rating pre-prompt, referral invite, what's new,
// feedback form and streak card. Each is built without arguments on canned data.

#include "toolkit/view.h"

#include <QList>
#include <QString>

class LarkButton;
class LarkChip;
class LarkPrimaryButton;
class LarkSwitch;
class LarkText;
class LarkTextArea;

// Five stars scaled to the width; a rating above 0 shows the button that routes high and low apart.
class RateAppDemo : public View {
    Q_OBJECT
public:
    explicit RateAppDemo(QWidget *parent = nullptr);

    void setRating(int rating);
    int rating() const { return m_rating; }
    // The star row; star n (1 to 5) is at starRect(n) in its coordinates.
    QWidget *stars() const { return m_stars; }
    QRect starRect(int n) const;
    LarkPrimaryButton *button() const { return m_button; }

private:
    void apply();

    int m_rating = 0;
    QWidget *m_stars;
    LarkPrimaryButton *m_button;
};

// An inverted invite card with the code "LARK-4F2K", a copy button and the friends' progress.
class ReferralDemo : public View {
    Q_OBJECT
public:
    static constexpr auto kCode = "LARK-4F2K";
    static constexpr double kProgress = 0.6;

    explicit ReferralDemo(QWidget *parent = nullptr);

    LarkButton *copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LarkButton *m_copy;
};

// A what's-new sheet: heading, three feature rows and a Continue that does nothing.
class WhatsNewDemo : public View {
    Q_OBJECT
public:
    struct Row {
        QString icon;
        QString title;
        QString line;
    };
    static const QList<Row> &rows();

    explicit WhatsNewDemo(QWidget *parent = nullptr);
};

// Category chips, a message, an attachment switch and a Send that always thanks.
class FeedbackDemo : public View {
    Q_OBJECT
public:
    static const QStringList &categories();

    explicit FeedbackDemo(QWidget *parent = nullptr);

    int category() const { return m_category; }
    bool attach() const { return m_attach; }
    QList<LarkChip *> chips() const { return m_chips; }
    LarkTextArea *message() const { return m_message; }
    LarkSwitch *attachSwitch() const { return m_switch; }
    LarkPrimaryButton *sendButton() const { return m_send; }

private:
    void apply();

    int m_category = 0;
    bool m_attach = true;
    QList<LarkChip *> m_chips;
    LarkTextArea *m_message;
    LarkSwitch *m_switch;
    LarkPrimaryButton *m_send;
};

// A streak count, this week's check-ins (Monday first, four done whatever the date) and badges.
class StreakDemo : public View {
    Q_OBJECT
public:
    static constexpr int kDoneDays = 4;
    static const QStringList &badges();

    explicit StreakDemo(QWidget *parent = nullptr);

    LarkText *count() const { return m_count; }
    // The seven day views, Monday first; each says whether it is done through isDone().
    QList<QWidget *> days() const { return m_days; }
    static bool isDone(const QWidget *day);

private:
    LarkText *m_count;
    QList<QWidget *> m_days;
};
