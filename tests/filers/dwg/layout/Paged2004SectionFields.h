// Our 2004 saves read back section by section in the layout the format gives: the small
// sections each in one page within its size, and the file-dependency list field by field with
// every count checked against the bytes the section holds.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"

namespace paged2004_fields
{
// A cursor over a section's bytes; a read past the end records the fault and gives zeros.
struct Fields
{
  explicit Fields(const DwgBytes& bytes) : data(bytes) {}
  const DwgBytes& data;
  size_t at = 0;
  std::string fault;

  bool has(size_t n)
  {
    if (at + n <= data.size()) return true;
    if (fault.empty()) fault = "read of " + std::to_string(n) + " bytes at " + std::to_string(at) + " past " + std::to_string(data.size());
    at = data.size();
    return false;
  }
  OdUInt32 rl()
  {
    if (!has(4)) return 0;
    const OdUInt32 v = odLe32(&data[at]);
    at += 4;
    return v;
  }
  OdUInt16 rs()
  {
    if (!has(2)) return 0;
    const OdUInt16 v = OdUInt16(data[at] | (data[at + 1] << 8));
    at += 2;
    return v;
  }
  // RL length, then that many 8-bit characters.
  std::string counted()
  {
    const OdUInt32 n = rl();
    if (!has(n)) return std::string();
    std::string s(data.begin() + long(at), data.begin() + long(at + n));
    at += n;
    return s;
  }
  // RS characters and terminator, then the characters and a zero.
  std::string terminated()
  {
    const OdUInt16 n = rs();
    if (n == 0 || !has(n)) return std::string();
    std::string s(data.begin() + long(at), data.begin() + long(at + n - 1));
    if (data[at + n - 1] != 0 && fault.empty()) fault = "text at " + std::to_string(at) + " not terminated";
    at += n;
    return s;
  }
  // What is left past the fields: zeros of a page's fill only.
  void expectEnd(const char* what)
  {
    EXPECT_TRUE(fault.empty()) << what << ": " << fault;
    for (size_t i = at; i < data.size(); ++i)
      if (data[i] != 0) {
        ADD_FAILURE() << what << ": bytes past the fields at " << at << " of " << data.size();
        break;
      }
  }
};

// The file-dependency list: RL feature count and counted feature names; RL entry count and
// per entry full name, found path, fingerprint and version texts, RL feature index (below the
// feature count), RL time stamp, RL file size, RS affects-graphics (0 or 1), RL reference count.
// The counts are checked against the bytes the section holds before they are walked.
struct DependencyEntry
{
  std::string feature;  // the name its index gives
  std::string fullFileName, foundPath, fingerprintGuid, versionGuid;
  OdUInt32 timeStamp = 0, fileSize = 0, referenceCount = 0;
  OdUInt16 affectsGraphics = 0;
};
struct DependencyList
{
  std::vector<std::string> features;
  std::vector<std::string> files;
  std::vector<std::string> foundPaths;  // one for each file
  std::vector<DependencyEntry> entries;
  size_t length = 0;  // the bytes the list takes
};
// A text of the list without its zero bytes: the names of the data folder's files are ASCII,
// held as 8-bit characters (2004), UTF-16 units (2007 on) or, by the original program for the
// Mac, 32-bit characters.
inline std::string withoutZeros(const std::string& text)
{
  std::string out;
  for (char c : text)
    if (c) out += c;
  return out;
}
inline DependencyList readDependencies(const DwgBytes& section, const std::string& file, bool theirs = false)
{
  SCOPED_TRACE(file);
  DependencyList list;
  Fields f(section);
  const OdUInt32 features = f.rl();
  EXPECT_LE(features, section.size() / 4) << "feature count";
  if (features > section.size() / 4) return list;
  for (OdUInt32 i = 0; i < features && f.fault.empty(); ++i) list.features.push_back(f.counted());
  const OdUInt32 entries = f.rl();
  // An entry holds at least four lengths, four values and a flag.
  EXPECT_LE(entries, section.size() / 34) << "entry count";
  if (entries > section.size() / 34) return list;
  for (OdUInt32 i = 0; i < entries && f.fault.empty(); ++i) {
    DependencyEntry e;
    e.fullFileName = withoutZeros(f.counted());
    e.foundPath = withoutZeros(f.counted());
    e.fingerprintGuid = withoutZeros(f.counted());
    e.versionGuid = withoutZeros(f.counted());
    const OdUInt32 feature = f.rl();
    EXPECT_LT(feature, features) << "feature index of entry " << i;
    if (feature < list.features.size()) e.feature = withoutZeros(list.features[feature]);
    e.timeStamp = f.rl();
    e.fileSize = f.rl();
    e.affectsGraphics = f.rs();
    // Other writers store more than 0 and 1 (the original program for the Mac gives 0x5000).
    if (!theirs) {
      EXPECT_LE(e.affectsGraphics, 1u) << "affects graphics of entry " << i;
    }
    e.referenceCount = f.rl();
    list.files.push_back(e.fullFileName);
    list.foundPaths.push_back(e.foundPath);
    list.entries.push_back(e);
  }
  list.length = f.at;
  if (!theirs) f.expectEnd("AcDb:FileDepList");
  return list;
}

// The small sections that a reader takes from one page each: every listed page of them in
// one, data within the page size.
inline void expectSinglePages(DwgBytes& file, const std::string& what)
{
  R18ReadFile read(file);
  ASSERT_EQ(eOk, read.readAll()) << what;
  for (OdUInt32 i = 0; i < read.controller.sectionCount(); ++i) {
    const OdDwgR18PagedStream* s = read.controller.section(i);
    const std::string name = r18Narrow(s->name());
    if (name != "AcDb:FileDepList" && name != "AcDb:AppInfo" && name != "AcDb:SummaryInfo" && name != "AcDb:Preview" &&
        name != "AcDb:VBAProject")
      continue;
    EXPECT_LE(s->pageRecordCount(), 1u) << what << ": " << name << " in " << s->pageRecordCount() << " pages";
    EXPECT_LE(read.sections[i].size(), s->pageSize()) << what << ": " << name;
  }
}

}  // namespace paged2004_fields
