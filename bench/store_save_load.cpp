// SaveData end to end (key derivation, encipherment, durable write with fsync) and LoadData of
// the profile, in a temporary folder on the same file system as /tmp.

#include "core/DataManager.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern holds
// the real folder name afterwards.
std::filesystem::path MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "selvanor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

// A fixed time, so results don't depend on the day of the run.
engine::DateTime Clock() {
    return engine::DateTime{};
}

// The log is passed by address, so callers declare it before the manager and it is destroyed after
// it.
selvanor::DataManager Prepared(const std::filesystem::path& folder, std::ostream& log) {
    selvanor::DataManager manager(folder, "bench-password", Clock, &log);
    manager.LoadData();
    manager.SetIsFirstLoad(false);
    manager.SetUserSex(selvanor::SexEnum::Female);
    // Dereferencing without a check relies on 5 March 1990 being a valid date.
    manager.SetUserBirthday(*engine::DateTime::FromParts(1990, 3, 5));
    return manager;
}

void BM_SaveData(benchmark::State& state) {
    const auto folder = MakeFolder();
    std::ostringstream log;
    selvanor::DataManager manager = Prepared(folder, log);
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.SaveData());
    }
    // The folder goes first, so it is removed whether or not the run is then marked as failed.
    std::filesystem::remove_all(folder);
    // Anything logged, during preparation or in the loop, turns the result into an error.
    if (!log.str().empty()) {
        state.SkipWithError(log.str().c_str());
    }
}

void BM_LoadData(benchmark::State& state) {
    const auto folder = MakeFolder();
    std::ostringstream log;
    Prepared(folder, log);
    for (auto _ : state) {
        // A new manager for each iteration, so its construction is timed with the load.
        selvanor::DataManager manager(folder, "bench-password", Clock, &log);
        manager.LoadData();
        benchmark::DoNotOptimize(manager.IsFirstLoad());
    }
    std::filesystem::remove_all(folder);
    if (!log.str().empty()) {
        state.SkipWithError(log.str().c_str());
    }
}

} // namespace

BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
