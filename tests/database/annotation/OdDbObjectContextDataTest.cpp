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
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/objects/annotation/OdDbHatchScaleContextData.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeMatrix3d.h"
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
    // Filers are attached before the base fixture sets up and detached after it has torn down, so
    // they are registered for as long as anything the base fixture makes is alive. Keep the two
    // orders mirrored.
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
  // Carriage returns are dropped so that expected strings can be written with plain line feeds.
  TestFiling out = makeAsciiFiling(version);
  object->writeDxfFields(out.filer.get());
  std::string text;
  for (char c : out.bytes())
    if (c != '\r') text += c;
  // The text is cut at the marker's name, not at the group code in front of it, so the result
  // starts with the bare value of a 100 group. That is why callers prepend "100\n" before they
  // read the text back. If the marker is missing, the whole text is returned.
  const size_t own = text.find("AcDbObjectContextData");
  return own == std::string::npos ? text : text.substr(own);
}

// Feeds hand-written or captured groups to the object and returns the reader's result, so the
// caller can also expect an error. The object is not reset first: tests use this to change single
// members of an object that is already filled.
OdResult readDxfText(OdDbObject* object, const std::string& text, int version = 29)
{
  // The closing group 0 gives the reader a terminator to stop at. It also means that a test whose
  // data end early meets a 0 group there, not the end of the stream.
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  return object->readDxfFields(in.filer.get());
}

// The object's DWG fields through a memory filer of the kind, read into a new object of its
// class.
template <class T>
OdSmartPtr<T> throughDwg(const T* data, OdDbFiler::FilerType kind, int version = 29)
{
  // One filer serves both directions, so writing and reading agree on kind, version and database.
  // The kind must be set before writing, because the fields that are written depend on it, as the
  // copy flag and the dimension block show.
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(kind);
  filer.setVersion(version);
  filer.setDatabase(data->database());
  data->writeDwgFields(&filer);
  // Without the rewind the read would start behind the last byte written.
  filer.rewind();
  OdSmartPtr<T> back = T::createObject();
  // A failed read is recorded as a test failure, but the object is still returned, so callers may
  // get one that is partly filled.
  EXPECT_EQ(eOk, back->readDwgFields(&filer));
  return back;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every member set here gets a distinctive value, so a field that is skipped or swapped with its
// neighbour shows up in a comparison. The coordinates are exact in binary, which keeps their text
// form short and stable.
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

// Builds MText data with two columns. With autoHeight the flag under 73 is set and no heights are
// listed; without it two 46 groups give 2.5 and 3.5, one for each column, so the list matches the
// column count.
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
  // The object is written out and read into itself with 44, 45 and the column groups added at the
  // end. The setters must therefore run first: what they stored is part of the text that is read
  // back.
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

// Each kind is written to DWG, read into a new object and compared through its DXF text, so one
// comparison covers the members of every class without naming them. Both a file and a copy filer
// are tried, as they need not carry the same fields.
TEST_F(ObjectContextData, EveryKindComesBackFromDwgThroughFileAndCopyFilers)
{
  TestDatabase db(true);
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  OdDbMTextAttributeObjectContextDataPtr attribute = OdDbMTextAttributeObjectContextData::createObject();
  attribute->setRotation(0.25);
  OdDbMTextObjectContextDataPtr embedded = sampleMText(2, false);
  // The embedded data need a context here: without one they are left out of DWG, as
  // AttributeMTextDataWithoutAContextLeavesDwgButNotDxf shows, and the attribute's two texts would
  // differ.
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
      // The new object is made from the runtime class of the original, which lets the one loop
      // handle all kinds through the base pointer.
      OdDbObjectPtr back = OdDbObject::castFrom(c.data->isA()->createInstance().get());
      ASSERT_FALSE(back.isNull());
      ASSERT_EQ(eOk, back->readDwgFields(&filer));
      // Nothing may be left over. A reader that stops short of the last field could still give
      // equal DXF text if that field is not written to DXF.
      EXPECT_EQ(0u, filer.bytesLeft());
      EXPECT_EQ(dxfText(c.data.get()), dxfText(back.get()));
    }
  }
}

