// OdDbBody: run-time class, construction and filing.
#include "database/modeler/OdDbBody.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "runtime/OdError_FileException.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

// Registers the body entity, takes its drawing, transform and filing from the modeler macros, and
// turns a SAT or SAB file into new entities. The read opens a stream, loads it whole into memory,
// lets the modeler's creator split the data into bodies and wraps each one in an entity chosen by
// its kind. The caller's list is assigned after the last wrap has succeeded, so a failure at any
// earlier step leaves it as it was.
ODDB_DEFINE_MAP_CLASS(OdDbBody, OdDbBodyImpl)

OdDbBody::OdDbBody(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBody::~OdDbBody() = default;

ODDB_DEFINE_MODELER_DRAW(OdDbBody)
ODDB_DEFINE_MODELER_DRAW_FOR_VERSION(OdDbBody)
ODDB_DEFINE_MODELER_VIEWPORT_DRAW(OdDbBody)
ODDB_DEFINE_MODELER_EXPLODE(OdDbBody)
ODDB_DEFINE_MODELER_MARKERS(OdDbBody, entAndInsertStack)
ODDB_DEFINE_MODELER_TRANSFORM(OdDbBody)

ODDB_DEFINE_MODELER_FILING(OdDbBody)

namespace
{
// A new entity of the body's kind holding its data.
template <class Entity>
OdDbEntityPtr entityHolding(const OdModelerGeometry* body)
{
  // A null entity becomes an exception here, which readSatFile turns into the general modeling
  // failure; one body that cannot be wrapped therefore fails the whole file.
  OdSmartPtr<Entity> made = odDbNewModelerEntity<Entity>(body);
  if (made.isNull()) throw OdError(eGeneralModelingFailure);
  return made;
}

OdDbEntityPtr entityOfBody(const OdModelerGeometry* body)
{
  // Kinds 1, 3 and 4 have entities of their own; any other number, 2 included, falls to a 3D solid
  // rather than to an error.
  switch (body->bodyKind()) {
    case 1:
      return entityHolding<OdDbBody>(body);
    case 3:
      return entityHolding<OdDbRegion>(body);
    case 4:
      return entityHolding<OdDbSurface>(body);
    default:
      return entityHolding<OdDb3dSolid>(body);
  }
}
}  // namespace

OdResult OdDbBody::readSatFile(const OdString& fileName, OdArray<OdSmartPtr<OdDbEntity>>& entities)
{
  try {
    OdRxSystemServices* system = odRuntimeSystemServices();
    OdStreamBufPtr stream;
    if (system) stream = system->openFileStream(fileName, 0x80000000u, 0x40u, 3u);
    if (stream.isNull()) return eCantOpenFile;
    OdRxObjectPtr holder;
    const OdModelerGeometryCreator* creator = odDbModelerCreator(holder);
    if (!creator) return eGeneralModelingFailure;
    const OdUInt64 size = stream->length();
    // The file is read whole; the ACIS reader checks every count against what it holds.
    if (size > OdUInt64(0x7FFFFFFF)) return eGeneralModelingFailure;
    std::string data(size_t(size), '\0');
    stream->rewind();
    // An empty file skips the call; the limit checked above keeps the cast to 32 bits exact.
    if (size) stream->getBytes(&data[0], OdUInt32(size));
    OdArray<OdModelerGeometryPtr> bodies;
    std::string reason;
    if (creator->bodiesFromAcis(data, bodies, reason) != eOk) return eGeneralModelingFailure;
    OdArray<OdDbEntityPtr> made;
    for (const OdModelerGeometryPtr& body : bodies) made.append(entityOfBody(body.get()));
    entities = made;
    return eOk;
  } catch (const OdError_FileException& error) {
    // Caught ahead of the general OdError so that the file's own code reaches the caller.
    return error.code();
  } catch (const OdError&) {
    return eGeneralModelingFailure;
  }
}
