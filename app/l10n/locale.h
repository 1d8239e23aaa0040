// A locale: language, optional script and region, compared in the IANA registry's canonical form.
#pragma once

#include <QString>

class Locale
{
public:
    Locale() = default;   // "und", the undetermined language
    explicit Locale(QString languageCode, QString scriptCode = {}, QString countryCode = {});

    // The language with deprecated subtags replaced ("in" gives "id", "iw" gives "he").
    QString languageCode() const;
    QString scriptCode() const { return m_script; }
    // The region with deprecated subtags replaced ("BU" gives "MM").
    QString countryCode() const;

    // Subtags joined with "_" ("zh_Hant_TW"), as error texts show a locale.
    QString toString() const;
    // Subtags joined with "-" ("zh-Hant"), as the locale is stored.
    QString toLanguageTag() const;

    bool operator==(const Locale &other) const;

    static QString canonicalLanguageCode(const QString &code);
    static QString canonicalCountryCode(const QString &code);

private:
    QString joined(QChar separator) const;

    QString m_language = QStringLiteral("und");
    QString m_script;
    QString m_country;
};
