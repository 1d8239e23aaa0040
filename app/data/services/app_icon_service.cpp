/*
 * Reads and switches the app's icon through a plugin channel, and works out the account's net
 * revenue in USD. The asynchronous methods only pass copies of the channel or the history store to
 * free coroutines, so a running call never touches the service object. For the revenue the sign-in
 * check comes first, then the workspace list, then one coroutine per workspace, whose events
 * netUsd() converts and adds up. The account generation read at the start ties the total to one
 * account.
 */
#include "data/services/app_icon_service.h"

#include "core/debug_logger.h"
#include "data/models/workspace.h"
#include "data/services/account_sales_data.h"
#include "data/services/auth_service.h"
#include "data/services/workspace_service.h"

#include <QHash>
#include <exception>
#include <memory>
#include <vector>

namespace {

// Fixed rates, in USD for one unit of the currency: 100 EUR count as 108 USD. The keys are upper
// case, so a lookup has to convert its code first.
const QHash<QString, double> &rates()
{
    static const QHash<QString, double> table{
        {QStringLiteral("USD"), 1.0},     {QStringLiteral("VND"), 0.000039}, {QStringLiteral("EUR"), 1.08},
        {QStringLiteral("THB"), 0.028},   {QStringLiteral("GBP"), 1.27},     {QStringLiteral("IDR"), 0.000062},
        {QStringLiteral("CAD"), 0.73},    {QStringLiteral("INR"), 0.012},    {QStringLiteral("AUD"), 0.65},
        {QStringLiteral("TRY"), 0.03},    {QStringLiteral("JPY"), 0.0067},   {QStringLiteral("BRL"), 0.18},
        {QStringLiteral("KRW"), 0.00073}, {QStringLiteral("MXN"), 0.055},    {QStringLiteral("CNY"), 0.14},
        {QStringLiteral("SGD"), 0.74},
    };
    return table;
}

// Rethrows the exception to get at its type. The pointer must not be null, since rethrowing a null
// one is undefined.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

QCoro::Task<AppIconTier> askCurrent(plugins::PluginChannel channel)
{
    QVariant answer;
    try {
        QCoro::Task<QVariant> asking = channel.call(QStringLiteral("get"));
        answer = co_await std::move(asking);
    } catch (...) {
        co_return AppIconTier::classic();
    }
    // A null answer leaves the name empty and is still compared below, so it matches a tier
    // without a native name. An answer of another type than text gives the classic tier at once.
    std::optional<QString> name;
    if (answer.isValid() && !answer.isNull()) {
        if (answer.typeId() != QMetaType::QString)
            co_return AppIconTier::classic();
        name = answer.toString();
    }
    for (const AppIconTier &tier : AppIconTier::all())
        if (tier.nativeName() == name)
            co_return tier;
    co_return AppIconTier::classic();
}

QCoro::Task<void> askSelect(plugins::PluginChannel channel, AppIconTier tier)
{
    // Stays invalid for a tier without a native name, the counterpart of the empty answer that
    // askCurrent() accepts.
    QVariant name;
    if (const std::optional<QString> native = tier.nativeName())
        name = *native;
    QCoro::Task<QVariant> setting = channel.call(QStringLiteral("set"), std::move(name));
    co_await std::move(setting);
}

// One workspace: its newest events merged into the stored history, or the stored history alone when
// that fails. Nothing fetched is written once the account changed since the revenue was asked for.
QCoro::Task<QList<AlertEvent>> workspaceHistory(WorkspaceService &service, TransactionHistoryStore history,
                                                QString workspaceId, int account, bool &accountChanged)
{
    // Carried out of the handler because C++ allows no co_await inside a catch block, and the
    // stored history must be awaited.
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<AlertEvent>> fetching = service.events(workspaceId);
        QList<AlertEvent> fresh = co_await std::move(fetching);
        if (AccountSalesData::generation() != account) {
            // The empty list does not stand for zero sales: the flag makes computeRevenue() drop
            // the whole total.
            accountChanged = true;
            co_return {};
        }
        // Still inside the try, so a merge that fails falls back to the stored history just as a
        // failed fetch does.
        QCoro::Task<QList<AlertEvent>> merging = history.merge(workspaceId, std::move(fresh));
        QList<AlertEvent> merged = co_await std::move(merging);
        co_return merged;
    } catch (...) {
        failure = std::current_exception();
    }
    DebugLogger::appError(QStringLiteral("App-icon revenue uses the stored history of ") + workspaceId,
                          describe(failure));
    QCoro::Task<QList<AlertEvent>> loading = history.load(workspaceId);
    QList<AlertEvent> stored = co_await std::move(loading);
    co_return stored;
}

