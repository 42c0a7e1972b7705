// OdDbRenderEnvironment: the fog and environment-image options of a drawing's rendering.
// Densities and distances are percentages 0 to 100, near not above far.
#pragma once
#include "database/objects/OdDbObject.h"

class OdGiDrawableTraits;

class OdDbRenderEnvironment : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRenderEnvironment);

  bool fogEnabled() const;
  void setFogEnabled(bool enabled);
  bool fogBackgroundEnabled() const;
  void setFogBackgroundEnabled(bool enabled);
  // The packed colour value (method byte included); files keep only red, green and blue.
  OdUInt32 fogColor() const;
  void setFogColor(OdUInt32 color);
  void fogDensity(double& nearPercent, double& farPercent) const;
  OdResult setFogDensity(double nearPercent, double farPercent);
  void distances(double& nearPercent, double& farPercent) const;
  OdResult setDistances(double nearPercent, double farPercent);
  bool environmentImageEnabled() const;
  void setEnvironmentImageEnabled(bool enabled);
  OdString environmentImageFileName() const;
  OdResult setEnvironmentImageFileName(const OdString& fileName);

  // Hands fog settings and the environment image (a new image-file texture of the file name
  // when enabled, else null) to render-environment traits; other traits get nothing. 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbRenderEnvironment(OdDbObjectImpl* impl);
  ~OdDbRenderEnvironment() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRenderEnvironment> OdDbRenderEnvironmentPtr;
