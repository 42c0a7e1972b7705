// The extended data of DWG saves read by a decoder of its own, item by item in the form the
// release gives it: every item's code is one the format knows, every application's items fill
// exactly the size its record states.
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdResBuf.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/paged2007/R21FileTestSupport.h"

namespace
{
// The item codes of each application of an object's extended data, in order; a code the
// form does not know, or items that do not fill their size, end the list with a failure.
typedef std::vector<std::vector<int>> ItemCodes;

// The items of one application's data: RC code less 1000, then the value; texts (1000) are
// RC length, RS code page and the bytes before 2007, RS length and UTF-16 units from then on.
std::vector<int> decodeItems(const OdUInt8* p, size_t size, bool wide, std::string& fault)
{
  std::vector<int> codes;
  size_t at = 0;
  while (at < size) {
    const int code = 1000 + p[at++];
    codes.push_back(code);
    size_t value = 0;
    if (code == 1000) {
      if (wide) {
        if (at + 2 > size) break;
        value = 2 + 2 * size_t(p[at] | (p[at + 1] << 8));
      } else {
        if (at + 1 > size) break;
        value = 3 + p[at];
      }
    } else if (code == 1004) {
      value = 1 + (at < size ? p[at] : 0);
    } else if (code == 1002) {
      value = 1;
    } else if (code == 1003 || code == 1005) {
      value = 8;
    } else if (code >= 1010 && code <= 1013) {
      value = 24;
    } else if (code >= 1040 && code <= 1042) {
      value = 8;
    } else if (code == 1070) {
      value = 2;
    } else if (code == 1071) {
      value = 4;
    } else {
      fault = "unknown item code " + std::to_string(code);
      return codes;
    }
    at += value;
  }
  if (at != size) fault = "items end at " + std::to_string(at) + " of " + std::to_string(size);
  return codes;
}

// The data of the record at AT of a 2010 file: after its size the size of its handles' stream
// in bits (a modular char the size does not count), then the data and its CRC. Empty, with a
// failure, when the record runs past the end or its CRC does not match.
DwgBytes record2010(const DwgFileBytes& file, size_t at)
{
  size_t pos = at;
  const OdUInt32 size = dwgRecordSize(file, pos);
  const OdUInt8* cursor = file.bytes.data() + pos;
  const OdUInt8* end = file.bytes.data() + file.bytes.size();
  OdUInt64 handleBits = 0;
  try {
    odDwgReadModularChar(cursor, end, handleBits);
  } catch (const OdError&) {
    ADD_FAILURE() << "record at " << at << " ends in its handles' size";
    return DwgBytes();
  }
  pos = size_t(cursor - file.bytes.data());
  if (!file.has(pos, size_t(size) + 2)) {
    ADD_FAILURE() << "record at " << at << " of " << size << " bytes runs past the end";
    return DwgBytes();
  }
  EXPECT_EQ(file.rs(pos + size), dwgCrc16(0xC0C1, file.bytes, at, pos - at + size)) << "CRC of the record at " << at;
  return file.slice(pos, size);
}

// The extended data of every record of a file of R13 to 2010, as stored: by handle, each
// application's handle and data bytes in order.
typedef std::vector<std::pair<OdUInt64, DwgBytes>> StoredData;
std::map<OdUInt64, StoredData> storedData(DwgBytes bytes, OdInt32 release, bool theirs)
{
  DwgFileBytes objects, handles;
  if (release == 27) {
    EXPECT_EQ(eOk, dwgErrorOf([&] {
      R21Sections file(bytes);
      objects.bytes = file.section(u"AcDb:AcDbObjects");
      handles.bytes = file.section(u"AcDb:Handles");
    }));
  } else if (release <= 23) {
    DwgWrittenFile file = dwgParse(bytes);
    objects.bytes = bytes;
    handles.bytes = file.slice(file.locators[2].seeker, file.locators[2].size);
  } else {
    R18ReadFile read(bytes);
    EXPECT_EQ(eOk, read.readAll());
    objects.bytes = read.sectionBytes("AcDb:AcDbObjects");
    handles.bytes = read.sectionBytes("AcDb:Handles");
  }
  std::map<OdUInt64, StoredData> out;
  for (const auto& entry : dwgObjectMap(handles, 0, handles.bytes.size(), nullptr, theirs)) {
    if (entry.second < 0 || size_t(entry.second) >= objects.bytes.size()) continue;
    const DwgBytes record =
        release >= 29 ? record2010(objects, size_t(entry.second)) : dwgRecordAt(objects, size_t(entry.second));
    if (record.empty()) continue;
    const OdBinaryData data = dwgBinary(record);
    OdStaticRxObject<OdDwgStream> s;
    s.openForReadBytes(data);
    StoredData items;
    try {
      if (release >= 29) {
        const int form = s.readBB();  // type
        if (form == 2) s.readRawShort();
        else s.readRawChar();
      } else {
        s.readBitShort();  // type
      }
      if (release >= 23 && release <= 27) s.readRawLong();  // size in bits
      s.readHandle();
      for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
        const OdUInt64 application = s.readHandle();
        DwgBytes item(size);
        s.readBytes(item.data(), size);
        items.emplace_back(application, item);
      }
    } catch (const OdError&) {
      ADD_FAILURE() << "record of handle " << entry.first << " ends in its extended data";
    }
    if (!items.empty()) out[entry.first] = items;
  }
  return out;
}

