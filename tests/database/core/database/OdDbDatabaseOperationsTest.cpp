// Small operations of the database (security parameters, partial load, wblock-clone body)
// and the multiline-style text filer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryVar.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/symtab/OdDbUCSTable.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/DrawingModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Exercises database operations at two levels. The first fixture works on an empty database with
// the setters' checks suspended, so raw values can be stored and read back without any tables. The
// dictionary variable and viewport tests use a drawing with its records, where objects are opened
// by id and must be closed again before the next call opens them in another mode. Common themes
// are that refused input changes nothing, that reading creates nothing, and that raw stores reach
// neither reactors nor the undo filer.
class OperationsTest : public ::testing::Test
{
protected:
  // Raw values into an empty database: no tables for the setters' checks to look ids up in.
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    coreSuspendSetterChecks();
  }
  // The suspension is not tied to one database, so it has to be lifted here or later suites in the
  // same process would run without the checks.
  static void TearDownTestSuite() { coreRestoreSetterChecks(); }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  OdDbDatabasePtr db;
};

TEST_F(OperationsTest, SecurityParametersProtectOnlyWithFlagsAndPassword)
{
  OdDbPasswordParams out;
  // The result tells whether the drawing is protected, not whether the call worked; the parameters
  // are filled in either way, as the loop below checks.
  EXPECT_FALSE(db->getSecurityParameters(out));
  struct Case
  {
    OdUInt32 flags;
    const char16_t* password;
    bool protects;
  };
  // Protection needs both parts: flags 0 with a password gives false, flags 1 with an empty
  // password gives false, and flags 3 with a password gives true.
  for (const Case& c : {Case{0, u"secret", false}, Case{1, u"", false}, Case{3, u"secret", true}}) {
    OdDbPasswordParams in;
    in.flags = c.flags;
    in.password = OdString(c.password);
    in.keyLength = 128;
    db->setSecurityParameters(in, true);
    EXPECT_EQ(c.protects, db->getSecurityParameters(out));
    EXPECT_EQ(c.flags, out.flags);
    EXPECT_EQ(in.password, out.password);
    EXPECT_EQ(128u, out.keyLength);
  }
}

TEST_F(OperationsTest, PartialLoadNeedsAnAttachedController)
{
  EXPECT_FALSE(db->isPartiallyLoaded());
  // The flag is set with no file controller attached, and that is not enough to count as partially
  // loaded.
  OdDbDatabaseImpl::getImpl(db.get())->m_partialLoad = true;
  EXPECT_FALSE(db->isPartiallyLoaded());
}

TEST_F(OperationsTest, DatabaseIsNeverWblockClonedAsAnObject)
{
  // Refusal is a null pointer, not an exception, so callers have to test the result.
  EXPECT_TRUE(db->cloneForWblock(nullptr).isNull());
}

TEST_F(OperationsTest, PreviewRetentionAndBitmap)
{
  EXPECT_FALSE(db->retainOriginalPreview());
  db->setRetainOriginalPreview(true);
  EXPECT_TRUE(db->retainOriginalPreview());
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  // The three preview buffers start with different contents to show which of them setPreviewBitmap
  // touches.
  impl->m_previewOther.resize(3, 7);
  impl->m_previewHeader.resize(5, 9);
  const OdUInt8 bytes[] = {1, 2, 3, 4};
  db->setPreviewBitmap(bytes, 4);
  ASSERT_EQ(4u, impl->m_previewBitmap.size());
  EXPECT_EQ(4, impl->m_previewBitmap[3]);
  // The header is rebuilt as 80 zero bytes: its size was 5 and its first byte 9, so growing the
  // old array would have left the 9 in place.
  ASSERT_EQ(80u, impl->m_previewHeader.size());
  EXPECT_EQ(0, impl->m_previewHeader[0]);
  // The third buffer keeps its 3 bytes; setting a bitmap does not clear it.
  EXPECT_EQ(3u, impl->m_previewOther.size());
  db->setRetainOriginalPreview(false);
  EXPECT_FALSE(db->retainOriginalPreview());
}

