// OdDbBody: SAT files of several entities' bodies.
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbAcisEntities.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "runtime/OdError_FileException.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Finds the modeler body behind an entity and writes the bodies of several entities as one ACIS
// data set. The lookup tries each modeler class in turn and asks for a body just where ACIS data
// is present. The write opens its file first, gathers the bodies in list order, has the creator
// turn them into one block of memory and then puts that block in a single call.
const OdModelerGeometry* bodyOfImpl(const OdDbModelerGeometryImpl* impl)
{
  return impl->acisData().present ? impl->modeler() : nullptr;
}
}  // namespace

const OdModelerGeometry* odDbAcisBodyOf(const OdDbEntity* entity, bool surfaces)
{
  if (OdDbBodyPtr body = OdDbBody::castFrom(entity)) return bodyOfImpl(readImpl(body.get()));
  if (OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(entity)) return bodyOfImpl(readImpl(solid.get()));
  if (OdDbRegionPtr region = OdDbRegion::castFrom(entity)) return bodyOfImpl(readImpl(region.get()));
  // Extruded, lofted and other surfaces derive from OdDbSurface, so a caller that passes false
  // gets null for them too.
  if (!surfaces) return nullptr;
  if (OdDbSurfacePtr surface = OdDbSurface::castFrom(entity)) return bodyOfImpl(readImpl(surface.get()));
  return nullptr;
}

OdResult OdDbBody::writeSatFile(const OdString& fileName, const OdArray<OdSmartPtr<OdDbEntity>>& entities,
                                OdUInt32 word)
{
  try {
    OdRxSystemServices* system = odRuntimeSystemServices();
    OdStreamBufPtr stream;
    if (system) stream = system->openFileStream(fileName, 0x40000000u, 0x40u, 2u);
    if (stream.isNull()) return eFileWriteError;
    OdRxObjectPtr holder;
    const OdModelerGeometryCreator* creator = odDbModelerCreator(holder);
    if (!creator) return eGeneralModelingFailure;
    OdArray<const OdModelerGeometry*> bodies;
    for (const OdDbEntityPtr& entity : entities) {
      const bool acis = !OdDb3dSolid::castFrom(entity.get()).isNull() || !OdDbBody::castFrom(entity.get()).isNull() ||
                        !OdDbRegion::castFrom(entity.get()).isNull();
      // Other entities are passed over, but a solid, body or region without a readable body fails
      // the whole call: a line and a good solid write one body, a line and an empty solid write
      // nothing.
      if (!acis) continue;
      const OdModelerGeometry* body = odDbAcisBodyOf(entity.get(), false);
      if (!body) return eGeneralModelingFailure;
      bodies.append(body);
    }
    std::string data, reason;
    if (creator->writeBodies(bodies, word, data, reason) != eOk) return eGeneralModelingFailure;
    // putBytes takes a 32-bit length, and a size of 0x100000000 would be cast to 0.
    if (data.size() > 0xFFFFFFFFu) return eGeneralModelingFailure;
    if (!data.empty()) stream->putBytes(data.data(), OdUInt32(data.size()));
    return eOk;
  } catch (const OdError_FileException& error) {
    return error.code();
  } catch (const OdError&) {
    return eGeneralModelingFailure;
  }
}
