// Three slanted lines side by side in a block (10 apart, each 5 wide and 10 high), as the
// cache tests draw them.
#pragma once
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"

inline std::vector<OdDbObjectId> appendThreeLines(OdDbDatabase* db, OdDbBlockTableRecord* space)
{
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 3; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(10.0 * i, 0, 0));
    line->setEndPoint(OdGePoint3d(10.0 * i + 5, 10, 0));
    ids.push_back(space->appendEntity(line.get()));
  }
  return ids;
}
