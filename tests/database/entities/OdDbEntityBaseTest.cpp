// The entity base through a real drawing: defaults, validated setters, database defaults,
// traits, the overrulable defaults, DWG and DXF filing of the common fields, round-trip data
// for older releases, the audit and the normal check.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <limits>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbEntityLineWeights.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/entities/OdDbEntityOverrule.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbRText.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "graphics/gi/OdGiPathNode.h"
#include "geometry/OdGePoint2d.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeScale3d.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbEntityBaseTestFile {

namespace
{
// An application's entity class: not one of the kit's, so a drawing lists it among its classes.
class AppShape : public OdDbEntity
{
public:
  // The matching definition is the KIT_RX_DEFINE_CONS line after this namespace, which names
  // newAppShape as the function that makes instances.
  KIT_RX_DECLARE(AppShape);
  explicit AppShape(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    // One segment is enough for the graphics recorder to have something to store; the tests of
    // saved graphics need a result that is not empty.
    const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0)};
    draw->geometry().polyline(2, points);
    return true;
  }
  // The save types the graphics recorder asked for, in order.
  void saveAs(OdGiWorldDraw* draw, int saveType) const override
  {
    // The list is static, so this const method can add to it. The call to the base afterwards does
    // the actual drawing; without it nothing would be recorded.
    saveTypes.push_back(saveType);
    OdDbEntity::saveAs(draw, saveType);
  }
  // Shared by all shapes and kept between tests, so a test that compares it clears it first.
  static std::vector<int> saveTypes;
};
std::vector<int> AppShape::saveTypes;

// Registers the application's class for the scope of a test.
struct AppShapeRegistered
{
  // Registration has to come before AppShape::createObject. Declare this object ahead of pointers
  // to shapes: they are then released before the destructor unregisters the class, also when a
  // failed ASSERT leaves the test early.
  AppShapeRegistered() { AppShape::rxInit(19, 0, 0, OD_T("APPSHAPE"), OD_T("Test application")); }
  ~AppShapeRegistered() { AppShape::rxUninit(); }
};

// The attach flag makes the pointer take over the reference the new object starts with. Adding
// another would keep the shape alive for good.
OdRxObjectPtr newAppShape() { return OdRxObjectPtr(new OdObjectWithImpl<AppShape, OdDbEntityImpl>(), kOdRxObjAttach); }
OdDbEntityImpl* implOf(const OdDbEntity* entity) { return OdDbEntityImpl::getImpl(entity); }

// A sequence end files and draws only what the entity base gives it.
OdDbEntityPtr newEntity() { return OdDbSequenceEnd::createObject(); }

class EntityBaseTest : public SymtabDrawingTest
{
protected:
  EntityBaseTest() : SymtabDrawingTest(true) {}

  // A new entity in the drawing (owned by nothing, or by the given owner).
  OdDbEntityPtr resident(const OdDbObjectId& owner = OdDbObjectId())
  {
    OdDbEntityPtr entity = newEntity();
    add(entity.get(), owner);
    return entity;
  }
  // The entity written with the 2010 file layout and read into a new entity of model space.
  OdDbEntityPtr fileRoundTrip(const OdDbEntity* source)
  {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 29);
    // The filer needs the drawing before the write, because layer, linetype and owner travel as
    // references to objects in it.
    filer->setDatabase(db);
    source->writeDwgFields(filer.get());
    filer->rewind();
    OdDbEntityPtr back = resident(db->getModelSpaceId());
    // An ASSERT cannot be used here, since it returns without a value and this method returns the
    // entity. A failed read is noted and the caller still gets the entity.
    EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
    return back;
  }
  // Looks the name up first and adds a record when it is missing, so asking twice for a name gives
  // the same id. The table is opened for write because it may gain a record.
  OdDbObjectId linetypeNamed(const OdChar* name)
  {
    OdDbSymbolTablePtr table = db->getLinetypeTableId().openObject(OdDbObject::kForWrite);
    OdDbObjectId id = table->getAt(name);
    if (!id.isNull()) return id;
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
};

// Traits that keep what the entity sends, in order.
class RecordingTraits : public OdGiSubEntityTraits
{
public:
  std::vector<std::string> calls;
  OdDbStub *layerStub = nullptr, *linetypeStub = nullptr, *plotStyleStub = nullptr;
  OdCmEntityColor trueColorSent;
  ShadowFlags shadows = kShadowsCastAndReceive;
  // The thickness starts at -1 so that a 0 sent by the entity can be told from a value that was
  // not sent.
  double scale = 0, thick = -1;
  OdDb::LineWeight weight = OdDb::LineWeight(0);
  OdUInt32 alpha = 0;
  OdDb::PlotStyleNameType plotKind = OdDb::PlotStyleNameType(0);

  // The index colour leaves its name in the list but not its value; entities are expected to send
  // the true colour, which is kept.
  void setColor(OdUInt16) override { calls.push_back("color"); }
  void setTrueColor(const OdCmEntityColor& c) override { calls.push_back("trueColor"); trueColorSent = c; }
  void setLayer(OdDbStub* id) override { calls.push_back("layer"); layerStub = id; }
  void setLineType(OdDbStub* id) override { calls.push_back("lineType"); linetypeStub = id; }
  void setSelectionMarker(OdGsMarker) override { calls.push_back("marker"); }
  void setFillType(OdGiFillType) override { calls.push_back("fill"); }
  void setLineWeight(OdDb::LineWeight w) override { calls.push_back("lineWeight"); weight = w; }
  void setLineTypeScale(double s) override { calls.push_back("lineTypeScale"); scale = s; }
  void setThickness(double t) override { calls.push_back("thickness"); thick = t; }
  void setPlotStyleName(OdDb::PlotStyleNameType k, OdDbStub* id) override
  {
    calls.push_back("plotStyle");
    plotKind = k;
    plotStyleStub = id;
  }
  // For material and mapper just the fact and the place of the call are kept.
  void setMaterial(OdDbStub*) override { calls.push_back("material"); }
  void setMapper(const OdGiMapperData*) override { calls.push_back("mapper"); }
  void setShadowFlags(ShadowFlags f) override { calls.push_back("shadows"); shadows = f; }
  void setTransparency(OdUInt32 t) override { calls.push_back("transparency"); alpha = t; }
  // The getters answer with what was last sent where it is kept, and with a fixed zero or null for
  // colour index, fill type, material and mapper.
  OdUInt16 color() const override { return 0; }
  OdCmEntityColor trueColor() const override { return trueColorSent; }
  OdDbStub* layer() const override { return layerStub; }
  OdDbStub* lineType() const override { return linetypeStub; }
  OdGiFillType fillType() const override { return OdGiFillType(0); }
  OdDb::LineWeight lineWeight() const override { return weight; }
  double lineTypeScale() const override { return scale; }
  double thickness() const override { return thick; }
  OdDb::PlotStyleNameType plotStyleNameType() const override { return plotKind; }
  OdDbStub* plotStyleNameId() const override { return plotStyleStub; }
  OdDbStub* material() const override { return nullptr; }
  const OdGiMapperData* mapper() const override { return nullptr; }
};
}  // namespace

// This stands after newAppShape because it refers to that function.
KIT_RX_DEFINE_CONS(AppShape, OdDbEntity, newAppShape);

// A fresh entity follows its layer: 256 is the colour index for ByLayer, -1 the lineweight for
// ByLayer and 0 the plot-style kind for ByLayer. A transparency of 0 is the stored value when none
// was set.
TEST_F(EntityBaseTest, NewEntityReportsTheDefaults)
{
  OdDbEntityPtr entity = resident();
  EXPECT_EQ(db->getLayerZeroId(), entity->layerId());
  EXPECT_EQ("0", textOf(entity->layer()));
  EXPECT_EQ(db->getLinetypeByLayerId(), entity->linetypeId());
  EXPECT_TRUE(entity->color().isByLayer());
  EXPECT_EQ(256, entity->colorIndex());
  EXPECT_EQ(1.0, entity->linetypeScale());
  EXPECT_EQ(-1, entity->lineWeight());
  OdDbObjectId plotStyle;
  EXPECT_EQ(0, entity->getPlotStyleNameId(plotStyle));
  EXPECT_EQ("ByLayer", textOf(entity->plotStyleName()));
  EXPECT_EQ(0, entity->visibility());
  EXPECT_TRUE(entity->castShadows());
  EXPECT_TRUE(entity->receiveShadows());
  EXPECT_EQ(0u, entity->transparency());
  EXPECT_EQ(1, entity->classConstant());
  // The graphics count as modified from creation on; preparing the entity for a save is what
  // clears the flag in a later test.
  EXPECT_TRUE(entity->isModifiedGraphics());
}

TEST_F(EntityBaseTest, SettersCheckTheirInputBeforeChangingAnything)
{
  OdDbEntityPtr entity = resident();
  // Index 0 means ByBlock and 256 ByLayer; 258 is beyond the range and is refused by an exception,
  // with the colour left as it was.
  EXPECT_EQ(eInvalidInput, codeOf([&] { entity->setColorIndex(258); }));
  EXPECT_EQ(256, entity->colorIndex());
  entity->setColorIndex(0);
  EXPECT_TRUE(entity->color().isByBlock());
  EXPECT_TRUE(entity->colorId().isNull());
  // There are three visual styles, numbered 0 to 2, so 3 and -1 are the nearest bad indexes on
  // either side. The setter returns its code, while the getter has no code to return and throws.
  for (int index : {3, -1}) {
    EXPECT_EQ(eInvalidIndex, entity->setVisualStyle(db->getLayerZeroId(), index)) << index;
    EXPECT_EQ(eInvalidIndex, codeOf([&] { entity->visualStyle(index); })) << index;
  }
  EXPECT_TRUE(entity->visualStyle(0).isNull());
  // A new drawing's plot styles depend on colour: named plot styles are refused.
  EXPECT_EQ(ePlotStyleIsInColorDependentMode, entity->setPlotStyleName(1));
  EXPECT_EQ(ePlotStyleIsInColorDependentMode, entity->setPlotStyleName(OdString(OD_T("ByBlock"))));
  OdDbObjectId plotStyle;
  EXPECT_EQ(0, entity->getPlotStyleNameId(plotStyle));
  // The codes differ by kind of name: an unknown layer gives eKeyNotFound, an unknown linetype or
  // material eInvalidSymbolTableName.
  EXPECT_EQ(eKeyNotFound, codeOf([&] { entity->setLayer(OdString(OD_T("NOWHERE"))); }));
  EXPECT_EQ(eInvalidSymbolTableName, codeOf([&] { entity->setLinetype(OdString(OD_T("NOWHERE"))); }));
  EXPECT_EQ(eInvalidSymbolTableName, codeOf([&] { entity->setMaterial(OdString(OD_T("NOWHERE"))); }));
  // An entity outside a drawing has no tables to look a name up in, so even layer "0" cannot be
  // found.
  OdDbEntityPtr loose = newEntity();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setLayer(OdString(OD_T("0"))); }));
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setDatabaseDefaults(); }));
  entity->setVisibility(1);
  EXPECT_EQ(1, entity->visibility());
  entity->setVisibility(2);  // only 1 is invisible
  EXPECT_EQ(0, entity->visibility());
  entity->setCastShadows(false);
  EXPECT_FALSE(entity->castShadows());
  EXPECT_TRUE(entity->receiveShadows());
  // The flags are stored in the negative: a set bit says that the entity does not cast. Turning
  // casting off sets that one bit and leaves receiving alone.
  EXPECT_EQ(kOdDbEntityNoCastShadows, implOf(entity.get())->shadowFlags());
}

