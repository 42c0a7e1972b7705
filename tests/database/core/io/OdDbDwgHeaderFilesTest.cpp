// The header record of real R13, R14, R2000 and 2004 drawings, read through the field table with
// a bit-stream filer: reading must end exactly at the end of the header section, and
// writing the values back must give the section's bits again.
#include <gtest/gtest.h>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbHandle.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/database/core/support/DwgBitFiler.h"
#include "tests/database/core/support/DwgR2004Sections.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

namespace
{
std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

OdUInt32 rl(const std::string& bytes, size_t at)
{
  return OdUInt32(OdUInt8(bytes[at])) | OdUInt32(OdUInt8(bytes[at + 1])) << 8 | OdUInt32(OdUInt8(bytes[at + 2])) << 16 |
         OdUInt32(OdUInt8(bytes[at + 3])) << 24;
}

const unsigned char kHeaderSentinel[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                           0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};

// The header record of a 2004 file: the section after its sentinel and size.
std::string headerData2004(const std::string& file)
{
  std::string section = dwgR2004HeaderSection(file);
  if (section.size() < 20 || std::memcmp(section.data(), kHeaderSentinel, 16) != 0) return std::string();
  OdUInt32 size = rl(section, 16);
  if (20 + size > section.size()) return std::string();
  return section.substr(20, size);
}

// The header section's data of an R13 to R2000 file (empty when the file has none).
std::string headerData(const std::string& file)
{
  if (file.size() < 0x19 + 9) return std::string();
  OdUInt32 count = rl(file, 0x15);
  for (OdUInt32 i = 0; i < count; ++i) {
    size_t record = 0x19 + 9 * i;
    if (file[record] != 0) continue;
    OdUInt32 seeker = rl(file, record + 1);
    if (seeker + 20 > file.size() || std::memcmp(file.data() + seeker, kHeaderSentinel, 16) != 0) return std::string();
    OdUInt32 size = rl(file, seeker + 16);
    if (seeker + 20 + size > file.size()) return std::string();
    return file.substr(seeker + 20, size);
  }
  return std::string();
}

std::vector<std::string> sampleFiles()
{
  std::vector<std::string> files;
  for (const char* folder : {"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004"}) {
    std::string path = mc_data_path(folder);
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.' && mc_has_extension(entry->d_name, {".dwg"})) files.push_back(path + "/" + entry->d_name);
      closedir(dir);
    }
  }
  return files;
}
}  // namespace

TEST(DwgHeaderFiles, Record2010FillsItsDataStringAndReferenceStreams)
{
  MC_REQUIRE_DATA();
  std::string folder = mc_data_path("dwg/r2010");
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' && mc_has_extension(entry->d_name, {".dwg"})) files.push_back(folder + "/" + entry->d_name);
    closedir(dir);
  }
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    std::string section = dwgR2004HeaderSection(readAll(path));
    ASSERT_GE(section.size(), 28u) << path;
    ASSERT_EQ(0, std::memcmp(section.data(), kHeaderSentinel, 16)) << path;
    // Size, the high size word of 2010 files, then the data's size in bits, counted from that
    // size word itself.
    const OdUInt32 bits = rl(section, 24) - 32;
    std::string data = section.substr(28, rl(section, 16) - 12);
    OdDbDatabasePtr db = coreNewDatabase();
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
    OdStaticRxObject<DwgBitFiler> reader(db.get(), 29, data);
    ASSERT_TRUE(reader.useStringStream(bits)) << path;
    reader.useHandleStream(bits);
    OdDbDimBlockNames names;
    ASSERT_NO_THROW(odDbReadDwgHeader(impl, &reader, names)) << path;
    // The data ends where the strings begin, the strings fill their stream, and the
    // references fill what follows, up to the last 16 bits the section size covers.
    EXPECT_EQ(reader.stringStreamStart(), reader.bitPosition()) << path;
    EXPECT_EQ(reader.stringStreamEnd(), reader.stringPosition()) << path;
    EXPECT_EQ(data.size() * 8 - 16, reader.handlePosition()) << path;
    EXPECT_NEAR(37.795, impl->getLATITUDE(), 1e-9) << path;
    EXPECT_EQ(-8000, impl->getTIMEZONE()) << path;
    EXPECT_GT(impl->getLTSCALE(), 0.0) << path;
    EXPECT_FALSE(impl->m_namedObjectsDictionaryId.isNull()) << path;
  }
}

