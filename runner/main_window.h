#pragma once
// The one window: frameless, with the app's view reaching the top edge and the runner's own window buttons.

#include "engine/method_channel.h"
#include "runner/user_defaults.h"
#include "runner/window_actions.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace engine {
class ViewController;
}
class WindowButtons;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kContentSize{1280, 820};
    static constexpr QSize kMinimumSize{400, 600};
    static inline const QString kWindowChannel = QStringLiteral("larkspan/window");

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Where the window first opens on a screen with this free area: centred at its content size, or
    // made to fit a smaller screen (never below the minimum) with its top edge, which drags it, on the screen.
    static QRect initialFrame(const QRect &available);

    // Sets the window up once, in the fixed order the runner relies on (content, sizes, chrome,
    // window channel, press monitor, plugins).
    void awakeFromNib();

    bool overDragArea() const { return m_overDragArea; }
    void setOverDragArea(bool value) { m_overDragArea = value; }

    // Performs the desktop's title-bar double-click action.
    void titleBarDoubleClick();

    engine::ViewController *viewController() const { return m_viewController; }
    WindowButtons *windowButtons() const { return m_buttons; }

    // The window shows once the app has put its root view in, so its first frame is the app's own,
    // already in the stored theme; a start-up that never gets there shows the window after kShowAnyway.
    void setVisible(bool visible) override;
    static constexpr int kShowAnywayMs = 2000;
    WindowActions *actions() const { return m_actions.get(); }
    void setActions(std::unique_ptr<WindowActions> actions) { m_actions = std::move(actions); }
    void setUserDefaults(UserDefaults defaults) { m_defaults = std::move(defaults); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installWindowChannel();
    // The buttons sit at the leading edge of the app's view: the right when it runs right to left.
    void placeButtons();
    void followRoot(QWidget *root);

    bool m_overDragArea = false;
    engine::ViewController *m_viewController = nullptr;
    WindowButtons *m_buttons = nullptr;
    QPointer<QWidget> m_root;
    bool m_showPending = false;
    std::unique_ptr<WindowActions> m_actions;
    UserDefaults m_defaults;
};
