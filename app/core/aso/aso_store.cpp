/*
 * Describes the two stores as fixed tables: display name, metadata folder, locale folders and
 * listing fields. AsoPrompt builds its scope lines and limits table from these, in the order given
 * here, so a changed entry also changes the prompt. The lists are static and returned by
 * reference, so callers may keep the reference.
 */
#include "aso_store.h"

QString label(AsoStore store)
{
    // Here and in the functions below, any value other than appStore gets the Google Play answer,
    // so a further store would need its own case in each.
    return store == AsoStore::appStore ? QStringLiteral("App Store") : QStringLiteral("Google Play");
}

QString folder(AsoStore store)
{
    // No trailing slash; the prompt adds its own.
    return store == AsoStore::appStore ? QStringLiteral("fastlane/metadata/ios")
                                       : QStringLiteral("fastlane/metadata/android");
}

const QStringList &locales(AsoStore store)
{
    // Aligned by position: switching stores keeps the market.
    static const QStringList appStore{
        QStringLiteral("en-US"), QStringLiteral("vi"),      QStringLiteral("ja"),    QStringLiteral("ko"),
        QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("th"),  QStringLiteral("id"),
        QStringLiteral("hi"),    QStringLiteral("ar-SA"),   QStringLiteral("tr"),    QStringLiteral("fr-FR"),
        QStringLiteral("es-ES"), QStringLiteral("es-MX"),
    };
    // Each entry must keep the index of its App Store counterpart: index 4 is zh-Hans there and
    // zh-CN here, index 13 is es-MX there and es-419 here. Adding a locale to one list alone would
    // shift the pairs after it.
    static const QStringList googlePlay{
        QStringLiteral("en-US"), QStringLiteral("vi"),    QStringLiteral("ja-JP"), QStringLiteral("ko-KR"),
        QStringLiteral("zh-CN"), QStringLiteral("zh-TW"), QStringLiteral("th"),    QStringLiteral("id"),
        QStringLiteral("hi-IN"), QStringLiteral("ar"),    QStringLiteral("tr-TR"), QStringLiteral("fr-FR"),
        QStringLiteral("es-ES"), QStringLiteral("es-419"),
    };
    return store == AsoStore::appStore ? appStore : googlePlay;
}

const QList<AsoField> &fields(AsoStore store)
{
    // The values fill AsoField by position: kind, file, limit, required, isLong. The last two are
    // both bools, so swapping them would still compile.
    static const QList<AsoField> appStore{
        {AsoFieldKind::name, QStringLiteral("name.txt"), 30, true, false},
        {AsoFieldKind::subtitle, QStringLiteral("subtitle.txt"), 30, true, false},
        {AsoFieldKind::keywords, QStringLiteral("keywords.txt"), 100, true, false},
        {AsoFieldKind::promo, QStringLiteral("promotional_text.txt"), 170, false, true},
        {AsoFieldKind::description, QStringLiteral("description.txt"), 4000, true, true},
        {AsoFieldKind::whatsNew, QStringLiteral("release_notes.txt"), 4000, false, true},
    };
    // The changelog's file name holds a placeholder for the version code, so it can't be opened as
    // it stands.
    static const QList<AsoField> googlePlay{
        {AsoFieldKind::title, QStringLiteral("title.txt"), 30, true, false},
        {AsoFieldKind::shortDescription, QStringLiteral("short_description.txt"), 80, true, false},
        {AsoFieldKind::fullDescription, QStringLiteral("full_description.txt"), 4000, true, true},
        {AsoFieldKind::changelog, QStringLiteral("changelogs/<versionCode>.txt"), 500, false, true},
    };
    return store == AsoStore::appStore ? appStore : googlePlay;
}
