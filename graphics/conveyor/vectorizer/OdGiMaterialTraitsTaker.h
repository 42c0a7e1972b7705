// OdGiMaterialTraitsTaker: what a material record is handed when the vectorizer needs its data.
// Each setter stores into the current record and each getter answers from it. It lives inside
// the vectorizer's material caches and is not reference counted.
#pragma once
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsData.h"
#include "graphics/gi/OdGiMaterialTraits.h"

// Collects what a material writes about itself into one value record and reads it back channel by
// channel. A material drawable receives the object through drawableTraits() and calls the setters
// during its set-attributes operation; afterwards the getters, or data() as a whole, give the
// result. All state is the single record, so the object holds one material at a time.
// OdGiTraitsCache derives from such a taker and copies the record out to, or in from, its entries.
class OdGiMaterialTraitsTaker : public OdGiMaterialTraits
{
public:
  // Before a setter runs, the getters answer the record's defaults: for example twoSided() is
  // true, channelFlags() is 1 and the four scales are 100.0.
  OdGiMaterialTraitsTaker() = default;
  // The taker is handed out by address, so it stays one object; to keep a material's values, copy
  // the record from data(), as OdGiTraitsCache does for its entries.
  OdGiMaterialTraitsTaker(const OdGiMaterialTraitsTaker&) = delete;
  OdGiMaterialTraitsTaker& operator=(const OdGiMaterialTraitsTaker&) = delete;

  // Both counting calls do nothing, so a smart pointer to the taker neither prolongs nor ends its
  // life. The object that contains it must outlive every such pointer.
  void addRef() override {}
  void release() override {}

  const OdGiMaterialTraitsData& data() const { return m_data; }
  // Gives direct write access past the setters. OdGiTraitsCache hides this with its own data(),
  // which also forgets the current entry; on a cache, write through that one, or a later lookup of
  // the same id would skip the copy and keep the changed values.
  OdGiMaterialTraitsData& data() { return m_data; }
  // The interface a material record is handed.
  OdGiDrawableTraits* drawableTraits() { return static_cast<OdGiMaterialTraits*>(this); }

  void setAmbient(const OdGiMaterialColor& color) override { m_data.m_ambient = color; }
  void ambient(OdGiMaterialColor& color) const { color = m_data.m_ambient; }
  void setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map) override;
  void diffuse(OdGiMaterialColor& color, OdGiMaterialMap& map) const;
  void setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor) override;
  void specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& glossFactor) const;
  // The reflection channel holds a map only; reflectivity is a separate number with its own
  // setter, and setting one does not change the other.
  void setReflection(const OdGiMaterialMap& map) override { m_data.m_reflectionMap = map; }
  void reflection(OdGiMaterialMap& map) const { map = m_data.m_reflectionMap; }
  void setOpacity(double percentage, const OdGiMaterialMap& map) override;
  void opacity(double& percentage, OdGiMaterialMap& map) const;
  void setBump(const OdGiMaterialMap& map) override { m_data.m_bumpMap = map; }
  void bump(OdGiMaterialMap& map) const { map = m_data.m_bumpMap; }
  void setRefraction(double index, const OdGiMaterialMap& map) override;
  void refraction(double& index, OdGiMaterialMap& map) const;
  void setTranslucence(double value) override { m_data.m_translucence = value; }
  double translucence() const { return m_data.m_translucence; }
  void setSelfIllumination(double value) override { m_data.m_selfIllumination = value; }
  double selfIllumination() const { return m_data.m_selfIllumination; }
  void setReflectivity(double value) override { m_data.m_reflectivity = value; }
  double reflectivity() const { return m_data.m_reflectivity; }
  void setMode(OdInt32 mode) override { m_data.m_mode = mode; }
  OdInt32 mode() const { return m_data.m_mode; }
  // The flags replace the whole word and are not merged: after the default 1, passing 2 leaves 2,
  // not 3.
  void setChannelFlags(OdInt32 flags) override { m_data.m_channelFlags = flags; }
  OdInt32 channelFlags() const { return m_data.m_channelFlags; }
  void setIlluminationModel(OdInt32 model) override { m_data.m_illuminationModel = model; }
  OdInt32 illuminationModel() const { return m_data.m_illuminationModel; }
  void setColorBleedScale(double scale) override { m_data.m_colorBleedScale = scale; }
  double colorBleedScale() const { return m_data.m_colorBleedScale; }
  void setIndirectBumpScale(double scale) override { m_data.m_indirectBumpScale = scale; }
  double indirectBumpScale() const { return m_data.m_indirectBumpScale; }
  void setReflectanceScale(double scale) override { m_data.m_reflectanceScale = scale; }
  double reflectanceScale() const { return m_data.m_reflectanceScale; }
  void setTransmittanceScale(double scale) override { m_data.m_transmittanceScale = scale; }
  double transmittanceScale() const { return m_data.m_transmittanceScale; }
  // The record keeps this as an integer, so the setter writes exactly 1 or 0, while the getter
  // accepts any nonzero value as true.
  void setTwoSided(bool twoSided) override { m_data.m_twoSided = twoSided ? 1 : 0; }
  bool twoSided() const { return m_data.m_twoSided != 0; }
  void setLuminanceMode(OdInt32 mode) override { m_data.m_luminanceMode = mode; }
  OdInt32 luminanceMode() const { return m_data.m_luminanceMode; }
  void setLuminance(double value) override { m_data.m_luminance = value; }
  double luminance() const { return m_data.m_luminance; }
  void setNormalMap(const OdGiMaterialMap& map, OdInt32 method, double strength) override;
  void normalMap(OdGiMaterialMap& map, OdInt32& method, double& strength) const;
  void setGlobalIllumination(OdInt32 mode) override { m_data.m_globalIllumination = mode; }
  OdInt32 globalIllumination() const { return m_data.m_globalIllumination; }
  void setFinalGather(OdInt32 mode) override { m_data.m_finalGather = mode; }
  OdInt32 finalGather() const { return m_data.m_finalGather; }

private:
  OdGiMaterialTraitsData m_data;
};
