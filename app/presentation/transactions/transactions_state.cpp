/*
 * Names the filter values and derives new states and the visible list from a state; copyWith() and
 * visible() leave the object they are called on unchanged.
 */
#include "presentation/transactions/transactions_state.h"

QString transactionFilterText(TransactionFilter filter)
{
    switch (filter) {
    case TransactionFilter::sales:
        return QStringLiteral("TransactionFilter.sales");
    case TransactionFilter::all:
        return QStringLiteral("TransactionFilter.all");
    }
    return {};
}

TransactionsState TransactionsState::copyWith(Changes c) const
{
    TransactionsState next = *this;
    if (c.status)
        next.status = *c.status;
    if (c.history)
        next.history = std::move(*c.history);
    if (c.filter)
        next.filter = *c.filter;
    if (c.showTest)
        next.showTest = *c.showTest;
    // The outer optional says whether to change the time, the inner one may be empty: a given but
    // empty value clears it.
    if (c.syncedAt)
        next.syncedAt = *c.syncedAt;
    next.error = c.error ? *c.error : std::nullopt;
    return next;
}

QList<AlertEvent> TransactionsState::visible() const
{
    QList<AlertEvent> out;
    out.reserve(history.size());
    for (const AlertEvent &event : history) {
        if (!showTest && event.isTestData())
            continue;
        if (filter == TransactionFilter::sales && !event.amount && event.label != QLatin1String("Trial"))
            continue;
        // Appending in turn keeps the history's order.
        out.append(event);
    }
    return out;
}