TEST_F(EntityBaseTest, HiddenLayersAreRefusedUnlessAllowed)
{
  // The leading asterisk makes the layer a hidden one, which the check on isHidden confirms before
  // the rest relies on it.
  const OdDbObjectId hidden = real->addLayer(OD_T("*HIDDEN"));
  ASSERT_FALSE(hidden.isNull());
  ASSERT_TRUE(OdDbLayerTableRecord::isHidden(hidden));
  OdDbEntityPtr entity = resident();
  EXPECT_EQ(eHiddenLayerNotAllowed, entity->setLayer(hidden));
  EXPECT_EQ(db->getLayerZeroId(), entity->layerId());
  // The last argument allows hidden layers. Without it the same call was refused just above and
  // the layer stayed "0".
  EXPECT_EQ(eOk, entity->setLayer(hidden, true, true));
  EXPECT_EQ(hidden, entity->layerId());
  // Leaving a hidden layer is refused too.
  EXPECT_EQ(eHiddenLayerNotAllowed, entity->setLayer(db->getLayerZeroId()));
}

TEST_F(EntityBaseTest, OpenModesAreChecked)
{
  OdDbEntityPtr entity = resident();
  const OdDbObjectId id = entity->objectId();
  // The pointer that made the entity holds it open for write, so it is let go before the entity is
  // opened again for read.
  entity.release();
  OdDbEntityPtr reading = OdDbEntity::castFrom(id.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(reading.isNull());
  // Setters throw when the entity is open for read, and they do so before the value changes, as
  // the scale of 1.0 shows at the end.
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { reading->setLinetypeScale(2.0); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { reading->setColorIndex(1); }));
  EXPECT_EQ(1.0, reading->linetypeScale());
}

TEST_F(EntityBaseTest, DatabaseDefaultsComeFromTheHeaderAndNeedTheSameDatabase)
{
  const OdDbObjectId walls = real->addLayer(OD_T("WALLS"));
  const OdDbObjectId dashed = linetypeNamed(OD_T("DASHED"));
  db->setCLAYER(walls);
  db->setCELTYPE(dashed);
  db->setCELTSCALE(2.5);
  db->setCELWEIGHT(30);
  OdCmColor red;
  red.setColorIndex(1);
  db->setCECOLOR(red);
  // A CSHADOW of 3 stands for neither casting nor receiving shadows.
  db->setCSHADOW(3);
  OdDbEntityPtr entity = newEntity();
  // Made invisible beforehand so that the check for 0 below proves that the defaults reset
  // visibility too. The header has no variable for it.
  entity->setVisibility(1);
  entity->setDatabaseDefaults(db);
  EXPECT_EQ(walls, entity->layerId());
  EXPECT_EQ(dashed, entity->linetypeId());
  EXPECT_EQ(2.5, entity->linetypeScale());
  EXPECT_EQ(30, entity->lineWeight());
  EXPECT_EQ(1, entity->colorIndex());
  EXPECT_EQ(0, entity->visibility());
  EXPECT_FALSE(entity->castShadows() || entity->receiveShadows());
  RealDb other;
  // Taking the defaults has tied the entity to the first drawing. Layer and linetype ids of
  // another drawing would be meaningless in it, so the second call is refused.
  EXPECT_EQ(eWrongDatabase, codeOf([&] { entity->setDatabaseDefaults(other.db()); }));
}

TEST_F(EntityBaseTest, TraitsGoOutInOrderWithTheShadowBitsSwapped)
{
  OdDbEntityPtr entity = resident();
  entity->setLinetypeScale(3.0);
  entity->setLineWeight(25);
  entity->setTransparency(0x020000FF);
  entity->setReceiveShadows(false);  // stored bit 0 goes out as bit 1
  OdStaticRxObject<RecordingTraits> traits;
  // setAttributes sends the traits and returns flags about the drawable; the invisible bit is
  // added to them further down once visibility is 1.
  EXPECT_EQ(kDrawableIsAnEntity, entity->setAttributes(&traits));
  const std::vector<std::string> order = {"layer", "trueColor", "lineType", "material", "mapper", "shadows",
                                          "lineWeight", "lineTypeScale", "thickness", "transparency", "plotStyle"};
  // The whole list is compared, so a trait that is missing, doubled or out of place fails here.
  EXPECT_EQ(order, traits.calls);
  EXPECT_EQ(db->getLayerZeroId().stub(), traits.layerStub);
  EXPECT_EQ(db->getLinetypeByLayerId().stub(), traits.linetypeStub);
  EXPECT_EQ(OdGiSubEntityTraits::kShadowsDoesNotReceive, traits.shadows);
  EXPECT_EQ(3.0, traits.scale);
  EXPECT_EQ(25, int(traits.weight));
  // The base has no thickness of its own and sends 0, which replaces the recorder's starting value
  // of -1.
  EXPECT_EQ(0.0, traits.thick);
  EXPECT_EQ(0x020000FFu, traits.alpha);
  // 0xC0 is the colour method for ByLayer: an unset colour goes out as a method, not as a resolved
  // colour.
  EXPECT_EQ(0xC0u, traits.trueColorSent.colorMethod());
  entity->setVisibility(1);
  EXPECT_EQ(kDrawableIsAnEntity | kDrawableIsInvisible, entity->setAttributes(&traits));
}

TEST_F(EntityBaseTest, BaseDefaultsOfTheOverrulableOperations)
{
  OdDbEntityPtr entity = resident();
  struct Case { const char* name; OdGeMatrix3d m; OdResult expected; };
  const Case kCases[] = {
      {"rotation", OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis, OdGePoint3d()), eNotApplicable},
      {"uniform scale", OdGeMatrix3d::scaling(2.0), eNotApplicable},
      {"non-uniform scale", OdGeMatrix3d::scaling(1.0, 2.0, 1.0), eCannotTransformByNonUniformScalingMatrix},
  };
  // The kind of matrix is judged first: an uneven scale gets its own error, and other matrices get
  // eNotApplicable since the base has no geometry to move.
  for (const Case& c : kCases) EXPECT_EQ(c.expected, entity->transformBy(c.m)) << c.name;
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eNotApplicable, entity->explode(parts));
  OdGePoint3dArray points;
  EXPECT_EQ(eNotImplementedYet, entity->getGripPoints(points));
  EXPECT_EQ(eNotImplementedYet, entity->getStretchPoints(points));
  // The index forms of the moves answer eInvalidInput to an empty list, unlike the queries above,
  // which answer that they are not implemented.
  EXPECT_EQ(eInvalidInput, entity->moveStretchPointsAt(OdIntArray(), OdGeVector3d::kXAxis));
  EXPECT_EQ(eInvalidInput, entity->moveGripPointsAt(OdIntArray(), OdGeVector3d::kXAxis));
  EXPECT_TRUE(entity->isContentSnappable());
  EXPECT_TRUE(entity->cloneMeForDragging());
  EXPECT_FALSE(entity->hideMeForDragging());
  // Starts as a scale by 3 so that the identity found afterwards must have been written by the
  // call, although it returns eNotApplicable.
  OdGeMatrix3d compound = OdGeMatrix3d::scaling(3.0);
  EXPECT_EQ(eNotApplicable, entity->getCompoundObjectTransform(compound));
  EXPECT_TRUE(compound.isEqualTo(OdGeMatrix3d::kIdentity));
  OdGePlane plane;
  int planarity = 0;
  EXPECT_EQ(eNotApplicable, entity->getPlane(plane, planarity));
}

namespace
{
// Transform overrules that count their calls and pass on or not.
class CountingOverrule : public OdDbTransformOverrule
{
public:
  int calls = 0;
  // Passing on means calling the base class, which runs the next overrule in the chain or, at its
  // end, the entity's own transform. Otherwise the chain stops here and the caller gets eOk with
  // nothing transformed.
  bool passOn = true;
  // Both overrules can share one list, which then shows the order in which they ran; the tag tells
  // them apart.
  std::vector<int>* order = nullptr;
  int tag = 0;
  OdResult transformBy(OdDbEntity* subject, const OdGeMatrix3d& xform) override
  {
    ++calls;
    if (order) order->push_back(tag);
    return passOn ? OdDbTransformOverrule::transformBy(subject, xform) : eOk;
  }
};
}  // namespace

TEST_F(EntityBaseTest, OverrulesRunInChainOrderAndReachTheDefaultOnlyThroughTheirBase)
{
  OdDbEntityPtr entity = resident();
  std::vector<int> order;
  OdStaticRxObject<CountingOverrule> first, second;
  first.order = second.order = &order;
  first.tag = 1;
  second.tag = 2;
  // With true as the last argument an overrule goes to the end of the chain, so the one added
  // first runs first.
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(entity->isA(), &first, true));
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(entity->isA(), &second, true));
  // The entity answers an uneven scale with an error of its own. That code in the result shows
  // that the call got through to the entity, while eOk shows that an overrule stopped it.
  const OdGeMatrix3d nonUniform = OdGeMatrix3d::scaling(1.0, 2.0, 1.0);
  struct Case { const char* name; bool overruling; bool firstPasses; std::vector<int> order; OdResult result; };
  const Case kCases[] = {
      {"switched off", false, true, {}, eCannotTransformByNonUniformScalingMatrix},
      {"both pass on", true, true, {1, 2}, eCannotTransformByNonUniformScalingMatrix},
      {"first stops", true, false, {1}, eOk},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    order.clear();
    first.passOn = c.firstPasses;
    // The switch is global. When it is off the overrules stay registered but are passed over, as
    // the first case shows.
    OdRxOverrule::setIsOverruling(c.overruling);
    EXPECT_EQ(c.result, entity->transformBy(nonUniform));
    EXPECT_EQ(c.order, order);
  }
  // The overrules live on this test's stack and are registered with a class that outlives it, so
  // they must be taken out before the test ends, and the global switch turned off.
  OdRxOverrule::setIsOverruling(false);
  OdRxOverrule::removeOverrule(entity->isA(), &first);
  OdRxOverrule::removeOverrule(entity->isA(), &second);
}

