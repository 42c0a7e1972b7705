// The drawing's summary information: the object's custom pairs, the copy the drawing keeps,
// the "DWGPROPS" xrecord of R13 to R2000 files and the summary section of the later DWG
// formats, through real saves and reads.
#include <string>
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbDictionary.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
OdString text(const char* value) { return OdString(value, 0); }

std::string pairs(const OdDbDatabaseSummaryInfo& info)
{
  std::string out;
  for (int i = 0; i < info.customInfoCount(); ++i) {
    OdString key, value;
    info.customInfoAt(i, key, value);
    out += dwgNarrow(key) + "=" + dwgNarrow(value) + ";";
  }
  return out;
}

std::string texts(const OdDbDatabaseSummaryInfo& info)
{
  std::string out;
  for (int i = 0; i < kSummaryTextCount; ++i) out += dwgNarrow(odDbSummaryText(info, OdDbSummaryText(i))) + "|";
  return out;
}

// Every text and the given number of custom pairs "Kn" = "value n".
void putProperties(OdDbDatabase* db, int custom)
{
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(db);
  for (int i = 0; i < kSummaryTextCount; ++i)
    odDbSetSummaryText(*info, OdDbSummaryText(i), text(("text " + std::to_string(i)).c_str()));
  for (int i = 0; i < custom; ++i)
    info->addCustomInfo(text(("K" + std::to_string(i)).c_str()), text(("value " + std::to_string(i)).c_str()));
  odDbPutSummaryInfo(info.get());
}

OdDbObjectId dwgPropsId(OdDbDatabase* db)
{
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  return named.isNull() ? OdDbObjectId() : named->getAt(OdString(u"DWGPROPS"));
}
}  // namespace

TEST_F(DwgWriterTest, SummaryInformationIsACopyWithItsCustomPairs)
{
  RealDb rdb;
  EXPECT_EQ(eNullObjectPointer, dwgErrorOf([] { odDbGetSummaryInfo(nullptr); }));
  EXPECT_EQ(eNullObjectPointer, dwgErrorOf([] { odDbPutSummaryInfo(nullptr); }));
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(rdb.db());
  EXPECT_EQ("||||||||", texts(*info));
  EXPECT_EQ(0, info->customInfoCount());
  EXPECT_EQ(rdb.db(), info->database());
  // A change that is not put back leaves the drawing as it was.
  info->setTitle(text("Plan"));
  EXPECT_FALSE(odDbHasSummaryInfo(rdb.db()));
  EXPECT_EQ("", dwgNarrow(odDbGetSummaryInfo(rdb.db())->title()));
  // Without its drawing the copy cannot be put back.
  info->setDatabase(nullptr);
  EXPECT_EQ(eNoDatabase, dwgErrorOf([&] { odDbPutSummaryInfo(info.get()); }));
  EXPECT_FALSE(odDbHasSummaryInfo(rdb.db()));

  // Pairs: duplicates reach the first, keys compare with their case, positions past the end
  // grow the list, positions outside it are refused.
  info->setCustomInfoAt(3, text("D"), text("4"));
  EXPECT_EQ("=;=;=;D=4;", pairs(*info));
  info->setCustomInfoAt(0, text("A"), text("1"));
  info->addCustomInfo(text("A"), text("2"));
  info->addCustomInfo(text("a"), text("3"));
  OdString value;
  EXPECT_TRUE(info->customInfo(text("A"), value));
  EXPECT_EQ("1", dwgNarrow(value));
  EXPECT_FALSE(info->customInfo(text("Z"), value));
  EXPECT_EQ("", dwgNarrow(value));
  info->setCustomInfo(text("A"), text("first"));
  info->setCustomInfo(text("B"), text("new"));
  EXPECT_EQ("A=first;=;=;D=4;A=2;a=3;B=new;", pairs(*info));
  EXPECT_TRUE(info->removeCustomInfo(text("A")));
  EXPECT_FALSE(info->removeCustomInfo(text("Z")));
  EXPECT_EQ("=;=;D=4;A=2;a=3;B=new;", pairs(*info));
  info->removeCustomInfoAt(0);
  EXPECT_EQ("=;D=4;A=2;a=3;B=new;", pairs(*info));
  OdString key;
  for (const int bad : {-1, 5}) {
    EXPECT_EQ(eInvalidIndex, dwgErrorOf([&] { info->removeCustomInfoAt(bad); })) << bad;
    EXPECT_EQ(eInvalidIndex, dwgErrorOf([&] { info->customInfoAt(bad, key, value); })) << bad;
  }
  EXPECT_EQ(eInvalidIndex, dwgErrorOf([&] { info->setCustomInfoAt(-1, key, value); }));

  // Put back, the drawing keeps its own copy.
  info->setDatabase(rdb.db());
  odDbPutSummaryInfo(info.get());
  info->setTitle(text("changed"));
  const OdDbDatabaseSummaryInfoPtr kept = odDbGetSummaryInfo(rdb.db());
  EXPECT_EQ("Plan", dwgNarrow(kept->title()));
  EXPECT_EQ("=;D=4;A=2;a=3;B=new;", pairs(*kept));
}

