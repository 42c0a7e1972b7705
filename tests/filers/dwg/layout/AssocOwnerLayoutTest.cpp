// The owner reference of the associative objects (the classes AcDbAssoc*: actions, their bodies,
// dependencies, networks) read from the bits of each record's handle stream, in the original
// program's files of the data folder and in the same drawing saved by us in its own release:
// the reference's code (4 absolute, 6 / 8 the object's handle + / - 1, 10 / 12 + / - an offset)
// and the owner it names. What differs is a row of the table of known differences (file,
// handle, reason); a row that no longer happens fails too.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/layout/SolidRecordFields.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/paged2007/R21FileTestSupport.h"

namespace
{
struct OwnerReference
{
  std::string className;
  int code = -1;
  OdUInt64 owner = 0;  // the owner's handle the code gives
};

// Each record's data (the bytes after the size) and where its handle stream starts, by handle.
struct OwnerRecord
{
  DwgBytes data;
  OdUInt64 handleStart = 0;
};

std::map<OdUInt64, OwnerRecord> ownerRecordsOf(DwgBytes bytes, OdInt32 release)
{
  std::map<OdUInt64, OwnerRecord> out;
  if (release == 23) {
    for (auto& r : dwgRecordsByHandle(dwgParse(bytes))) out[r.first].data = r.second;
  } else if (release == 25 || release == 29) {
    for (auto& r : solid_fields::r18Records(bytes, release == 29)) {
      OwnerRecord& o = out[r.first];
      o.data = r.second.data;
      if (release == 29 && r.second.handleBits <= 8 * o.data.size()) o.handleStart = 8 * o.data.size() - r.second.handleBits;
    }
  } else {
    R21Sections read(bytes);
    for (auto& r : read.records()) out[r.first].data = r.second;
  }
  return out;
}

// The owner reference of every associative object of the file, by handle: the class by the
// record's type number (the position in the file's classes plus 500), the owner the first
// reference of the handle stream.
std::map<OdUInt64, OwnerReference> associativeOwners(const DwgBytes& bytes, OdInt32 release)
{
  std::map<OdUInt64, OwnerReference> out;
  std::map<int, std::string> classNames;
  {
    DwgBytes copy = bytes;
    RealDb read(false);
    EXPECT_EQ(eOk, dwgReadInto(read.db(), copy));
    const OdRxDictionary& classes = OdDbDatabaseImpl::getImpl(read.db())->m_classDictionary;
    for (OdUInt32 id = 0; id < classes.entryCount(); ++id) {
      const std::string name = dwgNarrow(classes.keyOfId(id));
      if (name.rfind("AcDbAssoc", 0) == 0) classNames[int(500 + id)] = name;
    }
  }
  for (const auto& entry : ownerRecordsOf(bytes, release)) {
    const OwnerRecord& r = entry.second;
    if (r.data.empty()) continue;
    const OdBinaryData data = dwgBinary(r.data);
    OdStaticRxObject<OdDwgStream> s;
    s.openForReadBytes(data);
    try {
      int type = 0;
      OdUInt64 handleStart = r.handleStart;
      if (release == 29) {
        const int form = s.readBB();
        type = form == 0 ? s.readRawChar() : form == 1 ? s.readRawChar() + 0x1F0 : s.readRawShort();
      } else {
        type = s.readBitShort();
        handleStart = s.readRawLong();
      }
      const auto named = classNames.find(type);
      if (named == classNames.end()) continue;
      if (handleStart >= 8 * r.data.size()) throw OdError(eInvalidInput);
      OwnerReference& o = out[entry.first];
      o.className = named->second;
      s.seek(OdInt64(handleStart), 0);
      OdUInt64 value = 0;
      o.code = s.readHandleRefCode(value);
      const OdUInt64 self = entry.first;
      switch (o.code) {
      case 6: o.owner = self + 1; break;
      case 8: o.owner = self - 1; break;
      case 10: o.owner = self + value; break;
      case 12: o.owner = self - value; break;
      default: o.owner = value; break;
      }
    } catch (const OdError&) {
      ADD_FAILURE() << "record " << std::hex << entry.first << " runs past its end";
    }
  }
  return out;
}

// A difference known and kept: the file, the record's handle and the reason.
struct OwnerDifference
{
  const char* file;
  OdUInt64 handle;
  const char* reason;
};
// None today: every associative record's owner goes out in the form the original file gives it.
const std::vector<OwnerDifference> kOwnerDifferences = {};

class AssocOwnerLayout : public DwgWriterTest
{
};

TEST_F(AssocOwnerLayout, OwnersOfAssociativeObjectsTakeTheRelativeFormOfTheOriginalFiles)
{
  MC_REQUIRE_DATA();
  const std::vector<std::pair<const char*, OdInt32>> files = {
      {"dwg/r2000/Constraints.dwg", 23}, {"dwg/r2004/Constraints.dwg", 25}, {"dwg/r2004/Surface.dwg", 25},
      {"dwg/r2007/Constraints.dwg", 27}, {"dwg/r2010/Constraints.dwg", 29}};
  std::set<size_t> hit;
  int compared = 0;
  std::map<int, int> theirCodes;
  for (const auto& sample : files) {
    const std::string file = sample.first;
    SCOPED_TRACE(file);
    DwgBytes genuine = dwgFileBytes(mc_data_path(sample.first));
    ASSERT_FALSE(genuine.empty()) << file;
    DwgBytes ours;
    {
      DwgBytes copy = genuine;
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgReadInto(loaded.db(), copy)) << file;
      ASSERT_EQ(eOk, dwgErrorOf([&] { ours = dwgSave(loaded.db(), sample.second); }));
    }
    const std::map<OdUInt64, OwnerReference> theirs = associativeOwners(genuine, sample.second);
    const std::map<OdUInt64, OwnerReference> mine = associativeOwners(ours, sample.second);
    // Our reader takes the relative form back: each associative object keeps its owner.
    {
      DwgBytes copy = ours;
      RealDb reread(false);
      ASSERT_EQ(eOk, dwgReadInto(reread.db(), copy)) << file;
      for (const auto& entry : mine) {
        const OdDbObjectId id = reread.db()->idFromHandle(OdDbHandle(entry.first));
        const OdDbObjectPtr object = id.openObject();
        ASSERT_FALSE(object.isNull()) << std::hex << entry.first;
        EXPECT_EQ(entry.second.owner, OdUInt64(object->ownerId().getHandle())) << std::hex << entry.first;
      }
    }
    for (const auto& entry : theirs) {
      const auto at = mine.find(entry.first);
      if (at == mine.end()) continue;
      ++compared;
      ++theirCodes[entry.second.code];
      const OwnerReference& g = entry.second;
      const OwnerReference& o = at->second;
      EXPECT_EQ(g.owner, o.owner) << std::hex << entry.first << " " << g.className;
      if (g.code == o.code) continue;
      bool known = false;
      for (size_t i = 0; i < std::size(kOwnerDifferences); ++i)
        if (file == std::string("dwg/") + kOwnerDifferences[i].file && entry.first == kOwnerDifferences[i].handle) {
          hit.insert(i);
          known = true;
        }
      if (!known)
        ADD_FAILURE() << "{\"" << file << "\", 0x" << std::hex << entry.first << "}: " << g.className << " code "
                      << std::dec << g.code << " in the file, " << o.code << " in ours";
    }
  }
  for (size_t i = 0; i < std::size(kOwnerDifferences); ++i)
    if (!hit.count(i))
      ADD_FAILURE() << "known difference no longer happens: " << kOwnerDifferences[i].file << " " << std::hex << kOwnerDifferences[i].handle;
  std::printf("%d associative records compared; codes in the files:", compared);
  for (const auto& c : theirCodes) std::printf(" %d x%d", c.first, c.second);
  std::printf("\n");
  EXPECT_GT(compared, 0);
}
}  // namespace
