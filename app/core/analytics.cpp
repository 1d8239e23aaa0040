/*
 * Turns each analytics request into a small function and hands it to run(), which checks the gate,
 * awaits the client call and logs what it throws. The client is shared by all requests and created
 * when first needed, unless useMessenger() has already put one in place.
 */
#include "core/analytics.h"

#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "core/screen_observer.h"
#include "plugins/client/analytics_client.h"

#include <functional>
#include <memory>

bool Analytics::enabled = false;
std::optional<QString> Analytics::currentTab;

namespace {
std::unique_ptr<plugins::AnalyticsClient> &client()
{
    static std::unique_ptr<plugins::AnalyticsClient> value;
    if (!value)
        value = std::make_unique<plugins::AnalyticsClient>();
    return value;
}

// Every call passes here: nothing leaves the app while the gate is closed, and no failure reaches a caller.
QCoro::Task<void> run(std::function<QCoro::Task<void>(const plugins::AnalyticsClient &)> call)
{
    // The gate is checked before client() is called, so a closed gate doesn't even create the
    // client.
    if (!Analytics::enabled)
        co_return;
    plugins::AnalyticsClient &service = *client();
    // Repeated for each call, so a client swapped in by useMessenger() gets the setting too.
    service.setCollectionEnabled(true);
    try {
        // Making the task and awaiting it both sit inside the try, so a throw at either point is
        // logged.
        QCoro::Task<void> calling = call(service);
        co_await std::move(calling);
    } catch (...) {
        DebugLogger::app(QStringLiteral("📊 Analytics call failed: ") + ErrorHooks::describe(std::current_exception()));
    }
}
}  // namespace

QCoro::Task<void> Analytics::init()
{
    // Collection is off on the desktop.
    co_return;
}

QCoro::Task<void> Analytics::setUser(std::optional<QString> id)
{
    // The id is captured by value because the task may outlive this call.
    return run([id](const plugins::AnalyticsClient &s) { return s.setUserId(id); });
}

QCoro::Task<void> Analytics::tab(QString name)
{
    // Copied before the name is moved away on the next line.
    currentTab = name;
    return screen(std::move(name));
}

QCoro::Task<void> Analytics::screen(std::optional<QString> name)
{
    return run([name](const plugins::AnalyticsClient &s) { return s.logScreenView(name); });
}

QCoro::Task<void> Analytics::event(QString name, QVariantMap parameters)
{
    return run([name, parameters](const plugins::AnalyticsClient &s) { return s.logEvent(name, parameters); });
}

QCoro::Task<void> Analytics::login(QString method)
{
    return run([method](const plugins::AnalyticsClient &s) { return s.logLogin(method); });
}

QCoro::Task<void> Analytics::signUp()
{
    return run([](const plugins::AnalyticsClient &s) { return s.logSignUp(QStringLiteral("email")); });
}

ScreenObserver &Analytics::observer()
{
    // Never deleted, so references to it stay valid even during shutdown.
    static ScreenObserver *value = new ScreenObserver();
    return *value;
}

void Analytics::useMessenger(engine::BinaryMessenger *messenger)
{
    client() = std::make_unique<plugins::AnalyticsClient>(messenger);
}
