/*
 * Turns the CLI's command-tree text into a tree of commands and flags, and completes a partly
 * typed line from it. parseTree() hands the text to TreeReader, which fills the nodes as it goes
 * and gives up at the first syntax error. complete() splits the line into finished words and the
 * word being typed, walks the finished words down the tree while collecting flags, and then picks
 * its offers: history first, then a flag's values, flag names, or commands and positional values.
 * The tree stays as parsed, and complete() keeps its working state in locals.
 */
#include "data/services/gcloud/gcloud_completer.h"

#include "data/services/gcloud/split_command_line.h"

#include <QCoro/QCoroFuture>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <utility>
#include <vector>

namespace {

// How a flag takes its value. The list is filled for the choices kind alone; a flag of another
// shape counts as one with a free value.
struct FlagSpec {
    enum class Kind { choices, boolean, dynamic, value };
    Kind kind = Kind::value;
    QStringList choices;
};

// Flags by name in the order they were first seen; setting a known name keeps its place.
class FlagMap {
public:
    // The pointer leads into items_, so it is good only until the next set() or clear().
    const FlagSpec *find(const QString &name) const
    {
        const auto it = index_.constFind(name);
        return it == index_.cend() ? nullptr : &items_[*it].second;
    }
    bool contains(const QString &name) const { return index_.contains(name); }
    void set(const QString &name, const FlagSpec &flagSpec)
    {
        if (const auto it = index_.constFind(name); it != index_.cend()) {
            items_[*it].second = flagSpec;
            return;
        }
        index_.insert(name, items_.size());
        items_.emplace_back(name, flagSpec);
    }
    void clear()
    {
        items_.clear();
        index_.clear();
    }
    const std::vector<std::pair<QString, FlagSpec>> &items() const { return items_; }

private:
    // Names and specs in order; index_ gives each name's position here, so the two must change
    // together.
    std::vector<std::pair<QString, FlagSpec>> items_;
    QHash<QString, size_t> index_;
};

} // namespace

// One command or group. commandIndex holds positions in commands, so entries may be replaced or
// appended, or both cleared at once, but not removed singly or reordered. The children sit behind
// pointers, so a child's address stays good while the vector grows.
struct GcloudCompleter::Node {
    std::vector<std::pair<QString, std::unique_ptr<Node>>> commands; // in file order
    QHash<QString, size_t> commandIndex;
    FlagMap flags;

    const Node *child(const QString &word) const
    {
        const auto it = commandIndex.constFind(word);
        return it == commandIndex.cend() ? nullptr : commands[*it].second.get();
    }
    bool isGroup() const { return !commands.empty(); }
    // A repeated word replaces the earlier subtree but keeps its place in the order.
    void setCommand(const QString &word, std::unique_ptr<Node> node)
    {
        if (const auto it = commandIndex.constFind(word); it != commandIndex.cend()) {
            commands[*it].second = std::move(node);
            return;
        }
        commandIndex.insert(word, commands.size());
        commands.emplace_back(word, std::move(node));
    }
    // Counts the nodes below this one, not itself: a root with the group "a", which holds the
    // commands "b" and "c", makes 3.
    int count() const
    {
        int total = 0;
        for (const auto &[word, node] : commands)
            total += 1 + node->count();
        return total;
    }
};

namespace {

using Node = GcloudCompleter::Node;

// A strict JSON reader that builds the command tree directly and keeps members in file order.
class TreeReader {
public:
    explicit TreeReader(QStringView text) : text_(text) {}

    // Gives null unless the text is one object with nothing but blanks after it.
    std::unique_ptr<Node> readRoot()
    {
        auto root = std::make_unique<Node>();
        skipBlanks();
        if (!readNode(*root, 0))
            return nullptr;
        skipBlanks();
        return pos_ == text_.size() ? std::move(root) : nullptr;
    }

private:
    // Bounds the recursion, so that deeply nested input is refused before it can exhaust the
    // stack.
    static constexpr int maxDepth = 200;

    bool atEnd() const { return pos_ >= text_.size(); }
    // The null character given at the end equals none of the characters the callers look for, so
    // they can compare without an end test of their own.
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }

