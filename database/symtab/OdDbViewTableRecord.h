// OdDbViewTableRecord: a named view: a saved camera of model space or of a paper-space
// layout, with an optional UCS, a plottable camera flag and a live section.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/symtab/OdDbAbstractViewTableRecord.h"

class OdDbAnnotationScale;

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

  // The view's information kept in its extension dictionary: category (300), layer state
  // (302), layout (330) and a flag (294). The getters answer empty, null or false when the
  // item is absent or still a placeholder; the setters make the xrecord when it is missing.
  OdString categoryName() const;
  void setCategoryName(const OdString& name);
  OdString layerState() const;
  void setLayerState(const OdString& name);
  OdDbObjectId layout() const;
  void setLayout(const OdDbObjectId& id);
  bool viewInfoFlag() const;
  // Changes an existing flag item only.
  void setViewInfoFlag(bool on);
  // The thumbnail image's bytes, stored as they are given in items of 127 bytes.
  void thumbnail(OdBinaryData& bytes) const;
  void setThumbnail(const OdBinaryData& bytes);
  // The annotation scale of the view: the context of the scale object the view keeps (its
  // last one), else the drawing's "1:1", else its current scale, else its first; null outside
  // a drawing. An entry that is no xrecord, or an object that is no scale, raises
  // OdError_NotThatKindOfClass.
  OdSmartPtr<OdDbAnnotationScale> annotationScale() const;
  // Keeps the scale's object of the drawing's scale list; eInvalidInput (nothing stored) for a
  // scale without an object or whose name is not a key of the scale list.
  OdResult setAnnotationScale(const OdDbAnnotationScale* scale);

  // A changed record outside loading keeps its camera in step: an erased view erases its
  // camera, another goes through odDbSyncViewCamera.
  void subClose() override;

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
