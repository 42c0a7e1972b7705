// The 2004-format structure of every 2004 and 2010 drawing of the sample data: header block,
// page map and section map read and checked, every page of every section decompressed with
// its checksums; then the same drawings damaged one thing at a time (maps pointing past the
// end or outside the page list, wrong checksums, truncations, random byte changes), which
// must end in a result code and never in a crash or a read past a buffer.
#include <gtest/gtest.h>
#include <random>
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"

namespace {
const OdUInt8 kHeaderSentinel[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                     0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};

struct Folder
{
  const char* path;
  const char* version;
};
const Folder kFolders[] = {{"dwg/r2004", "AC1018"}, {"dwg/r2010", "AC1024"}};

// The codes a damaged file may end in at this layer.
bool isStructureError(OdResult r)
{
  return r == eDwgFileNeedsRecovery || r == eCRCDoesNotMatch || r == eInvalidIndex || r == eInvalidInput ||
         r == eUnexpectedEndOfFile;
}

// The smallest drawing of a folder: the one the damage sweeps run over.
std::string smallestFile(const char* folder)
{
  std::string best;
  std::uintmax_t bestSize = 0;
  for (const std::string& f : r18SampleFiles(folder)) {
    const std::uintmax_t size = std::filesystem::file_size(f);
    if (best.empty() || size < bestSize) {
      best = f;
      bestSize = size;
    }
  }
  return best;
}

struct Drawing
{
  std::string name;
  DwgBytes bytes;
};
// The smallest drawing of each release folder.
std::vector<Drawing> smallestDrawings()
{
  std::vector<Drawing> drawings;
  for (const Folder& folder : kFolders) {
    const std::string name = smallestFile(folder.path);
    if (name.empty()) {
      ADD_FAILURE() << folder.path << " holds no drawing";
      continue;
    }
    drawings.push_back({name, r18ReadFile(name)});
  }
  return drawings;
}
}  // namespace

TEST(OdDwgR18SampleFiles, EveryDrawingReadsWithItsChecks)
{
  MC_REQUIRE_DATA();
  for (const Folder& folder : kFolders) {
    const std::vector<std::string> files = r18SampleFiles(folder.path);
    EXPECT_FALSE(files.empty()) << folder.path << " holds no drawing";
    for (const std::string& name : files) {
      SCOPED_TRACE(name);
      DwgBytes bytes = r18ReadFile(name);
      ASSERT_GT(bytes.size(), 0x100u);
      EXPECT_EQ(0, std::memcmp(bytes.data(), folder.version, 6));
      R18ReadFile file(bytes);
      ASSERT_EQ(eOk, file.readAll());
      const OdDwgR18FileController& c = file.controller;
      OdDwgR18HeaderBlock h = file.controller.headerBlock();
      // Bytes 0xEC to 0xFF are the end of the mask sequence; the copy of the masked block at
      // the end of the file is the block at 0x80.
      EXPECT_EQ(0, std::memcmp(&bytes[0xEC], c.maskSequence() + 236, 20));
      ASSERT_LE(h.secondHeaderAddress + 0x6C, bytes.size());
      EXPECT_EQ(0, std::memcmp(&bytes[size_t(h.secondHeaderAddress)], &bytes[0x80], 0x6C));
      EXPECT_EQ(h.pageMapPageNumber, h.lastPageNumber);
      EXPECT_EQ(h.pageMapPageNumber, h.pageArraySize);
      // Every page the map lists lies inside the file on a 32-byte boundary, after the header.
      for (OdUInt32 n = 1; n < c.pageListSize(); ++n) {
        const OdDwgR18FileController::PageRecord& p = c.page(n);
        if (p.number == 0) continue;
        EXPECT_EQ(0, p.address % 32) << n;
        EXPECT_GE(p.address, 0x100) << n;
        EXPECT_LT(OdUInt64(p.address), bytes.size()) << n;
      }
      // The decompressed sections carry what their readers expect first: the header
      // variables' sentinel and the objects section's leading RL 0x0DCA.
      const DwgBytes header = file.sectionBytes("AcDb:Header");
      ASSERT_GE(header.size(), 16u);
      EXPECT_EQ(0, std::memcmp(header.data(), kHeaderSentinel, 16));
      ASSERT_GE(header.size(), 20u);
      EXPECT_LT(odLe32(&header[16]), header.size());  // the variables' size fits the section
      const DwgBytes objects = file.sectionBytes("AcDb:AcDbObjects");
      ASSERT_GE(objects.size(), 4u);
      EXPECT_EQ(0x0DCAu, odLe32(objects.data()));
      EXPECT_FALSE(file.sectionBytes("AcDb:Handles").empty());
      EXPECT_FALSE(file.sectionBytes("AcDb:Classes").empty());
    }
  }
}

