// The context-data classes: their DWG fields through file and in-memory filers, their DXF
// groups (the class-version rule, the scale's 340, the MText columns, the embedded MText data
// of attributes), the context of a scale record and what saving to R14 does to them.
#include <gtest/gtest.h>
#include <string>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/text/OdDbText.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// The DWG filers are attached as well: saving to R14 DXF makes proxies through their streams.
class ObjectContextData : public DbModuleTest
{
protected:
  void SetUp() override
  {
    odDwgFilersAttach();
    DbModuleTest::SetUp();
  }
  void TearDown() override
  {
    DbModuleTest::TearDown();
    odDwgFilersDetach();
  }
};

// The object's DXF groups after its common part, as ASCII text of the release.
std::string dxfText(const OdDbObject* object, int version = 29)
{
  TestFiling out = makeAsciiFiling(version);
  object->writeDxfFields(out.filer.get());
  std::string text;
  for (char c : out.bytes())
    if (c != '\r') text += c;
  const size_t own = text.find("AcDbObjectContextData");
  return own == std::string::npos ? text : text.substr(own);
}

OdResult readDxfText(OdDbObject* object, const std::string& text, int version = 29)
{
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  return object->readDxfFields(in.filer.get());
}

// The object's DWG fields through a memory filer of the kind, read into a new object of its
// class.
template <class T>
OdSmartPtr<T> throughDwg(const T* data, OdDbFiler::FilerType kind, int version = 29)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(kind);
  filer.setVersion(version);
  filer.setDatabase(data->database());
  data->writeDwgFields(&filer);
  filer.rewind();
  OdSmartPtr<T> back = T::createObject();
  EXPECT_EQ(eOk, back->readDwgFields(&filer));
  return back;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

OdDbTextObjectContextDataPtr sampleText()
{
  OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
  data->setIsDefaultContext(true);
  data->setHorizontalMode(2);
  data->setRotation(0.5);
  data->setPosition(OdGePoint2d(1.5, -2.25));
  data->setAlignmentPoint(OdGePoint2d(7, 8));
  return data;
}

OdDbMTextObjectContextDataPtr sampleMText(OdInt32 columnType, bool autoHeight)
{
  OdDbMTextObjectContextDataPtr data = OdDbMTextObjectContextData::createObject();
  data->setAttachment(5);
  data->setDirection(OdGeVector3d(0, 1, 0));
  data->setLocation(OdGePoint3d(3, 4, 5));
  data->setWidth(12);
  data->setDefinedHeight(6);
  data->setColumnType(columnType);
  data->setColumnCount(2);
  // The column members without setters of their own are set through a DXF read.
  std::string columns = autoHeight ? "73\n1\n" : "46\n2.5\n46\n3.5\n";
  EXPECT_EQ(eOk, readDxfText(data.get(), "100\n" + dxfText(data.get()) + "44\n4.0\n45\n0.5\n" + columns));
  return data;
}

OdDbBlkRefObjectContextDataPtr sampleBlkRef()
{
  OdDbBlkRefObjectContextDataPtr data = OdDbBlkRefObjectContextData::createObject();
  data->setPosition(OdGePoint3d(1, 2, 3));
  data->setRotation(1.5);
  data->setScaleFactors(OdGeScale3d(2, 3, 4));
  return data;
}

TEST_F(ObjectContextData, EveryKindComesBackFromDwgThroughFileAndCopyFilers)
{
  TestDatabase db(true);
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  OdDbMTextAttributeObjectContextDataPtr attribute = OdDbMTextAttributeObjectContextData::createObject();
  attribute->setRotation(0.25);
  OdDbMTextObjectContextDataPtr embedded = sampleMText(2, false);
  embedded->setContext(scale.get());
  attribute->setMTextContextData(embedded.get());
  const struct
  {
    const char* name;
    OdDbObjectPtr data;
  } cases[] = {
      {"text", sampleText().get()},
      {"mtext, listed heights", sampleMText(2, false).get()},
      {"mtext, automatic height", sampleMText(2, true).get()},
      {"mtext, static columns", sampleMText(1, true).get()},
      {"block reference", sampleBlkRef().get()},
      {"attribute with multiline data", attribute.get()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kCopyFiler}) {
      SCOPED_TRACE(int(kind));
      OdStaticRxObject<OdDbDwgMemoryFiler> filer;
      filer.setFilerKind(kind);
      filer.setVersion(27);
      c.data->writeDwgFields(&filer);
      filer.rewind();
      OdDbObjectPtr back = OdDbObject::castFrom(c.data->isA()->createInstance().get());
      ASSERT_FALSE(back.isNull());
      ASSERT_EQ(eOk, back->readDwgFields(&filer));
      EXPECT_EQ(0u, filer.bytesLeft());
      EXPECT_EQ(dxfText(c.data.get()), dxfText(back.get()));
    }
  }
}

