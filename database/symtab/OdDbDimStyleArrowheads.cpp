// The standard dimension arrowheads: a name resolved to its block, and a missing standard
// block built from the built-in list. Arrowheads are drawn in a unit space: the tip at the
// origin, the arrow pointing along +X.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
const double kPi = 3.14159265358979323846;

// One entity of an arrowhead (the arrowhead's index in the list below): a line (x1, y1) to
// (x2, y2), a circle about (x1, y1) of radius r, or an arc about (x1, y1) of radius r from
// angle a1 to a2 (degrees).
struct ArrowPart
{
  int arrow;
  enum Kind { kLine, kCircle, kArc } kind;
  double x1, y1, x2, y2, r, a1, a2;
};

struct Arrowhead
{
  const OdChar* name;
  // False for the arrowheads made of lightweight polylines or 2D solids, which are not built
  // here yet.
  bool buildable;
};

const Arrowhead kArrowheads[] = {
    {OD_T("_None"), true},        {OD_T("_Closed"), true},    {OD_T("_Dot"), false},      {OD_T("_ClosedBlank"), true},
    {OD_T("_Oblique"), true},     {OD_T("_ArchTick"), false}, {OD_T("_Open"), true},      {OD_T("_Origin"), true},
    {OD_T("_Origin2"), true},     {OD_T("_Open90"), true},    {OD_T("_Open30"), true},    {OD_T("_DotBlank"), true},
    {OD_T("_DotSmall"), false},   {OD_T("_BoxFilled"), false}, {OD_T("_BoxBlank"), true}, {OD_T("_DatumFilled"), false},
    {OD_T("_DatumBlank"), true},  {OD_T("_Integral"), true},  {OD_T("_Small"), true},
};

const double kHalf = 0.166667;
const ArrowPart::Kind L = ArrowPart::kLine;
const ArrowPart::Kind C = ArrowPart::kCircle;
const ArrowPart::Kind A = ArrowPart::kArc;
const ArrowPart kParts[] = {
    {1, L, -1, kHalf, 0, 0, 0, 0, 0},     {1, L, 0, 0, -1, -kHalf, 0, 0, 0},    {1, L, -1, kHalf, -1, -kHalf, 0, 0, 0},
    {1, L, 0, 0, -1, 0, 0, 0, 0},
    {3, L, -1, kHalf, 0, 0, 0, 0, 0},     {3, L, 0, 0, -1, -kHalf, 0, 0, 0},    {3, L, -1, kHalf, -1, -kHalf, 0, 0, 0},
    {4, L, -0.5, -0.5, 0.5, 0.5, 0, 0, 0},
    {6, L, -1, kHalf, 0, 0, 0, 0, 0},     {6, L, -1, -kHalf, 0, 0, 0, 0, 0},    {6, L, 0, 0, -1, 0, 0, 0, 0},
    {7, C, 0, 0, 0, 0, 0.5, 0, 0},        {7, L, 0, 0, -1, 0, 0, 0, 0},
    {8, C, 0, 0, 0, 0, 0.5, 0, 0},        {8, C, 0, 0, 0, 0, 0.25, 0, 0},       {8, L, -0.5, 0, -1, 0, 0, 0, 0},
    {9, L, -0.5, 0.5, 0, 0, 0, 0, 0},     {9, L, 0, 0, -0.5, -0.5, 0, 0, 0},    {9, L, 0, 0, -1, 0, 0, 0, 0},
    {10, L, -1, 0.267949, 0, 0, 0, 0, 0}, {10, L, 0, 0, -1, -0.267949, 0, 0, 0}, {10, L, 0, 0, -1, 0, 0, 0, 0},
    {11, C, 0, 0, 0, 0, 0.5, 0, 0},       {11, L, -0.5, 0, -1, 0, 0, 0, 0},
    {14, L, -0.5, -0.5, 0.5, -0.5, 0, 0, 0}, {14, L, 0.5, -0.5, 0.5, 0.5, 0, 0, 0}, {14, L, 0.5, 0.5, -0.5, 0.5, 0, 0, 0},
    {14, L, -0.5, 0.5, -0.5, -0.5, 0, 0, 0}, {14, L, -0.5, 0, -1, 0, 0, 0, 0},
    {16, L, 0, 0.57735, -1, 0, 0, 0, 0},  {16, L, -1, 0, 0, -0.57735, 0, 0, 0}, {16, L, 0, -0.57735, 0, 0.57735, 0, 0, 0},
    {17, A, 0.444888, -0.091335, 0, 0, 0.45416667, 102, 168},
    {17, A, -0.444888, 0.091335, 0, 0, 0.45416667, 282, 348},
    {18, C, 0, 0, 0, 0, 0.25, 0, 0},
};

