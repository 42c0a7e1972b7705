// Services of the subsystems above the database core (scales, materials, layouts,
// external references), which install their hook when they start. Without a hook the core
// falls back as each line says. Null restores the fallback.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbDictionary;
class OdDbObject;

// Fills a new "ACAD_SCALELIST" dictionary with the default scales. Without it the new
// dictionary stays empty.
typedef void (*OdDbScaleListFiller)(OdDbDatabase* database, OdDbDictionary* scales);
void odDbSetScaleListFiller(OdDbScaleListFiller filler);
OdDbScaleListFiller odDbScaleListFiller();

// Makes sure "ACAD_MATERIAL" holds the materials "ByLayer", "ByBlock" and "Global" and gives
// their ids in that order. Without it the cached ids are returned as they are.
typedef void (*OdDbMaterialRefresh)(OdDbDatabase* database, OdDbObjectId ids[3]);
void odDbSetMaterialRefresh(OdDbMaterialRefresh refresh);
OdDbMaterialRefresh odDbMaterialRefresh();

// Makes the layout of a block record (model or paper space) the current layout; the
// layout sends the TILEMODE notifications and stores the variable. Without it the TILEMODE
// setter stores the value itself between the generic and the variable's notifications.
typedef void (*OdDbLayoutActivation)(OdDbDatabase* database, const OdDbObjectId& blockRecordId);
void odDbSetLayoutActivation(OdDbLayoutActivation activate);
OdDbLayoutActivation odDbLayoutActivation();

// The external-reference state of a block record: whether it holds a drawing, whether it
// is unloaded. Without it both are false.
typedef void (*OdDbXrefStateQuery)(const OdDbObject* blockRecord, bool* hasDatabase, bool* isUnloaded);
void odDbSetXrefStateQuery(OdDbXrefStateQuery query);
OdDbXrefStateQuery odDbXrefStateQuery();
