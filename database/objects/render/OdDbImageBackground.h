// OdDbImageBackground: a background of an image file with its fit, tiling, offsets and scales. Colours are packed colour values (method byte
// on top); setters store what they are given.
#pragma once
#include "database/objects/render/OdDbBackground.h"

class OdGiDrawableTraits;

class OdDbImageBackground : public OdDbBackground
{
public:
  KIT_RX_DECLARE(OdDbImageBackground);

  const OdString& imageFilename() const;
  void setImageFilename(const OdString& value);
  bool fitToScreen() const;
  void setFitToScreen(bool value);
  bool maintainAspectRatio() const;
  void setMaintainAspectRatio(bool value);
  bool useTiling() const;
  void setUseTiling(bool value);
  double xOffset() const;
  void setXOffset(double value);
  double yOffset() const;
  void setYOffset(double value);
  double xScale() const;
  void setXScale(double value);
  double yScale() const;
  void setYScale(double value);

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
  explicit OdDbImageBackground(OdDbObjectImpl* impl);
  ~OdDbImageBackground() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbImageBackground> OdDbImageBackgroundPtr;
