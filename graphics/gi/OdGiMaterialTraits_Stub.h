// OdGiMaterialTraits_Stub: material traits that keep nothing but whether a material property
// was set (touched). The graphics model hands it, inside its node-kind probe, to a drawable that
// asks its traits for material traits. Not registered: its class is OdGiMaterialTraits.
#pragma once
#include "graphics/gi/OdGiMaterialTraits.h"

class OdGiMaterialTraits_Stub : public OdGiMaterialTraits
{
public:
  bool touched() const { return m_touched; }

  void setAmbient(const OdGiMaterialColor&) override { m_touched = true; }
  void setDiffuse(const OdGiMaterialColor&, const OdGiMaterialMap&) override { m_touched = true; }
  void setSpecular(const OdGiMaterialColor&, const OdGiMaterialMap&, double) override { m_touched = true; }
  void setReflection(const OdGiMaterialMap&) override { m_touched = true; }
  void setOpacity(double, const OdGiMaterialMap&) override { m_touched = true; }
  void setBump(const OdGiMaterialMap&) override { m_touched = true; }
  void setRefraction(double, const OdGiMaterialMap&) override { m_touched = true; }
  void setTranslucence(double) override { m_touched = true; }
  void setSelfIllumination(double) override { m_touched = true; }
  void setReflectivity(double) override { m_touched = true; }
  void setMode(OdInt32) override { m_touched = true; }
  void setChannelFlags(OdInt32) override { m_touched = true; }
  void setIlluminationModel(OdInt32) override { m_touched = true; }
  void setColorBleedScale(double) override { m_touched = true; }
  void setIndirectBumpScale(double) override { m_touched = true; }
  void setReflectanceScale(double) override { m_touched = true; }
  void setTransmittanceScale(double) override { m_touched = true; }
  void setTwoSided(bool) override { m_touched = true; }
  void setLuminanceMode(OdInt32) override { m_touched = true; }
  void setLuminance(double) override { m_touched = true; }
  void setNormalMap(const OdGiMaterialMap&, OdInt32, double) override { m_touched = true; }
  void setGlobalIllumination(OdInt32) override { m_touched = true; }
  void setFinalGather(OdInt32) override { m_touched = true; }

private:
  bool m_touched = false;
};
