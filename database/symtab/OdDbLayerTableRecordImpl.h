// The implementation of a layer record: flags, colour, linetype, lineweight, plot style,
// material and the cached transparency. Internal to database/.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

class OdDbDxfFiler;
class OdDbObject;
class OdDbLayerTableRecord;

// Flag bits of the record byte that belong to a layer.
enum OdDbLayerFlags : OdUInt8
{
  kOdDbLayerFrozen = 0x01,
  kOdDbLayerNewViewportFrozen = 0x02,
  kOdDbLayerLocked = 0x04,
};

class OdDbLayerTableRecordImpl : public PlotStyleRef<OdDbSymbolTableRecordImpl>
{
public:
  OdDbLayerTableRecordImpl();

  // Layer "0" keeps its name.
  void setName(const OdString& name) override;
  // Before a save to an older release: hidden names made visible ("*" taken off, a counter when
  // taken), and for DWG with SAVEROUNDTRIP the properties the release lacks kept in the
  // round-trip xrecord; then the record base's step.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // After a load: the record base's step, the system layers' hidden names, the round-trip
  // properties restored, and a layer that stood only for an annotation scale marked erased.
  void completeLoad(OdDbObject* object, int saveType, int version) override;
  // Reads back and removes the layer's round-trip items (OdError eInvalidResBuf for a mistyped colour or
  // material value); the xrecord and the extension dictionary go when left empty.
  void restoreRoundTrip(OdDbLayerTableRecord* layer);
  // The stored plot style, else the default entry of the plot-style-name dictionary (stored
  // when it belongs to the layer's database).
  OdDbObjectId plotStyleNameId();
  // The stored material, else the drawing's material "Global" (stored when it belongs to the
  // layer's database); null while the drawing has none.
  OdDbObjectId materialId();
  // Whether any viewport override exists, asked once and cached until an override changes.
  bool hasViewportOverrides(const OdDbLayerTableRecord* layer);

  // The colour index, negated when asked and the layer is off.
  OdInt16 signedColorIndex(bool negateWhenOff) const;
  // Indexes 1 to 255 pass; any other is reported (to the filer's audit or as a warning for
  // the record) and becomes 7.
  static void checkDxfColorIndex(OdInt16& index, OdDbDxfFiler* filer, const OdDbObject* record);
  // "Defpoints" (any case) is never plotted.
  bool isPlottable() const;
  bool isLayerZero() const;

  // The transparency word: cached, else from the "AcCmTransparency" extended data.
  OdUInt32 transparency(const OdDbObject* record);

  // The linetype of a DXF group 6: looked up in the database's linetype table; kept by name
  // while there is none to look in.
  void setLinetypeByName(const OdString& name);

  OdDbObjectId m_linetypeId;  // null: "Continuous"
  OdDbObjectId m_materialId;  // null: the material "Global"
  OdInt16 m_lineWeight = -3;  // the default lineweight
  OdCmColor m_color;          // index 7 when new
  bool m_transparencyCached = false;
  OdUInt32 m_transparency = 0x020000FF;
  OdUInt8 m_overrideCache = 0;  // 0x1 the next bit is known, 0x2 viewport overrides exist
  bool m_isPlottable = true;
  bool m_isOff = false;
  bool m_isInUse = true;
  OdString m_dxfLinetypeName;  // a DXF linetype name not resolved yet
};
ODDB_IMPL_OF(OdDbLayerTableRecord, OdDbLayerTableRecordImpl);

// The entry "Global" of the drawing's material dictionary; null without the dictionary or
// the entry (neither is made here).
OdDbObjectId odDbGlobalMaterialEntryId(OdDbDatabase* database);
// The database's layer "0" and current layer (CLAYER); null without them.
OdDbObjectId odDbLayerZeroId(OdDbDatabase* database);
OdDbObjectId odDbCurrentLayerId(OdDbDatabase* database);

// The name of a plot style: in colour-dependent mode from the colour index ("ByBlock" for 0,
// "ByLayer" for 256 or below 0, else "Color_n"), otherwise its key in the plot-style-name
// dictionary (empty when it has none).
OdString odDbPlotStyleNameOf(OdDbDatabase* database, const OdDbObjectId& plotStyleId, OdInt16 colorIndex);
// The id of a plot style name; a name the dictionary lacks is added as a placeholder entry.
// 122 without a database, 286 in colour-dependent mode, 2 when the dictionary does not open.
OdResult odDbPlotStyleIdOfName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id);

// Colour check of a layer's colour: true colour, foreground and methods outside the colour
// methods pass, an index 1 to 255 passes; by layer, by block and other indexes raise OdError eInvalidInput.
void odDbCheckLayerColor(const OdCmColor& color);
