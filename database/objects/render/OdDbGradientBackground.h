// OdDbGradientBackground: a background of three colours from top to bottom, with the horizon, height and rotation. Colours are packed colour values (method byte
// on top); setters store what they are given.
#pragma once
#include "database/objects/render/OdDbBackground.h"

class OdGiDrawableTraits;

class OdDbGradientBackground : public OdDbBackground
{
public:
  KIT_RX_DECLARE(OdDbGradientBackground);

  OdUInt32 colorTop() const;
  void setColorTop(OdUInt32 value);
  OdUInt32 colorMiddle() const;
  void setColorMiddle(OdUInt32 value);
  OdUInt32 colorBottom() const;
  void setColorBottom(OdUInt32 value);
  double horizon() const;
  void setHorizon(double value);
  double height() const;
  void setHeight(double value);
  double rotation() const;
  void setRotation(double value);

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
  explicit OdDbGradientBackground(OdDbObjectImpl* impl);
  ~OdDbGradientBackground() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbGradientBackground> OdDbGradientBackgroundPtr;
