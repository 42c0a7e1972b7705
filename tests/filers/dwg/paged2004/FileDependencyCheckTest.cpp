// The strict check of the file-dependency list: counts and lengths against the bytes the
// section holds, the feature index against the feature count; and the strict load of 2004,
// 2007 and 2010 files that runs it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "filers/dwg/OdDwgFileDependencyCheck.h"
#include "tests/filers/dwg/loader/DwgStrictCheck.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace
{
struct ListBytes
{
  std::vector<OdUInt8> bytes;
  ListBytes& rl(OdUInt32 v)
  {
    for (int i = 0; i < 4; ++i) bytes.push_back(OdUInt8(v >> (8 * i)));
    return *this;
  }
  ListBytes& rs(OdUInt16 v)
  {
    bytes.push_back(OdUInt8(v));
    bytes.push_back(OdUInt8(v >> 8));
    return *this;
  }
  ListBytes& text(const std::string& t)
  {
    rl(OdUInt32(t.size()));
    bytes.insert(bytes.end(), t.begin(), t.end());
    return *this;
  }
  // One entry of the feature index, flag and reference count given.
  ListBytes& entry(const std::string& file, OdUInt32 feature, OdUInt16 graphics = 1)
  {
    return text(file).text("").text("").text("").rl(feature).rl(0x12345678).rl(1000).rs(graphics).rl(1);
  }
};

std::string faultOf(const ListBytes& list) { return odDwgFileDependencyListFault(list.bytes.data(), list.bytes.size()); }

TEST(FileDependencyCheck, CountsAndIndicesAreCheckedAgainstTheBytes)
{
  ListBytes whole;
  // Another writer's affects-graphics value of 0x5000 is a value like 0 and 1.
  whole.rl(2).text("Acad:Text").text("Acad:XRef").rl(2).entry("txt.shx", 0).entry("site.dwg", 1, 0x5000);
  EXPECT_EQ("", faultOf(whole));
  ListBytes filled = whole;
  filled.bytes.resize(filled.bytes.size() + 40, 0);  // the zero fill of the page
  EXPECT_EQ("", faultOf(filled));

  struct Case
  {
    const char* what;
    ListBytes list;
    const char* fault;  // the start of the fault text
  };
  ListBytes tooManyFeatures, tooManyEntries, longName, badIndex, trailing, cut;
  tooManyFeatures.rl(0x95D5C9D1).text("Acad:Text");
  tooManyEntries.rl(1).text("Acad:Text").rl(1000).entry("txt.shx", 0);
  longName.rl(1).rl(5000).bytes.push_back('A');
  badIndex.rl(1).text("Acad:Text").rl(1).entry("txt.shx", 1);
  trailing = whole;
  trailing.bytes.push_back(7);
  cut = whole;
  cut.bytes.resize(cut.bytes.size() - 3);
  const Case cases[] = {
      {"a feature count of billions", tooManyFeatures, "the feature names at byte 4"},
      {"more entries than bytes", tooManyEntries, "the entries at byte"},
      {"a name longer than the section", longName, "a feature name at byte 8"},
      {"a feature index past the features", badIndex, "entry 0 names feature 1 of 1"},
      {"bytes after the list", trailing, "bytes past the list"},
      {"a list cut short", cut, "a reference count at byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string fault = faultOf(c.list);
    EXPECT_EQ(0u, fault.find(c.fault)) << fault;
  }
}

class FileDependencyStrictLoad : public DwgWriterTest
{
};

// The original program's files and our saves of every paged release read strictly: no section
// fault (the strict sweeps run the same check over every sample).
TEST_F(FileDependencyStrictLoad, GenuineFilesAndOurSavesHoldTheirLists)
{
  MC_REQUIRE_DATA();
  int checked = 0;
  for (const char* folder : {"dwg/r2004", "dwg/r2007", "dwg/r2010"}) {
    const std::vector<std::string> files = r18SampleFiles(folder);
    for (size_t i = 0; i < files.size() && i < 3; ++i) {
      SCOPED_TRACE(files[i]);
      DwgBytes bytes = dwgFileBytes(files[i]);
      RealDb genuine(false);
      std::vector<DwgStrictMismatch> mismatches;
      ASSERT_EQ(eOk, dwgStrictLoad(genuine.db(), bytes, mismatches));
      for (const DwgStrictMismatch& m : mismatches)
        EXPECT_NE("section", m.part) << m.className;
      for (OdInt32 release : {25, 27, 29}) {
        DwgBytes saved = dwgSave(genuine.db(), release);
        RealDb back(false);
        std::vector<DwgStrictMismatch> ours;
        ASSERT_EQ(eOk, dwgStrictLoad(back.db(), saved, ours));
        for (const DwgStrictMismatch& m : ours) EXPECT_NE("section", m.part) << release << ": " << m.className;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}
}  // namespace
