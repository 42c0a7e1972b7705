// The implementation of multiline text: the text-style reference, the renderer's record of the
// text and the background, column and cache state. Internal to database/.
#pragma once
#include "database/blocks/OdDbTextStyleRef.h"
#include "database/blocks/MTextFragment.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdRxObject;

// The renderer's view of the text: a plain record copied member by member.
struct OdMTextRendererData
{
  double m_definedWidth = 0.0;       // 0: no wrapping
  double m_definedHeight = 0.0;
  double m_textHeight = 0.0;         // the setter demands > 0
  double m_lineSpacingFactor = 1.0;  // 0.25 to 4.0
  OdGePoint3d m_location;
  OdGeVector3d m_xDirection = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_normal = OdGeVector3d(0.0, 0.0, 1.0);
  OdString m_contents;
  OdAnsiString m_narrowContents;     // never filed
  double m_actualHeight = 0.0;
  double m_actualWidth = 0.0;
  OdInt16 m_lineSpacingStyle = 1;    // 1 at least, 2 exactly
  OdUInt8 m_attachment = 1;          // 1..9, row by row from the top left
  OdUInt8 m_flowDirection = 1;       // 1 left to right, 3 top to bottom, 5 by style
  OdUInt8 m_layoutFlag = 0;
  OdInt32 m_lastColumn = 1;
  OdUInt8 m_renderFlags[2] = {0, 0};
  double m_renderExtents[2] = {0.0, 0.0};
  OdRxObject* m_frameSource = nullptr;  // not owned
};

struct MTextBackground
{
  OdUInt8 flags = 0;  // bit 0 fill on, bit 1 fill with the background colour
  double scaleFactor = 1.5;
  OdCmColor color = OdCmColor::constructWithMethod(0xC8);
  OdInt32 transparency = 0;
};

struct MTextColumns
{
  OdInt32 type = 0;  // 0 none, 1 static, 2 dynamic
  bool autoHeight = false;
  OdInt32 count = 0;
  bool flowReversed = false;
  double gutter = 0.0;
  double width = 0.0;
  OdArray<double> heights;
  OdArray<OdDbObjectId> columnIds;
  OdArray<OdString> columnContents;
  double lastColumnHeight = 0.0;
};

class OdDbMTextImpl : public TextStyleRef<OdDbEntityImpl>, public OdMTextRendererData
{
public:
  OdDbMTextImpl() { createContextDataMap(); }

  MTextBackground m_background;
  MTextColumns m_columns;
  OdArray<MTextFragment> m_fragmentCache;
  OdInt32 m_fragmentCacheStamp = 0;  // meaningful only while the cache holds items
  OdString m_priorContents;

};
ODDB_IMPL_OF(OdDbMText, OdDbMTextImpl);
