#pragma once
// The preference store's JSON file: read whole, written atomically, an unreadable one moved aside.

#include <QJsonObject>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace plugins {

class PreferenceFile {
public:
    explicit PreferenceFile(QString path);

    const QString &path() const { return m_path; }

    // The stored object; empty when there is no file. A file that cannot be read or is not a
    // JSON object is renamed aside (never deleted) and an empty object is returned.
    QJsonObject load();
    // Where load() put the last unreadable file; empty when it found none.
    const QString &movedAsidePath() const { return m_movedAside; }

    // Writes the whole object; the old file stays untouched until the new one is complete.
    bool save(const QJsonObject &values, QString *error = nullptr);

    // The two halves of save(): a write that is never committed leaves the old file whole.
    std::unique_ptr<QSaveFile> beginSave(const QJsonObject &values, QString *error = nullptr);
    static bool commit(QSaveFile &file, QString *error = nullptr);

private:
    void moveAside(const QString &why);

    QString m_path;
    QString m_movedAside;
};

}  // namespace plugins
