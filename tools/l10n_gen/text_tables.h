// Loads and checks the per-language text tables of every key group.
#pragma once

#include "message.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct Language
{
    QString code;        // file name without ".json", and the locale name
    QString className;   // AppLocalizations + suffix
    QString fileStem;    // app_localizations_<stem>.h/.cpp
};

// The 13 languages, in lookup order; zh_Hant last, since it derives from zh.
const QList<Language> &languages();

struct Placeholder
{
    QString name;
    QString type;   // "int", "String" or "Object"
};

struct KeyDef
{
    QString name;
    QString group;
    QList<Placeholder> placeholders;   // in the order of en.json's metadata
};

struct TextTables
{
    QList<KeyDef> keys;                               // groups in order, keys in file order
    QHash<QString, QHash<QString, Message>> texts;    // language code -> key -> text
};

struct LoadResult
{
    TextTables tables;
    QStringList errors;     // "file:line: error: ..." lines
    QStringList warnings;
};

// Each directory is one group (its name is the folder's), read in the order given.
LoadResult loadTextTables(const QStringList &groupDirs);