// ---- DWG -----------------------------------------------------------------------------------------

TEST_F(EntityBaseTest, DwgFileLayoutOfEachRelease)
{
  const OdDbObjectId model = db->getModelSpaceId();
  struct Case { const char* name; int version; bool inModel; const char* signature; };
  // Mode bits, references (reactor count, extension dictionary: a bit from 2004 on), then
  // the entity fields of the release.
  const Case kCases[] = {
      {"R14 loose", 21, false, "bbplOPbbpphdh"},
      {"R14 model", 21, true, "bblOPbbpphdh"},
      {"2000 model", 23, true, "bblObpphdPbbbbhC"},
      {"2004 model", 25, true, "bblbhdPbbbbhC"},
      {"2007 model", 27, true, "bblbhdPbbbbCbbhC"},
      {"2010 model", 29, true, "bblbhdPbbbbCbbbbbhC"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr entity = resident(c.inModel ? model : OdDbObjectId());
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, c.version);
    filer->setDatabase(db);
    entity->writeDwgFields(filer.get());
    // The signature has one letter for each value written, so this comparison fixes the number,
    // kind and order of the values for the release. Changing a field or its place in the file
    // shows up here first.
    EXPECT_EQ(c.signature, filer->signature());
    filer->rewind();
    OdDbEntityPtr back = resident();
    EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
    // The reading entity starts without an owner, so model space as its owner can only have come
    // from the file.
    EXPECT_EQ(c.inModel ? model : OdDbObjectId(), back->ownerId());
    EXPECT_EQ(db->getLayerZeroId(), back->layerId());
    EXPECT_EQ(db->getLinetypeByLayerId(), back->linetypeId());
  }
}

TEST_F(EntityBaseTest, DwgNeighbourLinksAreLeftOutWhenTheHandlesFollowEachOther)
{
  // Entities added one after another get handles that follow each other, which the consecutive
  // case depends on. Adding an object between them would break it.
  OdDbEntityPtr previous = resident(), entity = resident(), next = resident();
  OdDbEntityImpl* impl = implOf(entity.get());
  struct Case { const char* name; bool consecutive; const char* links; };
  const Case kCases[] = {{"consecutive", true, "b"}, {"apart", false, "bpp"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The apart case swaps previous and next. The handles are then no longer one below and one
    // above the entity's own, so both links must be written out.
    impl->setLinks(c.consecutive ? previous->objectId() : next->objectId(), c.consecutive ? next->objectId() : previous->objectId());
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
    filer->setDatabase(db);
    entity->writeDwgFields(filer.get());
    // A single bit stands for the consecutive neighbours; otherwise the bit is followed by two
    // references.
    EXPECT_EQ(std::string("bbplO") + c.links + "hdPbbbbhC", filer->signature());
    EXPECT_FALSE(impl->hasLinks());  // consumed by the write
    filer->rewind();
    OdDbEntityPtr back = resident();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    OdDbEntityImpl* read = implOf(back.get());
    // Read back by the reading entity's own handle (its neighbours by number) or as written.
    ASSERT_TRUE(read->hasLinks());
    // In the consecutive case the links are worked out from the handle of the entity that reads.
    // That handle is not the writer's, so the original neighbours cannot be expected there.
    if (!c.consecutive) {
      EXPECT_EQ(next->objectId(), read->links().m_previous);
      EXPECT_EQ(previous->objectId(), read->links().m_next);
    }
  }
}

TEST_F(EntityBaseTest, DwgBitPairsOfPlotStyleLinetypeAndMaterial)
{
  OdDbEntityPtr entity = resident(db->getModelSpaceId());
  OdDbEntityImpl* impl = implOf(entity.get());
  // Set in the field itself because setPlotStyleName refuses named plot styles in a drawing whose
  // plot styles depend on colour.
  impl->m_plotStyleNameType = 1;  // by block: 1 then 0
  entity->setLinetype(db->getLinetypeByBlockId());  // by block: 0 then 1
  impl->setMaterialKind(2);       // global: 1 then 0
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 27);
  filer->setDatabase(db);
  entity->writeDwgFields(filer.get());
  // Checked with ASSERT because the reads below pick values by their position in this sequence.
  ASSERT_EQ("bblbhdPbbbbCbbhC", filer->signature());
  filer->rewind();
  // The first seven values are skipped, so reading goes on at the linetype pair in places 7 and 8.
  // The material pair follows in 9 and 10, one byte is read past, and the plot-style pair stands
  // in 12 and 13.
  filer->seek(7, 0);  // mode, reactors, dictionary, colour, scale, layer
  const bool linetype[2] = {filer->readBool(), filer->readBool()};
  const bool material[2] = {filer->readBool(), filer->readBool()};
  filer->readUInt8();
  const bool plot[2] = {filer->readBool(), filer->readBool()};
  EXPECT_FALSE(linetype[0]);
  EXPECT_TRUE(linetype[1]);
  EXPECT_TRUE(material[0]);
  EXPECT_FALSE(material[1]);
  EXPECT_TRUE(plot[0]);
  EXPECT_FALSE(plot[1]);
  filer->rewind();
  OdDbEntityPtr back = resident();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(1, implOf(back.get())->m_plotStyleNameType);
  EXPECT_EQ(2, implOf(back.get())->materialKind());
  EXPECT_EQ(db->getLinetypeByBlockId(), back->linetypeId());
}

TEST_F(EntityBaseTest, Dwg2004ColourWordCarriesTrueColourAndTransparency)
{
  OdDbEntityPtr entity = resident(db->getModelSpaceId());
  OdCmColor rgb;
  rgb.setRGB(10, 20, 30);
  entity->setColor(rgb);
  // The top byte 02 marks a transparency given by value, and the low byte 7F is the value.
  entity->setTransparency(0x0200007F);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 25);
  filer->setDatabase(db);
  entity->writeDwgFields(filer.get());
  // Compared with a default entity of this release, two more l values stand between h and d. They
  // are there because a true colour and a transparency were set.
  EXPECT_EQ("bblbhlldPbbbbhC", filer->signature());
  filer->rewind();
  OdDbEntityPtr back = resident();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(entity->entityColor(), back->entityColor());
  EXPECT_EQ(0x0200007Fu, back->transparency());
}

TEST_F(EntityBaseTest, DwgBadColourIndexIsReportedAndReadAsByLayer)
{
  RecordingDwgFilerPtr bad = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  bad->setDatabase(db);
  OdDbEntityPtr entity = resident(db->getModelSpaceId());
  implOf(entity.get())->m_color = 0xC3000000u | 300u;  // an index no setter lets through
  entity->writeDwgFields(bad.get());
  bad->rewind();
  // Earlier warnings are dropped so that the count of one below belongs to this read.
  real->warnings.clear();
  OdDbEntityPtr back = resident();
  // The bad index does not fail the read: the entity comes in as ByLayer, index 256, and the
  // warning names the index that was found.
  ASSERT_EQ(eOk, back->readDwgFields(bad.get()));
  EXPECT_EQ(256, back->colorIndex());
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_NE(std::string::npos, real->warnings[0].find("Color index 300"));
}

TEST_F(EntityBaseTest, MemoryFilersKeepEveryFieldAndTheStoredGraphics)
{
  OdDbEntityPtr entity = resident();
  entity->setLayer(real->addLayer(OD_T("WALLS")));
  entity->setLinetype(linetypeNamed(OD_T("DASHED")));
  entity->setColorIndex(3);
  entity->setLinetypeScale(0.5);
  entity->setLineWeight(50);
  entity->setTransparency(0x02000033);
  entity->setVisibility(1);
  entity->setCastShadows(false);
  // The id of layer 0 merely serves as an id that is not null; the setter does not look at what
  // kind of object it names.
  entity->setVisualStyle(db->getLayerZeroId(), 2);
  // One byte stands in for stored graphics. The size found after reading, 1 or 0, tells whether
  // the filer type carries them; the id filer leaves them out.
  implOf(entity.get())->graphicsDataForWrite().append(OdUInt8(7));
  struct Case { OdDbFiler::FilerType kind; bool graphics; };
  const Case kCases[] = {{OdDbFiler::kCopyFiler, true}, {OdDbFiler::kUndoFiler, true}, {OdDbFiler::kIdFiler, false},
                         {OdDbFiler::kPageFiler, true}, {OdDbFiler::kWblockCloneFiler, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.kind));
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(c.kind, 29);
    filer->setDatabase(db);
    entity->writeDwgFields(filer.get());
    filer->rewind();
    OdDbEntityPtr back = resident();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // The reader must end exactly where the writer stopped. A field written but not read, or read
    // twice, would leave the position off even if the values below still matched.
    EXPECT_EQ(filer->size(), size_t(filer->tell()));
    EXPECT_EQ(entity->layerId(), back->layerId());
    EXPECT_EQ(entity->linetypeId(), back->linetypeId());
    EXPECT_EQ(3, back->colorIndex());
    EXPECT_EQ(0.5, back->linetypeScale());
    EXPECT_EQ(50, back->lineWeight());
    EXPECT_EQ(0x02000033u, back->transparency());
    EXPECT_EQ(1, back->visibility());
    EXPECT_FALSE(back->castShadows());
    EXPECT_EQ(db->getLayerZeroId(), back->visualStyle(2));
    EXPECT_EQ(c.graphics ? 1u : 0u, implOf(back.get())->graphicsData().size());
  }
}

