#pragma once
// Runs a backend action of a sales view: its result, or none after showing its failure (only while
// the view still exists). Never throws.

#include "presentation/sales_common/show_error.h"
#include "toolkit/view_guard.h"

#include <QWidget>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

template <typename T>
QCoro::Task<std::optional<T>> guard(QWidget *context, QCoro::Task<T> action)
{
    ViewGuard alive(context);
    std::exception_ptr failure;
    try {
        T result = co_await std::move(action);
        co_return std::optional<T>(std::move(result));
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive)
        showError(context, failure);
    co_return std::nullopt;
}

// An action without a result: true when it succeeded.
inline QCoro::Task<bool> guard(QWidget *context, QCoro::Task<void> action)
{
    ViewGuard alive(context);
    std::exception_ptr failure;
    try {
        co_await std::move(action);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive)
        showError(context, failure);
    co_return false;
}
