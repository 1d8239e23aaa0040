// The listing verifier over pasted text: the checks of each store in their number and order,
// length counts over the whole trimmed text, findings without repeats, a pass exactly when
// nothing was found, and no title word reported missing that plain search finds in the description.
#include "core/aso/aso_store.h"
#include "core/aso/aso_verifier.h"
#include "fuzz_support.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parts between NUL code units fill the listing's fields, in the order of both stores' tables.
    const QStringList parts = larkfuzz::parts(larkfuzz::utf16(data, size));
    AsoTexts texts;
    qsizetype next = 0;
    for (const AsoStore store : asoStoreValues) {
        for (const AsoField &field : fields(store))
            texts.insert(field.kind, parts.value(next++));
    }

    for (const AsoStore store : asoStoreValues) {
        const QList<AsoCheck> checks = AsoVerifier::verify(store, texts);
        const QList<AsoField> &table = fields(store);
        FUZZ_CHECK(checks.size() == (store == AsoStore::appStore ? 12 : 9), QString::number(checks.size()));
        for (qsizetype i = 0; i < checks.size(); ++i) {
            const AsoCheck &check = checks[i];
            if (i < table.size()) {
                FUZZ_CHECK(check.rule == AsoRule::length, QString::number(i));
                FUZZ_CHECK(check.count == AsoVerifier::count(texts.value(table[i].kind)), texts.value(table[i].kind));
                continue;
            }
            FUZZ_CHECK(check.rule != AsoRule::length, QString::number(i));
            FUZZ_CHECK((check.severity == AsoSeverity::pass) == check.found.isEmpty(), check.found.join(u'|'));
            const QSet<QString> distinct(check.found.cbegin(), check.found.cend());
            if (check.rule != AsoRule::keywordSpaces)
                FUZZ_CHECK(distinct.size() == check.found.size(), check.found.join(u'|'));
        }
        if (store == AsoStore::googlePlay) {
            const QString full = texts.value(AsoFieldKind::fullDescription).trimmed().toLower();
            for (const AsoCheck &check : checks) {
                if (check.rule != AsoRule::titleInDescription)
                    continue;
                for (const QString &word : check.found)
                    FUZZ_CHECK(!full.contains(word), word);
            }
        }
    }
    return 0;
}
