// The drawing's protocol extensions: reached through the protocol query, the database's
// iterators and lookups, linetypes in the neutral form, the layer adapter.
#include <gtest/gtest.h>

#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdGiLinetype.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbTextIterator.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdCodePage.h"
#include <string>
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
class DatabasePETest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    odDbProtocolExtensionsInit();
    db = OdDbDatabase::createObject();
    impl = OdDbDatabaseImpl::getImpl(db.get());
    impl->m_tableIds[kLayerTable] = db->addObject(OdDbLayerTable::createObject().get());
    impl->m_tableIds[kLinetypeTable] = db->addObject(OdDbLinetypeTable::createObject().get());
    impl->m_namedObjectsDictionaryId = db->addObject(OdDbDictionary::createObject().get());
    dbPE = OdDbBaseDatabasePE::castFrom(db.get());
  }
  void TearDown() override
  {
    dbPE.release();
    db.release();
    odDbProtocolExtensionsUninit();
    CoreModuleTest::TearDown();
  }
  OdDbObjectId addLayer(const OdString& name, const OdDbObjectId& linetype = OdDbObjectId())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(layer.get());
  }
  OdDbObjectId addLinetype(const OdString& name, int dashes = 0)
  {
    OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
    lt->setName(name);
    if (dashes) {
      lt->setNumDashes(dashes);
      lt->setDashLengthAt(0, 0.5);
      if (dashes > 1) {
        lt->setDashLengthAt(1, -0.25);
        lt->setShapeNumberAt(1, 131);
        lt->setShapeScaleAt(1, 2.0);
        lt->setShapeOffsetAt(1, OdGeVector2d(0.1, -0.2));
        lt->setShapeRotationAt(1, 0.5);
        lt->setRotationAbsoluteAt(1, true);
      }
      lt->setPatternLength(0.75);
    }
    OdDbSymbolTablePtr table =
        OdDbSymbolTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(lt.get());
  }
  static OdArray<OdString> names(OdRxIterator* it)
  {
    OdArray<OdString> out;
    for (; !it->atEnd(); it->advance()) {
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(it->currentObject().get());
      out.append(record.isNull() ? OdString(OD_T("?")) : record->getName());
    }
    return out;
  }

  OdDbDatabasePtr db;
  OdDbDatabaseImpl* impl = nullptr;
  OdDbBaseDatabasePEPtr dbPE;
};

OdArray<OdString> list(std::initializer_list<const char16_t*> items)
{
  OdArray<OdString> out;
  for (const char16_t* s : items) out.append(OdString(s));
  return out;
}

TEST_F(DatabasePETest, ReachedThroughTheQueryAndCastsItsArgument)
{
  ASSERT_FALSE(dbPE.isNull());
  EXPECT_EQ(db->getFilename(), dbPE->getFilename(db.get()));
  EXPECT_EQ(static_cast<OdDbBaseHostAppServices*>(db->appServices()), dbPE->appServices(db.get()));

  OdDbObjectId layer = addLayer(OD_T("A"));
  OdDbObjectPtr notADatabase = layer.openObject();
  EXPECT_THROW(dbPE->getFilename(notADatabase.get()), OdError_NotThatKindOfClass);
  try {
    dbPE->layersIterator(nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNoDatabase, e.code());
  }
  for (int which = 0; which < 2; ++which) {
    try {
      which ? dbPE->reserved2(db.get()) : dbPE->reserved1(db.get());
      FAIL();
    } catch (const OdError& e) {
      EXPECT_EQ(eNotImplementedYet, e.code());
    }
  }
  // The layer extension is on the layer class only.
  EXPECT_FALSE(OdDbBaseLayerPE::castFrom(notADatabase.get()).isNull());
  EXPECT_TRUE(OdDbBaseLayerPE::castFrom(db.get()).isNull());
}

TEST_F(DatabasePETest, LayersIteratorsAreIndependentAndSkipErased)
{
  addLayer(OD_T("0"));
  OdDbObjectId a = addLayer(OD_T("A"));
  addLayer(OD_T("B"));
  { a.openObject(OdDbObject::kForWrite)->erase(); }
  OdRxIteratorPtr first = dbPE->layersIterator(db.get());
  OdRxIteratorPtr second = dbPE->layersIterator(db.get());
  first->advance();
  EXPECT_EQ(list({u"B"}), names(first.get()));
  EXPECT_EQ(list({u"0", u"B"}), names(second.get()));
}

