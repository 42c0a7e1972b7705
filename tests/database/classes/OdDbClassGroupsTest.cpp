// Every concrete class of the drawing's core set, made through its registered descriptor: the
// object is of its class, is joined to the implementation class behind it, starts in the new
// state of the object base and holds the defaults of its implementation chain.
#include <gtest/gtest.h>
#include <cfloat>
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockBeginImpl.h"
#include "database/blocks/OdDbBlockEndImpl.h"
#include "database/blocks/OdDbSequenceEndImpl.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbTextImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/classes/DbClassList.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbAlignedDimensionImpl.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"
#include "database/dimensions/OdDbDiametricDimensionImpl.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb3dPolylineImpl.h"
#include "database/entities/OdDbPolyFaceMeshImpl.h"
#include "database/entities/OdDbPolygonMeshImpl.h"
#include "database/entities/OdDbArcImpl.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/OdDbEllipseImpl.h"
#include "database/entities/OdDbLineImpl.h"
#include "database/entities/OdDbPointImpl.h"
#include "database/entities/OdDbFaceImpl.h"
#include "database/entities/OdDbTraceImpl.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/entities/OdDbShapeImpl.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/entities/OdDbRayImpl.h"
#include "database/entities/OdDbXlineImpl.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDb2dVertexImpl.h"
#include "database/entities/OdDb3dPolylineVertexImpl.h"
#include "database/entities/OdDbPolygonMeshVertexImpl.h"
#include "database/entities/OdDbPolyFaceMeshVertexImpl.h"
#include "database/entities/OdDbFaceRecordImpl.h"
#include "database/entities/ole/OdDbOle2FrameImpl.h"
#include "database/objects/OdDbXrecordImpl.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/objects/OdDbGroupImpl.h"
#include "database/objects/OdDbVbaProjectImpl.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbDimStyleTableImpl.h"
#include "database/symtab/OdDbBlockTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
// The implementation as the class the row expects; a failure when it is another.
template <class TImpl>
TImpl* as(OdDbObjectImpl* impl)
{
  // Records a failure and gives null instead of stopping, so that the other checks of the row
  // still run; code that reads from the result tests it first. Rows that ignore the result use the
  // call purely as a check of the class.
  TImpl* typed = dynamic_cast<TImpl*>(impl);
  EXPECT_NE(nullptr, typed) << "implementation of another class";
  return typed;
}

// Default construction gives (0, 0, 0), the start value of the point members compared with it.
const OdGePoint3d kOrigin;

void expectPlanarPart(const OdDb2dEntityImpl* planar)
{
  EXPECT_EQ(OdGeVector3d::kZAxis, planar->m_normal);
  EXPECT_EQ(0.0, planar->m_thickness);
}

// The flags are compared as a whole, so an extra bit fails as much as a missing one. The cast goes
// to the shared vertex base, so the concrete vertex class has to be checked by the row itself.
void expectVertex(OdDbObjectImpl* impl, int flags)
{
  if (OdDbVertexImpl* v = as<OdDbVertexImpl>(impl)) {
    EXPECT_EQ(flags, v->m_vertexFlags);
    EXPECT_EQ(kOrigin, v->m_position);
  }
}

void expectPolylineContainer(OdDbObjectImpl* impl)
{
  OdPolylineBaseImpl* p = as<OdPolylineBaseImpl>(impl);
  if (!p) return;
  // ASSERT_NE returns from this helper and not from the test, so it guards the reads below while
  // the rest of the row goes on.
  ASSERT_NE(nullptr, p->entityContainer());
  // The container must name as its owner the very implementation the row was handed, since that is
  // the way back from the container to its entity.
  EXPECT_EQ(impl, p->entityContainer()->ownerImpl());
  EXPECT_TRUE(p->entityIds().isEmpty() && p->m_sequenceEndId.isNull());
}

void expectDimension(OdDbObjectImpl* impl, int typeCode)
{
  if (OdDbDimensionImpl* d = as<OdDbDimensionImpl>(impl)) {
    EXPECT_EQ(typeCode, d->dimTypeCode());
    EXPECT_TRUE(d->m_dimStyleId.isNull());
  }
}

void expectText(OdDbObjectImpl* impl)
{
  OdDbTextImpl* t = as<OdDbTextImpl>(impl);
  if (!t) return;
  expectPlanarPart(t);
  EXPECT_EQ(OdGePoint2d(), t->m_position);
  EXPECT_EQ(OdGePoint2d(), t->m_alignmentPoint);
  EXPECT_EQ(0.0, t->m_elevation);
  EXPECT_EQ(0.0, t->m_rotation);
  EXPECT_TRUE(t->m_textString.isEmpty() && t->m_textStyleId.isNull());
}

