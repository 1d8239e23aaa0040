#pragma once
// Awaits several running tasks together: ends when all have ended, then fails with the first failure.

#include <QList>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

template <typename T>
struct AllOfResult {
    using type = T;
};
template <>
struct AllOfResult<void> {
    using type = std::monostate;
};

// Internal: awaits one task, keeping its result or the earliest failure of the group.
template <typename T>
QCoro::Task<> allOfWatch(QCoro::Task<T> task, std::shared_ptr<std::exception_ptr> failure,
                         std::optional<typename AllOfResult<T>::type> *out)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            *out = std::monostate{};
        } else {
            *out = co_await std::move(task);
        }
    } catch (...) {
        if (!*failure)
            *failure = std::current_exception();
    }
}

template <typename... T, std::size_t... I>
QCoro::Task<std::tuple<typename AllOfResult<T>::type...>> allOfImpl(std::index_sequence<I...>, QCoro::Task<T>... tasks)
{
    auto failure = std::make_shared<std::exception_ptr>();
    std::tuple<std::optional<typename AllOfResult<T>::type>...> results;
    std::array<QCoro::Task<>, sizeof...(T)> watchers{allOfWatch<T>(std::move(tasks), failure, &std::get<I>(results))...};
    for (auto &watcher : watchers)
        co_await watcher;
    if (*failure)
        std::rethrow_exception(*failure);
    co_return std::tuple<typename AllOfResult<T>::type...>{std::move(*std::get<I>(results))...};
}

// The tasks are already running (tasks start eagerly); void results come back as std::monostate.
template <typename... T>
QCoro::Task<std::tuple<typename AllOfResult<T>::type...>> allOf(QCoro::Task<T>... tasks)
{
    return allOfImpl<T...>(std::index_sequence_for<T...>{}, std::move(tasks)...);
}

// The list form, for a number of tasks known only at run time: the results in the tasks' order.
template <typename T>
QCoro::Task<QList<typename AllOfResult<T>::type>> allOf(std::vector<QCoro::Task<T>> tasks)
{
    using R = typename AllOfResult<T>::type;
    auto failure = std::make_shared<std::exception_ptr>();
    std::vector<std::optional<R>> results(tasks.size());
    std::vector<QCoro::Task<>> watchers;
    watchers.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i)
        watchers.push_back(allOfWatch<T>(std::move(tasks[i]), failure, &results[i]));
    for (auto &watcher : watchers)
        co_await watcher;
    if (*failure)
        std::rethrow_exception(*failure);
    QList<R> out;
    out.reserve(qsizetype(results.size()));
    for (auto &result : results)
        out.append(std::move(*result));
    co_return out;
}
