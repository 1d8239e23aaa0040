// The loan sample computes a schedule on every build of its calculator and result screens, without a cache:
// a 30-year schedule has to stay well under a millisecond.
#include "presentation/samples/debt_wise/loan_result.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

LoanInput thirtyYears(LoanMethod method)
{
    return LoanInput(2'400'000'000, 9.5, 30, method, 12, 1, 3'500'000'000, QDateTime(QDate(2025, 1, 31), QTime(9, 0)));
}

void BM_LoanSchedule30Years(benchmark::State &state)
{
    const LoanInput input = thirtyYears(loanMethodValues.at(state.range(0)));
    for (auto _ : state) {
        LoanResult result = LoanResult::of(input);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(toString(input.method()).toStdString());
}
BENCHMARK(BM_LoanSchedule30Years)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// What the result screen reads: the schedule with its totals and per-year sums.
void BM_LoanSchedule30YearsWithTotals(benchmark::State &state)
{
    const LoanInput input = thirtyYears(LoanMethod::annuity);
    for (auto _ : state) {
        LoanResult result = LoanResult::of(input);
        benchmark::DoNotOptimize(result.totalInterest());
        benchmark::DoNotOptimize(result.years().size());
        benchmark::DoNotOptimize(result.totalPaid());
    }
}
BENCHMARK(BM_LoanSchedule30YearsWithTotals)->Unit(benchmark::kMicrosecond);

// A start of none reads the clock once per schedule.
void BM_LoanSchedule30YearsFromNow(benchmark::State &state)
{
    const LoanInput input = LoanInput().copyWith({.years = 30});
    for (auto _ : state) {
        LoanResult result = LoanResult::of(input);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoanSchedule30YearsFromNow)->Unit(benchmark::kMicrosecond);

} // namespace

LARK_BENCHMARK_MAIN()
