// OdDbAbstractViewTableRecord: the base of the view and viewport records: a camera looking at
// the drawing (centre, size, target, direction, twist, lens and clipping), its render and
// lighting settings and a user coordinate system.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdCmColor;
class OdDbDatabase;
class OdGiDrawableTraits;

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewTableRecord);

  // Getters need the record open for read (OdError eNotOpenedForRead), setters open for write (eNotOpenedForWrite). Values
  // are not checked here; the audit repairs what is out of range.
  OdGePoint2d centerPoint() const;
  void setCenterPoint(const OdGePoint2d& point);
  double height() const;
  void setHeight(double height);
  double width() const;
  void setWidth(double width);
  OdGePoint3d target() const;
  void setTarget(const OdGePoint3d& target);
  // From the target towards the camera.
  OdGeVector3d viewDirection() const;
  void setViewDirection(const OdGeVector3d& direction);
  double viewTwist() const;  // radians
  void setViewTwist(double angle);
  double lensLength() const;
  void setLensLength(double length);
  double frontClipDistance() const;
  void setFrontClipDistance(double distance);
  double backClipDistance() const;
  void setBackClipDistance(double distance);
  bool perspectiveEnabled() const;
  void setPerspectiveEnabled(bool on);
  bool frontClipEnabled() const;
  void setFrontClipEnabled(bool on);
  bool backClipEnabled() const;
  void setBackClipEnabled(bool on);
  // The front clipping plane sits at the camera rather than at the front clip distance.
  bool frontClipAtEye() const;
  void setFrontClipAtEye(bool on);
  // 0 to 6; a value above 6 is stored as 0.
  int renderMode() const;
  void setRenderMode(int mode);
  double elevation() const;
  void setElevation(double elevation);
  // The UCS record the UCS was taken from.
  OdDbObjectId ucsName() const;
  OdDbObjectId background() const;
  void setBackground(const OdDbObjectId& id);
  OdDbObjectId visualStyle() const;
  void setVisualStyle(const OdDbObjectId& id);
  bool isDefaultLightingOn() const;
  void setDefaultLightingOn(bool on);
  int defaultLightingType() const;
  void setDefaultLightingType(int type);
  double brightness() const;
  void setBrightness(double brightness);
  double contrast() const;
  void setContrast(double contrast);
  OdCmColor ambientLightColor() const;
  void setAmbientLightColor(const OdCmColor& color);
  OdDbObjectId sunId() const;
  // Makes the sun object (not yet in a drawing) part of the record's drawing, owned by the
  // record, and keeps its id; an earlier sun stays as it is. OdError eNoDatabase for a record outside
  // a drawing.
  OdDbObjectId setSun(OdDbObject* sun);

  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  // Both axes normalised (OdError eInvalidInput for a zero one) and perpendicular within 1e-10 (else
  // OdError eInvalidAxis, invalid axis); clears the named and base UCS and the orthographic type. The
  // record is unchanged on failure.
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  // The origin and axes of a UCS record (the open's error, or not-that-kind-of-class for an
  // object of another class), which becomes the named UCS.
  void setUcs(const OdDbObjectId& ucsId);
  void setUcsToWorld();
  // The orthographic UCS of the type (1 top .. 6 right; else OdError eInvalidInput) built on the base
  // UCS of the drawing (UCSBASE, or PUCSBASE for a paper-space view): the base record's axes
  // and origin for the type, or without one the world axes and the header origin for the
  // type. The record's own drawing is used when it has one or none is given (else OdError
  // 122, no database).
  void setUcs(int orthoType, OdDbDatabase* database = nullptr);
  // The orthographic type goes out; true when it is 1..6 over the drawing's current base UCS.
  bool isUcsOrthographic(int& orthoType, OdDbDatabase* database = nullptr) const;
  // The orthographic type (0 to 6) and its base UCS.
  int orthographicType() const;
  OdDbObjectId baseUcs() const;

  // Viewport traits get the visual style, sun and background (each when set), the default
  // lighting (its type only when it is on), the ambient colour, brightness and contrast, and
  // the drawing's render environment and active render settings when it has them. Other
  // traits get nothing. No attribute flags.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;
  // The record draws as itself: it is its own drawable.
  OdGiDrawable* drawable() override { return this; }

  // The copy through the DWG copy filer, then the UCS flag and the width taken directly from
  // an abstract view source.
  void copyFrom(const OdRxObject* source) override;

  // Common record fields, then height, width and the view data.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAbstractViewTableRecord(OdDbObjectImpl* impl);
  ~OdDbAbstractViewTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;
