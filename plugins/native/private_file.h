#pragma once
// Files the app writes for its user alone (preferences, tokens, crash records): folders 0700,
// files 0600, written atomically, and a failed write reported with the system's own reason.

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

namespace plugins::PrivateFile {

// Creates the folder and any missing parents; the folders it creates, and the folder itself,
// become readable by the user alone.
bool makeFolder(const QString &path, QString *error = nullptr);

// Opens an atomic write of path (its folder made with makeFolder) and writes all of bytes to it,
// nothing buffered. Null on failure; the old file is untouched until commit.
std::unique_ptr<QSaveFile> begin(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Replaces the old file with the new one.
bool commit(QSaveFile &file, QString *error = nullptr);
// begin and commit in one.
bool save(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Makes an existing file readable by the user alone.
bool restrict(const QString &path);

// Removes what a write cut off between begin and commit leaves in folder: the temporary
// "NAME.XXXXXX" beside a file whose NAME owns accepts, a whole copy of what was being written. One
// changed within the last minute is left alone: it may be another process's write on its way.
// Gives how many were removed.
int removeStaleTemporaries(const QString &folder, const std::function<bool(const QString &name)> &owns);

}  // namespace plugins::PrivateFile
