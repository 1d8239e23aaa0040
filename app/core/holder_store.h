#pragma once
// What the app-wide holders share: the store they were restored from, and writes that never fail.

#include "plugins/client/preference_store.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace HolderStore {

// The store a holder was loaded from while it lives, else the app-wide one (which may throw).
QCoro::Task<plugins::PreferenceStore *> obtain(QPointer<plugins::PreferenceStore> loaded);

// Obtains the store and runs the write; any failure is dropped, as a setting's write is best effort.
QCoro::Task<void> writeQuietly(QPointer<plugins::PreferenceStore> loaded,
                               std::function<QCoro::Task<void>(plugins::PreferenceStore *)> write);

}  // namespace HolderStore
