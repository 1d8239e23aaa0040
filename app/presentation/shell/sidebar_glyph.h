#pragma once
// The painted sidebar icon: a rounded outline split by a divider, its left part filled when open.

#include "toolkit/view.h"

#include <QColor>

class SidebarGlyph : public View {
    Q_OBJECT
public:
    static constexpr int kWidth = 19;
    static constexpr int kHeight = 16;

    explicit SidebarGlyph(bool open = false, QWidget *parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The icon colour in effect where the glyph stands (muted ink inside a toolbar button).
    QColor color() const;

    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

    // Draws the glyph into a 19 x 16 box at the origin.
    static void paintGlyph(QPainter &painter, const QColor &color, bool open);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open;
};
