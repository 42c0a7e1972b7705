// OdDbShape: the shape entity: one shape of a shape file's text style, placed with size,
// rotation, width factor, oblique angle, thickness and normal.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbShape : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbShape);

  // World coordinates; stored in the object system of the current normal.
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double shapeSize() const;
  void setShapeSize(double size);
  // Radians.
  double shapeRotation() const;
  void setShapeRotation(double rotation);
  // A negative factor mirrors the shape.
  double widthFactor() const;
  void setWidthFactor(double factor);
  // Radians.
  double obliqueAngle() const;
  void setObliqueAngle(double angle);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);
  // 0 means not set; the setter forgets the name.
  OdInt16 shapeNumber() const;
  void setShapeNumber(OdInt16 number);
  // The text style record of the shape file; the setter forgets the name.
  OdDbObjectId shapeStyleId() const;
  void setShapeStyleId(const OdDbObjectId& styleId);
  // The name of the number in the style's shape file (asked once, then kept); empty when the
  // style is no shape file or the file is not found or has no such shape.
  OdString shapeName() const;
  // The number of the name in the style's shape file or, failing that, in the first shape file
  // style of the drawing that knows it (which becomes the style). 128 when none knows it:
  // the number stays 0 and the name is kept.
  OdResult setShapeName(const OdString& name);

  // The shape through its style's shape file, placed by position, normal and rotation; nothing
  // without a shape-file style. Always true.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  bool isPlanar() const override;
  // The plane through the position with the normal; planar.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // Position, normal, thickness, size, rotation, width factor and oblique angle follow the
  // matrix; a mirroring matrix turns the width factor's sign, so that the shape is drawn
  // backward rather than slanted by half a turn.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A shape without a style or without a number is reported (and erased when fixing).
  void audit(OdDbAuditInfo* info) override;

  // DWG: position, size, rotation, width factor, oblique angle, thickness, shape number, normal,
  // the style (hard pointer). DXF: "AcDbShape", thickness, position, size, the name (the number
  // in 70 when the font gives no name), rotation, width factor, oblique angle, normal.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // R12 SHAPE: thickness, position, size, name, rotation, width factor, oblique angle, normal.
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbShape(OdDbObjectImpl* impl);
  ~OdDbShape() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
