/*
 * Turns the texts of one listing into a list of checks: first a length check per field of the
 * store's table, then that store's wording rules. The rule helpers take text and return the
 * offending pieces, and an empty list means the rule passes. Several of them share the walk by
 * code point and the cutting of lower-cased text into words, so a change in either shifts more
 * than one rule.
 */
#include "aso_verifier.h"

#include <QHash>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Runs every call on each keystroke: the scanners below walk the text once and compile no patterns.

char32_t codePointAt(QStringView text, qsizetype index, qsizetype *width)
{
    // Needs index < text.size(). An unpaired surrogate is returned as it stands with width 1, so
    // scanners that add the width to their index also move forward on malformed text.
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        *width = 2;
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    }
    *width = 1;
    return c.unicode();
}

// The code point that ends just before index.
char32_t codePointBefore(QStringView text, qsizetype index)
{
    const QChar c = text.at(index - 1);
    if (c.isLowSurrogate() && index >= 2 && text.at(index - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(index - 2), c);
    return c.unicode();
}

int codePoints(QStringView text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++n) {
        qsizetype width = 1;
        codePointAt(text, i, &width);
        i += width;
    }
    return n;
}

bool isStopWord(QStringView word)
{
    static constexpr std::array<QStringView, 16> words{
        u"the", u"and", u"for", u"with", u"your", u"you", u"of", u"to",
        u"in",  u"on",  u"an",  u"a",    u"or",   u"by",  u"at", u"is",
    };
    // The size test spares longer words the search and must grow with the list, whose longest
    // entries, such as "with", have four units. The entries are lower case, so word has to be
    // lower-cased already.
    return word.size() <= 4 && std::find(words.cbegin(), words.cend(), word) != words.cend();
}

// Claims that must stand apart from letters (digits and punctuation are boundaries).
const QStringList &wholeWordClaims()
{
    // Terms are compared with lower-cased text, so an entry with a capital would never match.
    static const QStringList terms{
        // English
        QStringLiteral("free"), QStringLiteral("best"), QStringLiteral("#1"), QStringLiteral("no.1"),
        QStringLiteral("top"), QStringLiteral("sale"), QStringLiteral("discount"), QStringLiteral("cheap"),
        QStringLiteral("download now"), QStringLiteral("install now"),
        // Vietnamese
        QStringLiteral("miễn phí"), QStringLiteral("tốt nhất"), QStringLiteral("số 1"), QStringLiteral("giảm giá"),
        QStringLiteral("khuyến mãi"), QStringLiteral("rẻ nhất"), QStringLiteral("tải ngay"),
        // French
        QStringLiteral("gratuit"), QStringLiteral("gratuite"), QStringLiteral("meilleur"),
        QStringLiteral("meilleure"), QStringLiteral("promo"), QStringLiteral("soldes"), QStringLiteral("pas cher"),
        QStringLiteral("téléchargez"),
        // Spanish
        QStringLiteral("gratis"), QStringLiteral("gratuito"), QStringLiteral("mejor"), QStringLiteral("oferta"),
        QStringLiteral("descuento"), QStringLiteral("barato"), QStringLiteral("descarga ya"),
        // Turkish
        QStringLiteral("ücretsiz"), QStringLiteral("bedava"), QStringLiteral("en iyi"), QStringLiteral("indirim"),
        QStringLiteral("ucuz"), QStringLiteral("hemen indir"),
        // Indonesian
        QStringLiteral("terbaik"), QStringLiteral("diskon"), QStringLiteral("murah"),
        QStringLiteral("unduh sekarang"),
        // Arabic
        QStringLiteral("مجاني"), QStringLiteral("مجانا"), QStringLiteral("مجانًا"), QStringLiteral("الأفضل"),
        QStringLiteral("أفضل"), QStringLiteral("خصم"), QStringLiteral("تخفيض"), QStringLiteral("رخيص"),
        QStringLiteral("حمّل الآن"), QStringLiteral("حمل الآن"),
        // Hindi
        QStringLiteral("मुफ़्त"), QStringLiteral("मुफ्त"), QStringLiteral("सबसे अच्छा"), QStringLiteral("बेस्ट"),
        QStringLiteral("छूट"), QStringLiteral("सस्ता"), QStringLiteral("अभी डाउनलोड"),
    };
    return terms;
}

