// OdDbMText: the multiline text entity: contents with inline format codes laid out inside a
// reference rectangle at one of nine attachment points.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdCmColor;
class OdGePlane;

// The indents of one paragraph of a multiline text.
struct OdDbMTextIndent
{
  double paragraphIndent = 0.0;  // the left indent, at least 0
  double firstLineIndent = 0.0;  // where the first line starts, at least 0
  OdArray<double> tabs;
};
class OdGiCommonDraw;
struct MTextFragment;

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

  // Column settings; each checks its value first (5), then whether the column type allows it
  // (4), and clears the cached layout.
  void setDynamicColumns(double width, double gutter, bool autoHeight);
  void setStaticColumns(double width, double gutter, OdInt16 count);
  void setColumnType(int type);                // 0 none, 1 static, 2 dynamic
  void setColumnAutoHeight(bool autoHeight);   // dynamic columns only
  void setColumnCount(int count);              // 1..100; the heights follow the count
  void setColumnWidth(double width);           // above 1e-10
  void setColumnGutter(double gutter);         // 0 or more
  void setColumnFlowReversed(bool reversed);
  // Dynamic columns without auto height; an index past the heights changes nothing.
  void setColumnHeight(OdInt16 index, double height);

  // The laid-out text (laid out first when needed).
  double actualHeight(OdGiCommonDraw* draw = nullptr) const;
  double actualWidth(OdGiCommonDraw* draw = nullptr) const;
  // The height of the first line above its baseline, the depth of the last one below it.
  double firstLineHeight() const;
  double lastLineDescent() const;
  // The corners of the text box in world coordinates: top left, top right, bottom left,
  // bottom right.
  void getBoundingPoints(OdGePoint3dArray& points) const;
  // Another attachment point with the location moved so that the text stays where it is;
  // 5 for an attachment outside 1..9.
  OdResult setAttachmentMovingLocation(AttachmentPoint attachment);
  // One record per paragraph of a text that flows horizontally; none for vertical text.
  void getParagraphsIndent(OdArray<OdDbMTextIndent>& indents) const;
  // Calls the function with each laid-out fragment in order until it returns 0.
  void explodeFragments(int (*function)(MTextFragment* fragment, void* user), void* user,
                        OdGiCommonDraw* draw = nullptr) const;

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
  ODDB_DECLARE_FILING;

  // The plane through the location spanned by the direction and normal x direction.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // eCannotTransformByNonUniformScalingMatrix for a matrix that is not uniformly scaled and orthogonal; raises eNoDatabase without a
  // database. A mirror keeps the text readable unless the drawing's MIRRTEXT is on.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 135 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // The background, then every laid-out word as a text (underlines and overlines as lines).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // An annotative text: drawn at the viewport's annotation scale with that scale's record.
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  // One single-line text per laid-out word, in the text's style; 153 when nothing is drawn.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The same with each text in a style of its own fonts: a record that draws them, preferably
  // the one of the drawn style's name, else a new one named "EXPLODED<n>".
  OdResult explodeGeometry(OdRxObjectPtrArray& entitySet) const override;
  // The box of the four corners of the text box.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // The drawing's text style and TEXTSIZE (2.5 or 0.2 by MEASUREMENT when it is 0).
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;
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
