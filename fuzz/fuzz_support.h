#pragma once
// What every fuzz target shares: turning bytes into Qt text, an application object for code that
// needs one, and checks of properties that abort with a message when they fail.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace larkfuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as UTF-8 text, malformed bytes replaced as Qt does.
inline QString utf8(const uint8_t *data, size_t size) { return QString::fromUtf8(bytes(data, size)); }

// The input as raw UTF-16 code units: lone surrogates and all, as a QString may hold them.
inline QString utf16(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, (size / 2) * 2);  // the input need not be aligned for char16_t
    return text;
}

// Pieces of the input between NUL bytes (or NUL code units), empty ones kept.
inline QList<QByteArray> parts(const QByteArray &input) { return input.split('\0'); }
inline QStringList parts(const QString &input) { return input.split(QChar(0)); }

// One application object for the whole run: event loops, timers and QStandardPaths want one.
inline QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "larkspan-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *instance = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return instance ? *instance : *QCoreApplication::instance();
}

[[noreturn]] inline void fail(const char *file, int line, const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, what, qPrintable(detail));
    std::abort();
}

// A property of the parser that must hold for every input.
#define FUZZ_CHECK(condition, detail)                                                   \
    do {                                                                                \
        if (!(condition))                                                               \
            ::larkfuzz::fail(__FILE__, __LINE__, #condition, (detail));                 \
    } while (false)

template <typename Item>
QString ids(const QList<Item> &items)
{
    QStringList out;
    for (const Item &item : items)
        out << item.id;
    return out.join(u',');
}

// What a stored list that merges by id must keep (the event history, the device inbox): at most cap
// items, one per id, newest first; every given item there unless the cap dropped it; merging the
// same items again changes nothing; what is saved reads back as exactly what the merge gave.
// savedAndRead gives the list written and read again, none when the text would not read.
template <typename Item, typename Merged, typename SavedAndRead>
QList<Item> checkMergedList(const QList<Item> &stored, const QList<Item> &given, qsizetype cap, Merged merged,
                            SavedAndRead savedAndRead)
{
    const QList<Item> once = merged(stored, given);
    FUZZ_CHECK(once.size() <= cap, QString::number(once.size()));
    QSet<QString> seen;
    for (qsizetype i = 0; i < once.size(); ++i) {
        FUZZ_CHECK(!seen.contains(once[i].id), once[i].id);
        seen.insert(once[i].id);
        if (i > 0)
            FUZZ_CHECK(once[i - 1].at >= once[i].at, ids(once));
    }
    if (once.size() < cap) {
        for (const Item &item : given)
            FUZZ_CHECK(seen.contains(item.id), item.id);
    }
    const QList<Item> twice = merged(once, given);
    FUZZ_CHECK(twice == once, ids(once) + QStringLiteral(" | ") + ids(twice));
    const std::optional<QList<Item>> reread = savedAndRead(once);
    FUZZ_CHECK(reread && *reread == once, ids(once));
    return once;
}

}  // namespace larkfuzz