// Claims in scripts written without spaces: any occurrence counts.
const QStringList &substringClaims()
{
    // These cannot go through containsWholeWord: in 完全無料アプリ the characters on both sides of 無料 are
    // letters, which would rule the claim out.
    static const QStringList terms{
        // Japanese
        QStringLiteral("無料"), QStringLiteral("最高"), QStringLiteral("ナンバーワン"), QStringLiteral("1位"),
        QStringLiteral("セール"), QStringLiteral("割引"), QStringLiteral("激安"), QStringLiteral("今すぐダウンロード"),
        // Korean
        QStringLiteral("무료"), QStringLiteral("최고"), QStringLiteral("1위"), QStringLiteral("할인"),
        QStringLiteral("최저가"), QStringLiteral("지금 다운로드"),
        // Chinese
        QStringLiteral("免费"), QStringLiteral("免費"), QStringLiteral("最好"), QStringLiteral("最佳"),
        QStringLiteral("第一名"), QStringLiteral("排名第一"), QStringLiteral("折扣"), QStringLiteral("打折"),
        QStringLiteral("促销"), QStringLiteral("促銷"), QStringLiteral("便宜"), QStringLiteral("立即下载"),
        QStringLiteral("立即下載"),
        // Thai
        QStringLiteral("ฟรี"), QStringLiteral("ดีที่สุด"), QStringLiteral("อันดับ 1"), QStringLiteral("อันดับหนึ่ง"),
        QStringLiteral("ลดราคา"), QStringLiteral("ส่วนลด"), QStringLiteral("ถูกที่สุด"), QStringLiteral("ดาวน์โหลดเลย"),
    };
    return terms;
}

bool isWordStart(char32_t cp)
{
    return QChar::isLetterOrNumber(cp);
}

bool isWordPart(char32_t cp)
{
    // Apostrophes and hyphens only continue a word, so "e-mail" and "don't" stay whole while the
    // dash in "-plan" is skipped before the word starts.
    return QChar::isLetterOrNumber(cp) || cp == U'\'' || cp == U'\u2019' || cp == U'-';
}

// Words as "[\p{L}\p{N}][\p{L}\p{N}'’-]*" finds them in the already lower-cased text, without one-character
// words and stop words, in text order with repeats; the views point into lower.
QList<QStringView> wordViews(QStringView lower)
{
    QList<QStringView> result;
    qsizetype i = 0;
    while (i < lower.size()) {
        qsizetype width = 1;
        if (!isWordStart(codePointAt(lower, i, &width))) {
            i += width;
            continue;
        }
        const qsizetype start = i;
        int length = 1;
        i += width;
        while (i < lower.size() && isWordPart(codePointAt(lower, i, &width))) {
            i += width;
            ++length;
        }
        const QStringView word = lower.mid(start, i - start);
        // length counts code points, not units, so a lone letter beyond U+FFFF is still one
        // character and is dropped. From "your e-mail, a plan" remain "e-mail" and "plan".
        if (length >= 2 && !isStopWord(word))
            result.append(word);
    }
    return result;
}

QStringList words(const QString &text)
{
    // Held in a local because the views point into it; with text.toLower() passed straight to
    // wordViews they would dangle once that temporary is gone. The result holds copies.
    const QString lower = text.toLower();
    QStringList result;
    for (QStringView word : wordViews(lower))
        result.append(word.toString());
    return result;
}

// Each item that occurs more than once, once, in the order of its second occurrence.
QStringList duplicates(const QStringList &items)
{
    QHash<QString, int> seen;
    QStringList result;
    for (const QString &item : items) {
        // Testing for exactly 2 reports an item once however often it returns: run, walk, run, run
        // gives a single run.
        if (++seen[item] == 2)
            result.append(item);
    }
    return result;
}

// A list without repeats, in first-occurrence order; a set answers "seen already" at any length.
class DistinctList {
public:
    void add(const QString &item)
    {
        if (!m_seen.contains(item)) {
            m_seen.insert(item);
            m_items.append(item);
        }
    }
    // Moves the items out but leaves m_seen filled, so it must be the last call on a list: an item
    // added before would be refused afterwards.
    QStringList take() { return std::move(m_items); }

private:
    QSet<QString> m_seen;
    QStringList m_items;
};

// Which of many words occur as plain substrings of one text, in one pass over it (Aho-Corasick),
// instead of one search of the whole text per word.
class SubstringSet {
public:
    // Builds a tree with node 0 as the root; words with a common beginning share nodes. Words must
    // not be empty, because the root is never marked as found.
    explicit SubstringSet(const QStringList &words)
    {
        m_nodes.emplace_back();
        m_wordAt.reserve(words.size());
        for (const QString &word : words) {
            int node = 0;
            for (const QChar c : word) {
                const quint64 edge = key(node, c.unicode());
                auto it = m_edges.constFind(edge);
                if (it == m_edges.cend()) {
                    m_nodes.emplace_back();
                    it = m_edges.insert(edge, int(m_nodes.size()) - 1);
                }
                node = *it;
            }
            m_nodes[node].word = true;
            m_wordAt.push_back(node);
        }
        link();
    }

