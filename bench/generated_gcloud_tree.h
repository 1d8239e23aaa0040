/*
 * Builds one large text on the first call and hands every caller a reference to that same string,
 * so its cost is paid once per program. The text is an assignment around an object, not bare JSON.
 */
#pragma once
// A command tree shaped like a full SDK's (about 4 MB): 30 groups of 10 sub-groups of 15 commands,
// each with 25 flags. Shared by the completion and terminal benchmarks.

#include <QString>

inline const QString &generatedGcloudTree()
{
    static const QString text = [] {
        QString out = QStringLiteral("STATIC_COMPLETION_CLI_TREE = {\"commands\": {");
        const char *kinds[] = {"\"bool\"", "\"value\"", "\"dynamic\"", "[\"alpha\", \"beta\", \"gamma\", \"delta\"]"};
        for (int g = 0; g < 30; ++g) {
            // The comma goes before each entry except the first, so no object ends with a trailing
            // one.
            out += QStringLiteral("%1\"group-%2\": {\"commands\": {").arg(g ? "," : "").arg(g);
            for (int s = 0; s < 10; ++s) {
                out += QStringLiteral("%1\"sub-%2\": {\"commands\": {").arg(s ? "," : "").arg(s);
                for (int c = 0; c < 15; ++c) {
                    out += QStringLiteral("%1\"command-%2\": {\"flags\": {").arg(c ? "," : "").arg(c);
                    // Kinds cycle by f % 4: flag 5 takes "value", flag 7 the list.
                    for (int f = 0; f < 25; ++f)
                        out += QStringLiteral("%1\"--option-name-%2\": %3").arg(f ? "," : "").arg(f).arg(kinds[f % 4]);
                    out += QStringLiteral("}}");
                }
                out += QStringLiteral("}}");
            }
            out += QStringLiteral("}}");
        }
        // Closes the outer commands, then adds root flags beside them.
        out += QStringLiteral("}, \"flags\": {\"--project\": \"dynamic\", \"--quiet\": \"bool\", \"--format\": \"value\"}}\n");
        return out;
    }();
    return text;
}
