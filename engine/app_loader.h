#pragma once
// Finds the App library at run time and resolves its entry function; the runner never links it.

#include <QString>
#include <QStringList>

namespace engine {

// The name the App library exports its entry function under.
inline constexpr const char *kAppEntrySymbol = "larkspan_app_main";
using AppEntryFunction = int (*)();

struct AppLoadResult {
    AppEntryFunction entry = nullptr;
    QString error;  // one line, set when entry is null
    QString libraryPath;
};

class AppLoader {
public:
    // Candidate paths, in order: beside the executable, then ../lib relative to it.
    static QStringList candidatePaths(const QString &executableDir);
    static AppLoadResult load(const QString &executableDir);
};

}  // namespace engine

// Declared by the App library.
#define LARKSPAN_APP_ENTRY extern "C" __attribute__((visibility("default"))) int larkspan_app_main()
