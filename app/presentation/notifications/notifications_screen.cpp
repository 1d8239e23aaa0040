#include "presentation/notifications/notifications_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

NotificationsScreen::NotificationsScreen(QWidget *parent)
    : StandInPage(Kind::pushedPage, [](const QWidget *context) {
          const AppLocalizations &t = l10n(context);
          return StandInContent{QString(), t.notifTitle(), {}};
      }, parent)
{
    setObjectName(QStringLiteral("notificationsScreen"));
}

QCoro::Task<void> NotificationsScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    std::unique_ptr<Route> route = Route::page([] { return new NotificationsScreen; }, QStringLiteral("notifications"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}