void expectRecord(OdDbObjectImpl* impl)
{
  if (OdDbSymbolTableRecordImpl* r = as<OdDbSymbolTableRecordImpl>(impl)) {
    EXPECT_EQ(0, r->m_flags);
    EXPECT_TRUE(r->m_xrefBlockId.isNull());
    EXPECT_TRUE(r->m_name.isEmpty());
  }
}

void expectTable(OdDbObjectImpl* impl, const char* recordTypeName)
{
  if (OdDbSymbolTableImpl* t = as<OdDbSymbolTableImpl>(impl)) {
    // An empty table has nothing out of order, so the flag starts true together with an empty list
    // and an empty index.
    EXPECT_TRUE(t->m_sorted);
    EXPECT_TRUE(t->m_items.isEmpty() && t->m_index.isEmpty());
    // The name belongs to the records the table holds and not to the table itself: the block
    // table, for example, answers BLOCK_RECORD.
    EXPECT_EQ(OdString(recordTypeName), t->recordTypeName());
  }
}

void expectModeler(OdDbObjectImpl* impl)
{
  if (OdDbModelerGeometryImpl* m = as<OdDbModelerGeometryImpl>(impl)) {
    EXPECT_EQ(-1, m->m_cachedIndex);
    EXPECT_TRUE(m->m_pCachedObject.isNull() && m->m_cachedList.isEmpty() && m->m_cachedArray.isEmpty());
    EXPECT_FALSE(m->m_cachedRecordValid || m->m_cacheFlag);
  }
}

void expectRay(OdDbObjectImpl* impl)
{
  if (OdDbRayImpl* r = as<OdDbRayImpl>(impl)) {
    EXPECT_EQ(kOrigin, r->m_basePoint);
    EXPECT_EQ(OdGeVector3d::kZAxis, r->m_unitDir);
  }
}

// Taking the array by reference keeps its length in the type. An array of another size would not
// compile, and a plain pointer could not be used in the range loop.
void expectCorners(const OdGePoint3d (&corners)[4])
{
  for (const OdGePoint3d& p : corners) EXPECT_EQ(kOrigin, p);
}

// Three answers instead of a bool: kNoEntity marks objects that must not be asked for planarity,
// because they are no OdDbEntity and the cast before the call would be wrong for them.
enum Planar { kNoEntity, kNotPlanar, kPlanar };

// What is expected of one class. The last member is a plain function pointer, so the lambdas in
// the table must capture nothing; the implementation they check comes in as the argument.
struct ClassRow
{
  const char* name;            // the registered class name
  // Stored as a function and called in the test, because a descriptor is filled in at
  // registration, which this static table does not wait for; a result stored here could be null.
  OdRxClass* (*desc)();        // the class the descriptor must make
  OdRxClass* (*parent)();      // its registered public parent
  Planar planar;               // the entity's planarity answer
  bool contextMap;             // whether a new entity has a context-data map
  void (*defaults)(OdDbObjectImpl*);
};

