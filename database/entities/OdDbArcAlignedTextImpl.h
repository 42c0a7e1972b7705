// The implementation of arc-aligned text: the arc's geometry, the text, its font settings in an
// embedded drawing style and the per-character drawing cache. Internal to database/.
#pragma once
#include "database/text/OdDbTextStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbArcAlignedText;

// Where one character of the text is drawn (plane coordinates about the centre).
struct OdArcTextChar
{
  OdString m_text;          // the character's units, as the text iterator delimits them
  double m_width = 0.0;     // extents width (max.x - min.x)
  double m_advance = 0.0;   // x of the end position
  double m_startX = 0.0;    // min.x of the extents
  double m_angle = 0.0;     // angle the baseline chord subtends at the centre
  double m_radius = 0.0;    // distance from the centre to the insertion point
  OdGePoint3d m_position;
  OdGeVector3d m_direction;
  bool m_underlined = false;
  OdGePoint3d m_underline[2];
};

class OdDbArcAlignedTextImpl : public TextStyleRef<OdDbEntityImpl>
{
public:
  // The font settings: typeface slot = the font name (the SHX font file with the SHX flag,
  // else the TrueType typeface), big font file, height (0.2), width factor, flags (0x08
  // underlined, 0x20 SHX) and the font descriptor (pitch and family, character set, italic,
  // bold).
  OdGiTextStyle m_fontStyle;
  OdCmColor m_textColor;            // DXF 90 (as an index), by layer
  OdInt16 m_reversedCharOrder = 0;  // DXF 70
  OdInt16 m_alignment = 1;          // DXF 72: 1 fit, 2 left, 3 right, 4 centre
  OdInt16 m_textPosition = 1;       // DXF 73: 1 convex side
  OdInt16 m_extraFlag = 0;          // DXF 280
  OdInt16 m_textDirection = 1;      // DXF 71: 1 outward, 2 inward
  OdString m_textString;            // DXF 1
  double m_offsetFromArc = 0.0;     // DXF 44
  double m_rightOffset = 0.0;       // DXF 45
  double m_leftOffset = 0.0;        // DXF 46
  OdGePoint3d m_center;             // DXF 10, world coordinates (as the arc's)
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // DXF 210
  double m_radius = 0.0;            // DXF 40
  double m_startAngle = 0.0;        // DXF 50, radians
  double m_endAngle = 0.0;          // DXF 51, radians
  double m_charSpacing = 0.0;       // DXF 43
  OdArray<OdArcTextChar> m_cache;   // the last layout; not filed
  OdDbObjectId m_arcId;             // DXF 330, soft pointer to the associated arc

  const OdString& fontName() const { return m_fontStyle.ttfDescriptor().typeface(); }
  void setFontName(const OdString& name) { m_fontStyle.ttfDescriptor().setTypeface(name); }
  // The style id; a null one of an entity in a database becomes, and stays, the first text style.
  OdDbObjectId textStyleId();
  // The name of the style record, empty when it does not open.
  OdString textStyleName();
  // Looks the name up in the text style table of the entity's database, or of the given one
  // when the entity has none (OdError eNoDatabase without either); a found record becomes the style.
  // Returns whether it was found.
  bool setTextStyleByName(const OdString& name, OdDbDatabase* fallback);
  // Copies the record's font settings into the font style, keeping the text height.
  void copyStyleFont();
  // Takes the arc's centre, radius, angles and normal.
  void copyArc(const OdDbObject* arc);

  // Older releases than R2000 cannot hold the class: the entity becomes a block reference of
  // its exploded parts.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbArcAlignedText, OdDbArcAlignedTextImpl);