// The copy flag is set to false because a new object has it true: after a file filer it comes back
// as true, so the value was not in the stream. Copy and undo filers bring back the false. The
// spare flag is set to true and is lost even through the undo filer.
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
  // The class version 5 in this input is deliberately none of the values expected later: the
  // object answers 3 afterwards, and writing picks 3 for version 27 and 4 for version 29 instead
  // of passing the 5 on.
  ASSERT_EQ(eOk, readDxfText(data.get(), "100\nAcDbObjectContextData\n70\n5\n290\n1\n"));
  EXPECT_EQ(3, data->fileVersion(nullptr));
  EXPECT_TRUE(has(dxfText(data.get(), 27), "AcDbObjectContextData\n 70\n     3\n"));
  // Afterwards the object holds 3; an R2010 write makes it 4, and DWG then writes 4.
  EXPECT_TRUE(has(dxfText(data.get(), 29), "AcDbObjectContextData\n 70\n     4\n"));
  // The data go through DWG twice, once in the helper and once by hand, so the object checked at
  // the end was read from what a read-back object wrote.
  OdDbTextObjectContextDataPtr back = throughDwg(data.get(), OdDbFiler::kFileFiler, 27);
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(27);
  back->writeDwgFields(&filer);
  filer.rewind();
  OdDbTextObjectContextDataPtr again = OdDbTextObjectContextData::createObject();
  ASSERT_EQ(eOk, again->readDwgFields(&filer));
  EXPECT_TRUE(has(dxfText(again.get(), 29), " 70\n     4\n"));
}

// The scale marker and its 340 group belong together. A 340 of 0 is a valid null id, and leaving
// out the marker altogether is accepted, but a marker followed by anything else gives
// eBadDxfSequence. In the third case that next group is the 0 added by readDxfText.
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
  // Three columns are declared under 72 but just one height is listed under 46, so the list is
  // shorter than the count.
  ASSERT_EQ(eOk, readDxfText(data.get(),
                             "100\nAcDbObjectContextData\n70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n340\n0\n"
                             "41\n6.0\n71\n2\n72\n3\n46\n2.5\n"));
  EXPECT_EQ(3, data->columnCount());
  // Column 0 uses its listed 2.5. Columns 1 and 2 have no entry and fall back to the 6.0 read from
  // group 41. Index 3 equals the count and is refused with an exception, so the fallback does not
  // reach past the last column.
  EXPECT_EQ(2.5, data->columnHeight(0));
  EXPECT_EQ(6.0, data->columnHeight(1));
  EXPECT_EQ(6.0, data->columnHeight(2));
  EXPECT_THROW(data->columnHeight(3), OdError);
  // Automatic height writes no heights, whatever the list holds.
  ASSERT_EQ(eOk, readDxfText(data.get(), "100\n" + dxfText(data.get()) + "73\n1\n"));
  // The search includes the line feed in front of the code, so it matches a group code line and
  // not the tail of some longer number.
  EXPECT_FALSE(has(dxfText(data.get()), "\n 46\n"));
  EXPECT_TRUE(has(dxfText(data.get()), " 73\n     1\n"));
  // The direction goes under 10, the location under 11.
  data->setLocation(OdGePoint3d(9, 8, 7));
  EXPECT_TRUE(has(dxfText(data.get()), " 10\n1.0\n 20\n0.0\n 30\n0.0\n 11\n9.0\n"));
}

TEST_F(ObjectContextData, BlockReferenceRotationIsAPlainRealAndTextRotationDegrees)
{
  OdDbBlkRefObjectContextDataPtr reference = sampleBlkRef();
  // The block reference writes its 1.5 radians unchanged, while text data convert: 1.5 * 180 / pi
  // = 85.9436692696. Both use group 50, so the code alone does not tell which unit a value has.
  EXPECT_TRUE(has(dxfText(reference.get()), " 50\n1.5\n"));
  OdDbTextObjectContextDataPtr text = sampleText();
  text->setRotation(1.5);
  EXPECT_TRUE(has(dxfText(text.get()), " 50\n85.9436692696"));
  OdDbBlkRefObjectContextDataPtr back = OdDbBlkRefObjectContextData::createObject();
  ASSERT_EQ(eOk, readDxfText(back.get(), dxfText(reference.get()).insert(0, "100\n")));
  // Reading must leave the value alone too. If it were taken for degrees, 1.5 would come back as
  // about 0.026.
  EXPECT_NEAR(1.5, back->rotation(), 1e-15);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->position());
  EXPECT_EQ(4.0, back->scaleFactors().sz);
}

// The same attribute is sent both ways. DWG drops multiline data that have no context, so the
// pointer reads back as null, while DXF writes them behind the 290 flag as an embedded object and
// restores them.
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
  // The location is the one given by sampleMText, which shows that the embedded groups reached the
  // inner object and not just that one was created.
  EXPECT_EQ(OdGePoint3d(3, 4, 5), back->mtextContextData()->location());
}

