#pragma once
// A shell as the user meets it: in a window of a given size, under a UI style, a brightness and a
// language, on its own preference file; and what the user sees of it (where a page's content starts,
// the colour under a point).

#include "app_shell_harness.h"

#include "core/design/lark_backdrop.h"
#include "core/design/style_themes.h"
#include "core/holder_harness.h"
#include "core/l10n_context.h"
#include "core/ui_style_cubit.h"
#include "presentation/shell/sidebar_layout.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <memory>

struct ShellLook {
    UiStyle style = UiStyle::adaptive;
    Brightness brightness = Brightness::light;
    QString language = QStringLiteral("en");
};

struct ShellWindow {
    explicit ShellWindow(QSize size = QSize(1280, 820), ShellLook look = {})
        : look(look), cubit(std::make_unique<UiStyleCubit>(nullptr))
    {
        AppShell::usePreferenceStore(prefs.store.get());
        h = std::make_unique<AppShellHarness>(size, [this](QWidget *root) {
            Scope<ThemeData>::attach(root, StyleThemes::of(this->look.style, this->look.brightness,
                                                           this->look.brightness == Brightness::light
                                                               ? QColor(0xFFE8623A)
                                                               : QColor(0xFFFF7A4D)));
            L10nContext::attach(root, Locale(this->look.language));
            if (this->look.language == QLatin1String("ar"))
                root->setLayoutDirection(Qt::RightToLeft);
            StateProvider::provide(root, cubit.get());
            try {
                awaitTask(cubit->select(this->look.style));
            } catch (...) {
            }
        });
        if (!QTest::qWaitForWindowExposed(h->root.get()))
            qWarning("shell window not exposed");
    }
    ~ShellWindow()
    {
        h.reset();
        AppShell::usePreferenceStore(nullptr);
    }

    AppShell *shell() const { return h->shell; }
    QWidget *root() const { return h->root.get(); }
    ShellSidebarLayout *sidebarLayout() const
    {
        return qobject_cast<ShellSidebarLayout *>(h->shell->currentLayout());
    }
    Navigator *content() const { return h->shell->contentNavigator(); }
    // The page on top of the content pane, else on top of the root navigator; null on the shell page.
    QWidget *topPage() const
    {
        if (Navigator *nav = content(); nav && nav->depth() > 1)
            return nav->currentRoute()->content();
        return h->topPage();
    }
    // Waits until a pushed page has settled on top.
    bool settled() const
    {
        return QTest::qWaitFor([this] {
            QWidget *page = topPage();
            return page && page->isVisible() && page->mapTo(root(), QPoint(0, 0)).x() >= 0
                   && page->mapTo(root(), QPoint(0, 0)) == pageOrigin(page);
        });
    }
    // Where a settled page sits: the top left of the navigator that shows it.
    QPoint pageOrigin(QWidget *page) const
    {
        Navigator *nav = Navigator::of(page);
        return nav ? nav->mapTo(root(), QPoint(0, 0)) : QPoint();
    }
    QImage shot() const { return root()->grab().toImage(); }
    QColor colourAt(QWidget *w, QPoint local) const
    {
        return shot().pixelColor(w->mapTo(root(), local) * root()->devicePixelRatioF());
    }

    ShellLook look;
    PrefsHarness prefs;
    std::unique_ptr<UiStyleCubit> cubit;
    std::unique_ptr<AppShellHarness> h;
};

// The top edge, in the window, of the first thing a page shows: its topmost visible leaf widget that
// draws something (text, a control), not the frames and scroll areas around it.
inline int firstContentTop(QWidget *page, QWidget *root, const QList<QWidget *> &bars = {})
{
    int top = INT_MAX;
    const QList<QWidget *> all = page->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || !w->findChildren<QWidget *>().isEmpty())
            continue;
        bool inBar = false;
        for (QWidget *bar : bars)
            inBar = inBar || bar == w || bar->isAncestorOf(w);
        // The page's backdrop fills it all and shows nothing but the canvas.
        if (inBar || qobject_cast<QScrollBar *>(w) || qobject_cast<LarkBackdrop *>(w))
            continue;
        // Scrolled out of view above the viewport does not count; nothing has scrolled here.
        top = std::min(top, w->mapTo(root, QPoint(0, 0)).y());
    }
    return top;
}