    // For each word, in the order given: does it occur in text?
    std::vector<bool> occurrences(QStringView text)
    {
        // The found marks stay set after the call, so an object serves one text. The text is read
        // by UTF-16 unit, as the words were stored, and must be in the same case.
        int state = 0;
        for (const QChar c : text) {
            state = step(state, c.unicode());
            // Every word ending here lies on the output chain; a node seen before has its chain seen too.
            for (int n = state; n > 0 && !m_nodes[n].found; n = m_nodes[n].output)
                m_nodes[n].found = true;
        }
        std::vector<bool> out;
        out.reserve(m_wordAt.size());
        for (const int node : m_wordAt)
            out.push_back(m_nodes[node].found);
        return out;
    }

private:
    struct Node {
        // The node for the longest proper suffix of this node's text that is also a path from the
        // root; 0 when there is none.
        int fail = 0;
        int output = 0;  // the nearest node on the fail chain that ends a word (0: none)
        bool word = false;
        bool found = false;
    };

    // The character fills the low 16 bits, so different pairs cannot collide. Node 3 with 'a'
    // (0x61) gives 0x30061, and link() splits it again.
    static quint64 key(int node, char16_t c) { return (quint64(node) << 16) | c; }

    int child(int node, char16_t c) const { return m_edges.value(key(node, c), -1); }

    int step(int state, char16_t c) const
    {
        // On a mismatch the state drops to its fail node, which stands for a shorter text, so the
        // loop ends at the root at the latest.
        for (;;) {
            const int next = child(state, c);
            if (next >= 0)
                return next;
            if (state == 0)
                return 0;
            state = m_nodes[state].fail;
        }
    }

    void link()
    {
        // Breadth first, so a node's fail target is linked before the node.
        std::vector<std::pair<int, char16_t>> children;  // (parent, character) of each node
        children.resize(m_nodes.size());
        for (auto it = m_edges.cbegin(); it != m_edges.cend(); ++it)
            children[it.value()] = {int(it.key() >> 16), char16_t(it.key() & 0xFFFF)};
        std::vector<std::vector<int>> byParent(m_nodes.size());
        for (size_t n = 1; n < m_nodes.size(); ++n)
            byParent[children[n].first].push_back(int(n));
        std::vector<int> queue(byParent[0].begin(), byParent[0].end());
        for (size_t head = 0; head < queue.size(); ++head) {
            const int node = queue[head];
            const auto [parent, c] = children[node];
            // Children of the root keep fail 0. Stepping from the root with their own character
            // would return the node itself, and a node that fails to itself would keep step()
            // looping for ever.
            if (parent != 0)
                m_nodes[node].fail = step(m_nodes[parent].fail, c);
            const int fail = m_nodes[node].fail;
            // With "plan" and "lan", the node for "plan" fails to the one for "lan", which ends a
            // word and becomes its output, so reading "plan" marks both. A fail node that ends no
            // word passes on its own output, set earlier.
            m_nodes[node].output = m_nodes[fail].word ? fail : m_nodes[fail].output;
            queue.insert(queue.end(), byParent[node].begin(), byParent[node].end());
        }
    }

    std::vector<Node> m_nodes;
    QHash<quint64, int> m_edges;
    std::vector<int> m_wordAt;
};

// True when term occurs in text with no letter touching it on either side.
bool containsWholeWord(QStringView text, QStringView term)
{
    // The search resumes one unit on. In "freedom free" the hit at 0 is refused for the "d" after
    // it and the one at 8 counts. A digit does not block: "free2" contains the claim.
    for (qsizetype at = text.indexOf(term); at >= 0; at = text.indexOf(term, at + 1)) {
        const qsizetype end = at + term.size();
        qsizetype width = 1;
        const bool letterBefore = at > 0 && QChar::isLetter(codePointBefore(text, at));
        const bool letterAfter = end < text.size() && QChar::isLetter(codePointAt(text, end, &width));
        if (!letterBefore && !letterAfter)
            return true;
    }
    return false;
}

QStringList claims(const QString &text)
{
    const QString lower = text.toLower();
    QStringList found;
    for (const QString &term : wholeWordClaims()) {
        if (containsWholeWord(lower, term))
            found.append(term);
    }
    for (const QString &term : substringClaims()) {
        if (lower.contains(term))
            found.append(term);
    }
    return found;
}

