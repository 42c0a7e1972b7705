// OdGiMaterialMap: one texture map of a material: where its image comes from (the scene, a
// file or a procedural texture), how strongly it blends and how it is projected.
#pragma once
#include "graphics/gi/OdGiMapperData.h"
#include "runtime/OdString.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiMaterialMap
{
public:
  enum Source { kScene = 0, kFile = 1, kProcedural = 2 };

  OdInt32 source() const { return m_source; }
  void setSource(OdInt32 source) { m_source = source; }
  const OdString& sourceFileName() const { return m_fileName; }
  void setSourceFileName(const OdString& name) { m_fileName = name; }
  double blendFactor() const { return m_blendFactor; }
  void setBlendFactor(double factor) { m_blendFactor = factor; }
  const OdGiMapperData& mapper() const { return m_mapper; }
  OdGiMapperData& mapper() { return m_mapper; }
  void setMapper(const OdGiMapperData& mapper) { m_mapper = mapper; }
  // The texture with a new reference (null for none); setTexture keeps a reference (null clears).
  OdGiMaterialTexturePtr texture() const { return m_texture; }
  void setTexture(OdGiMaterialTexture* texture) { m_texture = texture; }

  bool operator==(const OdGiMaterialMap& other) const
  {
    const bool sameTexture = m_texture.isNull() ? other.m_texture.isNull()
                                                : (!other.m_texture.isNull() && m_texture->equals(other.m_texture.get()));
    return m_source == other.m_source && m_fileName == other.m_fileName && m_blendFactor == other.m_blendFactor &&
           m_mapper == other.m_mapper && sameTexture;
  }
  bool operator!=(const OdGiMaterialMap& other) const { return !(*this == other); }

private:
  OdInt32 m_source = kFile;
  OdString m_fileName;
  double m_blendFactor = 1.0;
  OdGiMapperData m_mapper;
  OdGiMaterialTexturePtr m_texture;
};
