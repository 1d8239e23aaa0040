#pragma once
// A header that opens and closes the content below it.

#include "toolkit/view.h"

#include <QPointer>
#include <chrono>

class AnimationController;
class QVBoxLayout;

// The content starts closed and is revealed from the top as the animation runs to 1; an arrow at the
// header's end turns with it.
class ExpansionWidget : public View {
    Q_OBJECT
public:
    explicit ExpansionWidget(QWidget *header, QWidget *content,
                             std::chrono::milliseconds duration = std::chrono::milliseconds(300),
                             QWidget *parent = nullptr);

    QWidget *header() const { return m_header; }
    QWidget *content() const { return m_content; }
    // The trailing arrow that turns with the animation.
    QWidget *arrow() const { return m_arrow; }
    AnimationController *controller() const { return m_controller; }
    // The curved value: ease-in opening, ease-out closing.
    double animationValue() const;
    // The content's full height at the current width.
    int contentHeight() const;
    bool isExpanded() const;

    // What a tap on the header does: open from rest, else close (also mid-run).
    void toggle();

protected:
    void firstShown() override;

private:
    class Arrow;
    class HeaderArea;
    class ContentClip;

    std::chrono::milliseconds m_duration;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_content;
    ContentClip *m_clip;
    QWidget *m_arrow = nullptr;
    AnimationController *m_controller = nullptr;
};