TEST_F(DwgWriterTest, DwgPropsXrecordHoldsTenCustomSlotsAndReadsBack)
{
  RealDb rdb;
  odDbSaveDwgProps(rdb.db());
  EXPECT_TRUE(dwgPropsId(rdb.db()).isNull()) << "nothing without summary information";
  putProperties(rdb.db(), 12);
  odDbSaveDwgProps(rdb.db());
  const OdDbObjectId id = dwgPropsId(rdb.db());
  ASSERT_FALSE(id.isNull());
  {
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(id.openObject().get());
    ASSERT_FALSE(xrecord.isNull());
    std::string chain;
    for (OdResBufPtr item = xrecord->rbChain(); !item.isNull(); item = item->next()) {
      chain += std::to_string(item->restype()) + ":";
      if (item->restype() == 40 || item->restype() == 41 || item->restype() == 42) chain += item->getDouble() > 0 ? "+" : "0";
      else if (item->restype() == 90) chain += std::to_string(item->getInt32());
      else chain += dwgNarrow(item->getString());
      chain += " ";
    }
    EXPECT_EQ("1:DWGPROPS COOKIE 2:text 0 3:text 1 4:text 2 6:text 4 7:text 3 8:text 5 9:text 6 "
              "300:K0=value 0 301:K1=value 1 302:K2=value 2 303:K3=value 3 304:K4=value 4 305:K5=value 5 "
              "306:K6=value 6 307:K7=value 7 308:K8=value 8 309:K9=value 9 40:0 41:+ 42:+ 1:text 7 90:10 ",
              chain);
  }

  // Read back into another drawing: slots holding "=" alone add nothing, one starting with "="
  // adds an empty key; the xrecord leaves the dictionary.
  RealDb other;
  OdDbXrecordPtr copy = OdDbXrecord::createObject();
  {
    OdDbDictionaryPtr named =
        OdDbDictionary::castFrom(other.db()->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    named->setAt(OdString(u"DWGPROPS"), copy.get());
    OdResBufPtr head = OdResBuf::newRb(1);
    head->setString(text("any first text"));
    OdResBuf* tail = head.get();
    const std::pair<int, const char*> items[] = {{2, "T"}, {300, "Job=42"}, {301, "="}, {302, "=lone"},
                                                 {303, "x"}, {9, "r1"}, {9, "r2"}, {1, "http://base"}};
    for (const auto& item : items) {
      OdResBufPtr next = OdResBuf::newRb(item.first);
      next->setString(text(item.second));
      tail->setNext(next.get());
      tail = next.get();
    }
    copy->setFromRbChain(head.get());
  }
  const OdDbObjectId copyId = copy->objectId();
  copy.release();
  odDbLoadDwgProps(other.db());
  const OdDbDatabaseSummaryInfoPtr read = odDbGetSummaryInfo(other.db());
  EXPECT_EQ("T||||||r2|http://base|", texts(*read));
  EXPECT_EQ("Job=42;=lone;", pairs(*read));
  EXPECT_TRUE(dwgPropsId(other.db()).isNull());
  EXPECT_TRUE(copyId.isErased());
}

// Saved as each DWG release from R13 on and as R2000 DXF, the properties come back; the
// drawing saved holds no DWGPROPS entry after the save, nor does the one read.
TEST_F(DwgWriterTest, SummaryInformationComesBackFromEveryRelease)
{
  RealDb rdb;
  putProperties(rdb.db(), 2);
  const std::string wantTexts = texts(*odDbGetSummaryInfo(rdb.db()));
  for (const OdInt32 release : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    DwgBytes saved;
    ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(rdb.db(), release); }));
    EXPECT_TRUE(dwgPropsId(rdb.db()).isNull());
    RealDb again(false);
    ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
    ASSERT_TRUE(odDbHasSummaryInfo(again.db()));
    const OdDbDatabaseSummaryInfoPtr read = odDbGetSummaryInfo(again.db());
    EXPECT_EQ(wantTexts, texts(*read));
    EXPECT_EQ("K0=value 0;K1=value 1;", pairs(*read));
    EXPECT_TRUE(dwgPropsId(again.db()).isNull());
  }
  const std::string dxf = dxfSave(rdb.db(), 23, false);
  EXPECT_NE(std::string::npos, dxf.find("DWGPROPS COOKIE"));
  DwgBytes text(dxf.begin(), dxf.end());
  RealDb fromDxf(false);
  ASSERT_EQ(eOk, dwgReadInto(fromDxf.db(), text));
  EXPECT_EQ("K0=value 0;K1=value 1;", pairs(*odDbGetSummaryInfo(fromDxf.db())));
  EXPECT_TRUE(dwgPropsId(fromDxf.db()).isNull());
}
