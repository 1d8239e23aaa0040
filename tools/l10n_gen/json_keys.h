// Reads the member names of a JSON object in file order, with their lines, and finds duplicates.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct JsonKey
{
    QString name;
    int line = 0;
};

struct JsonKeyScan
{
    // Member names of every object in file order, by path: "" for the outermost object,
    // "name" for the object under its member "name", "name/inner" one level deeper.
    QHash<QString, QList<JsonKey>> members;
    QList<JsonKey> duplicates;   // second and later uses of a name within one object, at any depth

    QList<JsonKey> topLevel() const { return members.value(QString()); }
};

// QJsonDocument keeps only the last of two equal names and sorts members, so the order and
// duplicates come from this scan; the text must already be valid JSON.
JsonKeyScan scanJsonKeys(const QByteArray &json);
