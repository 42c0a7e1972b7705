// Tests of the material traits taker and of the vectorizer's two material caches: what a material
// record leaves in the record, and which material the effective traits resolve to with its data.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsTaker.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiLayerTraits.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace material_taker_test
{
// Checks how material data gets from a record to the material a primitive is drawn with. The first
// test writes to a taker and reads it back. The others run a vectorizer over a context whose map
// turns small integer ids into material and layer records: an entity names a material, the
// vectorizer opens the record through the context, follows by-layer and by-block flags, and
// reports the result through onTraitsModified. The context counts openings by id, so the tests can
// tell a cached material from a reopened one. The ids are cast numbers and must not be
// dereferenced.
OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// Sets the file name and leaves the map's other values as constructed, so comparing names is
// enough to tell which map came back.
OdGiMaterialMap fileMap(const char* name)
{
  OdGiMaterialMap map;
  map.setSourceFileName(OdString(name));
  return map;
}

TEST(MaterialTaker, StartsAtTheDefaultsAndAnswersWhatWasSet)
{
  OdGiMaterialTraitsTaker taker;
  const OdGiMaterialTraitsData& d = taker.data();
  EXPECT_EQ(OdGiMaterialColor(), d.m_ambient);
  EXPECT_EQ(0, d.m_diffuse.method());
  EXPECT_EQ(1.0, d.m_specular.factor());
  EXPECT_EQ(0xC2000000u, d.m_diffuse.color());
  for (const OdGiMaterialMap* map : {&d.m_diffuseMap, &d.m_specularMap, &d.m_reflectionMap, &d.m_opacityMap,
                                     &d.m_bumpMap, &d.m_refractionMap, &d.m_normalMap}) {
    EXPECT_EQ(OdGiMaterialMap::kFile, map->source());
    EXPECT_TRUE(map->sourceFileName().isEmpty());
    EXPECT_EQ(1.0, map->blendFactor());
    EXPECT_EQ(OdGiMapperData(), map->mapper());
    EXPECT_TRUE(map->texture().isNull());
  }
  EXPECT_EQ(0.0, d.m_glossFactor);
  EXPECT_EQ(0.0, d.m_opacityPercentage);
  EXPECT_EQ(0, taker.mode());
  EXPECT_EQ(1, taker.channelFlags());
  EXPECT_EQ(0, taker.illuminationModel());
  for (double scale : {taker.colorBleedScale(), taker.indirectBumpScale(), taker.reflectanceScale(),
                       taker.transmittanceScale()})
    EXPECT_EQ(100.0, scale);
  EXPECT_TRUE(taker.twoSided());
  EXPECT_EQ(0, taker.luminanceMode());
  EXPECT_EQ(3, taker.globalIllumination());
  EXPECT_EQ(3, taker.finalGather());

  // The values written from here on differ from the defaults checked above and from one another,
  // so a getter that answered a default or another channel's map would be noticed: specular has
  // shine.png with 0.75, opacity holes.png with 40, the normal map dents.png with 2 and 0.25.
  OdGiMaterialColor red;
  red.setMethod(OdGiMaterialColor::kOverride);
  red.setFactor(0.5);
  taker.setSpecular(red, fileMap("shine.png"), 0.75);
  taker.setOpacity(40.0, fileMap("holes.png"));
  taker.setNormalMap(fileMap("dents.png"), 2, 0.25);
  taker.setTwoSided(false);
  taker.setLuminance(12.5);
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  // The getters below share map and value, so the checks also show that a call overwrites what the
  // one before it left: value goes from 0.75 to 40 to 0.25.
  double value = 0.0;
  taker.specular(color, map, value);
  EXPECT_EQ(red, color);
  EXPECT_EQ(OdString("shine.png"), map.sourceFileName());
  EXPECT_EQ(0.75, value);
  taker.opacity(value, map);
  EXPECT_EQ(40.0, value);
  EXPECT_EQ(OdString("holes.png"), map.sourceFileName());
  OdInt32 method = 0;
  taker.normalMap(map, method, value);
  EXPECT_EQ(OdString("dents.png"), map.sourceFileName());
  EXPECT_EQ(2, method);
  EXPECT_EQ(0.25, value);
  EXPECT_FALSE(taker.twoSided());
  EXPECT_EQ(12.5, taker.luminance());
}

// A material record: it writes a diffuse map named after it and answers its flags.
class Material : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_id = nullptr;
  const char* m_file = "";
  // One of kByLayer, kByBlock or 0 in these tests; with 0 the material stands for itself.
  OdUInt32 m_flags = 0;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_id; }
  // Traits of another kind fail the cast and stay untouched, but the flags are answered all the
  // same.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    if (OdGiMaterialTraits* m = dynamic_cast<OdGiMaterialTraits*>(traits))
      m->setDiffuse(OdGiMaterialColor(), fileMap(m_file));
    return m_flags;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// A layer record naming its material.