TEST_F(OperationsTest, OrthographicOriginsByViewCode)
{
  // Model origins carry the code in x and paper origins in y, so a mixed-up code or space shows as
  // a wrong point.
  for (OdInt16 view = 1; view <= 6; ++view) {
    db->setUcsOriginForView(view, OdGePoint3d(view, 0, 0));
    db->setPaperUcsOriginForView(view, OdGePoint3d(0, view, 0));
  }
  // Code 1 reaches the top origin and code 6 the right one; for paper space code 4 reaches the
  // back one.
  EXPECT_EQ(OdGePoint3d(1, 0, 0), db->getUCSORGTOP());
  EXPECT_EQ(OdGePoint3d(6, 0, 0), db->getUCSORGRIGHT());
  EXPECT_EQ(OdGePoint3d(0, 4, 0), db->getPUCSORGBACK());
  for (OdInt16 view = 1; view <= 6; ++view) {
    EXPECT_EQ(OdGePoint3d(view, 0, 0), db->getUcsOriginForView(view));
    EXPECT_EQ(OdGePoint3d(0, view, 0), db->getPaperUcsOriginForView(view));
  }
  // Any other code is refused before anything is read or stored.
  for (OdInt16 view : {OdInt16(0), OdInt16(7), OdInt16(-1)}) {
    // Turns a call into its error code, with eOk when nothing is raised. Both returns must have
    // the same type, because the lambda's return type is deduced.
    auto code = [](const std::function<void()>& call) {
      try {
        call();
      } catch (const OdError& e) {
        return e.code();
      }
      return eOk;
    };
    EXPECT_EQ(eInvalidInput, code([&] { db->getUcsOriginForView(view); })) << view;
    EXPECT_EQ(eInvalidInput, code([&] { db->getPaperUcsOriginForView(view); })) << view;
    EXPECT_EQ(eInvalidInput, code([&] { db->setUcsOriginForView(view, OdGePoint3d(5, 5, 5)); })) << view;
    EXPECT_EQ(eInvalidInput, code([&] { db->setPaperUcsOriginForView(view, OdGePoint3d(5, 5, 5)); })) << view;
  }
  // The refused setters carried (5, 5, 5). The first and last slots still hold their old points,
  // so codes 0 and 7 did not spill into a neighbour.
  EXPECT_EQ(OdGePoint3d(1, 0, 0), db->getUCSORGTOP());
  EXPECT_EQ(OdGePoint3d(0, 6, 0), db->getPUCSORGRIGHT());
}

TEST_F(OperationsTest, RawCodePageAndStyleForwarders)
{
  db->setDrawingCodePageRaw(44);
  EXPECT_EQ(44, db->getDWGCODEPAGE());
  // The database's own id names no table style; it is accepted because this suite suspends the
  // setter checks.
  db->setTablestyle(db->objectId());
  // The short setter and the header variable share one value, so either getter sees the store.
  EXPECT_EQ(db->objectId(), db->getCTABLESTYLE());
  EXPECT_EQ(db->objectId(), db->tablestyle());
  db->setMLeaderstyle(db->objectId());
  EXPECT_EQ(db->objectId(), db->mleaderstyle());
  EXPECT_FALSE(db->isEMR());
  EXPECT_TRUE(db->attachedObjectId().isNull());
}

namespace {
// Counts the generic notices it hears.
class CountingReactor : public OdDbDatabaseReactor
{
public:
  void onHeaderVarWillChange(const OdDbDatabase*, const OdString&) override { ++count; }
  void onHeaderVarChanged(const OdDbDatabase*, const OdString&) override { ++count; }
  // Counts both the notice before and the one after a change, so zero means neither was sent.
  int count = 0;
};
}  // namespace

