// The data the drawing databases' accessor hands out for layouts, hatches, blocks, block
// references and multiple inserts, attribute definitions and draw-order tables, asked of
// objects of a real drawing.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectOverrule.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/xref/OdDbXrefOperations.h"
#include "frontend/kit.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolyline2d.h"
#include "geometry/OdGeScale3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiIndirectEntityDataForAttributeDef.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlockRef.h"
#include "graphics/gi/OdGiIndirectEntityDataForBlock.h"
#include "graphics/gi/OdGiIndirectEntityDataForHatch.h"
#include "graphics/gi/OdGiIndirectEntityDataForLayout.h"
#include "graphics/gi/OdGiIndirectEntityDataForMInsert.h"
#include "graphics/gi/OdGiIndirectEntityDataForSortents.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/text_utf8.h"
#include "tests/graphics/files/ReferenceClip.h"
#include "tests/graphics/files/ReferenceSelection.h"
#include "tests/support/test_data.h"

namespace
{
// Checks what the drawing databases' entity accessor answers against the database objects
// themselves. A test builds a small drawing or reads a sample, fetches a data object by kind
// number through dataOf, and puts questions to it about an object given as an argument. Since the
// subject is passed with each question, one data object serves many subjects and, in the sample
// test, many drawings. The accessor is one shared instance, while kits and drawings are local to a
// test or a loop pass. The kit is declared before the database made from it and so outlives it.
// Objects are often released or scoped before they are reopened through their ids.
OdGiIndirectEntityAccessor* accessor() { return OdGsIndirectEntityAccessorForDbDatabase::instance(); }

// Null comes back both when the accessor refuses the object for that kind and when the data is not
// a Data, so the callers' single check against null covers both cases.
template <class Data>
Data* dataOf(const OdRxObject* object, int kind)
{
  return dynamic_cast<Data*>(accessor()->getData(object, kind));
}

// The model space comes back open for writing and stays so while the caller keeps the pointer.
// Callers that append one thing use a temporary, which closes it again at the end of the
// statement.
OdDbBlockTableRecordPtr openModel(OdDbDatabase* db)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
}

// Appends a horizontal line of length 1 at height y and returns its id. The local pointer ends
// with the function, so the line can be reopened through the id, as makeDrawing does to erase one.
OdDbObjectId addLine(OdDbBlockTableRecord* block, double y)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(1, y, 0));
  return block->appendEntity(line.get());
}

// A block "PART" of three lines (the middle one erased) and a constant and a plain attribute
// definition.
struct Drawing
{
  // The ids below belong to this database and mean nothing once it is gone, so the struct keeps
  // both together.
  OdDbDatabasePtr db;
  OdDbObjectId blockId, lines[3], constantId, plainId;
};

// Builds the drawing in a fixed order, which the tests of the block's walk repeat in their
// expected lists: three lines, then the constant definition, then the plain one. The block pointer
// is local, so the block is closed on return and the tests open it again through blockId.
Drawing makeDrawing(FrontEndKit& kit)
{
  Drawing d;
  d.db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PART"));
  // The block joins the block table before it receives entities, so that they are appended to a
  // record that already belongs to the database and their ids can be kept at once.
  d.blockId = OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
                  ->add(block.get());
  for (int i = 0; i < 3; ++i) d.lines[i] = addLine(block.get(), i);
  // True comes first, so the constant definition precedes the plain one in the block. Swapping the
  // two values would break the expected orders in the block test.
  for (bool constant : {true, false}) {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag(constant ? OD_T("FIXED") : OD_T("TAG"));
    definition->setConstant(constant);
    (constant ? d.constantId : d.plainId) = block->appendEntity(definition.get());
  }
  // Erasing marks the line but leaves its id in the block. A walk that skips the erased sees four
  // entities and a walk that does not sees five.
  d.lines[1].openObject(OdDbObject::kForWrite)->erase();
  return d;
}

// Collects the ids in walking order, so a comparison with an expected vector also catches a wrong
// order or a repeated entry. With opened set, each entry must also open to the object of that id,
// so it has to be false for a walk that includes erased entities, whose object is null.
std::vector<OdDbStub*> idsOf(OdGiIndirectEntityDataForBlock::ObjectIteratorPtr walk, bool opened)
{
  std::vector<OdDbStub*> ids;
  // Rewinding first lets a caller hand over an iterator that has already been used.
  for (walk->start(); !walk->done(); walk->step()) {
    ids.push_back(walk->objectId());
    if (opened) {
      EXPECT_EQ(walk->objectId(), walk->object()->id());
    }
  }
  return ids;
}
}  // namespace

// Kinds without data answer none; 4 and 5 share the block-reference data; an object of
// another class gets none.
TEST(IndirectEntityData, EachKindHasItsDataAndOtherClassesGetNone)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  OdDbObjectPtr block = d.blockId.openObject();
  // The range takes in the unused kinds from 9 to 14 and a negative number, which must be answered
  // with null just as the gap at 1 is.
  for (int kind : {1, 9, 10, 11, 12, 13, 14, -1})
    EXPECT_EQ(nullptr, accessor()->getData(nullptr, kind)) << "kind " << kind;
  // Asking with no object skips the test of the object's class, so the data comes back for the
  // kind alone.
  for (int kind : {0, 2, 3, 4, 5, 6, 7, 8}) {
    OdGiIndirectEntityDataBase* data = accessor()->getData(nullptr, kind);
    ASSERT_NE(nullptr, data) << "kind " << kind;
    EXPECT_EQ(1, data->dataVersion());
  }
  // Both kinds give the same object, and its type is the multiple insert's data. A caller may
  // therefore take it as block reference data or as multiple insert data, and other tests here do
  // both.
  EXPECT_EQ(accessor()->getData(nullptr, 4), accessor()->getData(nullptr, 5));
  EXPECT_NE(nullptr, dynamic_cast<OdGiIndirectEntityDataForMInsert*>(accessor()->getData(nullptr, 4)));
  EXPECT_NE(nullptr, dataOf<OdGiIndirectEntityDataForBlock>(block.get(), 3));
  // With an object given, its class must suit the kind: a block record is accepted for kind 3
  // above but is neither a reference for kind 4 nor a layout for kind 0.
  EXPECT_EQ(nullptr, accessor()->getData(block.get(), 4));
  EXPECT_EQ(nullptr, accessor()->getData(block.get(), 0));
}

