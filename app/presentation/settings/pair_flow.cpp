#include "presentation/settings/pair_flow.h"

#include "core/l10n_context.h"
#include "data/models/push_message.h"
#include "data/services/push_notification_service.h"
#include "toolkit/navigator.h"
#include "toolkit/view_guard.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
PairFlow::Runner &runner()
{
    static PairFlow::Runner r;
    return r;
}

// The workspace name is the backend's text: shown as plain text only.
QWidget *confirmBox(const std::optional<QString> &workspace, const QString &inviter)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("pairConfirm"));
    const AppLocalizations &t = l10n(box);
    auto *column = new QVBoxLayout(box);
    auto *title = new QLabel(t.pairConfirmTitle(workspace.value_or(t.navWorkspace())), box);
    title->setObjectName(QStringLiteral("pairConfirmTitle"));
    title->setTextFormat(Qt::PlainText);
    auto *body = new QLabel(inviter.isEmpty() ? t.pairConfirmBody() : t.pairConfirmBodyInvited(inviter), box);
    body->setObjectName(QStringLiteral("pairConfirmBody"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(body);
    auto *row = new QHBoxLayout;
    auto *cancel = new QPushButton(t.cancel(), box);
    cancel->setObjectName(QStringLiteral("decline"));
    auto *add = new QPushButton(t.pairAddDevice(), box);
    add->setObjectName(QStringLiteral("confirm"));
    row->addWidget(cancel);
    row->addWidget(add);
    column->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, box, [box] {
        if (Navigator *nav = Navigator::of(box))
            nav->pop(false);
    });
    QObject::connect(add, &QPushButton::clicked, box, [box] {
        if (Navigator *nav = Navigator::of(box))
            nav->pop(true);
    });
    return box;
}

QCoro::Task<bool> previewThenPair(QWidget *context, QString token)
{
    ViewGuard alive(context);
    PushNotificationService &push = PushNotificationService::instance();
    QCoro::Task<QJsonObject> previewing = push.previewPairing(token);
    const QJsonObject preview = co_await std::move(previewing);
    if (!alive)
        co_return false;
    const QJsonValue name = preview.value(QStringLiteral("workspace")).toObject().value(QStringLiteral("name"));
    const std::optional<QString> workspace =
        name.isUndefined() || name.isNull() ? std::nullopt : std::optional<QString>(PushMessage::textOf(name));
    const QString inviter = preview.value(QStringLiteral("invitedBy")).toString();

    Navigator *nav = Navigator::rootOf(context);
    if (!nav)
        co_return false;
    std::unique_ptr<Route> route = Route::dialog([workspace, inviter] { return confirmBox(workspace, inviter); });
    QCoro::Task<QVariant> asking = nav->push(std::move(route));
    const QVariant answer = co_await std::move(asking);
    if (!alive || answer.typeId() != QMetaType::Bool || !answer.toBool())
        co_return false;

    QCoro::Task<QJsonObject> pairing = push.pair(token);
    co_await std::move(pairing);
    // The success dialog comes with the pairing screens.
    co_return true;
}
} // namespace

QCoro::Task<bool> PairFlow::run(QWidget *context, QString token)
{
    if (runner())
        return runner()(context, std::move(token));
    return previewThenPair(context, std::move(token));
}

void PairFlow::setRunnerForTests(Runner runner_)
{
    runner() = std::move(runner_);
}
