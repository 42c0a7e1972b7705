// OdDbSkyBackground: a background of the sky lit by a sun (the id of an OdDbSun). Colours are packed colour values (method byte
// on top); setters store what they are given.
#pragma once
#include "database/objects/render/OdDbBackground.h"

class OdGiDrawableTraits;

class OdDbSkyBackground : public OdDbBackground
{
public:
  KIT_RX_DECLARE(OdDbSkyBackground);

  OdDbObjectId sunId() const;
  void setSunId(const OdDbObjectId& value);

  // DWG: a class version above 1 answers eMakeMeProxy. DXF: the groups in their order, another
  // group ends the read with eBadDxfSequence. A colour of an unknown method reads as
  // eInvalidInput (the field keeps its default).
  // Sky-background traits get the sky parameters of the sun (nothing without one); other
  // traits get nothing. Answers 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // A sky without a sun is an error; fixing erases the background.
  void audit(OdDbAuditInfo* auditInfo) override;

protected:
  explicit OdDbSkyBackground(OdDbObjectImpl* impl);
  ~OdDbSkyBackground() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSkyBackground> OdDbSkyBackgroundPtr;
