// Fuzz target of the drawing readers: the input is read from memory as the front end reads a
// file (a load, and a recover when the load fails with a code that allows one); what loads is
// then saved as DWG R2000 or 2010, DXF or R12 DXF, or exported to PDF, into memory, as
// conversions do: one of the five, chosen by a hash of the input, so that an input costs one
// save (a save of even an empty drawing writes its hundred default objects, and the five took
// 80 % of an input's time) and the fuzzer runs several times more inputs a second. Each build of this file serves one reader, named by MC_FUZZ_READER; inputs
// that the read driver would hand to another reader are skipped so that the fuzzer's time goes
// to this one. An input whose work costs more time or memory than its size allows is a finding
// (fuzz_cost.h), so that amplification shows at the fuzzer's small input sizes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbReadDriver.h"
#include "frontend/kit.h"
#include "export/pdf/PdfExport.h"
#include "fuzz/fuzz_cost.h"
#include "fuzz/fuzz_kit.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"

namespace
{
struct ReaderFilter
{
  const char* name;
  OdDbFileFormat format;
  OdInt32 lowestRelease, highestRelease;  // DWG only: release codes the reader takes
};

// Release codes: below 17 R12 and older, 17 to 23 R13 to R2000, 24 and 25 2004, 26 and 27
// 2007, above 27 2010 and later (the 2004 reader takes those too).
const ReaderFilter kReaders[] = {
    {"dwg_r2000", kDbFileDwg, 17, 23},
    {"dwg_r2004", kDbFileDwg, 24, 25},
    {"dwg_r2007", kDbFileDwg, 26, 27},
    {"dwg_r12", kDbFileDwg, 0, 16},
    {"dxf_text", kDbFileTextDxf, 0, 0},
    {"dxf_binary", kDbFileBinaryDxf, 0, 0},
};

const ReaderFilter* s_reader = nullptr;

bool isMine(const OdDbFileSignature& s)
{
  if (s.format != s_reader->format) return false;
  if (s.format != kDbFileDwg) return true;
  // 2010 and later go to the 2004 reader's page code as well.
  if (s_reader->lowestRelease == 24 && s.release > 27) return true;
  return s.release >= s_reader->lowestRelease && s.release <= s_reader->highestRelease;
}

// The step of the input (0 to 4): its bytes hashed (FNV-1a), so that the same input always
// takes the same step.
unsigned stepOf(const uint8_t* data, size_t size)
{
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash % 5;
}

// One save or the export of what loaded, into memory; a kit error ends only the step.
void saveOrExport(OdDbDatabase* db, unsigned step)
{
  const struct
  {
    int type;
    OdInt32 release;
  } saves[] = {{1, -1}, {0, 23}, {0, 29}, {1, 16}};
  if (step < 4) {
    try {
      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      const auto& save = saves[step];
      db->writeStream(out.get(), save.type, save.release < 0 ? db->originalFileVersion() : save.release);
    } catch (const OdError&) {
    }
    return;
  }
  try {
    PdfExportOptions options;
    options.database = db;
    PdfPageSetup a4;
    a4.set(210, 297, 0, 0, 0, 0);
    options.pages.append(PdfPage{OdString(), a4});
    options.output = OdMemoryStream::createNew();
    // A page within the fuzzer's time-out: a tenth of the export's own budget.
    options.maxPrimitives = OdGiDrawBudget::kDevicePrimitives / 10;
    options.maxReferences = OdGiDrawBudget::kDeviceExpansions / 10;
    exportPdf(options);
  } catch (const OdError&) {
  }
}

// The codes after which the front end gives up instead of recovering.
bool recoverable(OdResult code)
{
  return code != eCantOpenFile && code != eNoFilename && code != eUnknownFileType && code != eFileNotFound &&
         code != eUnexpectedEndOfFile && code != eInvalidFileVersion;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  for (const ReaderFilter& r : kReaders)
    if (std::strcmp(r.name, MC_FUZZ_READER) == 0) s_reader = &r;
  if (!s_reader) __builtin_trap();
  fuzzKit();
  fuzzCostStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 24) return 0;
  // A copy of exactly the input's size: a read past its end is seen by the address checks.
  std::vector<OdUInt8> bytes(data, data + size);
  OdStreamBufPtr stream = OdStreamBufPtr(OdFlatMemStream::createNew(bytes.data(), bytes.size()).get());
  try {
    if (!isMine(odDbProbeStream(stream.get()))) return -1;  // not added to the corpus
  } catch (const OdError&) {
    return -1;
  }
  FrontEndKit& kit = fuzzKit();
  const FuzzCost cost(size);
  const unsigned step = stepOf(data, size);
  OdResult first = eOk;
  try {
    OdDbDatabasePtr db = kit.host().createDatabase(false);
    db->setRetainOriginalPreview(true);
    odDbReadStream(db.get(), stream.get(), false, nullptr, OdString(), false);
    saveOrExport(db.get(), step);
  } catch (const OdError& e) {
    first = e.code();
  }
  if (first == eOk || !recoverable(first)) return 0;
  try {
    stream->seek(0, kOdSeekFromStart);
    OdDbAuditInfo info;
    info.setFixErrors(true);
    OdDbDatabasePtr db = kit.host().recoverStream(stream.get(), &info);
    if (!db.isNull()) saveOrExport(db.get(), step);
  } catch (const OdError&) {
  }
  return 0;
}
