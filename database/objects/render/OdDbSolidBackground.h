// OdDbSolidBackground: a background of a solid colour. Colours are packed colour values (method byte
// on top); setters store what they are given.
#pragma once
#include "database/objects/render/OdDbBackground.h"

class OdGiDrawableTraits;

class OdDbSolidBackground : public OdDbBackground
{
public:
  KIT_RX_DECLARE(OdDbSolidBackground);

  OdUInt32 colorSolid() const;
  void setColorSolid(OdUInt32 value);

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
  explicit OdDbSolidBackground(OdDbObjectImpl* impl);
  ~OdDbSolidBackground() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSolidBackground> OdDbSolidBackgroundPtr;