TEST(IndirectEntityData, TheLayoutsBlockModelRoleAndLinetypeScaling)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  auto* data = dataOf<OdGiIndirectEntityDataForLayout>(nullptr, 0);
  ASSERT_NE(nullptr, data);
  // Running over both spaces checks the model question with a true and a false answer, and shows
  // that a layout leads back to the block it was reached from.
  for (const OdDbObjectId& spaceId : {d.db->getModelSpaceId(), d.db->getPaperSpaceId()}) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject().get());
    // The layout is opened for writing because its linetype switch is changed below, and it is
    // asked while still open.
    OdDbLayoutPtr layout = OdDbLayout::castFrom(space->getLayoutId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    EXPECT_EQ(spaceId.stub(), data->blockTableRecordId(layout.get()));
    EXPECT_EQ(spaceId == d.db->getModelSpaceId(), data->isModelLayout(layout.get()));
    // The model layout keeps its own switch; the paper layout (not current) takes the value.
    for (bool scaled : {true, false}) {
      layout->setPsLtScale(scaled);
      // For both layouts the data must agree with the layout's own getter, whatever the setter
      // made of the value. That alone would pass if the setter did nothing, hence the stricter
      // check for the paper layout.
      EXPECT_EQ(layout->getPsLtScale(), data->psLtScale(layout.get()));
      if (spaceId == d.db->getPaperSpaceId()) {
        EXPECT_EQ(scaled, data->psLtScale(layout.get()));
      }
    }
  }
  // With no layout the answers are null and false rather than an error.
  EXPECT_EQ(nullptr, data->blockTableRecordId(nullptr));
  EXPECT_FALSE(data->isModelLayout(nullptr));
  EXPECT_FALSE(data->psLtScale(nullptr));
}

// Polyline loops take their vertices and bulged segments' arcs (an open loop no closing arc),
// edge loops their edges; a hatch without loops has no extents.
TEST(IndirectEntityData, AHatchsPlaneExtentsFollowItsLoops)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  auto* data = dataOf<OdGiIndirectEntityDataForHatch>(nullptr, 2);
  ASSERT_NE(nullptr, data);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setNormal(OdGeVector3d::kZAxis);
  hatch->setElevation(2.5);
  openModel(d.db.get())->appendEntity(hatch.get());
  // The corners at -7 and the elevation of -1 are marks that no loop here could produce, so that
  // after a false answer it can be seen that the outputs were not written.
  OdGeExtents2d extents(OdGePoint2d(-7, -7), OdGePoint2d(-7, -7));
  double elevation = -1;
  OdGeVector3d normal;
  EXPECT_FALSE(data->planeExtents(hatch.get(), extents, elevation, normal));
  EXPECT_EQ(-7.0, extents.minPoint().x) << "unchanged without loops";
  EXPECT_EQ(-1.0, elevation);

  // The last vertex's bulge makes a half circle counter-clockwise from (10, 10) back to (0, 0)
  // about (5, 5), out to x = 5 - 5 * sqrt(2) and y = 5 + 5 * sqrt(2).
  OdArray<OdGePoint2d> vertices;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)}) vertices.append(p);
  // A bulge belongs to the segment that starts at the vertex of the same index. The third one
  // therefore shapes the closing segment, which exists only while the loop is closed.
  OdArray<double> bulges;
  for (double b : {0.0, 0.0, 1.0}) bulges.append(b);
  // The polyline flag goes with this form of the call, which takes vertices and bulges. The edge
  // loop further down is added without the flag and takes curves.
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, vertices, bulges));
  ASSERT_TRUE(data->planeExtents(hatch.get(), extents, elevation, normal));
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. The radius is
  // half the distance from (10, 10) to (0, 0), 5 * sqrt(2) or about 7.07, which gives about -2.07
  // for the least x and 12.07 for the greatest y.
  EXPECT_NEAR(5 - 5 * std::sqrt(2.0), extents.minPoint().x, 1e-9);
  EXPECT_NEAR(5 + 5 * std::sqrt(2.0), extents.maxPoint().y, 1e-9);
  // The half circle runs over the top and the left of its centre, not the bottom or the right, so
  // these two limits still come from the vertices. Taking the whole circle's extents would give
  // about -2.07 and 12.07 here instead.
  EXPECT_NEAR(0.0, extents.minPoint().y, 1e-9);
  EXPECT_NEAR(10.0, extents.maxPoint().x, 1e-9);
  EXPECT_EQ(2.5, elevation);
  EXPECT_TRUE(normal.isEqualTo(OdGeVector3d::kZAxis));
  // The same loop open (as a file may hold it): no closing arc.
  const_cast<OdGePolyline2d*>(readImpl(hatch.get())->m_loops[0].polyline())->setClosed(false);
  // Without the closing segment the last bulge has no arc to shape, and the extents fall back to
  // the three vertices, from 0 to 10 both ways.
  ASSERT_TRUE(data->planeExtents(hatch.get(), extents, elevation, normal));
  EXPECT_NEAR(0.0, extents.minPoint().x, 1e-9);
  EXPECT_NEAR(10.0, extents.maxPoint().y, 1e-9);

  // An edge loop: a line's ends and a full circle's extents.
  OdArray<OdGeCurve2d*> edges;
  // The line reaches further left than the polyline loop and the circle further right, so each of
  // the two edges has to contribute for the limits below to come out.
  edges.append(new OdGeLineSeg2d(OdGePoint2d(-4, 1), OdGePoint2d(0, 1)));
  edges.append(new OdGeCircArc2d(OdGePoint2d(20, 5), 1.0));
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kDefault, edges));
  ASSERT_TRUE(data->planeExtents(hatch.get(), extents, elevation, normal));
  // The result covers both loops: -4 is the line's start and 21 is the circle's centre at 20 plus
  // its radius of 1.
  EXPECT_NEAR(-4.0, extents.minPoint().x, 1e-9);
  EXPECT_NEAR(21.0, extents.maxPoint().x, 1e-9);

  // Asked before and after the pattern is set, so the true answer is shown to follow from the
  // pattern and not from the loops.
  EXPECT_FALSE(data->isSolidFill(hatch.get()));
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  EXPECT_TRUE(data->isSolidFill(hatch.get()));
  EXPECT_FALSE(data->isSolidFill(nullptr));
  EXPECT_FALSE(data->planeExtents(nullptr, extents, elevation, normal));
}

