#include "presentation/settings/pair_flow.h"

#include "core/l10n_context.h"
#include "toolkit/navigator.h"

#include <QHBoxLayout>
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

QWidget *confirmBox()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("pairConfirm"));
    const AppLocalizations &t = l10n(box);
    auto *column = new QVBoxLayout(box);
    auto *title = new QLabel(t.pairAddDevice(), box);
    title->setTextFormat(Qt::PlainText);
    auto *body = new QLabel(t.pairConfirmBody(), box);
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

QCoro::Task<bool> confirmOnly(QWidget *context, QString)
{
    Navigator *nav = Navigator::rootOf(context);
    if (!nav)
        co_return false;
    // The preview and the pairing call join this once device pairing is in; until then only the
    // confirmation is asked and nothing is paired.
    std::unique_ptr<Route> route = Route::dialog([] { return confirmBox(); });
    QCoro::Task<QVariant> pushing = nav->push(std::move(route));
    co_await std::move(pushing);
    co_return false;
}
} // namespace

QCoro::Task<bool> PairFlow::run(QWidget *context, QString token)
{
    if (runner())
        return runner()(context, std::move(token));
    return confirmOnly(context, std::move(token));
}

void PairFlow::setRunnerForTests(Runner runner_)
{
    runner() = std::move(runner_);
}