// Expands to two initializers, so a row fills the six members of ClassRow although it shows five
// entries.
#define ROW(Class, Parent) Class::desc, Parent::desc
// clang-format off
const ClassRow kRows[] = {
  // The core of the class map: polylines, vertices, solids, dimensions, curves, blocks,
  // attributes, tables and dictionaries.
  {"AcDb2dPolyline", ROW(OdDb2dPolyline, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     expectPolylineContainer(i);
     // The container part and the planar part are checked through separate casts from the object
     // base. The 3D polyline below has just the container check, although it answers planar as
     // well.
     if (OdDb2dPolylineImpl* p = as<OdDb2dPolylineImpl>(i)) expectPlanarPart(p); }},
  {"AcDb2dVertex", ROW(OdDb2dVertex, OdDbVertex), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDb2dVertexImpl>(i); expectVertex(i, 0); }},
  {"AcDb2LineAngularDimension", ROW(OdDb2LineAngularDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 2);
     if (OdDb2LineAngularDimensionImpl* d = as<OdDb2LineAngularDimensionImpl>(i))
       for (const OdGePoint3d& p : {d->m_xLine1Point, d->m_xLine2Point, d->m_centerPoint, d->m_arcPoint}) { EXPECT_EQ(kOrigin, p); } }},
  // Without vertices it counts as linear, which is planar.
  {"AcDb3dPolyline", ROW(OdDb3dPolyline, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDb3dPolylineImpl>(i); expectPolylineContainer(i); }},
  {"AcDb3dPolylineVertex", ROW(OdDb3dPolylineVertex, OdDbVertex), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDb3dPolylineVertexImpl>(i); expectVertex(i, 0x20); }},
  {"AcDb3dSolid", ROW(OdDb3dSolid, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     expectModeler(i);
     if (OdDb3dSolidImpl* s = as<OdDb3dSolidImpl>(i)) { EXPECT_TRUE(s->m_historyId.isNull()); } }},
  {"AcDb3PointAngularDimension", ROW(OdDb3PointAngularDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 5);
     if (OdDb3PointAngularDimensionImpl* d = as<OdDb3PointAngularDimensionImpl>(i))
       for (const OdGePoint3d& p : {d->m_xLine1Point, d->m_xLine2Point, d->m_centerPoint}) { EXPECT_EQ(kOrigin, p); } }},
  {"AcDbAlignedDimension", ROW(OdDbAlignedDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 1);
     if (OdDbAlignedDimensionImpl* d = as<OdDbAlignedDimensionImpl>(i)) {
       EXPECT_EQ(kOrigin, d->m_xLine1Point);
       EXPECT_EQ(kOrigin, d->m_xLine2Point);
       // The rotated dimension passes the same two point checks, so this makes sure that the
       // aligned class was not given the rotated implementation.
       EXPECT_EQ(nullptr, dynamic_cast<OdDbRotatedDimensionImpl*>(d));
     } }},
  {"AcDbArc", ROW(OdDbArc, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbArcImpl* a = as<OdDbArcImpl>(i)) {
       expectPlanarPart(a);
       EXPECT_EQ(0.0, a->m_startAngle);
       EXPECT_EQ(0.0, a->m_endAngle);
     } }},
  {"AcDbAttribute", ROW(OdDbAttribute, OdDbText), kPlanar, true, [](OdDbObjectImpl* i) {
     as<OdDbAttributeImpl>(i); expectText(i);
     // Attribute and attribute definition both pass expectText(), so they are told apart here: an
     // attribute must not be joined to the definition's implementation, which carries a prompt.
     EXPECT_EQ(nullptr, dynamic_cast<OdDbAttributeDefinitionImpl*>(i)); }},
  {"AcDbAttributeDefinition", ROW(OdDbAttributeDefinition, OdDbText), kPlanar, true, [](OdDbObjectImpl* i) {
     expectText(i);
     if (OdDbAttributeDefinitionImpl* a = as<OdDbAttributeDefinitionImpl>(i)) {
       EXPECT_TRUE(a->m_prompt.isEmpty());
       EXPECT_EQ(0, a->m_versionNumber);
     } }},
  {"AcDbBlockBegin", ROW(OdDbBlockBegin, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbBlockBeginImpl* b = as<OdDbBlockBeginImpl>(i)) { EXPECT_TRUE(b->m_dwgName.isEmpty()); } }},
  {"AcDbBlockEnd", ROW(OdDbBlockEnd, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) { as<OdDbBlockEndImpl>(i); }},
  {"AcDbBlockReference", ROW(OdDbBlockReference, OdDbEntity), kPlanar, true, [](OdDbObjectImpl* i) {
     if (OdDbBlockReferenceImpl* b = as<OdDbBlockReferenceImpl>(i)) {
       EXPECT_EQ(kOrigin, b->m_position);
       EXPECT_TRUE(b->m_blockId.isNull());
     } }},
  {"AcDbBlockTable", ROW(OdDbBlockTable, OdDbSymbolTable), kNoEntity, false, [](OdDbObjectImpl* i) {
     expectTable(i, "BLOCK_RECORD");
     if (OdDbBlockTableImpl* t = as<OdDbBlockTableImpl>(i)) { EXPECT_TRUE(t->m_modelSpaceId.isNull() && t->m_paperSpaceId.isNull()); } }},
  {"AcDbBlockTableRecord", ROW(OdDbBlockTableRecord, OdDbSymbolTableRecord), kNoEntity, false, [](OdDbObjectImpl* i) {
     expectRecord(i);
     if (OdDbBlockTableRecordImpl* b = as<OdDbBlockTableRecordImpl>(i)) {
       EXPECT_EQ(kOdDbBlockNameNotSplit, b->m_blockFlags);  // a new name is not split yet
       EXPECT_TRUE(b->entityIds().isEmpty() && b->m_blockRefIds.isEmpty());
     } }},
  {"AcDbBody", ROW(OdDbBody, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) { as<OdDbBodyImpl>(i); expectModeler(i); }},
  {"AcDbCircle", ROW(OdDbCircle, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbCircleImpl* c = as<OdDbCircleImpl>(i)) expectPlanarPart(c);
     // Circle and arc both pass the planar checks; this cast shows that the circle did not get the
     // implementation with start and end angles.
     EXPECT_EQ(nullptr, dynamic_cast<OdDbArcImpl*>(i)); }},
  {"AcDbDiametricDimension", ROW(OdDbDiametricDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 3);
     as<OdDbDiametricDimensionImpl>(i);
     // This cast succeeds as well as the one before it, since the diametric implementation derives
     // from the radial one, and the inherited members are read through it. The type code has to
     // differ all the same: 3 here, 4 for the radial dimension.
     if (OdDbRadialDimensionImpl* d = as<OdDbRadialDimensionImpl>(i)) {
       EXPECT_EQ(kOrigin, d->m_chordPoint);
       EXPECT_EQ(0.0, d->m_leaderLength);
     } }},
  {"AcDbDictionary", ROW(OdDbDictionary, OdDbObject), kNoEntity, false, [](OdDbObjectImpl* i) {
     if (OdDbDictionaryImpl* d = as<OdDbDictionaryImpl>(i)) {
       // The item part comes first: the object keeps the address of the object part.
       EXPECT_NE(static_cast<void*>(d), static_cast<void*>(i));
       EXPECT_TRUE(d->m_bSorted && d->m_items.isEmpty() && d->m_sortedItems.isEmpty());
     } }},
  {"AcDbDimStyleTable", ROW(OdDbDimStyleTable, OdDbSymbolTable), kNoEntity, false, [](OdDbObjectImpl* i) {
     expectTable(i, "DIMSTYLE");
     if (OdDbDimStyleTableImpl* t = as<OdDbDimStyleTableImpl>(i)) { EXPECT_TRUE(t->m_extraIds.isEmpty()); } }},
  {"AcDbDimStyleTableRecord", ROW(OdDbDimStyleTableRecord, OdDbSymbolTableRecord), kNoEntity, false, [](OdDbObjectImpl* i) {
     expectRecord(i);
     if (OdDbDimStyleTableRecordImpl* r = as<OdDbDimStyleTableRecordImpl>(i)) {
       EXPECT_EQ(0, r->m_readCount);
       EXPECT_EQ(0, r->m_readFlag);
     } }},
  {"AcDbEllipse", ROW(OdDbEllipse, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) { as<OdDbEllipseImpl>(i); }},
  {"AcDbFontTable", ROW(OdDbFontTable, OdDbSymbolTable), kNoEntity, false, [](OdDbObjectImpl* i) {
     // The font table answers with the general record name, unlike the block table with
     // BLOCK_RECORD and the dimension style table with DIMSTYLE.
     expectTable(i, "SYMBOL_TABLE_RECORD"); }},
  {"AcDbFontTableRecord", ROW(OdDbFontTableRecord, OdDbSymbolTableRecord), kNoEntity, false, [](OdDbObjectImpl* i) {
     as<OdDbFontTableRecordImpl>(i); expectRecord(i); }},
  {"AcDbVbaProject", ROW(OdDbVbaProject, OdDbObject), kNoEntity, false, [](OdDbObjectImpl* i) {
     if (OdDbVbaProjectImpl* v = as<OdDbVbaProjectImpl>(i)) { EXPECT_EQ(0u, v->m_projectData.size()); } }},

  // Faces, groups, hatches, leaders, lines, multilines, multiline text, OLE frames, ordinate
  // dimensions, points and polyface meshes.
  {"AcDbFace", ROW(OdDbFace, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbFaceImpl* f = as<OdDbFaceImpl>(i)) { expectCorners(f->m_corners); EXPECT_EQ(0, f->m_edgeFlags); } }},
  {"AcDbFaceRecord", ROW(OdDbFaceRecord, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbFaceRecordImpl* f = as<OdDbFaceRecordImpl>(i)) { for (OdInt16 v : f->m_vertexIndex) EXPECT_EQ(0, v); } }},
  {"AcDbFcf", ROW(OdDbFcf, OdDbEntity), kNotPlanar, true, [](OdDbObjectImpl* i) {
     if (OdDbFcfImpl* f = as<OdDbFcfImpl>(i)) {
       EXPECT_TRUE(f->m_dimStyleId.isNull() && f->m_text.isEmpty());
     }
     EXPECT_EQ(nullptr, dynamic_cast<OdDbDimensionImpl*>(i)); }},
  {"AcDbGroup", ROW(OdDbGroup, OdDbObject), kNoEntity, false, [](OdDbObjectImpl* i) {
     if (OdDbGroupImpl* g = as<OdDbGroupImpl>(i)) { EXPECT_TRUE(g->m_members.isEmpty() && g->m_description.isEmpty()); } }},
  {"AcDbHatch", ROW(OdDbHatch, OdDbEntity), kPlanar, true, [](OdDbObjectImpl* i) {
     OdDbHatchImpl* h = as<OdDbHatchImpl>(i);
     // Null leaves the lambda at once, because many reads follow; as() has already recorded the
     // failure.
     if (!h) return;
     EXPECT_EQ(OdGeVector3d::kZAxis, h->m_normal);
     EXPECT_EQ(0.0, h->m_elevation);
     EXPECT_TRUE(h->m_patternName.isEmpty() && h->m_gradientName.isEmpty());
     EXPECT_TRUE(h->m_loops.isEmpty() && h->m_seedPoints.isEmpty() && h->m_patternLines.isEmpty());
     EXPECT_EQ(0.0, h->m_patternAngle);
     EXPECT_EQ(1.0, h->m_patternScale);
     EXPECT_TRUE(h->m_associative && h->m_gradientOneColorMode);
     EXPECT_FALSE(h->m_solidFill || h->m_gradientFill || h->m_patternDouble || h->m_cacheValid);
     EXPECT_EQ(0, h->m_hatchStyle);
     EXPECT_EQ(0, h->m_patternType);
     EXPECT_EQ(1e10, h->m_evaluationMark);
     EXPECT_EQ(nullptr, h->m_pFillCache); }},
  {"AcDbLeader", ROW(OdDbLeader, OdDbCurve), kPlanar, true, [](OdDbObjectImpl* i) {
     if (OdDbLeaderImpl* l = as<OdDbLeaderImpl>(i)) {
       EXPECT_TRUE(l->m_dimStyleId.isNull() && l->m_annotationId.isNull());
     }
     // The leader's implementation does derive from OdDbCurveImpl, in contrast to that of the line
     // in the next row.
     as<OdDbCurveImpl>(i); }},
  {"AcDbLine", ROW(OdDbLine, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbLineImpl* l = as<OdDbLineImpl>(i)) expectPlanarPart(l);
     // The public parent is OdDbCurve, yet the implementation is no OdDbCurveImpl. Public and
     // implementation classes form separate trees, so a cast to OdDbCurveImpl is no test for
     // whether an entity is a curve.
     EXPECT_EQ(nullptr, dynamic_cast<OdDbCurveImpl*>(i)); }},
  {"AcDbMline", ROW(OdDbMline, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     OdDbMlineImpl* m = as<OdDbMlineImpl>(i);
     if (!m) return;
     // DBL_MAX stands for an offset that has not been computed yet, so it must not be used as a
     // distance.
     EXPECT_EQ(DBL_MAX, m->m_cachedJustificationOffset);
     EXPECT_EQ(1.0, m->m_scale);
     EXPECT_EQ(kOrigin, m->m_basePoint);
     EXPECT_EQ(OdGeVector3d::kZAxis, m->m_normal);
     EXPECT_EQ(0, m->m_flags);
     EXPECT_EQ(1, m->m_justification);
     EXPECT_EQ(0, m->m_lineCount);
     EXPECT_TRUE(m->m_vertices.isEmpty() && m->m_styleId.isNull()); }},
  {"AcDbMlineStyle", ROW(OdDbMlineStyle, OdDbObject), kNoEntity, false, [](OdDbObjectImpl* i) {
     if (OdDbMlineStyleImpl* s = as<OdDbMlineStyleImpl>(i)) { EXPECT_TRUE(s->m_name.isEmpty() && s->m_elements.isEmpty()); } }},
  {"AcDbMText", ROW(OdDbMText, OdDbEntity), kNotPlanar, true, [](OdDbObjectImpl* i) {
     if (OdDbMTextImpl* m = as<OdDbMTextImpl>(i)) { EXPECT_TRUE(m->m_textStyleId.isNull() && m->m_fragmentCache.isEmpty()); } }},
  {"AcDbOle2Frame", ROW(OdDbOle2Frame, OdDbOleFrame), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbOle2FrameImpl>(i); as<OdDbFrameImpl>(i); }},
  {"AcDbOrdinateDimension", ROW(OdDbOrdinateDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 6);
     if (OdDbOrdinateDimensionImpl* d = as<OdDbOrdinateDimensionImpl>(i)) {
       EXPECT_EQ(kOrigin, d->m_definingPoint);
       EXPECT_EQ(kOrigin, d->m_leaderEndPoint);
     } }},
  {"AcDbPoint", ROW(OdDbPoint, OdDbEntity), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbPointImpl* p = as<OdDbPointImpl>(i)) {
       expectPlanarPart(p);
       EXPECT_EQ(kOrigin, p->m_position);
       EXPECT_EQ(0.0, p->m_xAxisAngle);
     } }},
  {"AcDbPolyFaceMesh", ROW(OdDbPolyFaceMesh, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbPolyFaceMeshImpl>(i); expectPolylineContainer(i); }},
  {"AcDbPolyFaceMeshVertex", ROW(OdDbPolyFaceMeshVertex, OdDbVertex), kNotPlanar, false, [](OdDbObjectImpl* i) {
     // The implementation derives from that of the 3D polyline vertex, whose flags are 0x20. The
     // expected 0xC0 (0x80 + 0x40) does not contain that bit, so the inherited value has to be
     // replaced and not added to.
     as<OdDbPolyFaceMeshVertexImpl>(i); as<OdDb3dPolylineVertexImpl>(i); expectVertex(i, 0xC0); }},

  // Polygon meshes, lightweight polylines, radial and rotated dimensions, rays, regions,
  // sequence ends, shapes, solids, splines, texts, traces, construction lines and xrecords.
  {"AcDbPolygonMesh", ROW(OdDbPolygonMesh, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbPolygonMeshImpl>(i); expectPolylineContainer(i); }},
  {"AcDbPolygonMeshVertex", ROW(OdDbPolygonMeshVertex, OdDbVertex), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbPolygonMeshVertexImpl>(i); expectVertex(i, 0x40); }},
  {"AcDbPolyline", ROW(OdDbPolyline, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbPolylineImpl* p = as<OdDbPolylineImpl>(i)) {
       expectPlanarPart(p);
       EXPECT_TRUE(p->m_vertices.isEmpty() && p->m_bulges.isEmpty() && p->m_widths.isEmpty() && p->m_vertexIdentifiers.isEmpty());
     } }},
  {"AcDbRadialDimension", ROW(OdDbRadialDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 4);
     if (OdDbRadialDimensionImpl* d = as<OdDbRadialDimensionImpl>(i)) {
       EXPECT_EQ(kOrigin, d->m_chordPoint);
       EXPECT_EQ(0.0, d->m_leaderLength);
     } }},
  {"AcDbRay", ROW(OdDbRay, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     // A ray must not have the construction line's implementation. The other way round the
     // relation holds: the AcDbXline row passes the checks of expectRay().
     expectRay(i); EXPECT_EQ(nullptr, dynamic_cast<OdDbXlineImpl*>(i)); }},
  {"AcDbRegion", ROW(OdDbRegion, OdDbEntity), kPlanar, false, [](OdDbObjectImpl* i) {
     // The region shares the modeler checks with the body and the 3D solid, but answers planar
     // where those two do not.
     as<OdDbRegionImpl>(i); expectModeler(i); }},
  {"AcDbRotatedDimension", ROW(OdDbRotatedDimension, OdDbDimension), kPlanar, true, [](OdDbObjectImpl* i) {
     expectDimension(i, 0);
     if (OdDbRotatedDimensionImpl* d = as<OdDbRotatedDimensionImpl>(i)) {
       EXPECT_EQ(kOrigin, d->m_xLine1Point);
       EXPECT_EQ(kOrigin, d->m_xLine2Point);
       EXPECT_EQ(0.0, d->m_rotation);
     } }},
  {"AcDbSequenceEnd", ROW(OdDbSequenceEnd, OdDbEntity), kNotPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbSequenceEndImpl>(i); }},
  {"AcDbShape", ROW(OdDbShape, OdDbEntity), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbShapeImpl* s = as<OdDbShapeImpl>(i)) expectPlanarPart(s); }},
  {"AcDbSolid", ROW(OdDbSolid, OdDbEntity), kPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbSolidImpl>(i);
     // By implementation a solid is also a trace, so both casts succeed and the corners are read
     // through the trace. The AcDbTrace row checks that the opposite does not hold.
     if (OdDbTraceImpl* t = as<OdDbTraceImpl>(i)) { expectPlanarPart(t); expectCorners(t->m_corners); } }},
  {"AcDbSpline", ROW(OdDbSpline, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbSplineImpl* s = as<OdDbSplineImpl>(i)) {
       // A new spline does not start empty as a new polyline does: it already counts two fit
       // points.
       EXPECT_EQ(2, s->numFitPoints());
       EXPECT_EQ(1e-10, s->m_controlPtTol);
       // The qualification matters: plain kPlanar would be the enumerator of Planar above, not the
       // spline's own value.
       EXPECT_EQ(OdDbSplineImpl::kPlanar, s->m_planarity);
     } }},
  {"AcDbText", ROW(OdDbText, OdDbEntity), kPlanar, true, [](OdDbObjectImpl* i) {
     expectText(i); EXPECT_EQ(nullptr, dynamic_cast<OdDbAttributeImpl*>(i)); }},
  {"AcDbTrace", ROW(OdDbTrace, OdDbEntity), kPlanar, false, [](OdDbObjectImpl* i) {
     if (OdDbTraceImpl* t = as<OdDbTraceImpl>(i)) { expectPlanarPart(t); expectCorners(t->m_corners); }
     EXPECT_EQ(nullptr, dynamic_cast<OdDbSolidImpl*>(i)); }},
  {"AcDbXline", ROW(OdDbXline, OdDbCurve), kPlanar, false, [](OdDbObjectImpl* i) {
     as<OdDbXlineImpl>(i); expectRay(i); }},
  {"AcDbXrecord", ROW(OdDbXrecord, OdDbObject), kNoEntity, false, [](OdDbObjectImpl* i) { as<OdDbXrecordImpl>(i); }},
};
// clang-format on
#undef ROW