TEST_F(ObjectContextData, OnlyInMemoryFilersCarryTheCopyFlag)
{
  OdDbTextObjectContextDataPtr data = sampleText();
  data->setCopyFlag(false);
  data->setSpareFlag(true);
  EXPECT_TRUE(throughDwg(data.get(), OdDbFiler::kFileFiler)->copyFlag());
  EXPECT_FALSE(throughDwg(data.get(), OdDbFiler::kCopyFiler)->copyFlag());
  EXPECT_FALSE(throughDwg(data.get(), OdDbFiler::kUndoFiler)->copyFlag());
  EXPECT_FALSE(throughDwg(data.get(), OdDbFiler::kUndoFiler)->spareFlag());
}

TEST_F(ObjectContextData, DxfWritesTheReleasesClassVersionAndKeepsIt)
{
  OdDbTextObjectContextDataPtr data = sampleText();
  ASSERT_EQ(eOk, readDxfText(data.get(), "100\nAcDbObjectContextData\n70\n5\n290\n1\n"));
  EXPECT_EQ(3, data->fileVersion(nullptr));
  EXPECT_TRUE(has(dxfText(data.get(), 27), "AcDbObjectContextData\n 70\n     3\n"));
  // Afterwards the object holds 3; an R2010 write makes it 4, and DWG then writes 4.
  EXPECT_TRUE(has(dxfText(data.get(), 29), "AcDbObjectContextData\n 70\n     4\n"));
  OdDbTextObjectContextDataPtr back = throughDwg(data.get(), OdDbFiler::kFileFiler, 27);
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(27);
  back->writeDwgFields(&filer);
  filer.rewind();
  OdDbTextObjectContextDataPtr again = OdDbTextObjectContextData::createObject();
  ASSERT_EQ(eOk, again->readDwgFields(&filer));
  EXPECT_TRUE(has(dxfText(again.get(), 29), " 70\n     4\n"));
}

TEST_F(ObjectContextData, AScaleMarkerNotFollowedByItsIdIsABadSequence)
{
  const struct
  {
    const char* name;
    const char* text;
    OdResult expected;
  } cases[] = {
      {"340 follows", "100\nAcDbObjectContextData\n70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n340\n0\n", eOk},
      {"another group follows", "100\nAcDbObjectContextData\n70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n70\n1\n",
       eBadDxfSequence},
      {"the data end there", "100\nAcDbObjectContextData\n70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n",
       eBadDxfSequence},
      {"no scale marker", "100\nAcDbObjectContextData\n70\n3\n290\n0\n", eOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
    EXPECT_EQ(c.expected, readDxfText(data.get(), c.text));
  }
}

TEST_F(ObjectContextData, MTextHeightsFollowTheColumnCount)
{
  OdDbMTextObjectContextDataPtr data = OdDbMTextObjectContextData::createObject();
  ASSERT_EQ(eOk, readDxfText(data.get(),
                             "100\nAcDbObjectContextData\n70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n340\n0\n"
                             "41\n6.0\n71\n2\n72\n3\n46\n2.5\n"));
  EXPECT_EQ(3, data->columnCount());
  EXPECT_EQ(2.5, data->columnHeight(0));
  EXPECT_EQ(6.0, data->columnHeight(1));
  EXPECT_EQ(6.0, data->columnHeight(2));
  EXPECT_THROW(data->columnHeight(3), OdError);
  // Automatic height writes no heights, whatever the list holds.
  ASSERT_EQ(eOk, readDxfText(data.get(), "100\n" + dxfText(data.get()) + "73\n1\n"));
  EXPECT_FALSE(has(dxfText(data.get()), "\n 46\n"));
  EXPECT_TRUE(has(dxfText(data.get()), " 73\n     1\n"));
  // The direction goes under 10, the location under 11.
  data->setLocation(OdGePoint3d(9, 8, 7));
  EXPECT_TRUE(has(dxfText(data.get()), " 10\n1.0\n 20\n0.0\n 30\n0.0\n 11\n9.0\n"));
}

TEST_F(ObjectContextData, BlockReferenceRotationIsAPlainRealAndTextRotationDegrees)
{
  OdDbBlkRefObjectContextDataPtr reference = sampleBlkRef();
  EXPECT_TRUE(has(dxfText(reference.get()), " 50\n1.5\n"));
  OdDbTextObjectContextDataPtr text = sampleText();
  text->setRotation(1.5);
  EXPECT_TRUE(has(dxfText(text.get()), " 50\n85.9436692696"));
  OdDbBlkRefObjectContextDataPtr back = OdDbBlkRefObjectContextData::createObject();
  ASSERT_EQ(eOk, readDxfText(back.get(), dxfText(reference.get()).insert(0, "100\n")));
  EXPECT_NEAR(1.5, back->rotation(), 1e-15);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->position());
  EXPECT_EQ(4.0, back->scaleFactors().sz);
}

