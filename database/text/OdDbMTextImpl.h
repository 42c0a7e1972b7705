// The implementation of multiline text: the text-style reference, the renderer's record of the
// text and the background, column and cache state. Internal to database/.
#pragma once
#include "database/text/OdDbTextStyleRef.h"
#include "database/blocks/MTextFragment.h"
#include "database/mtext/TextProps.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbMText;
class OdRxObject;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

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

class OdDbMTextObjectContextData;

// The record of the drawing's current annotation scale, else the default one, through which
// the location, direction, rotation, width, attachment and columns of the text go; null when
// the text has none. A record of another class raises eNotThatKindOfClass.
OdSmartPtr<OdDbMTextObjectContextData> odMTextScaleRecord(const OdDbMText* text);
// The record's location, direction, defined sizes and attachment (when 1..9) become the text's
// own, with the checks of their setters (a direction of no length raises eInvalidInput).
void odMTextTakeScaleGeometry(OdDbMText* text, const OdDbMTextObjectContextData* record);

// The column settings of a scale's record given to a text's columns: the type, and with
// columns the count, width, gutter, auto height, flow direction and heights (none with auto
// height, else one per column, the defined height for each the record lacks).
void odMTextTakeColumns(const MTextColumns& from, double definedHeight, MTextColumns& to);

class OdDbMTextImpl : public TextStyleRef<OdDbEntityImpl>, public OdMTextRendererData
{
public:
  OdDbMTextImpl() { makeContextDataMapOnDemand(); }

  MTextBackground m_background;
  MTextColumns m_columns;
  OdArray<MTextItem> m_fragmentCache;  // the laid-out items, world coordinates
  OdInt32 m_fragmentCacheStamp = 0;  // meaningful only while the cache holds items
  OdString m_priorContents;
  // The prior contents came from the record of release 2000 ("ACAD_MTEXT_RT"): a save writes
  // them under that key again, as the file named them.
  bool m_priorFromOldRecord = false;

  // Older releases: what their MText record cannot hold goes to round-trip data, and comes
  // back (the data removed) when such a file is loaded.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // nested: the text merges column entities of its own that still wait for their completion.
  void completeMTextLoad(OdDbObject* object, bool nested, int version);
  // The geometry of one scale's data: the text height times previous over new scale (both
  // readable and not zero, with previous data given), then attachment, direction, location,
  // defined sizes and the columns.
  void applyContextData(const OdDbMTextObjectContextData* data, const OdDbMTextObjectContextData* previous);

  // Each appends one block at the end of the "ACAD" extended data chain; a null chain is
  // first made from the object's "ACAD" data, or a new 1001 "ACAD" item.
  void appendLineSpacingBlock(OdResBufPtr& chain) const;
  void appendBackgroundBlock(OdResBufPtr& chain) const;
  void appendColumnInfoBlock(OdResBufPtr& chain) const;
  void appendColumnsBlock(OdResBufPtr& chain) const;
  void appendDefinedHeightBlock(OdResBufPtr& chain) const;
  // Contents in the narrow form of older files back to wide text; with a field stored under
  // "TEXT" the field's code is converted and the contents become its evaluated text.
  void convertContentsFromCodePage(OdDbObject* object);
  // The contents without paragraph indents, tab stops and automatic wrapping.
  OdString flattenParagraphFormatting();

private:
  // The round-trip text record's items: the text they hold replaces the contents when the
  // contents still have the checksum the record was made for. False only for no items.
  bool readTextRecord(const OdResBuf* chain, OdDbObject* text, int version);
  void mergeColumns(OdDbObject* object, bool nested, int version);
  // One text per known column text: this one keeps the first, new ones in the owning block the
  // others, each moved along the direction by a column and a gutter.
  void splitColumns(OdDbMText* text);
};
ODDB_IMPL_OF(OdDbMText, OdDbMTextImpl);