class ClassGroupsTest : public DbModuleTest
{
};


TEST_F(ClassGroupsTest, EveryClassIsMadeThroughItsDescriptorWithItsDefaults)
{
  // The checks go from outside to inside: descriptor, reference count, the joining of the two
  // parts, the object base, the entity base and at last the defaults of the class. SCOPED_TRACE
  // adds the class name to failures inside the helpers too, which do not know the row.
  for (const ClassRow& row : kRows) {
    SCOPED_TRACE(row.name);
    OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(row.name)).get());
    ASSERT_NE(nullptr, cls);
    // A mismatch ends the test and not just the row, because the casts and the row's callback
    // below would then work on an object of another class.
    ASSERT_EQ(row.desc(), cls);
    EXPECT_EQ(row.parent(), cls->getParentClass());
    OdRxObjectPtr made = cls->createInstance();
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(cls, made->isA());
    EXPECT_EQ(1, made->numRefs());

    OdDbObject* object = static_cast<OdDbObject*>(made.get());
    OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
    ASSERT_NE(nullptr, impl);
    // The implementation lives inside the object's own block, after its public part.
    EXPECT_GT(reinterpret_cast<const char*>(impl), reinterpret_cast<const char*>(object));
    // An implementation allocated on its own could lie anywhere, so the distance must also stay
    // below 4096 bytes. A public part that grew beyond this would fail here although it is joined
    // correctly, and the bound would have to grow with it.
    EXPECT_LT(reinterpret_cast<const char*>(impl), reinterpret_cast<const char*>(object) + 4096);
    // The object base's new state: open for write, no identity, nothing attached; an entity's
    // graphics count as modified from the start.
    const bool isEntity = dynamic_cast<OdDbEntityImpl*>(impl) != nullptr;
    // The whole word is compared, so a further bit set by a constructor fails as well. For a
    // dictionary the expected value is kOdDbImplInitial alone, for a line
    // kOdDbImplGraphicsModified is added. The conversion undoes the widening to int that the | may
    // bring.
    EXPECT_EQ(OdUInt16(kOdDbImplInitial | (isEntity ? kOdDbImplGraphicsModified : 0)), impl->m_flags);
    EXPECT_TRUE(impl->m_id.isNull() && impl->m_extensionDictionary.isNull());
    EXPECT_EQ(nullptr, impl->database());
    EXPECT_EQ(nullptr, impl->m_pXData);
    EXPECT_TRUE(impl->persistentReactors().isEmpty() && impl->transientReactors().isEmpty());

    OdDbEntityImpl* entity = dynamic_cast<OdDbEntityImpl*>(impl);
    // Row and cast must agree in both directions: kNoEntity for an object whose implementation is
    // no entity, one of the other two values for an entity.
    EXPECT_EQ(row.planar != kNoEntity, entity != nullptr);
    if (entity) {
      // Planarity is asked through the public object, so the answer has to find its way to the
      // implementation. It is that of an entity without data: the region and the 3D polyline
      // answer planar while still empty.
      EXPECT_EQ(row.planar == kPlanar, static_cast<OdDbEntity*>(object)->isPlanar());
      EXPECT_TRUE(entity->m_linetypeId.isNull() && entity->heldPlotStyleNameId().isNull());
      EXPECT_EQ(row.contextMap, entity->contextDataManager() != nullptr);
      // Rows with contextMap false are expected to give null, so the count is read behind this
      // test. A map that exists must start without sub-managers.
      if (entity->contextDataManager()) {
        EXPECT_EQ(0u, entity->contextDataManager()->subManagerCount());
      }
    }
    // Comes last, when the implementation is known to be non-null and the state it shares with
    // other classes has been checked.
    row.defaults(impl);
  }
}

