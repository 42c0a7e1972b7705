// The mark that saves to releases before 2007 leave on objects of a later release (the sun,
// lights): the items 1000 "AcDbSavedByObjectVersion" and 1070 0 at the end of the object's
// "ACAD" extended data, which the load of such a file takes out again. Internal to database/.
#pragma once
class OdDbObject;

// Appends the mark (and the "ACAD" application item when the object has no such data).
void odDbAppendSavedByMark(OdDbObject* object);
// Removes the first mark, with the 1070 item right after it.
void odDbRemoveSavedByMark(OdDbObject* object);
// Erases an object of a later release that the save's release or form cannot hold, with a
// warning to the host naming its class, so that the loss is told.
void odDbLeaveOutOfSave(OdDbObject* object);
