// Each original program's 2004 and 2010 file of the data folder beside the same drawing saved
// by us in its own release, record kind by record kind, read from the bits: the DXF name and
// the was-a-zombie flag of every class record, the page of the file-dependency list and what
// its entries name, and the wire part of every 3D solid. What differs is a row of the table of known differences
// (file, record or section, field, reason); a row that no longer happens fails too.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "filers/dwg/OdDwgSentinels.h"
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/layout/Paged2004SectionFields.h"
#include "tests/filers/dwg/layout/SolidRecordFields.h"
#include "tests/filers/dwg/paged2007/R21FileTestSupport.h"

namespace
{
// What the test compares of a class record: its DXF name and the was-a-zombie flag.
struct ClassRow
{
  std::string dxfName;
  bool zombie = false;
};

// The class records by class name (the section of 2004 on: its highest number and flags first,
// and five more values a record; unless `of2004` is false, for 2000).
std::map<std::string, ClassRow> classRows(const DwgBytes& classesSection, bool of2004 = true)
{
  std::map<std::string, ClassRow> out;
  DwgWrittenFile framed;
  framed.bytes = classesSection;
  const DwgBytes body = framed.framedBody(0, kDwgClassesSentinel);
  if (body.empty()) return out;
  const OdBinaryData data = dwgBinary(body);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  const OdUInt64 end = OdUInt64(body.size() - 1) * 8;
  try {
    if (of2004) {
      s.readInt32();
      s.readBool();
    }
    while (s.tellBits() < end) {
      s.readBitShort();
      s.readBitShort();
      s.readString();
      const OdString name = s.readString();
      const OdString dxfName = s.readString();
      const bool zombie = s.readBool();
      s.readBitShort();
      for (int i = 0; of2004 && i < 5; ++i) s.readInt32();
      out[dwgNarrow(name)] = ClassRow{dwgNarrow(dxfName), zombie};
    }
  } catch (const OdError&) {
    ADD_FAILURE() << "the class records run past their section";
  }
  return out;
}

// A difference known and kept, with its reason: the file, what holds the field, the field.
struct KnownDifference
{
  const char* file;
  const char* holder;
  const char* field;
  const char* reason;
};
// None today: every page of the files follows the rule our saves follow (0x80 for each entry,
// or the list's length in whole steps of 0x80 when longer).
const std::vector<KnownDifference> kKnown = {};

class GenuineFieldsLayout : public DwgWriterTest
{
protected:
  void TearDown() override
  {
    for (size_t i = 0; i < kKnown.size(); ++i)
      if (!m_hit.count(i) && m_checked.count(kKnown[i].file))
        ADD_FAILURE() << "known difference no longer happens: " << kKnown[i].file << " " << kKnown[i].holder << " "
                      << kKnown[i].field;
    DwgWriterTest::TearDown();
  }
  // A difference of the file: a known row, or a failure.
  void differs(const std::string& file, const std::string& holder, const std::string& field, const std::string& what)
  {
    for (size_t i = 0; i < kKnown.size(); ++i)
      if (file == kKnown[i].file && holder == kKnown[i].holder && field == kKnown[i].field) {
        m_hit.insert(i);
        return;
      }
    ADD_FAILURE() << "{\"" << file << "\", \"" << holder << "\", \"" << field << "\"}: " << what;
  }
  // The original file read and saved by us in the release; empty, with a failure, when either
  // fails.
  DwgBytes savedInRelease(const std::string& file, DwgBytes& genuine, OdInt32 release)
  {
    RealDb loaded(false);
    DwgBytes ours;
    if (dwgReadInto(loaded.db(), genuine) != eOk) {
      ADD_FAILURE() << file << " does not load";
      return ours;
    }
    EXPECT_EQ(eOk, dwgErrorOf([&] { ours = dwgSave(loaded.db(), release); })) << file;
    m_checked.insert(file);
    return ours;
  }
  // The entries of the file's list in ours as the file holds them (found where the program that
  // wrote the file found them, with its time, size, flag and count: the test's host finds no
  // file, so each stays as listed); ours start with the file's features; an entry of ours the
  // file lacks names no folder and lists no found folder (none of this machine). The entries
  // compared.
  int expectEntriesAsRead(const std::string& file, const paged2004_fields::DependencyList& theirs,
                          const paged2004_fields::DependencyList& ours)
  {
    int compared = 0;
    for (size_t i = 0; i < theirs.features.size(); ++i) {
      const std::string want = paged2004_fields::withoutZeros(theirs.features[i]);
      if (i >= ours.features.size() || paged2004_fields::withoutZeros(ours.features[i]) != want)
        differs(file, "AcDb:FileDepList", "features", "feature " + std::to_string(i) + " " + want + " not in its place");
    }
    std::vector<bool> matched(ours.entries.size(), false);
    for (const paged2004_fields::DependencyEntry& g : theirs.entries) {
      size_t at = 0;
      while (at < ours.entries.size() &&
             (ours.entries[at].feature != g.feature || ours.entries[at].fullFileName != g.fullFileName))
        ++at;
      if (at == ours.entries.size()) {
        differs(file, g.fullFileName.c_str(), "entry", "left out");
        continue;
      }
      matched[at] = true;
      ++compared;
      const paged2004_fields::DependencyEntry& o = ours.entries[at];
      EXPECT_EQ(g.foundPath, o.foundPath) << file << " " << g.fullFileName;
      EXPECT_EQ(g.fingerprintGuid, o.fingerprintGuid) << file << " " << g.fullFileName;
      EXPECT_EQ(g.versionGuid, o.versionGuid) << file << " " << g.fullFileName;
      EXPECT_EQ(g.timeStamp, o.timeStamp) << file << " " << g.fullFileName;
      EXPECT_EQ(g.fileSize, o.fileSize) << file << " " << g.fullFileName;
      EXPECT_EQ(g.affectsGraphics != 0, o.affectsGraphics != 0) << file << " " << g.fullFileName;
      EXPECT_EQ(g.referenceCount, o.referenceCount) << file << " " << g.fullFileName;
    }
    for (size_t i = 0; i < ours.entries.size(); ++i) {
      if (matched[i]) continue;
      EXPECT_EQ(std::string::npos, ours.entries[i].fullFileName.find_first_of("/\\")) << ours.entries[i].fullFileName;
      EXPECT_EQ("", ours.entries[i].foundPath) << ours.entries[i].fullFileName;
    }
    return compared;
  }
  // The page of a list: 0x80 for each entry (0x80 for none), or its length rounded up to 0x80
  // when that is more.
  static OdUInt32 pageFor(const paged2004_fields::DependencyList& list)
  {
    const OdUInt32 byEntries = OdUInt32(0x80 * std::max<size_t>(1, list.entries.size()));
    return std::max(byEntries, (OdUInt32(list.length) + 0x7F) & ~OdUInt32(0x7F));
  }
  std::set<size_t> m_hit;
  std::set<std::string> m_checked;
};

// A drawing read from DXF whose CLASSES section lists a class no module here knows (its record
// read from no DWG), saved in the release: the class records by class name, read from the
// classes section's bytes.
std::map<std::string, ClassRow> classRowsOfADxfWithAnUnknownClass(OdInt32 release)
{
  const std::string dxf =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nMYTHING\n2\nAcDbMyThing\n3\nMy application\n90\n1\n280\n0\n281\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  DwgBytes input(dxf.begin(), dxf.end());
  RealDb loaded(false);
  EXPECT_EQ(eOk, dwgReadInto(loaded.db(), input));
  DwgBytes saved;
  EXPECT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), release); }));
  DwgWrittenFile framed;
  if (release == 23) {
    const DwgWrittenFile file = dwgParse(saved);
    framed.bytes = file.slice(file.locators[1].seeker, file.locators[1].size);
  } else {
    R18ReadFile file(saved);
    EXPECT_EQ(eOk, file.readAll());
    framed.bytes = file.sectionBytes("AcDb:Classes");
  }
  return classRows(framed.bytes, release != 23);
}