TEST_F(ObjectContextData, DataWithoutAContextMatchesNone)
{
  TestDatabase db(true);
  OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
  db.add(data.get());
  EXPECT_EQ(nullptr, data->context());
  // Having no context is not the same as matching a null one: the answer is false although
  // context() is null as well.
  EXPECT_FALSE(data->matchesContext(nullptr));
  // The 7 is a sentinel. After the failed call it must still be there, so callers can rely on
  // their variable being untouched on error.
  double scale = 7;
  EXPECT_EQ(eNullObjectPointer, data->getScale(scale));
  EXPECT_EQ(7, scale);
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
  // An empty record is enough here, because the data hold the context object itself and nothing
  // has to be opened through the id.
  context->setScaleId(db.addEmpty());
  data->setContext(context.get());
  EXPECT_EQ(context->scaleId(), data->scaleId());
  EXPECT_TRUE(data->matchesContext(context.get()));
  OdDbAnnotationScalePtr other = OdDbAnnotationScale::createObject();
  // This scale was never given a scale id, and it must not match data bound to one that has an id.
  EXPECT_FALSE(data->matchesContext(other.get()));
}

TEST_F(ObjectContextData, LoadCompletionBindsAContextToTheScaleId)
{
  TestDatabase db(true);
  OdDbAnnotationScalePtr context = OdDbAnnotationScale::createObject();
  // The id leads to a plain object on purpose. It lets the test tell a context resolved by opening
  // the record, which fails, from one bound by load completion, which works.
  context->setScaleId(db.add(newPlainObject().get()));
  OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
  db.add(data.get());
  data->setContext(context.get());
  // The reset drops the context object but keeps the scale id. The next call to context()
  // therefore has to go through the id, and that ends in the exception expected below.
  data->resetContext();
  // The record is no scale: resolving the context refuses it.
  EXPECT_THROW(data->context(), OdError_NotThatKindOfClass);
  OdDbObjectImpl::getImpl(data.get())->completeLoad(data.get(), 0, 27);
  ASSERT_NE(nullptr, data->context());
  // Completion binds an object of its own, so the pointers differ. The two are the same scale by
  // their unique identifier, which is how callers should compare them.
  EXPECT_NE(context.get(), data->context());
  EXPECT_EQ(context->uniqueIdentifier(), data->context()->uniqueIdentifier());
}

// The outcome depends on the round-trip setting and the kind of save. With the setting off the
// data are erased for DWG and DXF alike. With it on, both DXF forms turn them into a proxy, while
// DWG leaves the object in its own class.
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
    // The setting lives on the host, not on the object, and has to be in place before
    // prepareForSave runs.
    db.real().host()->setSAVEROUNDTRIP(c.roundTrip);
    OdDbTextObjectContextDataPtr data = sampleText();
    const OdDbObjectId id = db.add(data.get());
    OdDbObjectImpl::getImpl(data.get())->prepareForSave(data.get(), c.saveType, 21);
    // The pointer is given up before the id is examined. From here on the test asks what the id
    // leads to, since the object behind it may have been replaced by a proxy.
    data.release();
    EXPECT_EQ(c.erased, id.isErased());
    if (c.erased) continue;
    OdDbObjectPtr now = id.openObject(OdDbObject::kForRead, true);
    ASSERT_FALSE(now.isNull());
    // Exactly one of the two casts may succeed: a proxy is no longer text data, and kept data are
    // not a proxy.
    EXPECT_EQ(c.proxy, !OdDbProxyObject::castFrom(now.get()).isNull());
    EXPECT_EQ(!c.proxy, !OdDbTextObjectContextData::castFrom(now.get()).isNull());
  }
  // Newer releases keep the data as they are.
  TestDatabase db(true);
  db.real().host()->setSAVEROUNDTRIP(false);
  OdDbTextObjectContextDataPtr data = sampleText();
  const OdDbObjectId id = db.add(data.get());
  // The round-trip setting is off, which erased the data for version 21. With 23 the same call
  // leaves them in place.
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
  // Text data store a 2D position, so the z of the entity's point is not taken over. Block
  // reference data keep all three coordinates.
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
  // The text's rotation is 0.75, so the unchanged 0.5 proves that nothing was copied from it. The
  // call neither throws nor clears the earlier values.
  EXPECT_EQ(0.5, referenceData->rotation());
}

