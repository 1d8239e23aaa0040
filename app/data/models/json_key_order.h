#pragma once
// The key order of one object inside raw JSON text, which a decoded QJsonObject does not keep.

#include <QByteArray>
#include <QStringList>

namespace JsonKeyOrder {

// The keys, in document order and without repeats, of the object reached from the top-level object
// by the given keys; empty when the text is not valid JSON or nothing object-shaped is there.
QStringList keysOf(const QByteArray &json, const QStringList &path);

}  // namespace JsonKeyOrder