// The class no module knows, read from DXF, has its record with its DXF name and the
// was-a-zombie flag set.
void expectTheUnknownClassAZombie(OdInt32 release)
{
  const std::map<std::string, ClassRow> rows = classRowsOfADxfWithAnUnknownClass(release);
  const auto at = rows.find("AcDbMyThing");
  ASSERT_NE(rows.end(), at) << rows.size() << " class records";
  EXPECT_EQ("MYTHING", at->second.dxfName);
  EXPECT_TRUE(at->second.zombie);
}

// In DWG 2000 (its record's bit, read from the file's bytes).
TEST_F(GenuineFieldsLayout, AClassNoModuleKnowsFromDxfIsAZombieInDwg2000) { expectTheUnknownClassAZombie(23); }

// In DWG 2004, whose classes section is a page of the paged container.
TEST_F(GenuineFieldsLayout, AClassNoModuleKnowsFromDxfIsAZombieInDwg2004) { expectTheUnknownClassAZombie(25); }

TEST_F(GenuineFieldsLayout, OurSavesHoldTheFieldsTheOriginalProgramsFilesHold)
{
  MC_REQUIRE_DATA();
  int files = 0, classes = 0, solids = 0, dependencies = 0;
  for (const char* folder : {"dwg/r2004", "dwg/r2010"}) {
    const OdInt32 release = std::string(folder) == "dwg/r2004" ? 25 : 29;
    for (const std::string& path : r18SampleFiles(folder)) {
      const std::string file = path.substr(path.find("dwg/") + 4);
      SCOPED_TRACE(file);
      DwgBytes genuine = dwgFileBytes(path);
      DwgBytes ours = savedInRelease(file, genuine, release);
      ASSERT_FALSE(ours.empty());
      ++files;
      R18ReadFile theirs(genuine), mine(ours);
      ASSERT_EQ(eOk, theirs.readAll());
      ASSERT_EQ(eOk, mine.readAll());

      // The class records of 2004: the DXF name and the flag as the file gives them, for every
      // class both list.
      const std::map<std::string, ClassRow> theirRows =
          release == 25 ? classRows(theirs.sectionBytes("AcDb:Classes")) : std::map<std::string, ClassRow>();
      const std::map<std::string, ClassRow> myRows =
          release == 25 ? classRows(mine.sectionBytes("AcDb:Classes")) : std::map<std::string, ClassRow>();
      for (const auto& entry : theirRows) {
        const auto at = myRows.find(entry.first);
        if (at == myRows.end()) continue;
        ++classes;
        if (at->second.zombie != entry.second.zombie)
          differs(file, entry.first, "was a zombie", std::to_string(at->second.zombie));
        if (at->second.dxfName != entry.second.dxfName)
          differs(file, entry.first, "DXF name", at->second.dxfName + " where the file has " + entry.second.dxfName);
      }

      // The file-dependency list: the file's own entries as it holds them, the page 0x80 for
      // each entry (0x80 for none) or the list's length in whole steps of 0x80 when longer.
      const DwgBytes theirSection = theirs.sectionBytes("AcDb:FileDepList");
      const paged2004_fields::DependencyList list =
          paged2004_fields::readDependencies(mine.sectionBytes("AcDb:FileDepList"), file);
      const paged2004_fields::DependencyList theirList = theirSection.empty()
                                                            ? paged2004_fields::DependencyList()
                                                            : paged2004_fields::readDependencies(theirSection, file, true);
      dependencies += expectEntriesAsRead(file, theirList, list);
      const OdDwgR18PagedStream* myPage = mine.controller.findSection(OD_T("AcDb:FileDepList"));
      const OdDwgR18PagedStream* theirPage = theirs.controller.findSection(OD_T("AcDb:FileDepList"));
      ASSERT_NE(nullptr, myPage);
      EXPECT_EQ(pageFor(list), myPage->pageSize());
      // The file's own page against the same rule for its own list.
      if (theirPage && !theirSection.empty() && theirPage->pageSize() != pageFor(theirList))
        differs(file, "AcDb:FileDepList", "page size",
                std::to_string(theirPage->pageSize()) + " for " + std::to_string(theirList.entries.size()) +
                    " entries of " + std::to_string(theirList.length) + " bytes");

      // The 3D solids of 2010: the wire part of each as the file holds it.
      if (release != 29) continue;
      std::map<OdUInt64, solid_fields::SolidTail> theirSolids;
      for (const solid_fields::SolidTail& t : solid_fields::solidTails(genuine)) theirSolids[t.handle] = t;
      for (const solid_fields::SolidTail& t : solid_fields::solidTails(ours)) {
        const auto at = theirSolids.find(t.handle);
        if (at == theirSolids.end()) continue;
        ++solids;
        const solid_fields::SolidTail& g = at->second;
        EXPECT_EQ(g.wireframe, t.wireframe) << std::hex << t.handle;
        EXPECT_EQ(g.referencePoint, t.referencePoint) << std::hex << t.handle;
        EXPECT_TRUE(g.point.isEqualTo(t.point)) << std::hex << t.handle;
        EXPECT_EQ(g.isolines, t.isolines) << std::hex << t.handle;
        EXPECT_EQ(g.wires, t.wires) << std::hex << t.handle;
        EXPECT_EQ(g.silhouettes, t.silhouettes) << std::hex << t.handle;
        EXPECT_EQ(g.edgesEmpty, t.edgesEmpty) << std::hex << t.handle;
      }
    }
  }
  std::printf("%d files, %d class records, %d dependency entries, %d solids compared\n", files, classes, dependencies,
              solids);
  EXPECT_GT(classes, 0);
  EXPECT_GT(dependencies, 0);
  EXPECT_GT(solids, 0);
}
// The 2007 files: the file-dependency list of each beside ours, the section read through the
// file controller and its fields from the bytes.
TEST_F(GenuineFieldsLayout, OurSavesOf2007FilesCarryTheirDependencyEntriesAsTheFilesHoldThem)
{
  MC_REQUIRE_DATA();
  int lists = 0, dependencies = 0;
  for (const std::string& path : mc_sample_paths({"dwg/r2007"}, {".dwg"})) {
    const std::string file = path.substr(path.find("dwg/") + 4);
    SCOPED_TRACE(file);
    DwgBytes genuine = dwgFileBytes(path);
    DwgBytes ours = savedInRelease(file, genuine, 27);
    ASSERT_FALSE(ours.empty());
    const DwgBytes theirSection = R21Sections(genuine).section(u"AcDb:FileDepList");
    const DwgBytes mySection = R21Sections(ours).section(u"AcDb:FileDepList");
    if (theirSection.empty()) continue;
    ++lists;
    const paged2004_fields::DependencyList theirList = paged2004_fields::readDependencies(theirSection, file, true);
    dependencies += expectEntriesAsRead(file, theirList, paged2004_fields::readDependencies(mySection, file));
  }
  std::printf("%d lists, %d dependency entries compared\n", lists, dependencies);
  EXPECT_GT(dependencies, 0);
}
}  // namespace
