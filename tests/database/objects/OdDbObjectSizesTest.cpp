// The sizes of the records a drawing holds one of per entity: a stub and the joined object of
// each of the commonest entity classes. A large drawing's memory is mostly these, so a row
// fails when its record grows.
#include <gtest/gtest.h>

#include <cstddef>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbArcImpl.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbLineImpl.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextImpl.h"

TEST(OdDbObjectSizes, StubsAndCommonEntitiesStayWithinTheirSizes)
{
  if (sizeof(void*) != 8) GTEST_SKIP() << "the sizes are those of a 64-bit build";
  struct Row
  {
    const char* record;
    std::size_t size;
    std::size_t limit;
  };
  const Row rows[] = {
      {"stub", sizeof(OdDbStub), 32},  // flags, database number, handle, object, owner
      {"object base", sizeof(OdDbObjectImpl), 56},
      {"entity base", sizeof(OdDbEntityImpl), 80},
      {"LINE", sizeof(OdObjectWithImpl<OdDbLine, OdDbLineImpl>), 176},
      {"CIRCLE", sizeof(OdObjectWithImpl<OdDbCircle, OdDbCircleImpl>), 160},
      {"ARC", sizeof(OdObjectWithImpl<OdDbArc, OdDbArcImpl>), 176},
      {"LWPOLYLINE", sizeof(OdObjectWithImpl<OdDbPolyline, OdDbPolylineImpl>), 184},
      {"TEXT", sizeof(OdObjectWithImpl<OdDbText, OdDbTextImpl>), 224},
      {"entity list", sizeof(OdEntitySeqEndContainer), 48},  // ids, rarely used extras, end
      {"INSERT", sizeof(OdObjectWithImpl<OdDbBlockReference, OdDbBlockReferenceImpl>), 208},  // attributes apart
  };
  for (const Row& row : rows) EXPECT_LE(row.size, row.limit) << row.record;
}