// ---- dimension, leader, multileader and tolerance data ------------------------------------

TEST_F(ObjectContextData, DimensionFitAndMoveValuesAreBoolsInDwgOnly)
{
  TestDatabase db(true);
  OdDbAlignedDimensionObjectContextDataPtr data = OdDbAlignedDimensionObjectContextData::createObject();
  data->setDimatfit(3);
  data->setDimtmove(2);
  data->setDimLinePoint(OdGePoint3d(1, 2, 3));
  OdDbAlignedDimensionObjectContextDataPtr fromDxf = OdDbAlignedDimensionObjectContextData::createObject();
  const std::string text = dxfText(data.get());
  EXPECT_TRUE(has(text, "\n 70\n     3\n")) << text;
  EXPECT_EQ(eOk, readDxfText(fromDxf.get(), "100\n" + text));
  EXPECT_EQ(3, fromDxf->dimatfit());
  EXPECT_EQ(2, fromDxf->dimtmove());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), fromDxf->dimLinePoint());
  OdDbAlignedDimensionObjectContextDataPtr fromDwg = throughDwg(data.get(), OdDbFiler::kFileFiler);
  EXPECT_EQ(1, fromDwg->dimatfit());
  EXPECT_EQ(1, fromDwg->dimtmove());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), fromDwg->dimLinePoint());
}

TEST_F(ObjectContextData, ADimensionBlockThatIsGoneLeavesNoNameAndReadsAsNull)
{
  TestDatabase db(true);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("DIMBLOCK"));
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db.database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(blocks.isNull());
  const OdDbObjectId blockId = blocks->add(block.get());
  // Table and record are let go here so that the block can be opened again, for its name when
  // writing and for erasing further down.
  blocks.release();
  block.release();
  OdDbDimensionObjectContextDataPtr data = OdDbDimensionObjectContextData::createObject();
  db.add(data.get());
  // The data hold an id, but DXF files the block by name under group 2. The name is looked up at
  // the moment of writing, which is why erasing the block later changes the output of the same
  // data.
  data->setBlockId(blockId);
  std::string text = dxfText(data.get());
  EXPECT_TRUE(has(text, "\n  2\nDIMBLOCK\n")) << text;
  // Read back in the drawing: the name finds the block.
  OdDbDimensionObjectContextDataPtr back = OdDbDimensionObjectContextData::createObject();
  // The name can be turned back into an id only inside a database, so the object is added to one
  // before it is read.
  db.add(back.get());
  EXPECT_EQ(eOk, readDxfText(back.get(), "100\n" + text));
  EXPECT_EQ(blockId, back->blockId());
  blockId.openObject(OdDbObject::kForWrite)->erase();
  // The data still refer to the erased block. Writing then leaves out the whole name group rather
  // than an empty name, and reading text without the group gives a null id.
  text = dxfText(data.get());
  EXPECT_FALSE(has(text, "\n  2\n")) << text;
  OdDbDimensionObjectContextDataPtr without = OdDbDimensionObjectContextData::createObject();
  db.add(without.get());
  EXPECT_EQ(eOk, readDxfText(without.get(), "100\n" + text));
  EXPECT_TRUE(without->blockId().isNull());
}

// Both override bits start set. Setting dimtofl to false clears its bit and setting it to true
// sets it again, whereas setting dimtix to false leaves the dimtix bit as it was. Code that
// changes dimtix must call setOverride itself if the bit should follow.
TEST_F(ObjectContextData, OnlyTheDimtoflSetterMovesItsOverrideBit)
{
  OdDbDimensionObjectContextDataPtr data = OdDbDimensionObjectContextData::createObject();
  data->setOverride(OdDbDimensionObjectContextData::kDimtix | OdDbDimensionObjectContextData::kDimtofl, true);
  data->setDimtofl(false);
  EXPECT_FALSE(data->hasOverride(OdDbDimensionObjectContextData::kDimtofl));
  data->setDimtix(false);
  EXPECT_TRUE(data->hasOverride(OdDbDimensionObjectContextData::kDimtix));
  data->setDimtofl(true);
  EXPECT_TRUE(data->hasOverride(OdDbDimensionObjectContextData::kDimtofl));
  EXPECT_TRUE(data->dimtofl());
}

