// The material texture cache.
#include "graphics/gi/materials/OdGiMaterialTextureManager.h"
#include <utility>
#include <vector>
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiImageFileTexture.h"

namespace
{
// Answers lookups for texture data from a flat list of texture and data pairs, searched by the
// textures' own equality. Finding, loading and storing funnel into their texture forms: a file
// name becomes an image file texture, and a material map is reduced to its texture or its file
// name. Loading searches the list first, then asks the installed loader and stores what it
// returns. The caching mode decides which textures may be keys and is checked on each lookup and
// store.
class OdGiMaterialTextureManagerImpl : public OdGiMaterialTextureManager
{
public:
  // Changing the mode leaves the stored pairs alone: data stored in mode 1 is hidden while the
  // mode is 2 and found again after a return to 1. The value is kept as given, so after
  // setCachingMode(7) cachingMode() returns 7 although mode() yields 0.
  void setCachingMode(OdInt32 mode) override { m_mode = mode; }
  OdInt32 cachingMode() const override { return m_mode; }
  void setLoader(Loader* loader) override { m_loader = loader; }
  LoaderPtr loader() const override { return m_loader; }
  OdRxObjectPtr findByFileName(const OdString& fileName) const override
  {
    // Tested before the key is made, so that with caching off no texture object is created and
    // fileKey cannot throw.
    if (mode() == kNoCaching) return OdRxObjectPtr();
    return findByTexture(fileKey(fileName));
  }
  OdRxObjectPtr findByTexture(OdGiMaterialTexturePtr texture) const override
  {
    if (!accepts(texture)) return OdRxObjectPtr();
    for (const Pair& pair : m_pairs)
      if (pair.first->equals(texture.get())) return pair.second;
    return OdRxObjectPtr();
  }
  OdRxObjectPtr findByMaterialMap(const OdGiMaterialMap& map) const override
  {
    if (map.source() != OdGiMaterialMap::kFile && map.source() != OdGiMaterialMap::kProcedural) return OdRxObjectPtr();
    // The texture object counts only in mode 1. In mode 0 a file map goes by its file name even
    // when it carries a texture, and a procedural map finds nothing.
    if (!map.texture().isNull() && mode() == kAllTextures) return findByTexture(map.texture());
    if (map.source() == OdGiMaterialMap::kFile && !map.sourceFileName().isEmpty() && mode() != kNoCaching)
      return findByFileName(map.sourceFileName());
    return OdRxObjectPtr();
  }
  OdRxObjectPtr loadByFileName(OdGiMaterialTextureData::DeviceData deviceData, OdRxClass* dataClass,
                               OdGiContext* context, OdGiMaterialTextureEntry* entry,
                               const OdString& fileName) override
  {
    return loadByTexture(deviceData, dataClass, context, entry, fileKey(fileName));
  }
  OdRxObjectPtr loadByTexture(OdGiMaterialTextureData::DeviceData deviceData, OdRxClass* dataClass,
                              OdGiContext* context, OdGiMaterialTextureEntry* entry,
                              OdGiMaterialTexturePtr texture) override
  {
    OdRxObjectPtr found = findByTexture(texture);
    if (!found.isNull()) return found;
    // The loader is asked in every caching mode, so with caching off each call loads afresh.
    if (m_loader.isNull() || !m_loader->canLoad(texture)) return OdRxObjectPtr();
    OdRxObjectPtr loaded(m_loader->loadTextureData(deviceData, dataClass, context, entry, texture).get());
    // storeByTexture applies the mode itself: in mode 0, data loaded for a texture that is not an
    // image file texture is returned but not kept.
    if (!loaded.isNull()) storeByTexture(texture, loaded.get());
    return loaded;
  }
  OdRxObjectPtr loadByMaterialMap(OdGiMaterialTextureData::DeviceData deviceData, OdRxClass* dataClass,
                                  OdGiContext* context, OdGiMaterialTextureEntry* entry,
                                  const OdGiMaterialMap& map) override
  {
    if (map.source() != OdGiMaterialMap::kFile && map.source() != OdGiMaterialMap::kProcedural) return OdRxObjectPtr();
    // Unlike findByMaterialMap, this does not consult the mode: a texture in the map wins over the
    // file name even in mode 0.
    if (!map.texture().isNull()) return loadByTexture(deviceData, dataClass, context, entry, map.texture());
    if (map.source() == OdGiMaterialMap::kFile && !map.sourceFileName().isEmpty())
      return loadByFileName(deviceData, dataClass, context, entry, map.sourceFileName());
    return OdRxObjectPtr();
  }
  void storeByFileName(const OdString& fileName, OdRxObject* data) override
  {
    if (mode() != kNoCaching) storeByTexture(fileKey(fileName), data);
  }
  void storeByTexture(OdGiMaterialTexturePtr texture, OdRxObject* data) override
  {
    if (!accepts(texture)) return;
    for (Pair& pair : m_pairs)
      if (pair.first->equals(texture.get())) {
        // Replacing in place avoids a second pair for an equal texture, so a search can stop at
        // its first match.
        pair.second = data;
        return;
      }
    m_pairs.emplace_back(texture, OdRxObjectPtr(data));
  }
  void storeByMaterialMap(const OdGiMaterialMap& map, OdRxObject* data) override
  {
    if (map.source() != OdGiMaterialMap::kFile && map.source() != OdGiMaterialMap::kProcedural) return;
    if (!map.texture().isNull() && mode() == kAllTextures)
      storeByTexture(map.texture(), data);
    else if (map.source() == OdGiMaterialMap::kFile && !map.sourceFileName().isEmpty() && mode() != kNoCaching)
      storeByFileName(map.sourceFileName(), data);
  }
  bool containsData(const OdRxObject* data) const override
  {
    for (const Pair& pair : m_pairs)
      if (pair.second.get() == data) return true;
    return false;
  }
  void removeData(const OdRxObject* data) override
  {
    for (auto it = m_pairs.begin(); it != m_pairs.end(); ++it)
      if (it->second.get() == data) {
        // erase invalidates the iterator, so the loop must end here; one call takes out one pair.
        m_pairs.erase(it);
        return;
      }
  }
  void clear() override { m_pairs.clear(); }

private:
  typedef std::pair<OdGiMaterialTexturePtr, OdRxObjectPtr> Pair;
  // Modes other than 1 and 2 behave as 0.
  OdInt32 mode() const { return m_mode == kAllTextures || m_mode == kNoCaching ? m_mode : kImageFilesOnly; }
  bool accepts(const OdGiMaterialTexturePtr& texture) const
  {
    if (texture.isNull() || mode() == kNoCaching) return false;
    // In mode 0 the class decides: the cast gives null for a texture that is not an image file
    // texture.
    return mode() == kAllTextures || !OdGiImageFileTexture::castFrom(texture.get()).isNull();
  }
  // An image file texture of the name, made through its class.
  static OdGiMaterialTexturePtr fileKey(const OdString& fileName)
  {
    OdRxClass* cls = OdGiImageFileTexture::desc();
    OdGiImageFileTexturePtr key = cls ? OdGiImageFileTexture::castFrom(cls->createInstance().get()) : OdGiImageFileTexturePtr();
    // Without the class no key can be built, so the file name calls throw instead of reporting a
    // miss.
    if (key.isNull()) throw OdError(eNotInitializedYet);
    key->setSourceFileName(fileName);
    return OdGiMaterialTexturePtr(key.get());
  }

  OdInt32 m_mode = kImageFilesOnly;
  LoaderPtr m_loader;
  std::vector<Pair> m_pairs;
};

OdRxObjectPtr createManager()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiMaterialTextureManagerImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiMaterialTextureManager, OdRxObject, createManager);
