// Lights and materials in the graphics cache over a real drawing: the lights a container draws
// get light nodes that keep their values and stand in the container's light list as well as its
// children; the materials entities draw with get material nodes in the model's material cache,
// loaded once and again after the material changed.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/render/OdDbLight.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gs/OdGsMaterialCache.h"
#include "graphics/gs/OdGsMaterialNode.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/sample_drawing_fixture.h"

namespace
{
// A device that renders photometric lights.
class PhotometricDevice : public CachePointDevice
{
public:
  PhotometricDevice() { setDeviceOption(kPhotometricLights, true); }
};

struct LightDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdDbObjectId line, distant, point, spot, web, steel, brass;
  LightDrawing()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    context.setDatabase(db.get());
    steel = addMaterial(OD_T("Steel"), 0.25);
    brass = addMaterial(OD_T("Brass"), 0.75);
    OdDbLinePtr l = OdDbLine::createObject();
    l->setEndPoint(OdGePoint3d(10, 5, 0));
    l->setMaterial(steel);
    line = add(l.get());
    distant = addLight(OdDbLight::kDistantLight, OdGePoint3d(0, 0, 10));
    point = addLight(OdDbLight::kPointLight, OdGePoint3d(2, 3, 4));
    spot = addLight(OdDbLight::kSpotLight, OdGePoint3d(5, 5, 5));
    web = addLight(OdDbLight::kWebLight, OdGePoint3d(7, 1, 2));
    OdDbLightPtr w = OdDbLight::castFrom(web.openObject(OdDbObject::kForWrite).get());
    w->setWebFile(OD_T("lamp.ies"));
  }
  OdDbObjectId add(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId addLight(OdInt32 type, const OdGePoint3d& at)
  {
    OdDbLightPtr light = OdDbLight::createObject();
    light->setLightType(type);
    light->setPosition(at);
    light->setTargetLocation(at + OdGeVector3d(0, 0, -1));
    light->setOn(true);
    light->setIntensity(double(type));
    return add(light.get());
  }
  OdDbObjectId addMaterial(const OdChar* name, double factor)
  {
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(root->openAt(OD_T("ACAD_MATERIAL"), OdDbObject::kForWrite).get());
    if (dictionary.isNull()) {
      dictionary = OdDbDictionary::createObject();
      root->setAt(OD_T("ACAD_MATERIAL"), dictionary.get());
    }
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(OdString(name));
    setDiffuse(*material, factor);
    return dictionary->setAt(OdString(name), material.get());
  }
  // The diffuse channel's factor tells the materials and their versions apart.
  static void setDiffuse(OdDbMaterial& material, double factor)
  {
    OdGiMaterialColor colour;
    colour.setMethod(OdGiMaterialColor::kOverride);
    colour.setFactor(factor);
    material.setDiffuse(colour, OdGiMaterialMap());
  }
};

struct LightView
{
  OdSmartPtr<CachePointDevice> device;
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  OdGsBaseVectorizeView* view = nullptr;
  explicit LightView(bool photometric = false)
      : device(photometric ? OdSmartPtr<CachePointDevice>(OdRxObjectImpl<PhotometricDevice>::createObject().get())
                           : OdSmartPtr<CachePointDevice>(OdRxObjectImpl<CachePointDevice>::createObject().get()))
  {
  }
  bool setUp(LightDrawing& d) { return setUpModelLayoutView(*d.db, *device, d.context, helper, model, view); }
  void draw()
  {
    device->m_terminal.points.clear();
    helper->invalidate();
    helper->update();
  }
  OdGsContainerNode* space(const LightDrawing& d) const { return model->containerNode(d.db->getModelSpaceId().stub()); }
  OdGsLightNode* light(const OdDbObjectId& id) const
  {
    return dynamic_cast<OdGsLightNode*>(model->entityNode(id.stub(), false));
  }
};

bool isChild(const OdGsContainerNode& container, const OdGsEntityNode* node)
{
  for (const OdGsEntityNode* c = container.firstChild(); c; c = c->nextChild())
    if (c == node) return true;
  return false;
}

double diffuseFactor(const OdGsMaterialNode& node) { return node.materialData().m_diffuse.factor(); }
}  // namespace

