// Every DXF file of the sample folder, text and binary, read through the read driver; the
// damaged ones with an audit. A file that fails, or a record type the kit has no class for,
// shows up in the output.
#include <gtest/gtest.h>
#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "runtime/OdRxClass.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace
{
std::vector<std::string> filesBelow(const std::string& folder)
{
  std::vector<std::string> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    std::vector<std::string> inner = filesBelow(path);
    if (inner.empty() && (name.find(".dxf") != std::string::npos || name.find(".DXF") != std::string::npos ||
                          name.find(".dxfb") != std::string::npos))
      out.push_back(path);
    out.insert(out.end(), inner.begin(), inner.end());
  }
  closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

// Files that are refused, with their code: 42 for the releases after 2010 ($ACADVER AC1027
// and AC1032), 67 for the R1.4 file, whose lines are not groups of a code and a value.
const struct { const char* file; int code; } kKnownFailures[] = {
    {"ascii/newer/3_us_main.dxf", 42},
    {"ascii/newer/acad_table_with_blk_ref.dxf", 42},
    {"ascii/newer/caret_encoding.dxf", 42},
    {"ascii/newer/dxf_unicode.dxf", 42},
    {"ascii/newer/example_2013.dxf", 42},
    {"ascii/newer/example_2018.dxf", 42},
    {"ascii/newer/hatches_1.dxf", 42},
    {"ascii/newer/mtext_complex_inline_codes.dxf", 42},
    {"ascii/newer/text.dxf", 42},
    {"ascii/newer/text_mirror_shx_font.dxf", 42},
    {"ascii/pre-r12/r1.4-entities.dxf", 67},
    {"binary/example_2018.dxfb", 42},
    {"damaged/layout_broken_links.dxf", 42},
    {"damaged/layout_missing_block_record.dxf", 42},
    {"damaged/recover02.dxf", 42},
};

// "tag|prompt|flags" of every attribute definition of the drawing, sorted.
std::vector<std::string> attributeDefinitions(OdDbDatabase* db)
{
  std::vector<std::string> out;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) return out;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::castFrom(e->objectId().openObject().get());
      if (def.isNull()) continue;
      const int flags = (def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) | (def->isVerifiable() ? 4 : 0) |
                        (def->isPreset() ? 8 : 0);
      out.push_back(std::string(def->tag().ansiChars()) + "|" + def->prompt().ansiChars() + "|" + std::to_string(flags));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Entities per class over every block, a proxy kept for a class of the kit counted as that
// class (R13 and later files keep such records; R12 ones read them as their class), the
// dimension classes as one: a dimension of R12 comes back as rotated from a later release, as
// the dimension classes write no groups of their own yet.
std::map<std::string, int> entitiesByClass(OdDbDatabase* db)
{
  std::map<std::string, int> counts;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) return counts;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr entity = e->objectId().openObject();
      if (entity.isNull()) continue;
      OdRxClass* cls = entity->isA();
      if (const OdProxyStuff* kept = OdDbObjectImpl::getImpl(entity.get())->proxyStuff())
        if (odDbClassFilingPending(kept->m_pOriginalClass.get())) cls = kept->m_pOriginalClass.get();
      if (cls->isDerivedFrom(OdDbDimension::desc())) cls = OdDbDimension::desc();
      ++counts[std::string(cls->getClassName().ansiChars())];
    }
  }
  return counts;
}

// The drawing saved as DXF of the release, text or binary, at full precision.
std::string dxfSavedAs(OdDbDatabase* db, OdInt32 release, bool binary)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew(65536);
  db->writeStream(out.get(), binary ? kDbSaveBinaryDxf : kDbSaveDxf, release, false, 16);
  std::string saved(size_t(out->length()), '\0');
  out->seek(0, kOdSeekFromStart);
  if (!saved.empty()) out->getBytes(&saved[0], OdUInt32(saved.size()));
  return saved;
}

