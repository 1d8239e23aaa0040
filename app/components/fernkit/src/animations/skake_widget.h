#pragma once
// Shakes its child sideways on demand; callers trigger it through a ShakeKey.

#include "toolkit/view.h"

#include <QPointer>
#include <chrono>
#include <memory>

class AnimationController;
class ShakeWidget;

// Base of a view state that needs one animation controller, created on first use and disposed with it.
class AnimationControllerState {
public:
    virtual ~AnimationControllerState();
    AnimationControllerState(const AnimationControllerState &) = delete;
    AnimationControllerState &operator=(const AnimationControllerState &) = delete;

    AnimationController *animationController();

protected:
    AnimationControllerState() = default;
    // The duration the extending state asks for.
    virtual std::chrono::milliseconds animationDuration() const = 0;

private:
    std::unique_ptr<AnimationController> m_controller;
};

class ShakeWidgetState : public QObject, public AnimationControllerState {
    Q_OBJECT
public:
    explicit ShakeWidgetState(ShakeWidget *widget);
    ~ShakeWidgetState() override;

    // Plays one shake from rest; a call during a shake lets it run on to its end.
    void shake();
    // The sideways displacement now: sin(v * cycles * 2 pi) * amplitude.
    qreal offset();

protected:
    std::chrono::milliseconds animationDuration() const override;

private:
    void updateStatus();

    ShakeWidget *m_widget;
    QMetaObject::Connection m_statusConnection;
};

// A handle that reaches the state of the ShakeWidget it was given to; copies share it.
class ShakeKey {
public:
    ShakeKey();
    // Null until the widget has been shown, and again once it is gone.
    ShakeWidgetState *currentState() const;

private:
    friend class ShakeWidget;
    struct Slot {
        QPointer<ShakeWidgetState> state;
    };
    std::shared_ptr<Slot> m_slot;
};

struct ShakeConfig {
    qreal amplitude = 12;
    int cycles = 3;
    std::chrono::milliseconds duration{400};
};

class ShakeWidget : public View {
    Q_OBJECT
public:
    explicit ShakeWidget(QWidget *child, ShakeKey key = {}, ShakeConfig config = {}, QWidget *parent = nullptr);

    const ShakeConfig &config() const { return m_config; }
    QWidget *child() const { return m_child; }
    ShakeWidgetState *state() const { return m_state; }
    // The offset the child is drawn at now; 0 at rest.
    qreal currentOffset() const { return m_offset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void firstShown() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ShakeWidgetState;
    void applyOffset(qreal offset);

    QPointer<QWidget> m_child;
    ShakeKey m_key;
    ShakeConfig m_config;
    ShakeWidgetState *m_state = nullptr;
    qreal m_offset = 0;
    class OffsetEffect;
    OffsetEffect *m_effect = nullptr;
};
