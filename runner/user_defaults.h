#pragma once
// Reads user defaults: our own settings file first, then the desktop's equivalent setting where one exists.

#include <QString>
#include <optional>

class UserDefaults {
public:
    // Our settings file (an INI file); empty path = the standard one, defaults.ini in the app's config
    // folder (~/.config/larkspan, where its preferences are too).
    explicit UserDefaults(QString path = {});

    // "AppleActionOnDoubleClick": "Minimize", "None", "Maximize", or none when nothing is set anywhere.
    std::optional<QString> titleBarDoubleClickAction() const;

    static QString standardPath();

    // Maps the desktops' own title-bar double-click names onto ours; none when unknown.
    static std::optional<QString> fromGnome(const QString &value);
    static std::optional<QString> fromKde(const QString &value);

private:
    std::optional<QString> desktopAction() const;
    QString m_path;
};
