#pragma once
// The root view: turns theme mode, accent, locale and UI style into one app frame whose home is the shell.

#include "core/design/brightness.h"
#include "toolkit/view.h"

#include <QPointer>

class AnimatedTheme;
class Navigator;
class UiStyleCubit;
struct ThemeData;

// The platform brightness the views of a subtree see; the adaptive style makes it the theme's.
struct PlatformBrightness {
    Brightness value = Brightness::light;
    bool operator==(const PlatformBrightness &) const = default;

    // The nearest override above the widget, else the desktop's preference.
    static Brightness of(const QWidget *widget);
};

class LarkspanApp : public View {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Larkspan");

    // The holder is not owned and not closed here: start-up keeps it for the process.
    explicit LarkspanApp(UiStyleCubit *uiStyle, QWidget *parent = nullptr);
    ~LarkspanApp() override;

    UiStyleCubit *uiStyle() const { return m_uiStyle; }
    Navigator *navigator() const { return m_navigator; }
    // The one-point edge of the frameless window, in the theme's divider colour.
    QWidget *windowOutline() const { return m_outline; }
    AnimatedTheme *animatedTheme() const { return m_theme; }

    // The theme the frame shows for the current settings (light or dark as the mode says).
    ThemeData activeTheme() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void applyLocale();
    void applyBrightness(const ThemeData &theme);

    QPointer<UiStyleCubit> m_uiStyle;
    AnimatedTheme *m_theme = nullptr;
    Navigator *m_navigator = nullptr;
    QWidget *m_outline = nullptr;
};
