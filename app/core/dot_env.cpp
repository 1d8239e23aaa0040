/*
 * Turns dotenv text into a key table and keeps one such table for the process. parse() goes line
 * by line: it cuts the comment, splits at the first '=', then treats the value by its quoting.
 * References are expanded as each line is read, so they see only keys defined further up. load()
 * adds the file access and is the part that throws.
 */
#include "core/dot_env.h"

#include <QFile>

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Expands $NAME and ${NAME} from earlier keys; "\$" keeps the reference as text. In double
// quotes, \" and \n are unescaped in the same pass.
QString expand(const QString &raw, bool doubleQuoted, const QHash<QString, QString> &defined)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash before any other character matches no case here and is copied as it stands.
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (next == u'$') {
                out += u'$';
                ++i;
                continue;
            }
            if (doubleQuoted && next == u'"') {
                out += u'"';
                ++i;
                continue;
            }
            if (doubleQuoted && next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
        }
        if (c == u'$' && i + 1 < raw.size()) {
            const bool braced = raw[i + 1] == u'{';
            qsizetype start = i + (braced ? 2 : 1);
            // A '$' with no valid name after it stays as text, as in "$5"; so does a "${NAME" that
            // is never closed.
            if (start < raw.size() && isNameStart(raw[start])) {
                qsizetype end = start;
                while (end < raw.size() && isNameChar(raw[end]))
                    ++end;
                if (!braced || (end < raw.size() && raw[end] == u'}')) {
                    // A name not defined so far expands to nothing.
                    out += defined.value(raw.mid(start, end - start));
                    // The loop's ++i still follows. In "${HOST}/x" end is 6, the brace, so i = 6
                    // and reading resumes at '/'. In "$HOST/x" end is 5, already the '/', so i has
                    // to stop at 4.
                    i = braced ? end : end - 1;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

void DotEnv::define(const QString &key, const QString &value)
{
    // The first definition of a key counts.
    if (m_values.contains(key))
        return;
    m_values.insert(key, value);
    m_order.append(key);
}

DotEnv DotEnv::parse(const QString &text)
{
    DotEnv env;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        // A '#' with no quote after it on the line starts a comment.
        const qsizetype lastQuote = std::max(line.lastIndexOf(u'"'), line.lastIndexOf(u'\''));
        // In `A="x#y" # note` the last quote is at 6, so the search begins at 7 and skips the '#'
        // inside the value. With no quote, lastQuote is -1 and the search starts at 0.
        const qsizetype hash = line.indexOf(u'#', lastQuote + 1);
        if (hash >= 0)
            line.truncate(hash);
        // Also drops the '\r' that CRLF text leaves at the end of each line.
        line = line.trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        QString key = line.left(eq).trimmed();
        if (key.startsWith(QLatin1String("export ")))
            key = key.mid(7).trimmed();
        if (key.isEmpty())
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // Single-quoted values are literal: only \' is unescaped and no reference is expanded. The
        // size check keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\'')) {
            value = value.mid(1, value.size() - 2).replace(QLatin1String("\\'"), QLatin1String("'"));
        } else if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
            value = expand(value.mid(1, value.size() - 2), true, env.m_values);
        } else {
            // Catches a comment that itself holds a quote, which the cut above passes over: `A=x #
            // it's` gives x.
            const qsizetype inner = value.indexOf(u'#');
            if (inner >= 0)
                value = value.left(inner).trimmed();
            value = expand(value, false, env.m_values);
        }
        env.define(key, value);
    }
    return env;
}

DotEnv DotEnv::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DotEnvError("cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    // A file of nothing but whitespace counts as empty too.
    if (bytes.trimmed().isEmpty())
        throw DotEnvError(path.toStdString() + " is empty");
    return parse(QString::fromUtf8(bytes));
}

namespace {
DotEnv &currentEnv()
{
    static DotEnv env;
    return env;
}
}  // namespace

const DotEnv &DotEnv::current() { return currentEnv(); }

// Replaces the contents in place, so a reference obtained from current() earlier shows the new
// configuration.
void DotEnv::setCurrent(DotEnv env) { currentEnv() = std::move(env); }
