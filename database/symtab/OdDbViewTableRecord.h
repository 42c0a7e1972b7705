// OdDbViewTableRecord: a named view: a saved camera of model space or of a paper-space
// layout, with an optional UCS, a plottable camera flag and a live section.
#pragma once
#include "database/symtab/OdDbAbstractViewTableRecord.h"

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord
{
public:
  KIT_RX_DECLARE(OdDbViewTableRecord);

  // Record flag 1.
  bool isPaperspaceView() const;
  void setIsPaperspaceView(bool on);
  // A UCS goes with the view (set by filing; disassociateUcsFromView clears it).
  bool isUcsAssociatedToView() const;
  void disassociateUcsFromView();
  bool isCameraPlottable() const;
  void setIsCameraPlottable(bool on);
  OdDbObjectId liveSection() const;
  void setLiveSection(const OdDbObjectId& id);
  // The camera entity linked with the view (not filed by the view).
  OdDbObjectId camera() const;
  void setCamera(const OdDbObjectId& id);

  // The abstract view fields, then the paper-space flag, the view's UCS (from R2000) and
  // the camera flag and live section (from R2007).
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // A paper-space view whose lens length is not 50 is written with 50 and a warning.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewTableRecord(OdDbObjectImpl* impl);
  ~OdDbViewTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
