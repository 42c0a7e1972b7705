// Speed of reading DWG into a new database through the read driver, every object loaded: the
// largest R2000, 2004, 2007 and 2010 samples, from memory. The figure is the DWG bytes read per
// second; the counter "peak_x" is the peak of heap bytes in use during one load, above those in
// use before it, divided by the file size. The samples come from $MC_DATA_DIR (or ../shared/data beside the sources);
// with $MC_DWG_BENCH_FILE set, "loadDwgFile" loads that file too (a drawing that
// dense_drawing_bench wrote, for a profile of the load alone).
#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <benchmark/benchmark.h>
#include "benchmarks/filers/BenchKit.h"
#include "runtime/OdMemoryStream.h"
#include "tests/support/test_data.h"

// Heap bytes in use and their peak, counted by wrapping the C allocator (operator new goes
// through it too).
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

namespace {
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

void counted(void* block, long long sign)
{
  if (!block) return;
  const long long now = g_inUse += sign * (long long)malloc_usable_size(block);
  long long peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

extern "C" void* malloc(size_t size)
{
  void* block = __libc_malloc(size);
  counted(block, 1);
  return block;
}

extern "C" void* calloc(size_t count, size_t size)
{
  void* block = __libc_calloc(count, size);
  counted(block, 1);
  return block;
}

extern "C" void* realloc(void* block, size_t size)
{
  counted(block, -1);
  void* grown = __libc_realloc(block, size);
  counted(grown ? grown : (size ? block : nullptr), 1);
  return grown;
}

extern "C" void free(void* block)
{
  counted(block, -1);
  __libc_free(block);
}

namespace {
void loadBytes(benchmark::State& state, const std::string& bytes)
{
  OdDbHostAppServices* host = benchStartKit();
  if (bytes.empty()) {
    state.SkipWithError("sample file absent");
    return;
  }
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(65536);
  memory->putBytes(bytes.data(), OdUInt32(bytes.size()));

  // One load outside the timing to measure the memory it needs.
  double peakRatio = 0.0;
  {
    const long long before = g_inUse.load();
    g_peak = before;
    memory->seek(0, kOdSeekFromStart);
    OdDbDatabasePtr db = host->createDatabase(false, 0);
    db->readStream(memory.get());
    peakRatio = double(g_peak.load() - before) / double(bytes.size());
  }
  for (auto _ : state) {
    memory->seek(0, kOdSeekFromStart);
    OdDbDatabasePtr db = host->createDatabase(false, 0);
    db->readStream(memory.get());
    benchmark::DoNotOptimize(db.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.counters["peak_x"] = peakRatio;
}

void loadDwg(benchmark::State& state, const char* relative) { loadBytes(state, benchSampleBytes(relative)); }

void loadDwgFile(benchmark::State& state)
{
  const char* path = std::getenv("MC_DWG_BENCH_FILE");
  std::string bytes;
  if (path && *path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
  }
  loadBytes(state, bytes);
}
}  // namespace

BENCHMARK_CAPTURE(loadDwg, r2000, "dwg/r2000/sample_AC1015.dwg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadDwg, r2004, "dwg/r2004/material.dwg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadDwg, r2007, "dwg/r2007/sample_AC1021.dwg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadDwg, r2010, "dwg/r2010/example_2010.dwg")->Unit(benchmark::kMillisecond);
BENCHMARK(loadDwgFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
