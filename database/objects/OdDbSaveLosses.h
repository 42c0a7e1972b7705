// What a save leaves out of its file, counted per class while the save prepares the drawing
// and told afterwards as one warning per class ("N XRECORD record(s) left out: ..."), so that
// the program that saves can say so and end with a result that is not plain success.
// Internal to database/.
#pragma once
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbObject;

// The words every such warning holds (the front end counts the warnings by them).
inline const char* odDbSaveLeftOutNote() { return " record(s) left out: "; }

// Counts one record of the kind (a DXF class name, with its owner's where that says more) as
// left out of the save under way, for the reason given.
void odDbNoteSaveLoss(OdDbDatabase* database, const OdString& what, const OdString& why);
// The object about to be erased by the save because the release cannot hold it: counted under
// its DXF name. Objects outside a database, and erased ones, are not counted.
void odDbNoteSaveLoss(const OdDbObject* object);

// Gives one warning per class counted and forgets the counts.
void odDbReportSaveLosses(OdDbDatabase* database);
