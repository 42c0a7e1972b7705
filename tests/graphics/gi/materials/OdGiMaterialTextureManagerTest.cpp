// The material texture cache: which keys each caching mode takes, maps keyed by file name or
// texture object, the loader hook, equal keys sharing one pair, removal by identity.
#include <gtest/gtest.h>
#include "graphics/gi/materials/OdGiMaterialTextureManager.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiImageFileTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
namespace textureManagerTestFile
{
class CountingLoader : public OdGiMaterialTextureManager::Loader
{
public:
  int loads = 0;
  bool canLoad(OdGiMaterialTexturePtr) override { return true; }
  OdGiMaterialTextureDataPtr loadTextureData(OdGiMaterialTextureData::DeviceData, OdRxClass*, OdGiContext*,
                                             OdGiMaterialTextureEntry*, OdGiMaterialTexturePtr) override
  {
    ++loads;
    return madeByClass<OdGiDefaultMaterialTextureDataImpl>();
  }
};

TEST(MaterialTextureManager, EachModeTakesItsKeysAndTheLoaderFillsTheCache)
{
  GraphicsKitScope kit;
  OdGiMaterialTextureManagerPtr manager = madeByClass<OdGiMaterialTextureManager>();
  ASSERT_FALSE(manager.isNull());
  EXPECT_EQ(0, manager->cachingMode());
  OdGiMaterialTexturePtr wood(madeByClass<OdGiWoodTexture>().get());
  OdRxObjectPtr first(madeByClass<OdGiDefaultMaterialTextureDataImpl>().get());
  OdRxObjectPtr second(madeByClass<OdGiDefaultMaterialTextureDataImpl>().get());
  // Mode 0: a wood texture is no key; a file name is.
  manager->storeByTexture(wood, first.get());
  EXPECT_TRUE(manager->findByTexture(wood).isNull());
  manager->storeByFileName(OD_T("a.png"), first.get());
  manager->storeByFileName(OD_T("a.png"), second.get());
  EXPECT_EQ(second.get(), manager->findByFileName(OD_T("a.png")).get()) << "one pair, the second data";
  EXPECT_FALSE(manager->containsData(first.get()));
  EXPECT_TRUE(manager->findByFileName(OD_T("A.png")).isNull()) << "names differ by case";
  // A file map that also carries a texture object: by file name in mode 0, by texture in mode 1.
  OdGiMaterialMap map;
  map.setSource(OdGiMaterialMap::kFile);
  map.setSourceFileName(OD_T("a.png"));
  map.setTexture(wood.get());
  EXPECT_EQ(second.get(), manager->findByMaterialMap(map).get());
  manager->setCachingMode(1);
  EXPECT_TRUE(manager->findByMaterialMap(map).isNull());
  manager->storeByMaterialMap(map, first.get());
  EXPECT_EQ(first.get(), manager->findByTexture(wood).get());
  // A map of source 0 is never found.
  map.setSource(OdGiMaterialMap::kScene);
  EXPECT_TRUE(manager->findByMaterialMap(map).isNull());
  // Removal by identity keeps the rest.
  OdRxObjectPtr other(madeByClass<OdGiDefaultMaterialTextureDataImpl>().get());
  manager->removeData(other.get());
  EXPECT_TRUE(manager->containsData(second.get()));
  manager->removeData(second.get());
  EXPECT_FALSE(manager->containsData(second.get()));
  EXPECT_TRUE(manager->containsData(first.get()));

  // The loader hook: loaded once and stored; in mode 2 asked every time and nothing stored.
  OdSmartPtr<CountingLoader> loader = OdRxObjectImpl<CountingLoader>::createObject();
  manager->setLoader(loader.get());
  EXPECT_EQ(loader.get(), manager->loader().get());
  const OdGiMaterialTextureData::DeviceData device;
  OdRxObjectPtr loaded = manager->loadByFileName(device, nullptr, nullptr, nullptr, OD_T("b.png"));
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(loaded.get(), manager->loadByFileName(device, nullptr, nullptr, nullptr, OD_T("b.png")).get());
  EXPECT_EQ(1, loader->loads);
  manager->setCachingMode(2);
  manager->clear();
  manager->loadByFileName(device, nullptr, nullptr, nullptr, OD_T("b.png"));
  manager->loadByFileName(device, nullptr, nullptr, nullptr, OD_T("b.png"));
  EXPECT_EQ(3, loader->loads);
  manager->setCachingMode(1);
  EXPECT_TRUE(manager->findByFileName(OD_T("b.png")).isNull()) << "nothing was stored in mode 2";
  manager->setLoader(nullptr);
}
}  // namespace textureManagerTestFile
}  // namespace
