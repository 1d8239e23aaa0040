#pragma once
// The notification bell of the shell, with a badge for the unread count of push messaging.

#include "toolkit/view.h"

class BellIcon : public View {
    Q_OBJECT
public:
    // Outlined for the desktop toolbar, filled for the classic tab layout's app bar.
    explicit BellIcon(qreal size, bool outlined, QWidget *parent = nullptr);

    int count() const { return m_count; }
    // The badge text for a count: empty at 0 (no badge), the digit below 10, "9+" from 10 on.
    static QString badgeText(int count);
    QString badgeText() const { return badgeText(m_count); }
    // Where the badge is drawn; empty when none.
    QRectF badgeRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setCount(int count);
    QRectF iconRect() const;
    QFont badgeFont() const;

    qreal m_size;
    bool m_outlined;
    int m_count = 0;
};
