/*
 * Builds the text tables of the generator from folders of per-language JSON files, and collects
 * errors and warnings instead of stopping at the first. Within a group, en.json sets the rules:
 * its plain keys define what may be translated and its "@" entries declare the placeholders, so it
 * is digested before any text is checked. Each language's texts are then parsed and compared with
 * those definitions, and only texts that pass are stored. A single loader runs over the groups in
 * turn, which lets a key name be checked for uniqueness across all of them.
 */
#include "text_tables.h"

#include "json_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

const QList<Language> &languages()
{
    // The code doubles as the JSON file's base name and as the key into the loaded texts, so
    // kReference, kOverrides and kOverridden must each equal a code in this list.
    static const QList<Language> list = {
        {QStringLiteral("ar"), QStringLiteral("AppLocalizationsAr"), QStringLiteral("ar")},
        {QStringLiteral("en"), QStringLiteral("AppLocalizationsEn"), QStringLiteral("en")},
        {QStringLiteral("es"), QStringLiteral("AppLocalizationsEs"), QStringLiteral("es")},
        {QStringLiteral("fr"), QStringLiteral("AppLocalizationsFr"), QStringLiteral("fr")},
        {QStringLiteral("hi"), QStringLiteral("AppLocalizationsHi"), QStringLiteral("hi")},
        {QStringLiteral("id"), QStringLiteral("AppLocalizationsId"), QStringLiteral("id")},
        {QStringLiteral("ja"), QStringLiteral("AppLocalizationsJa"), QStringLiteral("ja")},
        {QStringLiteral("ko"), QStringLiteral("AppLocalizationsKo"), QStringLiteral("ko")},
        {QStringLiteral("th"), QStringLiteral("AppLocalizationsTh"), QStringLiteral("th")},
        {QStringLiteral("tr"), QStringLiteral("AppLocalizationsTr"), QStringLiteral("tr")},
        {QStringLiteral("vi"), QStringLiteral("AppLocalizationsVi"), QStringLiteral("vi")},
        {QStringLiteral("zh"), QStringLiteral("AppLocalizationsZh"), QStringLiteral("zh")},
        {QStringLiteral("zh_Hant"), QStringLiteral("AppLocalizationsZhHant"), QStringLiteral("zh_hant")},
    };
    return list;
}

namespace {

const QString kReference = QStringLiteral("en");
const QString kOverrides = QStringLiteral("zh_Hant");   // holds only what differs from kOverridden
const QString kOverridden = QStringLiteral("zh");

// The object, keys and scan can be relied on only when ok is true. A default-constructed value, as
// a failed hash lookup gives, has ok false and so counts as a file that could not be used.
struct FileData
{
    QString path;
    QJsonObject object;
    QList<JsonKey> keys;
    // Kept next to keys because readPlaceholders needs the order and line numbers of nested
    // members too.
    JsonKeyScan scan;
    bool ok = false;
};

class Loader
{
public:
    LoadResult result;

    // Reads all the files first, then registers en.json's keys, then their placeholders, and last
    // checks the texts. Each step uses what the one before it filled in.
    void loadGroup(const QString &dirPath)
    {
        const QDir dir(dirPath);
        const QString group = dir.dirName();
        QSet<QString> known;
        for (const Language &l : languages())
            known.insert(l.code);
        // A stray file is reported but not read. The complete base name is compared, so
        // "en.old.json" yields "en.old" and is not taken for English.
        for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
            if (!known.contains(fi.completeBaseName()))
                error(fi.filePath(), 0, QStringLiteral("no language is named \"%1\"").arg(fi.completeBaseName()));
        }
        QHash<QString, FileData> files;
        for (const Language &l : languages()) {
            const QString path = dir.filePath(l.code + QStringLiteral(".json"));
            if (!QFileInfo::exists(path)) {
                error(path, 0, QStringLiteral("file missing: every group holds all 13 languages"));
                continue;
            }
            files.insert(l.code, readFile(path));
        }
        // Without a usable en.json there is nothing to check against. The cause is already in the
        // errors, and the other files have been read by now, so their syntax errors are reported
        // as well.
        const FileData en = files.value(kReference);
        if (!en.ok)
            return;