// The fields few entities use (visual styles, the material mapper, transient reactors, the
// graphics node) live in a record made when one is set: reads, null values and a file round trip
// of a plain entity make none.
TEST_F(EntityBaseTest, RarelyUsedFieldsTakeTheirRecordOnlyWhenOneIsSet)
{
  OdDbEntityPtr entity = resident(db->getModelSpaceId());
  const OdDbEntityImpl* impl = implOf(entity.get());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(entity->visualStyle(i).isNull());
  // Setting a null style where none is held must not make the record, nor must the null graphics
  // node below.
  EXPECT_EQ(eOk, entity->setVisualStyle(OdDbObjectId(), 1, false));
  EXPECT_EQ(nullptr, entity->materialMapper());
  EXPECT_TRUE(entity->reactors().isEmpty());
  EXPECT_EQ(nullptr, entity->gsNode());
  entity->setGsNode(nullptr);
  // Checked after the reads and the null values, since any of them could have made the record by
  // asking for it the wrong way.
  EXPECT_EQ(nullptr, impl->extrasIfAny());

  OdDbEntityPtr plain = fileRoundTrip(entity.get());
  // Reading a file with no such values must not make the record either, or a large drawing would
  // carry one for each plain entity.
  EXPECT_EQ(nullptr, implOf(plain.get())->extrasIfAny());

  // A style makes the record; the 2010 layout carries it, and its other styles stay null.
  EXPECT_EQ(eOk, entity->setVisualStyle(db->getLayerZeroId(), 2, false));
  // The pointer comes from impl, fetched before the style was set; the record appears behind the
  // same implementation object.
  ASSERT_NE(nullptr, impl->extrasIfAny());
  OdDbEntityPtr styled = fileRoundTrip(entity.get());
  EXPECT_EQ(db->getLayerZeroId(), styled->visualStyle(2));
  EXPECT_TRUE(styled->visualStyle(0).isNull());
  EXPECT_TRUE(styled->visualStyle(1).isNull());

  // A transient reactor makes it too, and goes again.
  OdStaticRxObject<OdDbObjectReactor> reactor;
  // The entity refers to a reactor on this test's stack, so the reactor has to be removed before
  // it goes out of scope.
  plain->addReactor(&reactor);
  ASSERT_NE(nullptr, implOf(plain.get())->extrasIfAny());
  EXPECT_EQ(1u, plain->reactors().size());
  plain->removeReactor(&reactor);
  EXPECT_TRUE(plain->reactors().isEmpty());
}

// The material held by id, the colour object and the stored graphics live in the same record:
// clearing them makes none, a material held by id makes it and goes through a file.
TEST_F(EntityBaseTest, MaterialColourObjectAndStoredGraphicsTakeTheRecordOnlyWhenSet)
{
  OdDbEntityPtr entity = resident(db->getModelSpaceId());
  OdDbEntityImpl* impl = implOf(entity.get());
  // An index colour fits into the entity's own colour word and needs no colour object, so the
  // record stays absent although the colour was changed.
  entity->setColorIndex(3);
  impl->setGraphicsData(OdBinaryData());
  impl->setHeldMaterialId(OdDbObjectId());
  EXPECT_TRUE(entity->colorId().isNull());
  EXPECT_TRUE(impl->graphicsData().isEmpty());
  EXPECT_EQ(nullptr, impl->extrasIfAny());

  const OdDbObjectId global = db->getMaterialGlobalId();
  ASSERT_FALSE(global.isNull());
  EXPECT_EQ(eOk, entity->setMaterial(global, false));
  ASSERT_NE(nullptr, impl->extrasIfAny());
  // A material set by id is held even though it is the drawing's global one, which could also be
  // expressed as a kind.
  EXPECT_EQ(global, impl->heldMaterialId());
  OdDbEntityPtr back = fileRoundTrip(entity.get());
  EXPECT_EQ(global, back->materialId());
  // The material makes the record in the entity that was read; the stored graphics in it stay
  // empty.
  EXPECT_TRUE(implOf(back.get())->graphicsData().isEmpty());
}

// The material of an entity of a kind (by layer, by block, global) is the drawing's of that
// kind, and asking for it (as every entity drawn does) makes no record of extras.
TEST_F(EntityBaseTest, TheMaterialOfAKindIsLookedUpNotHeld)
{
  OdDbEntityPtr entity = resident(db->getModelSpaceId());
  OdDbEntityImpl* impl = implOf(entity.get());
  ASSERT_EQ(nullptr, impl->extrasIfAny());
  struct Case
  {
    OdUInt8 kind;
    OdDbObjectId expected;
  } cases[] = {{0, db->getMaterialByLayerId()}, {1, db->getMaterialByBlockId()}, {2, db->getMaterialGlobalId()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    impl->setMaterialKind(c.kind);
    EXPECT_EQ(c.expected, entity->materialId());
    // Asked a second time because the first look-up could have stored its answer; the checks below
    // show that it did not.
    EXPECT_EQ(c.expected, entity->materialId());
    EXPECT_EQ(nullptr, impl->extrasIfAny());
    EXPECT_TRUE(impl->heldMaterialId().isNull());
  }
  impl->setMaterialKind(0);
}

// A text's context-data map is made at its first use, not with the text: a look-up of its
// scales makes none; asked for, the map is there and empty; a copy of a text without one
// leaves the copy's map empty.
TEST_F(EntityBaseTest, ATextsContextDataMapIsMadeAtItsFirstUse)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  OdDbEntityImpl* impl = implOf(static_cast<OdDbEntity*>(text.get()));
  EXPECT_TRUE(impl->makesContextDataMapOnDemand());
  EXPECT_EQ(nullptr, impl->contextDataManagerIfMade());
  // The look-up copes with a text that has no map and answers null. Making an empty map here would
  // give one to each text that is drawn.
  EXPECT_TRUE(odDbCurrentAnnotationContextData(text.get()).isNull());
  EXPECT_EQ(nullptr, impl->contextDataManagerIfMade());
  OdDbContextDataManager* map = impl->contextDataManager();
  ASSERT_NE(nullptr, map);
  // From now on the getter that does not create finds the same map that contextDataManager
  // returned.
  EXPECT_EQ(map, impl->contextDataManagerIfMade());
  EXPECT_EQ(nullptr, map->getSubManager(OdString(kOdDbAnnotationScalesCollection)));

  // Filed without a map, a text read over one that has a map is left with the empty one.
  OdDbMTextPtr plain = OdDbMText::createObject();
  RecordingDwgFilerPtr copy = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  copy->setDatabase(db);
  plain->writeDwgFields(copy.get());
  copy->rewind();
  // The text had a map from the steps above. Reading data filed without one drops it, so a pointer
  // taken earlier, such as map, must not be used after this.
  ASSERT_EQ(eOk, text->readDwgFields(copy.get()));
  EXPECT_EQ(nullptr, impl->contextDataManagerIfMade());
  // Asking with the creating getter makes a new map again after the old one was dropped.
  EXPECT_NE(nullptr, impl->contextDataManager());
}

// The planar part of flat entities is its normal and thickness alone: no table pointer.
TEST(EntityPlanarPart, HoldsNoTablePointer)
{
  // A virtual function or another field would make the class larger than a vector and a double,
  // and this comparison would fail.
  EXPECT_EQ(sizeof(OdGeVector3d) + sizeof(double), sizeof(OdDb2dEntityImpl));
}

TEST(EntityLineWeights, IndexTablesReadAndWriteAsTheFileExpects)
{
  struct Case { OdUInt32 index; OdInt16 read; };
  // Indexes 0 to 23 stand for the real weights, 8 being weight 30 and 23 weight 211. The ones
  // after them read as 0, apart from 28 and 29 for -1, 30 for -2 and 31 for -3. An index past the
  // table, such as 32 or 255, also reads as 0.
  const Case kReads[] = {{0, 0}, {8, 30}, {23, 211}, {24, 0}, {27, 0}, {28, -1}, {29, -1}, {30, -2}, {31, -3}, {32, 0}, {255, 0}};
  for (const Case& c : kReads) EXPECT_EQ(c.read, odDbEntityLineWeightOfIndex(c.index)) << c.index;
  // Both 28 and 29 read as -1, but -1 is written as 29.
  EXPECT_EQ(29, odDbEntityLineWeightIndex(-1));
  EXPECT_EQ(8, odDbEntityLineWeightIndex(30));
  // 31 is not one of the standard weights, so it gets the index 255, which reads back as 0.
  EXPECT_EQ(255, odDbEntityLineWeightIndex(31));
  // The round-trip data keeps the shared index.
  EXPECT_EQ(8u, lineweightToIndex(30));
  EXPECT_EQ(-1, indexToLineweight(28));
  EXPECT_EQ(-2, indexToLineweight(30));
}

// ---- DXF -----------------------------------------------------------------------------------------

namespace
{
// "code=value" lines of DXF text.
std::string groups(const std::string& text)
{
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    // A last line without a line break ends with the text; the position then moves past the end
    // and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Group codes are padded with blanks on the left. Stripping them lets expected texts name a
    // code without padding; a line of blanks becomes empty.
    line.erase(0, line.find_first_not_of(' '));
    lines.push_back(line);
    at = end + 1;
  }
  std::string out;
  // Lines are taken in pairs of code and value, and an odd line at the end is left out.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) out += lines[i] + "=" + lines[i + 1] + "\n";
  return out;
}

std::string dxfOf(OdDbDatabase* db, const OdDbEntity* entity, int version, bool r12 = false)
{
  TestFiling out = makeAsciiFiling(version);
  // The drawing must be set before the entity writes, since names of layers and linetypes and the
  // handle are looked up through it.
  out.controller->setDatabase(db);
  if (r12) entity->writeDxfFieldsR12(out.filer.get());
  else entity->writeDxfFields(out.filer.get());
  return withoutCr(out.bytes());
}

// The groups from the entity's subclass marker on.
std::string entityGroups(const std::string& text)
{
  const std::string all = groups(text);
  const size_t pos = all.find("100=AcDbEntity");
  // Without the marker the whole text comes back, so a failed comparison shows what was written
  // instead of nothing.
  return pos == std::string::npos ? all : all.substr(pos);
}
}  // namespace

TEST_F(EntityBaseTest, DxfOfADefaultEntityIsTheMarkerAndTheLayer)
{
  OdDbEntityPtr entity = resident();
  // Values equal to the defaults are left out of the file, so the layer name is the one property
  // that remains.
  EXPECT_EQ("100=AcDbEntity\n8=0\n", entityGroups(dxfOf(db, entity.get(), 29)));
}

