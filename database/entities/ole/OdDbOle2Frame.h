// OdDbOle2Frame: the OLE frame entity of R14 and later files: a frame of four corners with
// the frame data kept from the file.
#pragma once
#include "database/entities/ole/OdDbOleFrame.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbOle2Frame : public OdDbOleFrame
{
public:
  KIT_RX_DECLARE(OdDbOle2Frame);

  // Getters need read access, setters write access.
  // The corners in the order upper left, upper right, lower left, lower right.
  void position(OdGePoint3d corners[4]) const;
  void setPosition(const OdGePoint3d corners[4]);
  OdGePoint3d lowerLeftCorner() const;
  // Lengths of the lower and the left edge, computed from the corners.
  double wcsWidth() const;
  double wcsHeight() const;
  // The type remembered from the file: 1 link, 2 embedded, 3 static, 0 none.
  int type() const;
  OdString userType() const;
  OdUInt8 outputQuality() const;
  void setOutputQuality(OdUInt8 quality);
  void prefixValues(OdInt32& value, OdUInt8& byte1, OdUInt8& byte2) const;
  void setPrefixValues(OdInt32 value, OdUInt8 byte1, OdUInt8 byte2);
  void suffixValues(OdInt16& value1, OdInt16& value2) const;
  void setSuffixValues(OdInt16 value1, OdInt16 value2);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbOle2Frame(OdDbObjectImpl* impl);
  ~OdDbOle2Frame() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbOle2Frame> OdDbOle2FramePtr;