        // Keys and placeholder declarations of the group, from the reference language.
        QHash<QString, int> groupKeys;   // key -> index in result.tables.keys
        QHash<QString, int> keyLines;
        for (const JsonKey &k : en.keys) {
            if (k.name.startsWith(u'@'))
                continue;
            static const QRegularExpression ident(QStringLiteral("^[a-z][A-Za-z0-9]*$"));
            if (!ident.match(k.name).hasMatch()) {
                error(en.path, k.line, QStringLiteral("key \"%1\" is not a lowerCamelCase name").arg(k.name));
                continue;
            }
            // Stored texts are filed by language and key with no group, so a second definition in
            // another group would overwrite the first one's texts.
            if (m_keyGroups.contains(k.name)) {
                error(en.path, k.line, QStringLiteral("key \"%1\" is already defined in group \"%2\"")
                                           .arg(k.name, m_keyGroups.value(k.name)));
                continue;
            }
            m_keyGroups.insert(k.name, group);
            // The size before the append is the new key's index. An index is kept because a
            // pointer or reference into the list could dangle as later keys are appended.
            groupKeys.insert(k.name, int(result.tables.keys.size()));
            keyLines.insert(k.name, k.line);
            result.tables.keys.append(KeyDef{k.name, group, {}});
        }
        // A second pass, so that metadata may stand before or after the key it describes.
        for (const JsonKey &k : en.keys) {
            if (!k.name.startsWith(u'@'))
                continue;
            const QString key = k.name.mid(1);
            if (!groupKeys.contains(key)) {
                error(en.path, k.line, QStringLiteral("metadata \"%1\" names no key of this file").arg(k.name));
                continue;
            }
            readPlaceholders(en, k, result.tables.keys[groupKeys.value(key)]);
        }

        for (const Language &l : languages()) {
            // An unusable file has its own error already; going on would add one "lacks key" error
            // for each key of the group.
            if (!files.contains(l.code) || !files.value(l.code).ok)
                continue;
            const FileData &file = files[l.code];
            const bool partial = l.code == kOverrides;
            QSet<QString> seen;
            for (const JsonKey &k : file.keys) {
                if (k.name.startsWith(u'@')) {
                    if (l.code != kReference)
                        error(file.path, k.line, QStringLiteral("metadata \"%1\" belongs in en.json only").arg(k.name));
                    continue;
                }
                if (!groupKeys.contains(k.name)) {
                    error(file.path, k.line, QStringLiteral("key \"%1\" is not in this group's en.json").arg(k.name));
                    continue;
                }
                // Marked before the value is checked, so a key whose value is not a text gives one
                // error and is not also reported as lacking.
                seen.insert(k.name);
                const QJsonValue value = file.object.value(k.name);
                if (!value.isString()) {
                    error(file.path, k.line, QStringLiteral("key \"%1\" must have a text").arg(k.name));
                    continue;
                }
                const KeyDef &def = result.tables.keys.at(groupKeys.value(k.name));
                if (partial) {
                    // If zh.json holds "OK" for a key and zh_Hant.json repeats "OK", the repeat is
                    // an error and is not stored. When zh.json itself failed to load there is
                    // nothing to compare with, and the text is checked as usual.
                    const FileData &base = files.value(kOverridden);
                    if (base.ok && base.object.value(k.name).toString() == value.toString()) {
                        error(file.path, k.line, QStringLiteral("key \"%1\" reads as in %2.json: leave it out")
                                                     .arg(k.name, kOverridden));
                        continue;
                    }
                }
                checkText(file.path, k.line, def, value.toString(), l.code);
            }
            // Keys absent from the override file are legitimate, so the completeness check is for
            // the other languages.
            if (partial)
                continue;
            // Walks en.keys rather than the hash so that the errors come out in file order. The
            // groupKeys test leaves out keys that were rejected above.
            for (const JsonKey &k : en.keys) {
                if (!k.name.startsWith(u'@') && groupKeys.contains(k.name) && !seen.contains(k.name))
                    error(file.path, 0, QStringLiteral("lacks key \"%1\" (%2.json line %3)")
                                            .arg(k.name, kReference).arg(keyLines.value(k.name)));
            }
        }
    }

private:
    // Key name to the group that first defined it, kept across loadGroup calls.
    QHash<QString, QString> m_keyGroups;

    void error(const QString &path, int line, const QString &text)
    {
        result.errors.append(line > 0 ? QStringLiteral("%1:%2: error: %3").arg(path).arg(line).arg(text)
                                      : QStringLiteral("%1: error: %2").arg(path, text));
    }
    void warning(const QString &path, int line, const QString &text)
    {
        result.warnings.append(QStringLiteral("%1:%2: warning: %3").arg(path).arg(line).arg(text));
    }

