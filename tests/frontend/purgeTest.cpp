// The front end's purge pass and dimension styles: a style nothing uses is erased; the style a
// dimension or a leader names stays, and so do Standard and the kinds' styles of a parent.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/purge.h"
#include "frontend/text_utf8.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace purgeTestFile {

// Opens the table for writing, since add changes it, and gives back the new record's id. A null id
// means the table did not open, which is why the test asserts on the styles whose id it does not
// keep.
OdDbObjectId addDimStyle(OdDbDatabase* db, const char16_t* name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getDimStyleTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) return OdDbObjectId();
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(OdString(name));
  return table->add(style.get());
}

std::set<std::string> dimStyleNames(OdDbDatabase* db)
{
  std::set<std::string> names;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getDimStyleTableId().openObject().get());
  // The iterator's default arguments pass over erased records; the test relies on this to see a
  // purged style as an absent name.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(it->getRecordId().openObject().get());
    if (!record.isNull()) names.insert(to_utf8(record->getName()));
  }
  return names;
}

TEST(PurgePass, DimensionStylesThatNothingUsesAreErased)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  const OdDbObjectId byDimension = addDimStyle(db.get(), u"ByDimension");
  const OdDbObjectId byLeader = addDimStyle(db.get(), u"ByLeader");
  // No entity is given this style: it has to survive through its parent alone, the name before the
  // "$". "Unused$9" is the opposite case, a child whose parent is itself unused.
  ASSERT_FALSE(addDimStyle(db.get(), u"ByDimension$0").isNull());
  ASSERT_FALSE(addDimStyle(db.get(), u"Unused").isNull());
  ASSERT_FALSE(addDimStyle(db.get(), u"Unused$9").isNull());
  {
    // The smart pointers end with this block, so the space, the dimension and the leader are
    // closed before the purge looks through the drawing.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setDatabaseDefaults(db.get());
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
    dimension->setDimLinePoint(OdGePoint3d(0, 3, 0));
    space->appendEntity(dimension.get());
    // Set once the dimension is in the database that the style's id belongs to, and after
    // setDatabaseDefaults, so that the defaults do not replace it.
    dimension->setDimensionStyle(byDimension);
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDatabaseDefaults(db.get());
    leader->appendVertex(OdGePoint3d(0, 0, 0));
    leader->appendVertex(OdGePoint3d(5, 5, 0));
    space->appendEntity(leader.get());
    leader->setDimensionStyle(byLeader);
  }
  // The two are "Unused" and "Unused$9"; a lower bound, because the count may take in other unused
  // records of the new drawing.
  EXPECT_GE(purge_drawing(db.get()), 2);
  const std::set<std::string> names = dimStyleNames(db.get());
  EXPECT_EQ(0u, names.count("Unused"));
  EXPECT_EQ(0u, names.count("Unused$9"));
  for (const char* kept : {"Standard", "ByDimension", "ByLeader", "ByDimension$0"}) EXPECT_EQ(1u, names.count(kept)) << kept;
  // A second pass finds nothing, so the first did not leave behind records that only its own
  // erasures had made unused.
  EXPECT_EQ(0, purge_drawing(db.get()));
}

}  // namespace purgeTestFile
}  // namespace
