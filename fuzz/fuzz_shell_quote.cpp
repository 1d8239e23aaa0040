// Copyable commands: a quoted word is one word after a POSIX shell split, and a word left bare
// holds nothing a shell would read as syntax, a separator or an expansion.
#include "data/services/gcloud/gcloud_command.h"
#include "data/services/gcloud/split_command_line.h"
#include "fuzz_support.h"

namespace {

bool bareSafe(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
        || QStringView(u"_-./:=@,").contains(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList words = larkfuzz::parts(larkfuzz::utf16(data, size));
    for (const QString &word : words) {
        const QString quoted = shellQuote(word);
        if (quoted == word) {
            FUZZ_CHECK(!word.isEmpty(), word);
            FUZZ_CHECK(std::all_of(word.cbegin(), word.cend(), bareSafe), word);
        } else {
            FUZZ_CHECK(quoted.startsWith(u'\'') && quoted.endsWith(u'\'') && quoted.size() >= 2, quoted);
        }
        FUZZ_CHECK(splitCommandLine(quoted) == QStringList{word}, word);
    }
    const QString command = gcloudCommand(words);
    FUZZ_CHECK(splitCommandLine(command) == QStringList{QStringLiteral("gcloud")} + words, command);
    return 0;
}
