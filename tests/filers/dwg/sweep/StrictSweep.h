// The strict sweeps over the sample drawings: each sample, saved as DWG of a release, reads
// back strictly (every record uses the sizes it states exactly), and so does each DWG sample
// as the original program wrote it. A mismatch is either mended or a row of the table of known
// differences below, and a row that no longer happens fails too.
#pragma once
#include <array>
#include <algorithm>
#include <set>
#include "tests/filers/dwg/loader/DwgStrictCheck.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/filers/dwg/sweep/SweepSamples.h"

inline constexpr OdInt32 kInput = -1;  // the row is about the sample as read, not a save of it

// A mismatch known and left, with the reason: the sample, the release saved (kInput for the
// sample itself, 0 any save), the handle (0 any) and class of the record, the part.
struct KnownMismatch
{
  const char* sample;
  OdInt32 release;
  OdUInt64 handle;
  const char* cls;
  const char* part;
  const char* reason;
};

// The records of the samples that do not read to their stated size, each with its reason:
// all are records another program wrote (other-writer/); genuine files' records read whole.
inline constexpr char kOtherDimStyleControl[] =
    "the other writer's R14 dimension style table carries 4 or 5 bytes of handles after its records' "
    "(as 2000 and later list their extra handles), which R14 has no field for";
inline constexpr char kOtherSolidBit[] =
    "the other writer's 3D solid ends with one bit more than its body, wireframe and silhouette fields "
    "(the genuine solids of every release read whole)";
inline constexpr char kOtherPdfUnderlay[] =
    "the other writer's PDF underlays carry two bits more than the underlay's fields, of a release these "
    "files do not have (the class is 2007's)";
inline const KnownMismatch kKnownMismatches[] = {
    {"other-writer/r2004-Underlay-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles", kOtherDimStyleControl},
    {"other-writer/r2004-Underlay-as-r14.dwg", kInput, 0, "AcDbPdfReference", "data", kOtherPdfUnderlay},
    {"other-writer/r2004-Underlay-as-r2000.dwg", kInput, 0, "AcDbPdfReference", "data", kOtherPdfUnderlay},
    {"other-writer/r2004-material-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles", kOtherDimStyleControl},
    {"other-writer/r2007-Leader-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles", kOtherDimStyleControl},
    {"other-writer/r2007-Line-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles", kOtherDimStyleControl},
    {"other-writer/r2007-Text-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles", kOtherDimStyleControl},
    {"other-writer/r2010-3dsolids-as-r14.dwg", kInput, 0, "AcDb3dSolid", "data", kOtherSolidBit},
    {"other-writer/r2010-3dsolids-as-r2000.dwg", kInput, 0, "AcDb3dSolid", "data", kOtherSolidBit},
    {"other-writer/r2010-Leader-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles", kOtherDimStyleControl},
    {"other-writer/r2010-custom_blocks-as-r14.dwg", kInput, 0xA, "AcDbDimStyleTable", "handles",
     kOtherDimStyleControl},
};

inline bool matches(const KnownMismatch& row, const std::string& sample, OdInt32 release, const DwgStrictMismatch& m)
{
  return sample == row.sample && (row.release == release || (row.release == 0 && release != kInput)) &&
         (!row.handle || row.handle == m.handle) && m.className == row.cls && m.part == row.part;
}

// Every mismatch of a reading is a known row (counted in hit) or a failure.
inline void expectKnown(const std::string& sample, OdInt32 release, const std::vector<DwgStrictMismatch>& mismatches,
                 std::set<const KnownMismatch*>& hit)
{
  for (const DwgStrictMismatch& m : mismatches) {
    const KnownMismatch* known = nullptr;
    for (const KnownMismatch& row : kKnownMismatches)
      if (matches(row, sample, release, m)) known = &row;
    if (known) {
      hit.insert(known);
      continue;
    }
    ADD_FAILURE() << "record " << std::hex << m.handle << std::dec << " " << m.className << ": " << m.part << ", "
                  << m.bitsLeft << " bits left of the stated size";
  }
}

// Every row of the sample for the input (release kInput) or for the releases saved that did
// not happen fails.
inline void expectAllHappened(const std::string& sample, const std::vector<OdInt32>& releases,
                              const std::set<const KnownMismatch*>& hit)
{
  for (const KnownMismatch& row : kKnownMismatches) {
    const bool covered = std::find(releases.begin(), releases.end(), row.release) != releases.end() ||
                         (row.release == 0 && !(releases.size() == 1 && releases[0] == kInput));
    if (sample == row.sample && covered && !hit.count(&row))
      ADD_FAILURE() << "known mismatch no longer happens: " << std::hex << row.handle << std::dec << " " << row.cls
                    << " " << row.part << " (" << row.reason << ")";
  }
}

// The sample read, saved as each release and read back strictly (the R2000 save also by
// ogrinfo when it is there); a sample refused by design skips, an in-range one that does not
// read fails.
inline void expectStrictSaves(const std::string& sample, const std::vector<OdInt32>& releases)
{
  if (sample.empty()) GTEST_SKIP() << "sample data folder absent";
  DwgBytes bytes = dwgFileBytes(mc_data_path(sample));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  const OdResult read = dwgReadInto(loaded.db(), bytes);
  MC_REQUIRE_LOADED(sample, read == eOk, "code " + std::to_string(int(read)));
  std::set<const KnownMismatch*> hit;
  for (OdInt32 release : releases) {
    SCOPED_TRACE("saved as " + std::to_string(release));
    DwgBytes saved;
    ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), release); }));
    RealDb again(false);
    std::vector<DwgStrictMismatch> mismatches;
    EXPECT_EQ(eOk, dwgStrictLoad(again.db(), saved, mismatches));
    expectKnown(sample, release, mismatches, hit);
    if (release == 23 && gdalAvailable()) expectGdalReadsR2000(sample, bytes, saved);
  }
  expectAllHappened(sample, releases, hit);
}

// The DWG samples that the R13 to 2010 loaders read (R12 and older, and newer releases, have
// loaders of their own or none).
inline std::vector<std::string> dwgInputs()
{
  std::vector<std::string> files;
  for (const std::string& file : sweepSampleFiles()) {
    std::string lower = file;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const bool dwg = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dwg") == 0;
    if (dwg && lower.rfind("dwg/r12/", 0) != 0 && lower.rfind("dwg/pre-r12/", 0) != 0 && lower.rfind("dwg/newer/", 0) != 0)
      files.push_back(file);
  }
  if (files.empty()) files.push_back(std::string());
  return files;
}

