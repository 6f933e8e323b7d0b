// The benchmark program's main: runs every benchmark of every file here, exits non-zero when any
// of them reported an error (so a broken benchmark fails the smoke run), and ends with each
// benchmark's time beside a memcpy of the 320 x 240 back buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// The benchmark whose time is the unit of the closing table (defined in field_bench.cpp).
constexpr const char* kUnit = "BM_FieldBackBufferMemcpy";

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Repetitions of one benchmark share a name once their "/repeats:N" is dropped.
      const std::string name = std::regex_replace(r.benchmark_name(), std::regex("/repeats:[0-9]+"), "");
      if (r.error_occurred) {
        failed_.push_back(name + ": " + r.error_message);
      } else if (r.run_type == Run::RT_Iteration) {
        if (order_.insert({name, order_.size()}).second) names_.push_back(name);
        // CPU time: on a shared machine it counts less of the time other programs held the core.
        seconds_[name].push_back(r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::vector<std::string>& Failed() const { return failed_; }

  // Min / median / max of each benchmark's repetitions, in microseconds and in units of the
  // back-buffer memcpy's median.
  void PrintTable() const {
    auto unit = seconds_.find(kUnit);
    const double unitSeconds = unit == seconds_.end() ? 0 : Median(unit->second);
    std::printf("\n%-44s %28s", "benchmark (min / median / max)", "CPU microseconds");
    if (unitSeconds > 0) std::printf("   x memcpy of the back buffer");
    std::printf("\n");
    for (const std::string& name : names_) {
      std::vector<double> s = seconds_.at(name);
      std::sort(s.begin(), s.end());
      const double lo = s.front(), mid = Median(s), hi = s.back();
      std::printf("%-44s %8.2f / %8.2f / %8.2f", name.c_str(), lo * 1e6, mid * 1e6, hi * 1e6);
      if (unitSeconds > 0 && name != kUnit)
        std::printf("   %6.2f / %6.2f / %6.2f", lo / unitSeconds, mid / unitSeconds, hi / unitSeconds);
      std::printf("\n");
    }
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

  std::map<std::string, size_t> order_;
  std::vector<std::string> names_;
  std::map<std::string, std::vector<double>> seconds_;
  std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintTable();
  for (const std::string& f : reporter.Failed()) std::fprintf(stderr, "benchmark failed: %s\n", f.c_str());
  if (!reporter.Failed().empty()) return 1;
  if (ran == 0) {
    std::fprintf(stderr, "no benchmark matched\n");
    return 1;
  }
  return 0;
}