TEST(DwgHeaderFiles, RecordOfEveryR13ToR2004SampleEndsAtItsSectionEnd)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = sampleFiles();
  ASSERT_GT(files.size(), 10u);
  for (const std::string& path : files) {
    std::string file = readAll(path);
    OdInt32 version = odDbReleaseCode(file.substr(0, 6).c_str());
    std::string data = version == 25 ? headerData2004(file) : headerData(file);
    ASSERT_FALSE(data.empty()) << path;

    OdDbDatabasePtr db = coreNewDatabase();
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
    OdStaticRxObject<DwgBitFiler> reader(db.get(), version, data);
    OdDbDimBlockNames names;
    // The database's reading takes the closing block along.
    ASSERT_NO_THROW(odDbReadDwgHeader(impl, &reader, names)) << path;
    EXPECT_GT(impl->getLTSCALE(), 0.0) << path;
    EXPECT_GT(impl->getTEXTSIZE(), 0.0) << path;
    EXPECT_FALSE(impl->m_tableIds[kBlockTable].isNull()) << path;
    EXPECT_FALSE(impl->m_namedObjectsDictionaryId.isNull()) << path;

    if (version == 19) {
      // The one R13 sample carries 80 bits after the record that the record and its closing
      // block (written from R14 on) leave unread.
      EXPECT_LE((reader.bitPosition() + 7) / 8, data.size()) << path;
    } else {
      // Some writers pad the section with one more byte.
      const size_t consumed = size_t((reader.bitPosition() + 7) / 8);
      EXPECT_LE(consumed, data.size()) << path;
      EXPECT_LE(data.size() - consumed, 1u) << path << " bits " << reader.bitPosition();
    }
    if (version <= 21) continue;  // R13 and R14 records hold host settings the database drops

    // The dictionary rows are written from the named-objects dictionary: give the second
    // database the dictionaries the file names, then read the record again and write it.
    OdDbDatabasePtr copy = coreNewDatabase();
    OdDbDatabaseImpl* copyImpl = OdDbDatabaseImpl::getImpl(copy.get());
    OdSmartPtr<OdDbDictionary> root = OdDbDictionary::createObject();
    copy->addObject(root.get(), OdDbObjectId(), impl->m_namedObjectsDictionaryId.getHandle());
    const struct { OdDbDictionaryIndex index; const char16_t* name; } dictionaries[] = {
        {kGroupDict, u"ACAD_GROUP"}, {kMLineStyleDict, u"ACAD_MLINESTYLE"}, {kLayoutDict, u"ACAD_LAYOUT"},
        {kPlotSettingsDict, u"ACAD_PLOTSETTINGS"}, {kPlotStyleNameDict, u"ACAD_PLOTSTYLENAME"},
        {kMaterialDict, u"ACAD_MATERIAL"}, {kColorDict, u"ACAD_COLOR"}};
    for (const auto& entry : dictionaries) {
      OdDbObjectId id = impl->m_dictionaryIds[entry.index];
      if (id.isNull()) continue;
      OdSmartPtr<OdDbDictionary> child = OdDbDictionary::createObject();
      copy->addObject(child.get(), root->objectId(), id.getHandle());
      root->setAt(OdString(entry.name), child.get());
    }
    OdStaticRxObject<DwgBitFiler> again(copy.get(), version, data);
    odDbReadDwgHeader(copyImpl, &again, names);

    // The values written back give the same bits.
    OdStaticRxObject<DwgBitFiler> writer(copy.get(), version);
    odDbWriteDwgFields(copy.get(), &writer);
    // The closing block (four BS, from 2004 on two BL and a bit) is written as constants.
    const size_t recordOps = writer.ops.size() - (version >= 24 ? 7 : 4);
    // The same fields in the same order, each with the same bits, except the fields the
    // database drops (from 2004 on: six int32 constants that files fill), written as 0.
    ASSERT_EQ(again.ops, writer.ops) << path;
    auto bitsOf = [](const DwgBitFiler& filer, size_t k, OdUInt64 end) {
      std::string text;
      OdUInt64 stop = k + 1 < filer.opStarts.size() ? filer.opStarts[k + 1] : end;
      for (OdUInt64 bit = filer.opStarts[k]; bit < stop; ++bit)
        text += char('0' + ((filer.bytes()[size_t(bit / 8)] >> (7 - bit % 8)) & 1));
      return text;
    };
    int dropped = 0, clipFrames = 0;
    for (size_t k = 0; k < recordOps; ++k) {
      std::string fromFile = bitsOf(again, k, again.bitPosition());
      std::string fromDatabase = bitsOf(writer, k, writer.bitPosition());
      if (fromFile == fromDatabase) continue;
      if (version > 23 && writer.ops[k] == '4' && fromDatabase == "10") {
        ++dropped;
        continue;
      }
      // XCLIPFRAME keeps only its lowest bit before 2010.
      if (version < 29 && writer.ops[k] == '1' && fromFile.size() == 8 && fromDatabase == "0000000" + fromFile.substr(7)) {
        ++clipFrames;
        continue;
      }
      ADD_FAILURE() << path << ": field " << k << " (" << writer.ops[k] << ") " << fromFile << " / " << fromDatabase;
      break;
    }
    EXPECT_LE(dropped, 6) << path;
    EXPECT_LE(clipFrames, 1) << path;
  }
}
