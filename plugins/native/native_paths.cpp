/*
 * Builds the app's config and data folder paths from the user's standard locations; it does not
 * create the folders.
 */
#include "plugins/native/native_paths.h"

#include <QStandardPaths>

namespace plugins {

static const QString kFolder = QStringLiteral("/larkspan");

QString NativePaths::configDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kFolder;
}

QString NativePaths::dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kFolder;
}

}  // namespace plugins
