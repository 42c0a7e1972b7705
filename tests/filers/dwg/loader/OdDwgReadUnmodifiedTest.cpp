// A read leaves what it reads unmodified (reactors of the database would take the read for an
// edit): no viewport of a sample drawing is closed as modified because its viewport record
// gives the on state it holds already, and no entity of a 2004 or later sample, whose blocks
// list their entities, is closed as modified by the load of its block's list.
#include <string>
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbViewport.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// The objects of the class closed as modified while a drawing is read, by handle; with
// dataOnly, those whose data (not only their graphics) were modified.
class ModifiedObjects : public OdDbDatabaseReactor
{
public:
  ModifiedObjects(OdRxClass* cls, bool dataOnly) : m_class(cls), m_dataOnly(dataOnly) {}
  std::string found;
  void onObjectModified(const OdDbDatabase*, const OdDbObject* object) override
  {
    if (!object->isA()->isDerivedFrom(m_class)) return;
    if (m_dataOnly && !OdDbObjectImpl::getImpl(object)->flag(kOdDbImplModified)) return;
    found += std::string(object->isA()->getClassName().ansiChars()) + ":" +
             std::string(object->objectId().getHandle().ascii().ansiChars()) + " ";
  }

private:
  OdRxClass* m_class;
  bool m_dataOnly;
};

std::string modifiedWhileRead(const char* name, OdRxClass* cls, bool dataOnly)
{
  DwgBytes bytes = dwgFileBytes(mc_data_path(name));
  EXPECT_FALSE(bytes.empty());
  RealDb loaded(false);
  OdStaticRxObject<ModifiedObjects> reactor(cls, dataOnly);
  loaded.db()->addDatabaseReactor(&reactor);
  EXPECT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  loaded.db()->removeDatabaseReactor(&reactor);
  return reactor.found;
}
}  // namespace

TEST_F(DwgWriterTest, ReadingSampleDrawingsModifiesNoViewport)
{
  MC_REQUIRE_DATA();
  // Each of these holds viewports whose records say they are on.
  for (const char* name : {"dwg/r13/example_r13.dwg", "dwg/r14/sample_AC1014.dwg", "dwg/r2000/sample_AC1015.dwg",
                           "dwg/r2000/example_2000.dwg", "dwg/r2004/example_2004.dwg", "dwg/r2004/material.dwg",
                           "dwg/r2007/sample_AC1021.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ("", modifiedWhileRead(name, OdDbViewport::desc(), true));
  }
}

TEST_F(DwgWriterTest, ReadingPagedSampleDrawingsModifiesNoEntity)
{
  MC_REQUIRE_DATA();
  // (sample_AC1021 is left out: the load gives two of its texts their annotation scale back.)
  for (const char* name : {"dwg/r2004/example_2004.dwg", "dwg/r2004/material.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ("", modifiedWhileRead(name, OdDbEntity::desc(), false));
  }
}
