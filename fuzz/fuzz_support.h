#pragma once
// What every fuzz target shares: turning bytes into Qt text, an application object for code that
// needs one, and checks of properties that abort with a message when they fail.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace larkfuzz

// A property of the parser that must hold for every input.
#define FUZZ_CHECK(condition, detail)                                                   \
    do {                                                                                \
        if (!(condition))                                                               \
            ::larkfuzz::fail(__FILE__, __LINE__, #condition, (detail));                 \
    } while (false)