// Covers three things on one drawing: the block's flags and walks, the constant flag of attribute
// definitions, and the accessor's own queries of drawables, marks and undo.
TEST(IndirectEntityData, ABlocksFlagsAndItsEntitiesWithOrWithoutTheErased)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  OdGiIndirectEntityAccessor* a = accessor();
  auto* data = dataOf<OdGiIndirectEntityDataForBlock>(nullptr, 3);
  ASSERT_NE(nullptr, data);
  OdDbObjectPtr block = d.blockId.openObject();
  // Model space serves as the counterpart to the ordinary block: it is a layout block and "PART"
  // is not.
  OdDbObjectPtr model = d.db->getModelSpaceId().openObject();
  EXPECT_FALSE(data->isDependent(block.get()));
  EXPECT_FALSE(data->isFromXrefAttach(block.get()));
  EXPECT_EQ(nullptr, data->xrefDatabase(block.get()));
  data->loadXref(block.get());  // an ordinary block: nothing to load
  EXPECT_FALSE(data->isLayout(block.get()));
  EXPECT_TRUE(data->isLayout(model.get()));
  // Without a block there is no iterator at all, not an empty one, so a caller has to test the
  // result before walking.
  EXPECT_FALSE(data->newObjectIterator(nullptr, true));

  // Both lists are in the order in which makeDrawing appended the entities. They differ just in
  // lines[1], the erased one.
  const std::vector<OdDbStub*> standing = {d.lines[0].stub(), d.lines[2].stub(), d.constantId.stub(),
                                           d.plainId.stub()};
  const std::vector<OdDbStub*> all = {d.lines[0].stub(), d.lines[1].stub(), d.lines[2].stub(),
                                      d.constantId.stub(), d.plainId.stub()};
  // The erased are skipped here, so what is walked can be opened and the objects are checked as
  // well as the ids.
  EXPECT_EQ(standing, idsOf(data->newObjectIterator(block.get(), true), true));
  // The iterator is kept in a variable because it is used again after this full walk, which leaves
  // it at its end.
  auto walk = data->newObjectIterator(block.get(), false);
  EXPECT_EQ(all, idsOf(walk, false));
  // An erased entity is walked over but not opened; a walk starts again from the first.
  walk->start();
  walk->step();
  // One step from the start is the erased line: its id is still given although its object is not.
  EXPECT_EQ(d.lines[1].stub(), walk->objectId());
  EXPECT_TRUE(walk->object().isNull());
  walk->start();
  EXPECT_EQ(d.lines[0].stub(), walk->objectId());
  // The drawable the context hands out for the block answers as the block does.
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(d.db.get());
  // The drawable is a temporary that lives until the end of the statement, so it stays in
  // existence for the whole walk.
  EXPECT_EQ(standing, idsOf(data->newObjectIterator(context.openDrawable(d.blockId.stub()).get(), true), false));

  // Attribute definitions: constant or not.
  auto* definitions = dataOf<OdGiIndirectEntityDataForAttributeDef>(nullptr, 6);
  ASSERT_NE(nullptr, definitions);
  EXPECT_TRUE(definitions->isConstant(d.constantId.openObject().get()));
  EXPECT_FALSE(definitions->isConstant(d.plainId.openObject().get()));
  EXPECT_FALSE(definitions->isConstant(nullptr));

  // The accessor's own queries of objects and databases.
  EXPECT_EQ(d.lines[0].stub(), a->openDrawable(d.lines[0].stub())->id());
  EXPECT_TRUE(a->openDrawable(nullptr).isNull());
  // Three different reasons lead to false here: a database object without the mark, no object at
  // all, and an object that is not a database object.
  EXPECT_FALSE(a->isDatabaseFlagSet(block.get()));
  EXPECT_FALSE(a->isDatabaseFlagSet(nullptr));
  EXPECT_FALSE(a->isDatabaseFlagSet(&context)) << "no database object";
  OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
  EXPECT_TRUE(a->isDatabaseFlagSet(proxy.get())) << "a proxy carries the mark";
  EXPECT_FALSE(a->isUndoing(d.db.get()));
  EXPECT_FALSE(a->isUndoing(nullptr));
}

// The data must lead from the draw-order table back to the block it orders, checked with the model
// space's table.
TEST(IndirectEntityData, TheDrawOrderTableNamesItsBlock)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  auto* data = dataOf<OdGiIndirectEntityDataForSortents>(nullptr, 7);
  ASSERT_NE(nullptr, data);
  // A new drawing may have no such table yet, and true asks for one to be made. The model space is
  // closed again after this statement while the table stays open through its own pointer.
  OdDbSortentsTablePtr table = openModel(d.db.get())->getSortentsTable(true);
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(d.db->getModelSpaceId().stub(), data->blockId(table.get()));
  EXPECT_EQ(nullptr, data->blockId(nullptr));
}

