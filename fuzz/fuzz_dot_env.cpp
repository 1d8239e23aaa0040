// The `.env` loader: never fails, and what it reads, written back in its own format, reads the same.
#include "core/dot_env.h"
#include "fuzz_support.h"

namespace {

// A value as the format can hold it, or none when it cannot (the format has no escape for a
// backslash before n, $ or " inside double quotes, nor for a line feed in single quotes).
std::optional<QString> written(const QString &value)
{
    if (!value.contains(u'\n') && !value.contains(QLatin1String("\\'")))
        return u'\'' + QString(value).replace(u'\'', QLatin1String("\\'")) + u'\'';
    if (!value.contains(u'\\')) {
        QString out = value;
        out.replace(u'"', QLatin1String("\\\"")).replace(u'$', QLatin1String("\\$")).replace(u'\n', QLatin1String("\\n"));
        return u'"' + out + u'"';
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = larkfuzz::utf8(data, size);
    const DotEnv env = DotEnv::parse(text);
    const QStringList keys = env.keys();
    FUZZ_CHECK(DotEnv::parse(text).keys() == keys, text);

    QString out;
    QStringList expected;
    for (const QString &key : keys) {
        FUZZ_CHECK(!key.isEmpty() && key == key.trimmed() && !key.contains(u'=') && !key.contains(u'\n'), key);
        FUZZ_CHECK(env.contains(key), key);
        const std::optional<QString> value = written(env.value(key));
        if (!value)
            continue;
        // "export " is dropped once when read, so a key that itself begins with it gets it again.
        out += QStringLiteral("export ") + key + u'=' + *value + u'\n';
        expected << key;
    }
    const DotEnv again = DotEnv::parse(out);
    FUZZ_CHECK(again.keys() == expected, out);
    for (const QString &key : expected)
        FUZZ_CHECK(again.value(key) == env.value(key), key + QStringLiteral(": ") + env.value(key) + QStringLiteral(" | ") + again.value(key));
    return 0;
}
