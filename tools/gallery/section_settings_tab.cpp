// The settings tab: signed out and signed in, with the version footer loaded, at the sidebar layout's
// pane width (1016) and at 400 x 760; Arabic at 400.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/settings/account_section.h"
#include "presentation/settings/settings_tab.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "presentation/page/page_scroll_view.h"

namespace {

QWidget *settingsTabTabWindow(QSize size, std::optional<Me> me, bool scrolledDown, const QString &language = {})
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (!language.isEmpty()) {
        L10nContext::attach(w, LocaleController::fromLanguageTag(language));
        if (language == QLatin1String("ar"))
            w->setLayoutDirection(Qt::RightToLeft);
    }
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator;
    column->addWidget(nav);
    SettingsTab *tab = nullptr;
    QCoro::Task<QVariant> first = nav->push(Route::page([&tab] { return tab = new SettingsTab; }));
    Q_UNUSED(first);
    if (auto *account = tab->findChild<AccountSection *>())
        account->showFixture(std::move(me), false, false);
    tab->footer()->showFixture(QStringLiteral("default"), QStringLiteral("1.4.0"), QStringLiteral("112"));
    if (scrolledDown) {
        // Just before the capture, once every row has its final height: the end of the page, where
        // the footer is. Scrolled earlier, rows that grow afterwards push the footer out of view.
        QPointer<SettingsTab> shown(tab);
        galleryWaitFor(tab, [shown] {
            QScrollBar *bar = shown->scrollView()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return bar->maximum() > 0;
        });
    }
    return w;
}

QWidget *settingsTabCaptioned(const QString &caption, QWidget *w) { return galleryColumn({new GalleryCaption(caption), w}); }

const Me kSettingsTabAnn{QStringLiteral("u-1"), QStringLiteral("ann.nguyen@example-studio.test")};

const GalleryRegistration settingsTab(QStringLiteral("settings-tab"), 1199, [] {
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Settings tab"), true),
         settingsTabCaptioned(QStringLiteral("Signed out, pane 1016 x 1500"), settingsTabTabWindow(QSize(1016, 1500), std::nullopt, false)),
         galleryRow({settingsTabCaptioned(QStringLiteral("Signed in, 400 x 760"), settingsTabTabWindow(QSize(400, 760), kSettingsTabAnn, false)),
                     settingsTabCaptioned(QStringLiteral("The end of the page and the footer, 400 x 760"),
                               settingsTabTabWindow(QSize(400, 760), kSettingsTabAnn, true)),
                     settingsTabCaptioned(QStringLiteral("Arabic, 400 x 760"), settingsTabTabWindow(QSize(400, 760), std::nullopt, false,
                                                                            QStringLiteral("ar")))},
                    32)},
        24);
});

}  // namespace
