/*
 * Maps a data mode to its name and back; the way back compares against the forward mapping, so the
 * two agree.
 */
#include "core/data_mode.h"

QString dataModeName(DataMode mode)
{
    return mode == DataMode::test ? QStringLiteral("test") : QStringLiteral("live");
}

std::optional<DataMode> dataModeFromName(const QString &name)
{
    for (DataMode mode : {DataMode::live, DataMode::test}) {
        if (dataModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}
