/*
 * Parses a message text into a list of parts: literals, {name} arguments, {@name} settings and
 * plurals whose branches are messages themselves. parseBody and parseBranches call each other over
 * one shared position, and the first error stops both. A brace that does not begin a known form
 * stays literal text, while a form that is recognised but wrong is an error. placeholdersUsed then
 * walks the finished tree.
 */
#include "message.h"

namespace {

// Selectors as written in the text. The =0, =1 and =2 spellings are accepted here and turned into
// their keywords only after this check.
const QStringList kSelectors = {QStringLiteral("=0"), QStringLiteral("=1"), QStringLiteral("=2"),
                                QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"),
                                QStringLiteral("few"), QStringLiteral("many"), QStringLiteral("other")};

// Good for one run, since position and error are not reset. A set m_error means failure, and the
// methods return early on it.
class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    // On failure the message holds whatever was parsed so far, so callers must look at the error
    // first.
    ParsedMessage run()
    {
        ParsedMessage result;
        result.message = parseBody(false, false);
        if (m_error.isEmpty() && m_pos < m_text.size())
            m_error = QStringLiteral("unexpected text at column %1").arg(m_pos + 1);
        result.error = m_error;
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives a null QChar, which equals none of the characters tested for, so
    // callers can compare without checking the end first.
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    // Limited to ASCII because isLetter also accepts letters such as é, which here end a name.
    static bool isIdentStart(QChar c) { return c == u'_' || (c.unicode() < 128 && c.isLetter()); }
    static bool isIdentChar(QChar c) { return isIdentStart(c) || (c.unicode() < 128 && c.isDigit()); }

    // Returns an empty string and leaves the position alone if no name starts here.
    QString readIdentifier()
    {
        const qsizetype start = m_pos;
        if (!atEnd() && isIdentStart(peek())) {
            ++m_pos;
            while (!atEnd() && isIdentChar(peek()))
                ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }

    // Text arrives one character at a time; joining it to a preceding literal keeps a run of text
    // in one part.
    static void appendLiteral(Message &message, const QString &text)
    {
        if (!message.isEmpty() && message.last().kind == MessagePart::Kind::Literal)
            message.last().text += text;
        else
            message.append(MessagePart{MessagePart::Kind::Literal, text, {}});
    }

    // Reads up to the end of the text, or up to the "}" that closes a plural branch.
    Message parseBody(bool inBranch, bool inPlural)
    {
        Message message;
        while (!atEnd() && m_error.isEmpty()) {
            const QChar c = peek();
            // The brace is left for parseBranches to consume. Outside a branch a lone "}" is
            // ordinary text.
            if (c == u'}' && inBranch)
                return message;
            if (c != u'{') {
                appendLiteral(message, QString(c));
                ++m_pos;
                continue;
            }
            const qsizetype open = m_pos;
            ++m_pos;
            if (peek() == u'@') {
                ++m_pos;
                const QString setting = readIdentifier();
                if (!setting.isEmpty() && peek() == u'}') {
                    ++m_pos;
                    if (!knownSettings().contains(setting)) {
                        m_error = QStringLiteral("unknown setting {@%1}").arg(setting);
                        return message;
                    }
                    message.append(MessagePart{MessagePart::Kind::Setting, setting, {}});
                    continue;
                }
                // Not a complete setting, so only the "{" becomes text and reading resumes right
                // after it: {@a b} comes out unchanged at the top level.
                m_pos = open + 1;
                appendLiteral(message, QStringLiteral("{"));
                continue;
            }
            skipSpaces();
            const QString name = readIdentifier();
            skipSpaces();
            // The same fallback for braces without a name, such as {5}. Inside a branch, the "}"
            // that follows then closes the branch.
            if (name.isEmpty() || (peek() != u'}' && peek() != u',')) {
                m_pos = open + 1;
                appendLiteral(message, QStringLiteral("{"));
                continue;
            }
            if (peek() == u'}') {
                ++m_pos;
                message.append(MessagePart{MessagePart::Kind::Argument, name, {}});
                continue;
            }
            ++m_pos; // ','
            skipSpaces();
            const QString form = readIdentifier();
            if (form != QLatin1String("plural")) {
                m_error = QStringLiteral("unsupported form {%1, %2, ...}; only plural is known").arg(name, form);
                return message;
            }
            // Only parseBranches passes inPlural as true, so this rejects a plural at any place
            // within a branch.
            if (inPlural) {
                m_error = QStringLiteral("a plural inside a plural is not supported");
                return message;
            }
            skipSpaces();
            if (peek() != u',') {
                m_error = QStringLiteral("expected \",\" after {%1, plural").arg(name);
                return message;
            }
            ++m_pos;
            MessagePart plural{MessagePart::Kind::Plural, name, {}};
            if (!parseBranches(plural))
                return message;
            message.append(plural);
        }
        // A branch is left properly through the return at its "}", so arriving here without an
        // error means the text ran out.
        if (inBranch && m_error.isEmpty())
            m_error = QStringLiteral("unclosed plural branch");
        return message;
    }

    // Reads selector and body pairs up to the "}" that closes the plural, and consumes that brace.
    // On false, m_error is set.
    bool parseBranches(MessagePart &plural)
    {
        for (;;) {
            skipSpaces();
            if (atEnd()) {
                m_error = QStringLiteral("unclosed plural {%1, plural, ...}").arg(plural.text);
                return false;
            }
            if (peek() == u'}') {
                ++m_pos;
                break;
            }
            QString selector;
            if (peek() == u'=') {
                ++m_pos;
                const qsizetype start = m_pos;
                while (!atEnd() && peek().isDigit())
                    ++m_pos;
                // Takes any digits and leaves the check to kSelectors: =5 and a bare = are both
                // reported as unknown selectors.
                selector = u'=' + m_text.mid(start, m_pos - start);
            } else {
                selector = readIdentifier();
            }
            if (!kSelectors.contains(selector)) {
                m_error = QStringLiteral("unknown plural selector \"%1\"").arg(selector);
                return false;
            }
            // An exact 0, 1 or 2 and its keyword fill the same form.
            if (selector == QLatin1String("=0"))
                selector = QStringLiteral("zero");
            else if (selector == QLatin1String("=1"))
                selector = QStringLiteral("one");
            else if (selector == QLatin1String("=2"))
                selector = QStringLiteral("two");
            // Compared after the conversion, so =1 and one in the same plural count as a repeat.
            for (const PluralBranch &b : plural.branches) {
                if (b.selector == selector) {
                    m_error = QStringLiteral("plural selector \"%1\" given twice").arg(selector);
                    return false;
                }
            }
            skipSpaces();
            if (peek() != u'{') {
                m_error = QStringLiteral("expected \"{\" after plural selector \"%1\"").arg(selector);
                return false;
            }
            ++m_pos;
            // Without an error, parseBody stops on the closing "}", so the step over it below
            // needs no check.
            PluralBranch branch{selector, parseBody(true, true)};
            if (!m_error.isEmpty())
                return false;
            ++m_pos; // '}'
            plural.branches.append(branch);
        }
        // Checked once all branches are read, so "other" may stand anywhere; a plural with no
        // branches fails here too.
        bool hasOther = false;
        for (const PluralBranch &b : plural.branches)
            hasOther = hasOther || b.selector == QLatin1String("other");
        if (!hasOther) {
            m_error = QStringLiteral("plural {%1, plural, ...} lacks its \"other\" branch").arg(plural.text);
            return false;
        }
        return true;
    }

    // A reference, so the text must outlive the parser. parseMessage creates and uses the parser
    // within one expression.
    const QString &m_text;
    qsizetype m_pos = 0;
    QString m_error;
};

// Adds each name once, in order of first use, with a plural's own name ahead of those in its
// branches: {n, plural, one{{who}} other{{who} {n}}} gives n, who.
void collect(const Message &message, QStringList &out)
{
    for (const MessagePart &part : message) {
        if (part.kind == MessagePart::Kind::Literal || part.kind == MessagePart::Kind::Setting)
            continue;
        if (!out.contains(part.text))
            out.append(part.text);
        for (const PluralBranch &b : part.branches)
            collect(b.message, out);
    }
}

} // namespace

// Built on the first call and kept until exit, so the returned reference stays valid.
const QStringList &knownSettings()
{
    static const QStringList settings{QStringLiteral("webHost")};
    return settings;
}

ParsedMessage parseMessage(const QString &text)
{
    return Parser(text).run();
}

QStringList placeholdersUsed(const Message &message)
{
    QStringList out;
    collect(message, out);
    return out;
}
