// Save+load of the game's 25-entry vehicle table in memory, with the heap
// allocations each takes, and Mono's BinaryFormatter doing the same for
// comparison (when mcs and mono are installed).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/unlock_file.h"
#include "platform/engine/allocation_counter.h"

namespace {

vt::UnlockTable gameCarTable() {
  vt::UnlockTable table;
  for (int i = 0; i < 25; ++i) table.addOrUpdate("car" + std::to_string(i), 0);
  // These keys are already in the table, so it stays at 25 entries, with car0 and car3 at 1 and
  // the others at 0.
  table.addOrUpdate("car0", 1);
  table.addOrUpdate("car3", 1);
  return table;
}

// kAvgIterations divides the total by the number of iterations. Callers must read `before` after
// their set-up and just ahead of the loop, or building the table would count as well.
void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(vt::allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_Save(benchmark::State& state) {
  const vt::UnlockTable table = gameCarTable();
  const long before = vt::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(vt::encodeUnlockTable(table));
  reportAllocations(state, before);
}
BENCHMARK(BM_Save);

void BM_Load(benchmark::State& state) {
  // Encoded once outside the loop, so only decoding is timed and counted.
  const auto bytes = vt::encodeUnlockTable(gameCarTable());
  const long before = vt::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(vt::decodeUnlockTable(bytes));
  reportAllocations(state, before);
}
BENCHMARK(BM_Load);

void BM_SaveLoad(benchmark::State& state) {
  const vt::UnlockTable table = gameCarTable();
  const long before = vt::allocations.load();
  for (auto _ : state) {
    const auto bytes = vt::encodeUnlockTable(table);
    benchmark::DoNotOptimize(vt::decodeUnlockTable(bytes));
  }
  reportAllocations(state, before);
}
// Reporter looks for this benchmark by name; after a rename saveLoadNs would stay 0 and main()
// would skip the comparison.
BENCHMARK(BM_SaveLoad);

// Keeps the console output and notes the save+load time for the comparison.
class Reporter : public benchmark::ConsoleReporter {
 public:
  double saveLoadNs = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The plain run, or the mean when run with repetitions.
      const std::string name = run.benchmark_name();
      // The last match wins. BM_SaveLoad sets no time unit, so the value is in the library's
      // default, nanoseconds, as the comparison needs.
      if (name == "BM_SaveLoad" || name == "BM_SaveLoad_mean") saveLoadNs = run.GetAdjustedRealTime();
    }
    // The base class does the printing; without this call the console would show no results.
    ConsoleReporter::ReportRuns(runs);
  }
};

std::string output(const std::string& command) {
  std::string text;
  // The deleter closes the pipe on return and is not called for a null one. The command's exit
  // status is dropped, so a failed command shows only through its output.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return text;
  std::array<char, 256> chunk;
  while (std::fgets(chunk.data(), chunk.size(), pipe.get())) text += chunk.data();
  return text;
}

// Compiles and runs the C# timing program next to this file; 0 when Mono is missing.
double monoSaveLoadNs() {
  namespace fs = std::filesystem;
  // __FILE__ is fixed when this is compiled, so the source tree must still be in the same place at
  // run time.
  const fs::path source = fs::path(__FILE__).parent_path() / "mono" / "BinaryFormatterTiming.cs";
  // The process id keeps two runs at the same time from writing the same program.
  const fs::path exe = fs::temp_directory_path() / ("vt-bench-" + std::to_string(::getpid()) + ".exe");
  const std::string compile = "mcs -nologo -out:'" + exe.string() + "' '" + source.string() + "' >/dev/null 2>&1";
  // A missing compiler and a failed compilation both give a non-zero status and so count as not
  // measured.
  if (std::system(compile.c_str()) != 0) return 0;
  const std::string ns = output("mono '" + exe.string() + "' 20000");
  fs::remove(exe);
  // Output that does not start with a number also gives 0, which main() reports as not measured.
  return ns.empty() ? 0 : std::strtod(ns.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A filter that leaves out BM_SaveLoad leaves this at 0, and then Mono is not started at all.
  if (reporter.saveLoadNs <= 0) return 0;

  const double mono = monoSaveLoadNs();
  if (mono <= 0) {
    std::printf("\nMono's BinaryFormatter: not measured (needs mcs and mono)\n");
    return 0;
  }
  std::printf("\nsave+load of the 25-entry table: ours %.0f ns, Mono's BinaryFormatter %.0f ns, %.0fx faster\n",
              reporter.saveLoadNs, mono, mono / reporter.saveLoadNs);
  return 0;
}
