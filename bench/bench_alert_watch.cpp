// One round of the desktop's alert watch over 10 workspaces, as the app runs it: each events answer
// decoded from its JSON text and read by the app's readers on a worker, as the workspace client does,
// then checked against the marks on the UI thread, and each new event turned into the push it stands
// for. Goal: at most 5 ms CPU on the UI thread (the CPU figure: the benchmark's own thread) a round,
// whether all 100 newest events of each workspace are new (which reads a second, deeper page) or none.
// Run as the app runs: with the local zone pinned at start-up.

#include "core/local_time_zone.h"
#include "data/models/push_message.h"
#include "data/services/alert_watch.h"
#include "data/services/workspace_service.h"
#include "plugins/client/remote_message.h"
#include "sales_fixture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWorkspaces = 10;

struct Fixture {
    QList<Workspace> workspaces;
    // workspace id and limit -> the events answer: the 100 new ones, then the 100 seen ones
    QHash<QString, QByteArray> answers;
    static QString keyOf(const QString &workspaceId, int limit) { return workspaceId + u'/' + QString::number(limit); }
    AlertMarks seen;                     // the 100 older ones of each workspace
    Fixture()
    {
        const QDateTime start = SalesFixture::start();
        for (int w = 0; w < kWorkspaces; ++w) {
            Workspace workspace;
            workspace.id = QStringLiteral("ws_%1").arg(w);
            workspaces.append(workspace);
            QList<AlertEvent> older;
            QJsonArray events;
            for (int i = 0; i < 200; ++i) {
                const AlertEvent e = SalesFixture::sale(w, 200 - i, start.addSecs(-i * 600));
                events.append(e.toJson());
                if (i >= 100)
                    older.append(e);
                if (i == 99 || i == 199)
                    answers.insert(keyOf(workspace.id, i + 1),
                                   QJsonDocument(QJsonObject{{QStringLiteral("events"), events}}).toJson());
            }
            seen.see(workspace.id, older);
        }
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

QCoro::Task<QList<Workspace>> listOf(const Fixture *f) { co_return f->workspaces; }

QCoro::Task<QList<AlertEvent>> readOnWorker(QByteArray body, int limit)
{
    QFuture<QList<AlertEvent>> reading = QtConcurrent::run([body, limit] {
        return WorkspaceService::requiredEvents(QJsonDocument::fromJson(body).object(), limit);
    });
    co_return co_await reading;
}

QCoro::Task<QList<AlertEvent>> eventsOf(const Fixture *f, const QString &workspaceId, int limit)
{
    return readOnWorker(f->answers.value(Fixture::keyOf(workspaceId, limit)), limit);
}

QCoro::Task<std::optional<bool>> switchOf(QString) { co_return std::nullopt; }

struct Rig {
    AlertWatch watch;
    qsizetype delivered = 0;
    int rounds = 0;
    AlertMarks kept;

    // Runs the event loop until the round started by `start` has ended.
    template <typename Start>
    void round(Start start)
    {
        const int before = rounds;
        start();
        while (rounds == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    explicit Rig(const Fixture &f)
    {
        watch.setOnlineSource([] { return true; });
        watch.setFrontSource([] { return false; });
        AlertWatch::Source source;
        source.list = [&f] { return listOf(&f); };
        source.events = [&f](QString id, int limit) { return eventsOf(&f, std::move(id), limit); };
        source.alertsOn = [](QString id) { return switchOf(std::move(id)); };
        watch.setSource(std::move(source));
        AlertWatch::Sink sink;
        // What the push service does with each before it stores it: the push, as a received one.
        sink.deliver = [this](const QList<AlertWatch::Delivery> &deliveries) {
            for (const AlertWatch::Delivery &d : deliveries) {
                const PushMessage m = PushMessage::fromRemote(PushMessage::remoteFor(d.workspaceId, d.event));
                delivered += m.id.size();
            }
        };
        // The push service only takes a copy here; it writes them out on a worker.
        sink.keep = [this](const AlertMarks &marks) { kept = marks; };
        watch.setSink(std::move(sink));
        QObject::connect(&watch, &AlertWatch::roundFinished, [this] { ++rounds; });
    }
};

void BM_RoundAllNew(benchmark::State &state)
{
    const Fixture &f = fixture();
    Rig rig(f);
    for (auto _ : state) {
        // Each start of a watch runs its first round at once.
        rig.round([&] { rig.watch.watch(1, f.seen); });
        benchmark::DoNotOptimize(rig.watch.marks());
    }
    if (rig.delivered == 0)
        state.SkipWithError("nothing was delivered");
}
// Timed by the clock: the rounds wait for their workers, whose CPU is not the window's.
BENCHMARK(BM_RoundAllNew)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoundNoneNew(benchmark::State &state)
{
    const Fixture &f = fixture();
    Rig rig(f);
    rig.round([&] { rig.watch.watch(1, f.seen); });
    const qsizetype first = rig.delivered;
    for (auto _ : state) {
        rig.round([&] {
            QCoro::Task<void> polling = rig.watch.pollNow();
            Q_UNUSED(polling);
        });
    }
    if (first == 0 || rig.delivered != first)
        state.SkipWithError("the first round delivered nothing, or a later one delivered again");
}
BENCHMARK(BM_RoundNoneNew)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LocalTimeZone::pinWhenUnset();
    return BenchMain::run(argc, argv);
}
