// OdDbLayerState: named snapshots of every layer's properties and of the current layer, kept
// in the drawing (xrecords of the dictionary "ACAD_LAYERSTATES" in the layer table's extension
// dictionary), restored on demand, and written to and read from layer-state files (a text DXF
// stream: "LAYERSTATEDICTIONARY", "LAYERSTATE", the name, then the one record).
//
// Names are compared exactly. A missing layer state raises OdError_InvalidKey; an object of
// another class where a layer table, dictionary, xrecord, layer or viewport belongs raises
// OdError_NotThatKindOfClass; a null database raises OdError eNoDatabase.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdStreamBuf;

class OdDbLayerState
{
public:
  // What a restore applies (the state keeps the mask it was saved with; other bits are kept
  // and ignored).
  enum Mask
  {
    kNone = 0,
    kOn = 0x01,
    kFrozen = 0x02,
    kLocked = 0x04,
    kPlot = 0x08,
    kNewViewport = 0x10,
    kColor = 0x20,
    kLineType = 0x40,
    kLineWeight = 0x80,
    kPlotStyle = 0x100,
    kCurrentViewport = 0x200,
    kAll = 0x3FF,
  };
  // Per layer: what the layer was when the state was saved.
  enum Flags
  {
    kIsOff = 0x01,
    kIsFrozen = 0x02,
    kIsLocked = 0x04,
    kIsPlottable = 0x08,
    kIsNewViewportFrozen = 0x10,
    kIsViewportFrozen = 0x200,
  };

  // The id of the "ACAD_LAYERSTATES" dictionary; with create the layer table's extension
  // dictionary and the dictionary are made when missing, otherwise null when missing.
  static OdDbObjectId layerStatesDictionaryId(OdDbDatabase* database, bool create = false);
  // The xrecord of the layer state; made with create, otherwise null when missing.
  static OdDbObjectId layerStateRecordId(OdDbDatabase* database, const OdString& name, bool create = false);
  static bool hasLayerState(OdDbDatabase* database, const OdString& name);

  // Stores every layer (in table order, erased ones skipped) and the current layer under the
  // name, replacing a state of that name. With a viewport, whether each layer is frozen in it.
  // An empty name raises OdError eInvalidInput.
  static void saveLayerState(OdDbDatabase* database, const OdString& name, OdUInt32 mask,
                             const OdDbObjectId& viewportId = OdDbObjectId());
  // Applies the properties that the mask names (0xFFFFFFFF: the stored mask) to the layers
  // the drawing still has, and makes the stored current layer current when it exists.
  static void restoreLayerState(OdDbDatabase* database, const OdString& name, OdUInt32 mask = 0xFFFFFFFF,
                                const OdDbObjectId& viewportId = OdDbObjectId());
  static void deleteLayerState(OdDbDatabase* database, const OdString& name);
  // False when the new name is taken (nothing changes).
  static bool renameLayerState(OdDbDatabase* database, const OdString& oldName, const OdString& newName);

  // The stored mask, description and viewport flag: the first group 91, 301 and 290 of the
  // record; OdError eInvalidResBuf when it has none.
  static OdUInt32 layerStateMask(OdDbDatabase* database, const OdString& name);
  static OdString layerStateDescription(OdDbDatabase* database, const OdString& name);
  static bool layerStateHasViewportData(OdDbDatabase* database, const OdString& name);
  // Replace the record's first (mask) or second (description) item; OdError eInvalidResBuf when that item
  // is missing or of another kind.
  static void setLayerStateMask(OdDbDatabase* database, const OdString& name, OdUInt32 mask);
  static void setLayerStateDescription(OdDbDatabase* database, const OdString& name, const OdString& description);

  // Reads a layer-state file. True when the drawing already has a state of the file's name
  // (nothing is imported); otherwise the state is stored, layers it names that the drawing
  // lacks are made with default properties, and the answer is false. A file that does not
  // start with the two header groups, or whose layer entry starts with another group than 8,
  // raises OdError eInvalidGroupCode; a file that ends early raises the text filer's error.
  static bool importLayerState(OdDbDatabase* database, OdStreamBuf* stream);
  // Writes the state to a layer-state file, with layer and linetype names.
  static void exportLayerState(OdDbDatabase* database, const OdString& name, OdStreamBuf* stream);

private:
  OdDbLayerState() = delete;
};
