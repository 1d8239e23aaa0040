/*
 * Answers preference calls from a method channel out of two structures in memory: m_values mirrors
 * the shared JSON file, and m_entries holds the texts that have a file and a tag of their own.
 * Loading fills both and moves texts out of the shared file when they belong in their own. A write
 * is planned on copies, put into temporaries in full and only then renamed into place file by
 * file, with the members following each rename. Reads are answered from memory by snapshot(),
 * which leaves out a text when the caller already names its current tag.
 */
#include "plugins/native/preference_store_native.h"

#include "plugins/native/native_paths.h"
#include "plugins/native/private_file.h"
#include "plugins/plugin_channels.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QPointer>
#include <cmath>
#include <limits>

namespace plugins {

namespace {

// Only the four value kinds of the store may be written.
std::optional<QJsonValue> fromWire(const QVariant &value)
{
    // Types are matched by their exact id and nothing is coerced: a double, a map or an invalid
    // variant ends in default and is refused. Both integer widths are stored as qint64.
    switch (value.typeId()) {
    case QMetaType::QString:
        return QJsonValue(value.toString());
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QJsonValue(qint64(value.toLongLong()));
    case QMetaType::QStringList:
        return QJsonValue(QJsonArray::fromStringList(value.toStringList()));
    // A generic list passes only when all its items are strings: ["a", "b"] is stored, ["a", 1] is
    // refused whole. An empty list becomes an empty array.
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &item : value.toList()) {
            if (item.typeId() != QMetaType::QString)
                return std::nullopt;
            array.append(item.toString());
        }
        return QJsonValue(array);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

// m_file has to stay declared before m_entryFiles, because members are initialised in declaration
// order and the second takes its path from the first. The shift leaves a starting tag below 2^62,
// so it is not negative and newTag() has ample room to count up.
PreferenceStoreNative::PreferenceStoreNative(engine::BinaryMessenger *messenger, QString filePath)
    : m_channel(messenger, channels::preferences),
      m_file(filePath.isEmpty() ? defaultFilePath() : std::move(filePath)),
      m_entryFiles(m_file.path()),
      // Tags of another run or another store never match this one's.
      m_lastTag(qint64(QRandomGenerator::global()->generate64() >> 2))
{
    // A run killed mid-write leaves a whole copy of the settings behind; the next one removes it.
    const QFileInfo shared(m_file.path());
    // Only temporaries of the shared file, or of a name that keyOf() maps to a key, are given up
    // for removal; those of other files in the same folder stay.
    PrivateFile::removeStaleTemporaries(shared.absolutePath(), [this, &shared](const QString &name) {
        return name == shared.fileName() || m_entryFiles.keyOf(name).has_value();
    });
    load();
    // The handler holds a QPointer instead of a bare this, so a call that comes after the store is
    // gone gets notImplemented(). It is installed after load(), so the first call already finds
    // the values.
    QPointer<PreferenceStoreNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void PreferenceStoreNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<PreferenceStoreNative>(registrar->messenger()));
}

QString PreferenceStoreNative::defaultFilePath()
{
    return NativePaths::configDir() + QStringLiteral("/preferences.json");
}

// JSON has a single number type, so whole numbers are turned back into integers here: 3.0 goes out
// as 3, while 2.5 stays a double. The bound lies just under 2^63 (about 9.22e18), beyond which the
// cast to qlonglong would be undefined.
QVariant PreferenceStoreNative::toWire(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::floor(d) == d && std::abs(d) < 9.2e18)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        // An empty array keeps this true and goes out as an empty string list. A mixed array falls
        // through to toVariant() below.
        bool allStrings = true;
        for (const QJsonValue &item : array)
            allStrings = allStrings && item.isString();
        if (allStrings) {
            QStringList list;
            for (const QJsonValue &item : array)
                list.append(item.toString());
            return QVariant(list);
        }
    }
    return value.toVariant();
}

