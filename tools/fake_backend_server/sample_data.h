#pragma once
// What the sample backend serves: a signed-in account, three workspaces with a few hundred events, products.

#include "support/fake_push_api.h"
#include "support/fake_store_api.h"
#include "support/fake_workspace_api.h"

#include <QDateTime>
#include <QString>

namespace sample {

inline const QString kToken = QStringLiteral("tok-sample-account");
inline const QString kEmail = QStringLiteral("sam@example.test");

// Fills the APIs; event times count back from `now`, the same every run for the same `now`.
void fill(FakeBackend &backend, FakeWorkspaceApi &workspaces, FakeStoreApi &store, FakePushApi &push,
          const QDateTime &now);

}  // namespace sample