// Each light the model space draws has a light node of its kind with its values, listed among
// the container's lights and children; the line has a plain entity node. Without photometric
// rendering a web light keeps only its point values; with it (once a view updated through the
// model, whose device the model asks), its web file too.
TEST(GraphicsCacheLights, LightNodesKeepTheirValuesAndStandInTheLightList)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsContainerNode* space = c.space(d);
  ASSERT_NE(nullptr, space);
  struct Row
  {
    OdDbObjectId id;
    OdInt32 kind;
  };
  const Row rows[] = {{d.distant, 1}, {d.point, 2}, {d.spot, 3}, {d.web, 10}};
  ASSERT_EQ(4u, space->lights().size());
  for (const Row& row : rows) {
    OdGsLightNode* node = c.light(row.id);
    ASSERT_NE(nullptr, node) << row.kind;
    EXPECT_TRUE(isChild(*space, node)) << row.kind;
    EXPECT_NE(space->lights().end(), std::find(space->lights().begin(), space->lights().end(), node)) << row.kind;
    const OdGiLightTraitsData* data = node->lightData();
    ASSERT_NE(nullptr, data) << row.kind;
    EXPECT_EQ(row.kind, data->lightKind());
    EXPECT_TRUE(data->isOn());
    EXPECT_DOUBLE_EQ(double(row.kind), data->intensity());
    EXPECT_TRUE(node->modelTransform().isEqualTo(OdGeMatrix3d::kIdentity));
  }
  EXPECT_EQ(nullptr, dynamic_cast<OdGsLightNode*>(c.model->entityNode(d.line.stub(), false)));
  EXPECT_TRUE(static_cast<const OdGiPointLightTraitsData*>(c.light(d.point)->lightData())
                  ->position()
                  .isEqualTo(OdGePoint3d(2, 3, 4)));
  EXPECT_TRUE(static_cast<const OdGiSpotLightTraitsData*>(c.light(d.spot)->lightData())
                  ->targetLocation()
                  .isEqualTo(OdGePoint3d(5, 5, 4)));
  const auto* web = static_cast<const OdGiWebLightTraitsData*>(c.light(d.web)->lightData());
  EXPECT_TRUE(web->position().isEqualTo(OdGePoint3d(7, 1, 2)));
  EXPECT_EQ(OdString(), web->webFile()) << "the web values are left as made";
}

TEST(GraphicsCacheLights, APhotometricDeviceKeepsTheWebValues)
{
  LightDrawing d;
  LightView c(true);
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  c.light(d.web)->invalidate();
  EXPECT_EQ(OdString(OD_T("lamp.ies")),
            static_cast<const OdGiWebLightTraitsData*>(c.light(d.web)->lightData())->webFile());
}

