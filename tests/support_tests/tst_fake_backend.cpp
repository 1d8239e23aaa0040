/*
 * Checks the fake backend over real HTTP with a network manager: scripted answers come back with
 * their status and body, and the requests it received can be read back. Each test starts a
 * backend, scripts routes, then waits for each reply through one helper before looking at it.
 */
#include "support/test_main.h"
#include "support/fake_backend.h"

#include <QtTest>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// Returns the same reply so that it can wrap a request in place. The check comes first because a
// reply that has already finished will not signal again, and the spy would sit out its 5 seconds;
// after that time the reply comes back even if unfinished.
QNetworkReply *finished(QNetworkReply *reply)
{
    if (!reply->isFinished()) {
        QSignalSpy spy(reply, &QNetworkReply::finished);
        spy.wait(5000);
    }
    return reply;
}
}  // namespace

class TestFakeBackend : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersAndRecordedRequests();
    void delayedAndNeverAnswered();
};

void TestFakeBackend::scriptedAnswersAndRecordedRequests()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.on("POST", "/api/v1/things", FakeBackend::Response::json(201, QJsonObject{{"id", "t1"}}));
    QNetworkAccessManager nam;
    QNetworkRequest request(backend.baseUrl().resolved(QUrl("/api/v1/things?x=1")));
    request.setRawHeader("authorization", "Bearer abc");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // The manager is the reply's parent, so the reply is declared after it and deleted first.
    std::unique_ptr<QNetworkReply> reply(finished(nam.post(request, QByteArray(R"({"name":"n"})"))));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    QCOMPARE(QJsonDocument::fromJson(reply->readAll()).object().value("id").toString(), QString("t1"));

    // Unscripted routes answer 404, on the same kept-alive connection.
    std::unique_ptr<QNetworkReply> missing(finished(nam.get(QNetworkRequest(backend.baseUrl().resolved(QUrl("/nope"))))));
    QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

    // The request that got the 404 is recorded too.
    QCOMPARE(backend.requests().size(), 2);
    const auto &first = backend.requests().first();
    QCOMPARE(first.method, QByteArray("POST"));
    QCOMPARE(first.path, QString("/api/v1/things"));
    QCOMPARE(first.query, QString("x=1"));
    // Sent in lower case and asked for with a capital: the lookup ignores case.
    QCOMPARE(first.header("Authorization"), QByteArray("Bearer abc"));
    QCOMPARE(first.json().toObject().value("name").toString(), QString("n"));
}

void TestFakeBackend::delayedAndNeverAnswered()
{
    FakeBackend backend;
    QVERIFY(backend.start());
    FakeBackend::Response slow = FakeBackend::Response::raw(500, "<html>oops</html>", "text/html");
    slow.delayMs = 100;
    backend.on("GET", "/slow", slow);
    backend.on("GET", "/never", FakeBackend::Response::never());
    QNetworkAccessManager nam;
    std::unique_ptr<QNetworkReply> reply(finished(nam.get(QNetworkRequest(backend.baseUrl().resolved(QUrl("/slow"))))));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    QCOMPARE(reply->readAll(), QByteArray("<html>oops</html>"));

    QNetworkRequest never(backend.baseUrl().resolved(QUrl("/never")));
    // Nothing will answer, so the client gives up after 200 ms, well inside the helper's 5
    // seconds, and reports a cancelled operation.
    never.setTransferTimeout(200);
    std::unique_ptr<QNetworkReply> timedOut(finished(nam.get(never)));
    QCOMPARE(timedOut->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(backend.requests("GET", "/never").size(), 1);
}

LARK_TEST_GUILESS_MAIN(TestFakeBackend)
#include "tst_fake_backend.moc"
