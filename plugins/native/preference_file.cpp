/*
 * Loads the preferences from one JSON file and writes them back in two steps. load gives an empty
 * object whenever it cannot read one; a file that exists but is unreadable goes to moveAside
 * first, and m_movedAside records its new name. Saving goes through PrivateFile: beginSave
 * prepares the new file, commit puts it in place, and save runs both in one go.
 */
#include "plugins/native/preference_file.h"

#include "plugins/native/private_file.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace plugins {

PreferenceFile::PreferenceFile(QString path) : m_path(std::move(path)) {}

QJsonObject PreferenceFile::load()
{
    // Reset so that it speaks only of this load.
    m_movedAside.clear();
    QFile file(m_path);
    // No file yet is a normal start, not a damaged file, so nothing is moved aside.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        moveAside(parseError.errorString());
        return {};
    }
    // Text such as [] is valid JSON but holds no named values.
    if (!doc.isObject()) {
        moveAside(QStringLiteral("not a JSON object"));
        return {};
    }
    return doc.object();
}

void PreferenceFile::moveAside(const QString &why)
{
    // Keep the old file for the user to recover from; pick a name that is not taken yet.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".unreadable-") + stamp;
    // The stamp has one-second steps; if its name is taken, -2 is tried, then -3, until one is
    // free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_path, target)) {
        // Set only once the rename has worked.
        m_movedAside = target;
        // The copy holds what the preferences held (sales, e-mails): the user's alone, as they are.
        PrivateFile::restrict(target);
        qWarning().noquote() << "Preference file" << m_path << "is unreadable (" + why + "); kept as" << target
                             << "and starting empty";
    } else {
        qWarning().noquote() << "Preference file" << m_path << "is unreadable (" + why
                                    + ") and could not be moved aside; starting empty";
    }
}

std::unique_ptr<QSaveFile> PreferenceFile::beginSave(const QJsonObject &values, QString *error)
{
    return PrivateFile::begin(m_path, QJsonDocument(values).toJson(QJsonDocument::Indented), error);
}

bool PreferenceFile::commit(QSaveFile &file, QString *error) { return PrivateFile::commit(file, error); }

bool PreferenceFile::save(const QJsonObject &values, QString *error)
{
    std::unique_ptr<QSaveFile> file = beginSave(values, error);
    // A null file means the first step failed, and commit is skipped.
    return file && commit(*file, error);
}

}  // namespace plugins
