// What the drawing-view enabler tests share: the front end's kit with the module "AcIdViewObj"
// loaded, a new drawing, and a save and read back through memory.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "tests/support/FrontEndKitSuite.h"

inline std::string idNarrow(const OdString& text) { return std::string(text.ansiChars()); }
// Numbers, points and vectors as the tests' summaries write them.
inline std::string idNum(double v)
{
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}
inline std::string idXyz(const OdGePoint3d& p) { return "(" + idNum(p.x) + "," + idNum(p.y) + "," + idNum(p.z) + ")"; }
inline std::string idXyz(const OdGeVector3d& v) { return idXyz(OdGePoint3d(v.x, v.y, v.z)); }

class IdViewTest : public FrontEndKitSuite
{
public:
  void SetUp() override
  {
    module = odRuntimeLinker()->acquireModule(OdString(u"AcIdViewObj"), true);
    ASSERT_FALSE(module.isNull());
    db = kit()->host().createDatabase(true);
  }
  void TearDown() override { db.release(); }

  OdDbBlockTableRecordPtr space(const OdDbObjectId& id)
  {
    return OdDbBlockTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  OdDbObjectId addTo(const OdDbObjectId& spaceId, OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    return space(spaceId)->appendEntity(entity);
  }
  // The drawing saved as the type and release given and read into a new database.
  OdDbDatabasePtr savedAndRead(OdDbDatabase* from, int saveType, OdInt32 release)
  {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    from->writeStream(stream.get(), saveType, release, false, 16);
    stream->rewind();
    OdDbDatabasePtr back = kit()->host().createDatabase(false);
    back->readStream(stream.get());
    return back;
  }

  OdRxModulePtr module;
  OdDbDatabasePtr db;
};