// A light's values follow its changes; a clone has none until asked; an erased light leaves the
// light list; a drawable that is no light gets no light node through addLight; a light whose
// values do not load holds none.
TEST(GraphicsCacheLights, ChangedClonedAndErasedLights)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  {
    OdDbLightPtr light = OdDbLight::castFrom(d.point.openObject(OdDbObject::kForWrite).get());
    light->setPosition(OdGePoint3d(9, 9, 9));
  }
  c.draw();
  OdGsLightNode* point = c.light(d.point);
  ASSERT_NE(nullptr, point);
  EXPECT_TRUE(static_cast<const OdGiPointLightTraitsData*>(point->loadedLightData())
                  ->position()
                  .isEqualTo(OdGePoint3d(9, 9, 9)));

  {
    OdGsLightNode* copy = odGsCloneNode(*point);
    EXPECT_EQ(nullptr, copy->loadedLightData());
    ASSERT_NE(nullptr, copy->lightData());
    EXPECT_EQ(2, copy->lightData()->lightKind());
    odGsDeleteNode(copy);
  }

  OdGsContainerNode* space = c.space(d);
  ASSERT_EQ(4u, space->lights().size());
  ASSERT_EQ(eOk, d.spot.openObject(OdDbObject::kForWrite)->erase());
  EXPECT_EQ(3u, space->lights().size()) << "at once, its node waiting for the purge";
  c.draw();
  EXPECT_EQ(nullptr, c.light(d.spot));
  EXPECT_EQ(3u, space->lights().size());

  {
    // The drawing context's drawables hold their objects open while they live.
    OdGiDrawablePtr line = d.context.openDrawable(d.line.stub());
    EXPECT_EQ(nullptr, space->addLight(*line, OdGeMatrix3d::kIdentity));
    OdGiDrawablePtr distant = d.context.openDrawable(d.distant.stub());
    EXPECT_EQ(c.light(d.distant), space->addLight(*distant, OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
    EXPECT_TRUE(c.light(d.distant)->modelTransform().isEqualTo(OdGeMatrix3d::kIdentity)) << "already listed";
    EXPECT_EQ(3u, space->lights().size());
  }

  // A light given a type no light has holds no values once told of it; the drawing goes on,
  // shaded too.
  ASSERT_NE(nullptr, c.light(d.distant)->loadedLightData());
  {
    OdDbLightPtr light = OdDbLight::castFrom(d.distant.openObject(OdDbObject::kForWrite).get());
    light->setLightType(7);
  }
  ASSERT_NE(nullptr, c.light(d.distant));
  EXPECT_EQ(nullptr, c.light(d.distant)->loadedLightData());
  c.view->setMode(kFlatShaded);
  EXPECT_NO_THROW(c.draw());
  EXPECT_EQ(nullptr, c.light(d.distant)->loadedLightData());
}

// The model's node factory answers the node a drawable has, a material node for a material and
// an entity node for an entity it had none for.
TEST(GraphicsCacheLights, TheNodeFactoryTellsMaterialsLightsAndEntities)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGiDrawablePtr light = d.context.openDrawable(d.point.stub());
  EXPECT_EQ(c.light(d.point), c.model->nodeForDrawable(*light));
  OdGiDrawablePtr brass = d.context.openDrawable(d.brass.stub());
  OdGsNode* node = c.model->nodeForDrawable(*brass);
  ASSERT_NE(nullptr, dynamic_cast<OdGsMaterialNode*>(node));
  EXPECT_EQ(node, c.model->nodeForDrawable(*brass)) << "found again";
  OdDbLinePtr other = OdDbLine::createObject();
  const OdDbObjectId otherId = d.add(other.get());
  OdGiDrawablePtr drawable = d.context.openDrawable(otherId.stub());
  OdGsNode* entity = c.model->nodeForDrawable(*drawable);
  EXPECT_EQ(c.model->entityNode(otherId.stub(), false), entity);
  EXPECT_NE(nullptr, entity);
}

// The material the line draws with is loaded into its node once; a redraw finds it current, a
// change of the material loads it again (the line is drawn anew), and after an invalidation of
// the model's materials the next request does.
TEST(GraphicsCacheMaterials, TheCacheLoadsAMaterialOnceAndAgainAfterItChanged)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsMaterialCache& cache = c.model->materialCache();
  OdGsMaterialNode* steel = cache.findNode(d.steel.stub());
  ASSERT_NE(nullptr, steel);
  EXPECT_EQ(steel, c.model->materialNode(d.steel.stub()));
  EXPECT_TRUE(steel->isDataValid());
  EXPECT_TRUE(steel->isModified());
  EXPECT_DOUBLE_EQ(0.25, diffuseFactor(*steel));
  steel->clearModified();

  c.draw();
  EXPECT_FALSE(steel->isModified()) << "current: not loaded again";
  {
    OdDbMaterialPtr material = OdDbMaterial::castFrom(d.steel.openObject(OdDbObject::kForWrite).get());
    LightDrawing::setDiffuse(*material, 0.5);
  }
  EXPECT_FALSE(steel->isDataValid());
  c.draw();
  EXPECT_TRUE(steel->isModified());
  EXPECT_DOUBLE_EQ(0.5, diffuseFactor(*steel));

  steel->clearModified();
  c.model->invalidate(OdGsBaseModel::kInvalidateMaterials);
  EXPECT_FALSE(steel->isDataValid());
  c.draw();
  EXPECT_FALSE(steel->isDataValid()) << "the recording plays: nothing asks for the material";
  cache.materialNode(c.view, d.steel.stub(), false);
  EXPECT_EQ(steel, cache.currentNode());
  EXPECT_TRUE(steel->isDataValid());
  EXPECT_TRUE(steel->isModified());
}

