// Writes the AppLocalizations header and one class per language from checked text tables.
#pragma once

#include "text_tables.h"

#include <QString>
#include <QStringList>

// Writes into outDir/l10n/; returns the errors (files that could not be written).
QStringList writeLocalizations(const TextTables &tables, const QString &outDir);

// The generated file names, relative to outDir, for the build to list as outputs.
QStringList generatedFiles();
