// Linetype records as drawables: the special linetypes answer their flags, the others hand
// their dashes to linetype traits, scaled by the annotation scale in model space. Also what
// an old DXF save drops and what dependent linetypes hand to their shape styles.
#include <gtest/gtest.h>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// A new drawing, with the linetype traits and annotation scale classes registered when the
// kit has not registered them.
class LinetypeTraitsTest : public SymtabDrawingTest
{
protected:
  LinetypeTraitsTest() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    m_traits = !OdGiLinetypeTraits::desc();
    if (m_traits) OdGiLinetypeTraits::rxInit();
    m_scale = !OdDbAnnotationScale::desc();
    if (m_scale) OdDbAnnotationScale::rxInit();
  }
  void TearDown() override
  {
    if (m_scale) OdDbAnnotationScale::rxUninit();
    if (m_traits) OdGiLinetypeTraits::rxUninit();
    SymtabDrawingTest::TearDown();
  }
  // A linetype of the drawing with dashes 0.5, -0.25 and a shape dash 0.
  OdDbLinetypeTableRecordPtr dashed()
  {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(OD_T("DASHED"));
    table->add(linetype.get());
    linetype->setNumDashes(3);
    linetype->setDashLengthAt(0, 0.5);
    linetype->setDashLengthAt(1, -0.25);
    linetype->setShapeNumberAt(2, 131);
    linetype->setShapeStyleAt(2, db->getTEXTSTYLE());
    linetype->setShapeScaleAt(2, 0.1);
    return linetype;
  }
  // The current annotation scale: paper units over drawing units.
  void setAnnotationScale(double paper, double drawing)
  {
    OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
    scale->setName(OD_T("test"));
    ASSERT_EQ(eOk, scale->setPaperUnits(paper));
    ASSERT_EQ(eOk, scale->setDrawingUnits(drawing));
    OdDbDatabaseImpl::getImpl(db)->setCANNOSCALE(scale.get());
  }

private:
  bool m_traits = false, m_scale = false;
};

TEST_F(LinetypeTraitsTest, TheSpecialLinetypesAnswerTheirFlagsAndSetNothing)
{
  const struct
  {
    OdDbObjectId id;
    OdUInt32 flags;
  } cases[] = {
      {db->getLinetypeContinuousId(), OdGiLinetypeTraits::kContinuous},
      {db->getLinetypeByBlockId(), OdGiLinetypeTraits::kByBlock},
      {db->getLinetypeByLayerId(), OdGiLinetypeTraits::kByLayer},
  };
  for (const auto& c : cases) {
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::castFrom(c.id.openObject().get());
    ASSERT_FALSE(linetype.isNull());
    OdStaticRxObject<OdGiLinetypeTraitsData> traits;
    EXPECT_EQ(c.flags, linetype->setAttributes(&traits));
    EXPECT_EQ(0u, traits.dashes().size());
    // Not even other traits are refused for them.
    OdStaticRxObject<OdGiDrawableTraits> plain;
    EXPECT_EQ(c.flags, linetype->setAttributes(&plain));
  }
}

TEST_F(LinetypeTraitsTest, ALinetypeHandsItsDashesAndStoredLength)
{
  OdDbLinetypeTableRecordPtr linetype = dashed();
  OdStaticRxObject<OdGiLinetypeTraitsData> traits;
  EXPECT_EQ(0u, linetype->setAttributes(&traits));
  ASSERT_EQ(3u, traits.dashes().size());
  EXPECT_EQ(0.5, traits.dashes()[0].length);
  EXPECT_EQ(-0.25, traits.dashes()[1].length);
  EXPECT_EQ(OdGiLinetyperDash::kShape, traits.dashes()[2].flags);
  EXPECT_EQ(131, traits.dashes()[2].shapeNumber);
  EXPECT_EQ(0.1, traits.dashes()[2].shapeScale);
  EXPECT_EQ(db->getTEXTSTYLE().stub(), traits.dashes()[2].styleId);
  EXPECT_EQ(nullptr, traits.dashes()[0].styleId);
  // The stored length is 0 (a new record's), so the traits sum the dashes.
  EXPECT_DOUBLE_EQ(0.75, traits.patternLength());
  linetype->setPatternLength(2.0);
  linetype->setAttributes(&traits);
  EXPECT_EQ(2.0, traits.patternLength());
  EXPECT_EQ(1.0, traits.scale());
}

