// Small database operations that are free functions: the raw stores of the header variables
// that have no setter, and the named variables of the "AcDbVariableDictionary" dictionary.
#pragma once
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbDatabase;

// Each stores straight into the variable: no check, no notification, no undo record.
void odDbSetTDUCREATERaw(OdDbDatabase* database, const OdDbDateTime& value);
void odDbSetTDUUPDATERaw(OdDbDatabase* database, const OdDbDateTime& value);
void odDbSetTDINDWGRaw(OdDbDatabase* database, const OdDbDateTime& value);
void odDbSetTDUSRTIMERRaw(OdDbDatabase* database, const OdDbDateTime& value);
void odDbSetPSTYLEMODERaw(OdDbDatabase* database, bool value);
void odDbSetUCSORGRaw(OdDbDatabase* database, const OdGePoint3d& value);
void odDbSetUCSXDIRRaw(OdDbDatabase* database, const OdGeVector3d& value);
void odDbSetUCSYDIRRaw(OdDbDatabase* database, const OdGeVector3d& value);
void odDbSetPUCSORGRaw(OdDbDatabase* database, const OdGePoint3d& value);
void odDbSetPUCSXDIRRaw(OdDbDatabase* database, const OdGeVector3d& value);
void odDbSetPUCSYDIRRaw(OdDbDatabase* database, const OdGeVector3d& value);

// The variable of that name in the drawing's "AcDbVariableDictionary", opened in mode; null
// when it is missing. Opened for write, a missing dictionary and a missing variable are made
// (an empty "AcDbDictionaryVar"; OdError eNotInitializedYet before anything is made when that class is not
// registered). A named-objects or variable dictionary of another class raises
// OdError_NotThatKindOfClass.
OdDbObjectPtr getDictionaryVariable(OdDbDatabase* database, const OdString& name, OdDbObject::OpenMode mode);

// The UCS of the active viewport (OdDbDatabase::activeViewportId), set through the viewport's
// OdDbAbstractViewportData: by origin and axes (OdError eInvalidAxis for axes that are not
// perpendicular), by a UCS record whose origin and axes are copied, or by an orthographic view
// kind of the viewport's own database. A viewport that did not save its UCS with itself keeps
// not doing so. OdError eNullObjectId when the drawing has no active viewport; the protocol
// extension missing raises OdError_NotThatKindOfClass.
void odDbSetActiveViewportUcs(OdDbDatabase* database, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                              const OdGeVector3d& yAxis);
void odDbSetActiveViewportUcs(OdDbDatabase* database, const OdDbObjectId& ucsId);
void odDbSetActiveViewportUcs(OdDbDatabase* database, int orthoType);
