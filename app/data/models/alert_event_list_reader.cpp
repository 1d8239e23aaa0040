#include "data/models/alert_event_list_reader.h"

#include "data/models/json_fields.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Thrown when the text needs the general reader; it never leaves this file.
struct LeftToGeneralReader {};

enum Field : int {
    Id,
    At,
    SourceId,
    SourceName,
    Type,
    Label,
    Title,
    Body,
    Amount,
    Currency,
    Store,
    Country,
    CountryName,
    Product,
    App,
    AppId,
    AppIcon,
    Environment,
    Test,
    ExternalId,
    Customer,
    ExpiresAt,
    Sent,
    Failed,
    Skipped,
    Error,
    FieldCount
};

// In the order the app writes them, which is the order they are looked for.
constexpr QLatin1String kNames[FieldCount] = {
    QLatin1String("id"),          QLatin1String("at"),         QLatin1String("sourceId"),
    QLatin1String("sourceName"),  QLatin1String("type"),       QLatin1String("label"),
    QLatin1String("title"),       QLatin1String("body"),       QLatin1String("amount"),
    QLatin1String("currency"),    QLatin1String("store"),      QLatin1String("country"),
    QLatin1String("countryName"), QLatin1String("product"),    QLatin1String("app"),
    QLatin1String("appId"),       QLatin1String("appIcon"),    QLatin1String("environment"),
    QLatin1String("test"),        QLatin1String("externalId"), QLatin1String("customer"),
    QLatin1String("expiresAt"),   QLatin1String("sent"),       QLatin1String("failed"),
    QLatin1String("skipped"),     QLatin1String("error"),
};

// The names as the text gives them, quotes included, to be matched in place.
struct QuotedName {
    alignas(16) char16_t units[16] = {};
    qsizetype size = 0;
    quint32 bytes = 0;  // a bit for each of the name's bytes, as a byte comparison mask gives them
};
constexpr auto kQuoted = [] {
    std::array<QuotedName, FieldCount> quoted;
    for (int f = 0; f < FieldCount; ++f) {
        const QLatin1String name = kNames[f];
        QuotedName &q = quoted[f];
        q.units[q.size++] = u'"';
        for (const char c : name)
            q.units[q.size++] = char16_t(uchar(c));
        q.units[q.size++] = u'"';
        q.bytes = (1u << (2 * q.size)) - 1;
    }
    return quoted;
}();
static_assert(
    [] {
        for (const QLatin1String name : kNames)
            if (name.size() + 2 > 15)
                return false;
        return true;
    }(),
    "every quoted name fits its units and its byte mask");

// Whether n units at a and b are equal; inline, as most texts compared are short.
inline bool equalUnits(const char16_t *a, const char16_t *b, qsizetype n)
{
    if (n >= 4) {
#ifdef __SSE2__
        if (n >= 8) {
            auto equal8 = [](const char16_t *x, const char16_t *y) {
                const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(x));
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(y));
                return _mm_movemask_epi8(_mm_cmpeq_epi16(u, v)) == 0xFFFF;
            };
            // The last eight may overlap the ones before.
            for (qsizetype i = 0; i + 8 < n; i += 8)
                if (!equal8(a + i, b + i))
                    return false;
            return equal8(a + n - 8, b + n - 8);
        }
#endif
        // Four at a time, the last four again overlapping.
        auto equal4 = [](const char16_t *x, const char16_t *y) {
            quint64 u, v;
            std::memcpy(&u, x, sizeof u);
            std::memcpy(&v, y, sizeof v);
            return u == v;
        };
        for (qsizetype i = 0; i + 4 < n; i += 4)
            if (!equal4(a + i, b + i))
                return false;
        return equal4(a + n - 4, b + n - 4);
    }
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Deeper than any stored event goes; the general reader has its own, higher limit.
constexpr int kMaxDepth = 64;

class Reader {
public:
    Reader(QStringView text, const AlertEventListReader::Earlier *earlier, AlertEventListReader::Places *places)
        : m_begin(text.utf16()), m_at(m_begin), m_end(m_begin + text.size()), m_earlier(earlier), m_places(places)
    {
        if (!earlier)
            return;
        m_earlierIndex.reserve(earlier->places.size());
        const char16_t *units = earlier->text.utf16();
        for (qsizetype i = 0; i < earlier->places.size() && i < earlier->events.size(); ++i) {
            const auto [from, size] = earlier->places[i];
            if (size >= kProbe && from >= 0 && from + size <= earlier->text.size())
                if (const size_t key = probe(units + from); !m_earlierIndex.contains(key))
                    m_earlierIndex.insert(key, i);
        }
    }

