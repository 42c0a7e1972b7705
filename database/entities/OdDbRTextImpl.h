// The implementation of RText: placement, height, flags, contents and the laid-out items.
// Internal to database/.
#pragma once
#include "database/text/OdDbTextStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/text/OdDbMTextImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbRText;
class OdStreamBuf;

// The whole stream as the text of an RText file: 8-bit text in the code page (0: the string
// default) made wide; "RTEXT: file open error" for a stream of 2147483647 bytes or more.
OdString odDbRTextStreamText(OdStreamBuf* stream, int codePage);

class OdDbRTextImpl : public TextStyleRef<OdDbEntityImpl>
{
public:
  enum Flags : OdInt16
  {
    kExpression = 1,    // the contents is an expression
    kMTextCodes = 2,    // inline MText formatting codes are honoured
  };

  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // DXF 210, as given
  OdGePoint3d m_position;                         // DXF 10, top-left corner
  double m_rotation = 0.0;                        // DXF 50, radians
  double m_height = 0.2;                          // DXF 40
  OdInt16 m_flags = 0;                            // DXF 70; unknown bits kept
  OdString m_contents;                            // DXF 3 ... 3, 1
  OdArray<MTextItem> m_lines;                     // the items of the last layout; not filed
  double m_actualHeight = 0.0;
  double m_actualWidth = 0.0;
  OdString m_dxfPending;                          // the group 3 parts read so far (DXF reading)

  // The style id; a null one of an entity in a database becomes, and stays, the first style.
  OdDbObjectId textStyleId();
  // The shown text of the contents.
  OdString shownText() const;
  // The unit x direction of the text and the unit normal.
  OdGeVector3d xDirection() const;
  // The renderer record of the layout: at the position, top left, no wrapping, left to right.
  OdMTextRendererData rendererData();
  // Lays the shown text out unless a layout is kept.
  void layOut();

  // Older releases than R2000 cannot hold the class: the entity becomes a block reference of
  // its exploded parts.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbRText, OdDbRTextImpl);
