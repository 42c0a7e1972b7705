// Speed of saving a generated drawing as 2000 DXF, text and binary, into memory: a new
// drawing with layers, lines in model space and dictionaries of xrecords. The figure is the
// DXF bytes written per second.
#include <benchmark/benchmark.h>
#include "benchmarks/filers/GeneratedDrawing.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "runtime/OdMemoryStream.h"

namespace {
OdDbDatabase* sharedDrawing()
{
  static OdDbDatabasePtr db = generatedDrawing(2000, 40000, 20, 500);
  return db.get();
}
}  // namespace

// Saves the drawing again and again into one memory stream (its pages are reused).
static void saveRepeatedly(benchmark::State& state, int saveType)
{
  OdDbDatabase* db = sharedDrawing();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    stream->rewind();
    db->writeStream(stream.get(), saveType, 23, false, 16);
    bytes += int64_t(stream->tell());
    benchmark::DoNotOptimize(stream.get());
  }
  state.SetBytesProcessed(bytes);
  state.counters["objects"] = double(db->idCount());
  state.counters["file_bytes"] = double(stream->tell());
}

static void BM_SaveR2000TextDxf(benchmark::State& state) { saveRepeatedly(state, kDbSaveDxf); }
BENCHMARK(BM_SaveR2000TextDxf)->Unit(benchmark::kMillisecond);

static void BM_SaveR2000BinaryDxf(benchmark::State& state) { saveRepeatedly(state, kDbSaveBinaryDxf); }
BENCHMARK(BM_SaveR2000BinaryDxf)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