    QList<AlertEvent> list()
    {
        expect(u'[');
        QList<AlertEvent> events;
        // An event as the app writes it takes more characters than this.
        constexpr qsizetype kLeastStoredSize = 256;
        space();
        if (next() == u']') {
            ++m_at;
        } else {
            const char16_t *begin = m_at;
            for (;;) {
                space();
                if (next() == u'{') {
                    const char16_t *start = m_at;
                    if (!earlierElement(events)) {
                        if (!element(events.emplaceBack()))
                            events.removeLast();
                        else if (m_places)
                            m_places->append({start - m_begin, m_at - start});
                    }
                } else {
                    skipValue(1);
                }
                if (begin) {
                    // Room for the rest judged by the first element (the others take at least
                    // four fifths of its length), so the list seldom grows and holds little spare.
                    const qsizetype first = std::max<qsizetype>(kLeastStoredSize, (m_at - begin) * 4 / 5);
                    events.reserve(events.size() + (m_end - m_at) / first + 1);
                    if (m_places)
                        m_places->reserve(events.capacity());
                    begin = nullptr;
                }
                space();
                const char16_t c = take();
                if (c == u']')
                    break;
                if (c != u',')
                    refuse();
            }
        }
        space();
        if (m_at != m_end)
            refuse();
        return events;
    }
    // Whether a kept event took the moment of reading for a missing or unreadable time.
    bool tookNow() const { return m_tookNow; }

private:
    [[noreturn]] static void refuse() { throw LeftToGeneralReader{}; }

    // Units of an element looked up among the earlier ones: enough to tell events apart by id.
    static constexpr qsizetype kProbe = 48;
    static size_t probe(const char16_t *units) { return qHash(QStringView(units, kProbe)); }

    // Takes the earlier read's event when the element here stands in its text unchanged; an equal
    // element reads to an equal event.
    bool earlierElement(QList<AlertEvent> &events)
    {
        if (m_earlierIndex.isEmpty() || m_end - m_at < kProbe)
            return false;
        const auto found = m_earlierIndex.find(probe(m_at));
        if (found == m_earlierIndex.end())
            return false;
        const auto [from, size] = m_earlier->places[*found];
        if (m_end - m_at < size || !equalUnits(m_at, m_earlier->text.utf16() + from, size))
            return false;
        events.append(m_earlier->events[*found]);
        if (m_places)
            m_places->append({m_at - m_begin, size});
        m_at += size;
        return true;
    }

    char16_t next() const { return m_at < m_end ? *m_at : u'\0'; }
    char16_t take()
    {
        if (m_at == m_end)
            refuse();
        return *m_at++;
    }
    void space()
    {
        // Stored text has no white space between tokens.
        if (m_at < m_end && *m_at > u' ')
            return;
        while (m_at < m_end && (*m_at == u' ' || *m_at == u'\n' || *m_at == u'\r' || *m_at == u'\t'))
            ++m_at;
    }
    void expect(char16_t c)
    {
        space();
        if (take() != c)
            refuse();
    }
    void word(const char *rest)
    {
        for (; *rest; ++rest)
            if (take() != char16_t(*rest))
                refuse();
    }

    // Skips the plain run of a string: up to a quote, a backslash, a control character or anything
    // from U+D800 up (surrogates and the byte-order mark among them), which the caller looks at.
    void plainRun()
    {
#ifdef __SSE2__
        // Eight units at a time: nearly every stored text is plain ASCII.
        const __m128i quote = _mm_set1_epi16(u'"');
        const __m128i backslash = _mm_set1_epi16(u'\\');
        const __m128i below = _mm_set1_epi16(0x1F);
        const __m128i high = _mm_set1_epi16(short(0xD7FF));
        const __m128i zero = _mm_setzero_si128();
        while (m_end - m_at >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_at));
            __m128i stop = _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash));
            // Unsigned: c - 0x1F saturates to 0 for controls; c - 0xD7FF is non-zero only from U+D800.
            stop = _mm_or_si128(stop, _mm_cmpeq_epi16(_mm_subs_epu16(units, below), zero));
            stop = _mm_or_si128(stop, _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(units, high), zero),
                                                    _mm_set1_epi16(-1)));
            const int mask = _mm_movemask_epi8(stop);
            if (mask) {
                m_at += __builtin_ctz(unsigned(mask)) / 2;
                return;
            }
            m_at += 8;
        }
