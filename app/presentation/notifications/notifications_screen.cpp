#include "presentation/notifications/notifications_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QVBoxLayout>

NotificationsScreen::NotificationsScreen(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("notificationsScreen"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(l10n(this).notifTitle(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    column->addStretch();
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