TEST_F(EntityBaseTest, DxfGroupsOfSetPropertiesByRelease)
{
  OdDbEntityPtr entity = resident(db->getPaperSpaceId());
  entity->setLayer(real->addLayer(OD_T("WALLS")));
  entity->setLinetype(db->getLinetypeContinuousId());
  entity->setColorIndex(5);
  entity->setTransparency(0x02000010);
  entity->setVisibility(1);
  entity->setLinetypeScale(2.0);
  entity->setLineWeight(35);
  entity->setCastShadows(false);
  // Release 21 has no lineweight and writes the linetype name in capitals. Release 29 adds 440 and
  // 284: 33554448 is 0x02000010 in decimal, the transparency set above, and 284 is 2 because the
  // entity receives shadows but casts none.
  struct Case { int version; const char* groups; };
  const Case kCases[] = {
      {21, "100=AcDbEntity\n67=1\n8=WALLS\n6=CONTINUOUS\n62=5\n60=1\n48=2.0\n"},
      {23, "100=AcDbEntity\n67=1\n8=WALLS\n6=Continuous\n62=5\n60=1\n48=2.0\n370=35\n"},
      {29, "100=AcDbEntity\n67=1\n8=WALLS\n6=Continuous\n62=5\n440=33554448\n60=1\n48=2.0\n370=35\n284=2\n"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.groups, entityGroups(dxfOf(db, entity.get(), c.version))) << c.version;
  // The R12 form has no subclass marker and begins with the handle. Invisibility and linetype
  // scale, which the later releases write here, are absent.
  EXPECT_EQ("5=" + textOf(entity->objectId().getHandle().ascii()) + "\n67=1\n8=WALLS\n6=CONTINUOUS\n62=5\n",
            groups(dxfOf(db, entity.get(), 16, true)));
}

// The bag filer (the result-buffer form of an entity) names the layout of the entity's block:
// 67 = 0 and 410 "Model" in the model space, 67 = 1 and the layout's name in a paper space,
// 67 = 0 and no 410 outside any layout's block.
// A DXF file gets the graphics of an entity of an application's class (92 up to 2007, 160
// after, then 310 chunks), so a reader without the class can show it; the kit's own classes
// write none.
TEST_F(EntityBaseTest, AnApplicationEntityCarriesItsGraphicsInDxf)
{
  // Must come before AppShape::createObject and be declared ahead of the shape, so that the class
  // is still registered while the shape exists.
  AppShapeRegistered registered;
  OdSmartPtr<AppShape> shape = AppShape::createObject();
  add(shape.get(), db->getModelSpaceId());
  // The kit's own classes, of the class map (a line) or not (remote text), write none.
  OdDbLinePtr line = OdDbLine::createObject();
  add(line.get(), db->getModelSpaceId());
  OdDbRTextPtr remote = OdDbRText::createObject();
  add(remote.get(), db->getModelSpaceId());
  for (int version : {23, 27, 29}) {
    SCOPED_TRACE(version);
    const std::string text = groups(dxfOf(db, shape.get(), version));
    // The byte count of the graphics moves from group 92 to group 160 after release 27. The line
    // break before the code keeps the search from matching the end of a longer code.
    const std::string count = version > 27 ? "\n160=" : "\n92=";
    const size_t at = text.find(count);
    ASSERT_NE(std::string::npos, at) << text;
    EXPECT_GT(std::stol(text.substr(at + count.size())), 0);
    // The search starts at the count, because the 310 chunks belong after it.
    EXPECT_NE(std::string::npos, text.find("\n310=", at)) << text;
    // Two different classes of the kit go through the same check, so both are brought to a common
    // pointer type for the list.
    for (const OdDbEntity* own : {static_cast<const OdDbEntity*>(line.get()), static_cast<const OdDbEntity*>(remote.get())}) {
      const std::string plain = groups(dxfOf(db, own, version));
      EXPECT_EQ(std::string::npos, plain.find("\n310=")) << plain;
    }
  }
}

TEST_F(EntityBaseTest, TheBagFilerNamesTheLayoutOfTheEntitysBlock)
{
  struct Case
  {
    const char* name;
    OdDbObjectId owner;
    std::string space;
  };
  const Case kCases[] = {
      {"model space", db->getModelSpaceId(), "67=0 410=Model "},
      {"paper space", db->getPaperSpaceId(), "67=1 410=Layout1 "},
      {"no block", OdDbObjectId(), "67=0 "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr entity = resident(c.owner);
    OdSmartPtr<OdBagFiler> out = OdRxObjectImpl<OdBagFiler>::createObject();
    out->setup(db, 29, nullptr);
    entity->writeDxfFields(out.get());
    std::string space;
    // The chain is walked in order and the two codes are joined as they come, so the comparison
    // also requires 67 before 410.
    for (OdResBufPtr rb = out->head(); !rb.isNull(); rb = rb->next()) {
      if (rb->restype() == 67) space += "67=" + std::to_string(rb->getInt16()) + " ";
      if (rb->restype() == 410) space += "410=" + textOf(rb->getString()) + " ";
    }
    EXPECT_EQ(c.space, space);
  }
}

TEST_F(EntityBaseTest, DxfReadingSettlesLayerAndLinetypeNames)
{
  // A layer that the drawing lacks is made; a linetype it lacks is ByLayer and reported.
  const std::string text = "100\nAcDbEntity\n8\nLATER\n6\nNOSUCH\n62\n3\n48\n0.25\n370\n13\n0\nENDSEC\n";
  TestFiling in = inDrawing(asciiReading(text, 29));
  OdDbEntityPtr entity = resident();
  const AuditRun audit = auditRun(false);
  // The audit is attached to the controller before reading; a name that cannot be resolved is then
  // reported to it.
  in.controller->setAuditInfo(audit.info());
  // codeOf sees an exception but not a returned code, so this line says that reading did not
  // throw. The checks after it cover the values.
  ASSERT_EQ(eOk, codeOf([&] { entity->readDxfFields(in.filer.get()); }));
  EXPECT_EQ("LATER", textOf(entity->layer()));
  OdDbSymbolTablePtr layers = db->getLayerTableId().openObject();
  // Looking the name up in the table shows that the new layer belongs to the drawing and that the
  // entity points at it.
  EXPECT_EQ(entity->layerId(), layers->getAt(OD_T("LATER")));
  EXPECT_EQ(db->getLinetypeByLayerId(), entity->linetypeId());
  EXPECT_EQ(3, entity->colorIndex());
  EXPECT_EQ(0.25, entity->linetypeScale());
  EXPECT_EQ(13, entity->lineWeight());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("LineType name \"NOSUCH\" | Invalid | Set to default LineType \"ByLayer\"", audit.printed()[0]);
  // One finding, for the linetype. The layer made on the way is not counted as an error.
  EXPECT_EQ(1, audit.found());
}

// ---- older releases ----------------------------------------------------------------------------

TEST_F(EntityBaseTest, RoundTripDataKeepsLineweightAndTrueColourForR14)
{
  OdDbEntityPtr entity = resident();
  OdCmColor rgb;
  rgb.setRGB(200, 10, 10);
  entity->setColor(rgb);
  entity->setLineWeight(30);
  OdDbEntityImpl* impl = implOf(entity.get());
  // R14 has neither lineweights nor true colours, so the entity tucks both into extended data
  // under "ACAD", each behind a marker text, and clears its modified-graphics flag.
  impl->prepareForSave(entity.get(), 0, 21);
  EXPECT_FALSE(entity->isModifiedGraphics());
  OdResBufPtr data = entity->xData(OD_T("ACAD"));
  ASSERT_FALSE(data.isNull());
  std::vector<std::string> items;
  // Starts at the second item because the first holds the application name.
  for (OdResBufPtr rb = data->next(); !rb.isNull(); rb = rb->next())
    items.push_back(rb->restype() == 1000 ? textOf(rb->getString()) : std::to_string(rb->restype()));
  const std::vector<std::string> expected = {"RTTcAl", "1070", "1071", "$$NoName$$", "RTLwPs", "1070"};
  EXPECT_EQ(expected, items);
  OdResBufPtr weight = OdResBuf::last(data.get());
  // 136 is 128 plus 8, and 8 is the shared index of weight 30.
  EXPECT_EQ(136, weight->getInt16());
  // An older file gives the index colour and no lineweight; the load takes them back.
  impl->m_lineWeight = -1;
  const OdUInt32 packed = impl->m_color;
  // This is the state an older program would leave: the nearest index colour instead of the true
  // one.
  impl->setColorIndex(OdInt16(OdCmColorValue::lookUpACI(200, 10, 10)));
  // The index colour still matches the stored one, so the true colour and the weight come back and
  // the extended data is removed, as its purpose is served.
  impl->completeLoad(entity.get(), 0, 21);
  EXPECT_EQ(30, entity->lineWeight());
  EXPECT_EQ(packed, entity->entityColor());
  EXPECT_TRUE(entity->xData(OD_T("ACAD")).isNull());
  // A colour index changed in between keeps the changed colour.
  impl->prepareForSave(entity.get(), 0, 21);
  // Index 4 does not match what was stored with the true colour. The load takes that as a change
  // made in the older program and does not overwrite it.
  entity->setColorIndex(4);
  impl->completeLoad(entity.get(), 0, 21);
  EXPECT_EQ(4, entity->colorIndex());
}

TEST_F(EntityBaseTest, RoundTripMarkerWithAWrongGroupIsReportedAndKept)
{
  OdDbEntityPtr entity = resident();
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OD_T("ACAD"));
  OdResBufPtr marker = OdResBuf::newRb(1000);
  marker->setString(OD_T("RTLwPs"));
  OdResBufPtr wrong = OdResBuf::newRb(1000);
  wrong->setString(OD_T("oops"));
  // The marker for the lineweight has to be followed by a 1070 number, as the previous test shows.
  // Here a text follows it.
  head->setNext(marker.get());
  marker->setNext(wrong.get());
  // Extended data is accepted for registered application names, so "ACAD" is registered before
  // setXData.
  real->addRegApp(OD_T("ACAD"));
  ASSERT_EQ(eOk, entity->setXData(head.get()));
  real->warnings.clear();
  implOf(entity.get())->completeLoad(entity.get(), 0, 21);
  EXPECT_EQ(1u, real->warnings.size());
  EXPECT_EQ(-1, entity->lineWeight());
  // Nothing could be restored, so the data is left in place rather than dropped, and the weight
  // stays ByLayer.
  EXPECT_FALSE(entity->xData(OD_T("ACAD")).isNull());
}

// ---- audit ----------------------------------------------------------------------------------------

TEST_F(EntityBaseTest, AuditReportsAndRepairsScaleLinetypeAndLayer)
{
  struct Case { const char* name; bool fix; };
  for (const Case& c : {Case{"reporting", false}, Case{"fixing", true}}) {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr entity = resident();
    OdDbEntityImpl* impl = implOf(entity.get());
    // This writes the value without the check of the public setter, which an invalid scale would
    // not pass.
    impl->setLinetypeScaleValue(-2.0);
    impl->m_linetypeId = real->stubOf(0x7FF0, true);  // no object behind it
    impl->m_layerId = real->stubOf(0x7FF1, true);
    const AuditRun audit = auditRun(c.fix);
    entity->audit(audit.info());
    const std::vector<std::string> expected = {
        "LinetypeScale - -2 | Not >0 | Set to 1",
        "LineType Id (7FF0) | Invalid | Set to default LineType \"ByLayer\"",
        "Layer Id (7FF1) | Invalid | Set to default Layer \"0\"",
    };
    // The messages are the same whether or not the audit may repair. The number of repairs and the
    // values left in the entity tell the two runs apart: without fixing, the scale stays -2 and
    // both ids keep pointing at nothing.
    EXPECT_EQ(expected, audit.printed());
    EXPECT_EQ(3, audit.found());
    EXPECT_EQ(c.fix ? 3 : 0, audit.fixed());
    EXPECT_EQ(c.fix ? 1.0 : -2.0, impl->linetypeScaleValue());
    EXPECT_EQ(c.fix, impl->m_layerId == db->getLayerZeroId());
    EXPECT_EQ(c.fix, impl->m_linetypeId == db->getLinetypeByLayerId());
  }
}

// The transparency, the linetype scale, the plot-style id and the persistent reactors are kept
// outside the entity unless they differ from the defaults: a default entity, also one read back
// through the 2010 layout, makes no extras record; another value is kept, copied with the
// properties and filed through that layout.
TEST_F(EntityBaseTest, TransparencyAndLinetypeScaleOtherThanTheDefaultsAreKept)
{
  OdDbEntityPtr plain = resident();
  // Setting a default value explicitly must count as not set, so that no record is made for it.
  plain->setTransparency(0);
  ASSERT_EQ(eOk, plain->setLinetypeScale(1.0));
  EXPECT_EQ(nullptr, implOf(plain.get())->extrasIfAny());
  EXPECT_EQ(0u, plain->transparency());
  EXPECT_EQ(1.0, plain->linetypeScale());
  OdDbEntityPtr plainBack = fileRoundTrip(plain.get());
  EXPECT_EQ(nullptr, implOf(plainBack.get())->extrasIfAny());

  const struct
  {
    OdUInt32 transparency;
    double scale;
  } cases[] = {{0x02000080u, 0.25}, {0x020000FFu, 1.0}, {0, 3.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    OdDbEntityPtr entity = resident();
    entity->setTransparency(c.transparency);
    ASSERT_EQ(eOk, entity->setLinetypeScale(c.scale));
    EXPECT_EQ(c.transparency, entity->transparency());
    EXPECT_EQ(c.scale, entity->linetypeScale());
    OdDbEntityPtr copy = resident();
    // Copying the properties and filing them are separate ways for the values to travel, so each
    // is checked from the same source.
    copy->setPropertiesFrom(entity.get());
    EXPECT_EQ(c.transparency, copy->transparency());
    EXPECT_EQ(c.scale, copy->linetypeScale());
    OdDbEntityPtr back = fileRoundTrip(entity.get());
    EXPECT_EQ(c.transparency, back->transparency());
    EXPECT_EQ(c.scale, back->linetypeScale());
  }
}

TEST_F(EntityBaseTest, AuditOfAZeroScaleAndASoundEntity)
{
  OdDbEntityPtr entity = resident();
  const AuditRun audit = auditRun(true);
  entity->audit(audit.info());
  // A sound entity prints nothing. The same audit goes on below, so the count of one there belongs
  // to the zero scale alone.
  EXPECT_TRUE(audit.printed().empty());
  // Zero is the edge of the rule: a scale must be greater than 0, so it is repaired like a
  // negative one.
  implOf(entity.get())->setLinetypeScaleValue(0.0);
  entity->audit(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("LinetypeScale - 0 | Not >0 | Set to 1", audit.printed()[0]);
  EXPECT_EQ(1.0, entity->linetypeScale());
}

TEST_F(EntityBaseTest, NormalCheckKeepsUnitNormalsAndRepairsOthers)
{
  OdDbEntityPtr entity = resident();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { const char* name; OdGeVector3d in; OdGeVector3d out; const char* printed; };
  const Case kCases[] = {
      {"unit", OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 1), nullptr},
      {"tilted unit", OdGeVector3d(0.6, 0.8, 0), OdGeVector3d(0.6, 0.8, 0), nullptr},
      {"long", OdGeVector3d(0, 0, 2), OdGeVector3d(0, 0, 1), "Normal direction (0 0 2) | Invalid | Normalized"},
      {"zero", OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 1), "Normal direction (0 0 0) | Invalid | Set to (0 0 1)"},
      {"not a number", OdGeVector3d(nan, 0, 1), OdGeVector3d(0, 0, 1), "Normal direction (nan 0 1) | Invalid | Set to (0 0 1)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh audit for each case keeps the printed lines and the number of repairs from adding
    // up.
    const AuditRun audit = auditRun(true);
    // A vector that has a direction is brought to length 1, so (0, 0, 2) becomes (0, 0, 1). One
    // without a usable direction, zero or not a number, is replaced by the Z axis, since dividing
    // by its length would give no direction.
    const OdGeVector3d out = odDbCheckNormal(c.in, audit.info(), entity->objectId());
    EXPECT_TRUE(out.isEqualTo(c.out));
    if (c.printed) {
      ASSERT_EQ(1u, audit.printed().size());
      EXPECT_EQ(c.printed, audit.printed()[0]);
      EXPECT_EQ(1, audit.fixed());
    } else {
      EXPECT_TRUE(audit.printed().empty());
    }
  }
  // Without audit information the report goes to the host.
  real->warnings.clear();
  odDbCheckNormal(OdGeVector3d(0, 0, 0), nullptr, entity->objectId());
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_NE(std::string::npos, real->warnings[0].find("Normal direction (0 0 0)"));
}

TEST_F(EntityBaseTest, AssociativeBoundsBecomePersistentReactorsUnlessAHatchFollows)
{
  OdDbEntityPtr owner = resident();
  real->addRegApp(OD_T("ACAD"));
  // Builds the extended data of an associative boundary: the application name, the marker and the
  // owner's handle in braces, with a "HATCH" text after it on request.
  auto chain = [&](bool withHatch) {
    std::vector<OdResBufPtr> items;
    auto push = [&](int code, const OdChar* text) {
      OdResBufPtr rb = OdResBuf::newRb(code);
      rb->setString(text);
      items.push_back(rb);
    };
    push(1001, OD_T("ACAD"));
    push(1000, OD_T("ASC_BOUNDS"));
    push(1002, OD_T("{"));
    OdResBufPtr handle = OdResBuf::newRb(1005);
    handle->setHandle(OdUInt64(owner->objectId().getHandle()));
    items.push_back(handle);
    push(1002, OD_T("}"));
    if (withHatch) push(1000, OD_T("HATCH"));
    // The vector keeps the items alive until they are linked. After that the head, which is
    // returned, holds the rest through the chain.
    for (size_t i = 0; i + 1 < items.size(); ++i) items[i]->setNext(items[i + 1].get());
    return items.front();
  };
  for (bool withHatch : {false, true}) {
    SCOPED_TRACE(withHatch ? "hatch follows" : "bounds alone");
    OdDbEntityPtr entity = resident();
    ASSERT_EQ(eOk, entity->setXData(chain(withHatch).get()));
    implOf(entity.get())->completeLoad(entity.get(), 1, 21);
    // Bounds standing alone are turned into a persistent reactor on the owner and the data goes
    // away. With the hatch text behind them no reactor is made and the data stays, so exactly one
    // of the two forms is left.
    EXPECT_EQ(!withHatch, entity->hasPersistentReactor(owner->objectId()));
    EXPECT_EQ(withHatch, !entity->xData(OD_T("ACAD")).isNull());
  }
}

TEST_F(EntityBaseTest, R12DxfLeavesOutTheEntityKindsR12Lacks)
{
  struct Case { const char* name; OdDbEntityPtr entity; bool written; };
  Case cases[] = {{"sequence end", OdDbSequenceEnd::createObject(), true}, {"multiline text", OdDbMText::createObject(), false}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId id = add(c.entity.get(), db->getModelSpaceId());
    // The entity is closed here because it is opened again for read below, as it would be when a
    // drawing is saved. The table is not const since this releases its pointer.
    c.entity.release();
    OdDbEntityPtr closed = OdDbEntity::castFrom(id.openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(closed.isNull());
    TestFiling out = inDrawing(makeAsciiFiling(16));
    closed->writeDxf(out.filer.get());
    // A left-out kind writes no bytes at all, not even its type name.
    EXPECT_EQ(c.written, !out.bytes().empty());
  }
}

TEST_F(EntityBaseTest, DxfFileReadPlacesTheEntityInModelSpaceUntilGroup67MovesIt)
{
  struct Case { const char* name; const char* groups; bool paper; };
  const Case kCases[] = {{"model", "100\nAcDbEntity\n8\n0\n0\nENDSEC\n", false},
                         {"paper", "100\nAcDbEntity\n67\n1\n8\n0\n0\nENDSEC\n", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The entity begins without an owner, so the owner found after reading was set by readDxf.
    // With no group 67 that is model space, and with 67 = 1 it is paper space.
    OdDbEntityPtr entity = resident();
    TestFiling in = inDrawing(asciiReading(c.groups, 29));
    ASSERT_EQ(eOk, entity->readDxf(in.filer.get()));
    EXPECT_EQ(c.paper ? db->getPaperSpaceId() : db->getModelSpaceId(), entity->ownerId());
  }
}

namespace
{
// An extended-data chain as "code value" items joined by "|" (points as x,y,z).
std::string chainText(const OdResBuf* rb)
{
  std::string out;
  // The raw pointer stays valid after the temporary is gone because the chain itself holds the
  // next item.
  for (; rb; rb = rb->next().get()) {
    if (!out.empty()) out += "|";
    out += std::to_string(rb->restype()) + " ";
    if (rb->restype() == 1070) {
      out += std::to_string(rb->getInt16());
    } else if (rb->restype() == 1011) {
      const OdGePoint3d p = rb->getPoint3d();
      // Three numbers in %g form with two commas take about forty characters at most, so the
      // buffer has room to spare.
      char text[96];
      std::snprintf(text, sizeof text, "%g,%g,%g", p.x, p.y, p.z);
      out += text;
    } else {
      // Codes other than 1070 and 1011 are read as text, so a chain with other numeric codes needs
      // a branch of its own here.
      out += textOf(rb->getString());
    }
  }
  return out;
}

// The chain of the items (1070 from the number, 1011 from "x,y,z", else texts).
OdResBufPtr chainOf(std::initializer_list<std::pair<int, const char*>> items)
{
  OdResBufPtr head, last;
  for (const auto& [code, value] : items) {
    OdResBufPtr rb = OdResBuf::newRb(code);
    if (code == 1070) {
      rb->setInt16(OdInt16(std::atoi(value)));
    } else if (code == 1011) {
      double x = 0, y = 0, z = 0;
      std::sscanf(value, "%lf,%lf,%lf", &x, &y, &z);
      rb->setPoint3d(OdGePoint3d(x, y, z));
    } else {
      rb->setString(OdString(value, 0));
    }
    // The first item becomes the head and later ones are hung behind the last. An empty list gives
    // a null pointer.
    if (last.isNull()) head = rb;
    else last->setNext(rb.get());
    last = rb;
  }
  return head;
}
}  // namespace

// The material mapper lives in the extended data: "ACAD_MATERIAL_MAPPER" with projection, u
// tiling, auto-transform and the matrix as origin and three axis ends, and
// "ACAD_MATERIAL_MAPPER_2" with both tilings only while they differ.
TEST_F(EntityBaseTest, MaterialMapperTravelsInTheExtendedData)
{
  OdDbEntityPtr entity = resident();
  EXPECT_EQ(nullptr, entity->materialMapper());
  OdGiMapperData mapper;
  mapper.projection = 2;
  mapper.uTiling = 2;
  mapper.vTiling = 3;
  mapper.autoTransform = 4;
  // The translation is applied after the scale, so the origin lands on (1, 2, 3) and the ends of
  // the axes lie 2 away from it: (3, 2, 3), (1, 4, 3) and (1, 2, 5). These are the four points
  // expected in the data below.
  mapper.transform = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)) * OdGeMatrix3d::scaling(2.0);
  entity->setMaterialMapper(&mapper);
  ASSERT_NE(nullptr, entity->materialMapper());
  EXPECT_TRUE(mapper == *entity->materialMapper());
  EXPECT_EQ("1001 ACAD_MATERIAL_MAPPER|1070 2|1070 2|1070 4|1011 1,2,3|1011 3,2,3|1011 1,4,3|1011 1,2,5",
            chainText(entity->xData(OD_T("ACAD_MATERIAL_MAPPER")).get()));
  // The tilings 2 and 3 differ, so the second entry holds them both; the first entry has room for
  // the u tiling alone.
  EXPECT_EQ("1001 ACAD_MATERIAL_MAPPER_2|1070 2|1070 3", chainText(entity->xData(OD_T("ACAD_MATERIAL_MAPPER_2")).get()));

  // Another entity given the same data reads the same mapping.
  OdDbEntityPtr other = resident();
  other->setXData(entity->xData().get());
  // The mapper is not copied as an object: it is built from the extended data when asked for.
  ASSERT_NE(nullptr, other->materialMapper());
  EXPECT_TRUE(mapper == *other->materialMapper());
  // Changed data is read again: an entity's modification drops what it had read.
  other->setXData(chainOf({{1001, "ACAD_MATERIAL_MAPPER"}, {1070, "3"}, {1070, "1"}, {1070, "1"}, {1070, "9"},
                           {1011, "0,0,0"}, {1011, "1,0,0"}, {1011, "0,1,0"}, {1011, "0,0,1"}}).get());
  // An application name with nothing behind it removes that application's data. The tiling for v
  // then has no entry of its own and falls back to the one for u, which is 1.
  other->setXData(chainOf({{1001, "ACAD_MATERIAL_MAPPER_2"}}).get());
  ASSERT_NE(nullptr, other->materialMapper());
  EXPECT_EQ(3, other->materialMapper()->projection);
  EXPECT_EQ(1, other->materialMapper()->vTiling);  // the u tiling without the second entry
  EXPECT_TRUE(other->materialMapper()->transform.isEqualTo(OdGeMatrix3d::kIdentity));
  // A text where a point belongs is refused.
  other->setXData(chainOf({{1001, "ACAD_MATERIAL_MAPPER"}, {1070, "3"}, {1070, "1"}, {1070, "1"}, {1000, "x"}}).get());
  // The damage is found when the mapper is asked for, not when the data is set, so the exception
  // comes from the getter.
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { other->materialMapper(); }));

  // Equal tilings leave the second entry out; no mapper removes both.
  mapper.vTiling = 2;
  // Setting the mapper again must also remove the second entry left from the earlier call;
  // otherwise the old v tiling of 3 would be read back.
  entity->setMaterialMapper(&mapper);
  EXPECT_TRUE(entity->xData(OD_T("ACAD_MATERIAL_MAPPER_2")).isNull());
  entity->setMaterialMapper(nullptr);
  EXPECT_TRUE(entity->xData(OD_T("ACAD_MATERIAL_MAPPER")).isNull());
  EXPECT_EQ(nullptr, entity->materialMapper());
}

