// MoneyFormat::Default runs for every cash label each time the balance changes; it should cost
// no more than about three plain number conversions. BM_ToCharsGeneral15 is that yardstick,
// measured over the same amounts in the same run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "game/core/MoneyFormat.h"

namespace {

// Amounts from 0 to 1e308, evenly spread over the powers of ten, with varied leading digits.
const std::vector<double>& Amounts() {
    static const std::vector<double> amounts = [] {
        std::vector<double> v;
        constexpr int kCount = 1024;
        v.reserve(kCount);
        v.push_back(0.0);
        for (int i = 1; i < kCount; ++i) v.push_back(std::pow(10.0, -2.0 + 310.0 * i / kCount));
        return v;
    }();
    return amounts;
}

void BM_MoneyFormatDefault(benchmark::State& state) {
    const auto& amounts = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::MoneyFormat::Default(amounts[i]));
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoneyFormatDefault);

void BM_MoneyFormatGetMoney(benchmark::State& state) {
    const auto& amounts = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::MoneyFormat::GetMoney(amounts[i]));
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoneyFormatGetMoney);

void BM_ToCharsGeneral15(benchmark::State& state) {
    const auto& amounts = Amounts();
    size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        auto result = std::to_chars(buf, buf + sizeof buf, amounts[i], std::chars_format::general, 15);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(buf);
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsGeneral15);

}  // namespace