TEST_F(ObjectContextData, AttributeMTextDataWithoutAContextLeavesDwgButNotDxf)
{
  OdDbMTextAttributeObjectContextDataPtr attribute = OdDbMTextAttributeObjectContextData::createObject();
  attribute->setMTextContextData(sampleMText(0, false).get());
  EXPECT_TRUE(throughDwg(attribute.get(), OdDbFiler::kFileFiler)->mtextContextData().isNull());
  const std::string text = dxfText(attribute.get());
  EXPECT_TRUE(has(text, "290\n     1\n101\nEmbedded Object\n"));
  OdDbMTextAttributeObjectContextDataPtr back = OdDbMTextAttributeObjectContextData::createObject();
  ASSERT_EQ(eOk, readDxfText(back.get(), "100\n" + text));
  ASSERT_FALSE(back->mtextContextData().isNull());
  EXPECT_EQ(OdGePoint3d(3, 4, 5), back->mtextContextData()->location());
}

TEST_F(ObjectContextData, DataWithoutAContextMatchesNone)
{
  TestDatabase db(true);
  OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
  db.add(data.get());
  EXPECT_EQ(nullptr, data->context());
  EXPECT_FALSE(data->matchesContext(nullptr));
  double scale = 7;
  EXPECT_EQ(eNullObjectPointer, data->getScale(scale));
  EXPECT_EQ(7, scale);
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
  context->setScaleId(db.addEmpty());
  data->setContext(context.get());
  EXPECT_EQ(context->scaleId(), data->scaleId());
  EXPECT_TRUE(data->matchesContext(context.get()));
  OdDbAnnotationScalePtr other = OdDbAnnotationScale::createObject();
  EXPECT_FALSE(data->matchesContext(other.get()));
}

TEST_F(ObjectContextData, LoadCompletionBindsAContextToTheScaleId)
{
  TestDatabase db(true);
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
  context->setScaleId(db.add(newPlainObject().get()));
  OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
  db.add(data.get());
  data->setContext(context.get());
  data->resetContext();
  // The record is no scale: resolving the context refuses it.
  EXPECT_THROW(data->context(), OdError_NotThatKindOfClass);
  OdDbObjectImpl::getImpl(data.get())->completeLoad(data.get(), 0, 27);
  ASSERT_NE(nullptr, data->context());
  EXPECT_NE(context.get(), data->context());
  EXPECT_EQ(context->uniqueIdentifier(), data->context()->uniqueIdentifier());
}

TEST_F(ObjectContextData, SavingToR14ErasesOrKeepsTheDataByTheRoundTripSetting)
{
  const struct
  {
    const char* name;
    bool roundTrip;
    int saveType;
    bool erased, proxy;
  } cases[] = {
      {"off, DWG", false, 0, true, false},
      {"off, DXF", false, 1, true, false},
      {"on, DXF", true, 1, false, true},
      {"on, binary DXF", true, 2, false, true},
      {"on, DWG", true, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDatabase db(true);
    db.real().host()->setSAVEROUNDTRIP(c.roundTrip);
    OdDbTextObjectContextDataPtr data = sampleText();
    const OdDbObjectId id = db.add(data.get());
    OdDbObjectImpl::getImpl(data.get())->prepareForSave(data.get(), c.saveType, 21);
    data.release();
    EXPECT_EQ(c.erased, id.isErased());
    if (c.erased) continue;
    OdDbObjectPtr now = id.openObject(OdDbObject::kForRead, true);
    ASSERT_FALSE(now.isNull());
    EXPECT_EQ(c.proxy, !OdDbProxyObject::castFrom(now.get()).isNull());
    EXPECT_EQ(!c.proxy, !OdDbTextObjectContextData::castFrom(now.get()).isNull());
  }
  // Newer releases keep the data as they are.
  TestDatabase db(true);
  db.real().host()->setSAVEROUNDTRIP(false);
  OdDbTextObjectContextDataPtr data = sampleText();
  const OdDbObjectId id = db.add(data.get());
  OdDbObjectImpl::getImpl(data.get())->prepareForSave(data.get(), 1, 23);
  EXPECT_FALSE(id.isErased());
}

TEST_F(ObjectContextData, DataCopyTheirEntitysGeometry)
{
  TestDatabase db(true);
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(4, 5, 0));
  text->setRotation(0.75);
  text->setHorizontalMode(OdDb::kTextRight);
  OdDbTextObjectContextDataPtr textData = OdDbTextObjectContextData::createObject();
  textData->copyFrom(text.get());
  EXPECT_EQ(OdGePoint2d(4, 5), textData->position());
  EXPECT_EQ(0.75, textData->rotation());
  EXPECT_EQ(OdInt16(OdDb::kTextRight), textData->horizontalMode());

  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setPosition(OdGePoint3d(1, 2, 3));
  reference->setRotation(0.5);
  reference->setScaleFactors(OdGeScale3d(2, 2, 2));
  OdDbBlkRefObjectContextDataPtr referenceData = OdDbBlkRefObjectContextData::createObject();
  referenceData->copyFrom(reference.get());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), referenceData->position());
  EXPECT_EQ(0.5, referenceData->rotation());
  EXPECT_EQ(2.0, referenceData->scaleFactors().sy);
  // Another kind of object is ignored.
  referenceData->copyFrom(text.get());
  EXPECT_EQ(0.5, referenceData->rotation());
}

}  // namespace
