#include "presentation/notifications/notification_detail_screen.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

namespace {
const QString kMessageId = QStringLiteral("_messageId");

QString textOf(const QVariant &value)
{
    return value.isValid() ? value.toString() : QString();
}

StandInContent contentOf(const NotificationDetailScreen::Message &message)
{
    StandInContent content{QString(), message.title, {}};
    if (!message.body.isEmpty())
        content.lines << message.body;
    for (const auto &[key, value] : message.data)
        content.lines << key + QStringLiteral(": ") + value;
    return content;
}
}  // namespace

NotificationDetailScreen::NotificationDetailScreen(Message message, QWidget *parent)
    : StandInPage(Kind::pushedPage, [message](const QWidget *) { return contentOf(message); }, parent),
      m_message(std::move(message))
{
    setObjectName(QStringLiteral("notificationDetail"));
}

NotificationDetailScreen::Message NotificationDetailScreen::messageFromPush(const QVariantMap &data,
                                                                            const QString &fallbackTitle)
{
    Message message;
    message.id = textOf(data.value(kMessageId));
    message.title = data.contains(QStringLiteral("title")) ? textOf(data.value(QStringLiteral("title"))) : fallbackTitle;
    message.body = textOf(data.value(QStringLiteral("body")));
    message.time = QDateTime::currentDateTime();
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it.key() != kMessageId)
            message.data.append({it.key(), textOf(it.value())});
    return message;
}

QCoro::Task<void> NotificationDetailScreen::openFromPush(QWidget *context, QVariantMap data)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return;
    // The stored inbox is looked up first once the device inbox exists.
    Message message = messageFromPush(data, l10n(context).notifFallbackTitle());
    std::unique_ptr<Route> route = Route::page([message] { return new NotificationDetailScreen(message); },
                                   QStringLiteral("notification_detail"));
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
}
