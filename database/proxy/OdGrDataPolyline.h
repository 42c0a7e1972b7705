// The lightweight polyline of a stored-graphics record (type 33): the polyline's own DWG
// fields on a bit stream of version 29, maintenance release 6. Both directions need the DWG
// streams, which the DWG filers install (odDbSetProxyDwgStreamServices). Internal to database/.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "runtime/OdSmartPtr.h"

class OdDbDatabase;
class OdDbPolyline;
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;

// The polyline's fields as whole bytes; false (bytes untouched) without the streams.
bool odGrDataPolylineBytes(const OdDbPolyline* polyline, OdDbDatabase* database, OdBinaryData& bytes);
// A new polyline (in no database) read from the bytes; null without the streams or when they
// do not read as a polyline.
OdDbPolylinePtr odGrDataPolylineFromBytes(const OdUInt8* data, OdUInt32 count, OdDbDatabase* database);