int expectedCode(const std::string& file)
{
  for (const auto& row : kKnownFailures)
    if (file == row.file) return row.code;
  return 0;
}
}  // namespace

class DxfSampleLoad : public DxfLoadTest, public ::testing::WithParamInterface<std::string>
{
};

// Every sample DXF file loads (a damaged one through recovery), or is refused with its code.
TEST_P(DxfSampleLoad, LoadsOrIsRefusedWithItsCode)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  const bool damaged = path.find("/damaged/") != std::string::npos;
  const int code = load(dxfFileBytes(path), damaged);
  std::string counts;
  int total = 0;
  for (const auto& entry : entityCounts()) {
    counts += " " + entry.first + "=" + std::to_string(entry.second);
    total += entry.second;
  }
  const std::string file = GetParam().substr(4);
  std::printf("FILE %s code=%d entities=%d%s\n", file.c_str(), code, total, counts.c_str());
  for (const std::string& w : drawing->warnings) std::printf("  warning: %s\n", w.c_str());
  for (const std::string& a : drawing->printed) std::printf("  audit: %s\n", a.c_str());
  EXPECT_EQ(expectedCode(file), code);
  EXPECT_EQ(0, writes);
}

INSTANTIATE_TEST_SUITE_P(Samples, DxfSampleLoad, ::testing::ValuesIn(mc_sample_params({"dxf"}, {".dxf", ".dxfb"}, true)),
                         McSampleName());

// A damaged file read plainly and then audited gives the lines its recovering read gives, and
// a second audit finds nothing more.
TEST_F(DxfLoadTest, AuditAfterAPlainReadPrintsWhatRecoveryPrints)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dxf/damaged/R12_with_trash_beyond_EOF.dxf", "dxf/damaged/empty_handles.dxf",
                           "dxf/damaged/r2000_blocks_with_no_names.dxf"}) {
    SCOPED_TRACE(file);
    const std::string bytes = dxfFileBytes(mc_data_path(file));
    ASSERT_FALSE(bytes.empty()) << file << " cannot be read";
    ASSERT_EQ(0, load(bytes, true));
    std::vector<std::string> recovered = drawing->printed;
    ASSERT_EQ(0, load(bytes));
    drawing->db()->audit(drawing->restartAudit(true));
    std::vector<std::string> audited = drawing->printed;
    std::sort(recovered.begin(), recovered.end());
    std::sort(audited.begin(), audited.end());
    EXPECT_EQ(recovered, audited);
    OdDbAuditInfo* again = drawing->restartAudit(true);
    drawing->db()->audit(again);
    EXPECT_EQ(0, again->numErrors());
  }
}

// Drawings of several layouts, read from DXF, save as R12 and R14 DXF (and again, once saved).
TEST_F(DxfLoadTest, DrawingsOfSeveralLayoutsSaveAsOlderReleases)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dxf/ascii/r2000/example_2000.dxf", "dxf/binary/example_2000.dxfb",
                           "dxf/ascii/r2004/Underlay.dxf", "dxf/ascii/r2007/Line.dxf"}) {
    SCOPED_TRACE(file);
    const std::string bytes = dxfFileBytes(mc_data_path(file));
    if (bytes.empty()) GTEST_SKIP() << file << " absent";
    ASSERT_EQ(0, load(bytes));
    for (OdInt32 release : {16, 21, 16}) {
      SCOPED_TRACE(release);
      OdMemoryStreamPtr out = OdMemoryStream::createNew(65536);
      EXPECT_NO_THROW(drawing->db()->writeStream(out.get(), kDbSaveDxf, release, false, 16));
      EXPECT_GT(out->length(), 1000u);
    }
  }
}