TEST_F(OperationsTest, RawStoresTellNoReactorAndRecordNoUndo)
{
  // An attached undo filer and a suppression count of zero are both set up first. Otherwise an
  // empty filer at the end would prove nothing, because recording would have been off anyway.
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  filer->setDatabase(db.get());
  odDbSetUndoFiler(db.get(), filer.get());
  OdDbDatabaseImpl::getImpl(db.get())->m_undoSuppression = 0;
  OdStaticRxObject<CountingReactor> reactor;
  // The reactor lives on the stack and dies before the fixture's database, so it must be detached
  // before the test ends.
  db->addDatabaseReactor(&reactor);

  OdDbDateTime date;
  // A day number and the milliseconds into that day; 43200000 is twelve hours.
  date.setJulianDate(2460000, 43200000);
  odDbSetTDUCREATERaw(db.get(), date);
  odDbSetTDUUPDATERaw(db.get(), date);
  odDbSetTDINDWGRaw(db.get(), date);
  odDbSetTDUSRTIMERRaw(db.get(), date);
  odDbSetPSTYLEMODERaw(db.get(), false);
  odDbSetUCSORGRaw(db.get(), OdGePoint3d(1, 2, 3));
  odDbSetUCSXDIRRaw(db.get(), OdGeVector3d(0, 1, 0));
  odDbSetUCSYDIRRaw(db.get(), OdGeVector3d(-1, 0, 0));
  odDbSetPUCSORGRaw(db.get(), OdGePoint3d(4, 5, 6));
  odDbSetPUCSXDIRRaw(db.get(), OdGeVector3d(0, 0, 1));
  odDbSetPUCSYDIRRaw(db.get(), OdGeVector3d(0, 1, 0));
  db->setDrawingCodePageRaw(30);

  EXPECT_TRUE(db->getTDUCREATE() == date);
  EXPECT_TRUE(db->getTDUUPDATE() == date);
  EXPECT_TRUE(db->getTDINDWG() == date);
  EXPECT_TRUE(db->getTDUSRTIMER() == date);
  EXPECT_FALSE(db->getPSTYLEMODE());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), db->getUCSORG());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), db->getUCSXDIR());
  EXPECT_EQ(OdGeVector3d(-1, 0, 0), db->getUCSYDIR());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), db->getPUCSORG());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), db->getPUCSXDIR());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), db->getPUCSYDIR());
  EXPECT_EQ(30, db->getDWGCODEPAGE());
  EXPECT_EQ(0, reactor.count);
  // The filer still stands at position 0, so none of the stores wrote a single undo byte.
  EXPECT_EQ(0u, filer->tell());
  db->removeDatabaseReactor(&reactor);
  // A null database is reported as an OdError and not ignored.
  EXPECT_THROW(odDbSetPSTYLEMODERaw(nullptr, true), OdError);
}

namespace {
class VariableDictionaryTest : public DrawingModuleTest
{
protected:
  // Gives a null id when the named objects dictionary has no such entry, which the tests use to
  // tell whether the variable dictionary exists.
  OdDbObjectId variablesId()
  {
    return odDbOpenAs<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDbObject::kForRead)
        ->getAt(OD_T("AcDbVariableDictionary"));
  }
};

}  // namespace

TEST_F(VariableDictionaryTest, ReadFindsWriteMakesOnDemand)
{
  const OdDbObjectId before = variablesId();
  // A new drawing may already hold the dictionary; removing it gives the read below a known empty
  // start.
  if (!before.isNull())
    odDbOpenAs<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDbObject::kForWrite)->remove(OD_T("AcDbVariableDictionary"));
  // Read: nothing there, nothing made.
  EXPECT_TRUE(getDictionaryVariable(db.get(), OD_T("CANNOSCALE"), OdDbObject::kForRead).isNull());
  EXPECT_TRUE(variablesId().isNull());
  // Write: the dictionary and a dictionary variable are made.
  OdDbObjectId made;
  {
    // The enclosing block matters: the variable is open for write until its pointer goes out of
    // scope, and it is opened again for read further down.
    OdDbObjectPtr variable = getDictionaryVariable(db.get(), OD_T("CANNOSCALE"), OdDbObject::kForWrite);
    ASSERT_FALSE(variable.isNull());
    EXPECT_FALSE(OdDbDictionaryVar::castFrom(variable.get()).isNull());
    made = variable->objectId();
  }
  ASSERT_FALSE(variablesId().isNull());
  // The variable is stored under its own name inside the new dictionary, and its id is the one the
  // write call handed out.
  EXPECT_EQ(made, odDbOpenAs<OdDbDictionary>(variablesId(), OdDbObject::kForRead)->getAt(OD_T("CANNOSCALE")));
  // Found again in either mode; another name is still missing for read.
  EXPECT_EQ(made, getDictionaryVariable(db.get(), OD_T("CANNOSCALE"), OdDbObject::kForRead)->objectId());
  EXPECT_TRUE(getDictionaryVariable(db.get(), OD_T("OTHER"), OdDbObject::kForRead).isNull());
}

