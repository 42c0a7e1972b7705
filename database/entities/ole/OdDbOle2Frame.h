// OdDbOle2Frame: the OLE frame entity of R14 and later files: a frame of four corners holding
// an embedded or linked document, kept and drawn by its OLE item handler, with OLE properties
// in the frame's "ACAD" extended data.
#pragma once
#include "database/entities/ole/OdDbOleFrame.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdOleItemHandler;
class OdStreamBuf;

class OdDbOle2Frame : public OdDbOleFrame
{
public:
  KIT_RX_DECLARE(OdDbOle2Frame);

  // Getters need read access, setters write access.
  // The corners in the order upper left, upper right, lower left, lower right, stored unchanged.
  void position(OdGePoint3d corners[4]) const;
  void setPosition(const OdGePoint3d corners[4]);
  OdGePoint3d lowerLeftCorner() const;
  // Lengths of the lower and the left edge, computed from the corners.
  double wcsWidth() const;
  double wcsHeight() const;
  // Resize around the upper-left corner (both sides when lock aspect is on); OdError
  // eInvalidInput, nothing changed, when the side to scale has no length.
  void setWcsWidth(double width);
  void setWcsHeight(double height);
  // The handler's type (1 link, 2 embedded, 3 static), else the type remembered from the file.
  int type() const;
  // The handler's user type, else the one read from DXF.
  OdString userType() const;
  OdString linkName() const;
  OdString linkPath() const;
  OdUInt8 outputQuality() const;
  void setOutputQuality(OdUInt8 quality);
  void prefixValues(OdInt32& value, OdUInt8& byte1, OdUInt8& byte2) const;
  void setPrefixValues(OdInt32 value, OdUInt8 byte1, OdUInt8 byte2);
  void suffixValues(OdInt16& value1, OdInt16& value2) const;
  void setSuffixValues(OdInt16 value1, OdInt16 value2);

  // The document bytes, through the handler.
  OdUInt32 getCompoundDocumentDataSize() const;
  void getCompoundDocument(OdStreamBuf* stream) const;
  void setCompoundDocument(OdUInt32 size, OdStreamBuf* stream);
  // The handler (borrowed), made first when missing.
  OdOleItemHandler* itemHandler();
  const OdOleItemHandler* itemHandler() const;

  // The OLE properties of the extended data; absent ones answer their defaults (true, true,
  // 0.0). A key whose value item is of another kind, or a block without its end, raises 68.
  bool autoOutputQuality() const;
  void setAutoOutputQuality(bool on);
  bool lockAspect() const;
  void setLockAspect(bool on);
  double rotation() const;
  void setRotation(double rotation);
  // Percent of the size at 100 %; 0.0 without that size. The setters need it (OdError
  // eInvalidInput otherwise) and resize the frame.
  double scaleWidth() const;
  void setScaleWidth(double percent);
  double scaleHeight() const;
  void setScaleHeight(double percent);
  // A new property block of defaults; the sizes at 100 % are the current ones when asked for,
  // else 0.0.
  void resetOleProperties(bool useCurrentSize);

  // Extents only; the rest is drawn per viewport.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The document (unless dragging) and the frame as the drawing's "OLEFRAME" variable asks.
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // A new frame's item gets the drawing's next OLE item number.
  void subClose() override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // Any matrix; the copy only for a uniformly scaled orthogonal one (else 137).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbOle2Frame(OdDbObjectImpl* impl);
  ~OdDbOle2Frame() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbOle2Frame> OdDbOle2FramePtr;
