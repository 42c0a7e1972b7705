// The lightweight polyline of a stored-graphics record, through a DWG bit stream of the
// newest version the stream format knows.
#include "database/proxy/OdGrDataPolyline.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbProxyData.h"
#include "runtime/OdError.h"

// Carries a lightweight polyline to and from the bytes of its own DWG fields by running the field
// writer or the field reader over a temporary bit stream. Both ways depend on the stream helpers,
// whose failure comes back as false or a null pointer.
bool odGrDataPolylineBytes(const OdDbPolyline* polyline, OdDbDatabase* database, OdBinaryData& bytes)
{
  OdUInt32 bits = 0;
  return odDbWriteThroughBitStream(
      database, [&](OdDbDwgFiler* filer) { odDbWritePolylineOwnDwgFields(polyline, filer); }, bytes, bits);
}

OdDbPolylinePtr odGrDataPolylineFromBytes(const OdUInt8* data, OdUInt32 count, OdDbDatabase* database)
{
  OdBinaryData bytes;
  bytes.resize(count);
  for (OdUInt32 i = 0; i < count; ++i) bytes[i] = data[i];
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  // The stream helper's bool does not cover the fields themselves, so their status leaves the
  // callback through this variable.
  OdResult read = eOk;
  try {
    if (!odDbReadThroughBitStream(database, bytes, count * 8, [&](OdDbDwgFiler* filer) {
          read = odDbReadPolylineOwnDwgFields(polyline.get(), filer);
        }))
      return OdDbPolylinePtr();
  } catch (const OdError&) {
    return OdDbPolylinePtr();
  }
  return read == eOk ? polyline : OdDbPolylinePtr();
}
