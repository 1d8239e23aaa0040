/*
 * Supplies the two steps the header's templates build on: read() tells what an entry holds,
 * parse() turns its text into an array.
 */
#include "data/services/stored_json_list.h"

#include "plugins/client/preference_store.h"

#include <QJsonDocument>

std::optional<QJsonArray> StoredJsonList::parse(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON is not enough: "{}" gives nothing, while "[]" gives an empty list.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    return doc.array();
}

StoredJsonList::Entry StoredJsonList::read(const plugins::PreferenceStore &store, const QString &key, QString &text)
{
    if (!store.containsKey(key))
        return Entry::Absent;
    std::optional<QString> value = store.getString(key);
    if (!value)
        return Entry::OtherKind;
    text = std::move(*value);
    return Entry::Text;
}
