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

namespace
{
// What the test compares of a class record: its DXF name and the was-a-zombie flag.
struct ClassRow
{
  std::string dxfName;
  bool zombie = false;
};

// The class records by class name (the section of 2004 on: its highest number and flags
// first).
std::map<std::string, ClassRow> classRows(const DwgBytes& classesSection)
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
    s.readInt32();
    s.readBool();
    while (s.tellBits() < end) {
      s.readBitShort();
      s.readBitShort();
      s.readString();
      const OdString name = s.readString();
      const OdString dxfName = s.readString();
      const bool zombie = s.readBool();
      s.readBitShort();
      for (int i = 0; i < 5; ++i) s.readInt32();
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
// Our page follows the rule of 0x80 for each entry (0x80 for one); these files give theirs more.
constexpr char kTwoEntryPage[] = "the file gives its list of two entries a page of 0x180 where the rule gives 0x100";
constexpr char kOneEntryPage2010[] = "the 2010 file gives its list of one entry a page of 0x100 where the rule gives 0x80";
const KnownDifference kKnown[] = {
    {"r2004/Leader.dwg", "AcDb:FileDepList", "page size", kTwoEntryPage},
    {"r2010/Arc.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/Ellipse.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/Line.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/Multiline.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/PolyLine3D.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/Polyline.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/Spline.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/Text.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
    {"r2010/circle.dwg", "AcDb:FileDepList", "page size", kOneEntryPage2010},
};

class GenuineFieldsLayout : public DwgWriterTest
{
protected:
  void TearDown() override
  {
    for (size_t i = 0; i < std::size(kKnown); ++i)
      if (!m_hit.count(i) && m_checked.count(kKnown[i].file))
        ADD_FAILURE() << "known difference no longer happens: " << kKnown[i].file << " " << kKnown[i].holder << " "
                      << kKnown[i].field;
    DwgWriterTest::TearDown();
  }
  // A difference of the file: a known row, or a failure.
  void differs(const std::string& file, const std::string& holder, const std::string& field, const std::string& what)
  {
    for (size_t i = 0; i < std::size(kKnown); ++i)
      if (file == kKnown[i].file && holder == kKnown[i].holder && field == kKnown[i].field) {
        m_hit.insert(i);
        return;
      }
    ADD_FAILURE() << "{\"" << file << "\", \"" << holder << "\", \"" << field << "\"}: " << what;
  }
  std::set<size_t> m_hit;
  std::set<std::string> m_checked;
};

TEST_F(GenuineFieldsLayout, OurSavesHoldTheFieldsTheOriginalProgramsFilesHold)
{
  MC_REQUIRE_DATA();
  int files = 0, classes = 0, solids = 0;
  for (const char* folder : {"dwg/r2004", "dwg/r2010"}) {
    const OdInt32 release = std::string(folder) == "dwg/r2004" ? 25 : 29;
    for (const std::string& path : r18SampleFiles(folder)) {
      const std::string file = path.substr(path.find("dwg/") + 4);
      SCOPED_TRACE(file);
      DwgBytes genuine = dwgFileBytes(path);
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgReadInto(loaded.db(), genuine)) << file;
      DwgBytes ours;
      ASSERT_EQ(eOk, dwgErrorOf([&] { ours = dwgSave(loaded.db(), release); }));
      m_checked.insert(file);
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

      // The file-dependency list: names without a folder of this machine, no found folder, and
      // a page of 0x80 for each entry.
      const DwgBytes section = mine.sectionBytes("AcDb:FileDepList");
      const paged2004_fields::DependencyList list = paged2004_fields::readDependencies(section, file);
      for (size_t i = 0; i < list.files.size(); ++i) {
        EXPECT_EQ(std::string::npos, list.files[i].find_first_of("/\\")) << list.files[i];
        EXPECT_EQ("", list.foundPaths[i]) << list.files[i];
      }
      const OdDwgR18PagedStream* myPage = mine.controller.findSection(OD_T("AcDb:FileDepList"));
      const OdDwgR18PagedStream* theirPage = theirs.controller.findSection(OD_T("AcDb:FileDepList"));
      ASSERT_NE(nullptr, myPage);
      EXPECT_EQ(OdUInt32(0x80 * std::max<size_t>(1, list.files.size())), myPage->pageSize());
      // The file's own page against the same rule for its own list (the test's host finds no
      // font, so our list is the standard font's alone).
      const DwgBytes theirSection = theirs.sectionBytes("AcDb:FileDepList");
      if (theirPage && !theirSection.empty()) {
        const size_t entries = paged2004_fields::readDependencies(theirSection, file).files.size();
        if (theirPage->pageSize() != OdUInt32(0x80 * std::max<size_t>(1, entries)))
          differs(file, "AcDb:FileDepList", "page size",
                  std::to_string(theirPage->pageSize()) + " for " + std::to_string(entries) + " entries");
      }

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
  std::printf("%d files, %d class records, %d solids compared\n", files, classes, solids);
  EXPECT_GT(classes, 0);
  EXPECT_GT(solids, 0);
}
}  // namespace