TEST(OdDwgR18SampleFiles, DamagedMapsAndPagesGiveTheirCodes)
{
  MC_REQUIRE_DATA();
  for (const Drawing& drawing : smallestDrawings()) {
    SCOPED_TRACE(drawing.name);
    const DwgBytes& original = drawing.bytes;
    // Where the first page of the header section lies, and the section map page.
    DwgBytes scratch = original;
    R18ReadFile intact(scratch);
    ASSERT_EQ(eOk, intact.readAll());
    OdDwgR18PagedStream* headerSection = intact.controller.findSection(OD_T("AcDb:Header"));
    ASSERT_NE(nullptr, headerSection);
    const size_t headerPage = size_t(intact.controller.page(headerSection->pageRecord(0).number).address);
    const size_t sectionMapPage =
        size_t(intact.controller.page(intact.controller.headerBlock().sectionMapPageNumber).address);

    struct Case
    {
      const char* what;
      std::function<DwgBytes()> make;
      OdResult structure;  // from reading the structure
      OdResult all;        // from reading every section as well
    };
    const auto withBlock = [&](std::function<void(OdDwgR18HeaderBlock&)> edit) {
      DwgBytes f = original;
      r18EditHeaderBlock(f, edit);
      return f;
    };
    const auto flipped = [&](size_t at) {
      DwgBytes f = original;
      f[at] ^= 0x10;
      return f;
    };
    const auto editDescription = [&](const char* section, std::function<void(DwgBytes&, size_t)> edit) {
      return r18RewriteMaps(original, [=](DwgBytes& map) {
        const long at = r18FindDescription(map, section);
        ASSERT_GE(at, 0) << section;
        edit(map, size_t(at));
      });
    };
    const Case cases[] = {
        // The maps rewritten with a gap entry in the page map: still a good file.
        {"rewritten maps with a gap entry", [&] { return r18RewriteMaps(original, nullptr); }, eOk, eOk},
        {"page-map address past the end", [&] { return withBlock([&](OdDwgR18HeaderBlock& h) { h.pageMapAddress = original.size() + 0x1000; }); },
         eDwgFileNeedsRecovery, eDwgFileNeedsRecovery},
        {"section-map page number outside the page list",
         [&] { return withBlock([](OdDwgR18HeaderBlock& h) { h.sectionMapPageNumber = h.pageArraySize + 1; }); },
         eInvalidIndex, eInvalidIndex},
        {"last page end address disagrees with the map",
         [&] { return withBlock([](OdDwgR18HeaderBlock& h) { h.lastPageEndAddress += 32; }); }, eDwgFileNeedsRecovery,
         eDwgFileNeedsRecovery},
        {"section map placed past the end of the file", [&] { return r18RewriteMaps(original, nullptr, nullptr, 0x1000000); },
         eDwgFileNeedsRecovery, eDwgFileNeedsRecovery},
        {"section map names a page outside the page list",
         [&] { return editDescription("AcDb:Header", [](DwgBytes& m, size_t at) { odPutLe32(&m[at + 96], 0x7FFF0000); }); },
         eOk, eInvalidIndex},
        {"section data size far beyond its pages",
         [&] { return editDescription("AcDb:Header", [](DwgBytes& m, size_t at) { odPutLe64(&m[at], OdUInt64(1) << 40); }); },
         eDwgFileNeedsRecovery, eDwgFileNeedsRecovery},
        {"page start off its page boundary",
         [&] { return editDescription("AcDb:Header", [](DwgBytes& m, size_t at) { odPutLe64(&m[at + 104], 5); }); },
         eDwgFileNeedsRecovery, eDwgFileNeedsRecovery},
        {"section map cut inside a description",
         [&] { return r18RewriteMaps(original, [](DwgBytes& m) { m.resize(20 + 96 + 8); }); }, eDwgFileNeedsRecovery,
         eDwgFileNeedsRecovery},
        {"section count beyond the map",
         [&] { return r18RewriteMaps(original, [](DwgBytes& m) { odPutLe32(&m[0], 1000); }); }, eDwgFileNeedsRecovery,
         eDwgFileNeedsRecovery},
        {"header block changed", [&] { return flipped(0x80 + 0x30); }, eCRCDoesNotMatch, eCRCDoesNotMatch},
        {"header block identifier", [&] { return flipped(0x81); }, eDwgFileNeedsRecovery, eDwgFileNeedsRecovery},
        {"section map page checksum", [&] { return flipped(sectionMapPage + 0x10); }, eDwgFileNeedsRecovery,
         eDwgFileNeedsRecovery},
        {"section map page data", [&] { return flipped(sectionMapPage + 0x20); }, eDwgFileNeedsRecovery,
         eDwgFileNeedsRecovery},
        {"data page type", [&] { return flipped(headerPage); }, eOk, eDwgFileNeedsRecovery},
        {"data page data checksum", [&] { return flipped(headerPage + 0x1C); }, eOk, eDwgFileNeedsRecovery},
        {"data page header checksum", [&] { return flipped(headerPage + 0x18); }, eOk, eDwgFileNeedsRecovery},
        {"data page data", [&] { return flipped(headerPage + 0x20 + 7); }, eOk, eDwgFileNeedsRecovery},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      DwgBytes damaged = k.make();
      if (::testing::Test::HasFatalFailure()) return;
      R18ReadFile structure(damaged);
      EXPECT_EQ(k.structure, structure.readStructure());
      R18ReadFile all(damaged);
      EXPECT_EQ(k.all, all.readAll());
    }
  }
}

