// The alert watch over a backend that answers anything: the input is its answers, one between NUL
// bytes, taken in the order the watch asks (the workspace list, each workspace's events page by page,
// this computer's switch where there is news), over several rounds. "401" refuses the session, "500"
// fails the call, anything else is read as the JSON answer by the app's own readers. Whatever comes:
// no event is handed on twice, a catch-up round shows nothing on the desktop, every refusal stops
// the watch, a failed call costs no mark, and the marks stay within their cap.
#include "data/models/format_exception.h"
#include "data/models/workspace_detail.h"
#include "data/services/alert_watch.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "fuzz_support.h"

#include <QJsonDocument>
#include <stdexcept>

namespace {

struct Backend {
    QList<QByteArray> answers;
    qsizetype next = 0;
    bool refused = false;         // a call of this round was refused
    bool listed = false;          // the list of this round came
    QSet<QString> failed;         // workspaces whose call failed this round

    QJsonObject take()
    {
        if (next >= answers.size())
            throw std::runtime_error("no answer");
        const QByteArray answer = answers[next++];
        if (answer == "401") {
            refused = true;
            throw WorkspaceException::sessionExpired();
        }
        if (answer == "500")
            throw WorkspaceException(QStringLiteral("Request failed (500)"), false);
        const QJsonDocument doc = QJsonDocument::fromJson(answer);
        if (!doc.isObject())
            throw std::runtime_error("not a JSON object");
        return doc.object();
    }
};

QString describe(const AlertMarks &marks) { return marks.toText(); }

// Coroutines of their own, not lambdas: g++ 12 gives two coroutine lambdas of one function one name.
QCoro::Task<QList<Workspace>> listFrom(Backend *backend)
{
    const QJsonObject answer = backend->take();
    QList<Workspace> list = WorkspaceService::requiredWorkspaces(answer);
    backend->listed = true;
    co_return list;
}

QCoro::Task<QList<AlertEvent>> eventsFrom(Backend *backend, QString workspaceId, int limit)
{
    try {
        co_return WorkspaceService::requiredEvents(backend->take(), limit);
    } catch (...) {
        backend->failed.insert(workspaceId);
        throw;
    }
}

QCoro::Task<std::optional<bool>> alertsOnFrom(Backend *backend, QString workspaceId)
{
    try {
        const WorkspaceDetail detail = WorkspaceDetail::fromJson(backend->take(), QByteArray());
        for (const OwnerDevice &device : detail.devices) {
            if (device.code == QLatin1String("HERE"))
                co_return device.userAlerts;
        }
        co_return std::nullopt;
    } catch (...) {
        backend->failed.insert(workspaceId);
        throw;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    larkfuzz::app();
    Backend backend;
    backend.answers = larkfuzz::parts(larkfuzz::bytes(data, size));

    AlertWatch watch;
    watch.setOnlineSource([] { return true; });
    watch.setFrontSource([] { return false; });
    AlertWatch::Source source;
    source.list = [&backend] { return listFrom(&backend); };
    source.events = [&backend](QString workspaceId, int limit) { return eventsFrom(&backend, workspaceId, limit); };
    source.alertsOn = [&backend](QString workspaceId) { return alertsOnFrom(&backend, workspaceId); };
    watch.setSource(std::move(source));

    QSet<QString> delivered;
    bool caughtUp = false;
    AlertWatch::Sink sink;
    sink.deliver = [&](const QList<AlertWatch::Delivery> &deliveries) {
        for (const AlertWatch::Delivery &d : deliveries) {
            const QString key = d.workspaceId + QChar(0) + d.event.id;
            FUZZ_CHECK(!delivered.contains(key), d.workspaceId + u' ' + d.event.id);
            delivered.insert(key);
            FUZZ_CHECK(caughtUp || !d.notify, QStringLiteral("a catch-up round notified ") + d.event.id);
        }
    };
    watch.setSink(std::move(sink));

    AlertMarks before;
    auto checkRound = [&] {
        const AlertMarks &after = watch.marks();
        if (backend.refused) {
            FUZZ_CHECK(!watch.isWatching(), QStringLiteral("refused, still watching"));
            return;
        }
        if (!backend.listed)
            FUZZ_CHECK(after == before, describe(before) + QStringLiteral(" -> ") + describe(after));
        for (const QString &id : std::as_const(backend.failed)) {
            const AlertMarks::Workspace *was = before.find(id);
            const AlertMarks::Workspace *now = after.find(id);
            FUZZ_CHECK(bool(was) == bool(now), id);
            if (was)
                FUZZ_CHECK(was->ids == now->ids, id);
        }
        for (const QString &id : after.workspaceIds())
            FUZZ_CHECK(after.find(id)->ids.size() <= AlertMarks::kIdsPerWorkspace, id);
        if (backend.listed)
            caughtUp = true;
    };

    constexpr int kRounds = 8;
    // The first round runs as the watch starts; every answer here is ready, so each round ends
    // before the call that started it returns.
    watch.watch(1, AlertMarks());
    checkRound();
    for (int round = 1; round < kRounds && watch.isWatching() && backend.next < backend.answers.size(); ++round) {
        before = watch.marks();
        backend.listed = false;
        backend.failed.clear();
        QCoro::Task<void> polling = watch.pollNow();
        Q_UNUSED(polling);
        checkRound();
    }
    return 0;
}
