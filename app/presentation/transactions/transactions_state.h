#pragma once
// What the transactions screen shows: one workspace's history, newest first, with its filter, the
// data-mode switch, when it last synced and the last error.

#include "data/models/alert_event.h"
#include "presentation/sales_common/load_status.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class TransactionFilter { sales, all };

// "TransactionFilter." followed by the value's name.
QString transactionFilterText(TransactionFilter filter);

struct TransactionsState {
    LoadStatus status = LoadStatus::loading;
    QList<AlertEvent> history;  // newest first
    TransactionFilter filter = TransactionFilter::sales;
    bool showTest = false;  // the holder starts it from the data mode
    std::optional<QDateTime> syncedAt;
    std::optional<QString> error;

    bool operator==(const TransactionsState &) const = default;

    // The fields to change; every other one is kept, except the error, which is cleared unless given.
    struct Changes {
        std::optional<LoadStatus> status{};
        std::optional<QList<AlertEvent>> history{};
        std::optional<TransactionFilter> filter{};
        std::optional<bool> showTest{};
        std::optional<std::optional<QDateTime>> syncedAt{};
        std::optional<std::optional<QString>> error{};
    };
    TransactionsState copyWith(Changes changes) const;

    // The history without test data (unless shown); with the sales filter only events with an amount
    // or the label "Trial".
    QList<AlertEvent> visible() const;
};
