// View and viewport records in a drawing: the round-trip runs only while SAVEROUNDTRIP is on,
// the sun they own (set, given on close of the active viewport but not while the drawing
// loads, taking the save steps, left out of older saves as no loss when the run made it),
// copies, and the class a wrong UCS id is reported with.
#include <gtest/gtest.h>
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbFilerController.h"
#include "database/layouts/OdDbEnsureSun.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbSun.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbViewportTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "graphics/gi/OdGiTextStyleTraits.h"
#include "graphics/gi/OdGiViewportTraits.h"
#include "database/objects/OdCmColor.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace viewRecordsSunAndCopyTestFile {

namespace
{
template <class Impl, class Ptr>
Impl* implOf(const Ptr& record)
{
  return static_cast<Impl*>(OdDbObjectImpl::getImpl(record.get()));
}

bool hasRoundTrip(OdDbObject* record)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(record->extensionDictionary().openObject().get());
  return !dictionary.isNull() && dictionary->has(OD_T("ACAD_XREC_ROUNDTRIP"));
}

class ViewSunTest : public SymtabDrawingTest
{
protected:
  ViewSunTest() : SymtabDrawingTest(true) {}
  OdDbViewportTableRecordPtr active(OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    return OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(mode).get());
  }
  OdDbObjectId addViewport(const OdChar* name)
  {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(name);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(record.get());
  }
};
}  // namespace

TEST_F(ViewSunTest, RoundTripRunsOnlyWhileSaveRoundTripIsOn)
{
  struct Case
  {
    const char* name;
    bool viewport;
    int version;
    bool setting;
    bool run;
  };
  const Case cases[] = {
      {"viewport, R14, on", true, 21, true, true},
      {"viewport, R14, off", true, 21, false, false},
      {"view, R2004, on", false, 25, true, true},
      {"view, R2004, off", false, 25, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    real->host()->setSAVEROUNDTRIP(c.setting);
    OdDbAbstractViewTableRecordPtr record;
    if (c.viewport) record = OdDbViewportTableRecord::createObject();
    else record = OdDbViewTableRecord::createObject();
    record->setName(OD_T("V"));
    add(record.get());
    implOf<OdDbAbstractViewTableRecordImpl>(record)->prepareForSave(record.get(), 0, c.version);
    EXPECT_EQ(c.run, hasRoundTrip(record.get()));
  }
  real->host()->setSAVEROUNDTRIP(true);
}

TEST_F(ViewSunTest, SetSunMakesTheSunOwnedByTheRecord)
{
  OdDbViewTableRecordPtr loose = OdDbViewTableRecord::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setSun(odDbCreateObject<OdDbXrecord>().get()); }));
  EXPECT_TRUE(loose->sunId().isNull());

  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(OD_T("V"));
  const OdDbObjectId viewId = add(view.get());
  OdDbXrecordPtr first = odDbCreateObject<OdDbXrecord>();
  const OdDbObjectId firstId = view->setSun(first.get());
  EXPECT_EQ(firstId, view->sunId());
  EXPECT_EQ(viewId, first->ownerId());
  // A second sun replaces the id; the first stays as it is.
  OdDbXrecordPtr second = odDbCreateObject<OdDbXrecord>();
  const OdDbObjectId secondId = view->setSun(second.get());
  EXPECT_EQ(secondId, view->sunId());
  EXPECT_FALSE(first->isErased());
}

TEST_F(ViewSunTest, TheSunTakesTheRecordsSaveStep)
{
  // A stand-in sun of an xrecord goes from an R12 DXF save: the record hands the step on.
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
  record->setName(OD_T("V"));
  add(record.get());
  OdDbXrecordPtr sun = odDbCreateObject<OdDbXrecord>();
  const OdDbObjectId sunId = record->setSun(sun.get());
  sun.release();
  implOf<OdDbAbstractViewTableRecordImpl>(record)->prepareForSave(record.get(), 1, 16);
  EXPECT_TRUE(sunId.isErased());
}

