// What a DWG save writes for the records that older or later readers keep of a drawing, judged
// from the written file's own records (written_kinds.h), and what a read of that output takes
// back: the same drawing as the read of the genuine file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/sheetmill_run.h"
#include "tests/frontend/written_kinds.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace roundTripSavesTestFile {

namespace
{
// The record's bits before its handle stream (2010 and later keep the handles at the end).
std::string dataPart(const written_kinds::Record& record)
{
  const OdUInt64 bits = OdUInt64(record.data.size()) * 8;
  if (record.handleBits > bits) return std::string();
  const OdUInt64 dataBits = bits - record.handleBits;
  std::string part(record.data.begin(), record.data.begin() + long(dataBits / 8));
  if (dataBits % 8) part += char(record.data[size_t(dataBits / 8)] >> (8 - dataBits % 8));
  return part;
}

// The name a symbol table record of an R14 file holds (the first field after the common part:
// handle, extended data, the handle stream's place, the reactor count).
std::string r14RecordName(const written_kinds::Record& record)
{
  const OdBinaryData data = written_kinds::binary(record.data);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  s.seek(OdInt64(record.typeEnd), 0);
  s.readHandle();
  for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
    s.readHandle();
    std::vector<OdUInt8> skipped(size);
    s.readBytes(skipped.data(), size);
  }
  s.readRawLong();
  s.readInt32();
  return written_kinds::narrow(s.readString());
}
}  // namespace

class RoundTripSaves : public SheetmillRun
{
protected:
  // The input converted with the switches into the folder's file of the name; its records.
  written_kinds::Written converted(const std::string& input, const std::string& name, const char* switches)
  {
    const std::string output = folder.path + name;
    testing::internal::CaptureStdout();
    const int result = exec_sheetmill((" \"" + input + "\" \"" + output + "\" " + switches).c_str(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, result) << printed;
    return written_kinds::read(output);
  }
};

// example_2010.dwg's table 4F2 holds a round-trip record (its content copy, table geometry,
// xrecord and dictionary): the 2010 save writes them again, and the read of that output builds
// the table the read of the genuine file built, so that a second 2010 save files the same
// table record (its handles aside: the record's dictionary is made anew by each save).
TEST_F(RoundTripSaves, A2010SaveKeepsATablesRecordAndItsReadGivesTheSameTable)
{
  MC_REQUIRE_SAMPLE("dwg/r2010/example_2010.dwg");
  const std::string input = mc_data_path("dwg/r2010/example_2010.dwg");
  const written_kinds::Written genuine = written_kinds::read(input);
  ASSERT_EQ("", genuine.fault);
  const written_kinds::Written first = converted(input, "first.dwg", "/2010");
  ASSERT_EQ("", first.fault);
  for (const char* kind : {"TABLECONTENT", "TABLEGEOMETRY", "DICTIONARY", "XRECORD"})
    EXPECT_EQ(countOf(genuine, kind), countOf(first, kind)) << kind;
  const written_kinds::Written second = converted(folder.path + "first.dwg", "second.dwg", "/2010");
  ASSERT_EQ("", second.fault);
  const auto before = first.records.find(0x4F2), after = second.records.find(0x4F2);
  ASSERT_TRUE(before != first.records.end() && after != second.records.end());
  ASSERT_EQ("ACAD_TABLE", after->second.kind);
  EXPECT_EQ(before->second.data.size(), after->second.data.size());
  EXPECT_EQ(before->second.handleBits, after->second.handleBits);
  EXPECT_TRUE(dataPart(before->second) == dataPart(after->second));
}

// Records of a drawing with extension dictionaries of their own, empty (the model space, a block,
// a layer), whose names R14 cannot hold: the R14 DWG save keeps each dictionary under its handle
// with the long name's round-trip record in it, and gives a record without one a dictionary made
// for the record alone, as the original program's R14 files do; the read of that file takes the
// long names back, keeps the drawing's own dictionaries, empty, and releases the ones the save
// made. A name of up to 31 characters goes to R14 DWG whole (upper case), a longer one cut to 26.
TEST_F(RoundTripSaves, AnR14SaveAndItsReadKeepTheRecordsOwnEmptyExtensionDictionaries)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 0);
  const OdString whole(u"Layer_with_a_name_of_31_letters"), cut(u"Layer_with_a_name_longer_than_31_letters");
  ASSERT_EQ(31, whole.getLength());
  OdDbObjectId own, none, wholeId, cutId, block;
  {
    OdDbLayerTablePtr layers = db->getLayerTableId().openObject(OdDbObject::kForWrite);
    for (auto each : {std::make_pair(u"Own", &own), std::make_pair(u"None", &none), std::make_pair(whole.c_str(), &wholeId),
                      std::make_pair(cut.c_str(), &cutId)}) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OdString(each.first));
      *each.second = layers->add(layer.get());
      if (each.second == &own) layer->createExtensionDictionary();
    }
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(u"Block"));
    block = blocks->add(record.get());
    record->createExtensionDictionary();
    OdDbObjectPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->createExtensionDictionary();
  }
  const OdDbObjectId ownDictionaries[3] = {own.openObject()->extensionDictionary(), block.openObject()->extensionDictionary(),
                                           db->getModelSpaceId().openObject()->extensionDictionary()};
  const std::string path = folder.path + "own.dwg";
  {
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease14, false, 16);
  }
  // The file: the dictionaries under their own handles, the names it holds.
  const written_kinds::Written file = written_kinds::read(path);
  ASSERT_EQ("", file.fault);
  for (const OdDbObjectId& id : ownDictionaries) {
    const auto found = file.records.find(OdUInt64(id.getHandle()));
    ASSERT_TRUE(found != file.records.end());
    EXPECT_EQ("DICTIONARY", found->second.kind);
  }
  const auto nameInFile = [&](const OdDbObjectId& id) { return r14RecordName(file.records.at(OdUInt64(id.getHandle()))); };
  EXPECT_EQ("LAYER_WITH_A_NAME_OF_31_LETTERS", nameInFile(wholeId));
  EXPECT_EQ("LAYER_WITH_A_NAME_LONGER_T", nameInFile(cutId));
  EXPECT_EQ("OWN", nameInFile(own));

  OdDbDatabasePtr read = kit.host().readFile(from_utf8(path));
  const auto entriesOf = [&](const OdDbObjectId& record) {
    OdDbObjectPtr object = read->idFromHandle(record.getHandle()).openObject();
    if (object.isNull()) return -2;
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
    return dictionary.isNull() ? -1 : int(dictionary->numEntries());
  };
  EXPECT_EQ(0, entriesOf(own));
  EXPECT_EQ(0, entriesOf(block));
  EXPECT_EQ(0, entriesOf(db->getModelSpaceId()));
  EXPECT_EQ(-1, entriesOf(none)) << "the dictionary the save made for the record goes";
  EXPECT_EQ(-1, entriesOf(wholeId));
  OdDbLayerTablePtr layers = read->getLayerTableId().openObject();
  for (const OdString& name : {OdString(u"Own"), OdString(u"None"), whole, cut}) EXPECT_TRUE(layers->has(name)) << name;
}

}  // namespace roundTripSavesTestFile
}  // namespace