// The joined object is taken down implementation first: when the implementation's destructor
// runs, the public part still exists but no longer reaches it.
namespace
{
// These two flags outlive the traced object, so the order of its destruction can be read after it
// is gone. Both start false, so a destructor that does not run makes the test fail.
bool s_publicPointerClearedFirst = false;
bool s_publicDestroyedAfter = false;

class TracingImpl : public OdDbObjectImpl
{
public:
  // The test of m_owner comes first because getImpl() needs an object to ask. The public part
  // still exists at this point, so it can be asked, and it must already answer null.
  ~TracingImpl() override { s_publicPointerClearedFirst = (m_owner && OdDbObjectImpl::getImpl(m_owner) == nullptr); }
  // A plain pointer without a reference: a counted one would keep the object alive, and release()
  // in the test would not destroy it.
  OdDbObject* m_owner = nullptr;
};
class TracingObject : public OdDbObject
{
public:
  explicit TracingObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  // Copies the first flag, so it becomes true just when the implementation's destructor ran
  // earlier and found the pointer cleared. In the opposite order it would copy false.
  ~TracingObject() override { s_publicDestroyedAfter = s_publicPointerClearedFirst; }
};
}  // namespace

TEST(JoinedObject, ImplementationGoesBeforeThePublicPart)
{
  // kOdRxObjAttach takes over the reference the new object starts with. Adding another one would
  // raise the count to 2, and the release() below would destroy nothing.
  OdRxObjectPtr made(new OdObjectWithImpl<TracingObject, TracingImpl>(), kOdRxObjAttach);
  OdDbObject* object = static_cast<OdDbObject*>(made.get());
  static_cast<TracingImpl*>(OdDbObjectImpl::getImpl(object))->m_owner = object;
  // Destroys the object, so neither object nor its implementation may be touched afterwards; the
  // outcome is read from the two flags.
  made.release();
  EXPECT_TRUE(s_publicPointerClearedFirst);
  EXPECT_TRUE(s_publicDestroyedAfter);
}

