// OdDbMaterial: how surfaces look when rendered: ambient, diffuse and specular colours, six
// texture-map channels and the scalar rendering properties. Materials live in the drawing's
// "ACAD_MATERIAL" dictionary, keyed by their names.
#pragma once
#include "database/objects/OdDbObject.h"
#include "graphics/gi/OdGiMaterialMap.h"
#include "runtime/gi/OdGiMaterialColor.h"

class OdGiDrawableTraits;

class OdDbMaterial : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbMaterial);

  // Renames the material and its dictionary entry; eInvalidKey (38) when the owning dictionary
  // holds the name already (any letter case) or refuses it, the material keeping its name.
  OdResult setName(const OdString& name);
  OdString name() const;
  void setDescription(const OdString& description);
  OdString description() const;

  void setAmbient(const OdGiMaterialColor& color);
  OdGiMaterialColor ambient() const;
  // The channel setters store the map as the working map and as the map files keep.
  void setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map);
  void diffuse(OdGiMaterialColor& color, OdGiMaterialMap& map) const;
  void setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor);
  void specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& glossFactor) const;
  void setReflection(const OdGiMaterialMap& map);
  void reflection(OdGiMaterialMap& map) const;
  void setOpacity(double percentage, const OdGiMaterialMap& map);
  void opacity(double& percentage, OdGiMaterialMap& map) const;
  void setBump(const OdGiMaterialMap& map);
  void bump(OdGiMaterialMap& map) const;
  void setRefraction(double index, const OdGiMaterialMap& map);
  void refraction(double& index, OdGiMaterialMap& map) const;

  double translucence() const;
  void setTranslucence(double value);
  double selfIllumination() const;
  void setSelfIllumination(double value);
  double reflectivity() const;
  void setReflectivity(double value);
  OdInt32 illuminationModel() const;
  void setIlluminationModel(OdInt32 model);
  OdInt32 channelFlags() const;
  void setChannelFlags(OdInt32 flags);
  OdInt32 mode() const;
  void setMode(OdInt32 mode);
  double glossFactor() const;
  void setGlossFactor(double factor);

  // The advanced properties: each setter also marks the material as having them (its files
  // then keep them in an "ADVMATERIAL" xrecord).
  double colorBleedScale() const;
  void setColorBleedScale(double scale);
  double indirectBumpScale() const;
  void setIndirectBumpScale(double scale);
  double reflectanceScale() const;
  void setReflectanceScale(double scale);
  double transmittanceScale() const;
  void setTransmittanceScale(double scale);
  bool twoSided() const;
  void setTwoSided(bool twoSided);
  OdInt32 luminanceMode() const;
  void setLuminanceMode(OdInt32 mode);
  double luminance() const;
  void setLuminance(double luminance);
  bool isAnonymous() const;
  void setAnonymous(bool anonymous);
  OdInt32 globalIllumination() const;
  void setGlobalIllumination(OdInt32 mode);
  OdInt32 finalGather() const;
  void setFinalGather(OdInt32 mode);

  // Flags 0x200 for the drawing's ByBlock material and 0x400 for its ByLayer material (both
  // made when missing); material traits get every colour, map and property of the material.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  // File filers carry the maps in the form the file holds; other filers (copy, undo, clone)
  // carry the working maps, both tiling directions, every texture and the advanced block.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // The current material of its drawing (CMATERIAL) refuses to be erased (116).
  OdResult subErase(bool erasing) override;
  explicit OdDbMaterial(OdDbObjectImpl* impl);
  ~OdDbMaterial() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMaterial> OdDbMaterialPtr;


// The default materials of a drawing: "ACAD_MATERIAL" of the named-objects dictionary (made
// when missing) with "ByLayer", "ByBlock" and "Global" (each made when missing), their ids
// kept by the database. With setCurrent, CMATERIAL becomes the "ByLayer" material.
void odDbEnsureDefaultMaterials(OdDbDatabase* database, bool setCurrent = false);
// Whether the drawing's materials are only the defaults that its read made, with their
// dictionary, because the file held none: a save to R13 or R14, whose own files hold no
// materials, leaves them out, so that such a file saved as its release gives back what it held.
bool odDbOnlyReadMadeDefaultMaterials(OdDbDatabase* database);