namespace
{
// An intersection extension that answers one point and remembers the operands.
class OnePointIntersection : public OdDbEntityIntersectionPE
{
public:
  // The operand and the kind of intersection are kept so that the test can tell that they arrive
  // unchanged.
  const OdDbEntity* other = nullptr;
  OdDb::Intersect type = OdDb::kOnBothOperands;
  OdResult intersectWith(const OdDbEntity*, const OdDbEntity* with, OdDb::Intersect intType, OdGePoint3dArray& points,
                         OdInt32, OdInt32) override
  {
    other = with;
    type = intType;
    // A point that the lines themselves could not give shows that the answer came from the
    // extension. Only the form without a plane is answered here; the projected one is left to the
    // base.
    points.append(OdGePoint3d(1, 2, 3));
    return eOk;
  }
};
}  // namespace

// Intersections go to the class's intersection extension (3 without one), snaps with the
// insertion matrix to the grip-points extension (3), a sub-entity's class id is 4; the graphics
// recorder draws an entity through its saveAs with the version it records for.
TEST_F(EntityBaseTest, IntersectionsSnapsAndSavedGraphicsGoThroughTheirDefaults)
{
  OdDbLinePtr line = OdDbLine::createObject();
  add(line.get(), db->getModelSpaceId());
  OdDbLinePtr other = OdDbLine::createObject();
  add(other.get(), db->getModelSpaceId());
  OdGePoint3dArray points;
  // No extension is attached to the line class yet, so both forms report that they are not
  // implemented.
  EXPECT_EQ(eNotImplementedYet, line->intersectWith(other.get(), OdDb::kExtendBoth, points));
  EXPECT_EQ(eNotImplementedYet, line->intersectWith(other.get(), OdDb::kExtendBoth, OdGePlane(), points));
  {
    OdStaticRxObject<OnePointIntersection> extension;
    // The extension is attached to the class, not to one line, so it affects each line until it is
    // detached.
    OdDbLine::desc()->attachExtension(OdDbEntityIntersectionPE::desc(), &extension);
    struct Detach
    {
      // Runs when the block is left, also after a failed ASSERT. It is declared after the
      // extension and so is destroyed before it, which keeps the class from holding a dead
      // pointer.
      ~Detach() { OdDbLine::desc()->detachExtension(OdDbEntityIntersectionPE::desc()); }
    } detach;
    EXPECT_EQ(eOk, line->intersectWith(other.get(), OdDb::kExtendArg, points));
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ(OdGePoint3d(1, 2, 3), points[0]);
    EXPECT_EQ(other.get(), extension.other);
    EXPECT_EQ(OdDb::kExtendArg, extension.type);
    // The projected form is the extension's base: 3.
    EXPECT_EQ(eNotImplementedYet, line->intersectWith(other.get(), OdDb::kExtendArg, OdGePlane(), points));
  }
  OdDbEntityPtr entity = resident();
  EXPECT_EQ(eNotImplementedYet, entity->getOsnapPoints(0, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d::kIdentity,
                                                      points, OdGeMatrix3d::kIdentity));
  EXPECT_EQ(eNotApplicable, entity->getSubentClassId(OdDbFullSubentPath(), nullptr));

  AppShapeRegistered registered;
  OdSmartPtr<AppShape> shape = AppShape::createObject();
  add(shape.get(), db->getModelSpaceId());
  // The list is static and may hold entries from an earlier test.
  AppShape::saveTypes.clear();
  for (OdInt32 version : {21, 29}) {
    OdBinaryData graphics;
    // Recording calls the shape's saveAs with the release as the save type, which is how 21 and 29
    // end up in the list in this order.
    odDbRecordGrData(shape.get(), graphics, version);
    EXPECT_FALSE(graphics.isEmpty());
  }
  EXPECT_EQ((std::vector<int>{21, 29}), AppShape::saveTypes);
}