// The entries are inserted last, so a text in its own file wins over a copy in the shared one, the
// same choice moveOut() makes. A shared file that is missing or does not parse counts as an empty
// object.
QJsonObject PreferenceStoreNative::stored(const QString &filePath)
{
    QJsonObject values;
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly))
        values = QJsonDocument::fromJson(file.readAll()).object();
    const PreferenceEntryFiles::Entries entries = PreferenceEntryFiles::peek(filePath);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        values.insert(it.key(), it->value);
    return values;
}

void PreferenceStoreNative::load()
{
    QJsonObject shared = m_file.load();
    // The scan has to come before moveOut(), which looks in m_entries to tell an outdated copy
    // from a text not yet moved. An entry that comes back with tag 0 gets a fresh tag; the others
    // keep theirs, so a caller holding them need not be sent the text again.
    m_entries = m_entryFiles.scan(m_entries);
    for (PreferenceEntryFiles::Entry &entry : m_entries)
        if (entry.tag == 0)
            entry.tag = newTag();
    moveOut(std::move(shared));
}

void PreferenceStoreNative::moveOut(QJsonObject shared)
{
    // A file of its own is never older than a copy left in the shared file: it was written first
    // when the copy moved out, or later.
    QStringList stale;
    QStringList moving;
    // Only strings under keys that holds() accepts are candidates. With an entry already present
    // the shared copy is stale and is dropped; without one it is moving and needs a file first.
    // The keys are collected because removing them inside the loop would disturb the iteration.
    for (auto it = shared.constBegin(); it != shared.constEnd(); ++it) {
        if (!it.value().isString() || !m_entryFiles.holds(it.key()))
            continue;
        (m_entries.contains(it.key()) ? stale : moving).append(it.key());
    }
    for (const QString &key : std::as_const(stale))
        shared.remove(key);
    if (moving.isEmpty() && stale.isEmpty()) {
        m_values = std::move(shared);
        return;
    }
    // Every text in its own file first; only then is the shared file written without them.
    std::vector<std::pair<QString, std::unique_ptr<QSaveFile>>> files;
    QString error;
    for (const QString &key : std::as_const(moving)) {
        std::unique_ptr<QSaveFile> file = m_entryFiles.begin(key, shared.value(key).toString(), &error);
        // One failed temporary calls off the whole move. Returning destroys the uncommitted files,
        // so none replaces anything, and the texts remain both in the shared file and in m_values.
        if (!file) {
            qWarning().noquote() << "Could not move" << key << "out of" << m_file.path() << "(" + error + "); it stays there";
            m_values = std::move(shared);
            return;
        }
        files.emplace_back(key, std::move(file));
    }
    // A text leaves this copy only once its own file is committed. With texts A and B, if B's
    // rename fails, A is taken out and B is written back to the shared file, so neither is lost.
    QJsonObject kept = shared;
    for (auto &[key, file] : files) {
        const QString path = file->fileName();
        if (!PreferenceFile::commit(*file, &error)) {
            qWarning().noquote() << "Could not move" << key << "out of" << m_file.path() << "(" + error + "); it stays there";
            continue;
        }
        m_entries.insert(key, {kept.take(key).toString(), PreferenceEntryFiles::stampOf(path).value_or(PreferenceEntryFiles::Stamp{}), newTag()});
    }
    // When this save fails, the old shared file still contains the moved texts. That does no harm:
    // the next load finds their entries and drops the copies as stale.
    if (!m_file.save(kept, &error))
        qWarning().noquote() << "Could not rewrite" << m_file.path() << "(" + error + ")";
    m_values = std::move(kept);
}

QVariantMap PreferenceStoreNative::snapshot(const QVariantMap &known) const
{
    QVariantMap values;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        // A key with an entry is skipped here, so a leftover value in the shared file cannot stand
        // in for the text. Nulls are left out as well.
        if (!it.value().isNull() && !m_entries.contains(it.key()))
            values.insert(it.key(), toWire(it.value()));
    }
    QVariantMap tags;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        tags.insert(it.key(), qlonglong(it->tag));
        // The tag is listed for each entry, the text only if the caller lacks it. With a at tag 8,
        // a caller that knows a as 8 gets just the tag; one that knows 7, or nothing, gets the
        // text too.
        const QVariant held = known.value(it.key());
        if (!held.isValid() || held.toLongLong() != it->tag)
            values.insert(it.key(), it->value);
    }
    return {{QStringLiteral("values"), values}, {QStringLiteral("tags"), tags}};
}

