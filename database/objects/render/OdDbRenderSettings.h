// OdDbRenderSettings: a named set of rendering options kept in the drawing (the render flags,
// a preview image and the set's place in a list of sets). It draws nothing; saves to R12 drop
// it, and DXF saves to R13 and R14 keep it as a proxy when the host keeps round-trip data.
#pragma once
#include "database/objects/OdDbObject.h"

class OdGiDrawableTraits;

class OdDbRenderSettings : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRenderSettings);

  OdString name() const;
  OdResult setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);
  OdInt32 displayIndex() const;
  void setDisplayIndex(OdInt32 index);
  bool materialsEnabled() const;
  void setMaterialsEnabled(bool enabled);
  bool textureSampling() const;
  void setTextureSampling(bool enabled);
  bool backFacesEnabled() const;
  void setBackFacesEnabled(bool enabled);
  bool shadowsEnabled() const;
  void setShadowsEnabled(bool enabled);
  OdString previewImageFileName() const;
  OdResult setPreviewImageFileName(const OdString& fileName);
  // A flag that is never filed.
  bool transientFlag() const;
  void setTransientFlag(bool on);

  // Every field but the data version; texts compared exactly (letter case counts).
  virtual bool operator==(const OdDbRenderSettings& other) const;

  // Render-settings traits get the four render flags, the never-filed flag and the metres per
  // drawing unit (1.0 for a drawing without units); other traits get nothing. Answers 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbRenderSettings(OdDbObjectImpl* impl);
  ~OdDbRenderSettings() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRenderSettings> OdDbRenderSettingsPtr;
