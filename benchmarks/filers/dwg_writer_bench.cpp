// Speed of saving as R2000 DWG into memory: generated drawings with layers, registered
// applications and dictionaries of xrecords, and the largest R2000 sample as loaded (from
// $MC_DATA_DIR or ../shared/data beside the sources). The figure is the DWG bytes written per
// second. With MC_DWG_BENCH_OUT set to a folder, each benchmark leaves its last file there
// (so that the output of two builds can be compared byte for byte).
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include "benchmarks/filers/BenchKit.h"
#include "benchmarks/filers/GeneratedDrawing.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "runtime/OdMemoryStream.h"

// Saves the drawing again and again into one memory stream (its pages are reused).
static void saveRepeatedly(benchmark::State& state, OdDbDatabase* db, const char* name)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(65536);
  // The first save is the one kept: later ones give the objects the save's conversion makes
  // fresh handles, so their bytes depend on the number of rounds.
  db->writeStream(stream.get(), kDbSaveDwg, 23, false, 16);
  benchDumpSaved(stream.get(), name);
  int64_t bytes = 0;
  for (auto _ : state) {
    stream->rewind();
    db->writeStream(stream.get(), kDbSaveDwg, 23, false, 16);
    bytes += int64_t(stream->tell() ? stream->length() : 0);
    benchmark::DoNotOptimize(stream.get());
  }
  state.SetBytesProcessed(bytes);
  state.counters["objects"] = double(db->idCount());
  state.counters["file_bytes"] = double(stream->length());
}

// Symbol-table records and dictionaries only: the writer's own work dominates.
static void BM_SaveR2000Records(benchmark::State& state)
{
  OdDbDatabasePtr db = generatedDrawing(int(state.range(0)), 0, 50, 0);
  saveRepeatedly(state, db.get(), "records");
}
BENCHMARK(BM_SaveR2000Records)->Arg(30000)->Unit(benchmark::kMillisecond);

// Layers and many xrecords (whose own filing is the larger part of the time).
static void BM_SaveR2000Xrecords(benchmark::State& state)
{
  OdDbDatabasePtr db = generatedDrawing(2000, 0, 50, int(state.range(0)));
  saveRepeatedly(state, db.get(), "xrecords");
}
BENCHMARK(BM_SaveR2000Xrecords)->Arg(600)->Unit(benchmark::kMillisecond);

// The largest R2000 sample, loaded whole, saved again as R2000.
static void BM_SaveR2000Sample(benchmark::State& state)
{
  OdDbHostAppServices* host = benchStartKit();
  const std::string bytes = benchSampleBytes("dwg/r2000/sample_AC1015.dwg");
  if (bytes.empty()) {
    state.SkipWithError("sample file absent");
    return;
  }
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(65536);
  memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
  memory->seek(0, kOdSeekFromStart);
  OdDbDatabasePtr db = host->createDatabase(false, 0);
  db->readStream(memory.get());
  saveRepeatedly(state, db.get(), "sample_AC1015");
}
BENCHMARK(BM_SaveR2000Sample)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
