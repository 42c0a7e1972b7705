// A 2010 DWG save of a drawing of 2000, 2004 or 2007 against the genuine 2010 file of the same
// drawing (the data folder's twins): both are counted from their bytes, record kind by record
// kind, and the round-trip records of the visual styles are told by the texts they hold.
#include <gtest/gtest.h>

#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/tables/OdDbTableStyle.h"
#include "frontend/ExHostAppServices.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/temp_folder.h"
#include "tests/frontend/written_kinds.h"
#include "tests/support/test_data.h"

namespace
{
// Whether the record's bytes hold the text as UTF-16 at any bit offset (a 2010 record's fields
// are not aligned to bytes).
bool holdsText(const written_kinds::Bytes& data, const std::u16string& text)
{
  written_kinds::Bytes wanted;
  for (char16_t c : text) {
    wanted.push_back(OdUInt8(c & 0xFF));
    wanted.push_back(OdUInt8(c >> 8));
  }
  if (data.size() < wanted.size() + 1) return false;
  for (int shift = 0; shift < 8; ++shift) {
    written_kinds::Bytes moved(data.size() - 1);
    for (size_t i = 0; i + 1 < data.size(); ++i) moved[i] = OdUInt8(data[i] << shift | (shift ? data[i + 1] >> (8 - shift) : 0));
    if (std::search(moved.begin(), moved.end(), wanted.begin(), wanted.end()) != moved.end()) return true;
  }
  return false;
}

// The file's xrecords that hold the text.
int xrecordsHolding(const written_kinds::Written& file, const std::u16string& text)
{
  int count = 0;
  for (const auto& record : file.records)
    if (record.second.kind == "XRECORD" && holdsText(record.second.data, text)) ++count;
  return count;
}

}  // namespace

class Twin2010Save : public ::testing::TestWithParam<const char*>
{
protected:
  TempFolder folder{"twin2010"};
};

// The save writes the dictionaries and xrecords the genuine 2010 twin holds: each visual
// style's extension dictionary with its round-trip record of the later properties (the runs
// the older file kept after the operation codes, which 2010 holds in the style itself), and the
// table style's extension dictionary, which the read left when it took the cell style map out.
TEST_P(Twin2010Save, WritesTheRecordsOfTheGenuine2010File)
{
  MC_REQUIRE_DATA();
  const written_kinds::Written genuine = written_kinds::read(mc_data_path("dwg/r2010/Arc.dwg"));
  ASSERT_EQ("", genuine.fault);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  const std::string output = folder.path + "out.dwg";
  {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(GetParam())));
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(output), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2010, false, 16);
  }
  const written_kinds::Written saved = written_kinds::read(output);
  ASSERT_EQ("", saved.fault);
  for (const char* kind : {"DICTIONARY", "XRECORD", "VISUALSTYLE", "CELLSTYLEMAP"})
    EXPECT_EQ(countOf(genuine, kind), countOf(saved, kind)) << kind;
  EXPECT_EQ(24, xrecordsHolding(genuine, u"RTVSPost2010Prop28"));
  EXPECT_EQ(24, xrecordsHolding(saved, u"RTVSPost2010Prop28"));
  // The operation codes' runs stay out, as the genuine file has none.
  EXPECT_EQ(0, xrecordsHolding(genuine, u"RTVSPropertyOp"));
  EXPECT_EQ(0, xrecordsHolding(saved, u"RTVSPropertyOp"));

  // Read back, the table style keeps the extension dictionary the file holds for it.
  OdDbDatabasePtr back = kit.host().readFile(from_utf8(output));
  OdDbDictionaryPtr styles = back->getTableStyleDictionaryId().openObject();
  ASSERT_FALSE(styles.isNull());
  OdDbTableStylePtr style = OdDbTableStyle::castFrom(styles->getAt(OD_T("Standard")).openObject().get());
  ASSERT_FALSE(style.isNull());
  EXPECT_FALSE(style->extensionDictionary().isNull());
}

INSTANTIATE_TEST_SUITE_P(Twins, Twin2010Save,
                         ::testing::Values("dwg/r2000/Arc.dwg", "dwg/r2004/Arc.dwg", "dwg/r2007/Arc.dwg"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(4, 5);
                         });