bool isEmoji(char32_t cp)
{
    // Tests code ranges, not an emoji table: the star U+2605 falls in the second range and counts.
    // The joiner U+200D is outside, so a joined emoji is reported as its separate parts.
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF);
}

QStringList emoji(const QString &text)
{
    const QStringView view(text);
    DistinctList found;
    for (qsizetype i = 0; i < view.size();) {
        qsizetype width = 1;
        if (isEmoji(codePointAt(view, i, &width)))
            found.add(view.mid(i, width).toString());
        i += width;
    }
    return found.take();
}

bool isAsciiWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// Runs of four or more capitals A–Z standing as a word, as "\b[A-Z]{4,}\b" with ASCII boundaries.
QStringList allCaps(const QString &text)
{
    DistinctList found;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t u = text.at(i).unicode();
        if (u < u'A' || u > u'Z') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text.at(i).unicode() >= u'A' && text.at(i).unicode() <= u'Z')
            ++i;
        const bool boundedBefore = start == 0 || !isAsciiWordChar(text.at(start - 1));
        const bool boundedAfter = i == text.size() || !isAsciiWordChar(text.at(i));
        if (i - start >= 4 && boundedBefore && boundedAfter)
            found.add(text.mid(start, i - start));
    }
    return found.take();
}

// Takes the lower-cased full description: the longest field is lower-cased once per check.
QStringList stuffed(const QString &lowerFull)
{
    // Count over views into the text instead of a string per word.
    const QList<QStringView> all = wordViews(lowerFull);
    // With 99 words, three uses of one word would already pass the 3% mark. The count covers the
    // words wordViews keeps, so stop words and single characters are not in it.
    if (all.size() < 100)
        return {};
    QHash<QStringView, int> occurrences;
    occurrences.reserve(all.size());
    QList<QStringView> order;
    for (QStringView word : all) {
        if (occurrences[word]++ == 0)
            order.append(word);
    }
    QStringList found;
    const double total = all.size();
    for (QStringView word : order) {
        // The share has to exceed 3%: with 100 words three uses are allowed and four are a
        // finding, with 200 words seven are.
        if (occurrences.value(word) / total > 0.03 && codePoints(word) > 2)
            found.append(word.toString());
    }
    return found;
}

AsoCheck lengthCheck(const AsoField &field, const QString &text)
{
    const int count = AsoVerifier::count(text);
    AsoSeverity severity = AsoSeverity::pass;
    // The limit itself is allowed: with a limit of 30, 30 passes and 31 is an error. An empty
    // field never passes; it is an error when required and a warning otherwise.
    if (count > field.limit)
        severity = AsoSeverity::error;
    else if (count == 0)
        severity = field.required ? AsoSeverity::error : AsoSeverity::warning;
    return AsoCheck{AsoRule::length, severity, field, count, {}};
}

AsoCheck rule(AsoRule rule, AsoSeverity severity, QStringList found)
{
    // The given severity applies only when something was found. Rule checks carry no field, which
    // is how AsoVerifyState::checks() tells them from length checks and keeps them when compact.
    const AsoSeverity outcome = found.isEmpty() ? AsoSeverity::pass : severity;
    return AsoCheck{rule, outcome, std::nullopt, 0, std::move(found)};
}

QStringList keywordSpaces(const QString &keywords)
{
    QStringList found;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        if (keywords.at(i) != u',')
            continue;
        const bool spaceBefore = i > 0 && keywords.at(i - 1).isSpace();
        const bool spaceAfter = i + 1 < keywords.size() && keywords.at(i + 1).isSpace();
        // One hit is enough, since the finding names the pattern and not a place: "a, b, c," gives
        // ", " once, then "," for the trailing comma.
        if (spaceBefore || spaceAfter) {
            found.append(QStringLiteral(", "));
            break;
        }
    }
    // Sees the last character only, so it relies on verify() passing trimmed text; in "a, " the
    // space would hide the comma.
    if (keywords.endsWith(u','))
        found.append(QStringLiteral(","));
    return found;
}

QStringList keywordList(const QString &keywords)
{
    QStringList list;
    for (const QString &piece : keywords.split(u',')) {
        // Trimming and lower-casing make entries comparable: "Run, run,,Walk" becomes run, run,
        // walk, and duplicates() then reports run. The empty piece between two commas is dropped,
        // so it cannot count as a repeat.
        QString keyword = piece.trimmed().toLower();
        if (!keyword.isEmpty())
            list.append(std::move(keyword));
    }
    return list;
}

