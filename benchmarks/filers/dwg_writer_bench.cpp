// Speed of saving a generated drawing as R2000 DWG into memory: a new drawing with layers,
// registered applications and dictionaries of xrecords, about as many objects as the largest
// R2000 sample holds. The figure is the DWG bytes written per second.
#include <benchmark/benchmark.h>
#include "benchmarks/filers/GeneratedDrawing.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "runtime/OdMemoryStream.h"

// Saves the drawing again and again into one memory stream (its pages are reused).
static void saveRepeatedly(benchmark::State& state, OdDbDatabase* db)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(65536);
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
  saveRepeatedly(state, db.get());
}
BENCHMARK(BM_SaveR2000Records)->Arg(30000)->Unit(benchmark::kMillisecond);

// Layers and many xrecords (whose own filing is the larger part of the time).
static void BM_SaveR2000Xrecords(benchmark::State& state)
{
  OdDbDatabasePtr db = generatedDrawing(2000, 0, 50, int(state.range(0)));
  saveRepeatedly(state, db.get());
}
BENCHMARK(BM_SaveR2000Xrecords)->Arg(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
