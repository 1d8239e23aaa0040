// Jobs of one queue run one at a time in the order they were started, failures included.
#include "support/test_main.h"
#include "toolkit/serial_queue.h"

#include <QTimer>
#include <QtTest>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace {

// Records its start and end around a wait, so an overlap shows in the log.
QCoro::Task<int> step(QStringList *log, QString name, int waitMs, bool fail)
{
    log->append(name + ">");
    QCoro::Task<void> waiting = QCoro::sleepFor(std::chrono::milliseconds(waitMs));
    co_await std::move(waiting);
    log->append("<" + name);
    if (fail)
        throw std::runtime_error("failed");
    co_return waitMs;
}

QCoro::Task<> collect(QCoro::Task<int> task, QStringList *results)
{
    try {
        results->append(QString::number(co_await std::move(task)));
    } catch (const std::exception &e) {
        results->append(QString::fromUtf8(e.what()));
    }
}

}  // namespace

class TestSerialQueue : public QObject {
    Q_OBJECT
private slots:
    void jobsRunOneAtATimeInOrder();
};

void TestSerialQueue::jobsRunOneAtATimeInOrder()
{
    SerialQueue queue;
    QVERIFY(queue.idle());
    QStringList log;
    QStringList results;
    // The slowest first: without the queue the quick ones would finish inside it.
    collect(queue.run<int>([&log] { return step(&log, "a", 40, false); }), &results);
    collect(queue.run<int>([&log] { return step(&log, "b", 5, true); }), &results);
    collect(queue.run<int>([&log] { return step(&log, "c", 1, false); }), &results);
    QVERIFY(!queue.idle());
    QTRY_COMPARE(results.size(), 3);
    QCOMPARE(log, (QStringList{"a>", "<a", "b>", "<b", "c>", "<c"}));
    QCOMPARE(results, (QStringList{"40", "failed", "1"}));
    QVERIFY(queue.idle());
}

LARK_TEST_GUILESS_MAIN(TestSerialQueue)
#include "tst_serial_queue.moc"