// A reference's block, transform and attributes; its clip only through an enabled "SPATIAL"
// filter of "ACAD_FILTER"; a multiple insert's grid in block units with 0 counts as 1.
TEST(IndirectEntityData, ABlockReferenceAndAMultipleInsert)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  auto* data = dataOf<OdGiIndirectEntityDataForMInsert>(nullptr, 4);
  ASSERT_NE(nullptr, data);
  OdDbBlockTableRecordPtr model = openModel(d.db.get());
  OdDbBlockReferencePtr reference = appendReference(*model, d.blockId, OdGePoint3d(3, 4, 0));
  OdDbObjectId attributeIds[2];
  // Two attributes are needed so that one can be erased and the two kinds of walk give different
  // results.
  for (int i = 0; i < 2; ++i) {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(i ? OD_T("B") : OD_T("A"));
    attributeIds[i] = reference->appendAttribute(attribute.get());
  }
  // The loop's pointer has gone by now, so the first attribute can be opened for writing and
  // erased. The second is left as the one that a skipping walk still finds.
  attributeIds[0].openObject(OdDbObject::kForWrite)->erase();
  EXPECT_EQ(d.blockId.stub(), data->blockTableRecordId(reference.get()));
  // Taking the reference's own transform as the expected value is enough here because its entries
  // are 0 or of ordinary size. Tiny entries are handled differently and have their own test below.
  EXPECT_TRUE(data->blockTransform(reference.get()).isEqualTo(reference->blockTransform()));
  EXPECT_TRUE(data->blockTransform(nullptr).isEqualTo(OdGeMatrix3d::kIdentity));
  std::vector<OdDbStub*> ids;
  // A new attribute iterator already stands on its first entry, so the loop needs no start call,
  // unlike idsOf, which may be given a used one.
  for (auto walk = data->newAttribIterator(reference.get(), true); !walk->done(); walk->step()) {
    ids.push_back(walk->objectId());
    EXPECT_FALSE(walk->object().isNull());
  }
  EXPECT_EQ(std::vector<OdDbStub*>{attributeIds[1].stub()}, ids);
  ids.clear();
  for (auto walk = data->newAttribIterator(reference.get(), false); !walk->done(); walk->step())
    ids.push_back(walk->objectId());
  // The extra parentheses keep the comma inside the braces from being read by the macro as a
  // separator of its arguments.
  EXPECT_EQ((std::vector<OdDbStub*>{attributeIds[0].stub(), attributeIds[1].stub()}), ids);

  // No extension dictionary, one without "ACAD_FILTER", a disabled filter: no clip.
  EXPECT_EQ(nullptr, data->clipBoundary(reference.get(), false));
  // From here the chain that leads to a clip is built one link at a time, and the question is
  // repeated after each link, so every incomplete state is seen to answer none.
  reference->createExtensionDictionary();
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(reference->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(nullptr, data->clipBoundary(reference.get(), false));
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  extension->setAt(OD_T("ACAD_FILTER"), filters.get());
  // The filter dictionary exists now but is empty, and a missing "SPATIAL" entry counts as no
  // clip.
  EXPECT_EQ(nullptr, data->clipBoundary(reference.get(), false));
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filters->setAt(OD_T("SPATIAL"), filter.get());
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)}) square.append(p);
  // This call and the next differ just in the last argument, the enabled switch, so the change
  // from no boundary to one can come from nothing else.
  filter->defineClip(square, OdGeVector3d::kZAxis, 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                     false);
  EXPECT_EQ(nullptr, data->clipBoundary(reference.get(), false));
  filter->defineClip(square, OdGeVector3d::kZAxis, 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                     true);
  std::unique_ptr<OdGiClipBoundary> boundary = data->clipBoundary(reference.get(), false);
  ASSERT_NE(nullptr, boundary);
  EXPECT_EQ(3u, boundary->m_Points.size());
  // A "SPATIAL" entry of another class is the wrong-class error.
  filters->remove(OD_T("SPATIAL"));
  // Any class other than a spatial filter would do. A dictionary is at hand and shows that the
  // entry's class is checked before it is used as a filter.
  OdDbDictionaryPtr notAFilter = OdDbDictionary::createObject();
  filters->setAt(OD_T("SPATIAL"), notAFilter.get());
  try {
    data->clipBoundary(reference.get(), false);
    // Reached when the call returns normally, which would mean that the wrong class was accepted.
    // An exception of another type is not caught here and fails the test as well.
    ADD_FAILURE() << "a dictionary was taken for a filter";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }

  // Not a multiple insert: the outputs stay as they were.
  double rowSpacing = -1, columnSpacing = -1;
  // 99 is a mark that the reference could not yield, so finding it again shows that the data did
  // not write the count for a plain reference.
  OdUInt16 rows = 99, columns = 99;
  data->arrayParams(reference.get(), rowSpacing, columnSpacing, rows, columns);
  EXPECT_EQ(99, rows);
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(d.blockId);
  // The two scales differ on purpose: with equal ones, dividing a spacing by the wrong axis would
  // not be noticed.
  grid->setScaleFactors(OdGeScale3d(2, 4, 1));
  grid->setRowSpacing(10);
  grid->setColumnSpacing(6);
  grid->setRowCount(3);
  // A count of 0 is stored to see it answered as 1, so that a caller looping over the cells still
  // draws the block once.
  grid->setColumnCount(0);
  model->appendEntity(grid.get());
  // Kind 5 accepts this object because it is a multiple insert. A plain reference gets null for
  // that kind, as a later test shows.
  EXPECT_EQ(data, accessor()->getData(grid.get(), 5));
  EXPECT_EQ(data, accessor()->getData(grid.get(), 4));
  data->arrayParams(grid.get(), rowSpacing, columnSpacing, rows, columns);
  // The spacings are divided by the insert's scale along their axis: rows by y, 10 / 4 = 2.5, and
  // columns by x, 6 / 2 = 3. The transform that is applied afterwards scales them back to 10 and
  // 6.
  EXPECT_EQ(2.5, rowSpacing);
  EXPECT_EQ(3.0, columnSpacing);
  EXPECT_EQ(3, rows);
  EXPECT_EQ(1, columns);
  EXPECT_EQ(d.blockId.stub(), data->blockTableRecordId(grid.get()));
  // A negative count draws one cell, as the insert's own draw does (not 65535 of them).
  grid->setColumnCount(-1);
  data->arrayParams(grid.get(), rowSpacing, columnSpacing, rows, columns);
  EXPECT_EQ(1, columns);
}

