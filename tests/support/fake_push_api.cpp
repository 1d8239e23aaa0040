/*
 * Gives two POST routes a success answer as soon as it is built, so a test scripts only the
 * answers that matter to it, and reads sent bodies back from the backend's request record.
 */
#include "support/fake_push_api.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

// A body that is not a JSON object gives an empty one, so the list stays in step with the
// requests.
QList<QJsonObject> bodiesOf(const QList<FakeBackend::Request> &requests)
{
    QList<QJsonObject> out;
    for (const FakeBackend::Request &r : requests)
        out.append(QJsonDocument::fromJson(r.body).object());
    return out;
}

}  // namespace

FakePushApi::FakePushApi(FakeBackend &backend) : m_backend(backend)
{
    setRegisterAnswer(FakeBackend::Response::json(200, QJsonObject{{"code", "DEV-1"}}));
    setPairAnswer(FakeBackend::Response::json(
        200, QJsonObject{{"device", QJsonObject{{"code", "DEV-2"}}}, {"workspace", QJsonObject{{"id", "ws_1"}}}}));
}

void FakePushApi::setRegisterAnswer(FakeBackend::Response answer) { m_backend.on("POST", kDevices, std::move(answer)); }

void FakePushApi::setPairAnswer(FakeBackend::Response answer) { m_backend.on("POST", kPair, std::move(answer)); }

QString FakePushApi::previewPath(const QString &token)
{
    // A slash in the token is encoded: "a/b" ends the path as "/a%2Fb", still one segment.
    return kPair + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(token));
}

void FakePushApi::setPreview(const QString &token, FakeBackend::Response answer)
{
    m_backend.on("GET", previewPath(token), std::move(answer));
}

QList<QJsonObject> FakePushApi::registrationBodies() const { return bodiesOf(registrations()); }

QList<QJsonObject> FakePushApi::pairBodies() const { return bodiesOf(pairings()); }
