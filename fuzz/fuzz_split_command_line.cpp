// The console's line splitter, which turns a typed line into the CLI's arguments: any line splits
// or fails with "Missing closing quote", and the words, quoted for a shell, split back into
// themselves.
#include "data/services/gcloud/gcloud_command.h"
#include "data/services/gcloud/split_command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = larkfuzz::utf16(data, size);
    QStringList words;
    try {
        words = splitCommandLine(line);
    } catch (const CommandLineFormatError &e) {
        FUZZ_CHECK(e.message() == QLatin1String("Missing closing quote"), e.message());
        return 0;
    }
    QStringList quoted;
    for (const QString &word : words)
        quoted << shellQuote(word);
    FUZZ_CHECK(splitCommandLine(quoted.join(u' ')) == words, line);
    return 0;
}