TEST_F(DatabasePETest, AllLayersErasedGivesAFinishedIterator)
{
  OdDbObjectId a = addLayer(OD_T("A"));
  { a.openObject(OdDbObject::kForWrite)->erase(); }
  EXPECT_TRUE(dbPE->layersIterator(db.get())->atEnd());
}

TEST_F(DatabasePETest, LayoutsInOrderOfAddingAndFoundWithoutCase)
{
  EXPECT_TRUE(dbPE->findLayoutNamed(db.get(), OD_T("Model")).isNull());   // no dictionary yet
  EXPECT_TRUE(dbPE->layoutsIterator(db.get())->atEnd());                 // made empty
  ASSERT_FALSE(db->getLayoutDictionaryId(false).isNull());
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId(false).openObject(OdDbObject::kForWrite).get());
  OdDbDictionaryPtr zeta = OdDbDictionary::createObject(), alpha = OdDbDictionary::createObject();
  OdDbObjectId zetaId = layouts->setAt(OD_T("Zeta"), zeta.get());
  OdDbObjectId alphaId = layouts->setAt(OD_T("Alpha"), alpha.get());
  layouts.release();
  zeta.release();
  alpha.release();

  OdArray<OdDbObjectId> seen;
  for (OdRxIteratorPtr it = dbPE->layoutsIterator(db.get()); !it->atEnd(); it->advance())
    seen.append(OdDbObject::castFrom(it->currentObject().get())->objectId());
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(zetaId, seen[0]);
  EXPECT_EQ(alphaId, seen[1]);

  OdDbObjectPtr found = OdDbObject::castFrom(dbPE->findLayoutNamed(db.get(), OD_T("aLPHA")).get());
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(alphaId, found->objectId());
  EXPECT_TRUE(dbPE->findLayoutNamed(db.get(), OD_T("Layout9")).isNull());
}

TEST_F(DatabasePETest, LinetypeByIdSetsByLayerAndByBlockAndCopiesDashes)
{
  OdDbObjectId byBlock = addLinetype(OD_T("ByBlock"));
  OdDbObjectId byLayer = addLinetype(OD_T("ByLayer"));
  OdDbObjectId continuous = addLinetype(OD_T("Continuous"));
  OdDbObjectId dashed = addLinetype(OD_T("Dashed"), 2);
  impl->m_cachedIds[kLinetypeByLayerId] = byLayer;
  impl->m_cachedIds[kLinetypeByBlockId] = byBlock;
  ASSERT_EQ(byLayer, db->getLinetypeByLayerId());
  ASSERT_EQ(byBlock, db->getLinetypeByBlockId());

  OdGiLinetype lt;
  EXPECT_TRUE(dbPE->getLinetypeById(byBlock, lt));
  EXPECT_TRUE(lt.isByBlock());
  EXPECT_FALSE(lt.isByLayer());
  EXPECT_TRUE(dbPE->getLinetypeById(byLayer, lt));
  EXPECT_TRUE(lt.isByLayer());
  EXPECT_TRUE(lt.isByBlock());   // each leaves the other bit as it was

  EXPECT_TRUE(dbPE->getLinetypeById(continuous, lt));
  EXPECT_EQ(0u, lt.flags());
  EXPECT_EQ(0.0, lt.patternLength());
  EXPECT_TRUE(lt.dashes().isEmpty());

  EXPECT_TRUE(dbPE->getLinetypeById(dashed, lt));
  EXPECT_DOUBLE_EQ(0.75, lt.patternLength());
  ASSERT_EQ(2u, lt.dashes().size());
  const OdGiLinetypeDash& dash = lt.dashes()[0];
  EXPECT_DOUBLE_EQ(0.5, dash.length);
  EXPECT_EQ(0, dash.shapeNumber);
  const OdGiLinetypeDash& shape = lt.dashes()[1];
  EXPECT_DOUBLE_EQ(-0.25, shape.length);
  EXPECT_EQ(131, shape.shapeNumber);
  EXPECT_DOUBLE_EQ(2.0, shape.shapeScale);
  EXPECT_DOUBLE_EQ(0.1, shape.shapeOffsetX);
  EXPECT_DOUBLE_EQ(-0.2, shape.shapeOffsetY);
  EXPECT_DOUBLE_EQ(0.5, shape.shapeRotation);
  EXPECT_EQ(OdGiLinetypeDash::kOffsetRotationAbsolute, shape.flags);
  EXPECT_FALSE(lt.flags() & OdGiLinetype::kPatternLengthSet);   // the dash list clears it

  // Nothing opens: empty, ByLayer cleared, ByBlock kept.
  lt.setFlags(OdGiLinetype::kByBlock | OdGiLinetype::kByLayer | OdGiLinetype::kPatternLengthSet);
  EXPECT_FALSE(dbPE->getLinetypeById(OdDbObjectId(), lt));
  EXPECT_EQ(OdUInt32(OdGiLinetype::kByBlock), lt.flags());
  EXPECT_TRUE(lt.dashes().isEmpty());
  EXPECT_EQ(0.0, lt.patternLength());

  OdDbObjectId layer = addLayer(OD_T("L"));
  EXPECT_THROW(dbPE->getLinetypeById(layer, lt), OdError_NotThatKindOfClass);
}