TEST_F(ObjectContextData, ADeepCloneDropsTheDimensionBlockAndACopyKeepsIt)
{
  TestDatabase db(true);
  OdDbRadialDimensionLargeObjectContextDataPtr data = OdDbRadialDimensionLargeObjectContextData::createObject();
  db.add(data.get());
  // Any existing block record would do; model space is used because a new drawing already has it.
  data->setBlockId(db.database()->getModelSpaceId());
  data->setChordPoint(OdGePoint3d(1, 0, 0));
  data->setOverrideCenter(OdGePoint3d(2, 0, 0));
  data->setJogPoint(OdGePoint3d(3, 0, 0));
  OdDbRadialDimensionLargeObjectContextDataPtr copy = throughDwg(data.get(), OdDbFiler::kCopyFiler);
  EXPECT_EQ(db.database()->getModelSpaceId(), copy->blockId());
  // The clone loses the block id but must keep the three points. Their different x values, 1, 2
  // and 3, would reveal a read in the wrong order.
  OdDbRadialDimensionLargeObjectContextDataPtr clone = throughDwg(data.get(), OdDbFiler::kDeepCloneFiler);
  EXPECT_TRUE(clone->blockId().isNull());
  // The radial data's point first, then the large kind's two.
  EXPECT_EQ(OdGePoint3d(1, 0, 0), clone->chordPoint());
  EXPECT_EQ(OdGePoint3d(2, 0, 0), clone->overrideCenter());
  EXPECT_EQ(OdGePoint3d(3, 0, 0), clone->jogPoint());
  const std::string text = dxfText(data.get());
  EXPECT_TRUE(has(text, "AcDbRadialDimensionObjectContextData\n 11\n")) << text;
  EXPECT_TRUE(has(text, "AcDbRadialDimensionLargeObjectContextData\n 12\n")) << text;
}

TEST_F(ObjectContextData, TransformingDiametricDataMovesTheTextAndBothChordPoints)
{
  OdDbDiametricDimensionObjectContextDataPtr data = OdDbDiametricDimensionObjectContextData::createObject();
  data->setTextLocation(OdGePoint2d(1, 1));
  data->setFarChordPoint(OdGePoint3d(2, 0, 0));
  data->setChordPoint(OdGePoint3d(-2, 0, 0));
  // The text location is 2D and takes just the x and y of the shift: (1,1) becomes (11,21) and the
  // 30 has no effect on it. The chord points move in all three axes, for example (-2,0,0) to
  // (8,20,30).
  data->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30)));
  EXPECT_EQ(OdGePoint2d(11, 21), data->textLocation());
  EXPECT_EQ(OdGePoint3d(12, 20, 30), data->farChordPoint());
  EXPECT_EQ(OdGePoint3d(8, 20, 30), data->chordPoint());
}

// The number under 70 is not trusted. With 2 announced and 3 points given the result is 3
// vertices, and with 5 announced and 2 given it is 2, with no padding.
TEST_F(ObjectContextData, LeaderVerticesComeFromTheirPointsNotTheCount)
{
  const struct
  {
    int count, points;
  } cases[] = {{2, 3}, {5, 2}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::string groups = "100\nAcDbObjectContextData\n 70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n340\n0\n";
    groups += " 70\n" + std::to_string(c.count) + "\n";
    for (int i = 0; i < c.points; ++i) groups += " 10\n" + std::to_string(i) + "\n 20\n0\n 30\n0\n";
    // Group 290 occurs twice in this input with different meanings: before the scale marker it is
    // the default-context flag, and here, after the points, the hook line flag. The reader has to
    // tell them apart by position.
    groups += " 11\n1\n 21\n0\n 31\n0\n290\n1\n";
    OdDbLeaderObjectContextDataPtr data = OdDbLeaderObjectContextData::createObject();
    ASSERT_EQ(eOk, readDxfText(data.get(), groups));
    EXPECT_EQ(OdUInt32(c.points), data->numVertices());
    EXPECT_TRUE(data->hooklineOnHorizontalDirection());
    EXPECT_EQ(OdGeVector3d(1, 0, 0), data->horizontalDirection());
  }
}

