// The implementation of single-line text, the base of attributes. Internal to database/.
#pragma once
#include "database/text/OdDbTextStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbObjectContextData;
class OdDbTextObjectContextData;
class OdGiCommonDraw;
class OdGiGeometry;
class OdGiTextStyle;

class OdDbTextImpl : public TextStyleRef<OdDbEntityImpl>, public OdDb2dEntityImpl
{
public:
  // Texts are annotative: the context-data map is built last.
  OdDbTextImpl() { makeContextDataMapOnDemand(); }

  double thickness() const override;
  void setThickness(double thickness) override;
  // After the entity's completion: a loaded text that is not left on the baseline and whose
  // style opens is realigned when the host's DxfTextAdjustAlignment is on, or when the file
  // plainly did not store the derived values (see derivedValuesMissing).
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // Whether the stored values cannot be the derived ones: a text placed by its alignment point
  // whose position is that very point (its string not empty), or an aligned or fitted text
  // whose rotation is not the direction of its two points. Writers that leave the derivation
  // to the reader store such texts; a derivation that gives no offset changes nothing.
  bool derivedValuesMissing() const;

  // ---- operations the attribute implementations override ------------------------------------
  // The string that alignment and extents measure: the text string.
  virtual OdString alignmentString() const;
  // Moves the text to a point in world coordinates: the plane's z becomes the elevation and the
  // plane coordinates the position of the context data (which must be text context data, else
  // OdError_NotThatKindOfClass), and the text's own position when no context data is given or
  // it is the default one.
  virtual void setPosition(const OdGePoint3d& point, OdDbObjectContextData* context = nullptr);
  // Stores the string; a "TEXT" field of the object is removed without its value coming back.
  virtual void setTextString(OdDbObject* object, const OdString& text);
  // Normal, thickness, points, rotation, height, width factor and oblique angle follow the
  // matrix. A mirroring matrix toggles the backward flag (upside down with flipVertically)
  // when mirrorText holds; otherwise the text is turned and moved so that it still reads
  // left to right. Returns 0.
  virtual OdResult transformBy(const OdGeMatrix3d& m, bool mirrorText, bool flipVertically);
  using OdDb2dEntityImpl::transformBy;
  // DXF: whether the second "AcDbText" marker and the vertical mode after it are written (the
  // attribute kinds write the vertical mode with their own subclass instead).
  virtual bool writesTextTail() const { return true; }

  // ---- shared steps -------------------------------------------------------------------------
  // The values of a per-scale record: rotation, points and horizontal mode; the height scaled by
  // the default record's scale over the record's when both can be read and are not zero.
  void loadFromContextData(const OdDbTextObjectContextData* record, const OdDbTextObjectContextData* defaultRecord);
  // The text's own values, kept aside while a per-scale record is worked on in the fields.
  struct Fields
  {
    OdUInt8 generationFlags, horizontalMode, verticalMode;
    double elevation, height, rotation, widthFactor, obliqueAngle, thickness;
    OdGePoint2d position, alignmentPoint;
    OdGeVector3d normal;
  };
  Fields fields() const;
  void setFields(const Fields& values);
  // Each per-scale record transformed as the text would be at its scale (the fields come back
  // as they were), before the text's own transform.
  void transformContextData(const OdGeMatrix3d& m, bool mirrorText, bool flipVertically);
  // The per-scale values of the fields into a record (the height is not kept per scale).
  void storeInContextData(OdDbTextObjectContextData* record) const;
  // The entity properties, every text field and the per-scale records of another text.
  void copyTextFrom(const OdDbTextImpl& source);
  // New text records duplicating the other text's, in its collection order (the collection
  // made when missing).
  void copyContextDataFrom(const OdDbTextImpl& source);
  // A stored plane point (with the elevation) in the world, and a world point in the plane.
  OdGePoint3d worldPoint(const OdGePoint2d& point) const;
  OdGePoint3d planePoint(const OdGePoint3d& point) const;
  // The drawing style of the text's style record (the drawing's default without one) with the
  // size, width factor and obliquing angle given and the mirror flags of the text or the style.
  void fillTextStyle(OdGiTextStyle& style, double size, double xScale, double oblique);
  // The measured box of the alignment string at the stored height, width factor and oblique
  // angle: corners, box height and width (negated with the mirror flags, as are min.y and
  // min.x) and the font's descent at that height.
  void textExtents(OdGePoint3d& min, OdGePoint3d& max, double& boxHeight, double& boxWidth, double& descent);
  // Recomputes the derived point, or the rotation, height and width factor of aligned and
  // fitted text, from the measured string: on the values that the object shows at the current
  // annotation scale, written back as its setters would.
  void adjustAlignment(const OdDbObject* object, OdDbDatabase* database);
  // The same on the fields themselves.
  void alignFields(OdDbDatabase* database);
  // Height, width factor, oblique angle and style: reported, and repaired when fixing.
  void auditText(OdDbObject* object, OdDbAuditInfo* info);
  // Draws the display string (the marker string, when not empty, asks for the field boxes).
  // Per viewport an annotative object takes the record of the viewport's scale; a plain one
  // its own values.
  void drawText(OdGiGeometry& geometry, OdGiCommonDraw* draw, const OdString& marker, const OdString& display,
                bool perViewport, const OdDbObject* object);

  // The bytes together, before the doubles: no padding between them.
  OdUInt8 m_generationFlags = 0;  // 2 backward, 4 upside down
  OdUInt8 m_horizontalMode = 0;
  OdUInt8 m_verticalMode = 0;
  double m_elevation = 0.0;
  OdGePoint2d m_position;         // DXF 10, object coordinates
  OdGePoint2d m_alignmentPoint;   // DXF 11, object coordinates
  double m_height = 1.0;
  double m_rotation = 0.0;        // radians
  double m_widthFactor = 1.0;
  double m_obliqueAngle = 0.0;    // radians
  OdString m_textString;
};
ODDB_IMPL_OF(OdDbText, OdDbTextImpl);

typedef OdSmartPtr<OdDbTextObjectContextData> OdDbTextObjectContextDataPtr;
// The extended data "AcadAnnoPO" starts with a 1070 group of value 1: the text lies in the
// plane of the layout's view.
bool odTextIsOrientedToLayout(const OdDbObject* object);
// The bottom and top of the mark behind a field's text, in text units of the style: a shape
// font's extents of "Ay/", else the font's descent below and its full height above less that
// descent; without a font 0 and the text size.
void odTextFieldMarkHeights(OdGiTextStyle& style, OdRxObject* database, double& bottom, double& top);
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;
// Whether an annotative object (a text, an attribute, a block reference) is drawn, and with
// which per-scale record (null for the default record, whose values are the object's own) and
// height factor. The scale is the paper-space viewport's own one in a display draw of a
// viewport; else, or when the viewport names none, the drawing's current one. Without a record
// of that scale the default record is drawn when annotative objects are shown at every scale
// (or the object asks to be, or it is exploded), else nothing.
bool odTextContextDataForDraw(OdGiCommonDraw* draw, const OdDbObject* object, OdDbObjectContextDataPtr& record,
                              double& ratio);
// The height factor of a per-scale record: the default record's scale over the record's own
// one; 1 for the default record or a record without a usable scale.
double odTextScaleRatio(const OdDbObject* object, const OdDbObjectContextData* record);
