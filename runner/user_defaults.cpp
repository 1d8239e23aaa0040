/*
 * Finds out what a double click on the title bar should do. The app's own settings file is asked
 * first, then KWin's configuration, then GNOME's gsettings, and the first usable answer wins. The
 * desktops' own words are mapped to "Minimize", "Maximize" or "None"; no value means that nothing
 * was found and the caller picks the default. Nothing is kept between calls.
 */
#include "runner/user_defaults.h"

#include "plugins/native/native_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace {
constexpr auto kKey = "AppleActionOnDoubleClick";
}

UserDefaults::UserDefaults(QString path) : m_path(path.isEmpty() ? standardPath() : std::move(path)) {}

QString UserDefaults::standardPath()
{
    // Beside the app's preferences, in the one folder the app keeps its settings in.
    return QDir(plugins::NativePaths::configDir()).filePath(QStringLiteral("defaults.ini"));
}

std::optional<QString> UserDefaults::titleBarDoubleClickAction() const
{
    if (QFileInfo::exists(m_path)) {
        QSettings settings(m_path, QSettings::IniFormat);
        const QVariant value = settings.value(QLatin1String(kKey));
        // A stored value is returned as it stands, without the mapping the desktop values go
        // through, and it keeps the desktop from being asked.
        if (value.isValid())
            return value.toString();
    }
    return desktopAction();
}

std::optional<QString> UserDefaults::fromGnome(const QString &value)
{
    // gsettings prints the value quoted and with a line end: 'toggle-maximize' loses both here and
    // becomes "Maximize".
    QString v = value.trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    if (v == QLatin1String("minimize"))
        return QStringLiteral("Minimize");
    if (v == QLatin1String("none"))
        return QStringLiteral("None");
    // The prefix also takes in the horizontal and vertical variants; other words, such as "lower",
    // give no value.
    if (v.startsWith(QLatin1String("toggle-maximize")))
        return QStringLiteral("Maximize");
    return std::nullopt;
}

std::optional<QString> UserDefaults::fromKde(const QString &value)
{
    if (value == QLatin1String("Minimize"))
        return QStringLiteral("Minimize");
    if (value == QLatin1String("Nothing"))
        return QStringLiteral("None");
    if (value.startsWith(QLatin1String("Maximize")))
        return QStringLiteral("Maximize");
    return std::nullopt;
}

std::optional<QString> UserDefaults::desktopAction() const
{
    // Tests and CI must not depend on the machine's desktop settings.
    if (qEnvironmentVariableIsSet("LARKSPAN_TESTING"))
        return std::nullopt;
    const QString kwinrc = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("kwinrc"));
    if (QFileInfo::exists(kwinrc)) {
        QSettings kwin(kwinrc, QSettings::IniFormat);
        // A kwinrc without this key yields an empty string, which maps to no value, so the search
        // goes on to gsettings.
        if (auto mapped = fromKde(kwin.value(QStringLiteral("Windows/TitlebarDoubleClickCommand")).toString()))
            return mapped;
    }
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.wm.preferences"),
                              QStringLiteral("action-double-click-titlebar")});
    // The caller is blocked for up to a second here; a failed start, a timeout or an error exit
    // all count as no value.
    if (!process.waitForFinished(1000) || process.exitCode() != 0) {
        process.kill();
        return std::nullopt;
    }
    return fromGnome(QString::fromUtf8(process.readAllStandardOutput()));
}
