/*
 * Finds the keys of one object by scanning the raw text once, recursively, without building a
 * document. Scanner::value looks at the first character and hands over to the object, array,
 * string or scalar reader, each of which leaves the shared cursor just behind what it read. The
 * list to fill travels down only along the wanted path; everything else is read merely to get past
 * it. A false from any reader unwinds the whole scan, and keysOf then gives an empty list.
 */
#include "data/models/json_key_order.h"

#include <optional>

namespace JsonKeyOrder {

namespace {

// A small scanner over UTF-8 JSON; it validates only what it needs to find keys.
class Scanner {
public:
    // Keeps a reference, so the text must outlive the scanner.
    explicit Scanner(const QByteArray &text) : m_s(text) {}

    // Walks the value at the cursor; when path is exhausted at an object, records its keys.
    bool value(const QStringList &path, int depth, QStringList *found)
    {
        skipSpace();
        if (m_i >= m_s.size())
            return false;
        const char c = m_s[m_i];
        if (c == '{')
            return object(path, depth, found);
        if (c == '[')
            return array();
        if (c == '"')
            return string().has_value();
        return scalar();
    }

private:
    bool object(const QStringList &path, int depth, QStringList *found)
    {
        ++m_i;  // '{'
        // The depth counts the keys followed so far. For the path "a", "b" the top object has
        // depth 0, the object under "a" depth 1, and the one under "b" depth 2, which equals the
        // path's size and makes it the target.
        const bool target = found && depth == path.size();
        skipSpace();
        if (peek('}')) {
            ++m_i;
            return true;
        }
        for (;;) {
            skipSpace();
            const std::optional<QString> key = string();
            if (!key)
                return false;
            skipSpace();
            if (!peek(':'))
                return false;
            ++m_i;
            // A repeated key keeps the place of its first appearance.
            if (target && !found->contains(*key))
                found->append(*key);
            // Other members get a null list, so an object under them can never pass for the
            // target, even at the same depth. They must still be scanned, or the cursor would not
            // reach the next key.
            const bool descend = found && !target && depth < path.size() && *key == path[depth];
            if (!value(path, depth + 1, descend ? found : nullptr))
                return false;
            skipSpace();
            if (peek(',')) {
                ++m_i;
                continue;
            }
            if (peek('}')) {
                ++m_i;
                return true;
            }
            return false;
        }
    }

    bool array()
    {
        ++m_i;  // '['
        skipSpace();
        if (peek(']')) {
            ++m_i;
            return true;
        }
        for (;;) {
            // Elements are skipped with no list to fill: a path cannot lead through an array.
            if (!value({}, 0, nullptr))
                return false;
            skipSpace();
            if (peek(',')) {
                ++m_i;
                continue;
            }
            if (peek(']')) {
                ++m_i;
                return true;
            }
            return false;
        }
    }

    std::optional<QString> string()
    {
        if (!peek('"'))
            return std::nullopt;
        ++m_i;
        // Bytes are collected and decoded together, because a character outside ASCII spans
        // several UTF-8 bytes and cannot be decoded one byte at a time.
        QByteArray utf8;
        QString out;
        auto flush = [&] {
            out += QString::fromUtf8(utf8);
            utf8.clear();
        };
        while (m_i < m_s.size()) {
            const char c = m_s[m_i++];
            if (c == '"') {
                flush();
                return out;
            }
            if (c != '\\') {
                utf8.append(c);
                continue;
            }
            if (m_i >= m_s.size())
                return std::nullopt;
            const char e = m_s[m_i++];
            switch (e) {
            case 'n': utf8.append('\n'); break;
            case 't': utf8.append('\t'); break;
            case 'r': utf8.append('\r'); break;
            case 'b': utf8.append('\b'); break;
            case 'f': utf8.append('\f'); break;
            case 'u': {
                if (m_i + 4 > m_s.size())
                    return std::nullopt;
                bool ok = false;
                const ushort unit = m_s.mid(m_i, 4).toUShort(&ok, 16);
                if (!ok)
                    return std::nullopt;
                m_i += 4;
                // Writes out the bytes before the escape first, so that the text keeps its order.
                flush();
                out += QChar(unit);  // surrogate pairs join up as two units
                break;
            }
            // The quote, backslash and slash stand for themselves after a backslash.
            default: utf8.append(e); break;
            }
        }
        return std::nullopt;
    }

    bool scalar()
    {
        // Takes everything up to a delimiter without checking that it is a number, true, false or
        // null. An empty run fails, as in {"a":,}.
        const qsizetype start = m_i;
        while (m_i < m_s.size() && !QByteArrayView(",}] \t\r\n").contains(m_s[m_i]))
            ++m_i;
        return m_i > start;
    }

    void skipSpace()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r' || m_s[m_i] == '\n'))
            ++m_i;
    }
    bool peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }

    const QByteArray &m_s;
    qsizetype m_i = 0;
};

}  // namespace

QStringList keysOf(const QByteArray &json, const QStringList &path)
{
    QStringList found;
    Scanner scanner(json);
    // Keys already gathered are dropped when the scan fails later, so a text cut off after the
    // target object yields nothing rather than a partial answer.
    if (!scanner.value(path, 0, &found))
        return {};
    return found;
}

}  // namespace JsonKeyOrder