// Requests of the cache: the same material twice answers the current node without a search, a
// quick request takes a node as it is, and removing a node from the middle of the list keeps
// the order of the others.
TEST(GraphicsCacheMaterials, RequestsQuickRequestsAndRemovals)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  const OdDbObjectId third = d.addMaterial(OD_T("Copper"), 1.0);
  OdGsMaterialCache& cache = c.model->materialCache();
  for (const OdDbObjectId& id : {d.steel, d.brass, third}) cache.materialNode(nullptr, id.stub(), false);
  ASSERT_EQ(3u, cache.count());
  OdGsMaterialNode* copper = cache.currentNode();
  ASSERT_NE(nullptr, copper);
  EXPECT_EQ(third.stub(), copper->drawableId());
  EXPECT_TRUE(copper->isLoadedInPass());
  cache.materialNode(nullptr, third.stub(), false);
  EXPECT_EQ(copper, cache.currentNode());
  EXPECT_FALSE(copper->isLoadedInPass()) << "current: not loaded again";

  OdGsMaterialNode* brass = cache.findNode(d.brass.stub());
  ASSERT_NE(nullptr, brass);
  brass->invalidate(nullptr, nullptr, 0);
  brass->clearModified();
  cache.materialNode(nullptr, d.brass.stub(), true);
  EXPECT_EQ(brass, cache.currentNode());
  EXPECT_FALSE(brass->isDataValid()) << "a quick request does not load";
  cache.materialNode(nullptr, d.brass.stub(), false);
  EXPECT_TRUE(brass->isDataValid());
  EXPECT_TRUE(brass->isModified());

  cache.removeNode(d.brass.stub());
  EXPECT_EQ(2u, cache.count());
  EXPECT_EQ(nullptr, cache.currentNode()) << "a removed node is never handed out";
  std::vector<OdDbStub*> order;
  for (OdGsMaterialNode* n = cache.first(); n; n = n->next()) order.push_back(n->drawableId());
  EXPECT_EQ((std::vector<OdDbStub*>{third.stub(), d.steel.stub()}), order);
  cache.removeNode(d.brass.stub());
  EXPECT_EQ(2u, cache.count());

  cache.materialNode(nullptr, nullptr, false);
  EXPECT_EQ(2u, cache.count()) << "nothing opens";
}

// An id redirected to a material (as a referenced drawing's ids are) finds and makes the node
// of its target, loads nothing twice and removes that node; one redirected to nothing finds
// nothing and changes nothing.
TEST(GraphicsCacheMaterials, ARedirectedIdStandsForItsTarget)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  OdGsMaterialCache& cache = c.model->materialCache();
  OdDbStub forward(d.db.get(), OdDbHandle(0x7FFF01));
  forward.setFlags(kOdDbStubRedirected, true);
  forward.setItem(kOdDbStubRedirectItem, d.brass.stub());
  cache.materialNode(nullptr, &forward, false);
  OdGsMaterialNode* brass = cache.currentNode();
  ASSERT_NE(nullptr, brass);
  EXPECT_EQ(d.brass.stub(), brass->drawableId()) << "the node of the material itself";
  EXPECT_EQ(brass, c.model->materialNode(d.brass.stub()));
  EXPECT_EQ(brass, cache.findNode(&forward));
  cache.materialNode(nullptr, d.brass.stub(), false);
  EXPECT_EQ(brass, cache.currentNode());
  EXPECT_EQ(1u, cache.count()) << "one node for both ids";
  EXPECT_FALSE(brass->isLoadedInPass()) << "found current, not loaded again";

  OdDbStub lost(d.db.get(), OdDbHandle(0x7FFF02));
  lost.setFlags(kOdDbStubRedirected, true);
  EXPECT_EQ(nullptr, cache.findNode(&lost));
  cache.materialNode(nullptr, &lost, false);
  EXPECT_EQ(brass, cache.currentNode());
  EXPECT_EQ(1u, cache.count());

  cache.removeNode(&forward);
  EXPECT_EQ(0u, cache.count());
  EXPECT_EQ(nullptr, cache.findNode(d.brass.stub()));
}

