// OdDbArcAlignedText: one line of text whose characters stand side by side along a circular
// arc, fitted between its ends or aligned to one end or its middle; it can follow an arc entity.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDwgFiler;
class OdDbDxfFiler;

class OdDbArcAlignedText : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbArcAlignedText);

  // Each getter needs read access and each setter write access (61 / 62 otherwise).
  OdString textString() const;
  void setTextString(const OdString& text);
  // The associated arc (an OdDbArc, soft pointer) or null. Setting another one leaves the old
  // arc's reactors, joins the new arc's and copies its centre, radius, angles and normal;
  // OdError_NotThatKindOfClass when the id is not an arc's.
  OdDbObjectId arcId() const;
  void setArcId(const OdDbObjectId& arcId);
  // World coordinates, as an arc's centre.
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double radius() const;
  void setRadius(double radius);
  // Radians.
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  // The distance of the text from the arc, and the room kept free at the start-angle (right)
  // and end-angle (left) ends.
  double offsetFromArc() const;
  void setOffsetFromArc(double offset);
  double rightOffset() const;
  void setRightOffset(double offset);
  double leftOffset() const;
  void setLeftOffset(double offset);
  // The text height; 0 takes the text style's fixed height when drawn.
  double textSize() const;
  void setTextSize(double size);
  // A value not above 0 becomes 1.
  double widthFactor() const;
  void setWidthFactor(double factor);
  // Extra distance between characters (not used when fitted).
  double charSpacing() const;
  void setCharSpacing(double spacing);
  // Stored as 0 or 1 by the setter; a file may hold other values, kept as they are.
  bool isReversedCharOrder() const;
  void setReversedCharOrder(bool reversed);
  // 1 fit, 2 left, 3 right, 4 centre; any value is kept.
  OdInt16 alignment() const;
  void setAlignment(OdInt16 alignment);
  // 1 on the convex side (outside the arc), anything else on the concave side.
  OdInt16 textPosition() const;
  void setTextPosition(OdInt16 position);
  // 1 outward (reading clockwise), 2 inward (reading counterclockwise).
  OdInt16 textDirection() const;
  void setTextDirection(OdInt16 direction);
  // The text style record; a null one of an entity in a database becomes, and stays, the
  // first text style. Setting it copies the record's font settings (the text height kept).
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  // By name in the entity's database: OdError eNoDatabase without one.
  void setTextStyle(const OdString& styleName);
  bool isUnderlined() const;
  void setUnderlined(bool underlined);
  // A TrueType typeface and its settings; setting one clears the SHX flag and the file names.
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  // The SHX font file and big font file; setting either sets the SHX flag.
  OdString fileName() const;
  void setFileName(const OdString& fileName);
  OdString bigFontFileName() const;
  void setBigFontFileName(const OdString& fileName);
  bool isShxFont() const;
  // Filed, not drawn; stored as 0 or 1.
  bool extraFlag() const;
  void setExtraFlag(bool flag);
  OdCmColor textColor() const;
  void setTextColor(const OdCmColor& color);

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The drawn characters as texts (one each) and their underlines.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that does not scale uniformly or skews; the entity is then unchanged.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A modified entity drops its drawing cache.
  void subClose() override;
  // The associated arc: its changes move the text, its erasing drops the association.
  void modified(const OdDbObject* object) override;
  void erased(const OdDbObject* object, bool erasing) override;

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbArcAlignedText(OdDbObjectImpl* impl);
  ~OdDbArcAlignedText() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbArcAlignedText> OdDbArcAlignedTextPtr;
