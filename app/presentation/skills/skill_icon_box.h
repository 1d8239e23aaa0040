#pragma once
// A skill's icon on a rounded ink square, in onInk; painted in one view.

#include "toolkit/view.h"

class SkillIconBox : public View {
    Q_OBJECT
public:
    SkillIconBox(const QString &icon, int side, qreal radius, qreal iconSize, QWidget *parent = nullptr);

    QString iconName() const { return m_icon; }
    QSize sizeHint() const override { return QSize(m_side, m_side); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    int m_side;
    qreal m_radius;
    qreal m_iconSize;
};
