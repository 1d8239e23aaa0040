/*
 * Writes files in two steps, so that a caller can prepare several before any replaces its
 * predecessor. begin() secures the folder, fills a temporary and syncs it; commit() renames it
 * over the target, and dropping the object instead discards it. Failures come back as false or
 * null, with the reason in the error string if the caller passed one. A separate sweep deletes old
 * temporaries that were never committed.
 */
#include "plugins/native/private_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plugins::PrivateFile {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

}  // namespace

bool makeFolder(const QString &path, QString *error)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList created;
    // The missing folders are noted before mkpath, when they can still be told apart. If only /a
    // exists, /a/b/c yields /a/b and /a/b/c. The parent test ends the walk at the root, whose
    // parent is itself.
    for (QString at = folder; !at.isEmpty() && !QFileInfo::exists(at);) {
        created.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("Cannot create the folder %1").arg(folder));
        return false;
    }
    // The target folder is restricted even if it existed before; parents that existed keep their
    // modes.
    if (!created.contains(folder))
        created.append(folder);
    for (const QString &dir : created) {
        if (::chmod(QFile::encodeName(dir).constData(), S_IRWXU) != 0) {
            setError(error, qt_error_string(errno));
            return false;
        }
    }
    return true;
}

std::unique_ptr<QSaveFile> begin(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!makeFolder(QFileInfo(path).absolutePath(), error))
        return nullptr;
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        setError(error, file->errorString());
        return nullptr;
    }
    const int fd = file->handle();
    // The mode is set before the first byte goes in, so the contents are never readable under a
    // wider one.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        setError(error, qt_error_string(errno));
        file->cancelWriting();
        return nullptr;
    }
    // Straight to the descriptor: QSaveFile drops an error of its final flush and would commit a
    // truncated file, and for a short write it has no reason to give ("Unknown error").
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the pointer and the count advance by what
        // was accepted. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            setError(error, qt_error_string(errno));
            file->cancelWriting();
            return nullptr;
        }
        data += n;
        left -= n;
    }
    // Space that a file system hands out late fails here rather than after the rename.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        setError(error, qt_error_string(errno));
        file->cancelWriting();
        return nullptr;
    }
    return file;
}

bool commit(QSaveFile &file, QString *error)
{
    if (file.commit())
        return true;
    setError(error, file.errorString());
    return false;
}

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    std::unique_ptr<QSaveFile> file = begin(path, bytes, error);
    return file && commit(*file, error);
}

int removeStaleTemporaries(const QString &folder, const std::function<bool(const QString &name)> &owns)
{
    // QSaveFile's temporary: the final name, a dot and six letters or digits.
    constexpr qsizetype kRandom = 6;
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-60);
    int removed = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The name must leave at least one character before the dot. In "preferences.json.aB3dE9",
        // 23 characters long, the dot is found at index 16 and owns is asked about
        // "preferences.json".
        if (name.size() <= kRandom + 1 || name.at(name.size() - kRandom - 1) != u'.')
            continue;
        const QStringView tail = QStringView(name).right(kRandom);
        // isLetterOrNumber() also accepts letters outside ASCII, hence the limit.
        if (!std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }))
            continue;
        if (!owns(name.left(name.size() - kRandom - 1)))
            continue;
        const QFileInfo info(dir.filePath(name));
        if (!info.isFile() || info.isSymLink() || info.lastModified().toUTC() > settled)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

bool restrict(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0;
}

}  // namespace plugins::PrivateFile
