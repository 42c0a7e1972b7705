// The dimension variables between the database and a dimension style record: into the
// database through the setters (one notification pair per differing value), out of it in
// one step; bad records are refused before anything changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace
{
typedef OdObjectWithImpl<OdDbDimStyleTableRecord, OdDbDimStyleTableRecordImpl> DimStyle;
typedef OdObjectWithImpl<OdDbLayerTableRecord, OdDbLayerTableRecordImpl> Layer;

class Changes : public OdDbDatabaseReactor
{
public:
  void onHeaderVarChanged(const OdDbDatabase*, const OdString& name) override
  {
    names.push_back(OdAnsiString(name, 0).c_str());
  }
  std::vector<std::string> names;
};

class DimStyleDataTest : public ::testing::Test
{
public:
  // Raw values into an empty database: no tables for the setters' checks to look ids up in.
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    coreSuspendSetterChecks();
  }
  static void TearDownTestSuite() { coreRestoreSetterChecks(); }
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    record = OdSmartPtr<DimStyle>(new DimStyle(), kOdRxObjAttach);
  }
  void TearDown() override { db->removeDatabaseReactor(&changes); }
  OdDimensionInfo& values() { return *static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get())); }
  OdDbDatabasePtr db;
  OdSmartPtr<DimStyle> record;
  OdStaticRxObject<Changes> changes;
};

TEST_F(DimStyleDataTest, IntoTheDatabaseThroughTheSetters)
{
  values() = *OdDbDatabaseImpl::getImpl(db.get());
  db->addDatabaseReactor(&changes);
  db->setDimstyleData(record.get());
  EXPECT_TRUE(changes.names.empty());  // equal values change nothing

  values().setDimscale(3.5);
  values().setDimtxt(0.25);
  values().setDimpost(OdString(u"<> mm"));
  db->setDimstyleData(record.get());
  EXPECT_EQ((std::vector<std::string>{"DIMPOST", "DIMSCALE", "DIMTXT"}), changes.names);
  EXPECT_EQ(3.5, db->getDIMSCALE());
  EXPECT_EQ(0.25, db->getDIMTXT());
  EXPECT_EQ(OdString(u"<> mm"), db->getDIMPOST());
  EXPECT_TRUE(values().sameValues(*OdDbDatabaseImpl::getImpl(db.get())));
}

TEST_F(DimStyleDataTest, OutOfTheDatabaseInOneStep)
{
  db->setDIMSCALE(4.0);
  db->setDIMALTMZS(OdString(u"cm"));
  db->getDimstyleData(record.get());
  EXPECT_EQ(4.0, values().dimscale());
  EXPECT_EQ(OdString(u"cm"), values().dimaltmzs());
  EXPECT_TRUE(values().sameValues(*OdDbDatabaseImpl::getImpl(db.get())));
  // The two copies are independent afterwards.
  db->setDIMSCALE(5.0);
  EXPECT_EQ(4.0, values().dimscale());
}

TEST_F(DimStyleDataTest, BadRecordsChangeNothing)
{
  const double before = db->getDIMSCALE();
  try {
    db->setDimstyleData(static_cast<const OdDbDimStyleTableRecord*>(nullptr));
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNullObjectPointer, e.code());
  }
  try {
    db->getDimstyleData(nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotOpenedForWrite, e.code());
  }
  // A record open for read only is not filled.
  values().setDimscale(9.0);
  const OdDbObjectId id = db->addObject(record.get());
  record.release();
  {
    OdDbObjectPtr readOnly = id.openObject(OdDbObject::kForRead);
    try {
      db->getDimstyleData(static_cast<OdDbDimStyleTableRecord*>(readOnly.get()));
      FAIL();
    } catch (const OdError& e) {
      EXPECT_EQ(eNotOpenedForWrite, e.code());
    }
    EXPECT_EQ(9.0, static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(readOnly.get()))->dimscale());
  }
  // By id: the record's values come over; an id of another kind of record is refused.
  db->setDimstyleData(id);
  EXPECT_EQ(9.0, db->getDIMSCALE());
  db->setDIMSCALE(before);
  OdSmartPtr<Layer> layer(new Layer(), kOdRxObjAttach);
  const OdDbObjectId layerId = db->addObject(layer.get());
  layer.release();
  EXPECT_THROW(db->setDimstyleData(layerId), OdError_NotThatKindOfClass);
  EXPECT_EQ(before, db->getDIMSCALE());
}

}  // namespace
