#pragma once
// The app's `.env` configuration: a dotenv text asset, parsed once at start-up.

#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>

class DotEnvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DotEnv {
public:
    // The asset path of the app's configuration.
    static inline const QString kAssetPath = QStringLiteral(":/assets/.env");

    // Parses dotenv text; never fails (lines it cannot read are skipped).
    static DotEnv parse(const QString &text);
    // Reads and parses a file or resource; throws DotEnvError when it is missing or empty.
    static DotEnv load(const QString &path = kAssetPath);

    // The loaded configuration of this process (empty until start-up loads it).
    static const DotEnv &current();
    static void setCurrent(DotEnv env);

    QString value(const QString &key, const QString &fallback = {}) const { return m_values.value(key, fallback); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_order; }

private:
    void define(const QString &key, const QString &value);

    QHash<QString, QString> m_values;
    QStringList m_order;
};