#endif
        while (m_at < m_end) {
            const char16_t c = *m_at;
            if (c == u'"' || c == u'\\' || c < 0x20 || c >= 0xD800)
                return;
            ++m_at;
        }
    }

    // A string's contents; a view into the text when it holds no escapes (m_plain tells), else into
    // a buffer that the next string reuses.
    QStringView string()
    {
        if (take() != u'"')
            refuse();
        const char16_t *start = m_at;
        while (m_at < m_end) {
            plainRun();
            if (m_at == m_end)
                break;
            const char16_t c = *m_at;
            if (c == u'"') {
                ++m_at;
                m_plain = true;
                return QStringView(start, m_at - 1 - start);
            }
            if (c == u'\\' || c < 0x20 || QChar::isSurrogate(c) || c == 0xFEFF)
                break;
            ++m_at;
        }
        m_plain = false;
        m_buffer.clear();
        m_buffer.append(QStringView(start, m_at - start));
        for (;;) {
            const char16_t c = take();
            if (c == u'"')
                return m_buffer;
            // Qt's reader drops a raw byte-order mark at the start of a string, or keeps it,
            // depending on what follows: that reader settles it.
            if (c < 0x20 || c == 0xFEFF)
                refuse();
            if (QChar::isHighSurrogate(c) && m_at < m_end && QChar::isLowSurrogate(*m_at)) {
                m_buffer.append(QChar(c));
                m_buffer.append(QChar(*m_at++));
            } else if (QChar::isSurrogate(c)) {
                refuse();
            } else if (c != u'\\') {
                m_buffer.append(QChar(c));
            } else {
                m_buffer.append(escape());
            }
        }
    }

    QChar escape()
    {
        switch (take()) {
        case u'"': return u'"';
        case u'\\': return u'\\';
        case u'/': return u'/';
        case u'b': return u'\b';
        case u'f': return u'\f';
        case u'n': return u'\n';
        case u'r': return u'\r';
        case u't': return u'\t';
        case u'u': break;
        default: refuse();
        }
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char16_t h = take();
            int digit;
            if (h >= u'0' && h <= u'9')
                digit = h - u'0';
            else if (h >= u'a' && h <= u'f')
                digit = h - u'a' + 10;
            else if (h >= u'A' && h <= u'F')
                digit = h - u'A' + 10;
            else
                refuse();
            unit = char16_t(unit * 16 + digit);
        }
        if (QChar::isSurrogate(unit))
            refuse();
        return QChar(unit);
    }

    // A number without an exponent and with at most 15 digits, such as an amount: both the digits
    // and the power of ten are exact doubles, so one division rounds as from_chars would.
    static std::optional<double> plainDecimal(const char16_t *start, qsizetype length)
    {
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negative = length > 0 && *start == u'-';
        qint64 digits = 0;
        int count = 0, fraction = -1;
        for (const char16_t *p = start + (negative ? 1 : 0); p < start + length; ++p) {
            if (*p == u'.') {
                fraction = 0;
                continue;
            }
            if (*p < u'0' || *p > u'9' || ++count > 15)
                return std::nullopt;
            digits = digits * 10 + (*p - u'0');
            if (fraction >= 0)
                ++fraction;
        }
        if (count == 0)
            return std::nullopt;
        // The general reader keeps whole numbers as integers, and so loses the sign of zero.
        if (digits == 0)
            return 0.0;
        const double value = fraction > 0 ? double(digits) / kTens[fraction] : double(digits);
        return negative ? -value : value;
    }

    double number()
    {
        const char16_t *start = m_at;
        auto digits = [&] {
            const char16_t *from = m_at;
            while (m_at < m_end && *m_at >= u'0' && *m_at <= u'9')
                ++m_at;
            if (m_at == from)
                refuse();
        };
        if (next() == u'-')
            ++m_at;
        if (next() == u'0')
            ++m_at;
        else
            digits();
        if (next() == u'.') {
            ++m_at;
            digits();
        }
        if (next() == u'e' || next() == u'E') {
            ++m_at;
            if (next() == u'+' || next() == u'-')
                ++m_at;
            digits();
        }
        const qsizetype length = m_at - start;
        if (std::optional<double> plain = plainDecimal(start, length))
            return *plain;
        char ascii[32];
        if (length > qsizetype(sizeof ascii))
            refuse();
        for (qsizetype i = 0; i < length; ++i)
            ascii[i] = char(start[i]);
        double value = 0;
        const auto [end, error] = std::from_chars(ascii, ascii + length, value);
        if (error != std::errc() || end != ascii + length || !std::isfinite(value))
            refuse();
        // The general reader keeps whole numbers as integers, and so loses the sign of zero.
        return value == 0 ? 0.0 : value;
    }

    void skipValue(int depth)
    {
        if (depth > kMaxDepth)
            refuse();
        space();
        switch (next()) {
        case u'"':
            string();
            return;
        case u't':
            word("true");
            return;
        case u'f':
            word("false");
            return;
        case u'n':
            word("null");
            return;
        case u'[':
            ++m_at;
            space();
            if (next() == u']') {
                ++m_at;
                return;
            }
            for (;;) {
                skipValue(depth + 1);
                space();
                const char16_t c = take();
                if (c == u']')
                    return;
                if (c != u',')
                    refuse();
            }
        case u'{':
            ++m_at;
            space();
            if (next() == u'}') {
                ++m_at;
                return;
            }
            for (;;) {
                space();
                string();
                expect(u':');
                skipValue(depth + 1);
                space();
                const char16_t c = take();
                if (c == u'}')
                    return;
                if (c != u',')
                    refuse();
            }
        default:
            if (next() == u'-' || (next() >= u'0' && next() <= u'9')) {
                number();
                return;
            }
            refuse();
        }
    }

    // Field names are short: compared here rather than through a call per key.
    static bool named(QStringView key, QLatin1String name)
    {
        if (key.size() != name.size())
            return false;
        for (qsizetype i = 0; i < key.size(); ++i)
            if (key[i].unicode() != char16_t(uchar(name[i].toLatin1())))
                return false;
        return true;
    }

    // The key the app writes next, matched in place with its quotes: the one after the last, or a
    // later one when the keys between were left out (the writer omits some when empty). -1 when the
    // text has another key (or writes it another way), which string() and field() then read.
    int expectedField()
    {
        if (m_at == m_end || *m_at != u'"')
            return -1;
        const qsizetype room = m_end - m_at;
        for (int f = m_hint; f < FieldCount; ++f) {
            const QuotedName &name = kQuoted[f];
            if (room < name.size || m_at[name.size - 1] != u'"')
                continue;
#ifdef __SSE2__
            if (room >= 16) {
                // Both halves of the padded name at once; only the name's own bytes count.
                const auto *text = reinterpret_cast<const __m128i *>(m_at);
                const auto *units = reinterpret_cast<const __m128i *>(name.units);
                const quint32 equal = quint32(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(text), units[0])))
                    | quint32(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(text + 1), units[1]))) << 16;
                if ((equal & name.bytes) != name.bytes)
                    continue;
            } else