// The accessor's clip is the one the reference's own draw pushes: none where the draw clips
// nothing (an inverted clip whose keyhole cannot be built, a boundary of a single point), and
// a link of another class is the wrong-class error where the draw clips nothing.
TEST(IndirectEntityData, TheClipBoundaryIsTheOneTheReferenceDraws)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  auto* data = dataOf<OdGiIndirectEntityDataForBlockRef>(nullptr, 4);
  ASSERT_NE(nullptr, data);
  // An empty block: an inverted clip around it has only its own boundary to be built from.
  OdDbBlockTableRecordPtr empty = OdDbBlockTableRecord::createObject();
  empty->setName(OD_T("EMPTY"));
  // The id is kept because the cases below refer to the block by id. The block itself gets no
  // entities, so it has no extents to add to an inverted clip.
  const OdDbObjectId emptyId =
      OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(empty.get());
  // Writes the point lists of the table below in one expression each, since the filter wants its
  // own array type and not an initializer list.
  auto pointsOf = [](std::initializer_list<OdGePoint2d> list) {
    OdGePoint2dArray points;
    for (const OdGePoint2d& p : list) points.append(p);
    return points;
  };
  const OdGePoint2dArray triangle = pointsOf({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)});
  // One clip to try: which block the reference shows, whether the clip is turned inside out, and
  // how many boundary points must come back.
  struct Case
  {
    const char* name;
    bool emptyBlock, inverted;
    OdGePoint2dArray points;
    int expected;  // points of the boundary, -1 for none
  };
  // The cases work in contrast. The triangle gives 3 points as it is and 10 when inverted. The
  // three points in a line give 3 as they are but none when inverted around the empty block, so it
  // is the inversion that fails there and not the line.
  const Case cases[] = {
      {"a triangle", false, false, triangle, 3},
      {"an inverted triangle: its keyhole", false, true, triangle, 10},
      {"a single point bounds nothing", false, false, pointsOf({OdGePoint2d(0, 0)}), -1},
      {"an inverted line around nothing has no keyhole", true, true,
       pointsOf({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0)}), -1},
      {"the same line not inverted", true, false, pointsOf({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0)}),
       3},
  };
  OdDbBlockTableRecordPtr model = openModel(d.db.get());
  // Each case gets its own reference with its own dictionaries, so no filter is carried over from
  // the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(c.emptyBlock ? emptyId : d.blockId);
    model->appendEntity(reference.get());
    reference->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(reference->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr filters = OdDbDictionary::createObject();
    extension->setAt(OD_T("ACAD_FILTER"), filters.get());
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    filters->setAt(OD_T("SPATIAL"), filter.get());
    // The clip is enabled in every case, so where none is expected the reason lies in the points
    // or the inversion, not in the switch.
    filter->defineClip(c.points, OdGeVector3d::kZAxis, 0.0, OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane,
                       true);
    // Inversion is set after the clip is defined, on the filter that already holds the points.
    if (c.inverted) filter->setInverted(true);
    filter.release();
    std::unique_ptr<OdGiClipBoundary> boundary = data->clipBoundary(reference.get(), false);
    // Writing "no boundary" as -1 lets a single comparison tell apart a missing boundary, an empty
    // one and one of the wrong size.
    EXPECT_EQ(c.expected, boundary ? int(boundary->m_Points.size()) : -1);
    OdGiClipBoundary drawn;
    // The same reference is put to the function that its draw uses, and it must meet the same
    // expectation. That ties the two together even where both answer none.
    const bool draws = readImpl(reference.get())->clipBoundary(drawn, false, false);
    EXPECT_EQ(c.expected, draws ? int(drawn.m_Points.size()) : -1) << "the draw's own walk";
    if (boundary && draws) {
      // Equal counts could hide different points, so the points themselves are compared whenever
      // both sides have a boundary.
      EXPECT_EQ(drawn.m_Points, boundary->m_Points);
    }
  }

  // "ACAD_FILTER" of another class: the draw clips nothing, the accessor refuses it.
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(d.blockId);
  model->appendEntity(reference.get());
  reference->createExtensionDictionary();
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(reference->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  // The record's pointer is a temporary. The dictionary makes the record part of the database, so
  // it can still be found after the statement ends.
  extension->setAt(OD_T("ACAD_FILTER"), OdDbXrecord::createObject().get());
  extension.release();
  OdGiClipBoundary drawn;
  // For the draw a filter dictionary of the wrong class is the same as none, so it returns false.
  // The accessor throws for the very same reference just below, and callers of the two must be
  // ready for different outcomes.
  EXPECT_FALSE(readImpl(reference.get())->clipBoundary(drawn, false, false));
  try {
    data->clipBoundary(reference.get(), false);
    ADD_FAILURE() << "a record was taken for a dictionary";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}

// The accessor places and clips a reference as its own draw does: entries of the block
// transform of magnitude at most 1e-20 are 0 (a multiple insert's draw takes the transform as
// computed), and an external reference whose drawing is not there is not clipped.
TEST(IndirectEntityData, TheBlockTransformAndClipAreTheDraws)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  auto* data = dataOf<OdGiIndirectEntityDataForBlockRef>(nullptr, 4);
  ASSERT_NE(nullptr, data);
  OdDbBlockTableRecordPtr model = openModel(d.db.get());
  // The x offset lies below the limit, while z lies exactly on it and is negative. Together they
  // check that the limit itself counts as 0 and that the size is compared without the sign.
  OdDbBlockReferencePtr reference = appendReference(*model, d.blockId, OdGePoint3d(1e-21, 5, -1e-20));
  // First makes sure that the tiny value survives in the reference's own transform. Without this,
  // the 0 found below could come from the reference and not from the accessor.
  ASSERT_EQ(1e-21, reference->blockTransform().entry[0][3]);
  const OdGeMatrix3d placed = data->blockTransform(reference.get());
  EXPECT_EQ(0.0, placed.entry[0][3]);
  // Entries of ordinary size have to come through unchanged beside the ones set to 0.
  EXPECT_EQ(5.0, placed.entry[1][3]);
  EXPECT_EQ(0.0, placed.entry[2][3]);
  EXPECT_EQ(1.0, placed.entry[0][0]);
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(d.blockId);
  // The same tiny offset as above, now on a multiple insert, where it must be kept.
  grid->setPosition(OdGePoint3d(1e-21, 5, 0));
  model->appendEntity(grid.get());
  EXPECT_EQ(1e-21, data->blockTransform(grid.get()).entry[0][3]);

  // A reference with scale data: placed by the current scale's data while its block is
  // annotative, by its stored fields once the block is not.
  const auto setAnnotative = [&d](bool annotative) {
    // The block is open for writing only inside this function, so the change is complete and the
    // block closed again before the reference is asked.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(d.blockId.openObject(OdDbObject::kForWrite).get());
    return odDbAnnotativeObjectPE(block.get())->setAnnotative(block.get(), annotative);
  };
  // The order matters: the reference is appended first, then its block becomes annotative, and
  // only then is scale data given to it.
  OdDbBlockReferencePtr scaled = appendReference(*model, d.blockId, OdGePoint3d(2, 3, 0));
  ASSERT_EQ(eOk, setAnnotative(true));
  ASSERT_TRUE(giveScaleData(*scaled));
  const OdGeMatrix3d atHalf = scaled->blockTransform();
  // The stored fields amount to a move by (2, 3, 0) and a scale of 2. The scale data must place
  // the reference differently, or the two comparisons that follow could not tell which source was
  // used.
  ASSERT_FALSE(atHalf.isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(2, 3, 0)) * OdGeMatrix3d::scaling(2.0)));
  EXPECT_EQ(atHalf, data->blockTransform(scaled.get()));
  // Only the block changes here and the reference keeps its scale data, so the different answer
  // comes from the block's state alone.
  ASSERT_EQ(eOk, setAnnotative(false));
  EXPECT_EQ(OdGeMatrix3d::translation(OdGeVector3d(2, 3, 0)) * OdGeMatrix3d::scaling(2.0),
            data->blockTransform(scaled.get()));

  // A clipped reference to a drawing that is not there, and the same clip on a plain block.
  OdDbBlockTableRecordPtr xref = attachXref(d.db.get(), OD_T("/nonexistent/mc-missing.dwg"), OD_T("MISSING"), false);
  ASSERT_FALSE(xref.isNull());
  // The id is taken before the release, since the pointer is empty afterwards.
  const OdDbObjectId xrefId = xref->objectId();
  xref.release();
  // The plain block is the control: the same clip must give a boundary there, so its absence for
  // the external reference is due to the drawing that cannot be found.
  for (bool toXref : {false, true}) {
    SCOPED_TRACE(toXref ? "an external reference not there" : "a plain block");
    OdDbBlockReferencePtr clipped = appendReference(*model, toXref ? xrefId : d.blockId, OdGePoint3d::kOrigin);
    clipReference(*clipped);
    // The reference is closed and then opened again for reading, so the accessor is asked about
    // its stored state and not through the pointer that wrote it.
    const OdDbObjectId clippedId = clipped->objectId();
    clipped.release();
    OdDbObjectPtr opened = clippedId.openObject();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(
        OdDbBlockReference::castFrom(opened.get())->blockTableRecord().openObject().get());
    ASSERT_FALSE(block.isNull());
    // Confirms the state each pass relies on. If the attached block had any other status, the
    // expectation about the clip would test something else.
    EXPECT_EQ(toXref ? OdDbBlockTableRecord::kXrfUnresolved : OdDbBlockTableRecord::kXrfNotAnXref,
              block->xrefStatus());
    // Holds both ways: no boundary for the external reference, and one for the plain block.
    EXPECT_EQ(toXref, data->clipBoundary(opened.get(), false) == nullptr);
  }
}

