// OdDbText: the single-line text entity: one string drawn with a text style at a position of
// its own plane, with height, rotation, width factor, oblique angle, two mirror flags and a
// horizontal and vertical alignment. The base of attributes and attribute definitions.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdGePoint3d;
class OdGeVector3d;

namespace OdDb
{
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace OdDb

class OdDbText : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbText);

  // Getters raise 61 unless open for read, setters 62 unless open for write. Points are world
  // coordinates; the text keeps them in the plane of its normal with the elevation as z.
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGePoint3d alignmentPoint() const;
  void setAlignmentPoint(const OdGePoint3d& alignmentPoint);
  OdGeVector3d normal() const;
  // Raises 5 for a vector of length at most 1e-10; stores it normalised otherwise.
  void setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  // Radians. The setter brings the angle into [-pi, pi); beyond 85 degrees either way it
  // raises eInvalidInput and nothing changes.
  double oblique() const;
  void setOblique(double angle);
  // Radians; a value above 1e16 is stored as 0.
  double rotation() const;
  void setRotation(double rotation);
  double height() const;
  void setHeight(double height);
  double widthFactor() const;
  void setWidthFactor(double widthFactor);
  bool isMirroredInX() const;
  void mirrorInX(bool mirror);
  bool isMirroredInY() const;
  void mirrorInY(bool mirror);
  // No range check on either mode.
  OdDb::TextHorzMode horizontalMode() const;
  void setHorizontalMode(OdDb::TextHorzMode mode);
  OdDb::TextVertMode verticalMode() const;
  void setVerticalMode(OdDb::TextVertMode mode);
  // Left on the baseline, or middle (with any vertical mode).
  bool isDefaultAlignment() const;
  OdString textString() const;
  // Also drops a "TEXT" field, keeping the new string.
  void setTextString(const OdString& text);
  // A null style of a text in a database reads (and is then held) as the first text style.
  OdDbObjectId textStyle() const;
  // A text without a database takes the style's.
  void setTextStyle(const OdDbObjectId& styleId);
  // The "TEXT" field's display text becomes the string and the field goes.
  void convertFieldToText();

  // Recomputes the point (or the rotation, height and width factor) that the alignment
  // derives from the other, measuring the string in its style. Raises 122 without a database.
  virtual void adjustAlignment(OdDbDatabase* database = nullptr);
  // The corners of the string's box: top left, top right, bottom left, bottom right (world).
  void getBoundingPoints(OdGePoint3dArray& points) const;

  bool isPlanar() const override;
  // The plane through the position with the normal; planarity 1.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // The database's TEXTSTYLE and TEXTSIZE.
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;

  // ---- drawing, transform -------------------------------------------------------------------
  // One text primitive in the text's style.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that is not uniformly scaled and orthogonal; a mirror keeps the text
  // readable unless the database's MIRRTEXT is on.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A transformed clone, mirrored text and all; the matrix is not checked.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;

  // ---- object operations --------------------------------------------------------------------
  ODDB_DECLARE_FILING_R12;
  // Height, width factor, oblique angle and style checked after the entity's audit.
  void audit(OdDbAuditInfo* info) override;
  // After a change of the graphics: realigns, and takes the "TEXT" field's display text.
  void subClose() override;
  // A "_text" field with children shows its display text as the string.
  OdDbObjectId setField(const OdString& name, OdDbObject* field) override;
  OdDbObjectId removeField(const OdString& name) override;
  OdResult removeField(const OdDbObjectId& fieldId) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbText(OdDbObjectImpl* impl);
  ~OdDbText() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
