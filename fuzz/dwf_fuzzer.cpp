// Fuzz target of the DWF import: the input goes through the importer from memory as the front
// end's input does, into a new drawing. Each build of this file serves one reader, named by
// MC_FUZZ_DWF: "w2d" reads the input as the body of a W2D stream (the header is put before
// it), "package" reads it as a whole DWF or DWFx package, "w3d" reads it as the W3D stream of a
// model section. An input whose work costs more time
// or memory than its size allows is a finding (fuzz_cost.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "frontend/kit.h"
#include "fuzz/fuzz_cost.h"
#include "fuzz/fuzz_kit.h"
#include "import/dwf/DwfImportModule.h"
#include "import/dwf/w3d/DwfW3dImporter.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  if (std::strcmp(MC_FUZZ_DWF, "w2d") != 0 && std::strcmp(MC_FUZZ_DWF, "package") != 0 &&
      std::strcmp(MC_FUZZ_DWF, "w3d") != 0)
    __builtin_trap();
  fuzzKit();
  fuzzCostStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (std::strcmp(MC_FUZZ_DWF, "w3d") == 0) {
    const FuzzCost cost(size);
    try {
      OdDbDatabasePtr db = fuzzKit().host().createDatabase(true, 1);
      DwfW3dImporter importer(db.get());
      std::vector<std::string> problems;
      importer.read(std::string(reinterpret_cast<const char*>(data), size), "fuzz.w3d", problems);
    } catch (const OdError&) {
    }
    return 0;
  }
  const bool w2d = std::strcmp(MC_FUZZ_DWF, "w2d") == 0;
  // A copy of exactly the input's size: a read past its end is seen by the address checks.
  std::vector<OdUInt8> bytes;
  if (w2d) {
    static const char kHeader[] = "(W2D V06.00)";
    bytes.assign(kHeader, kHeader + 12);
  } else if (size < 4) {
    return -1;
  }
  bytes.insert(bytes.end(), data, data + size);
  FrontEndKit& kit = fuzzKit();
  const FuzzCost cost(size);
  try {
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    OdDwfImportPtr importer = odDwfCreateImporter();
    if (importer.isNull()) __builtin_trap();
    OdStreamBufPtr stream = OdStreamBufPtr(OdFlatMemStream::createNew(bytes.data(), bytes.size()).get());
    importer->properties()->insertOrReplace(OD_T("Stream"), stream.get());
    importer->properties()->insertOrReplace(OD_T("Database"), db.get());
    const OdInt32 result = importer->import();
    if (result < 0 || result > 6) __builtin_trap();
  } catch (const OdError&) {
  }
  return 0;
}
