// Services of the subsystems above the database core (scales, layouts, format
// conversions), which install their hook when they start. Without a hook the core
// falls back as each line says. Null restores the fallback.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbDictionary;

// Fills a new "ACAD_SCALELIST" dictionary with the default scales. Without it the new
// dictionary stays empty.
typedef void (*OdDbScaleListFiller)(OdDbDatabase* database, OdDbDictionary* scales);
void odDbSetScaleListFiller(OdDbScaleListFiller filler);
OdDbScaleListFiller odDbScaleListFiller();

// Makes the layout of a block record (model or paper space) the current layout; the
// layout sends the TILEMODE notifications and stores the variable. Without it the TILEMODE
// setter stores the value itself between the generic and the variable's notifications.
typedef void (*OdDbLayoutActivation)(OdDbDatabase* database, const OdDbObjectId& blockRecordId);
void odDbSetLayoutActivation(OdDbLayoutActivation activate);
OdDbLayoutActivation odDbLayoutActivation();

// The layout manager's update of a drawing that a DWG file loader of R13 or later has read:
// every layout gets a usable block and both current spaces a layout. Without it nothing
// happens.
typedef void (*OdDbLayoutsUpdate)(OdDbDatabase* database);
void odDbSetLayoutsUpdate(OdDbLayoutsUpdate update);
OdDbLayoutsUpdate odDbLayoutsUpdate();

// Format conversions of the DWG and DXF subsystems, run by the read and write drivers. A
// null member is skipped, except toVersion: without it the database only records the
// target release, with its maintenance release, as its current format version.
struct OdDbFormatConversions
{
  void (*fromR14)(OdDbDatabase* database);             // after reading releases up to 21
  void (*fromR2000)(OdDbDatabase* database, int mode); // after reading releases up to 23
  void (*from2004)(OdDbDatabase* database);            // after reading releases above 23
  void (*fromBefore2007)(OdDbDatabase* database);      // after reading releases below 27
  // fileKind: 0 DWG, 1 DXF (the save type when saving); direction: 1 after loading, 0 before saving.
  void (*toVersion)(OdDbDatabase* database, OdInt32 release, int fileKind, int direction);
  void (*prepareAbove2000)(OdDbDatabase* database);    // before saving releases above 23
  // After the writer ran, or after a failed preparation: takes the save's conversion back.
  void (*afterSave)(OdDbDatabase* database);
};
// The table is copied; null restores the fallbacks.
void odDbSetFormatConversions(const OdDbFormatConversions* conversions);
const OdDbFormatConversions& odDbFormatConversions();

// Brings every block record of the block table up to date after a full load (the flag: the
// drawing did not come from DXF and its release is above 16). Without it nothing happens.
typedef void (*OdDbBlockTableUpdate)(OdDbDatabase* database, bool fromNewDwg);
void odDbSetBlockTableUpdate(OdDbBlockTableUpdate update);
OdDbBlockTableUpdate odDbBlockTableUpdate();