    // Records its own error on every failing path and returns with ok still false, so callers only
    // test ok.
    FileData readFile(const QString &path)
    {
        FileData data;
        data.path = path;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            error(path, 0, QStringLiteral("cannot read: %1").arg(f.errorString()));
            return data;
        }
        const QByteArray bytes = f.readAll();
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            const int line = int(bytes.left(parseError.offset).count('\n')) + 1;
            error(path, line, QStringLiteral("malformed JSON: %1").arg(parseError.errorString()));
            return data;
        }
        if (!doc.isObject()) {
            error(path, 1, QStringLiteral("the file must hold one JSON object"));
            return data;
        }
        data.scan = scanJsonKeys(bytes);
        for (const JsonKey &d : data.scan.duplicates)
            error(path, d.line, QStringLiteral("duplicate key \"%1\"").arg(d.name));
        // A parsed JSON object keeps one value per name, so with duplicates it would be unclear
        // which text was meant. All of them are listed before the file is given up.
        if (!data.scan.duplicates.isEmpty())
            return data;
        data.object = doc.object();
        data.keys = data.scan.topLevel();
        data.ok = true;
        return data;
    }

    // Appends the valid declarations to def. A rejected one is left out, so texts that use it are
    // later reported as using an undeclared placeholder.
    void readPlaceholders(const FileData &en, const JsonKey &meta, KeyDef &def)
    {
        const QJsonValue value = en.object.value(meta.name);
        if (!value.isObject()) {
            error(en.path, meta.line, QStringLiteral("metadata \"%1\" must be an object").arg(meta.name));
            return;
        }
        const QJsonValue placeholders = value.toObject().value(QStringLiteral("placeholders"));
        // Metadata without placeholders is fine and leaves the key without parameters. An explicit
        // null is not undefined and falls through to the error below.
        if (placeholders.isUndefined())
            return;
        if (!placeholders.isObject()) {
            error(en.path, meta.line, QStringLiteral("\"placeholders\" of \"%1\" must be an object").arg(meta.name));
            return;
        }
        // Parameter order is the order written, which QJsonObject does not keep.
        const QString path = meta.name + QStringLiteral("/placeholders");
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // For the metadata "@greeting" the members are looked up under "@greeting/placeholders";
        // the values still come from the parsed object.
        for (const JsonKey &p : en.scan.members.value(path)) {
            if (!ident.match(p.name).hasMatch()) {
                error(en.path, p.line, QStringLiteral("placeholder \"%1\" is not a name").arg(p.name));
                continue;
            }
            const QJsonValue declaration = placeholders.toObject().value(p.name);
            // An empty declaration {} therefore means Object. A "type" that is not a string turns
            // into an empty one and is refused below.
            QString type = QStringLiteral("Object");
            if (declaration.isObject() && declaration.toObject().contains(QStringLiteral("type")))
                type = declaration.toObject().value(QStringLiteral("type")).toString();
            else if (!declaration.isObject()) {
                error(en.path, p.line, QStringLiteral("placeholder \"%1\" must be an object").arg(p.name));
                continue;
            }
            if (type != QLatin1String("int") && type != QLatin1String("String") && type != QLatin1String("Object")) {
                error(en.path, p.line, QStringLiteral("placeholder \"%1\" has type \"%2\"; use int, String or Object")
                                           .arg(p.name, type));
                continue;
            }
            def.placeholders.append(Placeholder{p.name, type});
        }
    }

    // Stores the text only if it parses and its placeholders pass. Errors gather in ok so that one
    // run shows them all.
    void checkText(const QString &path, int line, const KeyDef &def, const QString &text, const QString &lang)
    {
        const ParsedMessage parsed = parseMessage(text);
        if (!parsed.error.isEmpty()) {
            error(path, line, QStringLiteral("key \"%1\": %2").arg(def.name, parsed.error));
            return;
        }
        QHash<QString, QString> declared;
        for (const Placeholder &p : def.placeholders)
            declared.insert(p.name, p.type);
        bool ok = true;
        const QStringList used = placeholdersUsed(parsed.message);
        for (const QString &name : used) {
            if (!declared.contains(name)) {
                error(path, line, QStringLiteral("key \"%1\" uses undeclared placeholder {%2}").arg(def.name, name));
                ok = false;
            }
        }
        // For a plural, part.text names the selector. An undeclared selector is skipped here
        // because the loop above has reported it.
        for (const MessagePart &part : parsed.message) {
            if (part.kind == MessagePart::Kind::Plural && declared.contains(part.text)
                && declared.value(part.text) != QLatin1String("int")) {
                error(path, line, QStringLiteral("key \"%1\": plural on {%2}, which is not an int")
                                      .arg(def.name, part.text));
                ok = false;
            }
        }
        if (!ok)
            return;
        // Only a warning, since a translation may leave a value out; the text is still stored.
        for (const Placeholder &p : def.placeholders) {
            if (!used.contains(p.name))
                warning(path, line, QStringLiteral("key \"%1\" does not show placeholder {%2}").arg(def.name, p.name));
        }
        result.tables.texts[lang].insert(def.name, parsed.message);
    }
};

} // namespace

// Errors do not empty the tables, which then hold just what passed, so a caller has to look at the
// errors before using them.
LoadResult loadTextTables(const QStringList &groupDirs)
{
    Loader loader;
    for (const QString &dir : groupDirs)
        loader.loadGroup(dir);
    return loader.result;
}
