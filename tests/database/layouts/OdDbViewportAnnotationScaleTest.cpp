// The annotation scale of a viewport: set by the name of an entry of the drawing's scale list,
// kept in the viewport's "ASDK_XREC_ANNOTATION_SCALE_INFO" xrecord and given back as the scale
// of the drawing's annotation-scale collection.
#include <gtest/gtest.h>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbScale.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Both items(), which reads the stored data, and the test that plants a foreign object use this
// key.
const OdChar kKey[] = OD_T("ASDK_XREC_ANNOTATION_SCALE_INFO");

class ViewportAnnotationScaleTest : public NewDrawingTest
{
protected:
  OdDbViewportPtr paperViewport()
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    // Appending makes the viewport part of the database, which setAnnotationScale needs: a loose
    // viewport gets eNoDatabase. It stays open for write in the returned pointer.
    paper->appendOdDbEntity(vp.get());
    return vp;
  }
  OdDbAnnotationScalePtr scale(const OdChar* name)
  {
    // The scale comes from the drawing's own list, so its name is one that setAnnotationScale can
    // find there.
    return odDbAnnotationScaleByName(database->getScaleListDictionaryId(true), name);
  }
  // The items of the viewport's xrecord as "code:value" words.
  std::string items(const OdDbViewport* vp)
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(vp->extensionDictionary().openObject().get());
    // The two texts tell a viewport without an extension dictionary from one whose dictionary
    // lacks the xrecord.
    if (dictionary.isNull()) return "no dictionary";
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OdString(kKey)).get());
    if (xrecord.isNull()) return "no xrecord";
    std::string text;
    // A 90 item is printed as a number; other items are taken as object ids and printed by scale
    // name, or "?" if the object is no scale. A 90 of 1 followed by a reference to scale 1:2 gives
    // "90:1 340:1:2 ", with a blank at the end.
    for (OdResBufPtr item = xrecord->rbChain(database); !item.isNull(); item = item->next()) {
      text += std::to_string(item->restype()) + ":";
      if (item->restype() == 90) text += std::to_string(item->getInt32());
      else {
        OdDbScalePtr named = OdDbScale::castFrom(item->getObjectId(database).openObject().get());
        text += named.isNull() ? std::string("?") : std::string(OdAnsiString(named->scaleName(), 0).c_str());
      }
      text += " ";
    }
    return text;
  }
};

TEST_F(ViewportAnnotationScaleTest, IsSetByNameAndReadBack)
{
  OdDbViewportPtr vp = paperViewport();
  EXPECT_TRUE(vp->annotationScale().isNull());
  OdDbAnnotationScalePtr half = scale(OD_T("1:2"));
  ASSERT_FALSE(half.isNull());
  ASSERT_EQ(eOk, vp->setAnnotationScale(half.get()));
  EXPECT_EQ("90:1 340:1:2 ", items(vp.get()));
  OdDbAnnotationScalePtr read = vp->annotationScale();
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(OdString(OD_T("1:2")), read->getName());
  // Equal names alone could come from two different scales, so the ids are compared as well.
  EXPECT_EQ(half->scaleId(), read->scaleId());

  // Another scale replaces the data rather than adding to it.
  ASSERT_EQ(eOk, vp->setAnnotationScale(scale(OD_T("1:4")).get()));
  // Two appended sets of items would show here as four words instead of two.
  EXPECT_EQ("90:1 340:1:4 ", items(vp.get()));
  EXPECT_EQ(OdString(OD_T("1:4")), vp->annotationScale()->getName());
}

TEST_F(ViewportAnnotationScaleTest, ANameOutsideTheScaleListChangesNothing)
{
  OdDbViewportPtr vp = paperViewport();
  ASSERT_EQ(eOk, vp->setAnnotationScale(scale(OD_T("1:2")).get()));
  // A scale context whose name the list lacks.
  OdDbAnnotationScalePtr stranger = scale(OD_T("1:2"));
  // The record is copied out, changed and put back, which leaves a scale with an unknown name and
  // a null id while the list itself stays as it was.
  OdDbAnnotationScaleImpl record = stranger->record();
  record.name = OD_T("7:3");
  record.scaleId = OdDbObjectId();
  stranger->setRecord(record);
  EXPECT_EQ(eInvalidInput, vp->setAnnotationScale(stranger.get()));
  EXPECT_EQ(eInvalidInput, vp->setAnnotationScale(nullptr));
  // Both refusals, for the unknown name and for null, must come before the xrecord is touched, so
  // the 1:2 set earlier is still there.
  EXPECT_EQ("90:1 340:1:2 ", items(vp.get()));
}

TEST_F(ViewportAnnotationScaleTest, NoScaleOutsideADatabaseOrForAnObjectThatIsNoScale)
{
  OdDbViewportPtr loose = OdDbViewport::createObject();
  EXPECT_TRUE(loose->annotationScale().isNull());
  // The scale is a valid one of the drawing; the refusal comes from the viewport, which belongs to
  // no database.
  EXPECT_EQ(eNoDatabase, loose->setAnnotationScale(scale(OD_T("1:1")).get()));

  // The xrecord names an object of another class.
  OdDbViewportPtr vp = paperViewport();
  OdDbDictionaryPtr named =
      OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  // An xrecord serves as the foreign object because it can be kept in the named objects dictionary
  // and has a real id.
  const OdDbObjectId other = named->setAt(OD_T("NOT_A_SCALE"), OdDbXrecord::createObject().get());
  named.release();
  OdResBufPtr item = OdResBuf::newRb(340);
  item->setObjectId(other);
  // The data is written past setAnnotationScale, which would not store such a reference. The
  // getter must check the class of what it opens and answer null.
  vp->getOrCreateXrecord(kKey)->setFromRbChain(item.get());
  EXPECT_TRUE(vp->annotationScale().isNull());
}

}  // namespace
