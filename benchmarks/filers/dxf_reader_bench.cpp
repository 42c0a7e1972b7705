// Speed of reading DXF into a new database through the read driver, and of writing the drawing
// read back as DXF of its own release and kind: the largest text R2000 sample and the largest
// binary sample, in memory, a large generated drawing read as text and binary DXF, and a
// generated drawing of 20,000 references to 20 blocks read as R2000 and R12 text DXF. The
// figures are the DXF bytes read or written per second. The samples come from $MC_DATA_DIR (or
// ../shared/data beside the sources).
#include <fstream>
#include <sstream>
#include <string>
#include <benchmark/benchmark.h>
#include "benchmarks/filers/BenchKit.h"
#include "benchmarks/filers/GeneratedDrawing.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/module/OdDwgModule.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/TestSystemServices.h"
#include "tests/support/test_data.h"

namespace {
// The sample's bytes in a memory stream at its start; null (the run skipped) when absent.
OdMemoryStreamPtr sampleStream(benchmark::State& state, const char* relative, size_t& size)
{
  const std::string bytes = benchSampleBytes(relative);
  size = bytes.size();
  if (bytes.empty()) {
    state.SkipWithError("sample file absent");
    return OdMemoryStreamPtr();
  }
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(65536);
  memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
  memory->seek(0, kOdSeekFromStart);
  return memory;
}

// The DXF in memory read into a new drawing per iteration; the figure is its bytes per second.
void readRepeatedly(benchmark::State& state, OdDbHostAppServices* host, OdMemoryStream* memory, OdUInt64 size)
{
  for (auto _ : state) {
    memory->seek(0, kOdSeekFromStart);
    OdDbDatabasePtr db = host->createDatabase(false, 0);
    db->readStream(memory);
    benchmark::DoNotOptimize(db.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void readDxf(benchmark::State& state, const char* relative)
{
  OdDbHostAppServices* host = benchStartKit();
  size_t size = 0;
  OdMemoryStreamPtr memory = sampleStream(state, relative, size);
  if (memory.isNull()) return;
  readRepeatedly(state, host, memory.get(), size);
}

// A generated drawing (50,000 lines taking 20 layers in turn, 10,000 xrecords in 20 dictionaries) saved once
// as R2000 DXF of the kind and read back as the samples are.
void readGeneratedDxf(benchmark::State& state, int saveType)
{
  OdDbHostAppServices* host = benchStartKit();
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(1 << 20);
  generatedDrawing(20, 50000, 20, 500, true)->writeStream(memory.get(), saveType, 23, false, 16);
  readRepeatedly(state, host, memory.get(), memory->length());
  state.counters["file_bytes"] = double(memory->length());
}

// 20,000 block references taking 20 blocks in turn, saved once as text DXF of the release.
void readBlockReferencesDxf(benchmark::State& state, OdInt32 release)
{
  OdDbHostAppServices* host = benchStartKit();
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(1 << 20);
  blockReferenceDrawing(20, 20000)->writeStream(memory.get(), kDbSaveDxf, release, false, 16);
  readRepeatedly(state, host, memory.get(), memory->length());
  state.counters["file_bytes"] = double(memory->length());
}

void writeDxf(benchmark::State& state, const char* relative, int saveType, OdInt32 release)
{
  OdDbHostAppServices* host = benchStartKit();
  size_t size = 0;
  OdMemoryStreamPtr memory = sampleStream(state, relative, size);
  if (memory.isNull()) return;
  OdDbDatabasePtr db = host->createDatabase(false, 0);
  db->readStream(memory.get());
  OdMemoryStreamPtr out = OdMemoryStream::createNew(65536);
  int64_t written = 0;
  for (auto _ : state) {
    out->rewind();
    db->writeStream(out.get(), saveType, release, false, 16);
    written += int64_t(out->tell());
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(written);
  state.counters["file_bytes"] = double(out->tell());
}
}  // namespace

BENCHMARK_CAPTURE(readDxf, text_r2000, "dxf/ascii/r2000/sample_AC1015_ascii.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readDxf, binary_2007, "dxf/binary/sample_AC1021_binary.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readGeneratedDxf, text_r2000, kDbSaveDxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readGeneratedDxf, binary_r2000, kDbSaveBinaryDxf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readBlockReferencesDxf, text_r2000, 23)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readBlockReferencesDxf, text_r12, 16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeDxf, text_r2000, "dxf/ascii/r2000/sample_AC1015_ascii.dxf", kDbSaveDxf, 23)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeDxf, binary_2007, "dxf/binary/sample_AC1021_binary.dxf", kDbSaveBinaryDxf, 27)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
