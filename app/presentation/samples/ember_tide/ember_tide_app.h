#pragma once
// The whole Ember Tide tracker as one embeddable view: its own controller, light and dark themes
// (built once), navigator (its first route shows the shell) and overlay host for snack bars, menus
// and sheets, so nothing it does reaches the host's navigation or messages. On every controller
// change only the theme is applied again; the scope, host and navigator stay, so pushed screens and
// open sheets survive. A back request (Escape, the mouse's Back button) pops the tracker's own
// screens first and passes on at its first screen.

#include "ember_tide_theme.h"

#include "core/design/brightness.h"
#include "toolkit/view.h"

#include <QDateTime>
#include <array>
#include <functional>
#include <optional>

class EmberTideController;
class Navigator;

class EmberTideApp : public View {
    Q_OBJECT
public:
    // onExit: a close button on every tab that calls it; none without. now: the tracker's today
    // (tests and the gallery pass one).
    explicit EmberTideApp(std::function<void()> onExit = {}, std::optional<QDateTime> now = std::nullopt,
                          QWidget *parent = nullptr);
    ~EmberTideApp() override;

    EmberTideController *controller() const { return m_controller; }
    Navigator *navigator() const { return m_navigator; }
    // Where the tracker's theme, scope and overlay host live.
    QWidget *root() const { return m_root; }
    // The brightness the tracker shows now.
    Brightness brightness() const { return m_applied; }
    // Pops a pushed screen; false at the first screen (the request is for the host then).
    bool handleBack();

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTheme();
    bool contains(const QObject *object) const;

    EmberTideController *m_controller;
    std::array<EmberTideTheme, 2> m_themes;  // light, dark
    QWidget *m_root = nullptr;
    Navigator *m_navigator;
    Brightness m_applied = Brightness::light;
    bool m_themed = false;
};