TEST_F(ObjectContextData, LeaderVertexAccessRefusesIndexesOutsideTheList)
{
  OdDbLeaderObjectContextDataPtr data = OdDbLeaderObjectContextData::createObject();
  OdGePoint3d point(7, 7, 7);
  // An empty list is reported by a result code and leaves the caller's point alone, while a bad
  // index throws. Callers have to handle both ways of failing.
  EXPECT_EQ(eInvalidInput, data->lastVertex(point));
  EXPECT_EQ(OdGePoint3d(7, 7, 7), point);
  EXPECT_THROW(data->vertexAt(0), OdError);
  data->appendVertex(OdGePoint3d(1, 0, 0));
  data->appendVertex(OdGePoint3d(2, 0, 0));
  EXPECT_EQ(eOk, data->lastVertex(point));
  EXPECT_EQ(OdGePoint3d(2, 0, 0), point);
  // Two vertices exist, so index 2 is one past the end. Setting does not extend the list;
  // appendVertex is the way to grow it.
  EXPECT_THROW(data->setVertexAt(2, point), OdError);
  data->removeLastVertex();
  EXPECT_EQ(1u, data->numVertices());
  // Through DWG: the count, the points and the vectors.
  data->setBlockOffset(OdGeVector3d(0, 1, 0));
  OdDbLeaderObjectContextDataPtr back = throughDwg(data.get(), OdDbFiler::kFileFiler);
  EXPECT_EQ(1u, back->numVertices());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), back->blockOffset());
}

// A vertex count beyond what the stream holds is refused before anything is made of it.
TEST_F(ObjectContextData, ALeaderVertexCountBeyondTheStreamIsRefused)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(OdDbFiler::kFileFiler);
  filer.setVersion(29);
  OdDbLeaderObjectContextDataPtr data = OdDbLeaderObjectContextData::createObject();
  // The qualified call writes the base class part alone. The remaining fields follow by hand in
  // the order the reader expects, which makes room for a count that the class itself would not
  // write. Any change to the DWG layout must be repeated here.
  data->OdDbObject::writeDwgFields(&filer);
  filer.writeInt16(3);  // class version
  filer.writeBool(false);
  filer.writeHardPointerId(OdDbObjectId());
  // The stream announces 30000 vertices and then holds a single point.
  filer.writeInt16(30000);
  filer.writePoint3d(OdGePoint3d(1, 2, 3));
  filer.rewind();
  OdDbLeaderObjectContextDataPtr back = OdDbLeaderObjectContextData::createObject();
  EXPECT_NE(eOk, back->readDwgFields(&filer));
  // The one point that is present must not be kept either: a refused count leaves the list empty.
  EXPECT_EQ(0u, back->numVertices());
}

// The wrapper appears when both conditions hold, version 27 and a fidelity setting of 1. Each of
// the other three combinations lacks one of them and writes the plain form.
TEST_F(ObjectContextData, MultileaderDataCarryTheirWrapperInOlderFilesWithFidelityOn)
{
  const struct
  {
    int version;
    OdInt16 fidelity;
    bool wrapped;
  } cases[] = {{27, 1, true}, {27, 0, false}, {29, 1, false}, {29, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.fidelity));
    TestDatabase db(true);
    db.real().host()->setSAVEFIDELITY(c.fidelity);
    OdDbMLeaderObjectContextDataPtr data = OdDbMLeaderObjectContextData::createObject();
    db.add(data.get());
    OdDbMLeaderPtr mleader = OdDbMLeader::createObject();
    mleader->setDatabaseDefaults(db.database());
    data->copyFrom(mleader.get());
    const std::string text = dxfText(data.get(), c.version);
    EXPECT_EQ(c.wrapped, has(text, "CONTEXT_DATA{")) << text;
    OdDbMLeaderObjectContextDataPtr back = OdDbMLeaderObjectContextData::createObject();
    // The reader is not told which form to expect, so it must cope with the text both with and
    // without the wrapper. Writing the result again has to reproduce the first text.
    EXPECT_EQ(eOk, readDxfText(back.get(), "100\n" + text, c.version));
    EXPECT_EQ(dxfText(data.get(), c.version), dxfText(back.get(), c.version));
  }
}

TEST_F(ObjectContextData, ToleranceDataFollowTheirFrame)
{
  OdDbFcfObjectContextDataPtr data = OdDbFcfObjectContextData::createObject();
  // New data have a zero direction, not the x axis, so the direction has no usable value until it
  // is copied or set.
  EXPECT_EQ(OdGeVector3d(0, 0, 0), data->direction());
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setLocation(OdGePoint3d(1, 2, 0));
  frame->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0));
  data->copyFrom(frame.get());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), data->location());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), data->direction());
  // A translation moves the location, (1,2,0) to (2,3,1), but a direction has no position and
  // stays as it is.
  data->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1)));
  EXPECT_EQ(OdGePoint3d(2, 3, 1), data->location());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), data->direction());
}