QStringList keywordsInTitle(const QStringList &keywords, const QString &name, const QString &subtitle)
{
    QSet<QString> titleWords;
    for (const QString &word : words(name))
        titleWords.insert(word);
    for (const QString &word : words(subtitle))
        titleWords.insert(word);
    DistinctList found;
    for (const QString &keyword : keywords) {
        const QStringList parts = words(keyword);
        // A keyword of stop words or single characters leaves no parts, and all_of is true for an
        // empty range, so without this test it would be reported as covered.
        if (parts.isEmpty())
            continue;
        // Name and subtitle count together: with "Budget Planner" and "Track your money", the
        // keyword "planner for money" is covered, as "for" is a stop word.
        const bool covered = std::all_of(parts.cbegin(), parts.cend(),
                                         [&](const QString &word) { return titleWords.contains(word); });
        if (covered)
            found.add(keyword);
    }
    return found.take();
}

QStringList subtitleRepeatsName(const QString &name, const QString &subtitle)
{
    const QStringList nameWords = words(name);
    const QSet<QString> inName(nameWords.cbegin(), nameWords.cend());
    DistinctList found;
    for (const QString &word : words(subtitle)) {
        if (inName.contains(word))
            found.add(word);
    }
    return found.take();
}

QStringList titleWordsMissing(const QString &title, const QString &lowerFull)
{
    // Without this, an empty description would report every title word as missing.
    if (lowerFull.isEmpty())
        return {};
    DistinctList distinct;
    for (const QString &word : words(title))
        distinct.add(word);
    const QStringList titleWords = distinct.take();
    // A substring is enough here: the title word "plan" is present when the text only has
    // "planner".
    const std::vector<bool> present = SubstringSet(titleWords).occurrences(lowerFull);
    QStringList found;
    for (qsizetype i = 0; i < titleWords.size(); ++i) {
        if (!present[size_t(i)])
            found.append(titleWords[i]);
    }
    return found;
}

} // namespace

int AsoVerifier::count(const QString &text)
{
    return codePoints(QStringView(text).trimmed());
}

QList<AsoCheck> AsoVerifier::verify(AsoStore store, const AsoTexts &texts)
{
    const auto text = [&](AsoFieldKind kind) { return texts.value(kind).trimmed(); };
    const QList<AsoField> &table = fields(store);

    QList<AsoCheck> checks;
    checks.reserve(store == AsoStore::appStore ? 12 : 9);
    for (const AsoField &field : table)
        checks.append(lengthCheck(field, text(field.kind)));

    const auto space = QStringLiteral(" ");
    if (store == AsoStore::appStore) {
        const QString name = text(AsoFieldKind::name);
        const QString subtitle = text(AsoFieldKind::subtitle);
        const QString keywords = text(AsoFieldKind::keywords);
        const QStringList list = keywordList(keywords);
        checks.append(rule(AsoRule::keywordSpaces, AsoSeverity::warning, keywordSpaces(keywords)));
        checks.append(rule(AsoRule::keywordDuplicates, AsoSeverity::warning, duplicates(list)));
        checks.append(rule(AsoRule::keywordInTitle, AsoSeverity::warning, keywordsInTitle(list, name, subtitle)));
        checks.append(rule(AsoRule::subtitleRepeatsName, AsoSeverity::warning, subtitleRepeatsName(name, subtitle)));
        // The spaces keep the fields apart: a name ending in "free" joined directly to the
        // subtitle "App" would read "freeapp" and hide the claim. Emoji are judged by single code
        // point and need no separator.
        checks.append(rule(AsoRule::claims, AsoSeverity::warning, claims(name + space + subtitle + space + keywords)));
        checks.append(rule(AsoRule::emoji, AsoSeverity::warning, emoji(name + subtitle + keywords)));
    } else {
        const QString title = text(AsoFieldKind::title);
        const QString shortDescription = text(AsoFieldKind::shortDescription);
        const QString lowerFull = text(AsoFieldKind::fullDescription).toLower();
        const QString titleAndShort = title + space + shortDescription;
        checks.append(rule(AsoRule::claims, AsoSeverity::error, claims(titleAndShort)));
        checks.append(rule(AsoRule::emoji, AsoSeverity::error, emoji(title + shortDescription)));
        checks.append(rule(AsoRule::allCaps, AsoSeverity::warning, allCaps(titleAndShort)));
        checks.append(rule(AsoRule::stuffing, AsoSeverity::warning, stuffed(lowerFull)));
        checks.append(rule(AsoRule::titleInDescription, AsoSeverity::warning, titleWordsMissing(title, lowerFull)));
    }
    return checks;
}
