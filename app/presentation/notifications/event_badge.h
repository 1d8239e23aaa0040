#pragma once
// The small pill that names an event's kind (TRIAL, RENEWAL, REFUND, ...), toned by what it means.

#include "core/design/lark_colors.h"
#include "data/models/alert_event.h"

#include <QString>
#include <QWidget>

enum class BadgeTone { good, accent, bad, neutral };

struct BadgeDescription {
    bool checkMark = false;
    QString text;  // empty: no badge
    BadgeTone tone = BadgeTone::neutral;

    bool operator==(const BadgeDescription &) const = default;

    // By the event's label, or its type when the label is empty; labels compare exactly.
    static BadgeDescription of(const AlertEvent &event);
};

QColor toneColor(const LarkColors &colors, BadgeTone tone);

// Draws nothing when the event has no badge text. Rebuilt by setEvent.
class EventBadge : public QWidget {
public:
    explicit EventBadge(const AlertEvent &event, QWidget *parent = nullptr);

    void setEvent(const AlertEvent &event);
    const BadgeDescription &description() const { return m_badge; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont textFont() const;

    BadgeDescription m_badge;
};