// The items of every object of a 2000 or 2004 save, by handle; data with faults is named in faults.
std::map<OdUInt64, ItemCodes> savedItems(const DwgBytes& saved, OdInt32 release, std::vector<std::string>& faults)
{
  std::map<OdUInt64, ItemCodes> out;
  for (const auto& object : storedData(saved, release, false))
    for (const auto& application : object.second) {
      std::string fault;
      out[object.first].push_back(decodeItems(application.second.data(), application.second.size(), false, fault));
      if (!fault.empty()) faults.push_back(std::to_string(object.first) + ": " + fault);
    }
  return out;
}

// The code pages the texts of the stored data name (the two bytes after each text's length,
// most significant first), with a failure for data that does not decode.
std::set<int> textCodePages(const std::map<OdUInt64, StoredData>& data, int& items)
{
  std::set<int> pages;
  for (const auto& object : data)
    for (const auto& application : object.second) {
      const DwgBytes& x = application.second;
      std::string fault;
      const std::vector<int> codes = decodeItems(x.data(), x.size(), false, fault);
      EXPECT_TRUE(fault.empty()) << "object " << object.first << ": " << fault;
      items += int(codes.size());
      size_t at = 0;
      for (int code : codes) {
        if (code == 1000 && at + 4 <= x.size()) pages.insert((x[at + 2] << 8) | x[at + 3]);
        at += code == 1000 ? 4 + x[at + 1]
              : code == 1004 ? 2 + x[at + 1]
              : code == 1002 ? 2
              : code == 1003 || code == 1005 || (code >= 1040 && code <= 1042) ? 9
              : code >= 1010 && code <= 1013 ? 25
              : code == 1070 ? 3
              : 5;
      }
    }
  return pages;
}

class ExtendedDataLayout : public DwgWriterTest
{
};

// Each of the original program's files in the folders that loads and carries extended data:
// its path, its release, its stored data and that of its save in its own release. The number
// of such files.
template <class Each>
int forEachGenuineFile(const std::vector<const char*>& folders, Each each)
{
  int files = 0;
  for (const char* folder : folders) {
    for (const std::string& path : mc_sample_paths({folder}, {".dwg"})) {
      SCOPED_TRACE(path);
      DwgBytes input = dwgFileBytes(path);
      RealDb loaded(false);
      const OdResult read = dwgReadInto(loaded.db(), input);
      if (!MC_LOADED_OR_REFUSED(path, read == eOk, "code " + std::to_string(int(read)))) continue;
      const OdInt32 release = loaded.db()->originalFileVersion();
      const std::map<OdUInt64, StoredData> theirs = storedData(input, release, true);
      if (theirs.empty()) continue;
      ++files;
      DwgBytes saved;
      EXPECT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), release); }));
      if (!saved.empty()) each(path, release, theirs, storedData(saved, release, false));
    }
  }
  return files;
}

