#include "plugins/native/preference_entry_files.h"

#include "plugins/native/private_file.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <sys/stat.h>

namespace plugins {

namespace {

// The sales histories and the copies of unreadable ones that the app sets aside.
const QString kOwnedPrefixes[] = {QStringLiteral("ls_tx_history_"), QStringLiteral("ls_tx_unreadable_"),
                                   QStringLiteral("ls_alert_marks")};
const QString kSuffix = QStringLiteral(".json");
constexpr qsizetype kMaxNameBytes = 255;

// A key as a file name: lower-case letters, digits, "_" and "-" as they are, every other byte as
// "%XX". Upper case is escaped too, so keys that differ only in case stay apart on file systems
// that ignore it; no name can hold a "/" or be "..".
QString encodeKey(const QString &key)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray utf8 = key.toUtf8();
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto b = uchar(ch);
        if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '-') {
            out += QLatin1Char(char(b));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

}  // namespace

PreferenceEntryFiles::PreferenceEntryFiles(const QString &preferencePath)
{
    const QFileInfo info(preferencePath);
    m_folder = info.absolutePath();
    m_stem = info.completeBaseName() + QLatin1Char('.');
}

bool PreferenceEntryFiles::ownsKey(const QString &key)
{
    for (const QString &prefix : kOwnedPrefixes)
        if (key.startsWith(prefix) && key.size() > prefix.size())
            return true;
    return false;
}

bool PreferenceEntryFiles::holds(const QString &key) const
{
    if (!ownsKey(key))
        return false;
    return QFile::encodeName(m_stem + encodeKey(key) + kSuffix).size() <= kMaxNameBytes;
}

QString PreferenceEntryFiles::pathOf(const QString &key) const
{
    return m_folder + QLatin1Char('/') + m_stem + encodeKey(key) + kSuffix;
}

std::optional<QString> PreferenceEntryFiles::keyOf(const QString &fileName) const
{
    if (!fileName.startsWith(m_stem) || !fileName.endsWith(kSuffix))
        return std::nullopt;
    const QString middle = fileName.mid(m_stem.size(), fileName.size() - m_stem.size() - kSuffix.size());
    if (middle.isEmpty())
        return std::nullopt;
    const QString key = QString::fromUtf8(QByteArray::fromPercentEncoding(middle.toLatin1()));
    // Only the one spelling this side writes: any other name is not ours.
    if (encodeKey(key) != middle || !ownsKey(key))
        return std::nullopt;
    return key;
}

QStringList PreferenceEntryFiles::entryNames(QDir::Filters filters) const
{
    // Listed without a name filter: QDir matches those through the regular expression engine, which
    // a start would load and compile patterns in for this alone. keyOf has the last word.
    QStringList names = QDir(m_folder).entryList(filters);
    names.removeIf([this](const QString &name) { return !name.startsWith(m_stem) || !name.endsWith(kSuffix); });
    return names;
}

std::optional<PreferenceEntryFiles::Stamp> PreferenceEntryFiles::stampOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Stamp{qint64(info.st_ino), qint64(info.st_size),
                 qint64(info.st_mtim.tv_sec) * 1000000000LL + qint64(info.st_mtim.tv_nsec)};
}

std::optional<QString> PreferenceEntryFiles::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        moveAside(path, QStringLiteral("not UTF-8 text"));
        return std::nullopt;
    }
    return text;
}

void PreferenceEntryFiles::moveAside(const QString &path, const QString &why)
{
    // As the shared file: kept for the user to recover from, under a name not taken yet.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(path, target)) {
        m_movedAside.append(target);
        PrivateFile::restrict(target);
        qWarning().noquote() << "Preference file" << path << "is unreadable (" + why + "); kept as" << target;
    } else {
        qWarning().noquote() << "Preference file" << path << "is unreadable (" + why + ") and could not be moved aside";
    }
}

PreferenceEntryFiles::Entries PreferenceEntryFiles::scan(const Entries &known)
{
    Entries found;
    for (const QString &name : entryNames(QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<QString> key = keyOf(name);
        if (!key)
            continue;
        const QString path = m_folder + QLatin1Char('/') + name;
        const std::optional<Stamp> stamp = stampOf(path);
        if (!stamp)
            continue;  // gone since the listing
        const auto it = known.constFind(*key);
        if (it != known.cend() && it->stamp == *stamp) {
            found.insert(*key, *it);
            continue;
        }
        if (std::optional<QString> value = read(path))
            found.insert(*key, Entry{std::move(*value), *stamp, 0});
    }
    return found;
}

std::unique_ptr<QSaveFile> PreferenceEntryFiles::begin(const QString &key, const QString &value, QString *error) const
{
    return PrivateFile::begin(pathOf(key), value.toUtf8(), error);
}

bool PreferenceEntryFiles::erase(const QString &key, QString *error) const
{
    QFile file(pathOf(key));
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

PreferenceEntryFiles::Entries PreferenceEntryFiles::peek(const QString &preferencePath)
{
    PreferenceEntryFiles files(preferencePath);
    Entries found;
    for (const QString &name : files.entryNames(QDir::Files)) {
        const std::optional<QString> key = files.keyOf(name);
        if (!key)
            continue;
        QFile file(files.m_folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            found.insert(*key, Entry{QString::fromUtf8(file.readAll()), {}, 0});
    }
    return found;
}

}  // namespace plugins