TEST_F(VariableDictionaryTest, VariableDictionaryOfAnotherClassIsRefused)
{
  {
    // Held in a block so that the named objects dictionary is closed from writing before
    // getDictionaryVariable opens it.
    OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
    named->remove(OD_T("AcDbVariableDictionary"));
    named->setAt(OD_T("AcDbVariableDictionary"), odDbCreateObject<OdDbXrecord>().get());
  }
  // An entry of the wrong class raises an error even for read, unlike a missing one, which gives
  // null.
  EXPECT_THROW(getDictionaryVariable(db.get(), OD_T("X"), OdDbObject::kForRead), OdError_NotThatKindOfClass);
}

}  // namespace

class ActiveViewportUcsTest : public DrawingModuleTest
{
};

// The three setters give the active viewport its UCS by axes, by a UCS record and by an
// orthographic kind; a viewport that kept no UCS of its own keeps none, and axes that are
// not perpendicular are refused.
TEST_F(ActiveViewportUcsTest, EachFormSetsTheActiveViewportsUcs)
{
  // Makes model space current, so the active viewport is one of its tiled viewports.
  db->setTILEMODE(true);
  const OdDbObjectId active = db->activeViewportId();
  ASSERT_FALSE(active.isNull());
  // Reads the UCS into the three references and returns the saved flag. The viewport closes when
  // the lambda returns, so the next setter can open it for write.
  auto ucsOf = [&](OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y) {
    OdDbObjectPtr vp = active.openObjectOrThrow();
    OdDbAbstractViewportDataPtr view = OdDbAbstractViewportData::castFrom(vp.get());
    view->getUcs(vp.get(), origin, x, y);
    return view->isUcsSavedWithViewport(vp.get());
  };
  auto setSaved = [&](bool saved) {
    OdDbObjectPtr vp = active.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbAbstractViewportData::castFrom(vp.get())->setUcsSavedWithViewport(vp.get(), saved);
  };
  OdGePoint3d origin;
  OdGeVector3d x, y;
  // With the flag off, just the flag is compared; the origin and axes are checked only when the
  // viewport keeps its own UCS.
  for (bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    setSaved(saved);
    odDbSetActiveViewportUcs(db.get(), OdGePoint3d(1, 2, 3), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    EXPECT_EQ(saved, ucsOf(origin, x, y));
    if (saved) {
      EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(1, 2, 3)));
      EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kYAxis));
      EXPECT_TRUE(y.isEqualTo(-OdGeVector3d::kXAxis));
    }
  }
  setSaved(true);
  // The dot product of (1, 0, 0) and (1, 1, 0) is 1, not 0, so the axes are refused.
  EXPECT_THROW(odDbSetActiveViewportUcs(db.get(), OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0)),
               OdError);
  // A UCS record's origin and axes are copied.
  OdDbUCSTableRecordPtr record = odDbCreateObject<OdDbUCSTableRecord>();
  record->setName(OD_T("Turned"));
  record->setOrigin(OdGePoint3d(5, 0, 0));
  // Z as the x axis and X as the y axis are perpendicular, yet differ from the values set earlier,
  // so a copy that did not happen would show.
  record->setXAxis(OdGeVector3d::kZAxis);
  record->setYAxis(OdGeVector3d::kXAxis);
  const OdDbObjectId ucsId =
      odDbOpenTable<OdDbUCSTable>(db->getUCSTableId(), OdDbObject::kForWrite)->add(record.get());
  // Closes the new record, which add() left open through this pointer, before the setter opens it
  // by id.
  record.release();
  odDbSetActiveViewportUcs(db.get(), ucsId);
  EXPECT_TRUE(ucsOf(origin, x, y));
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kZAxis));
  // An orthographic kind of the viewport's own drawing (1: top, the world's axes).
  odDbSetActiveViewportUcs(db.get(), 1);
  EXPECT_TRUE(ucsOf(origin, x, y));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(OdGeVector3d::kYAxis));
  OdDbObjectPtr vp = active.openObjectOrThrow();
  // The viewport also remembers the orthographic kind, not just the axes that came from it.
  EXPECT_EQ(1, OdDbAbstractViewportData::castFrom(vp.get())->orthoUcs(vp.get(), db.get()));
}
