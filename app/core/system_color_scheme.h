#pragma once
// Follows the desktop's colour-scheme preference through the settings portal; light when none can be read.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
    static inline const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
    static inline const QString kKey = QStringLiteral("color-scheme");

    // The app's watcher on the session bus, created on first use.
    static SystemColorScheme &instance();

    // Watches the portal at the given service on the given bus (tests use a stand-in service).
    SystemColorScheme(QDBusConnection bus, QString service, QObject *parent = nullptr);

    bool prefersDark() const { return m_dark; }

    // The portal's value (possibly wrapped in variants): 1 prefers dark; 0 (no preference),
    // 2 (prefers light) and anything unreadable give light.
    static bool isDarkValue(const QVariant &value);

signals:
    void changed(bool prefersDark);

private slots:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void readNow();
    void update(bool dark);

    QDBusConnection m_bus;
    QString m_service;
    bool m_dark = false;
};