// In model space with MSLTSCALE on, every linetype but ByLayer and ByBlock is divided by the
// current annotation scale; a zero scale or a failed scale query leaves the lengths alone.
TEST_F(DatabasePETest, LinetypeByIdDividesByTheCurrentAnnotationScale)
{
  OdDbObjectId byLayer = addLinetype(OD_T("ByLayer"), 1);
  OdDbObjectId dashed = addLinetype(OD_T("Dashed"), 2);
  impl->m_cachedIds[kLinetypeByLayerId] = byLayer;
  struct Case
  {
    const char* what;
    bool tileMode, msLtScale;
    double paperUnits, drawingUnits;   // drawing units 0: the detached scale's query fails
    bool ofByLayer;
    double divisor;
  };
  const Case cases[] = {
      {"model space, half scale", true, true, 1, 2, false, 0.5},
      {"ByLayer never divided", true, true, 1, 2, true, 1},
      {"MSLTSCALE off", true, false, 1, 2, false, 1},
      {"paper space", false, true, 1, 2, false, 1},
      {"zero scale counts as 1", true, true, 0, 2, false, 1},
      {"failed scale query", true, true, 1, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    impl->setTILEMODE(c.tileMode);
    impl->setMSLTSCALE(c.msLtScale);
    OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
    OdDbAnnotationScaleImpl record;
    record.name = OD_T("test");
    record.paperUnits = c.paperUnits;
    record.drawingUnits = c.drawingUnits;
    scale->setRecord(record);
    impl->setCANNOSCALE(scale.get());

    OdGiLinetype lt;
    ASSERT_TRUE(dbPE->getLinetypeById(c.ofByLayer ? byLayer : dashed, lt));
    EXPECT_DOUBLE_EQ(0.75 / c.divisor, lt.patternLength());
    ASSERT_FALSE(lt.dashes().isEmpty());
    EXPECT_DOUBLE_EQ(0.5 / c.divisor, lt.dashes()[0].length);
    if (!c.ofByLayer) {
      EXPECT_DOUBLE_EQ(2.0 / c.divisor, lt.dashes()[1].shapeScale);
      EXPECT_DOUBLE_EQ(0.1 / c.divisor, lt.dashes()[1].shapeOffsetX);
      EXPECT_DOUBLE_EQ(0.5, lt.dashes()[1].shapeRotation);   // angles are not scaled
    }
    // The layer adapter never scales.
    OdDbObjectId layerId = addLayer(OdString(OdChar(u'A' + (&c - cases)), 1), dashed);
    OdDbObjectPtr layer = layerId.openObject();
    ASSERT_TRUE(OdDbBaseLayerPE::castFrom(layer.get())->getLineType(layer.get(), lt));
    EXPECT_DOUBLE_EQ(0.75, lt.patternLength());
  }
  impl->setCANNOSCALE(nullptr);
}

TEST_F(DatabasePETest, LayerAdapter)
{
  OdDbObjectId dashed = addLinetype(OD_T("Dashed"), 1);
  OdDbObjectId layerId = addLayer(OD_T("Walls"), dashed);
  OdDbObjectPtr layer = layerId.openObject(OdDbObject::kForRead);
  OdDbBaseLayerPEPtr pe = OdDbBaseLayerPE::castFrom(layer.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(OdString(OD_T("Walls")), pe->getName(layer.get()));
  EXPECT_FALSE(pe->isOff(layer.get()));
  EXPECT_FALSE(pe->isFrozen(layer.get()));

  // Open for read only: the change goes through a write open and the record stays readable.
  pe->setIsOff(layer.get(), true);
  pe->setIsFrozen(layer.get(), true);
  EXPECT_TRUE(layer->isReadEnabled());
  EXPECT_FALSE(layer->isWriteEnabled());
  EXPECT_TRUE(pe->isOff(layer.get()));
  EXPECT_TRUE(pe->isFrozen(layer.get()));

  OdGiLinetype lt;
  lt.setFlags(OdGiLinetype::kByLayer);
  EXPECT_TRUE(pe->getLineType(layer.get(), lt));
  ASSERT_EQ(1u, lt.dashes().size());
  EXPECT_TRUE(lt.isByLayer());   // untouched

  // Null layer: empty answers; another class raises.
  EXPECT_EQ(OdString(), pe->getName(nullptr));
  EXPECT_FALSE(pe->isOff(nullptr));
  EXPECT_FALSE(pe->getLineType(nullptr, lt));
  EXPECT_NO_THROW(pe->setIsOff(nullptr, true));
  EXPECT_THROW(pe->getName(db.get()), OdError_NotThatKindOfClass);
}
}  // namespace

namespace {
// The core's start hooks are in place only once the core has started; a run of this test
// alone would start the module before them. Starting twice makes the second start the one
// under test, whatever ran before.
class ModuleStartPETest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CoreModuleTest::TearDown();
    CoreModuleTest::SetUp();
  }
};