TEST(OdDwgR18SampleFiles, TruncationsAndByteChangesEndInResultCodes)
{
  MC_REQUIRE_DATA();
  for (const Drawing& drawing : smallestDrawings()) {
    SCOPED_TRACE(drawing.name);
    const DwgBytes& original = drawing.bytes;
    // Cuts spread over the whole file and every cut in the file header: all fail with a code,
    // except cuts after the page map's data (its trailer and the header block copy are not
    // read).
    DwgBytes scratch = original;
    R18ReadFile intact(scratch);
    ASSERT_EQ(eOk, intact.readStructure());
    const size_t pageMapAt = size_t(intact.controller.headerBlock().pageMapAddress);
    const size_t needed = pageMapAt + 20 + odLe32(&original[pageMapAt + 8]);
    std::vector<size_t> cuts;
    for (size_t i = 0; i < 200; ++i) cuts.push_back(original.size() * i / 200);
    for (size_t i = needed - 40; i < original.size(); i += 11) cuts.push_back(i);
    for (size_t i = 0; i < 0x100; i += 8) cuts.push_back(i);
    for (size_t cut : cuts) {
      DwgBytes shortened(original.begin(), original.begin() + long(cut));
      R18ReadFile file(shortened);
      const OdResult r = file.readAll();
      if (cut >= needed) {
        EXPECT_EQ(eOk, r) << "cut at " << cut;
      } else {
        EXPECT_TRUE(isStructureError(r)) << "cut at " << cut << ": " << r;
      }
    }
    // Rounds of one to three random byte changes anywhere in the file (every round reads
    // every page, so the rounds are few here; the loader's tests sweep more).
    std::mt19937 gen(2004);
    int failed = 0;
    const int kRounds = 500;
    for (int round = 0; round < kRounds; ++round) {
      DwgBytes damaged = original;
      const int changes = 1 + int(gen() % 3);
      for (int k = 0; k < changes; ++k) damaged[gen() % damaged.size()] ^= OdUInt8(1 + gen() % 255);
      R18ReadFile file(damaged);
      const OdResult r = file.readAll();
      if (r != eOk) ++failed;
      EXPECT_TRUE(r == eOk || isStructureError(r)) << "round " << round << ": " << r;
    }
    // Most changes land in checksummed pages.
    EXPECT_GT(failed, kRounds / 2);
  }
}