TEST_F(ViewSunTest, ClosingTheModifiedActiveViewportGivesItASun)
{
  // Only the active record, only with TILEMODE on, also with its UCS not saved; once given the
  // sun stays. The request gives one too, also to a record open for read.
  const OdDbObjectId other = addViewport(OD_T("OTHER"));
  const OdDbObjectId activeRecord = db->activeViewportId();
  // The fixture's drawing changed its active record after making it, which gave the record a
  // sun: it is taken away.
  implOf<OdDbAbstractViewTableRecordImpl>(active(OdDbObject::kForRead))->m_sunId = OdDbObjectId();
  for (bool tileMode : {false, true}) {
    db->setTILEMODE(tileMode);
    for (const OdDbObjectId& id : {other, activeRecord}) {
      {
        OdDbObjectPtr object;
        ASSERT_EQ(eOk, id.openObjectResult(object, OdDbObject::kForWrite));
        OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(object.get());
        ASSERT_FALSE(record.isNull()) << textOf(object->isA()->getClassName());
        record->setUcsPerViewport(false);
        record->setGridMajor(9);
      }
      const bool given = tileMode && id == activeRecord;
      EXPECT_EQ(given, !OdDbViewportTableRecord::castFrom(id.openObject().get())->sunId().isNull());
    }
  }
  const OdDbObjectId kept = active(OdDbObject::kForRead)->sunId();
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(activeRecord, kept.openObject()->ownerId());
  active()->setGridMajor(7);
  EXPECT_EQ(kept, active(OdDbObject::kForRead)->sunId());
  OdDbViewportTableRecordPtr reader = OdDbViewportTableRecord::castFrom(other.openObject().get());
  ASSERT_FALSE(reader->isWriteEnabled());
  {
    // While a version conversion runs the request makes none.
    OdDbConversionMeter conversion;
    conversion.setDatabase(db);
    conversion.start();
    odDbEnsureViewportSun(reader.get());
    odDbEnsureSun(reader.get());
    conversion.stop();
    EXPECT_TRUE(reader->sunId().isNull());
  }
  odDbEnsureViewportSun(reader.get());
  EXPECT_FALSE(reader->sunId().isNull());
}

// A sun the run made itself is none of the input's: a save before 2007, whose viewports do not
// refer to suns, leaves it out without counting a loss. A sun read from the input is left out
// of such a text DXF save as a loss, and kept (marked) by such a DWG save.
TEST_F(ViewSunTest, ASunMadeByTheRunIsLeftOutOfOlderSavesAsNoLoss)
{
  struct Case
  {
    bool madeHere;
    int saveType;  // 0 DWG, 1 text DXF
    int version;
    bool erased;
    bool loss;
  };
  const Case cases[] = {
      {true, 1, 23, true, false},  {true, 0, 23, true, false},   {true, 1, 27, false, false},
      {false, 1, 23, true, true},  {false, 0, 23, false, false}, {false, 1, 27, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.madeHere) + " " + std::to_string(c.saveType) + " " + std::to_string(c.version));
    OdDbDatabaseImpl::getImpl(db)->m_saveLosses.release();
    const OdDbObjectId id = addViewport(OD_T("V"));
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
    OdDbObjectPtr sun = c.madeHere ? odDbNewSun() : OdDbObjectPtr(OdDbSun::createObject());
    const OdDbObjectId sunId = record->setSun(sun.get());
    OdDbObjectImpl::getImpl(sun.get())->prepareForSave(sun.get(), c.saveType, c.version);
    EXPECT_EQ(c.erased, sunId.isErased());
    EXPECT_EQ(c.loss, !OdDbDatabaseImpl::getImpl(db)->m_saveLosses.isNull());
  }
  OdDbDatabaseImpl::getImpl(db)->m_saveLosses.release();
}

TEST_F(ViewSunTest, ViewportCopiesTakeTheValuesDwgDoesNotCarry)
{
  OdDbViewportTableRecordPtr source = OdDbViewportTableRecord::createObject();
  source->setName(OD_T("V"));
  add(source.get());
  auto* from = implOf<OdDbViewportTableRecordImpl>(source);
  from->m_dxfValue68 = 3;
  from->m_dxfValue69 = 4;
  source->setSnapAngle(0.5);
  source->setWidth(12.0);
  OdDbViewportTableRecordPtr copy = OdDbViewportTableRecord::createObject();
  copy->copyFrom(source.get());
  auto* to = implOf<OdDbViewportTableRecordImpl>(copy);
  EXPECT_EQ(3, to->m_dxfValue68);
  EXPECT_EQ(4, to->m_dxfValue69);
  EXPECT_EQ(0.5, copy->snapAngle());
  EXPECT_EQ(12.0, copy->width());
}