// The module's start attaches the database, layer and layout extensions: callers find them without
// starting the extensions themselves, and a second start leaves one extension in place.
TEST_F(ModuleStartPETest, ModuleStartAttachesTheExtensions)
{
  ASSERT_NE(nullptr, OdDbBaseDatabasePE::desc());
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbBaseDatabasePEPtr databasePE = OdDbBaseDatabasePE::castFrom(db.get());
  ASSERT_FALSE(databasePE.isNull());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  EXPECT_FALSE(OdDbBaseLayerPE::castFrom(layer.get()).isNull());
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  OdDbBaseLayoutPEPtr layoutPE = OdDbBaseLayoutPE::castFrom(layout.get());
  EXPECT_FALSE(layoutPE.isNull());
  odDbProtocolExtensionsInit();
  EXPECT_EQ(databasePE.get(), OdDbBaseDatabasePE::castFrom(db.get()).get());
  EXPECT_EQ(layoutPE.get(), OdDbBaseLayoutPE::castFrom(layout.get()).get());
}

std::u16string charactersOf(OdDbTextIterator* it)
{
  std::u16string out;
  for (OdUInt16 c = it->nextChar(); c != 0; c = it->nextChar()) out += char16_t(c);
  return out;
}

// Transactions, the text iterator with the style's code page or the drawing's, the text style
// by id, and the drawing context that only the graphics layer can make.
TEST_F(DatabasePETest, TransactionsTextIteratorTextStyleAndContext)
{
  dbPE->startTransaction(db.get());
  dbPE->endTransaction(db.get());
  EXPECT_THROW(dbPE->endTransaction(db.get()), OdError);

  // Control codes decode unless raw; the length bounds the text.
  const OdString text(OD_T("%%192%%d"));
  OdGiTextStyle style;
  db->setDrawingCodePageRaw(kCpAnsi1251);
  // Without a font the degree sign is its special code 256.
  EXPECT_EQ(std::u16string(u"\u00C0\u0100"),
            charactersOf(dbPE->createTextIterator(db.get(), text.c_str(), -1, false, style).get()));
  EXPECT_EQ(std::u16string(u"%%192%%d"), charactersOf(dbPE->createTextIterator(db.get(), text.c_str(), -1, true, style).get()))
      << "raw leaves the codes as typed";
  EXPECT_EQ(std::u16string(u"%%"), charactersOf(dbPE->createTextIterator(db.get(), text.c_str(), 2, true, style).get()));

  OdGiTextStyle filled;
  EXPECT_FALSE(dbPE->getTextStyleById(OdDbObjectId(), filled));
  EXPECT_THROW(dbPE->getTextStyleById(addLayer(OD_T("NotAStyle")), filled), OdError_NotThatKindOfClass);
  impl->m_tableIds[kTextStyleTable] = db->addObject(OdDbTextStyleTable::createObject().get());
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(OD_T("Narrow"));
  record->setXScale(0.5);
  const OdDbObjectId styleId =
      OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject(OdDbObject::kForWrite).get())->add(record.get());
  record.release();
  ASSERT_TRUE(dbPE->getTextStyleById(styleId, filled));
  EXPECT_EQ(OdString(OD_T("Narrow")), filled.styleName());
  EXPECT_EQ(0.5, filled.xScale());

  // Without the graphics layer over the database there is no context to make.
  try {
    dbPE->newGraphicsContext(db.get());
    FAIL() << "a context without its maker";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
}

}  // namespace