TEST_F(LinetypeTraitsTest, OtherTraitsAreRefused)
{
  OdDbLinetypeTableRecordPtr linetype = dashed();
  OdStaticRxObject<OdGiDrawableTraits> plain;
  EXPECT_THROW(linetype->setAttributes(&plain), OdError_NotThatKindOfClass);
  EXPECT_THROW(linetype->setAttributes(nullptr), OdError_NotThatKindOfClass);
}

TEST_F(LinetypeTraitsTest, InModelSpaceWithMsltscaleTheScaleFollowsTheAnnotationScale)
{
  OdDbLinetypeTableRecordPtr linetype = dashed();
  setAnnotationScale(1.0, 4.0);  // 1:4
  const struct
  {
    bool msltscale;
    double expected;
  } cases[] = {{true, 4.0}, {false, 1.0}};
  for (const auto& c : cases) {
    db->setMSLTSCALE(c.msltscale);
    OdStaticRxObject<OdGiLinetypeTraitsData> traits;
    linetype->setAttributes(&traits);
    EXPECT_DOUBLE_EQ(c.expected, traits.scale()) << c.msltscale;
  }
  // A scale of about 0 leaves the traits' scale alone.
  db->setMSLTSCALE(true);
  setAnnotationScale(1e-12, 1.0);
  OdStaticRxObject<OdGiLinetypeTraitsData> traits;
  traits.setScale(3.0);
  linetype->setAttributes(&traits);
  EXPECT_EQ(3.0, traits.scale());
}

namespace
{
class LinetypeSaveAndXrefTest : public SymtabDrawingTest
{
protected:
  LinetypeSaveAndXrefTest() : SymtabDrawingTest(true) {}
};
}  // namespace

TEST_F(LinetypeSaveAndXrefTest, OldDxfSavesDropTheCadStandardsExemption)
{
  const struct
  {
    int saveType, version;
    bool dropped;
  } cases[] = {{1, 21, true}, {1, 16, true}, {0, 21, false}, {1, 23, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saveType * 100 + c.version);
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(OD_T("DOTS"));
    table->add(linetype.get());
    db->newRegApp(OD_T("ACAD_EXEMPT_FROM_CAD_STANDARDS"));
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(OD_T("ACAD_EXEMPT_FROM_CAD_STANDARDS"));
    OdResBufPtr value = OdResBuf::newRb(1070);
    value->setInt16(1);
    head->setNext(value.get());
    ASSERT_EQ(eOk, linetype->setXData(head.get()));
    odDbRecordImpl(linetype.get())->prepareForSave(linetype.get(), c.saveType, c.version);
    EXPECT_EQ(c.dropped, linetype->xData(OD_T("ACAD_EXEMPT_FROM_CAD_STANDARDS")).isNull());
    ASSERT_EQ(eOk, linetype->erase());
  }
}

TEST_F(LinetypeSaveAndXrefTest, DependentShapeStylesOfTheDashesTakeTheLinetypesXrefBlock)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr xref = OdDbBlockTableRecord::createObject();
  xref->setName(OD_T("PLAN"));
  const OdDbObjectId xrefId = blocks->add(xref.get());
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  // A dependent shape file, a dependent shape file that has its block, and a plain style.
  OdDbObjectId ids[3];
  for (int i = 0; i < 3; ++i) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(i == 2 ? OdString(OD_T("PLAN|NOTES")) : OdString());
    style->setIsShapeFile(i < 2);
    ids[i] = styles->add(style.get());
    odDbRecordImpl(style.get())->setFlagBit(0x10, true);
    if (i == 1) odDbRecordImpl(style.get())->setXrefBlockId(db->getModelSpaceId(), style.get());
  }
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
  linetype->setName(OD_T("PLAN|BORDER"));
  table->add(linetype.get());
  linetype->setNumDashes(3);
  for (int i = 0; i < 3; ++i) linetype->setShapeStyleAt(i, ids[i]);
  odDbRecordImpl(linetype.get())->xrefBlockIdFromName(blocks.get());
  EXPECT_EQ(xrefId, linetype->xrefBlockId());
  const OdDbObjectId expected[] = {xrefId, db->getModelSpaceId(), OdDbObjectId()};
  for (int i = 0; i < 3; ++i) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(ids[i].openObject().get());
    EXPECT_EQ(expected[i], style->xrefBlockId()) << i;
  }
}

}  // namespace
