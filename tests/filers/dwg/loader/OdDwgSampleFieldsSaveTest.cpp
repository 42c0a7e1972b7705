// The fields of TS1.dwg through saves for older releases: R2000 keeps them when the save keeps
// round-trip data and leaves them out otherwise, the texts that show them keeping their text.
#include <filesystem>
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldList.h"
#include "database/text/OdDbMText.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// The live objects of the class in the drawing.
int liveObjectsOf(OdDbDatabase* db, const OdRxClass* cls)
{
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (!stub->isErased()) ids.push_back(OdDbObjectId(stub));
  });
  int count = 0;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (!object.isNull() && object->isA()->isDerivedFrom(cls)) ++count;
  }
  return count;
}

// The contents of every multiline text, in block order.
std::vector<std::string> mtextTexts(OdDbDatabase* db)
{
  std::vector<std::string> texts;
  dwgForEachBlockEntity(db, [&](OdDbEntity* entity) {
    if (OdDbMText* text = OdDbMText::castFrom(entity)) texts.push_back(dwgNarrow(text->contents()));
  });
  return texts;
}
}  // namespace

TEST_F(DwgWriterTest, SampleFieldsStayInR2000WithRoundTripDataAndGoWithout)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwg/r2000/TS1.dwg");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " absent";
  for (const bool roundTrip : {true, false}) {
    SCOPED_TRACE(roundTrip ? "round trip on" : "round trip off");
    DwgBytes bytes = dwgFileBytes(path);
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    loaded.host()->setSAVEROUNDTRIP(roundTrip);
    const int fields = liveObjectsOf(loaded.db(), OdDbField::desc());
    ASSERT_GT(fields, 0);
    ASSERT_EQ(1, liveObjectsOf(loaded.db(), OdDbFieldList::desc()));
    const std::vector<std::string> texts = mtextTexts(loaded.db());
    DwgBytes saved;
    ASSERT_NO_THROW(saved = dwgSave(loaded.db(), 23));
    // The save's conversion is taken back: the drawing in memory keeps its fields.
    EXPECT_EQ(fields, liveObjectsOf(loaded.db(), OdDbField::desc()));
    RealDb again(false);
    ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
    EXPECT_EQ(roundTrip ? fields : 0, liveObjectsOf(again.db(), OdDbField::desc()));
    EXPECT_EQ(roundTrip ? 1 : 0, liveObjectsOf(again.db(), OdDbFieldList::desc()));
    EXPECT_EQ(texts, mtextTexts(again.db()));
  }
}