QCoro::Task<std::optional<double>> computeRevenue(TransactionHistoryStore history)
{
    // Taken before the first suspension, so a change of account during the sign-in check or the
    // listing is noticed by the workspaces as well.
    const int account = AccountSalesData::generation();
    // Declared outside the try because the workspace coroutines hold a reference to the service
    // until they end.
    std::unique_ptr<AuthService> auth;
    std::unique_ptr<WorkspaceService> service;
    QList<Workspace> workspaces;
    std::exception_ptr failure;
    try {
        auth = std::make_unique<AuthService>();
        QCoro::Task<bool> asking = auth->isSignedIn();
        const bool signedIn = co_await std::move(asking);
        if (!signedIn)
            co_return 0.0;
        service = std::make_unique<WorkspaceService>();
        QCoro::Task<QList<Workspace>> listing = service->list();
        workspaces = co_await std::move(listing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        DebugLogger::appError(QStringLiteral("App-icon revenue could not be read"), describe(failure));
        co_return std::nullopt;
    }
    // All workspaces at once: the fetches overlap, and the preference store saves the merges that
    // queue up behind one write together. Each is awaited before anything here goes away.
    const std::unique_ptr<bool[]> accountChanged(new bool[workspaces.size()]());
    std::vector<QCoro::Task<QList<AlertEvent>>> readings;
    readings.reserve(workspaces.size());
    // A QCoro task runs as soon as it is created, up to its first suspension. Creating them all
    // before awaiting one is what lets the fetches overlap.
    for (qsizetype i = 0; i < workspaces.size(); ++i)
        readings.push_back(workspaceHistory(*service, history, workspaces[i].id, account, accountChanged[i]));
    double sum = 0;
    bool changed = false;
    for (qsizetype i = 0; i < workspaces.size(); ++i) {
        QCoro::Task<QList<AlertEvent>> reading = std::move(readings[i]);
        const QList<AlertEvent> events = co_await std::move(reading);
        // A changed account does not end the loop early: the remaining tasks still refer to the
        // service and to their flags.
        changed = changed || accountChanged[i];
        sum += AppIconService::netUsd(events);
    }
    if (changed)
        co_return std::nullopt;
    // Only the total is held at 0: workspaces at -30 and 50 give 20, while -30 alone gives 0.
    co_return sum < 0 ? 0.0 : sum;
}

}  // namespace

AppIconService::AppIconService(engine::BinaryMessenger *messenger, plugins::PreferenceStore *store)
    : m_channel(kChannel, messenger), m_history(store)
{
}

QCoro::Task<AppIconTier> AppIconService::current() const
{
    return askCurrent(m_channel);
}

QCoro::Task<void> AppIconService::select(AppIconTier tier) const
{
    return askSelect(m_channel, std::move(tier));
}

QCoro::Task<std::optional<double>> AppIconService::revenueUsd() const
{
    return computeRevenue(m_history);
}

std::optional<double> AppIconService::usdRate(const QString &currency)
{
    const auto it = rates().constFind(currency.toUpper());
    if (it == rates().constEnd())
        return std::nullopt;
    return *it;
}

// Adds signed amounts, so 10 EUR and -5 USD give 10.8 - 5 = 5.8. The result may be negative;
// computeRevenue() deals with that after adding up the workspaces.
double AppIconService::netUsd(const QList<AlertEvent> &events)
{
    double sum = 0;
    for (const AlertEvent &event : events) {
        if (event.isTest() || event.isSandbox() || !event.amount)
            continue;
        if (const std::optional<double> rate = usdRate(event.currency))
            sum += *event.amount * *rate;
    }
    return sum;
}
