/*
 * Walks the bytes once with a stack of open containers and records each object member's name under
 * the path of its object. A string counts as a name only if a colon follows it inside an object.
 * Nothing is validated here, so malformed text gives meaningless results rather than an error.
 */
#include "json_keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// Decodes one raw JSON string token (quotes included) the way the JSON reader would.
QString decodeString(const QByteArray &token)
{
    // The token is wrapped in an array because QJsonDocument does not take a bare string as a
    // document.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + token + "]");
    return doc.array().at(0).toString();
}

} // namespace

JsonKeyScan scanJsonKeys(const QByteArray &json)
{
    JsonKeyScan scan;
    // One entry per open container: the names seen so far, or none for an array.
    struct Frame
    {
        bool isObject = false;
        QString path;
        QSet<QString> names;
    };
    QList<Frame> stack;
    QString lastName;
    int line = 1;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = json.at(i);
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            QString path;
            if (!stack.isEmpty()) {
                // lastName is the member whose value opens here. In {"a":[{"b":1}]} the array gets
                // path "a" and the inner object "a/[]", where b is recorded.
                const QString step = stack.last().isObject ? lastName : QStringLiteral("[]");
                path = stack.size() == 1 ? step : stack.last().path + u'/' + step;
            }
            stack.append(Frame{c == '{', path, {}});
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (c == '"') {
            const qsizetype start = i;
            const int startLine = line;
            for (++i; i < n && json.at(i) != '"'; ++i) {
                // Skips the escaped character, so \" does not end the string.
                if (json.at(i) == '\\')
                    ++i;
            }
            const QByteArray token = json.mid(start, i - start + 1);
            // Looks ahead with j only, so the main loop still counts the newlines passed here.
            qsizetype j = i + 1;
            while (j < n && (json.at(j) == ' ' || json.at(j) == '\t' || json.at(j) == '\r' || json.at(j) == '\n'))
                ++j;
            const bool isName = j < n && json.at(j) == ':' && !stack.isEmpty() && stack.last().isObject;
            if (!isName)
                continue;
            const QString name = decodeString(token);
            Frame &frame = stack.last();
            if (frame.names.contains(name))
                scan.duplicates.append(JsonKey{name, startLine});
            frame.names.insert(name);
            scan.members[frame.path].append(JsonKey{name, startLine});
            lastName = name;
        }
    }
    return scan;
}