PreferenceStoreNative::Written PreferenceStoreNative::write(const QVariantList &ops)
{
    // Several writes saved in one piece; a write refused on its own is answered with its error and
    // the rest still go. A failed save fails them all and keeps none.
    Written out;
    // These are plans: the ops change only the copy and the map, while m_values and m_entries wait
    // for the commits. A failure while temporaries are being prepared therefore leaves memory as
    // it was.
    QJsonObject values = m_values;
    QHash<QString, std::optional<QString>> texts;  // the large texts written (none: removed)
    std::vector<QString> tagged(ops.size());        // the key whose tag each op answers with
    out.answers.reserve(ops.size());
    // A write of a small value always reaches the shared file, even when it holds that value
    // already: a file removed or changed by someone else gets it back.
    bool sharedWritten = false;
    auto refuse = [&out](const QString &code, const QString &message) {
        out.answers.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
    };
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const QVariantMap op = ops[i].toMap();
        const QString method = op.value(QStringLiteral("method")).toString();
        const QString key = op.value(QStringLiteral("key")).toString();
        if (method == QLatin1String("clear")) {
            values = QJsonObject();
            sharedWritten = true;
            // The first loop marks the texts that have entries now; the second also cancels texts
            // set earlier in this batch, which may have no entry yet.
            for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
                texts.insert(it.key(), std::nullopt);
            for (auto &text : texts)
                text.reset();
        } else if (method == QLatin1String("remove")) {
            values.remove(key);
            sharedWritten = true;
            if (m_entryFiles.holds(key))
                texts.insert(key, std::nullopt);
        } else if (method == QLatin1String("set")) {
            if (key.isEmpty()) {
                refuse(QStringLiteral("invalid_key"), QStringLiteral("A key is required"));
                continue;
            }
            const QVariant wire = op.value(QStringLiteral("value"));
            if (wire.typeId() == QMetaType::QString && m_entryFiles.holds(key)) {
                // An earlier small value under this key must leave the shared file. sharedWritten
                // stays as it is, since comparing values with m_values later shows whether
                // anything was really removed.
                values.remove(key);
                texts.insert(key, wire.toString());
                tagged[i] = key;
            } else if (const std::optional<QJsonValue> value = fromWire(wire)) {
                values.insert(key, *value);
                sharedWritten = true;
                texts.remove(key);  // an earlier text of this batch is not written
                // The key changes from a text to a small value, so any text file it has is marked
                // for erasure; otherwise its entry would go on hiding the new value in snapshot().
                if (m_entryFiles.holds(key))
                    texts.insert(key, std::nullopt);
            } else {
                refuse(QStringLiteral("invalid_value"), QStringLiteral("Only strings, booleans, ints and string lists are stored"));
                continue;
            }
        } else {
            refuse(QStringLiteral("not_implemented"), QStringLiteral("Unknown write ") + method);
            continue;
        }
        // Each op adds exactly one answer, here or through refuse(), which keeps answers[i]
        // matched to ops[i]. The tag pass at the end writes by that index.
        out.answers.append(QVariantMap{});
    }

    // Only what changed is written: the same text again costs nothing.
    std::vector<std::pair<QString, std::unique_ptr<QSaveFile>>> files;
    QStringList erased;
    QString error;
    auto failed = [&]() {
        // What was reported as not saved must not ride along with a later write.
        out.failure = engine::MethodResult::error(QStringLiteral("write_failed"),
                                                  QStringLiteral("Could not write the preferences: ") + error);
        return out;
    };
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const auto known = m_entries.constFind(it.key());
        // No text means removal, and only a key with an entry has something to erase.
        if (!it.value()) {
            if (known != m_entries.cend())
                erased.append(it.key());
            continue;
        }
        if (known != m_entries.cend() && known->value == *it.value())
            continue;
        std::unique_ptr<QSaveFile> file = m_entryFiles.begin(it.key(), *it.value(), &error);
        if (!file)
            return failed();
        files.emplace_back(it.key(), std::move(file));
    }
    std::unique_ptr<QSaveFile> shared;
    // The second test catches a key that left the shared values because its text now has a file. A
    // batch of texts alone, with no such key, leaves the shared file unwritten.
    if (sharedWritten || values != m_values) {
        shared = m_file.beginSave(values, &error);
        if (!shared)
            return failed();
    }
    // Every file is complete; they replace the old ones one by one.
    for (auto &[key, file] : files) {
        const QString path = file->fileName();
        if (!PreferenceFile::commit(*file, &error))
            return failed();
        m_entries.insert(key, {*texts.value(key), PreferenceEntryFiles::stampOf(path).value_or(PreferenceEntryFiles::Stamp{}),
                               newTag()});
    }
    if (shared) {
        if (!PreferenceFile::commit(*shared, &error))
            return failed();
        m_values = std::move(values);
    }
    for (const QString &key : std::as_const(erased)) {
        if (!m_entryFiles.erase(key, &error))
            return failed();
        m_entries.remove(key);
    }
    // A text's tag goes with the last write of its key.
    QSet<QString> answered;
    // Going backwards gives the tag to the last text set for a key: for two sets of A, answers[1]
    // carries it and answers[0] stays empty. If a later op removed the text, texts holds none for
    // the key and no tag is given.
    for (qsizetype i = qsizetype(tagged.size()) - 1; i >= 0; --i) {
        const QString &key = tagged[i];
        if (key.isEmpty() || answered.contains(key))
            continue;
        answered.insert(key);
        const auto entry = m_entries.constFind(key);
        if (entry != m_entries.cend() && texts.value(key))
            out.answers[i] = QVariantMap{{QStringLiteral("tag"), qlonglong(entry->tag)}};
    }
    return out;
}