// Attribute definitions keep their tags, prompts and flags when read from DXF (they came
// with empty tags: the definition read its text's groups only) and when saved as DXF of
// R12 and 2010, text and binary, and read back.
TEST_F(DxfLoadTest, AttributeDefinitionsKeepTheirTagsAndPrompts)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    std::vector<OdInt32> releases;
  } kCases[] = {{"dxf/ascii/r12/example_r12.dxf", {16, 29}},
                {"dxf/ascii/r14/example_r14.dxf", {16, 29}},
                {"dxf/ascii/r2000/entities-2d.dxf", {16, 29}},
                {"dxf/binary/sample_AC1018_binary.dxf", {16, 29}}};
  for (const auto& row : kCases) {
    const char* file = row.file;
    SCOPED_TRACE(file);
    const std::string bytes = dxfFileBytes(mc_data_path(file));
    if (bytes.empty()) GTEST_SKIP() << file << " absent";
    ASSERT_EQ(0, load(bytes));
    const std::vector<std::string> read = attributeDefinitions(drawing->db());
    ASSERT_FALSE(read.empty());
    for (const std::string& def : read) EXPECT_NE('|', def[0]) << "an empty tag: " << def;
    for (OdInt32 release : row.releases)
      for (bool binary : {false, true}) {
        SCOPED_TRACE(std::to_string(release) + (binary ? "b" : "t"));
        load(bytes);
        std::string saved;
        ASSERT_NO_THROW(saved = dxfSavedAs(drawing->db(), release, binary));
        ASSERT_EQ(0, load(saved));
        EXPECT_EQ(read, attributeDefinitions(drawing->db()));
      }
  }
}

// An R12 drawing's space blocks take the names of the later releases when it is read, so that
// it saves as DXF of any later release and reads back with the same entities (the save wrote
// "$MODEL_SPACE" beside the "*Model_Space" a later reader makes: 104 "Duplicate Record name").
TEST_F(DxfLoadTest, R12DrawingsSaveAsLaterReleasesAndReadBackWithTheirEntities)
{
  MC_REQUIRE_DATA();
  const std::vector<std::string> files = filesBelow(mc_data_path("dxf/ascii/r12"));
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const std::string bytes = dxfFileBytes(path);
    ASSERT_EQ(0, load(bytes));
    EXPECT_EQ(OdString(OD_T("*Model_Space")), odDbSymbolTableRecordName(drawing->db()->getModelSpaceId()));
    EXPECT_EQ(OdString(OD_T("*Paper_Space")), odDbSymbolTableRecordName(drawing->db()->getPaperSpaceId()));
    const std::map<std::string, int> read = entitiesByClass(drawing->db());
    for (OdInt32 release : {19, 23, 29})
      for (bool binary : {false, true}) {
        SCOPED_TRACE(std::to_string(release) + (binary ? "b" : "t"));
        load(bytes);
        std::string saved;
        ASSERT_NO_THROW(saved = dxfSavedAs(drawing->db(), release, binary));
        ASSERT_EQ(0, load(saved));
        EXPECT_EQ(read, entitiesByClass(drawing->db()));
      }
  }
}

// Before 2007 a text carries a character outside the code page as \U+XXXX: the multiline
// text of the sample reads it as that character (the plain-ASCII shortcut of the text filer
// once kept the escape).
TEST_F(DxfLoadTest, UnicodeEscapesOfOlderReleasesAreReadAsTheirCharacters)
{
  MC_REQUIRE_DATA();
  const std::string bytes = dxfFileBytes(mc_data_path("dxf/ascii/r2000/TS1.dxf"));
  if (bytes.empty()) GTEST_SKIP() << "TS1.dxf absent";
  ASSERT_EQ(0, load(bytes));
  int found = 0, escaped = 0;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
  ASSERT_FALSE(blocks.isNull());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbMTextPtr text = OdDbMText::castFrom(e->objectId().openObject().get());
      if (text.isNull()) continue;
      const OdString contents = text->contents();
      if (contents.find(OdChar(0x2205)) >= 0) ++found;
      if (contents.find(u"\\U+2205") >= 0) ++escaped;
    }
  }
  EXPECT_LT(0, found);
  EXPECT_EQ(0, escaped);
}
