// Speed of the ACIS reader and writer: reading and writing back the largest SAT and the largest
// SAB data set of the sample drawings, and a generated sheet body of 10,000 planar faces (SAT,
// about 7 MB), also written as SAB of version 21500. Bytes per second are the data set's bytes. $MC_DATA_DIR overrides the folder of
// the sample data.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/support/test_data.h"

namespace {

// Times the reading and writing of ACIS data held in memory. One helper scans the sample drawings
// for the biggest text and the biggest binary data set, another generates a sheet, and both keep
// their results in function statics, so repeated benchmark calls do no setup twice. Each benchmark
// hands one of these strings to readBench or writeBench, which report throughput and a label.
// Empty data skips the run with an error text.
struct Largest
{
  std::string sat, sab, satFrom, sabFrom;
};

const Largest& largest()
{
  static const Largest result = [] {
    Largest l;
    for (const std::string& relative : mc_sample_files({"dwg", "dxf"}, {".dwg", ".dxf", ".dxfb"})) {
      std::vector<AcisSample> samples;
      int skipped = 0;
      std::string reason;
      if (!acisSamplesOf(relative, samples, skipped, reason)) continue;
      for (const AcisSample& s : samples) {
        // Binary data is told by its first 15 characters; everything else, including data shorter
        // than that, competes as text.
        const bool sab = s.bytes.compare(0, 15, "ACIS BinaryFile") == 0;
        std::string& best = sab ? l.sab : l.sat;
        // The strict comparison keeps the first of two equal sizes, and empty data can never
        // replace the empty start value.
        if (s.bytes.size() > best.size()) {
          best = s.bytes;
          (sab ? l.sabFrom : l.satFrom) = relative + " " + s.handle;
        }
      }
    }
    return l;
  }();
  return result;
}

const std::string& generated()
{
  static const std::string text = acisGeneratedSheet(100, 100);
  return text;
}

void readBench(benchmark::State& state, const std::string& bytes, const std::string& label)
{
  if (bytes.empty()) {
    state.SkipWithError("no data set (sample data folder absent?)");
    return;
  }
  for (auto _ : state) {
    // A new object for every pass puts construction and destruction into the measured time along
    // with the parse.
    ACIS::File file;
    if (!file.read(bytes.data(), bytes.size())) state.SkipWithError(file.lastError().c_str());
    benchmark::DoNotOptimize(file.entityCount());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
  state.SetLabel(label);
}

void writeBench(benchmark::State& state, const std::string& bytes, const std::string& label, std::uint32_t target = 0)
{
  ACIS::File file;
  std::uint32_t word = 0;
  // The one read happens before the timed loop, so the loop measures write() alone.
  if (bytes.empty() || !file.read(bytes.data(), bytes.size(), &word)) {
    state.SkipWithError("no data set (sample data folder absent?)");
    return;
  }
  // Target 0 keeps the word that read() filled in, so the data goes back out under the word it
  // came with; another value replaces it.
  if (target) word = target;
  std::string out;
  for (auto _ : state) {
    if (!file.write(out, word)) state.SkipWithError(file.lastError().c_str());
    benchmark::DoNotOptimize(out.data());
  }
  // The rate counts the input's bytes, not those of out, even when a target makes the output
  // differ in size.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
  state.SetLabel(label);
}

void BM_ReadLargestSat(benchmark::State& state) { readBench(state, largest().sat, largest().satFrom); }
void BM_WriteLargestSat(benchmark::State& state) { writeBench(state, largest().sat, largest().satFrom); }
void BM_ReadLargestSab(benchmark::State& state) { readBench(state, largest().sab, largest().sabFrom); }
void BM_WriteLargestSab(benchmark::State& state) { writeBench(state, largest().sab, largest().sabFrom); }
void BM_ReadGenerated10000Faces(benchmark::State& state) { readBench(state, generated(), "100 x 100 faces"); }
void BM_WriteGenerated10000Faces(benchmark::State& state) { writeBench(state, generated(), "100 x 100 faces"); }
// Field by field into another version and format.
void BM_WriteGenerated10000FacesAsSab21500(benchmark::State& state)
{
  writeBench(state, generated(), "100 x 100 faces, SAB 21500", ACIS::File::kSab | 21500);
}

}  // namespace

BENCHMARK(BM_ReadLargestSat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLargestSat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestSab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLargestSab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGenerated10000Faces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGenerated10000Faces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGenerated10000FacesAsSab21500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