class Layer : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_id = nullptr;
  OdDbStub* m_material = nullptr;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_id; }
  // Hands the material over as an id without opening it. The vectorizer asks the context for that
  // id when an entity on this layer has a by-layer material.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    if (OdGiLayerTraitsPtr layer = OdGiLayerTraits::castFrom(traits)) layer->setMaterial(m_material);
    return OdGiLayerTraits::kPlottable;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// Finds records in a map of plain pointers, so a record has to live as long as it can be looked
// up. An id without a record gives a null pointer.
class RecordsContext : public TestGiContext
{
public:
  std::map<OdDbStub*, OdGiDrawable*> m_records;
  // Mutable because the const lookup does the counting. It counts before it searches, so an id
  // that is not found is counted too.
  mutable std::map<OdDbStub*, int> m_opens;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    ++m_opens[id];
    auto found = m_records.find(id);
    return found == m_records.end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(found->second);
  }
};

// An entity on the layer with the given material; a reference draws the inner drawable.
class Entity : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_material = nullptr;
  OdUInt32 m_flags = kDrawableIsAnEntity;
  const OdGiDrawable* m_inner = nullptr;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    if (OdGiSubEntityTraitsPtr t = OdGiSubEntityTraits::castFrom(traits)) {
      // Layer 20 is the one record the fixture registers as a layer, so a by-layer material
      // resolves through it.
      t->setLayer(stub(20));
      t->setMaterial(m_material);
    }
    return m_flags;
  }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    // The inner drawable comes before the entity's own line, so the nested primitive is reported
    // ahead of the outer one and the test can read it at the front of m_seen.
    if (m_inner) wd->geometry().draw(m_inner);
    const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    wd->geometry().polyline(2, line, nullptr, -1);
    return true;
  }
};

// The resolved material and its diffuse file name, per primitive.
class MaterialVectorizer : public OdGiBaseVectorizer
{
public:
  std::vector<std::pair<OdDbStub*, OdString>> m_seen;
  // Takes the id from the effective traits and the file name from the resolved cache. The two must
  // describe the same material, which the comparison with resolvedMaterialId() checks before the
  // pair is stored.
  void onTraitsModified() override
  {
    const OdDbStub* material = effectiveTraits().m_material;
    EXPECT_EQ(material, resolvedMaterialId());
    m_seen.emplace_back(effectiveTraits().m_material, resolvedMaterialCache().data().m_diffuseMap.sourceFileName());
  }
};

// Holds a pass that is already open when a test body starts. The context and the records are
// declared before the vectorizer, so they are destroyed after it.
class MaterialCaches : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdStaticRxObject<RecordsContext> m_context;
  OdStaticRxObject<Material> m_byLayer, m_byBlock, m_oak, m_slate;
  OdStaticRxObject<Layer> m_layer;
  MaterialVectorizer m_v;
  RecordingSink m_sink;
  void SetUp() override
  {
    add(m_byLayer, 1, "bylayer.png", OdGiMaterialTraits::kByLayer);
    add(m_byBlock, 2, "byblock.png", OdGiMaterialTraits::kByBlock);
    add(m_oak, 3, "oak.png", 0);
    add(m_slate, 4, "slate.png", 0);
    m_layer.m_id = stub(20);
    // The layer's material is 4, slate, so an entity with by-layer material 1 ends up with
    // slate.png and not with bylayer.png.
    m_layer.m_material = stub(4);
    m_context.m_records[stub(20)] = &m_layer;
    m_v.setContext(&m_context);
    m_v.output().setDestination(m_sink);
    // Comes last, when the context and the destination are set; a test that needs a second pass
    // has to finish this one first.
    m_v.startVectorization();
  }
  // Registers the record under the same id that it answers itself. The map keeps the address of
  // the fixture's member.
  void add(Material& m, int id, const char* file, OdUInt32 flags)
  {
    m.m_id = stub(id);
    m.m_file = file;
    m.m_flags = flags;
    m_context.m_records[stub(id)] = &m;
  }
};

