// Construction of the database classes: pseudo-constructors make the class of their
// descriptor, and a new object holds the defaults of its implementation.
#include <gtest/gtest.h>
#include <cmath>
#include "database/text/OdDbTextImpl.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/classes/DbClassList.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/entities/OdDbArcImpl.h"
#include "database/entities/OdDbCircleImpl.h"
#include "database/entities/OdDbPointImpl.h"
#include "database/entities/OdDbFaceImpl.h"
#include "database/entities/OdDbRayImpl.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDbFaceRecordImpl.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/objects/OdDbGroupImpl.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace
{
// The implementation of an object, as its concrete implementation class.
template <class TImpl>
TImpl* implOf(const OdRxObjectPtr& object)
{
  // The cast is checked at run time because getImpl() answers with the base type. A mismatch is
  // recorded and null is returned, so TImpl must be the concrete class or one of its bases: the
  // tests read members straight from the result.
  TImpl* impl = dynamic_cast<TImpl*>(OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(object.get())));
  EXPECT_NE(nullptr, impl);
  return impl;
}

// Overload for the typed smart pointers that createObject() returns. The wrapper made here holds a
// reference just during the call, so the result is valid as long as the caller's pointer lives, or
// to the end of the full expression when the argument is a temporary.
template <class TImpl, class TClass>
TImpl* implOf(const OdSmartPtr<TClass>& object)
{
  return implOf<TImpl>(OdRxObjectPtr(object.get()));
}

typedef OdRxClass* (*DescFunc)();
struct BuiltRow
{
  const char* className;
  DescFunc desc;
};
// ODDB_MAP_CLASS keeps the name and the address of desc() from each row of the class list, and
// ODDB_MAP_PENDING expands to nothing. The function is stored and not its result, since a
// descriptor is null until its class is registered, which this static table does not wait for.
const BuiltRow kBuilt[] = {
#define ODDB_MAP_CLASS(type, Class, Parent, name, dxf, app, dwg, maint, proxy) {name, Class::desc},
#define ODDB_MAP_PENDING(...)
#include "database/classes/DbClasses.def"
#undef ODDB_MAP_PENDING
#undef ODDB_MAP_CLASS
};

class ClassConstructionTest : public DbModuleTest
{
};


TEST_F(ClassConstructionTest, PseudoConstructorsMakeTheirOwnClassNewAndUnowned)
{
  for (const BuiltRow& r : kBuilt) {
    SCOPED_TRACE(r.className);
    OdRxClass* cls = r.desc();
    ASSERT_NE(nullptr, cls);
    OdRxObjectPtr made = cls->createInstance();
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(cls, made->isA());
    // createInstance() hands over exactly one reference, held by made. A count of 2 would mean
    // that the reference of the creating code was not given up, and the object would leak.
    EXPECT_EQ(1, made->numRefs());
    OdDbObject* object = static_cast<OdDbObject*>(made.get());
    EXPECT_TRUE(object->isNewObject());
    EXPECT_TRUE(object->isWriteEnabled());
    EXPECT_FALSE(object->isDatabaseResident());
    // Its own class answers with the same object and one more reference.
    OdRxObject* same = made->queryProtocol(cls);
    EXPECT_EQ(made.get(), same);
    EXPECT_EQ(2, made->numRefs());
    // queryProtocol() returns a raw pointer with a reference already added (1 became 2), so it is
    // given back by hand; without this the object would outlive made.
    same->release();
  }
}

