#pragma once
// Live data only, or live data plus test pushes, sample alerts and sandbox purchases.

#include <QString>
#include <optional>

enum class DataMode { live, test };

QString dataModeName(DataMode mode);
std::optional<DataMode> dataModeFromName(const QString &name);
