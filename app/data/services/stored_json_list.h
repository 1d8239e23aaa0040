#pragma once
// Reading a JSON list kept in the preference store, one element at a time: an element that cannot
// be read is skipped, so one bad record (say, from another version) never costs the rest.

#include "data/models/format_exception.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace plugins {
class PreferenceStore;
}

namespace StoredJsonList {

// The text's list; none when it is not JSON or not a list.
std::optional<QJsonArray> parse(const QString &text);

// What a stored entry holds; `text` is set when it is a string.
enum class Entry { Absent, Text, OtherKind };
Entry read(const plugins::PreferenceStore &store, const QString &key, QString &text);

// The list's objects as `fromJson` reads them; other elements and those it refuses with a
// FormatException are skipped.
template <typename T, typename FromJson>
QList<T> elements(const QJsonArray &items, FromJson fromJson)
{
    QList<T> out;
    out.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            continue;
        try {
            out.append(fromJson(item.toObject()));
        } catch (const FormatException &) {
        }
    }
    return out;
}

// A store's decoded form (a struct of the items and a `readable` flag) from the text.
template <typename Decoded, typename T, typename FromJson>
Decoded decode(const QString &text, QList<T> Decoded::*items, FromJson fromJson)
{
    Decoded out;
    const std::optional<QJsonArray> list = parse(text);
    if (!list) {
        out.readable = false;
        return out;
    }
    out.*items = elements<T>(*list, fromJson);
    return out;
}

// The same from a store entry: an absent key is an empty readable list, a value of another kind an
// unreadable one (not ours to replace either); a text goes to `decodeText`.
template <typename Decoded, typename DecodeText>
Decoded decodeEntry(const plugins::PreferenceStore &store, const QString &key, DecodeText decodeText)
{
    QString text;
    switch (read(store, key, text)) {
    case Entry::Absent: return Decoded{};
    case Entry::OtherKind: {
        Decoded out;
        out.readable = false;
        return out;
    }
    case Entry::Text: break;
    }
    return decodeText(text);
}

}  // namespace StoredJsonList