namespace
{
// Counts the opens of the objects of the class it is added for.
class OpenCounter : public OdDbObjectOverrule
{
public:
  int opens = 0;
  // Counts first and then passes the call on to the base class, so the open goes ahead as it would
  // without the counter and its result is unchanged.
  OdResult open(OdDbObject* subject, OdDbObject::OpenMode mode) override
  {
    ++opens;
    return OdDbObjectOverrule::open(subject, mode);
  }
};

// The counter overrules the class's opens while it lives.
class CountedOpens
{
public:
  // Registers the counter for the class and then turns on overruling, which is a switch for the
  // whole process. Without the switch a registered counter would not be called and its count would
  // stay at 0.
  explicit CountedOpens(OdRxClass* cls) : m_class(cls)
  {
    m_added = OdRxOverrule::addOverrule(cls, &m_counter, true) == eOk;
    OdRxOverrule::setIsOverruling(true);
  }
  // Turns the process-wide switch off, which also stops any other counter still alive, so counters
  // used together should end together, as they do in the test below. The counter is removed before
  // it is destroyed, as the registry holds its address.
  ~CountedOpens()
  {
    OdRxOverrule::setIsOverruling(false);
    if (m_added) OdRxOverrule::removeOverrule(m_class, &m_counter);
  }
  // Has to be checked before a count of 0 is trusted, because a counter that was never registered
  // would report 0 too.
  bool added() const { return m_added; }
  // Returns the opens since the last call and starts again from 0, so each stage of a test can be
  // counted by itself, and a call with the result ignored throws away opens that do not matter.
  int take()
  {
    const int opens = m_counter.opens;
    m_counter.opens = 0;
    return opens;
  }

private:
  // Kept because removing an overrule needs the same class that it was added for.
  OdRxClass* m_class;
  // The registry is given this member's address, so the object must stay where it is while it is
  // registered.
  OdStaticRxObject<OpenCounter> m_counter;
  bool m_added = false;
};
}  // namespace

