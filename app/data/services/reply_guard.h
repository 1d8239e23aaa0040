#pragma once
// What every backend answer must pass before its status counts: it came whole, in time, and within
// a size the app can hold. A cut connection or an endless body is a NetworkFailure, never an
// empty result.

#include <QtGlobal>
#include <chrono>

class QNetworkReply;

namespace ReplyGuard {

// No JSON answer of the backend comes near this; a bigger one is cut off.
constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

// Aborts the reply when the whole call outlasts the time-out (none when zero) or its body grows
// past kMaxAnswerBytes. Call right after sending.
void watch(QNetworkReply *reply, std::chrono::milliseconds timeout);

// After the reply finished: throws NetworkFailure unless an HTTP answer arrived whole.
void check(const QNetworkReply &reply);

}  // namespace ReplyGuard