TEST_F(ObjectContextData, DimensionDataCopyTheirDimensionAndItsOverrides)
{
  TestDatabase db(true);
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(db.database());
  db.add(dimension.get(), db.database()->getModelSpaceId());
  dimension->setDimLinePoint(OdGePoint3d(5, 6, 0));
  dimension->setTextPosition(OdGePoint3d(3, 4, 0));
  // Without this call the text position would count as the default one, and the data would not
  // report it as set by the user below.
  dimension->useSetTextPosition();
  dimension->setTextRotation(0.25);
  dimension->setFirstArrowFlipped(true);
  dimension->setDimtix(true);
  dimension->setDimatfit(2);
  OdDbAlignedDimensionObjectContextDataPtr data = OdDbAlignedDimensionObjectContextData::createObject();
  data->copyFrom(dimension.get());
  EXPECT_EQ(OdGePoint3d(5, 6, 0), data->dimLinePoint());
  EXPECT_EQ(OdGePoint2d(3, 4), data->textLocation());
  EXPECT_EQ(0.25, data->textRotation());
  EXPECT_TRUE(data->firstArrowFlipped());
  EXPECT_FALSE(data->defaultTextPosition());
  EXPECT_EQ(dimension->blockId(), data->blockId());
  // The override bits come from the variables set on the dimension itself, here dimtix and
  // dimatfit. Values it merely takes from its style do not raise a bit.
  EXPECT_TRUE(data->hasOverride(OdDbDimensionObjectContextData::kDimtix | OdDbDimensionObjectContextData::kDimatfit));
  EXPECT_FALSE(data->hasOverride(OdDbDimensionObjectContextData::kDimtofl | OdDbDimensionObjectContextData::kDimsoxd |
                                 OdDbDimensionObjectContextData::kDimtmove));
  EXPECT_TRUE(data->dimtix());
  EXPECT_EQ(2, data->dimatfit());
  // Data of another kind ignore it.
  OdDbRadialDimensionObjectContextDataPtr radial = OdDbRadialDimensionObjectContextData::createObject();
  radial->copyFrom(dimension.get());
  // The rotated dimension has its text at (3,4), so the origin shows that radial data took nothing
  // from it, not even a member both kinds share.
  EXPECT_EQ(OdGePoint2d(0, 0), radial->textLocation());
}

// ---- hatch data -----------------------------------------------------------------------------

namespace
{
// Everything a hatch needs in front of its loops. It stops right before the loop count, so a test
// appends its own 90 groups, and it already begins with the 100 code, so no prefix is needed.
const std::string kHatchHead =
    "100\nAcDbObjectContextData\n 70\n3\n290\n0\n100\nAcDbAnnotScaleObjectContextData\n340\n0\n"
    "100\nAcDbHatchObjectContextData\n 78\n0\n 40\n1.0\n 10\n1\n 20\n0\n 30\n0\n";
}  // namespace

TEST_F(ObjectContextData, AnEmptyHatchLoopIsItsFlagsAndTheNoGeometryFlag)
{
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::createObject();
  data->appendLoop(0x11, OdArray<OdGeCurve2d*>());
  const std::string text = dxfText(data.get());
  // The first 90 is the number of loops and the second the flags, 0x11 = 17. The 290 with value 1
  // says that no geometry follows, so there is no edge count after it.
  EXPECT_TRUE(has(text, " 90\n        1\n 90\n       17\n290\n     1\n")) << text;
  OdDbHatchScaleContextDataPtr back = OdDbHatchScaleContextData::createObject();
  ASSERT_EQ(eOk, readDxfText(back.get(), "100\n" + text));
  ASSERT_EQ(1u, back->numLoops());
  OdInt32 flags = 0;
  OdArray<OdGeCurve2d*> edges;
  back->getLoopAt(0, flags, edges);
  EXPECT_EQ(0x11, flags);
  EXPECT_TRUE(edges.isEmpty());
}

TEST_F(ObjectContextData, HatchLoopsComeFromTheirOwnGroupsNotTheCount)
{
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::createObject();
  // The count says 2, but three loops follow with the flags 1, 2 and 4. All three are read, and
  // the type of the last one shows that the surplus loop was not merged into another.
  const std::string loops = " 90\n2\n 90\n1\n290\n1\n 90\n2\n290\n1\n 90\n4\n290\n1\n";
  ASSERT_EQ(eOk, readDxfText(data.get(), kHatchHead + loops));
  ASSERT_EQ(3u, data->numLoops());
  EXPECT_EQ(4, data->loopTypeAt(2));
  // An edge of an unknown type: 67 (invalid group code).
  const std::string bad = " 90\n1\n 90\n1\n290\n0\n 93\n1\n 72\n7\n";
  EXPECT_EQ(eInvalidGroupCode, readDxfText(data.get(), kHatchHead + bad));
}