TEST_F(ViewSunTest, AUcsIdOfAnotherClassNamesBothClasses)
{
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(OD_T("V"));
  add(view.get());
  try {
    view->setUcs(db->getLayerZeroId());
    ADD_FAILURE() << "no error";
  } catch (const OdError_NotThatKindOfClass& error) {
    EXPECT_EQ(OdString(OD_T("AcDbLayerTableRecord")), error.objectClassName());
    EXPECT_EQ(OdString(OD_T("AcDbUCSTableRecord")), error.requestedClassName());
  }
}

TEST_F(ViewSunTest, ClosingTheActiveViewportWhileTheDrawingLoadsChangesNothing)
{
  const OdDbObjectId before = active(OdDbObject::kForRead)->sunId();
  OdDbDatabaseImpl::getImpl(db)->m_pFileController = OdRxObjectImpl<OdDbFilerController>::createObject();
  {
    OdDbViewportTableRecordPtr record = active();
    ASSERT_FALSE(record.isNull());
    record->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  }
  OdDbDatabaseImpl::getImpl(db)->m_pFileController.release();
  EXPECT_EQ(OdGePoint3d(0, 0, 0), db->getUCSORG());
  EXPECT_EQ(before, active(OdDbObject::kForRead)->sunId());
}

// A view record hands its render setup to viewport traits: ids only when set, the lighting
// type only with default lighting on, and the drawing's render objects when it has them.
// Other traits get nothing.
TEST_F(ViewSunTest, SetAttributesFillsViewportTraits)
{
  // The traits class registered for the test when the kit has not registered it.
  struct Registration
  {
    bool own = !OdGiViewportTraits::desc();
    Registration() { if (own) OdGiViewportTraits::rxInit(); }
    ~Registration() { if (own) OdGiViewportTraits::rxUninit(); }
  } registration;
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(OD_T("V"));
  add(view.get());
  OdDbXrecordPtr sun = odDbCreateObject<OdDbXrecord>();
  const OdDbObjectId sunId = view->setSun(sun.get());
  const OdDbObjectId styleId = add(odDbCreateObject<OdDbXrecord>().get());
  view->setVisualStyle(styleId);
  view->setDefaultLightingType(2);
  view->setBrightness(7.5);
  view->setContrast(-2.0);
  OdCmColor ambient;
  ambient.setRGB(1, 2, 3);
  view->setAmbientLightColor(ambient);
  OdDbObjectId environment;
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    environment = named->setAt(OD_T("ACAD_RENDER_ENVIRONMENT"), odDbCreateObject<OdDbXrecord>().get());
  }

  const struct
  {
    bool lightingOn;
    OdInt32 type;
  } cases[] = {{true, 2}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lightingOn);
    view->setDefaultLightingOn(c.lightingOn);
    OdStaticRxObject<OdGiViewportTraitsData> traits;
    EXPECT_EQ(0u, view->setAttributes(&traits));
    EXPECT_EQ(styleId.stub(), traits.visualStyle());
    EXPECT_EQ(sunId.stub(), traits.sun());
    EXPECT_EQ(nullptr, traits.background());
    EXPECT_EQ(c.lightingOn, traits.isDefaultLightingOn());
    EXPECT_EQ(c.type, traits.defaultLightingType());
    EXPECT_EQ(OdCmColorValue::rgbValue(1, 2, 3), traits.ambientLightColor().color());
    EXPECT_EQ(7.5, traits.brightness());
    EXPECT_EQ(-2.0, traits.contrast());
    EXPECT_EQ(environment.stub(), traits.renderEnvironment());
    EXPECT_EQ(nullptr, traits.renderSettings());
  }
  OdStaticRxObject<OdGiTextStyleTraitsData> other;
  EXPECT_EQ(0u, view->setAttributes(&other));
}

}  // namespace viewRecordsSunAndCopyTestFile
}  // namespace
