// The proxy records of our DWG saves read by a decoder of their own: in every R2000 and 2004
// save of every sample, a record filed as a proxy entity or object names a class of the file's
// class list (by number and, from 2004, by name), its graphics and its data lie inside the
// data part its size states, and its references fill the rest of the record.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"

namespace
{
// The class list of a classes section body: C++ class name by number.
std::map<OdUInt32, std::string> classList(const DwgBytes& body, OdInt32 release)
{
  std::map<OdUInt32, std::string> out;
  if (body.empty()) return out;
  const OdBinaryData data = dwgBinary(body);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  const OdUInt64 end = OdUInt64(body.size() - 1) * 8;
  if (release > 23) {
    s.readInt32();
    s.readBool();
  }
  while (s.tellBits() < end) {
    const OdUInt32 number = s.readBitShort();
    s.readBitShort();
    s.readString();
    const OdString name = s.readString();
    s.readString();
    s.readBool();
    s.readBitShort();
    if (release > 23)
      for (int i = 0; i < 5; ++i) s.readInt32();
    out[number] = dwgNarrow(name);
  }
  return out;
}

// The fault of one record filed as a proxy (type 498 an entity, 499 an object), or empty.
std::string proxyFault(const DwgBytes& record, OdInt32 release, const std::map<OdUInt32, std::string>& classes,
                       int& proxies)
{
  const OdBinaryData data = dwgBinary(record);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  try {
    const OdUInt16 type = s.readBitShort();
    if (type != 498 && type != 499) return std::string();
    ++proxies;
    const OdUInt64 dataBits = s.readRawLong();
    if (dataBits > OdUInt64(record.size()) * 8) return "data size " + std::to_string(dataBits) + " bits past the record";
    s.readHandle();
    for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
      s.readHandle();
      std::vector<OdUInt8> skipped(size);
      s.readBytes(skipped.data(), size);
    }
    if (type == 498) {
      if (s.readBool()) {
        const OdUInt32 size = s.readRawLong();
        if (s.tellBits() + OdUInt64(size) * 8 > dataBits)
          return "graphics of " + std::to_string(size) + " bytes past the data part";
        // The graphics start with their own size.
        std::vector<OdUInt8> graphics(size);
        s.readBytes(graphics.data(), size);
        const OdUInt32 own = size < 4 ? 0 : OdUInt32(graphics[0] | (graphics[1] << 8) | (graphics[2] << 16) |
                                                      (OdUInt32(graphics[3]) << 24));
        if (own != size) return "graphics state " + std::to_string(own) + " bytes, hold " + std::to_string(size);
      }
      s.readBB();  // space
      s.readInt32();  // reactors
      if (release > 23) s.readBool();  // no extension dictionary
      if (release <= 23 && !s.readBool()) {
      }  // links implied or in the references
      const OdUInt16 color = s.readBitShort();
      if (release > 23) {
        if ((color & 0x8000) && !(color & 0x4000)) s.readInt32();
        if (color & 0x2000) s.readInt32();
      }
      s.readDouble();  // linetype scale
      s.readBB();       // linetype
      s.readBB();       // plot style
      s.readBitShort();   // visibility
      s.readRawChar();    // line weight
    } else {
      s.readInt32();  // reactors
      if (release > 23) s.readBool();
    }
    const OdUInt32 number = OdUInt32(s.readInt32());
    const auto found = classes.find(number);
    if (found == classes.end()) return "class number " + std::to_string(number) + " not in the class list";
    if (release > 23) {
      const std::string name = dwgNarrow(s.readString());
      if (name != "cn:" + found->second) return "class name " + name + " for " + found->second;
    }
    s.readInt32();  // version
    if (s.readBool()) {
      s.readInt32();
      if (OdUInt32(s.readInt32()) != number) return "the DXF-coded data repeats another class number";
    }
    if (s.tellBits() > dataBits) return "head ends at bit " + std::to_string(s.tellBits()) + " past the data part";
    // The references follow the data part and fill the record up to its last byte.
    s.seek(OdInt64(dataBits), kOdSeekFromStart);
    const OdUInt64 end = OdUInt64(record.size()) * 8;
    while (s.tellBits() + 8 <= end) {
      const OdUInt8 head = s.readRawChar();
      const int code = head >> 4, counter = head & 0x0F;
      if (counter > 8 || (code != 0 && code != 2 && code != 3 && code != 4 && code != 5 && code != 6 && code != 8 &&
                          code != 10 && code != 12))
        return "reference head " + std::to_string(head) + " at bit " + std::to_string(s.tellBits() - 8);
      if (s.tellBits() + 8 * OdUInt64(counter) > end) return "a reference runs past the record";
      for (int i = 0; i < counter; ++i) s.readRawChar();
    }
  } catch (const OdError&) {
    return "the record ends inside its head";
  }
  return std::string();
}

class ProxyRecordLayout : public DwgWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(ProxyRecordLayout, ProxyRecordsOfSavesAgreeWithTheirBytes)
{
  MC_REQUIRE_SAMPLE(GetParam());
  DwgBytes input = dwgFileBytes(mc_data_path(GetParam()));
  RealDb loaded(false);
  const OdResult read = input.empty() ? eCantOpenFile : dwgReadInto(loaded.db(), input);
  MC_REQUIRE_LOADED(GetParam(), read == eOk, "code " + std::to_string(int(read)));
  int proxies = 0;
  for (OdInt32 release : {23, 25}) {
    SCOPED_TRACE(release);
    DwgBytes saved;
    ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), release); }));
    DwgFileBytes objects, handles;
    DwgBytes classBody;
    if (release == 23) {
      DwgWrittenFile file = dwgParse(saved);
      classBody = file.framedBody(file.locators[1].seeker, kDwgClassesSentinel);
      objects.bytes = saved;
      handles.bytes = file.slice(file.locators[2].seeker, file.locators[2].size);
    } else {
      R18ReadFile file(saved);
      ASSERT_EQ(eOk, file.readAll());
      DwgFileBytes section;
      section.bytes = file.sectionBytes("AcDb:Classes");
      DwgWrittenFile framed;
      framed.bytes = section.bytes;
      classBody = framed.framedBody(0, kDwgClassesSentinel);
      objects.bytes = file.sectionBytes("AcDb:AcDbObjects");
      handles.bytes = file.sectionBytes("AcDb:Handles");
    }
    const std::map<OdUInt32, std::string> classes = classList(classBody, release);
    for (const auto& entry : dwgObjectMap(handles, 0, handles.bytes.size())) {
      if (entry.second < 0 || size_t(entry.second) >= objects.bytes.size()) {
        ADD_FAILURE() << "record of handle " << entry.first << " at " << entry.second << " outside the objects";
        continue;
      }
      const std::string fault = proxyFault(dwgRecordAt(objects, size_t(entry.second)), release, classes, proxies);
      EXPECT_TRUE(fault.empty()) << "proxy record of handle " << entry.first << ": " << fault;
    }
  }
  std::printf("%d proxy records\n", proxies);
}

INSTANTIATE_TEST_SUITE_P(Samples, ProxyRecordLayout, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());
}  // namespace
