// A material hands its colours, maps and properties to material traits in their order and
// marks the drawing's ByBlock and ByLayer materials; the drawing's default materials are made
// when they are asked for and missing.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "graphics/gi/OdGiMaterialTraits.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace materialTraitsTestFile
{
// Each call as its name, with the values a test looks at.
class RecordingMaterialTraits : public OdGiMaterialTraits
{
public:
  std::vector<std::string> calls;
  double gloss = 0, luminance = 0, opacity = 0;
  OdString diffuseFile;
  bool twoSided = true;

  void setAmbient(const OdGiMaterialColor&) override { calls.push_back("ambient"); }
  void setDiffuse(const OdGiMaterialColor&, const OdGiMaterialMap& map) override
  {
    calls.push_back("diffuse");
    diffuseFile = map.sourceFileName();
  }
  void setSpecular(const OdGiMaterialColor&, const OdGiMaterialMap&, double glossFactor) override
  {
    calls.push_back("specular");
    gloss = glossFactor;
  }
  void setReflection(const OdGiMaterialMap&) override { calls.push_back("reflection"); }
  void setOpacity(double percentage, const OdGiMaterialMap&) override
  {
    calls.push_back("opacity");
    opacity = percentage;
  }
  void setBump(const OdGiMaterialMap&) override { calls.push_back("bump"); }
  void setRefraction(double, const OdGiMaterialMap&) override { calls.push_back("refraction"); }
  void setTranslucence(double) override { calls.push_back("translucence"); }
  void setSelfIllumination(double) override { calls.push_back("selfIllumination"); }
  void setReflectivity(double) override { calls.push_back("reflectivity"); }
  void setMode(OdInt32) override { calls.push_back("mode"); }
  void setChannelFlags(OdInt32) override { calls.push_back("channelFlags"); }
  void setIlluminationModel(OdInt32) override { calls.push_back("illuminationModel"); }
  void setColorBleedScale(double) override { calls.push_back("colorBleedScale"); }
  void setIndirectBumpScale(double) override { calls.push_back("indirectBumpScale"); }
  void setReflectanceScale(double) override { calls.push_back("reflectanceScale"); }
  void setTransmittanceScale(double) override { calls.push_back("transmittanceScale"); }
  void setTwoSided(bool value) override
  {
    calls.push_back("twoSided");
    twoSided = value;
  }
  void setLuminanceMode(OdInt32) override { calls.push_back("luminanceMode"); }
  void setLuminance(double value) override
  {
    calls.push_back("luminance");
    luminance = value;
  }
  void setNormalMap(const OdGiMaterialMap&, OdInt32, double) override { calls.push_back("normalMap"); }
  void setGlobalIllumination(OdInt32) override { calls.push_back("globalIllumination"); }
  void setFinalGather(OdInt32) override { calls.push_back("finalGather"); }
};

class MaterialTraitsTest : public NewDrawingTest
{
};

TEST_F(MaterialTraitsTest, AMaterialGivesEveryPropertyInOrder)
{
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  OdGiMaterialMap map;
  map.setSourceFileName(OD_T("wood.png"));
  material->setDiffuse(OdGiMaterialColor(), map);
  material->setGlossFactor(0.25);
  material->setLuminance(7.5);
  material->setTwoSided(false);

  OdStaticRxObject<RecordingMaterialTraits> traits;
  EXPECT_EQ(0u, material->setAttributes(&traits));
  const std::vector<std::string> order = {
      "ambient", "diffuse", "specular", "reflection", "opacity", "bump", "refraction", "translucence",
      "selfIllumination", "reflectivity", "mode", "channelFlags", "illuminationModel", "colorBleedScale",
      "indirectBumpScale", "reflectanceScale", "transmittanceScale", "twoSided", "luminanceMode", "luminance",
      "normalMap", "globalIllumination", "finalGather"};
  EXPECT_EQ(order, traits.calls);
  EXPECT_EQ(OdString(OD_T("wood.png")), traits.diffuseFile);
  EXPECT_EQ(0.25, traits.gloss);
  EXPECT_EQ(7.5, traits.luminance);
  EXPECT_EQ(1.0, traits.opacity);
  EXPECT_FALSE(traits.twoSided);

  // Other traits get nothing.
  OdStaticRxObject<OdGiDrawableTraits> plain;
  EXPECT_EQ(0u, material->setAttributes(&plain));
}

TEST_F(MaterialTraitsTest, TheDrawingsByBlockAndByLayerMaterialsAreMarked)
{
  OdStaticRxObject<RecordingMaterialTraits> traits;
  const struct
  {
    OdDbObjectId id;
    OdUInt32 flags;
  } cases[] = {{database->byBlockMaterial(), OdGiMaterialTraits::kByBlock},
               {database->byLayerMaterial(), OdGiMaterialTraits::kByLayer},
               {database->globalMaterial(), 0u}};
  for (const auto& c : cases) {
    OdDbMaterialPtr material = OdDbMaterial::castFrom(c.id.openObject().get());
    ASSERT_FALSE(material.isNull());
    EXPECT_EQ(c.flags, material->setAttributes(&traits)) << material->name().c_str();
  }
  EXPECT_EQ(database->byLayerMaterial(), database->currentMaterial());
}

TEST_F(MaterialTraitsTest, AnErasedDefaultMaterialIsMadeAgainWhenAskedFor)
{
  const OdDbObjectId byBlock = database->byBlockMaterial();
  ASSERT_FALSE(byBlock.isNull());
  {
    OdDbObjectPtr material = byBlock.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, material->erase());
  }
  // The held id stays as it is until the material is asked for.
  EXPECT_EQ(byBlock, database->getMaterialByBlockId());
  const OdDbObjectId made = database->byBlockMaterial();
  EXPECT_NE(byBlock, made);
  EXPECT_FALSE(made.isErased());
  OdDbMaterialPtr material = OdDbMaterial::castFrom(made.openObject().get());
  ASSERT_FALSE(material.isNull());
  EXPECT_EQ(OdString(OD_T("ByBlock")), material->name());
  EXPECT_EQ(made, database->byBlockMaterial());
}
}  // namespace materialTraitsTestFile
}  // namespace
