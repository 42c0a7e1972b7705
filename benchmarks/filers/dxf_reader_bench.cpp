// Speed of reading DXF into a new database through the read driver: the largest text
// R2000 sample and the largest binary sample, from memory. The figure is the DXF bytes read
// per second. The samples come from $MC_DATA_DIR (or ../shared/data beside the sources).
#include <fstream>
#include <sstream>
#include <string>
#include <benchmark/benchmark.h>
#include "benchmarks/filers/BenchKit.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/module/OdDwgModule.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/TestSystemServices.h"
#include "tests/support/test_data.h"

namespace {
void readDxf(benchmark::State& state, const char* relative)
{
  OdDbHostAppServices* host = benchStartKit();
  const std::string bytes = benchSampleBytes(relative);
  if (bytes.empty()) {
    state.SkipWithError("sample file absent");
    return;
  }
  OdMemoryStreamPtr memory = OdMemoryStream::createNew(65536);
  memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
  for (auto _ : state) {
    memory->seek(0, kOdSeekFromStart);
    OdDbDatabasePtr db = host->createDatabase(false, 0);
    db->readStream(memory.get());
    benchmark::DoNotOptimize(db.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
}  // namespace

BENCHMARK_CAPTURE(readDxf, text_r2000, "dxf/ascii/r2000/sample_AC1015_ascii.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readDxf, binary_2007, "dxf/binary/sample_AC1021_binary.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