// Runs a batch of one and unpacks its answer: a failed save or a refusal becomes a channel error,
// a text gives its tag, and anything else gives true.
engine::MethodResult PreferenceStoreNative::single(const QString &method, const QString &key, const QVariant &value)
{
    const Written written = write({QVariantMap{{QStringLiteral("method"), method}, {QStringLiteral("key"), key},
                                               {QStringLiteral("value"), value}}});
    if (written.failure)
        return *written.failure;
    const QVariantMap answer = written.answers.value(0).toMap();
    if (answer.contains(QStringLiteral("code")))
        return engine::MethodResult::error(answer.value(QStringLiteral("code")).toString(),
                                           answer.value(QStringLiteral("message")).toString());
    if (answer.contains(QStringLiteral("tag")))
        return engine::MethodResult::success(answer);
    return engine::MethodResult::success(true);
}

engine::MethodResult PreferenceStoreNative::handle(const engine::MethodCall &call)
{
    const QVariantMap args = call.arguments.toMap();
    const QString key = args.value(QStringLiteral("key")).toString();
    const QVariantMap known = args.value(QStringLiteral("known")).toMap();
    if (call.method == QLatin1String("getAll"))
        return engine::MethodResult::success(snapshot(known));
    if (call.method == QLatin1String("reload")) {
        load();
        return engine::MethodResult::success(snapshot(known));
    }
    if (call.method == QLatin1String("set") || call.method == QLatin1String("remove") || call.method == QLatin1String("clear"))
        return single(call.method, key, args.value(QStringLiteral("value")));
    // A refused op does not fail the call: its code and message stand at its place in the list.
    // Only a failed save turns the whole reply into an error.
    if (call.method == QLatin1String("apply")) {
        const Written written = write(args.value(QStringLiteral("ops")).toList());
        if (written.failure)
            return *written.failure;
        return engine::MethodResult::success(written.answers);
    }
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
