// The listing checks run on every keystroke, without a cache: a whole re-check of a full listing, with every
// field at its limit, has to stay well under a millisecond.
#include "core/aso/aso_verifier.h"
#include "core/aso/aso_verify_state.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

// Realistic words (so every rule has work to do), cut to exactly the field's limit in code points.
QString filled(int limit, bool withEmoji)
{
    static const QStringList vocabulary{
        QStringLiteral("habit"),   QStringLiteral("tracker"), QStringLiteral("daily"),    QStringLiteral("routine"),
        QStringLiteral("streak"),  QStringLiteral("goals"),   QStringLiteral("reminder"), QStringLiteral("planner"),
        QStringLiteral("focus"),   QStringLiteral("journal"), QStringLiteral("mood"),     QStringLiteral("sleep"),
        QStringLiteral("the"),     QStringLiteral("and"),     QStringLiteral("weekly"),   QStringLiteral("reports"),
        QStringLiteral("widgets"), QStringLiteral("calm"),    QStringLiteral("Über"),     QStringLiteral("миг"),
    };
    QString text;
    int count = 0;
    for (int i = 0; count < limit; ++i) {
        QString piece = vocabulary.at(i % vocabulary.size()) + (i % 7 == 6 ? QStringLiteral(", ") : QStringLiteral(" "));
        if (withEmoji && i % 11 == 10)
            piece = QStringLiteral("🔥 ");
        for (qsizetype j = 0; j < piece.size() && count < limit; ++j) {
            text += piece.at(j);
            if (!piece.at(j).isHighSurrogate())
                ++count;
        }
    }
    // Never end on a space: trimming would shorten the field.
    if (text.endsWith(u' '))
        text[text.size() - 1] = u'x';
    return text;
}

AsoTexts fullListing(AsoStore store)
{
    AsoTexts texts;
    for (const AsoField &field : fields(store))
        texts.insert(field.kind, filled(field.limit, !field.isLong));
    return texts;
}

void BM_AsoVerifyFullListing(benchmark::State &state)
{
    const AsoStore store = asoStoreValues.at(state.range(0));
    const AsoTexts texts = fullListing(store);
    for (const AsoField &field : fields(store)) {
        if (AsoVerifier::count(texts.value(field.kind)) != field.limit)
            state.SkipWithError("a field is not at its limit");
    }
    for (auto _ : state) {
        QList<AsoCheck> checks = AsoVerifier::verify(store, texts);
        benchmark::DoNotOptimize(checks);
    }
    state.SetLabel(label(store).toStdString());
}
BENCHMARK(BM_AsoVerifyFullListing)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// What one panel build reads after a keystroke: the checks and the three counts, each a fresh verifier run.
void BM_AsoPanelBuildReads(benchmark::State &state)
{
    AsoVerifyState listing = AsoVerifyState::initial(false);
    AsoTexts texts = fullListing(AsoStore::appStore);
    texts.insert(fullListing(AsoStore::googlePlay));
    listing = listing.copyWith({.store = asoStoreValues.at(state.range(0)), .texts = texts});
    for (auto _ : state) {
        benchmark::DoNotOptimize(listing.checks());
        benchmark::DoNotOptimize(listing.passed());
        benchmark::DoNotOptimize(listing.errors());
        benchmark::DoNotOptimize(listing.warnings());
    }
    state.SetLabel(label(listing.store).toStdString());
}
BENCHMARK(BM_AsoPanelBuildReads)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Pasted text far beyond the limits (a whole document in every field): the check runs on the UI
// thread at each keystroke, so it must stay linear in the text.
void BM_AsoVerifyPastedText(benchmark::State &state)
{
    const AsoStore store = asoStoreValues.at(state.range(0));
    QString pasted;
    for (int i = 0; pasted.size() < state.range(1) * 1024; ++i)
        pasted += QStringLiteral("word%1 ").arg(i);
    AsoTexts texts;
    for (const AsoField &field : fields(store))
        texts.insert(field.kind, pasted);
    for (auto _ : state) {
        QList<AsoCheck> checks = AsoVerifier::verify(store, texts);
        benchmark::DoNotOptimize(checks);
    }
    state.SetLabel(label(store).toStdString() + " " + std::to_string(state.range(1)) + " KB");
}
BENCHMARK(BM_AsoVerifyPastedText)->ArgsProduct({{0, 1}, {78, 312}})->Unit(benchmark::kMillisecond);

} // namespace

LARK_BENCHMARK_MAIN()
