/*
 * Awaits the task inside a second coroutine, whose catch blocks turn any exception into a warning.
 */
#include "toolkit/fire_and_forget.h"

#include <QDebug>
#include <exception>

namespace {
// Taken by value, so both live in the coroutine's frame across suspension.
QCoro::Task<> watch(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qWarning().noquote() << what << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << what << "failed";
    }
}
}  // namespace

void fireAndForget(QCoro::Task<> task, QString what)
{
    watch(std::move(task), std::move(what));
}