TEST_F(ObjectContextData, HatchLoopsWithEdgesComeBackThroughDwgAndDxf)
{
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::createObject();
  // The edges are locals on the stack, so the data cannot take ownership of the pointers passed to
  // appendLoop.
  OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(4, 0)), b(OdGePoint2d(4, 0), OdGePoint2d(0, 3));
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(&a);
  edges.push_back(&b);
  data->appendLoop(0x201, edges);
  // Inserting at an index equal to the number of loops is allowed and appends. With two loops
  // present, 3 is beyond that and throws, and reading a loop's type is refused from index 2 on.
  data->insertLoopAt(1, 0x10, OdArray<OdGeCurve2d*>());
  EXPECT_THROW(data->insertLoopAt(3, 0x10, OdArray<OdGeCurve2d*>()), OdError);
  EXPECT_THROW(data->loopTypeAt(2), OdError);
  const std::string text = dxfText(data.get());
  OdDbHatchScaleContextDataPtr fromDxf = OdDbHatchScaleContextData::createObject();
  ASSERT_EQ(eOk, readDxfText(fromDxf.get(), "100\n" + text));
  for (OdDbHatchScaleContextDataPtr back : {throughDwg(data.get(), OdDbFiler::kFileFiler), fromDxf}) {
    ASSERT_EQ(2u, back->numLoops());
    OdInt32 flags = 0;
    OdArray<OdGeCurve2d*> got;
    back->getLoopAt(0, flags, got);
    EXPECT_EQ(0x201, flags);
    ASSERT_EQ(2u, got.size());
    // The edges returned by getLoopAt belong to the caller and have to be deleted. The data keep
    // their own, which is why the write on the next line still gives the full text.
    for (OdGeCurve2d* edge : got) delete edge;
    EXPECT_EQ(text, dxfText(back.get()));
  }
}

TEST_F(ObjectContextData, AHatchCopyWithoutAScaleKeepsThePatternScale)
{
  TestDatabase db(true);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdHatchPatternLine line;
  line.m_offset = OdGeVector2d(0, 1);
  // The line is put straight into the implementation object, which gives the hatch a pattern
  // without loading or evaluating one.
  implOf(hatch.get())->m_patternLines.push_back(line);
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::createObject();
  data->copyFrom(hatch.get());
  // The hatch has no scale to divide by, so the factor stays 1.0 and the pattern line is still
  // copied.
  EXPECT_EQ(1.0, data->patternScale());
  EXPECT_EQ(1u, data->patternLines().size());
  // The view data copy only their own class.
  OdDbHatchViewContextDataPtr view = OdDbHatchViewContextData::createObject();
  view->copyFrom(hatch.get());
  EXPECT_TRUE(view->patternLines().isEmpty());
}

TEST_F(ObjectContextData, HatchStrokesAreACacheOfTheirOwn)
{
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::createObject();
  EXPECT_FALSE(data->strokesValid());
  // Starts and ends are parallel arrays: the stroke at an index joins the two points stored under
  // it, so both need the same length.
  OdArray<OdGePoint2d> starts, ends;
  starts.push_back(OdGePoint2d(0, 0));
  ends.push_back(OdGePoint2d(1, 0));
  data->setStrokes(starts, ends);
  EXPECT_TRUE(data->strokesValid());
  EXPECT_EQ(1u, data->numStrokes());
  OdGePoint2d start, end;
  EXPECT_THROW(data->strokeAt(1, start, end), OdError);
  // The transform also moves the cached strokes, both ends of them: (0,0) goes to (2,3) and (1,0)
  // to (3,3). The cache would otherwise no longer fit the moved hatch.
  data->transformBy(OdGeMatrix2d::translation(OdGeVector2d(2, 3)));
  data->strokeAt(0, start, end);
  EXPECT_EQ(OdGePoint2d(2, 3), start);
  EXPECT_EQ(OdGePoint2d(3, 3), end);
  data->setStrokesOutdated(true);
  EXPECT_FALSE(data->strokesValid());
  // Not filed: a read-back object has none.
  EXPECT_EQ(0u, throughDwg(data.get(), OdDbFiler::kFileFiler)->numStrokes());
}

}  // namespace
