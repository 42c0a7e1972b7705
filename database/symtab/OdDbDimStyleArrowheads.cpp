// The standard dimension arrowheads: a name resolved to its block, and a missing standard
// block built from the built-in list. Arrowheads are drawn in a unit space: the tip at the
// origin, the arrow pointing along +X.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSolid.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
const double kPi = 3.14159265358979323846;

// One entity of an arrowhead (the arrowhead's index in the list below): a line (x1, y1) to
// (x2, y2); a circle about (x1, y1) of radius r; an arc about (x1, y1) of radius r from angle
// a1 to a2 (degrees); a lightweight polyline of constant width r from (x1, y1) to (x2, y2),
// both vertices with bulge a1, closed when a2 is 1; or a 2D solid with the corner index a1 of
// the corner table below.
struct ArrowPart
{
  int arrow;
  enum Kind { kLine, kCircle, kArc, kPolyline, kSolid } kind;
  double x1, y1, x2, y2, r, a1, a2;
};

const OdChar* const kArrowheads[] = {
    OD_T("_None"),     OD_T("_Closed"),   OD_T("_Dot"),       OD_T("_ClosedBlank"), OD_T("_Oblique"),
    OD_T("_ArchTick"), OD_T("_Open"),     OD_T("_Origin"),    OD_T("_Origin2"),     OD_T("_Open90"),
    OD_T("_Open30"),   OD_T("_DotBlank"), OD_T("_DotSmall"),  OD_T("_BoxFilled"),   OD_T("_BoxBlank"),
    OD_T("_DatumFilled"), OD_T("_DatumBlank"), OD_T("_Integral"), OD_T("_Small"),
};

// The corners of the two solid arrowheads, in the order of their DXF groups 10 to 13.
const double kSolidCorners[2][4][2] = {
    {{-0.5, 0.5}, {0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}},
    {{0, 0.57735}, {-1, 0}, {0, -0.57735}, {0, -0.57735}},
};

const double kHalf = 0.166667;
const ArrowPart::Kind L = ArrowPart::kLine;
const ArrowPart::Kind C = ArrowPart::kCircle;
const ArrowPart::Kind A = ArrowPart::kArc;
const ArrowPart::Kind P = ArrowPart::kPolyline;
const ArrowPart::Kind S = ArrowPart::kSolid;
const ArrowPart kParts[] = {
    {1, L, -1, kHalf, 0, 0, 0, 0, 0},     {1, L, 0, 0, -1, -kHalf, 0, 0, 0},    {1, L, -1, kHalf, -1, -kHalf, 0, 0, 0},
    {1, L, 0, 0, -1, 0, 0, 0, 0},
    {2, P, -0.25, 0, 0.25, 0, 0.5, 1, 1}, {2, L, -0.5, 0, -1, 0, 0, 0, 0},
    {3, L, -1, kHalf, 0, 0, 0, 0, 0},     {3, L, 0, 0, -1, -kHalf, 0, 0, 0},    {3, L, -1, kHalf, -1, -kHalf, 0, 0, 0},
    {4, L, -0.5, -0.5, 0.5, 0.5, 0, 0, 0},
    {5, P, -0.5, -0.5, 0.5, 0.5, 0.15, 0, 0},
    {6, L, -1, kHalf, 0, 0, 0, 0, 0},     {6, L, -1, -kHalf, 0, 0, 0, 0, 0},    {6, L, 0, 0, -1, 0, 0, 0, 0},
    {7, C, 0, 0, 0, 0, 0.5, 0, 0},        {7, L, 0, 0, -1, 0, 0, 0, 0},
    {8, C, 0, 0, 0, 0, 0.5, 0, 0},        {8, C, 0, 0, 0, 0, 0.25, 0, 0},       {8, L, -0.5, 0, -1, 0, 0, 0, 0},
    {9, L, -0.5, 0.5, 0, 0, 0, 0, 0},     {9, L, 0, 0, -0.5, -0.5, 0, 0, 0},    {9, L, 0, 0, -1, 0, 0, 0, 0},
    {10, L, -1, 0.267949, 0, 0, 0, 0, 0}, {10, L, 0, 0, -1, -0.267949, 0, 0, 0}, {10, L, 0, 0, -1, 0, 0, 0, 0},
    {11, C, 0, 0, 0, 0, 0.5, 0, 0},       {11, L, -0.5, 0, -1, 0, 0, 0, 0},
    {12, P, -0.0625, 0, 0.0625, 0, 0.5, 1, 1},
    {13, S, 0, 0, 0, 0, 0, 0, 0},         {13, L, -0.5, 0, -1, 0, 0, 0, 0},
    {14, L, -0.5, -0.5, 0.5, -0.5, 0, 0, 0}, {14, L, 0.5, -0.5, 0.5, 0.5, 0, 0, 0}, {14, L, 0.5, 0.5, -0.5, 0.5, 0, 0, 0},
    {14, L, -0.5, 0.5, -0.5, -0.5, 0, 0, 0}, {14, L, -0.5, 0, -1, 0, 0, 0, 0},
    {15, S, 0, 0, 0, 0, 0, 1, 0},
    {16, L, 0, 0.57735, -1, 0, 0, 0, 0},  {16, L, -1, 0, 0, -0.57735, 0, 0, 0}, {16, L, 0, -0.57735, 0, 0.57735, 0, 0, 0},
    {17, A, 0.444888, -0.091335, 0, 0, 0.45416667, 102, 168},
    {17, A, -0.444888, 0.091335, 0, 0, 0.45416667, 282, 348},
    {18, C, 0, 0, 0, 0, 0.25, 0, 0},
};