namespace
{
// A grip-points extension that answers the grip-data forms: one grip at (1, 2, 3) with its
// index as application data; the moves keep what they were given.
class OneGripExtension : public OdDbGripPointsPE
{
public:
  std::vector<std::string> calls;
  OdDbVoidPtrArray movedData;
  OdGeVector3d movedBy;
  OdResult getGripPoints(const OdDbEntity*, OdDbGripDataPtrArray& grips, double unitSize, int gripSize,
                         const OdGeVector3d&, int flags) override
  {
    // The arguments go into the log as text, for example "grips 2/5/1" for unit size 2.0, grip
    // size 5 and flags 1. The unit size is cut to a whole number.
    calls.push_back("grips " + std::to_string(int(unitSize)) + "/" + std::to_string(gripSize) + "/" +
                    std::to_string(flags));
    OdDbGripDataPtr grip = OdDbGripData::createObject();
    grip->setGripPoint(OdGePoint3d(1, 2, 3));
    // The number 7 is carried as a pointer and is not followed; it just has to come back unchanged
    // in the move.
    grip->setAppData(reinterpret_cast<void*>(std::uintptr_t(7)));
    grips.append(grip);
    return eOk;
  }
  OdResult moveGripPointsAt(OdDbEntity*, const OdDbVoidPtrArray& data, const OdGeVector3d& offset, int) override
  {
    calls.push_back("move");
    movedData = data;
    movedBy = offset;
    return eOk;
  }
  OdResult getGripPointsAtSubentPath(const OdDbEntity*, const OdDbFullSubentPath& path, OdDbGripDataPtrArray&,
                                     double, int, const OdGeVector3d&, OdUInt32) override
  {
    calls.push_back("subent grips " + std::to_string(path.subentId().index()));
    // An unusual code, so that a caller who gets it must have received the extension's own answer
    // and not a default.
    return eInvalidIndex;
  }
  OdResult moveGripPointsAtSubentPaths(OdDbEntity*, const OdDbFullSubentPathArray& paths, const OdDbVoidPtrArray&,
                                       const OdGeVector3d&, OdUInt32) override
  {
    calls.push_back("subent move " + std::to_string(paths.size()));
    return eOk;
  }
};

// A grip and a sub-entity overrule that note each grip-data call and pass it on.
class NotingGripOverrule : public OdDbGripOverrule
{
public:
  // Points to the extension's log, so calls to the overrule and to the extension appear in one
  // sequence.
  std::vector<std::string>* calls = nullptr;
  OdResult getGripPoints(const OdDbEntity* subject, OdDbGripDataPtrArray& grips, double unitSize, int gripSize,
                         const OdGeVector3d& viewDir, int flags) override
  {
    calls->push_back("overrule grips");
    // The base call carries the request on to the extension; without it the grips would not be
    // gathered.
    return OdDbGripOverrule::getGripPoints(subject, grips, unitSize, gripSize, viewDir, flags);
  }
  void gripStatus(OdDbEntity* subject, OdDb::GripStat status) override
  {
    calls->push_back("status " + std::to_string(int(status)));
    OdDbGripOverrule::gripStatus(subject, status);
  }
};
class NotingSubentityOverrule : public OdDbSubentityOverrule
{
public:
  std::vector<std::string>* calls = nullptr;
  OdResult moveGripPointsAtSubentPaths(OdDbEntity* subject, const OdDbFullSubentPathArray& paths,
                                       const OdDbVoidPtrArray& data, const OdGeVector3d& offset,
                                       OdUInt32 flags) override
  {
    calls->push_back("overrule subent move");
    // Passes the move on in the same way, so the log shows the overrule first and the extension
    // after it.
    return OdDbSubentityOverrule::moveGripPointsAtSubentPaths(subject, paths, data, offset, flags);
  }
  void subentGripStatus(OdDbEntity* subject, OdDb::GripStat status, const OdDbFullSubentPath& path) override
  {
    calls->push_back("subent status " + std::to_string(int(status)));
    OdDbSubentityOverrule::subentGripStatus(subject, status, path);
  }
};
}  // namespace