// The built-in arrowhead of a name, with or without its underscore, in any case.
const Arrowhead* builtInArrowhead(const OdString& name)
{
  for (const Arrowhead& arrow : kArrowheads) {
    const OdString full(arrow.name);
    if (name.compareNoCase(full) == 0 || name.compareNoCase(full.mid(1)) == 0) return &arrow;
  }
  return nullptr;
}

OdDbEntityPtr makePart(const ArrowPart& part)
{
  switch (part.kind) {
    case ArrowPart::kLine: {
      OdDbLinePtr entity = OdDbLine::createObject();
      entity->setStartPoint(OdGePoint3d(part.x1, part.y1, 0.0));
      entity->setEndPoint(OdGePoint3d(part.x2, part.y2, 0.0));
      return entity;
    }
    case ArrowPart::kCircle: {
      OdDbCirclePtr entity = OdDbCircle::createObject();
      entity->setCenter(OdGePoint3d(part.x1, part.y1, 0.0));
      entity->setRadius(part.r);
      return entity;
    }
    default: {
      OdDbArcPtr entity = OdDbArc::createObject();
      entity->setCenter(OdGePoint3d(part.x1, part.y1, 0.0));
      entity->setRadius(part.r);
      entity->setStartAngle(part.a1 * kPi / 180.0);
      entity->setEndAngle(part.a2 * kPi / 180.0);
      return entity;
    }
  }
}

// Builds the arrowhead's block in the drawing's block table: named with the built-in name,
// its entities by block in colour, linetype and lineweight.
OdDbObjectId buildArrowhead(const Arrowhead& arrow, OdDbDatabase* database)
{
  OdDbObjectPtr object = OdDbAccess::blockTableId(database).openObjectOrThrow(OdDbObject::kForWrite);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(object.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTable::desc());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(arrow.name));
  const OdDbObjectId id = table->add(block.get());
  block->openBlockBegin(OdDbObject::kForWrite);
  block->openBlockEnd(OdDbObject::kForWrite);
  const OdDbObjectId byBlock = OdDbAccess::linetypeByBlockId(database);
  const int index = int(&arrow - kArrowheads);
  for (const ArrowPart& part : kParts) {
    if (part.arrow != index) continue;
    OdDbEntityPtr entity = makePart(part);
    block->appendEntity(entity.get());
    entity->setColorIndex(0);
    entity->setLinetype(byBlock);
    entity->setLineWeight(-2);
  }
  return id;
}
}  // namespace

OdDbObjectId odDbFindArrowheadBlock(const OdString& name, OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  if (name.isEmpty() || name == OdString(OD_T("."))) return OdDbObjectId();
  OdDbObjectPtr object = OdDbAccess::blockTableId(database).openObject(OdDbObject::kForRead);
  const OdDbSymbolTable* table = dynamic_cast<const OdDbSymbolTable*>(object.get());
  if (!table) return OdDbObjectId();
  OdDbObjectId id = table->getAt(name);
  if (id.isNull() && name[0] != OdChar('_')) id = table->getAt(OdString(OD_T("_")) + name);
  return id;
}

void odDbGetArrowheadBlockId(OdDbObjectId& id, const OdString& name, OdDbDatabase* database)
{
  id = odDbFindArrowheadBlock(name, database);
  if (!id.isNull() || name.isEmpty()) return;
  const Arrowhead* arrow = builtInArrowhead(name);
  if (arrow && arrow->buildable) id = buildArrowhead(*arrow, database);
}