// The index of the built-in arrowhead of a name, with or without its underscore, in any
// case; -1 for none.
int builtInArrowhead(const OdString& name)
{
  for (int i = 0; i < int(sizeof kArrowheads / sizeof kArrowheads[0]); ++i) {
    const OdString full(kArrowheads[i]);
    if (name.compareNoCase(full) == 0 || name.compareNoCase(full.mid(1)) == 0) return i;
  }
  return -1;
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
    case ArrowPart::kPolyline: {
      OdDbPolylinePtr entity = OdDbPolyline::createObject();
      entity->addVertexAt(0, OdGePoint2d(part.x1, part.y1), part.a1);
      entity->addVertexAt(1, OdGePoint2d(part.x2, part.y2), part.a1);
      entity->setConstantWidth(part.r);
      entity->setClosed(part.a2 != 0.0);
      return entity;
    }
    case ArrowPart::kSolid: {
      OdDbSolidPtr entity = OdDbSolid::createObject();
      const double (&corners)[4][2] = kSolidCorners[int(part.a1)];
      for (int i = 0; i < 4; ++i) entity->setPointAt(i, OdGePoint3d(corners[i][0], corners[i][1], 0.0));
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
// its entities by block in colour and linetype, lines, circles and arcs also in lineweight.
OdDbObjectId buildArrowhead(int index, OdDbDatabase* database)
{
  OdDbObjectPtr object = OdDbAccess::blockTableId(database).openObjectOrThrow(OdDbObject::kForWrite);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(object.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTable::desc());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(kArrowheads[index]));
  const OdDbObjectId id = table->add(block.get());
  block->openBlockBegin(OdDbObject::kForWrite);
  block->openBlockEnd(OdDbObject::kForWrite);
  const OdDbObjectId byBlock = OdDbAccess::linetypeByBlockId(database);
  for (const ArrowPart& part : kParts) {
    if (part.arrow != index) continue;
    OdDbEntityPtr entity = makePart(part);
    block->appendEntity(entity.get());
    entity->setColorIndex(0);
    entity->setLinetype(byBlock);
    if (part.kind != ArrowPart::kPolyline && part.kind != ArrowPart::kSolid) entity->setLineWeight(-2);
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
  const int arrow = builtInArrowhead(name);
  if (arrow >= 0) id = buildArrowhead(arrow, database);
}
