#pragma once
// Wrapper over the cloud project's analytics with one gate; on the desktop the gate stays closed.

#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class BinaryMessenger;
}
class ScreenObserver;

class Analytics {
public:
    // Closed from the start; nothing in the desktop app opens it.
    static bool enabled;
    // The name last given to tab(), kept whether or not the gate is open.
    static std::optional<QString> currentTab;

    static QCoro::Task<void> init();
    static QCoro::Task<void> setUser(std::optional<QString> id);
    static QCoro::Task<void> tab(QString name);
    static QCoro::Task<void> screen(std::optional<QString> name);
    // Parameter values are texts or numbers.
    static QCoro::Task<void> event(QString name, QVariantMap parameters = {});
    static QCoro::Task<void> login(QString method);
    static QCoro::Task<void> signUp();

    // The root navigator's observer; created on first use, lives as long as the app.
    static ScreenObserver &observer();

    // The messenger the service is reached on (tests); without one, the engine's own.
    static void useMessenger(engine::BinaryMessenger *messenger);
};