// A drawable the drawing context handed out holds its object open: the kind test and the data
// ask that object without opening it again, and answer for it as it is after each change.
TEST(IndirectEntityData, TheContextsDrawableIsAskedWithoutAnotherOpenAndFollowsItsObject)
{
  FrontEndKit kit;
  Drawing d = makeDrawing(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(d.db.get());
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  // A second block is needed so that the reference can later be pointed elsewhere and a remembered
  // answer would show up as wrong.
  other->setName(OD_T("OTHER"));
  const OdDbObjectId otherId =
      OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(other.get());
  other.release();
  OdDbObjectId referenceId;
  {
    // The pointer lives in this inner scope only, so the reference is closed before the context
    // opens it and nothing but its id is left over.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(d.blockId);
    referenceId = openModel(d.db.get())->appendEntity(reference.get());
  }
  OdDbObjectId layoutId;
  {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(d.db->getPaperSpaceId().openObject().get());
    layoutId = paper->getLayoutId();
  }
  // Both drawables are fetched before the counters exist, so the opens made to create them are not
  // counted. They also have to stay alive for all the questions below.
  OdGiDrawablePtr reference = context.openDrawable(referenceId.stub());
  OdGiDrawablePtr layout = context.openDrawable(layoutId.stub());
  ASSERT_FALSE(reference.isNull());
  ASSERT_FALSE(layout.isNull());

  CountedOpens referenceOpens(OdDbBlockReference::desc());
  CountedOpens layoutOpens(OdDbLayout::desc());
  // Both registrations are required, since the checks for 0 opens would otherwise pass without
  // counting anything.
  ASSERT_TRUE(referenceOpens.added() && layoutOpens.added());
  // The drawable itself is given as the object, so this already exercises the kind test, and its
  // opens would be part of the first count.
  auto* references = dataOf<OdGiIndirectEntityDataForBlockRef>(reference.get(), 4);
  auto* layouts = dataOf<OdGiIndirectEntityDataForLayout>(layout.get(), 0);
  ASSERT_NE(nullptr, references);
  ASSERT_NE(nullptr, layouts);
  EXPECT_EQ(d.blockId.stub(), references->blockTableRecordId(reference.get()));
  EXPECT_TRUE(references->blockTransform(reference.get()).isEqualTo(OdGeMatrix3d::kIdentity));
  // The value is remembered instead of assumed, because the change below needs its opposite.
  const bool scaled = layouts->psLtScale(layout.get());
  // The count covers the kind test and the questions asked so far. One open on any of these paths
  // would make it greater than 0.
  EXPECT_EQ(0, referenceOpens.take()) << "the reference is asked as the drawable holds it";
  EXPECT_EQ(0, layoutOpens.take()) << "the layout is asked as the drawable holds it";

  // Changed between two questions: the next answers are the new ones.
  {
    // The changes go through separate pointers opened by id, behind the drawables' backs. The
    // scope closes these pointers before the next questions, so the changes are finished by then.
    OdDbBlockReferencePtr changed = OdDbBlockReference::castFrom(referenceId.openObject(OdDbObject::kForWrite).get());
    changed->setPosition(OdGePoint3d(3, 4, 0));
    changed->setBlockTableRecord(otherId);
    OdDbLayoutPtr changedLayout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
    changedLayout->setPsLtScale(!scaled);
  }
  // The test's own opens for writing were counted as well. Taking the counts here discards them,
  // so that the later zeros concern the accessor alone.
  referenceOpens.take();
  layoutOpens.take();
  // The drawables are the same as before the change, so the new block, position and switch can be
  // found only if nothing was remembered from the first round.
  EXPECT_EQ(otherId.stub(), references->blockTableRecordId(reference.get()));
  EXPECT_TRUE(references->blockTransform(reference.get())
                  .isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(3, 4, 0))));
  EXPECT_EQ(!scaled, layouts->psLtScale(layout.get()));
  // The refusal for kind 5 also has to be decided on the object that the drawable holds, which the
  // count on the next line confirms.
  EXPECT_EQ(nullptr, accessor()->getData(reference.get(), 5)) << "no multiple insert";
  EXPECT_EQ(0, referenceOpens.take());
  EXPECT_EQ(0, layoutOpens.take());
}