// The grip-data forms go to the grip-points extension and answer its result, 3 without one
// (the move by grip data too, unlike the move by index); overrules reach them through their base.
TEST_F(EntityBaseTest, GripDataFormsGoToTheGripExtensionAndAnswerItsResult)
{
  OdDbLinePtr line = OdDbLine::createObject();
  add(line.get(), db->getModelSpaceId());
  const OdGeVector3d view = OdGeVector3d::kZAxis;
  // The index 4 turns up in the log as "subent grips 4", and the two equal paths as "subent move
  // 2".
  OdDbFullSubentPath path(OdDbObjectIdArray(), OdDbSubentId(OdDb::kEdgeSubentType, 4));
  OdDbFullSubentPathArray paths;
  paths.append(path);
  paths.append(path);
  OdDbGripDataPtrArray grips;
  OdDbVoidPtrArray data;
  data.append(nullptr);
  EXPECT_EQ(eNotImplementedYet, line->getGripPoints(grips, 2.0, 5, view, 1));
  EXPECT_EQ(eNotImplementedYet, line->moveGripPointsAt(data, OdGeVector3d::kXAxis, 0));
  EXPECT_EQ(eNotImplementedYet, line->getGripPointsAtSubentPath(path, grips, 2.0, 5, view, 0));
  EXPECT_EQ(eNotImplementedYet, line->moveGripPointsAtSubentPaths(paths, data, OdGeVector3d::kXAxis, 0));
  // The status calls return nothing. Without an overrule or extension they must simply do no harm
  // to the list of grips.
  line->gripStatus(OdDb::kGripsDone);
  line->subentGripStatus(OdDb::kGripsToBeDeleted, path);
  EXPECT_TRUE(grips.isEmpty());

  OdStaticRxObject<OneGripExtension> extension;
  OdDbLine::desc()->attachExtension(OdDbGripPointsPE::desc(), &extension);
  struct Detach
  {
    // Declared after the extension, so it detaches from the class before the extension is
    // destroyed, however the test ends.
    ~Detach() { OdDbLine::desc()->detachExtension(OdDbGripPointsPE::desc()); }
  } detach;
  EXPECT_EQ(eOk, line->getGripPoints(grips, 2.0, 5, view, 1));
  ASSERT_EQ(1u, grips.size());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), grips[0]->gripPoint());
  data.clear();
  // In this form a grip is named by its application data, not by an index, so the data of the grip
  // just received is handed to the move.
  data.append(grips[0]->appData());
  EXPECT_EQ(eOk, line->moveGripPointsAt(data, OdGeVector3d(0, 4, 0), 0));
  EXPECT_EQ(data, extension.movedData);
  EXPECT_EQ(OdGeVector3d(0, 4, 0), extension.movedBy);
  EXPECT_EQ(eInvalidIndex, line->getGripPointsAtSubentPath(path, grips, 2.0, 5, view, 0));
  EXPECT_EQ(eOk, line->moveGripPointsAtSubentPaths(paths, data, OdGeVector3d::kXAxis, 0));
  // The index forms keep their own defaults of the extension's base.
  EXPECT_EQ(eNotImplementedYet, line->moveGripPointsAt(OdIntArray(), OdGeVector3d::kXAxis));

  OdStaticRxObject<NotingGripOverrule> grip;
  OdStaticRxObject<NotingSubentityOverrule> subentity;
  // Both overrules write into the extension's list. The order of the entries then shows that an
  // overrule runs before the extension it passes on to.
  grip.calls = subentity.calls = &extension.calls;
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(OdDbLine::desc(), &grip, true));
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(OdDbLine::desc(), &subentity, true));
  OdRxOverrule::setIsOverruling(true);
  EXPECT_EQ(eOk, line->getGripPoints(grips, 3.0, 6, view, 2));
  line->gripStatus(OdDb::kDimDataToBeDeleted);
  EXPECT_EQ(eOk, line->moveGripPointsAtSubentPaths(paths, data, OdGeVector3d::kXAxis, 0));
  line->subentGripStatus(OdDb::kGripsDone, path);
  // The overrules are on the stack and registered with the line class, so they are switched off
  // and removed before the test ends.
  OdRxOverrule::setIsOverruling(false);
  OdRxOverrule::removeOverrule(OdDbLine::desc(), &grip);
  OdRxOverrule::removeOverrule(OdDbLine::desc(), &subentity);
  // The list was not cleared between calls: the first call and the one through the overrule each
  // appended a grip, and the sub-entity form in between added none.
  EXPECT_EQ(2u, grips.size());
  const std::vector<std::string> expected = {
      "grips 2/5/1",    "move", "subent grips 4", "subent move 2", "overrule grips", "grips 3/6/2", "status 2",
      "overrule subent move", "subent move 2", "subent status 0"};
  // The first four entries were made without overrules. After that an overrule's entry stands
  // before the extension's, while the two status entries stand alone because the extension does
  // not log a status.
  EXPECT_EQ(expected, extension.calls);
}

namespace
{
// A graphics cache as the entity sees it: the node it hands out and the paths it highlights,
// as "handle/handle/...#marker on|off".
class RecordingNodeLink : public OdDbGsNodeLink
{
public:
  // A null node says that the cache has nothing for the entity, which is how the first call to
  // highlight finds it.
  void* node = nullptr;
  std::vector<std::string> highlighted;
  void* addToCache(const OdDbObject*) override { return node; }
  void highlight(void*, const OdGiPathNode& path, bool on) override
  {
    std::string text;
    // The walk goes from the entity up through its parents and puts each handle in front, so the
    // text begins with the outermost block.
    for (const OdGiPathNode* at = &path; at; at = at->parent())
      text = textOf(OdDbObjectId(at->persistentDrawableId()).getHandle().ascii()) + (text.empty() ? "" : "/") + text;
    highlighted.push_back(text + "#" + std::to_string(path.selectionMarker()) + (on ? " on" : " off"));
  }
};

class CountingHighlight : public OdDbHighlightOverrule
{
public:
  int calls = 0;
  void highlight(const OdDbEntity* subject, bool on, const OdDbFullSubentPath* subId, bool all) override
  {
    ++calls;
    // Passing on to the base is what lets the highlight still reach the cache after it was
    // counted.
    OdDbHighlightOverrule::highlight(subject, on, subId, all);
  }
};
}  // namespace

// Highlighting goes to the graphics cache through the entity's node (asked for when missing):
// the entity's path up to its block, or each marker of a sub-entity's path; a highlight
// overrule of the class is asked first.
TEST_F(EntityBaseTest, HighlightGoesToTheCacheNodeAlongThePath)
{
  RecordingNodeLink link;
  // The link is global and points at a local object. Restore, declared after it, clears the link
  // before the object is gone, also when an ASSERT ends the test early.
  odDbSetGsNodeLink(&link);
  struct Restore
  {
    ~Restore() { odDbSetGsNodeLink(nullptr); }
  } restore;
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  // The points (0, 0), (1, 1) and (2, 4) give two segments, so the edge with marker 2 used below
  // exists.
  for (unsigned int i = 0; i < 3; ++i) polyline->addVertexAt(i, OdGePoint2d(i, i * i));
  add(polyline.get(), db->getModelSpaceId());
  const std::string path = textOf(db->getModelSpaceId().getHandle().ascii()) + "/" +
                           textOf(polyline->objectId().getHandle().ascii());
  // Without a cache nothing is highlighted.
  polyline->highlight(true);
  EXPECT_TRUE(link.highlighted.empty());
  // The address of this number serves as the node. The recording link does not look behind it, so
  // any address that is not null will do.
  int node = 0;
  link.node = &node;
  polyline->highlight(true);
  polyline->highlight(false);
  // Highlighting the whole entity uses the marker -1 and a path that starts at model space.
  EXPECT_EQ((std::vector<std::string>{path + "#-1 on", path + "#-1 off"}), link.highlighted);
  link.highlighted.clear();
  OdDbObjectIdArray ids;
  ids.append(polyline->objectId());
  // This path names just the polyline, so the recorded text has no block handle in front, and the
  // marker is the index of the edge.
  const OdDbFullSubentPath edge(ids, OdDbSubentId(OdDb::kEdgeSubentType, 2));
  polyline->highlight(true, &edge);
  EXPECT_EQ((std::vector<std::string>{textOf(polyline->objectId().getHandle().ascii()) + "#2 on"}), link.highlighted);

  OdStaticRxObject<CountingHighlight> overrule;
  ASSERT_EQ(eOk, OdRxOverrule::addOverrule(polyline->isA(), &overrule, true));
  OdRxOverrule::setIsOverruling(true);
  link.highlighted.clear();
  polyline->highlight(true);
  OdRxOverrule::setIsOverruling(false);
  OdRxOverrule::removeOverrule(polyline->isA(), &overrule);
  // The overrule ran once and the cache still got its one call, so the overrule stands before the
  // default and does not replace it.
  EXPECT_EQ(1, overrule.calls);
  EXPECT_EQ(1u, link.highlighted.size());
}

}  // namespace odDbEntityBaseTestFile
}  // namespace