TEST(ContextDataMap, CollectionsAreKeptOncePerName)
{
  OdDbContextDataManager map;
  EXPECT_TRUE(map.dictionaryId().isNull());
  // Both sub-managers are allocated here and not deleted, as the map takes them over when it
  // accepts them. The second is added before the first, so the lookups below show that the name
  // decides and not the order.
  OdDbContextDataSubManager* scales = new OdDbContextDataSubManager(OD_T("ACDB_ANNOTATIONSCALES"));
  OdDbContextDataSubManager* other = new OdDbContextDataSubManager(OD_T("ACDB_OTHER"));
  EXPECT_EQ(eOk, map.addSubManager(other));
  EXPECT_EQ(eOk, map.addSubManager(scales));
  // This one can live on the stack because the map refuses it and it stays with the caller. The
  // refusal goes by name: twin is a different object from scales, and the count remains 2.
  OdDbContextDataSubManager twin(OD_T("ACDB_ANNOTATIONSCALES"));
  EXPECT_EQ(eDuplicateKey, map.addSubManager(&twin));
  EXPECT_EQ(scales, map.getSubManager(OD_T("ACDB_ANNOTATIONSCALES")));
  EXPECT_EQ(other, map.getSubManager(OD_T("ACDB_OTHER")));
  EXPECT_EQ(nullptr, map.getSubManager(OD_T("acdb_other")));  // names compare exactly
  EXPECT_EQ(2u, map.subManagerCount());
  // A sub-manager holds a reference to each object it lists.
  OdRxObjectPtr text(OdDbTextObjectContextData::createObject().get());
  scales->addContextData(static_cast<OdDbObject*>(text.get()));
  // One reference is held by text and one by the entry in the sub-manager.
  EXPECT_EQ(2, text->numRefs());
  // Growing from one entry to three adds the entries 1 and 2 without an object, so whoever walks a
  // resized list has to test m_pData.
  scales->resize(3);
  EXPECT_EQ(3u, scales->getDataCount());
  EXPECT_TRUE(scales->entryAt(2).m_pData.isNull());
  // Dropping the entries gives their references back: the count falls from 2 to 1, and text is the
  // sole owner again.
  scales->clear();
  EXPECT_EQ(1, text->numRefs());
}

TEST(ContextDataMap, ANewMapReplacesTheOldOne)
{
  OdRxObjectPtr hatch(OdDbHatch::createObject().get());
  OdDbEntityImpl* impl = dynamic_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(hatch.get())));
  ASSERT_NE(nullptr, impl);
  // A new hatch already has a map, as its table row expects, so the result is used without a test.
  // The added entry makes the old map differ from a fresh one; without it, the count of 0 at the
  // end would prove nothing.
  impl->contextDataManager()->addSubManager(new OdDbContextDataSubManager(OD_T("ACDB_ANNOTATIONSCALES")));
  impl->createContextDataMap();
  // The map is asked for again because createContextDataMap() has replaced the one used above; a
  // pointer kept from before would refer to the old map.
  ASSERT_NE(nullptr, impl->contextDataManager());
  EXPECT_EQ(0u, impl->contextDataManager()->subManagerCount());
}

}  // namespace
