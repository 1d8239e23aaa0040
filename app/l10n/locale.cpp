/*
 * Holds a locale's subtags as given and replaces deprecated language and region codes each time
 * they are read. Comparison and both text forms go through the same accessors, so an old code and
 * its replacement act as one locale.
 */
#include "l10n/locale.h"

#include <QHash>

namespace {

// The IANA language subtag registry's deprecated language subtags that name a preferred value.
const QHash<QString, QString> &deprecatedLanguageSubtags()
{
    // No replacement is itself a key, so a single lookup reaches the final code. A new entry must
    // keep that: if "oyb" were replaced too, "thx" would stop halfway at "oyb".
    static const QHash<QString, QString> table = {
        {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},
        {"aam", "aas"}, {"adp", "dz"}, {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"},
        {"bjd", "drl"}, {"ccq", "rki"}, {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"},
        {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"}, {"drw", "prs"}, {"gav", "dev"},
        {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"}, {"hrr", "jal"},
        {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"}, {"kgc", "tdf"}, {"kgh", "kml"},
        {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"},
        {"kxe", "tvd"}, {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"},
        {"meg", "cir"}, {"mst", "mry"}, {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"},
        {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"}, {"oun", "vaj"}, {"pcr", "adx"},
        {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"}, {"pry", "prt"},
        {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
        {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"},
        {"tne", "kak"}, {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"},
        {"xia", "acn"}, {"xkh", "waw"}, {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"},
        {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
    };
    return table;
}

// The registry's deprecated region subtags with a single preferred value.
const QHash<QString, QString> &deprecatedRegionSubtags()
{
    // The same single-step rule holds here, and the keys are upper case: "bu" is not found.
    static const QHash<QString, QString> table = {
        {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
    };
    return table;
}

} // namespace

// Nothing is validated or changed in case. An empty language stays empty; "und" comes only from
// the default constructor.
Locale::Locale(QString languageCode, QString scriptCode, QString countryCode)
    : m_language(std::move(languageCode)), m_script(std::move(scriptCode)), m_country(std::move(countryCode))
{
}

QString Locale::canonicalLanguageCode(const QString &code)
{
    // The code doubles as the fallback, so "en" or an unknown code comes back unchanged.
    return deprecatedLanguageSubtags().value(code, code);
}

QString Locale::canonicalCountryCode(const QString &code)
{
    return deprecatedRegionSubtags().value(code, code);
}

QString Locale::languageCode() const
{
    return canonicalLanguageCode(m_language);
}

// An empty region is not in the table and stays empty, which joined() relies on to leave it out.
QString Locale::countryCode() const
{
    return canonicalCountryCode(m_country);
}

// Empty parts are skipped along with their separator: "in" with region "ID" gives "id_ID", and zh
// with Hant gives "zh_Hant". The script is written as stored, since it has no table of
// replacements.
QString Locale::joined(QChar separator) const
{
    QString out = languageCode();
    if (!m_script.isEmpty())
        out += separator + m_script;
    if (!m_country.isEmpty())
        out += separator + countryCode();
    return out;
}

QString Locale::toString() const
{
    return joined(u'_');
}

QString Locale::toLanguageTag() const
{
    return joined(u'-');
}

// Locale("iw") equals Locale("he"), but zh differs from zh with Hant, because an absent script
// matches only another absent one.
bool Locale::operator==(const Locale &other) const
{
    return languageCode() == other.languageCode() && m_script == other.m_script
        && countryCode() == other.countryCode();
}
