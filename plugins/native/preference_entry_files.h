#pragma once
// Preference values too large for the shared file (each workspace's sales history) live in files of
// their own beside it, so changing one rewrites only that one. Each file holds the value's text as
// it is; the key is in its name: "preferences.ls_tx_history_w1.json" beside "preferences.json".

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace plugins {

class PreferenceEntryFiles {
public:
    // What tells a file apart from the one read last: a replaced or rewritten file differs.
    struct Stamp {
        qint64 inode = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        bool operator==(const Stamp &) const = default;
    };
    struct Entry {
        QString value;
        Stamp stamp;
        qint64 tag = 0;  // names this value to the store's clients; a new value gets a new tag
    };
    using Entries = QHash<QString, Entry>;

    explicit PreferenceEntryFiles(const QString &preferencePath);

    // Whether a text under this key is kept in a file of its own (only those whose key makes a
    // file name; a key too long for one stays in the shared file).
    bool holds(const QString &key) const;
    QString pathOf(const QString &key) const;
    // The key a file name stands for, or none when the name is not one of these files.
    std::optional<QString> keyOf(const QString &fileName) const;
    // The folder's files named like an entry of this store.
    QStringList entryNames(QDir::Filters filters) const;

    // Every entry file in the folder. A file whose stamp matches the one known keeps the known
    // value unread. A file that cannot be read as text is renamed aside (never deleted) and left out.
    Entries scan(const Entries &known);
    // Where scan() put unreadable files, the last one last.
    const QStringList &movedAside() const { return m_movedAside; }

    // The first half of an atomic write of one entry; the old file is whole until commit.
    std::unique_ptr<QSaveFile> begin(const QString &key, const QString &value, QString *error) const;
    static std::optional<Stamp> stampOf(const QString &path);
    // Deletes an entry's file; a file that is not there counts as deleted.
    bool erase(const QString &key, QString *error) const;

    // What a start would read, without moving or writing anything (tests, tools).
    static Entries peek(const QString &preferencePath);

    static bool ownsKey(const QString &key);

private:
    std::optional<QString> read(const QString &path);
    void moveAside(const QString &path, const QString &why);

    QString m_folder;
    QString m_stem;  // "preferences." for "preferences.json"
    QStringList m_movedAside;
};

}  // namespace plugins
