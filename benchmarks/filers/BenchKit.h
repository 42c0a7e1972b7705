// The kit started once for a whole benchmark run, as the front end starts it: the run time
// on test system services, the database core, the DWG and DXF filers and the database
// module. Returns host services of the benchmark's own.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/module/OdDwgModule.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/TestSystemServices.h"
#include "tests/support/test_data.h"

class BenchHost : public OdDbHostAppServices2
{
};

inline OdDbHostAppServices* benchStartKit()
{
  static OdStaticRxObject<TestSystemServices> system;
  static OdStaticRxObject<BenchHost> host;
  static bool started = false;
  if (!started) {
    odRuntimeStart(&system);
    odDbCoreInit();
    odDwgFilersAttach();
    odDxfFilersAttach();
    odRuntimeLoadOrCreateModule(odDbDatabaseModuleName(), odDbModuleEntry);
    odDbCreateDatabaseModule();
    started = true;
  }
  return &host;
}

// Writes the stream's bytes to $MC_DWG_BENCH_OUT/name.dwg when that is set (to measure a
// whole process on the drawing a benchmark made).
inline void benchDumpSaved(OdStreamBuf* stream, const std::string& name)
{
  const char* folder = std::getenv("MC_DWG_BENCH_OUT");
  if (!folder || !*folder) return;
  std::vector<char> bytes(size_t(stream->length()));
  stream->seek(0, kOdSeekFromStart);
  if (!bytes.empty()) stream->getBytes(bytes.data(), OdUInt32(bytes.size()));
  std::ofstream(std::string(folder) + "/" + name + ".dwg", std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

// The bytes of a sample file below the sample data folder; empty when it is absent.
inline std::string benchSampleBytes(const char* relative)
{
  std::ifstream in(mc_data_path(relative), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