#endif
            if (!equalUnits(m_at, name.units, name.size))
                continue;
            m_at += name.size;
            m_hint = f + 1;
            return f;
        }
        return -1;
    }

    int field(QStringView key)
    {
        // Stored events give the fields in order, so the one after the last is tried first.
        if (m_hint < FieldCount && named(key, kNames[m_hint]))
            return m_hint++;
        for (int i = 0; i < FieldCount; ++i) {
            if (named(key, kNames[i])) {
                m_hint = i + 1;
                return i;
            }
        }
        return -1;
    }

    // Events share most of their texts: an equal text shares the copy of the event before. (A table
    // of texts seen further back shared more but cost more: the allocator then gave memory back
    // after a load and faulted it in again at the next.)
    QString shared(int f, QStringView value)
    {
        // A string as written in the text, which repeated() can match in place.
        m_lastPlain[f] = m_plain;
        QString &last = m_last[f];
        if (!same(value, last))
            last = value.toString();
        return last;
    }

    static bool same(QStringView value, const QString &text)
    {
        return value.size() == text.size()
            && equalUnits(value.utf16(), reinterpret_cast<const char16_t *>(text.constData()), value.size());
    }

    // The field's text in the event before, when the text here spells it again: written without
    // escapes, quotes or surrogates, it is that string when the same units stand between two
    // quotes, so it needs no scan.
    const QString *repeated(int f)
    {
        if (!m_lastPlain[f])
            return nullptr;
        const QString &last = m_last[f];
        const qsizetype n = last.size();
        if (m_end - m_at < n + 2 || m_at[n + 1] != u'"'
            || !equalUnits(m_at + 1, reinterpret_cast<const char16_t *>(last.constData()), n))
            return nullptr;
        m_at += n + 2;
        return &last;
    }

    // An optional text: none for null; anything but a string or null makes the element unreadable.
    std::optional<QString> text(int f, bool &bad)
    {
        if (next() == u'"') {
            if (const QString *again = repeated(f))
                return *again;
            return shared(f, string());
        }
        if (next() == u'n') {
            word("null");
            return std::nullopt;
        }
        bad = true;
        skipValue(2);
        return std::nullopt;
    }

    std::optional<double> numberOrNull(bool &bad)
    {
        const char16_t c = next();
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return number();
        if (c == u'n') {
            word("null");
            return std::nullopt;
        }
        bad = true;
        skipValue(2);
        return std::nullopt;
    }

    std::optional<PreciseDateTime> date()
    {
        if (next() != u'"') {
            skipValue(2);
            return std::nullopt;
        }
        const QStringView value = string();
        if (std::optional<PreciseDateTime> stored = JsonFields::storedDate(value))
            return stored;
        return JsonFields::parseDate(value.toString());
    }

    // False when AlertEvent::fromJson would refuse the element.
    bool element(AlertEvent &e)
    {
        expect(u'{');
        bool bad = false;
        quint32 seen = 0;
        std::optional<PreciseDateTime> at;
        m_hint = 0;
        space();
        if (next() == u'}') {
            ++m_at;
            return false;  // no id
        }
        for (;;) {
            space();
            int f = expectedField();
            if (f < 0)
                f = field(string());
            expect(u':');
            space();
            if (f >= 0) {
                // A field given twice is left to the general reader's rule.
                if (seen & (1u << f))
                    refuse();
                seen |= 1u << f;
                value(f, e, at, bad);
            } else {
                skipValue(2);
            }
            space();
            const char16_t c = take();
            if (c == u'}')
                break;
            if (c != u',')
                refuse();
        }
        if (!(seen & (1u << Id)))
            return false;
        if (at) {
            e.at = *at;
        } else {
            e.at = PreciseDateTime(QDateTime::currentDateTime());
            m_tookNow = m_tookNow || !bad;
        }
        return !bad;
    }

    void value(int f, AlertEvent &e, std::optional<PreciseDateTime> &at, bool &bad)
    {
        switch (f) {
        case Id:
            if (next() == u'"') {
                e.id = string().toString();
            } else {
                bad = true;
                skipValue(2);
            }
            return;
        case At: at = date(); return;
        case ExpiresAt: e.expiresAt = date(); return;
        case Amount: e.amount = numberOrNull(bad); return;
        case Sent:
        case Failed: {
            const std::optional<double> n = numberOrNull(bad);
            (f == Sent ? e.sent : e.failed) = n ? JsonFields::truncatedCount(*n) : 0;
            return;
        }
        case Test:
            if (next() == u't') {
                word("true");
                e.test = true;
            } else {
                skipValue(2);
            }
            return;
        case ExternalId: e.externalId = text(f, bad); return;
        case Skipped: e.skipped = text(f, bad); return;
        case Error: e.error = text(f, bad); return;
        default: break;
        }
        QString *target = nullptr;
        switch (f) {
        case SourceId: target = &e.sourceId; break;
        case SourceName: target = &e.sourceName; break;
        case Type: target = &e.type; break;
        case Label: target = &e.label; break;
        case Title: target = &e.title; break;
        case Body: target = &e.body; break;
        case Currency: target = &e.currency; break;
        case Store: target = &e.store; break;
        case Country: target = &e.country; break;
        case CountryName: target = &e.countryName; break;
        case Product: target = &e.product; break;
        case App: target = &e.app; break;
        case AppId: target = &e.appId; break;
        case AppIcon: target = &e.appIcon; break;
        case Environment: target = &e.environment; break;
        case Customer: target = &e.customer; break;
        default: refuse();
        }
        if (std::optional<QString> t = text(f, bad))
            *target = std::move(*t);
    }

    const char16_t *m_begin;
    const char16_t *m_at;
    const char16_t *m_end;
    const AlertEventListReader::Earlier *m_earlier;
    AlertEventListReader::Places *m_places;
    QHash<size_t, qsizetype> m_earlierIndex;  // probe -> earlier event
    QString m_buffer;
    bool m_plain = false;  // whether the last string read stands in the text as it reads
    QString m_last[FieldCount];
    bool m_lastPlain[FieldCount] = {};
    int m_hint = 0;
    bool m_tookNow = false;
};

}  // namespace

std::optional<QList<AlertEvent>> AlertEventListReader::read(QStringView text, bool *tookNow)
{
    return read(text, tookNow, nullptr, nullptr);
}

std::optional<QList<AlertEvent>> AlertEventListReader::read(QStringView text, bool *tookNow, const Earlier *earlier,
                                                            Places *places)
{
    try {
        if (places)
            places->clear();
        Reader reader(text, earlier, places);
        QList<AlertEvent> events = reader.list();
        if (tookNow)
            *tookNow = reader.tookNow();
        return events;
    } catch (const LeftToGeneralReader &) {
        if (places)
            places->clear();
        return std::nullopt;
    }
}