namespace
{
// Whether the reference has a "SPATIAL" entry in "ACAD_FILTER" (and whether that is an enabled
// spatial filter).
bool clipEntryOf(const OdDbBlockReference* reference, bool& enabledFilter)
{
  // Set before the early returns, so the caller can read it whatever the result is.
  enabledFilter = false;
  // A reference without an extension dictionary gives a null object here, which casts to null and
  // ends in the answer false. The next link is handled in the same way.
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(reference->extensionDictionary().openObject().get());
  if (extension.isNull()) return false;
  OdDbDictionaryPtr filters = OdDbDictionary::castFrom(extension->getAt(OD_T("ACAD_FILTER")).openObject().get());
  if (filters.isNull()) return false;
  OdDbObjectPtr entry = filters->getAt(OD_T("SPATIAL")).openObject();
  if (entry.isNull()) return false;
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::castFrom(entry.get());
  // A true result with this flag false means either a disabled filter or an entry of another
  // class. The caller tells them apart by whether the accessor throws.
  enabledFilter = !filter.isNull() && filter->isClipEnabled();
  return true;
}
}  // namespace

// Every block, reference, multiple insert and hatch of the R2000 samples answers as the
// database objects do.
TEST(IndirectEntityData, TheSamplesObjectsAnswerAsTheirDatabaseObjects)
{
  const std::vector<std::string> samples = mc_sample_files({"dwg/r2000"}, {".dwg"});
  // With no samples there is nothing to compare, so the test is skipped. Going on would fail at
  // the counts at the end.
  if (samples.empty()) GTEST_SKIP() << "sample data folder absent";
  // The data objects are fetched once, before any drawing is read, and then used for all of them,
  // since they are asked with the object as an argument.
  auto* blocks = dataOf<OdGiIndirectEntityDataForBlock>(nullptr, 3);
  auto* references = dataOf<OdGiIndirectEntityDataForMInsert>(nullptr, 4);
  auto* hatches = dataOf<OdGiIndirectEntityDataForHatch>(nullptr, 2);
  ASSERT_TRUE(blocks && references && hatches);
  size_t referenceCount = 0, clipped = 0, hatchCount = 0;
  for (const std::string& sample : samples) {
    SCOPED_TRACE(sample);
    // The kit is made anew for each sample and is destroyed after its database, so no state passes
    // from one drawing to the next.
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(sample)));
    ASSERT_FALSE(db.isNull());
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
      if (block.isNull()) continue;
      std::vector<OdDbStub*> ids;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) ids.push_back(e->objectId().stub());
      // The expected ids come from the block's own iterator, and the order counts too. Only ids
      // are compared because entities are opened in the loop below.
      EXPECT_EQ(ids, idsOf(blocks->newObjectIterator(block.get(), true), false));
      EXPECT_EQ(block->isLayout(), blocks->isLayout(block.get()));
      EXPECT_EQ(block->isDependent(), blocks->isDependent(block.get()));
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = e->entity();
        // The test for a reference comes first and takes multiple inserts as well, so these go
        // through all the reference checks before their grid is checked.
        if (OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get())) {
          ++referenceCount;
          EXPECT_EQ(reference->blockTableRecord().stub(), references->blockTableRecordId(reference.get()));
          size_t attributes = 0, walked = 0;
          // The two sides are walked separately and only their numbers are compared, so a
          // difference shows as a count and not as a certain attribute.
          for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step()) ++attributes;
          for (auto a = references->newAttribIterator(reference.get(), true); !a->done(); a->step()) ++walked;
          EXPECT_EQ(attributes, walked);
          bool enabled = false;
          const bool entry = clipEntryOf(reference.get(), enabled);
          // Turns an exception into a result code, so an error in one reference does not end the
          // walk through the sample. When the call throws, the comparison of the boundary and the
          // count inside are passed over.
          const OdResult code = [&] {
            try {
              const bool boundary = references->clipBoundary(reference.get(), false) != nullptr;
              // The expected value comes from reading the dictionaries directly, so the accessor
              // is compared with an independent route to the same filter.
              EXPECT_EQ(enabled, boundary);
              clipped += boundary ? 1 : 0;
            } catch (const OdError& e) {
              return e.code();
            }
            return eOk;
          }();
          // A "SPATIAL" entry of another class (a proxy) is the wrong-class error.
          EXPECT_EQ(entry && !enabled && code != eOk ? eNotThatKindOfClass : eOk, code);
          if (OdDbMInsertBlockPtr grid = OdDbMInsertBlock::castFrom(entity.get())) {
            double rowSpacing = 0, columnSpacing = 0;
            OdUInt16 rows = 0, columns = 0;
            references->arrayParams(grid.get(), rowSpacing, columnSpacing, rows, columns);
            // Counts are signed in the insert and unsigned in the data. The expected value raises
            // anything below 1 to 1, and the answer is read back as signed for the comparison.
            EXPECT_EQ(std::max<OdInt16>(1, grid->rowCount()), OdInt16(rows));
            EXPECT_EQ(std::max<OdInt16>(1, grid->columnCount()), OdInt16(columns));
          }
        } else if (OdDbHatchPtr hatch = OdDbHatch::castFrom(entity.get())) {
          ++hatchCount;
          OdGeExtents2d extents;
          double elevation = 0;
          OdGeVector3d normal;
          const bool found = hatches->planeExtents(hatch.get(), extents, elevation, normal);
          // Only one direction is demanded: a hatch without loops must give no extents, while one
          // with loops may or may not give them. The checks that follow therefore apply just when
          // extents were found.
          if (hatch->numLoops() == 0) {
            EXPECT_FALSE(found);
          }
          if (found) {
            EXPECT_TRUE(extents.isValidExtents());
            EXPECT_EQ(hatch->elevation(), elevation);
          }
        }
      }
    }
  }
  // These totals over all samples guard against an empty success: if the drawings held no
  // references, no hatches or no enabled clips, the comparisons above would pass without having
  // run.
  EXPECT_GT(referenceCount, 0u);
  EXPECT_GT(hatchCount, 0u);
  EXPECT_GT(clipped, 0u) << "a sample reference with an enabled clip";
}
