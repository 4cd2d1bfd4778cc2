// GetZodiacForecastDecription as the main page calls it: every lookup loads and parses the whole
// month from disk, nothing cached. Goal: median <= 50 us per lookup.
//
// Reads the shipped forecast texts when they are there; otherwise a month of the same size
// (31 texts of about 450 Cyrillic characters) written to a temporary folder.

#include "content/DataParser.h"
#include "content/ResourceTextSource.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace selvanor;

std::filesystem::path ResourceRoot() {
    std::filesystem::path shipped = std::filesystem::path(SELVANOR_SOURCE_DIR) / "resources";
    if (std::filesystem::exists(shipped / "texts" / "Zodiacs" / "Leo" / "January.json")) {
        return shipped;
    }
    auto root = std::filesystem::temp_directory_path() / "selvanor_bench_forecast";
    std::filesystem::create_directories(root / "texts" / "Zodiacs" / "Leo");
    std::string sentence = "Сегодня Льву стоит довериться чутью и не спешить с выводами. ";
    std::string text;
    while (text.size() < 850) {
        text += sentence;
    }
    std::ofstream out(root / "texts" / "Zodiacs" / "Leo" / "January.json", std::ios::binary);
    out << "{";
    for (int day = 1; day <= 31; ++day) {
        out << (day > 1 ? ",\n" : "\n") << "  \"" << day << "\": {\"Description\": \"" << text
            << "\"}";
    }
    out << "\n}\n";
    return root;
}

void ForecastLookup(benchmark::State& state) {
    const engine::Resources resources({ResourceRoot()});
    const ResourceTextSource source(resources);
    DataParser parser(source, JapanColorsSO());
    int failures = 0;
    parser.SetFailedObject([&] { ++failures; });
    int day = 1;
    for (auto _ : state) {
        auto record = parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::January, day);
        benchmark::DoNotOptimize(record);
        day = day % 31 + 1;
    }
    if (failures > 0) {
        state.SkipWithError("forecast lookup failed");
    }
    if (auto text = source.Load("Zodiacs/Leo/January")) {
        state.counters["month_bytes"] = static_cast<double>(text->size());
    }
}
BENCHMARK(ForecastLookup)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
