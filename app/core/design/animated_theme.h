#pragma once
// Puts a theme above a subtree and blends into each new one over 200 ms, linearly.

#include "core/design/theme_data.h"

#include <QObject>
#include <QPointer>
#include <chrono>

class AnimationController;
class QWidget;

class AnimatedTheme : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{200};

    // A child of root; the first theme shows at once.
    AnimatedTheme(QWidget *root, ThemeData initial);

    // An equal theme changes nothing; another one blends in from what shows now.
    void setTheme(const ThemeData &theme);
    // Shows the theme at once, cutting off a blend.
    void jumpTo(const ThemeData &theme);

    const ThemeData &target() const { return m_to; }
    // What the subtree sees now.
    ThemeData current() const;
    bool isAnimating() const;

private:
    void apply();

    QPointer<QWidget> m_root;
    ThemeData m_from;
    ThemeData m_to;
    AnimationController *m_controller;
};
