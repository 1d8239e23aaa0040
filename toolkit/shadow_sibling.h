#pragma once
// A widget drawn just beneath another, in the same parent, over an area that reaches past the other's
// edges: a shadow with no graphics effect over the widget it belongs to, so that widget's content is
// not drawn once more for it and its children may keep effects of their own. It follows that widget's
// parent, place, stacking and showing by itself.

#include <QPointer>
#include <QWidget>
#include <functional>

class ShadowSibling : public QWidget {
public:
    // Where the shadow may paint, in the owner's coordinates; empty for none.
    using Area = std::function<QRect()>;
    // Paints with the painter in the owner's coordinates.
    using Paint = std::function<void(QPainter &)>;

    // The owner deletes it while whole: the callbacks read the owner.
    ShadowSibling(QWidget *owner, Area area, Paint paint);

    // Places it again and repaints it, for a change the owner's own events do not show.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Takes the owner's parent and the place beneath it, then its area.
    void follow();
    // Takes the owner's area and whether it shows.
    void place();

    QPointer<QWidget> m_owner;
    Area m_area;
    Paint m_paint;
};
