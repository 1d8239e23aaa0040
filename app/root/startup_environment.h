#pragma once
// What start-up reaches outside itself; every empty member falls back to the app's real one.

#include "core/dot_env.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace plugins {
class PreferenceStore;
}

struct StartupEnvironment {
    // Where the `.env` configuration is read from.
    QString envPath = DotEnv::kAssetPath;
    // CrashReporting::init.
    std::function<QCoro::Task<void>()> initCrashReporting;
    // PreferenceStore::getInstance.
    std::function<QCoro::Task<plugins::PreferenceStore *>()> obtainPreferences;
    // Analytics::init.
    std::function<QCoro::Task<void>()> initAnalytics;
    // PushNotificationService::instance().init().
    std::function<QCoro::Task<void>()> initPush;
    // Hands the root view to the engine's view controller, which takes ownership.
    std::function<void(QWidget *root)> showRoot;
};
