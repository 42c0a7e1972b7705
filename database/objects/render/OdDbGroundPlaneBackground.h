// OdDbGroundPlaneBackground: a background of sky, underground and ground-plane colours. Colours are packed colour values (method byte
// on top); setters store what they are given.
#pragma once
#include "database/objects/render/OdDbBackground.h"

class OdGiDrawableTraits;

class OdDbGroundPlaneBackground : public OdDbBackground
{
public:
  KIT_RX_DECLARE(OdDbGroundPlaneBackground);

  OdUInt32 colorSkyZenith() const;
  void setColorSkyZenith(OdUInt32 value);
  OdUInt32 colorSkyHorizon() const;
  void setColorSkyHorizon(OdUInt32 value);
  OdUInt32 colorUndergroundHorizon() const;
  void setColorUndergroundHorizon(OdUInt32 value);
  OdUInt32 colorUndergroundAzimuth() const;
  void setColorUndergroundAzimuth(OdUInt32 value);
  OdUInt32 colorGroundPlaneNear() const;
  void setColorGroundPlaneNear(OdUInt32 value);
  OdUInt32 colorGroundPlaneFar() const;
  void setColorGroundPlaneFar(OdUInt32 value);

  // DWG: a class version above 1 answers eMakeMeProxy. DXF: the groups in their order, another
  // group ends the read with eBadDxfSequence. A colour of an unknown method reads as
  // eInvalidInput (the field keeps its default).
  // The kind's background traits get every field in field order; other traits get nothing.
  // Answers 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbGroundPlaneBackground(OdDbObjectImpl* impl);
  ~OdDbGroundPlaneBackground() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbGroundPlaneBackground> OdDbGroundPlaneBackgroundPtr;
