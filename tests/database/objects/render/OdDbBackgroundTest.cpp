// Backgrounds: their defaults, the DWG class version, the strict DXF group order, colours of an
// unknown method, the sky's sun (erased, missing) with its audit, and the background dictionary.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/render/OdDbGroundPlaneBackground.h"
#include "database/objects/render/OdDbImageBackground.h"
#include "database/objects/render/OdDbSkyBackground.h"
#include "database/objects/render/OdDbSolidBackground.h"
#include "database/objects/render/OdDbSun.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Files render backgrounds through an in-memory DWG filer or DXF text and reads them back into a
// second object, checking result codes and the values that survive. The fixture gives a test its
// own drawing, made after the base set-up and dropped before the base tear-down. DWG checks write,
// rewind, then read the same filer; DXF checks pass along text from dxfFieldsFrom, whole, cut
// short or made by hand. Some tests write the base class part by itself and then append integers,
// to present a class version the writer would not give.
class BackgroundTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base set-up returns from that function but not from this one, so
    // without the check a database would be built on a module that did not start.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // Dropped by hand because the member's own destructor would run after the base tear-down, when
    // the module is already gone.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // Gives an empty filer tied to the test's drawing. It holds one stream with one position, so a
  // caller must rewind it after writing.
  OdDbDwgMemoryFilerPtr dwgFiler()
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(drawing->database());
    filer->setVersion(29);
    return filer;
  }
  std::unique_ptr<TestDatabase> drawing;
};

TEST_F(BackgroundTest, AnImageBackgroundWritesItsDefaultsAndNeedsEveryGroupInOrder)
{
  OdDbImageBackgroundPtr image = OdDbImageBackground::createObject();
  const std::string text = dxfFieldsFrom(image.get(), "AcDbImageBackground");
  // One search over the whole run checks both the defaults (offsets 0, scales 1) and that the four
  // groups stand together in this order.
  EXPECT_NE(std::string::npos, text.find("140\n0.0\n141\n0.0\n142\n1.0\n143\n1.0\n")) << text;
  // Cuts the text just before group 143, leaving a list that is right up to the last field.
  const std::string shorter = text.substr(0, text.find("143\n"));
  OdDbImageBackgroundPtr back = OdDbImageBackground::createObject();
  // 7 differs from the default of 1, so a reader that reset the field would show up below.
  back->setYScale(7.0);
  // The text ends after 142. The reader stores fields as they come and reports the gap at the end,
  // so the values before it are still in the object.
  ASSERT_EQ(eBadDxfSequence, readDxfFieldsText(back.get(), "100\nAcDbImageBackground\n300\nsky.jpg\n290\n1\n291\n0\n"
                                                      "292\n1\n140\n1\n141\n2\n142\n3\n"));
  EXPECT_EQ(OdString(OD_T("sky.jpg")), back->imageFilename());
  EXPECT_TRUE(back->useTiling());
  EXPECT_EQ(3.0, back->xScale());
  EXPECT_EQ(7.0, back->yScale()) << "the missing field keeps its value";
  // Here a group does follow, but it is a 1 where 143 is due, and that is refused just like the
  // end of the data.
  EXPECT_EQ(eBadDxfSequence, readDxfFieldsText(back.get(), shorter + "  1\nx\n"));
}

TEST_F(BackgroundTest, ADwgClassVersionAboveOneMakesAProxyAndAnUnknownColourMethodIsRefused)
{
  OdDbSolidBackgroundPtr solid = OdDbSolidBackground::createObject();
  drawing->add(solid.get());
  OdDbDwgMemoryFilerPtr filer = dwgFiler();
  // The qualified call writes the common object part alone. The next two integers then take the
  // place of the background's own data, with 2 as the class version.
  solid->OdDbObject::writeDwgFields(filer.get());
  filer->writeInt32(2);
  filer->writeInt32(0);
  filer->rewind();
  OdDbSolidBackgroundPtr back = OdDbSolidBackground::createObject();
  drawing->add(back.get());
  EXPECT_EQ(eMakeMeProxy, back->readDwgFields(filer.get()));

  struct Case
  {
    OdUInt32 color;
    OdResult result;
  };
  // The top byte decides: 0xC2 and 0xC3 are taken, 0x12 and 0xC6 are refused.
  for (const Case& c : {Case{0xC2102030u, eOk}, Case{0xC3000005u, eOk}, Case{0x12345678u, eInvalidInput},
                        Case{0xC6000000u, eInvalidInput}}) {
    SCOPED_TRACE(c.color);
    // The setter takes a bad value without complaint, so the writer files it and the refusal comes
    // from the reader.
    solid->setColorSolid(c.color);
    OdDbDwgMemoryFilerPtr out = dwgFiler();
    solid->writeDwgFields(out.get());
    out->rewind();
    EXPECT_EQ(c.result, back->readDwgFields(out.get()));
    // The same object is read in each pass. After 0xC3000005 was read, the refused 0x12345678
    // leaves 0xC2000000, so a refused colour also does not leave the earlier one in place.
    EXPECT_EQ(c.result == eOk ? c.color : 0xC2000000u, back->colorSolid());
    EXPECT_EQ(c.result, readDxfFieldsText(back.get(), dxfFieldsFrom(solid.get(), "AcDbSolidBackground")));
  }
}