// The original program's files of R13 to 2004 that carry extended data: their items decode in
// the form our saves are checked in (code byte, then the value: texts with a length byte and a
// code page, handles of 8 bytes, points of three doubles), and the saves in their own release
// give the texts the code page the original gives them.
TEST_F(ExtendedDataLayout, GenuineFilesHoldTheFormOfOurSaves)
{
  MC_REQUIRE_DATA();
  int theirItems = 0, ourItems = 0;
  const int files = forEachGenuineFile(
      {"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004"},
      [&](const std::string&, OdInt32 release, const std::map<OdUInt64, StoredData>& theirs,
          const std::map<OdUInt64, StoredData>& ours) {
        const std::set<int> theirPages = textCodePages(theirs, theirItems);
        const std::set<int> ourPages = textCodePages(ours, ourItems);
        // R13's own files name no code page (0) in some texts; ours name the drawing's in all.
        if (release == 19 && theirPages == std::set<int>({0, 30})) {
          EXPECT_EQ(std::set<int>{30}, ourPages);
          return;
        }
        EXPECT_EQ(theirPages, ourPages);
      });
  std::printf("%d files: %d items of theirs and %d of our saves decoded\n", files, theirItems, ourItems);
  EXPECT_GT(files, 10);
}

// The original program's files of 2007 and 2010 that carry extended data: every item decodes
// in the form of those releases (texts of an RS length and UTF-16 units, no code page), and
// the save in the file's own release gives each object the same applications with the same
// items, code by code.
TEST_F(ExtendedDataLayout, Genuine2007And2010FilesHoldTheFormOfOurSaves)
{
  MC_REQUIRE_DATA();
  // The objects whose extended data the save does not carry, with why: the database colour's
  // marker of an R2000 save is taken into the colour on loading; efc and f02 are layers that
  // stand only for annotation scales, which the read drops (the sample's DXF twin holds
  // neither either), so they are not in the save at all.
  std::set<std::pair<std::string, OdUInt64>> expectedWithout = {
      {"r2007/sample_AC1021.dwg", 0x996}, {"r2007/sample_AC1021.dwg", 0xefc}, {"r2007/sample_AC1021.dwg", 0xf02}};
  int theirItems = 0, ourItems = 0, objects = 0, without = 0;
  const auto decoded = [](const std::map<OdUInt64, StoredData>& data, int& items) {
    std::map<OdUInt64, std::vector<std::pair<OdUInt64, std::vector<int>>>> out;
    for (const auto& object : data)
      for (const auto& application : object.second) {
        std::string fault;
        const std::vector<int> codes = decodeItems(application.second.data(), application.second.size(), true, fault);
        EXPECT_TRUE(fault.empty()) << "object " << std::hex << object.first << ": " << fault;
        items += int(codes.size());
        out[object.first].emplace_back(application.first, codes);
      }
    return out;
  };
  const int files = forEachGenuineFile(
      {"dwg/r2007", "dwg/r2010"},
      [&](const std::string& path, OdInt32 release, const std::map<OdUInt64, StoredData>& theirs,
          const std::map<OdUInt64, StoredData>& ours) {
        ASSERT_GE(release, 27);
        const std::string file = path.substr(path.size() < 23 ? 0 : path.size() - 23);
        const auto theirCodes = decoded(theirs, theirItems);
        const auto ourCodes = decoded(ours, ourItems);
        for (const auto& object : theirCodes) {
          auto found = ourCodes.find(object.first);
          if (found == ourCodes.end()) {
            ++without;
            EXPECT_EQ(1u, expectedWithout.erase({file, object.first}))
                << file << " object " << std::hex << object.first << ": its extended data is not in the save";
            continue;
          }
          ++objects;
          EXPECT_EQ(object.second, found->second) << "object " << std::hex << object.first;
        }
      });
  std::printf("%d files: %d items of theirs and %d of our saves decoded, %d objects compared, %d without "
              "extended data in the save\n",
              files, theirItems, ourItems, objects, without);
  EXPECT_GT(files, 5);
  for (const auto& row : expectedWithout)
    ADD_FAILURE() << row.first << " object " << std::hex << row.second << " now keeps its extended data: drop its row";
}