// An erased material leaves the cache and its node goes.
TEST(GraphicsCacheMaterials, AnErasedMaterialLeavesTheCache)
{
  LightDrawing d;
  LightView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  ASSERT_NE(nullptr, c.model->materialNode(d.steel.stub()));
  c.model->onErased(d.steel.stub(), d.db->getNamedObjectsDictionaryId().stub());
  EXPECT_EQ(nullptr, c.model->materialNode(d.steel.stub()));
  EXPECT_EQ(nullptr, c.model->materialCache().findNode(d.steel.stub()));
  c.draw();
  EXPECT_NE(nullptr, c.model->materialCache().findNode(d.steel.stub())) << "the line draws with it again";
}

// A sample with a light: model space lists it among its lights, with its kind's values.
TEST(GraphicsCacheLights, TheSampleLightIsListed)
{
  const std::string path = "dxf/ascii/r2010/example_2010.dxf";
  MC_REQUIRE_SAMPLE(mc_data_path(path));
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  std::string error;
  try {
    db = kit.host().readFile(from_utf8(mc_data_path(path)));
  } catch (const OdError& e) {
    error = std::to_string(int(e.code()));
  }
  MC_REQUIRE_LOADED(path, !db.isNull(), error);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  LightView c;
  ASSERT_TRUE(setUpModelLayoutView(*db, *c.device, context, c.helper, c.model, c.view));
  c.draw();
  OdGsContainerNode* space = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, space);
  ASSERT_FALSE(space->lights().empty());
  for (OdGsLightNode* light : space->lights()) {
    OdDbLightPtr entity = OdDbLight::castFrom(OdDbObjectId(light->drawableId()).openObject().get());
    ASSERT_FALSE(entity.isNull());
    ASSERT_NE(nullptr, light->lightData());
    EXPECT_EQ(entity->lightType(), light->lightData()->lightKind());
    EXPECT_EQ(entity->isOn(), light->lightData()->isOn());
  }
  EXPECT_GT(c.model->materialCache().count(), 0u) << "the entities' by-layer material";
}

namespace
{
// A view that notes the lights it is handed.
class LightNotingView : public OdGsBaseVectorizeView
{
public:
  std::vector<OdGePoint3d> points, spots;
  std::vector<OdGeVector3d> directions;
  std::vector<OdString> webFiles;
  void addPointLight(const OdGiPointLightTraitsData& light) override { points.push_back(light.position()); }
  void addSpotLight(const OdGiSpotLightTraitsData& light) override { spots.push_back(light.targetLocation()); }
  void addDistantLight(const OdGiDistantLightTraitsData& light) override
  {
    directions.push_back(light.lightDirection());
  }
  void addWebLight(const OdGiWebLightTraitsData& light) override
  {
    webFiles.push_back(light.webFile());
    OdGsBaseVectorizeView::addWebLight(light);
  }
};

class LightNotingDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<LightNotingView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};
}  // namespace

// A shaded view is handed model space's lights before its children (a web light as a point
// light too), each under its node's transformation; a wireframe view gets none.
TEST(GraphicsCacheLights, AShadedViewIsHandedTheLights)
{
  LightDrawing d;
  LightView c;
  c.device = OdSmartPtr<CachePointDevice>(OdRxObjectImpl<LightNotingDevice>::createObject().get());
  ASSERT_TRUE(c.setUp(d));
  auto* view = dynamic_cast<LightNotingView*>(c.view);
  ASSERT_NE(nullptr, view);
  c.draw();
  EXPECT_TRUE(view->points.empty() && view->spots.empty() && view->directions.empty()) << "wireframe";
  c.view->setMode(kFlatShaded);
  c.light(d.point)->setModelTransform(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10)));
  c.draw();
  EXPECT_EQ((std::vector<OdGePoint3d>{OdGePoint3d(2, 3, 14), OdGePoint3d(7, 1, 2)}), view->points);
  EXPECT_EQ((std::vector<OdGePoint3d>{OdGePoint3d(5, 5, 4)}), view->spots);
  ASSERT_EQ(1u, view->directions.size());
  EXPECT_EQ(1u, view->webFiles.size());
}