// Draws one entity, or a nested pair, for a row and compares the first reported primitive. For row
// {1, 2, 4} the outer entity is by layer and gets material 4 from layer 20; the nested one is by
// block and takes the outer's result, so slate.png is expected.
TEST_F(MaterialCaches, EffectiveMaterialAndItsDataByLayerByBlockAndDirect)
{
  struct Row
  {
    int material;      // of the drawn entity
    int inner;         // of an entity nested in it as in a block reference (0: none)
    int resolved;      // of the last primitive (the nested entity's when there is one)
    const char* file;
  };
  const Row rows[] = {
      {3, 0, 3, "oak.png"},       // set directly
      {1, 0, 4, "slate.png"},     // by layer: the layer's material
      {3, 2, 3, "oak.png"},       // by block inside a reference: the reference's
      {1, 2, 4, "slate.png"},     // by block inside a by-layer reference: the layer's
      {2, 0, 2, "byblock.png"},   // by block outside a block: stays itself
  };
  for (const Row& row : rows) {
    // Fresh entities for a row keep the compound flag and the inner pointer of an earlier row from
    // carrying over.
    OdStaticRxObject<Entity> outer, inner;
    outer.m_material = stub(row.material);
    if (row.inner) {
      inner.m_material = stub(row.inner);
      // Marks the outer entity as a block reference, the thing a by-block material of the nested
      // entity refers to.
      outer.m_flags |= kDrawableIsCompoundObject;
      outer.m_inner = &inner;
    }
    m_v.m_seen.clear();
    m_v.draw(&outer);
    // Has to stop the test, since front() below needs at least one entry.
    ASSERT_FALSE(m_v.m_seen.empty()) << row.material;
    EXPECT_EQ(stub(row.resolved), m_v.m_seen.front().first) << row.material << " " << row.inner;
    EXPECT_EQ(OdString(row.file), m_v.m_seen.front().second) << row.material << " " << row.inner;
  }
}

// Draws a by-layer and a directly set material in turn and counts openings. Record 1 is kept
// because of its by-layer flag and record 4 because it was resolved through the layer, while
// record 3 is neither and is opened in all four rounds.
TEST_F(MaterialCaches, ByLayerAndResolvedMaterialsOpenOncePerPassOthersEachTime)
{
  OdStaticRxObject<Entity> byLayer, direct;
  byLayer.m_material = stub(1);
  direct.m_material = stub(3);
  // Alternating makes the effective material change between 4 and 3 from draw to draw, so the
  // count for 3 does not come from one unchanged material.
  for (int i = 0; i < 4; ++i) {
    m_v.draw(&byLayer);
    m_v.draw(&direct);
  }
  EXPECT_EQ(1, m_context.m_opens[stub(1)]);
  EXPECT_EQ(1, m_context.m_opens[stub(4)]);   // the layer's material, kept as a resolved one
  EXPECT_EQ(4, m_context.m_opens[stub(3)]);
  EXPECT_EQ(1u, m_v.drawableMaterialCache().entryCount());
  EXPECT_EQ(1u, m_v.resolvedMaterialCache().entryCount());
  // The pass ends: both caches are off and empty, and the next pass opens again.
  m_v.finishVectorization();
  EXPECT_EQ(0u, m_v.drawableMaterialCache().entryCount());
  EXPECT_EQ(OdUInt32(OdGiMaterialTraitsCache::kCacheOff), m_v.resolvedMaterialCache().cacheMode());
  EXPECT_EQ(0u, m_v.resolvedMaterialCache().entryCount());
  m_v.startVectorization();
  EXPECT_EQ(OdUInt32(OdGiMaterialTraitsCache::kCacheForced), m_v.drawableMaterialCache().cacheMode());
  // No material is current at the start of a pass, so nothing from the last pass can pass for
  // already resolved.
  EXPECT_EQ(nullptr, m_v.resolvedMaterialId());
  m_v.draw(&byLayer);
  // The context's counter runs on across passes: one opening in the first and one in the second
  // make 2.
  EXPECT_EQ(2, m_context.m_opens[stub(1)]);
}
}  // namespace material_taker_test