    void skipBlanks()
    {
        while (!atEnd()) {
            const QChar c = text_[pos_];
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return;
            ++pos_;
        }
    }

    bool expect(QChar c)
    {
        skipBlanks();
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // Walks the members of an object; member(key) reads the value after the colon.
    template<typename Member>
    bool readObject(Member &&member)
    {
        // The callback finds the reader on the first character of the value and must leave it just
        // behind the value.
        if (!expect(u'{'))
            return false;
        skipBlanks();
        if (peek() == u'}') {
            ++pos_;
            return true;
        }
        while (true) {
            skipBlanks();
            std::optional<QString> key = readString();
            if (!key || !expect(u':'))
                return false;
            skipBlanks();
            if (!member(*key))
                return false;
            skipBlanks();
            // After a comma the loop demands another key, so a trailing comma as in {"a":1,} is
            // refused.
            if (peek() == u',') {
                ++pos_;
                continue;
            }
            return expect(u'}');
        }
    }

    bool readNode(Node &node, int depth)
    {
        // The callers have already skipped blanks, so the object must start right here. Only
        // "commands" and "flags" are kept; other members are still checked as JSON and then
        // dropped.
        if (depth > maxDepth || peek() != u'{')
            return false;
        return readObject([&](const QString &key) {
            if (key == u"commands") {
                if (peek() != u'{')
                    return false;
                // When the key comes twice in one object, the later value replaces the former
                // whole, as with "flags" below.
                node.commands.clear();
                node.commandIndex.clear();
                return readObject([&](const QString &word) {
                    auto child = std::make_unique<Node>();
                    if (!readNode(*child, depth + 1))
                        return false;
                    node.setCommand(word, std::move(child));
                    return true;
                });
            }
            if (key == u"flags") {
                if (peek() != u'{')
                    return false;
                node.flags.clear();
                return readObject([&](const QString &name) {
                    std::optional<FlagSpec> flagSpec = readFlagSpec(depth + 1);
                    if (!flagSpec)
                        return false;
                    node.flags.set(name, *flagSpec);
                    return true;
                });
            }
            return skipValue(depth + 1).has_value();
        });
    }

    // The shape of the value decides the kind: an array lists choices, the words "bool" and
    // "dynamic" name their kinds, and other strings, numbers, objects and the like mean a free
    // value. ["a", 1] thus gives the choices "a" and "1".
    std::optional<FlagSpec> readFlagSpec(int depth)
    {
        FlagSpec flagSpec;
        if (peek() == u'[') {
            flagSpec.kind = FlagSpec::Kind::choices;
            ++pos_;
            skipBlanks();
            // An empty array stays a choices flag, one for which values() has nothing to offer.
            if (peek() == u']') {
                ++pos_;
                return flagSpec;
            }
            while (true) {
                skipBlanks();
                if (peek() == u'"') {
                    std::optional<QString> item = readString();
                    if (!item)
                        return std::nullopt;
                    flagSpec.choices << *item;
                } else {
                    // Other items count by their text.
                    std::optional<QString> item = skipValue(depth + 1);
                    if (!item)
                        return std::nullopt;
                    flagSpec.choices << *item;
                }
                skipBlanks();
                if (peek() == u',') {
                    ++pos_;
                    continue;
                }
                if (!expect(u']'))
                    return std::nullopt;
                return flagSpec;
            }
        }
        if (peek() == u'"') {
            std::optional<QString> word = readString();
            if (!word)
                return std::nullopt;
            flagSpec.kind = *word == u"bool"      ? FlagSpec::Kind::boolean
                        : *word == u"dynamic" ? FlagSpec::Kind::dynamic
                                              : FlagSpec::Kind::value;
            return flagSpec;
        }
        if (!skipValue(depth + 1))
            return std::nullopt;
        return flagSpec; // any other value: a plain value
    }

    // Reads any JSON value and gives its source text, or none when it is not valid JSON.
    std::optional<QString> skipValue(int depth)
    {
        // Depth is tested here too, as nested arrays and objects come back through this method
        // without passing readNode().
        if (depth > maxDepth)
            return std::nullopt;
        skipBlanks();
        const qsizetype from = pos_;
        const QChar c = peek();
        bool ok = false;
        if (c == u'"') {
            std::optional<QString> s = readString();
            if (!s)
                return std::nullopt;
            // A string comes back decoded and without its quotes, unlike the other values, which
            // keep their source text.
            return *s;
        }
        if (c == u'{') {
            ok = readObject([&](const QString &) { return skipValue(depth + 1).has_value(); });
        } else if (c == u'[') {
            ++pos_;
            skipBlanks();
            if (peek() == u']') {
                ++pos_;
                ok = true;
            } else {
                while (true) {
                    if (!skipValue(depth + 1))
                        return std::nullopt;
                    skipBlanks();
                    if (peek() == u',') {
                        ++pos_;
                        continue;
                    }
                    ok = expect(u']');
                    break;
                }
            }
        } else if (c == u't') {
            ok = readWord(u"true");
        } else if (c == u'f') {
            ok = readWord(u"false");
        } else if (c == u'n') {
            ok = readWord(u"null");
        } else {
            ok = readNumber();
        }
        if (!ok)
            return std::nullopt;
        return text_.mid(from, pos_ - from).toString();
    }

    bool readWord(QStringView word)
    {
        // Only the front is compared: in "trueish" the reader stops before "ish", and the caller
        // then fails for want of a comma or closing bracket.
        if (!text_.mid(pos_).startsWith(word))
            return false;
        pos_ += word.size();
        return true;
    }

    bool readDigits()
    {
        const qsizetype from = pos_;
        while (!atEnd() && peek() >= u'0' && peek() <= u'9')
            ++pos_;
        return pos_ > from;
    }

    bool readNumber()
    {
        if (peek() == u'-')
            ++pos_;
        // A leading zero stands alone: of "01" the 1 is left over, which the caller refuses.
        if (peek() == u'0')
            ++pos_;
        else if (!readDigits())
            return false;
        if (peek() == u'.') {
            ++pos_;
            if (!readDigits())
                return false;
        }
        if (peek() == u'e' || peek() == u'E') {
            ++pos_;
            if (peek() == u'+' || peek() == u'-')
                ++pos_;
            if (!readDigits())
                return false;
        }
        return true;
    }

    static int hexValue(QChar c)
    {
        if (c >= u'0' && c <= u'9')
            return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f')
            return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c.unicode() - u'A' + 10;
        return -1;
    }

    std::optional<QString> readString()
    {
        if (peek() != u'"')
            return std::nullopt;
        ++pos_;
        // Most names hold no escapes: take them in one piece.
        for (qsizetype end = pos_; end < text_.size(); ++end) {
            const QChar c = text_[end];
            // pos_ has not moved yet, so the slower loop below starts over from the first
            // character. It also deals with an unclosed string, for which this loop runs out.
            if (c == u'\\' || c.unicode() < 0x20)
                break;
            if (c == u'"') {
                QString plain = text_.mid(pos_, end - pos_).toString();
                pos_ = end + 1;
                return plain;
            }
        }
        QString out;
        while (!atEnd()) {
            const QChar c = text_[pos_++];
            if (c == u'"')
                return out;
            // JSON wants control characters escaped, so a raw line feed in a string is an error.
            if (c.unicode() < 0x20)
                return std::nullopt;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (atEnd())
                return std::nullopt;
            const QChar e = text_[pos_++];
            switch (e.unicode()) {
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'/': out += u'/'; break;
            case u'b': out += u'\b'; break;
            case u'f': out += u'\f'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'u': {
                // Four more characters must be there before they are read. For the digits 00e9 the
                // code runs 0, 0, 14 and then 14 * 16 + 9 = 233.
                if (pos_ + 4 > text_.size())
                    return std::nullopt;
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = hexValue(text_[pos_++]);
                    if (h < 0)
                        return std::nullopt;
                    code = code * 16 + h;
                }
                out += QChar(char16_t(code)); // surrogate pairs arrive as two escapes, in order
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QString leftTrimmed(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

// Where the word being typed starts, or -1 inside an open quote.
qsizetype tokenStart(const QString &line)
{
    // A null quote means outside quotes. For "gcloud config se" the start moves to 7 and then to
    // 14, so "se" is the word being typed; a line that ends in a bare blank gives its own length,
    // hence an empty word.
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'\\') {
            // Skips the escaped character, so an escaped blank does not split a word, nor does an
            // escaped quote open a quoted part.
            ++i;
        } else if (c == u' ' || c == u'\t') {
            start = i + 1;
        }
    }
    return quote.isNull() ? start : -1;
}

// Prefix matches first, then (for two typed characters or more) matches anywhere, each in the given order.
QStringList rank(const QStringList &candidates, const QString &typed)
{
    const QString lower = typed.toLower();
    QStringList ranked;
    // Marks the prefix matches, so that the second pass does not list them again.
    std::vector<bool> taken(candidates.size(), false);
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (candidates[i].toLower().startsWith(lower)) {
            ranked << candidates[i];
            taken[i] = true;
        }
    }
    if (typed.size() >= 2) {
        // Leading dashes are left out of the search, so "--zone" also finds "--source-zone". For
        // "--" nothing remains, and the empty needle matches whatever the first pass left.
        qsizetype dashes = 0;
        while (dashes < lower.size() && lower[dashes] == u'-')
            ++dashes;
        const QString needle = lower.mid(dashes);
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (!taken[i] && candidates[i].toLower().contains(needle))
                ranked << candidates[i];
        }
    }
    return ranked;
}

// The flag's own choices win, even for "--project"; next come the known projects, for the flags
// that take one. Other flags get no offers, since their values are not known here.
QStringList values(const QString &flag, const FlagSpec *flagSpec, const QString &typed, const QStringList &projects)
{
    if (flagSpec && flagSpec->kind == FlagSpec::Kind::choices)
        return rank(flagSpec->choices, typed);
    if (flag == u"--project" || flag == u"--billing-project"
        || (flagSpec && flagSpec->kind == FlagSpec::Kind::dynamic && flag.endsWith(u"project")))
        return rank(projects, typed);
    return {};
}

// An empty word gets the keys in this order, as rank() keeps it.
const QStringList kConfigKeys = {
    QStringLiteral("project"),           QStringLiteral("account"),
    QStringLiteral("compute/region"),    QStringLiteral("compute/zone"),
    QStringLiteral("run/region"),        QStringLiteral("functions/region"),
    QStringLiteral("billing/quota_project"), QStringLiteral("core/disable_usage_reporting"),
};

// Values for words that are no commands. extra holds the arguments already given: after "config
// set" the first is a key from the list above, and for a key that ends in "project" the second is
// a project id, so "config set billing/quota_project " offers ids.
QStringList positional(const QStringList &commandWords, const QStringList &extra, const QString &typed,
                       const QStringList &projects)
{
    const QString joined = commandWords.join(u' ');
    if (joined == u"config set" || joined == u"config get" || joined == u"config get-value"
        || joined == u"config unset") {
        if (extra.isEmpty())
            return rank(kConfigKeys, typed);
        if (extra.size() == 1 && joined == u"config set") {
            QString key = extra.first();
            if (key.startsWith(u"core/"))
                key = key.mid(5);
            if (key.endsWith(u"project"))
                return rank(projects, typed);
        }
        return {};
    }
    // Meant for commands such as "projects describe", whose first argument names an existing
    // project; the three excluded words get no ids.
    if (commandWords.size() == 2 && commandWords[0] == u"projects" && extra.isEmpty()
        && commandWords[1] != u"list" && commandWords[1] != u"create" && commandWords[1] != u"search")
        return rank(projects, typed);
    return {};
}

QString flagDetail(const FlagSpec &flagSpec)
{
    switch (flagSpec.kind) {
    case FlagSpec::Kind::boolean:
        return QStringLiteral("flag");
    case FlagSpec::Kind::choices:
        // Only the first three are shown: a, b, c, d becomes "a | b | c".
        return flagSpec.choices.mid(0, 3).join(QStringLiteral(" | "));
    default:
        return QStringLiteral("=value");
    }
}

} // namespace

GcloudCompleter::GcloudCompleter(std::unique_ptr<Node> root) : root_(std::move(root)) {}

GcloudCompleter::~GcloudCompleter() = default;

// Null when the text has no brace or the tree does not parse. Text in front of the first brace,
// such as an assignment, is skipped, but after the closing brace only blanks may follow.
std::shared_ptr<const GcloudCompleter> GcloudCompleter::parseTree(const QString &text)
{
    const qsizetype brace = text.indexOf(u'{');
    if (brace < 0)
        return nullptr;
    std::unique_ptr<Node> root = TreeReader(QStringView(text).mid(brace)).readRoot();
    if (!root)
        return nullptr;
    return std::shared_ptr<const GcloudCompleter>(new GcloudCompleter(std::move(root)));
}

// Runs parseTree() on a pool thread, so a large tree does not hold up the caller; a null result
// means the same as there.
QCoro::Task<std::shared_ptr<const GcloudCompleter>> GcloudCompleter::parse(QString text)
{
    // The text is handed over whole and the finished tree comes back; the worker shares nothing else.
    co_return co_await QtConcurrent::run(&GcloudCompleter::parseTree, std::move(text));
}

int GcloudCompleter::nodeCount() const { return root_->count(); }

// Each offer's insert is the whole new line, not just the completed word. A blank line, an open
// quote or a prefix that cannot be split gives no offers.
QList<GcloudCompletion> GcloudCompleter::complete(const QString &line, const QStringList &history,
                                                  const QStringList &projects) const
{
    if (line.trimmed().isEmpty())
        return {};
    const qsizetype start = tokenStart(line);
    if (start < 0)
        return {};
    // The prefix is put back as typed in front of a completed word, quotes and all; the split
    // words serve for the walk alone.
    const QString prefix = line.left(start);
    const QString word = line.mid(start);

    QStringList words;
    try {
        words = splitCommandLine(prefix);
    } catch (const CommandLineFormatError &) {
        return {};
    }
    // The program name may be typed or left out; the walk is the same.
    if (!words.isEmpty() && words.first() == u"gcloud")
        words.removeFirst();

    const Node &root = *root_;
    const Node *node = &root;
    QStringList commandWords;
    QStringList extra;
    // Flags of the commands on the path; a deeper command's spec replaces one of the same name.
    // The root's flags stay apart and are asked last.
    FlagMap collected;
    std::optional<QString> pending;
    const auto lookup = [&](const QString &name) -> const FlagSpec * {
        if (const FlagSpec *flagSpec = collected.find(name))
            return flagSpec;
        return root.flags.find(name);
    };

    for (const QString &w : std::as_const(words)) {
        if (pending) {
            pending.reset(); // the pending flag's value
            continue;
        }
        if (w.startsWith(u'-')) {
            const QString name = w.section(u'=', 0, 0);
            const FlagSpec *flagSpec = lookup(name);
            // With "=" the value is already in the word, and an unknown flag is taken to have
            // none, so in both cases the next word is read as usual.
            if (w.contains(u'=') || !flagSpec)
                continue;
            // A value flag without "=" claims the next word. If there is none, pending stays set,
            // and the word being typed is that value.
            if (flagSpec->kind != FlagSpec::Kind::boolean)
                pending = name;
            continue;
        }
        // Once a word is no command, the words after it count as arguments, even where one has a
        // command's name.
        if (extra.isEmpty()) {
            if (const Node *child = node->child(w)) {
                commandWords << w;
                for (const auto &[name, flagSpec] : child->flags.items())
                    collected.set(name, flagSpec);
                node = child;
                continue;
            }
        }
        extra << w;
    }

    QList<GcloudCompletion> offers;
    const auto insertFor = [&prefix](const QString &text) {
        // "--zone=" takes no blank, as its value must follow directly; a finished word such as
        // "--quiet" gets one.
        return prefix + text + (text.endsWith(u'=') ? QString() : QStringLiteral(" "));
    };
    const auto flagOffer = [&](const QString &name, const FlagSpec &flagSpec) {
        const QString text = flagSpec.kind == FlagSpec::Kind::boolean ? name : name + u'=';
        offers << GcloudCompletion{name, insertFor(text), GcloudCompletionKind::flag, flagDetail(flagSpec)};
    };

    // History: newest first, at most two.
    const QString typed = leftTrimmed(line);
    // Trailing blanks stay in the typed text, so a history line must match them too. Its offer
    // replaces the line from the start instead of building on the prefix.
    if (typed.size() >= 2) {
        int found = 0;
        for (auto it = history.crbegin(); it != history.crend() && found < 2; ++it) {
            if (*it == typed || !it->startsWith(typed))
                continue;
            offers << GcloudCompletion{*it, *it, GcloudCompletionKind::history, QStringLiteral("history")};
            ++found;
        }
    }

    // A waiting flag comes first: its value may even start with a dash and is then not read as a
    // flag.
    if (pending) {
        const GcloudCompletionKind kind =
            pending->endsWith(u"project") ? GcloudCompletionKind::project : GcloudCompletionKind::value;
        for (const QString &v : values(*pending, lookup(*pending), word, projects))
            offers << GcloudCompletion{v, insertFor(v), kind, *pending};
    } else if (word.startsWith(u'-')) {
        if (word.indexOf(u'=', 1) < 0) {
            QStringList collectedNames;
            for (const auto &[name, flagSpec] : collected.items())
                collectedNames << name;
            QStringList rootNames;
            for (const auto &[name, flagSpec] : root.flags.items()) {
                // A flag known to both is offered once, with the command's own spec. The command's
                // flags come before the root's, each group ranked by itself.
                if (!collected.contains(name))
                    rootNames << name;
            }
            for (const QString &name : rank(collectedNames, word))
                flagOffer(name, *collected.find(name));
            for (const QString &name : rank(rootNames, word))
                flagOffer(name, *root.flags.find(name));
        } else {
            const QString name = word.section(u'=', 0, 0);
            // In "--zone=eu" the name has 6 characters, so the value starts at 7. The offer
            // repeats the name, since the whole word is replaced.
            const QString value = word.mid(name.size() + 1);
            const GcloudCompletionKind kind =
                name.endsWith(u"project") ? GcloudCompletionKind::project : GcloudCompletionKind::value;
            for (const QString &v : values(name, lookup(name), value, projects))
                offers << GcloudCompletion{v, insertFor(name + u'=' + v), kind, name};
        }
    } else {
        // Subcommands fit only while no argument has been given.
        if (extra.isEmpty()) {
            QStringList names;
            for (const auto &[name, child] : node->commands)
                names << name;
            for (const QString &name : rank(names, word)) {
                const bool group = node->child(name)->isGroup();
                offers << GcloudCompletion{name, insertFor(name),
                                           group ? GcloudCompletionKind::group : GcloudCompletionKind::command,
                                           group ? QStringLiteral("group") : QStringLiteral("command")};
            }
        }
        const bool projectValues = (!commandWords.isEmpty() && commandWords.first() == u"projects")
                                   || (commandWords.size() >= 2 && commandWords[1] == u"set");
        const QString detail = commandWords.join(u' ');
        for (const QString &v : positional(commandWords, extra, word, projects))
            offers << GcloudCompletion{v, insertFor(v),
                                       projectValues ? GcloudCompletionKind::project : GcloudCompletionKind::value,
                                       detail};
        // At a command without subcommands and with nothing typed yet, its flags are offered even
        // without a dash. The cap spares building offers that the cut at the end would drop.
        if (word.isEmpty() && node != &root && !node->isGroup()) {
            int shown = 0;
            for (const auto &[name, flagSpec] : collected.items()) {
                if (shown++ >= maxOffers)
                    break;
                flagOffer(name, flagSpec);
            }
        }
        // Shortcut for a bare project id: when "dem" matches nothing else, the project "demo"
        // offers "config set project demo". The root test and offers.isEmpty() keep it from mixing
        // with real commands. No blank is added, since the line is complete.
        if (node == &root && extra.isEmpty() && !word.isEmpty() && offers.isEmpty()) {
            for (const QString &id : rank(projects, word)) {
                const QString label = QStringLiteral("config set project ") + id;
                offers << GcloudCompletion{label, prefix + label, GcloudCompletionKind::project,
                                           QStringLiteral("switch project")};
            }
        }
    }

    const QString typedLine = rightTrimmed(line);
    // Compared without trailing blanks: for a typed "config" the offer "config " would add just a
    // blank and is dropped.
    offers.removeIf([&typedLine](const GcloudCompletion &offer) { return rightTrimmed(offer.insert) == typedLine; });
    // Cut after the removal, so a dropped offer takes up no place.
    return offers.mid(0, maxOffers);
}
