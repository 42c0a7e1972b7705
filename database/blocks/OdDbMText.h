// OdDbMText: the multiline text entity: contents with inline format codes laid out inside a
// reference rectangle at one of nine attachment points.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdCmColor;
class OdGePlane;

class OdDbMText : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbMText);

  enum AttachmentPoint
  {
    kTopLeft = 1, kTopCenter, kTopRight,
    kMiddleLeft, kMiddleCenter, kMiddleRight,
    kBottomLeft, kBottomCenter, kBottomRight
  };
  enum FlowDirection { kLtoR = 1, kTtoB = 3, kByStyle = 5 };

  // Getters need read access (61 otherwise), setters write access. Setters that change the
  // layout clear the cached layout. Invalid values raise 5 unless noted.
  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& point);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);    // stored normalised
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& direction);  // stored normalised
  // The angle of the direction in the plane of the normal, in [0, 2 pi).
  double rotation() const;
  void setRotation(double angle);
  double width() const;
  void setWidth(double width);                   // values up to 1e-10 become 0
  double definedHeight() const;
  void setDefinedHeight(double height);          // values up to 1e-10 become 0
  double textHeight() const;
  void setTextHeight(double height);             // must be above 0
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  AttachmentPoint attachment() const;
  void setAttachment(AttachmentPoint point);     // 1..9
  // 0 left, 1 centre, 2 right (others raise 4); the row of the attachment is kept.
  int horizontalMode() const;
  void setHorizontalMode(int mode);
  // 1 bottom, 2 middle, 3 top (others raise 4); the column of the attachment is kept.
  int verticalMode() const;
  void setVerticalMode(int mode);
  FlowDirection flowDirection() const;
  void setFlowDirection(FlowDirection direction);  // 1, 3 or 5
  int lineSpacingStyle() const;
  void setLineSpacingStyle(int style);           // 1 or 2
  double lineSpacingFactor() const;
  void setLineSpacingFactor(double factor);      // 0.25 to 4.0
  OdString contents() const;
  // Returns the new length in characters.
  int setContents(const OdString& text);

  bool backgroundFillOn() const;
  void setBackgroundFill(bool on);
  OdCmColor backgroundFillColor() const;
  void setBackgroundFillColor(const OdCmColor& color);
  bool useBackgroundColorOn() const;
  void setUseBackgroundColor(bool on);
  double backgroundScaleFactor() const;
  // 1.0 to 5.0, or one of -1.1, -2.2, -1.25, -2.5.
  void setBackgroundScaleFactor(double factor);
  OdInt32 backgroundTransparency() const;
  void setBackgroundTransparency(OdInt32 transparency);

  int columnType() const;
  bool columnAutoHeight() const;
  int columnCount() const;
  double columnWidth() const;
  double columnGutter() const;
  bool columnFlowReversed() const;
  // 0.0 for an index beyond the stored heights.
  double columnHeight(int index) const;

  // The inline format codes.
  static OdString nonBreakSpace();
  static OdString overlineOn();
  static OdString overlineOff();
  static OdString underlineOn();
  static OdString underlineOff();
  static OdString colorChange();
  static OdString fontChange();
  static OdString heightChange();
  static OdString widthChange();
  static OdString obliqueChange();
  static OdString trackChange();
  static OdString paragraphProperties();
  static OdString paragraphBreak();
  static OdString stackStart();
  static OdString alignChange();
  static OdString blockBegin();
  static OdString blockEnd();

  // Filing: the entity's part first, then the text's own fields. A zero height read from a
  // file becomes the drawing's TEXTSIZE, a bad direction is repaired; both are reported to
  // the filer's audit information when it has one.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

  // The plane through the location spanned by the direction and normal x direction.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // 137 for a matrix that is not uniformly scaled and orthogonal; raises 122 without a
  // database. A mirror keeps the text readable unless the drawing's MIRRTEXT is on.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 135 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // Line spacing style, attachment, flow direction, style and the round-trip record checked
  // after the entity's audit.
  void audit(OdDbAuditInfo* info) override;
  // After a change of the graphics: the prior contents go and the "TEXT" field's display
  // text becomes the contents.
  void subClose() override;
  // A "_text" field shows its display text as the contents.
  OdDbObjectId setField(const OdString& name, OdDbObject* field) override;
  OdDbObjectId removeField(const OdString& name) override;
  OdResult removeField(const OdDbObjectId& fieldId) override;
  // The "TEXT" field's display text becomes the contents and the field goes.
  void convertFieldToText();

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMText(OdDbObjectImpl* impl);
  ~OdDbMText() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