TEST_F(ClassConstructionTest, ProtocolQueriesWalkTheParentsToNothing)
{
  OdRxObjectPtr line = OdDbLine::desc()->createInstance();
  // No parent of the line is the symbol table, so the walk ends in null. Nothing was found and so
  // no reference was added: the count stays at 1 and there is nothing to release.
  EXPECT_EQ(nullptr, line->queryProtocol(OdDbSymbolTable::desc()));
  EXPECT_EQ(1, line->numRefs());
  // castFrom() answers with a smart pointer, so unlike the raw result of queryProtocol() it needs
  // no release by hand.
  OdSmartPtr<OdDbCurve> curve = OdDbCurve::castFrom(line.get());
  EXPECT_EQ(line.get(), curve.get());
  EXPECT_TRUE(OdDbEntity::desc()->createInstance().isNull());  // the abstract bases make nothing
  EXPECT_TRUE(OdDbCurve::desc()->createInstance().isNull());
  // The view tables are registered on the symbol table, their public part passing through
  // the abstract view table.
  OdRxObjectPtr views = OdDbViewTable::desc()->createInstance();
  EXPECT_EQ(OdDbSymbolTable::desc(), views->isA()->getParentClass());
  EXPECT_FALSE(OdDbSymbolTable::castFrom(views.get()).isNull());
}

TEST_F(ClassConstructionTest, ClassesOnceRegisteredWithoutBodyNowMakeTheirObjects)
{
  // The class map holds no row without a class body any more; the last ones were these.
  for (const char* name : {"AcDbLayout", "AcDbPlotSettings"}) {
    // The lookup goes by the registered name and not through desc(), so it also shows that the
    // name is a key of the runtime dictionary.
    OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(name)).get());
    ASSERT_NE(nullptr, cls) << name;
    OdRxObjectPtr made = cls->createInstance();
    ASSERT_FALSE(made.isNull()) << name;
    EXPECT_EQ(cls, made->isA()) << name;
  }
}

// This uses TEST and not the module fixture, so the text class is not registered when it runs.
// createObject() builds the object without a descriptor, and isA() is null because there is no
// descriptor to answer with.
TEST(ClassConstruction, ObjectsAreCompleteWithoutARegistrationOrDatabase)
{
  OdDbTextPtr text = OdDbText::createObject();
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(nullptr, text->isA());
  EXPECT_EQ(1, text->numRefs());
  EXPECT_EQ(nullptr, text->database());
}

