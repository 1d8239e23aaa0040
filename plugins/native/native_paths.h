#pragma once
// Where the native sides keep their files: the user's config and data folders, under "larkspan".

#include <QString>

namespace plugins {

struct NativePaths {
    static QString configDir();  // e.g. ~/.config/larkspan
    static QString dataDir();    // e.g. ~/.local/share/larkspan
};

}  // namespace plugins
