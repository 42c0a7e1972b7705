// A read leaves what it reads unmodified: no viewport of a sample drawing is closed as
// modified while the drawing is read because its viewport record gives the on state it holds
// already (reactors of the database would take the read for an edit).
#include <string>
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/layouts/OdDbViewport.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// The viewports closed with their data modified, by handle.
class ModifiedEntities : public OdDbDatabaseReactor
{
public:
  std::string found;
  void onObjectModified(const OdDbDatabase*, const OdDbObject* object) override
  {
    if (!object->isA()->isDerivedFrom(OdDbViewport::desc())) return;
    if (!OdDbObjectImpl::getImpl(object)->flag(kOdDbImplModified)) return;
    found += std::string(object->objectId().getHandle().ascii().ansiChars()) + " ";
  }
};
}  // namespace

TEST_F(DwgWriterTest, ReadingSampleDrawingsModifiesNoViewport)
{
  MC_REQUIRE_DATA();
  // Each of these holds viewports whose records say they are on.
  for (const char* name : {"dwg/r13/example_r13.dwg", "dwg/r14/sample_AC1014.dwg", "dwg/r2000/sample_AC1015.dwg",
                           "dwg/r2000/example_2000.dwg", "dwg/r2004/example_2004.dwg", "dwg/r2004/material.dwg",
                           "dwg/r2007/sample_AC1021.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    ASSERT_FALSE(bytes.empty());
    RealDb loaded(false);
    OdStaticRxObject<ModifiedEntities> reactor;
    loaded.db()->addDatabaseReactor(&reactor);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    loaded.db()->removeDatabaseReactor(&reactor);
    EXPECT_EQ("", reactor.found);
  }
}