TEST(ClassConstruction, VertexFlagsDependOnTheVertexKind)
{
  // The smart pointer in each row keeps its object alive through the loop. The temporary returned
  // by createObject() is gone once the table is built, so the row has to hold a reference of its
  // own.
  struct Case { const char* name; OdRxObjectPtr object; int flags; };
  const Case kCases[] = {
      {"2d vertex", OdDb2dVertex::createObject().get(), 0},
      {"3d polyline vertex", OdDb3dPolylineVertex::createObject().get(), 0x20},
      {"polygon mesh vertex", OdDbPolygonMeshVertex::createObject().get(), 0x40},
      {"polyface mesh vertex", OdDbPolyFaceMeshVertex::createObject().get(), 0xC0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbVertexImpl* v = implOf<OdDbVertexImpl>(c.object);
    // The whole value is compared and not single bits: 0xC0 is 0x80 + 0x40, so a polyface mesh
    // vertex that had just the polygon mesh's 0x40 would fail.
    EXPECT_EQ(c.flags, v->m_vertexFlags);
    EXPECT_EQ(OdGePoint3d(), v->m_position);
  }
  OdRxObjectPtr faceObject(OdDbFaceRecord::createObject().get());
  OdDbFaceRecordImpl* face = implOf<OdDbFaceRecordImpl>(faceObject);
  for (OdInt16 index : face->m_vertexIndex) EXPECT_EQ(0, index);
}

TEST(ClassConstruction, DimensionsAnswerTheirTypeCodes)
{
  struct Case { const char* name; OdRxObjectPtr object; int code; };
  const Case kCases[] = {
      {"rotated", OdDbRotatedDimension::createObject().get(), 0},
      {"aligned", OdDbAlignedDimension::createObject().get(), 1},
      {"two-line angular", OdDb2LineAngularDimension::createObject().get(), 2},
      {"diametric", OdDbDiametricDimension::createObject().get(), 3},
      {"radial", OdDbRadialDimension::createObject().get(), 4},
      {"three-point angular", OdDb3PointAngularDimension::createObject().get(), 5},
      {"ordinate", OdDbOrdinateDimension::createObject().get(), 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The code is asked for through the common dimension base, so the answer has to come from the
    // concrete class behind it. The codes run from 0 to 6 without a gap, and two classes sharing
    // one would show here.
    EXPECT_EQ(c.code, implOf<OdDbDimensionImpl>(c.object)->dimTypeCode());
  }
  // The diametric implementation derives from the radial one and starts from its values.
  OdRxObjectPtr diametricObject(OdDbDiametricDimension::createObject().get());
  OdDbRadialDimensionImpl* diametric = implOf<OdDbRadialDimensionImpl>(diametricObject);
  EXPECT_EQ(OdGePoint3d(), diametric->m_chordPoint);
  EXPECT_EQ(0.0, diametric->m_leaderLength);
  OdRxObjectPtr angularObject(OdDb2LineAngularDimension::createObject().get());
  OdDb2LineAngularDimensionImpl* angular = implOf<OdDb2LineAngularDimensionImpl>(angularObject);
  for (const OdGePoint3d& p : {angular->m_xLine1Point, angular->m_xLine2Point, angular->m_centerPoint, angular->m_arcPoint})
    EXPECT_EQ(OdGePoint3d(), p);
  // The temporary object lives to the end of the full expression, long enough to read m_rotation.
  // A pointer kept for a later line would dangle, which is why the longer checks hold their object
  // in a variable.
  EXPECT_EQ(0.0, implOf<OdDbRotatedDimensionImpl>(OdDbRotatedDimension::createObject())->m_rotation);
  // A tolerance frame uses a dimension style but is no dimension.
  OdRxObjectPtr fcfObject(OdDbFcf::createObject().get());
  // A plain dynamic_cast is used because null is the expected answer; implOf() would record it as
  // a failure.
  EXPECT_EQ(nullptr, dynamic_cast<OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(static_cast<OdDbObject*>(fcfObject.get()))));
  OdDbFcfImpl* fcf = implOf<OdDbFcfImpl>(fcfObject);
  EXPECT_EQ(OdGeVector3d::kXAxis, fcf->m_direction);
  EXPECT_EQ(OdGeVector3d::kZAxis, fcf->m_normal);
  EXPECT_TRUE(fcf->m_text.isEmpty() && fcf->m_dimStyleId.isNull());
}

TEST(ClassConstruction, ThicknessIsKeptOnlyWhereThePlanarPartAnswersIt)
{
  struct Case { const char* name; OdRxObjectPtr object; double kept; };
  const Case kCases[] = {
      {"line", OdDbLine::createObject().get(), 5.0},        {"circle", OdDbCircle::createObject().get(), 5.0},
      {"arc", OdDbArc::createObject().get(), 5.0},          {"point", OdDbPoint::createObject().get(), 5.0},
      {"trace", OdDbTrace::createObject().get(), 5.0},      {"solid", OdDbSolid::createObject().get(), 5.0},
      {"text", OdDbText::createObject().get(), 5.0},        {"attribute", OdDbAttribute::createObject().get(), 5.0},
      {"face", OdDbFace::createObject().get(), 0.0},        {"ray", OdDbRay::createObject().get(), 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbEntityImpl* e = implOf<OdDbEntityImpl>(c.object);
    EXPECT_EQ(0.0, e->thickness());
    e->setThickness(5.0);
    EXPECT_EQ(c.kept, e->thickness());
  }
}

TEST(ClassConstruction, SimpleEntitiesStartFromTheirDefaults)
{
  OdRxObjectPtr arcObject(OdDbArc::createObject().get());
  OdDbArcImpl* arc = implOf<OdDbArcImpl>(arcObject);
  EXPECT_EQ(0.0, arc->m_startAngle);
  EXPECT_EQ(0.0, arc->m_endAngle);
  EXPECT_EQ(OdGeVector3d::kZAxis, arc->m_normal);
  OdRxObjectPtr pointObject(OdDbPoint::createObject().get());
  OdDbPointImpl* point = implOf<OdDbPointImpl>(pointObject);
  EXPECT_EQ(OdGePoint3d(), point->m_position);
  EXPECT_EQ(0.0, point->m_xAxisAngle);
  // The construction line is read through the ray's implementation class too, which works because
  // its own implementation derives from that one. Both start with the Z axis as direction and not
  // with a zero vector, so m_unitDir has unit length from the beginning.
  for (OdRxObjectPtr ray : {OdRxObjectPtr(OdDbRay::createObject().get()), OdRxObjectPtr(OdDbXline::createObject().get())}) {
    OdDbRayImpl* r = implOf<OdDbRayImpl>(ray);
    EXPECT_EQ(OdGePoint3d(), r->m_basePoint);
    EXPECT_EQ(OdGeVector3d::kZAxis, r->m_unitDir);
  }
  OdRxObjectPtr faceObject(OdDbFace::createObject().get());
  OdDbFaceImpl* face = implOf<OdDbFaceImpl>(faceObject);
  EXPECT_EQ(0, face->m_edgeFlags);
  OdRxObjectPtr attdefObject(OdDbAttributeDefinition::createObject().get());
  OdDbAttributeDefinitionImpl* attdef = implOf<OdDbAttributeDefinitionImpl>(attdefObject);
  EXPECT_TRUE(attdef->m_prompt.isEmpty());
  EXPECT_EQ(0, attdef->m_versionNumber);
  EXPECT_EQ(1.0, attdef->m_height);
  EXPECT_EQ(1.0, attdef->m_widthFactor);
  EXPECT_TRUE(implOf<OdDb3dSolidImpl>(OdDb3dSolid::createObject())->m_historyId.isNull());
}

TEST(ClassConstruction, PlanarPartScalesThicknessAndKeepsACollapsedNormal)
{
  OdRxObjectPtr circleObject(OdDbCircle::createObject().get());
  OdDbCircleImpl* circle = implOf<OdDbCircleImpl>(circleObject);
  circle->m_thickness = 1.5;
  // The qualified name calls the planar part's own transformBy() without virtual dispatch, so
  // nothing of the circle itself takes part. Scaling by 2 turns the thickness 1.5 into 3.0, while
  // the normal, stretched to length 2, has to be brought back to length 1.
  EXPECT_EQ(eOk, circle->OdDb2dEntityImpl::transformBy(OdGeMatrix3d::scaling(2.0)));
  EXPECT_DOUBLE_EQ(3.0, circle->m_thickness);
  EXPECT_DOUBLE_EQ(1.0, circle->m_normal.length());
  // A projection onto the XY plane collapses the normal (0, 0, 1).
  OdGeMatrix3d flatten;
  // A default matrix is the identity, so clearing this one entry drops z and leaves x and y as
  // they are.
  flatten.entry[2][2] = 0.0;
  // The normal maps to (0, 0, 0), which cannot be normalized. The call still succeeds: the
  // thickness 3.0 left by the scaling becomes 0.0, and the old normal stays, so the plane of the
  // entity remains defined.
  EXPECT_EQ(eOk, circle->OdDb2dEntityImpl::transformBy(flatten));
  EXPECT_EQ(0.0, circle->m_thickness);
  EXPECT_EQ(OdGeVector3d::kZAxis, circle->m_normal);
}

TEST(ClassConstruction, PolylinesAnswerTheirContainerPart)
{
  for (OdRxObjectPtr polyline :
       {OdRxObjectPtr(OdDb2dPolyline::createObject().get()), OdRxObjectPtr(OdDb3dPolyline::createObject().get()),
        OdRxObjectPtr(OdDbPolyFaceMesh::createObject().get()), OdRxObjectPtr(OdDbPolygonMesh::createObject().get())}) {
    OdDbEntityImpl* impl = implOf<OdDbEntityImpl>(polyline);
    OdEntityContainer* container = impl->entityContainer();
    ASSERT_NE(nullptr, container);
    EXPECT_EQ(static_cast<OdDbObjectImpl*>(impl), container->ownerImpl());
    EXPECT_TRUE(container->entityIds().isEmpty());
  }
  // Null is the answer of an entity without a container part, so code that asks an arbitrary
  // entity has to test the result.
  EXPECT_EQ(nullptr, implOf<OdDbEntityImpl>(OdDbLine::createObject())->entityContainer());
}

TEST(ClassConstruction, EntityReferencesStayNullWithoutADatabase)
{
  OdRxObjectPtr lineObject(OdDbLine::createObject().get());
  OdDbEntityImpl* line = implOf<OdDbEntityImpl>(lineObject);
  EXPECT_TRUE(line->linetypeId().isNull());
  line->m_plotStyleNameType = 3;
  EXPECT_TRUE(line->plotStyleNameId().isNull());
}

TEST(ClassConstruction, ModelerCachesResetToNothingCached)
{
  OdRxObjectPtr regionObject(OdDbRegion::createObject().get());
  OdDbModelerGeometryImpl* region = implOf<OdDbModelerGeometryImpl>(regionObject);
  // These fields get values other than their reset values of -1, false, empty and null, so the
  // checks after resetCaches() cannot pass on what construction left there.
  region->m_cachedIndex = 4;
  region->m_cachedRecordValid = region->m_cacheFlag = true;
  region->m_cachedList.append(1);
  region->m_cachedArray.append(2.0);
  // The member is a smart pointer and takes its own reference, since the temporary that created
  // the line is gone after this statement; resetCaches() has to drop that reference.
  region->m_pCachedObject = OdDbLine::createObject().get();
  region->resetCaches();
  EXPECT_EQ(-1, region->m_cachedIndex);
  EXPECT_FALSE(region->m_cachedRecordValid || region->m_cacheFlag);
  EXPECT_TRUE(region->m_cachedList.isEmpty() && region->m_cachedArray.isEmpty());
  EXPECT_TRUE(region->m_pCachedObject.isNull());
  EXPECT_TRUE(region->m_cachedTransform.isEqualTo(OdGeMatrix3d()));
}

TEST(ClassConstruction, TextPositionGoesIntoThePlaneOfTheText)
{
  OdRxObjectPtr textObject(OdDbText::createObject().get());
  OdDbTextImpl* text = implOf<OdDbTextImpl>(textObject);
  // With the normal along Z, world x and y are the plane coordinates and z is the elevation, so
  // (1, 2, 3) is stored as (1, 2) and 3.
  text->setPosition(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(OdGePoint2d(1, 2), text->m_position);
  EXPECT_EQ(3.0, text->m_elevation);
  // In a plane facing along X the world z becomes a plane coordinate and x the elevation.
  text->m_normal = OdGeVector3d::kXAxis;
  // setPosition() works with the normal in force at the call, so the normal has to be set first.
  // The elevation is the distance along it, here 7, and both plane coordinates are 0; the
  // tolerance allows for rounding in the change of axes.
  text->setPosition(OdGePoint3d(7, 0, 0));
  EXPECT_NEAR(7.0, text->m_elevation, 1e-12);
  EXPECT_NEAR(0.0, text->m_position.x, 1e-12);
  EXPECT_NEAR(0.0, text->m_position.y, 1e-12);
}

TEST(ClassConstruction, NewMultilinesAndHatchesHaveNothingComputedOrCached)
{
  OdRxObjectPtr mlineObject(OdDbMline::createObject().get());
  OdDbMlineImpl* mline = implOf<OdDbMlineImpl>(mlineObject);
  // The largest finite double marks the offset as not computed yet; 0.0 would look like a computed
  // offset.
  EXPECT_EQ(1.7976931348623157e308, mline->m_cachedJustificationOffset);
  EXPECT_EQ(1.0, mline->m_scale);
  EXPECT_EQ(1, mline->m_justification);
  EXPECT_EQ(OdGeVector3d::kZAxis, mline->m_normal);
  EXPECT_EQ(OdGePoint3d(), mline->m_basePoint);
  EXPECT_TRUE(mline->m_vertices.isEmpty());
  EXPECT_EQ(0, mline->m_lineCount);
  EXPECT_TRUE(mline->m_styleId.isNull());

  OdRxObjectPtr hatchObject(OdDbHatch::createObject().get());
  OdDbHatchImpl* hatch = implOf<OdDbHatchImpl>(hatchObject);
  EXPECT_TRUE(hatch->m_associative);
  EXPECT_FALSE(hatch->m_solidFill || hatch->m_gradientFill || hatch->m_patternDouble || hatch->m_cacheValid);
  EXPECT_TRUE(hatch->m_patternName.isEmpty());
  EXPECT_EQ(1.0, hatch->m_patternScale);
  EXPECT_EQ(0.0, hatch->m_patternAngle);
  EXPECT_EQ(0, hatch->m_hatchStyle);
  EXPECT_EQ(0, hatch->m_patternType);
  EXPECT_TRUE(hatch->m_loops.isEmpty() && hatch->m_seedPoints.isEmpty() && hatch->m_patternLines.isEmpty());
  // One-color mode starts on although the gradient fill is off, so this flag alone does not tell
  // that a hatch has a gradient.
  EXPECT_TRUE(hatch->m_gradientOneColorMode);
  EXPECT_EQ(1e10, hatch->m_evaluationMark);
  EXPECT_EQ(nullptr, hatch->m_pFillCache);
}

TEST(ClassConstruction, TheLastUserOfAHatchFillCacheFreesIt)
{
  OdRxObjectPtr first(OdDbHatch::createObject().get());
  OdRxObjectPtr second(OdDbHatch::createObject().get());
  OdDbHatchImpl* a = implOf<OdDbHatchImpl>(first);
  OdDbHatchImpl* b = implOf<OdDbHatchImpl>(second);
  // Both hatches share one cache and one counter, so the counter has to start at 2, the number of
  // implementations pointing to it. invalidateCache() on the first lowers it to 1 and clears that
  // side's pointer, but must leave the array to the second.
  a->m_pFillCache = b->m_pFillCache = new OdArray<OdGePoint3d>(1, 1);
  a->m_pFillCacheUses = b->m_pFillCacheUses = new int(2);
  a->m_strokeStartPoints.append(OdGePoint2d(1, 1));
  a->m_cacheValid = true;
  a->invalidateCache();
  EXPECT_EQ(nullptr, a->m_pFillCache);
  EXPECT_TRUE(a->m_strokeStartPoints.isEmpty());
  EXPECT_FALSE(a->m_cacheValid);
  EXPECT_EQ(1, *b->m_pFillCacheUses);
  first.release();
  second.release();  // frees the cache (the leak check would see it otherwise)
}

namespace
{
// Written by the destruction hook, whose lambda captures nothing and so cannot reach a local
// variable of the test. It serves as an address to compare and must not be dereferenced, because
// the object is gone by then.
const OdRxObject* s_destroyed = nullptr;
}  // namespace

TEST(ClassConstruction, ReleasingTheOnlyReferenceDestroysTheObject)
{
  OdDbTextPtr text = OdDbText::createObject();
  const OdRxObject* made = text.get();
  odSetObjectDestructionHook([](OdRxObject* object) { s_destroyed = object; });
  text.release();
  // The hook is cleared before the check, so that objects destroyed later do not overwrite
  // s_destroyed.
  odClearObjectDestructionHook();
  EXPECT_EQ(made, s_destroyed);
}

TEST(ClassConstruction, PerClassRegistrationRefusesARepeat)
{
  // The descriptor is static state shared with other tests, so the vertex class must be
  // unregistered at this point; otherwise the first rxInit() would already be the repeat that
  // throws.
  ASSERT_EQ(nullptr, OdDbVertex::desc());
  OdDbVertex::rxInit();
  try {
    OdDbVertex::rxInit();
    // Reached when the repeat is accepted. ADD_FAILURE() records this and goes on, so the
    // rxUninit() below still takes the registration back for the tests that follow.
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  OdRxClass* cls = OdDbVertex::desc();
  EXPECT_EQ(OdString(OD_T("AcDbVertex")), cls->getClassName());
  EXPECT_EQ(19u, cls->getDwgVersion());
  OdDbVertex::rxUninit();
  EXPECT_EQ(nullptr, OdDbVertex::desc());
  try {
    // The first rxUninit() has set the descriptor to null, so a second one has nothing to take
    // back and must report this with eNotInitializedYet.
    OdDbVertex::rxUninit();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
}

TEST(ClassConstruction, PolylinesGroupsAndMultilineStylesStartEmpty)
{
  OdRxObjectPtr polylineObject(OdDbPolyline::createObject().get());
  OdDbPolylineImpl* polyline = implOf<OdDbPolylineImpl>(polylineObject);
  EXPECT_TRUE(polyline->m_vertices.isEmpty() && polyline->m_bulges.isEmpty() && polyline->m_widths.isEmpty() &&
              polyline->m_vertexIdentifiers.isEmpty());
  EXPECT_FALSE(polyline->m_closed || polyline->m_linetypeGeneration);
  EXPECT_EQ(0.0, polyline->m_constantWidth);
  polyline->setThickness(2.5);
  EXPECT_EQ(2.5, polyline->thickness());

  OdRxObjectPtr groupObject(OdDbGroup::createObject().get());
  OdDbGroupImpl* group = implOf<OdDbGroupImpl>(groupObject);
  EXPECT_TRUE(group->m_description.isEmpty() && group->m_members.isEmpty());
  EXPECT_FALSE(group->m_anonymous);
  EXPECT_TRUE(group->m_selectable);

  OdRxObjectPtr styleObject(OdDbMlineStyle::createObject().get());
  OdDbMlineStyleImpl* style = implOf<OdDbMlineStyleImpl>(styleObject);
  EXPECT_TRUE(style->m_name.isEmpty() && style->m_elements.isEmpty());
  EXPECT_EQ(OdCmColor(), style->m_fillColor);
  // acos(0.0) is half of pi, so both angles start at 90 degrees, held in radians.
  EXPECT_DOUBLE_EQ(std::acos(0.0), style->m_startAngle);
  EXPECT_DOUBLE_EQ(std::acos(0.0), style->m_endAngle);
  EXPECT_EQ(0, style->m_flags);
}

// A class whose implementation constructor throws: nothing is left behind.
class ThrowingImpl : public OdDbObjectImpl
{
public:
  // The exception leaves after the OdDbObjectImpl base is complete, so the language destroys that
  // base again, together with the parts of the joined object that were finished before it.
  ThrowingImpl() { throw OdError(eInvalidInput); }
};
class ThrowingObject : public OdDbObject
{
public:
  KIT_RX_DECLARE(ThrowingObject);

protected:
  explicit ThrowingObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  template <class, class>
  friend class OdObjectWithImpl;
};

// This has to come before ODDB_DEFINE_CLASS, which names ThrowingObject_pseudoConstructor. The
// test does not register the class, as createObject() works without a descriptor.
ODDB_DEFINE_JOINED_CONSTRUCTION(ThrowingObject, ThrowingImpl)
ODDB_DEFINE_CLASS(ThrowingObject, OdDbObject, OD_T("TestThrowingObject"), ThrowingObject_pseudoConstructor, 19, 0, 0,
                  OdString(), OdString())

TEST(ClassConstruction, AThrowingImplementationLeavesNoObject)
{
  try {
    // The error must pass through createObject() with its own code, and not turn into a null
    // pointer or another error. FAIL() is reached when nothing was thrown.
    ThrowingObject::createObject();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

}  // namespace