TEST_F(BackgroundTest, TheGroundPlaneFilesUnderARecordNameOfItsOwn)
{
  EXPECT_EQ(OdString(OD_T("GROUND_PLANE_BACKGROUND")), OdDbGroundPlaneBackground::desc()->getDxfClassName());
  OdDbGroundPlaneBackgroundPtr ground = OdDbGroundPlaneBackground::createObject();
  ground->setColorGroundPlaneFar(0xC2010203);
  const std::string text = dxfFieldsFrom(ground.get(), "AcDbGroundPlaneBackground");
  OdDbGroundPlaneBackgroundPtr back = OdDbGroundPlaneBackground::createObject();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), text));
  EXPECT_EQ(0xC2010203u, back->colorGroundPlaneFar());
}

TEST_F(BackgroundTest, ASkyWithoutItsSunFailsItsAuditAndIsErasedWhenFixing)
{
  OdDbSkyBackgroundPtr sky = OdDbSkyBackground::createObject();
  drawing->add(sky.get());
  EXPECT_EQ(std::string::npos, dxfFieldsFrom(sky.get(), "AcDbSkyBackground").find("340\n")) << "a null sun writes nothing";
  OdDbSkyBackgroundPtr back = OdDbSkyBackground::createObject();
  drawing->add(back.get());
  // With no 340 group in the text the reader finds its sun missing, so a sky without a sun cannot
  // be read back from its own output.
  EXPECT_EQ(eBadDxfSequence, readDxfFieldsText(back.get(), dxfFieldsFrom(sky.get(), "AcDbSkyBackground")));

  OdDbSunPtr sun = OdDbSun::createObject();
  drawing->add(sun.get());
  sky->setSunId(sun->objectId());
  // Kept from before the erase, so the second read still meets the sun's handle and has to look at
  // the state of the object behind it.
  const std::string withSun = dxfFieldsFrom(sky.get(), "AcDbSkyBackground");
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), withSun));
  EXPECT_EQ(sun->objectId(), back->sunId());
  sun->erase();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), withSun));
  EXPECT_TRUE(back->sunId().isNull()) << "an erased sun reads as none";

  // Taken before the audit, since fixing erases the object and the id can still be asked about
  // that afterwards.
  const OdDbObjectId backId = back->objectId();
  OdDbAuditInfo info;
  info.setFixErrors(false);
  back->audit(&info);
  // Without fixing, the audit counts the missing sun as one error and leaves the object alone.
  EXPECT_EQ(1, info.numErrors());
  EXPECT_FALSE(backId.isErased());
  info.setFixErrors(true);
  back->audit(&info);
  EXPECT_EQ(1, info.numFixes());
  EXPECT_TRUE(backId.isErased());
}

TEST_F(BackgroundTest, TheBackgroundDictionaryIsMadeOnlyWhenAskedFor)
{
  OdDbDatabase* db = drawing->database();
  // A null database gives a null id even when creation is asked for.
  EXPECT_TRUE(odDbGetBackgroundDictionaryId(nullptr, true).isNull());
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  // A new drawing may already hold the dictionary, so the check that nothing is made unasked runs
  // just when it is absent.
  const bool had = !named->getAt(OD_T("ACAD_BACKGROUND")).isNull();
  if (!had) {
    EXPECT_TRUE(odDbGetBackgroundDictionaryId(db, false).isNull());
  }
  // Making the background dictionary has to add an entry to this one, so the pointer is let go
  // first.
  named.release();
  const OdDbObjectId id = odDbGetBackgroundDictionaryId(db, true);
  ASSERT_FALSE(id.isNull());
  // Asking again without creation must find the entry made above, not a second one.
  EXPECT_EQ(id, odDbGetBackgroundDictionaryId(db, false));
  EXPECT_FALSE(odDbGetBackgroundDictionary(db, OdDbObject::kForRead).isNull());
}
}  // namespace