// The visual styles of a 2007 file keep the mark of a later release's object that they carry
// there; a save as 2004 gives each style that mark once (the kept one is not doubled), and
// loading that save takes it out again.
TEST_F(ExtendedDataLayout, AKeptVisualStyleMarkIsWrittenOnceInAnOlderSave)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_dir() + "/dwg/r2007/Line.dwg";
  DwgBytes input = dwgFileBytes(path);
  RealDb loaded(false);
  MC_REQUIRE_LOADED(path, dwgReadInto(loaded.db(), input) == eOk, "load");
  const std::map<OdUInt64, StoredData> theirs = storedData(input, 27, true);
  DwgBytes saved;
  ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), 25); }));
  const std::map<OdUInt64, StoredData> ours = storedData(saved, 25, false);
  const auto isStyle = [](OdDbDatabase* db, OdUInt64 handle) {
    OdDbObjectPtr object = db->idFromHandle(OdDbHandle(handle)).openObject();
    return !object.isNull() && object->isA()->getDxfClassName() == OdString(OD_T("VISUALSTYLE"));
  };
  int styles = 0;
  for (const auto& object : theirs) {
    if (!isStyle(loaded.db(), object.first)) continue;
    ++styles;
    auto found = ours.find(object.first);
    ASSERT_NE(found, ours.end()) << std::hex << object.first;
    ASSERT_EQ(1u, found->second.size());
    std::string fault;
    const DwgBytes& items = found->second[0].second;
    EXPECT_EQ(std::vector<int>({1000, 1070}), decodeItems(items.data(), items.size(), false, fault))
        << std::hex << object.first;
    EXPECT_TRUE(fault.empty()) << fault;
  }
  EXPECT_EQ(24, styles);
  RealDb back(false);
  ASSERT_EQ(eOk, dwgReadInto(back.db(), saved));
  for (const auto& object : theirs) {
    if (!isStyle(back.db(), object.first)) continue;
    OdDbObjectPtr style = back.db()->idFromHandle(OdDbHandle(object.first)).openObject();
    const OdResBufPtr data = style->xData(OD_T("ACAD"));
    EXPECT_TRUE(data.isNull() || data->next().isNull()) << std::hex << object.first;
  }
}

// The samples with extended data of R12 and older DXF, of later DXF and of DWG saved as 2000
// and 2004: every item decodes in the release's form.
TEST_F(ExtendedDataLayout, SavedItemsDecodeInTheReleasesForm)
{
  MC_REQUIRE_DATA();
  int objects = 0;
  for (const char* sample : {"dxf/ascii/r12/example_r12.dxf", "dxf/ascii/r14/example_r14.dxf",
                             "dxf/binary/sample_AC1018_binary.dxf", "dwg/r2000/sample_AC1015.dwg",
                             "dwg/r2004/example_2004.dwg"}) {
    SCOPED_TRACE(sample);
    DwgBytes input = dwgFileBytes(mc_data_path(sample));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
    for (OdInt32 release : {23, 25}) {
      SCOPED_TRACE(release);
      DwgBytes saved;
      ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), release); }));
      std::vector<std::string> faults;
      const std::map<OdUInt64, ItemCodes> items = savedItems(saved, release, faults);
      for (const std::string& fault : faults) ADD_FAILURE() << "record " << fault;
      objects += int(items.size());
    }
  }
  EXPECT_GT(objects, 0);
}
}  // namespace
