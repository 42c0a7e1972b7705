// OdAcisModelerCreator: run-time class and the making of bodies.
#include "modeler/geometry/OdAcisModelerCreator.h"
#include <memory>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "modeler/geometry/OdModelerRegionLoops.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Turns ACIS data or drawing curves into modeler bodies, with createFromAcis as the one place
// where a body is made. regionsFromCurves first writes each loop as SAT text, and bodiesFromAcis
// first splits the data set; both take a null pointer from createFromAcis as failure. Bodies are
// appended as they are made, so a later failure leaves the earlier ones in the caller's array.
KIT_RX_DEFINE_DYNAMIC(OdAcisModelerCreator, OdRxObject);

OdModelerGeometryPtr OdAcisModelerCreator::createFromAcis(const std::string& data, std::string& reason) const
{
  OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  if (!body->read(data, reason)) return OdModelerGeometryPtr();
  return OdModelerGeometryPtr(body.get());
}

OdResult OdAcisModelerCreator::regionsFromCurves(const OdArray<OdDbEntity*>& curves,
                                                 OdArray<OdModelerGeometryPtr>& regions) const
{
  std::vector<OdModelerLoop> loops;
  OdResult result = eOk;
  try {
    result = odModelerCollectLoops(curves, loops);
  } catch (const OdError&) {
    return eGeneralModelingFailure;
  }
  if (result != eOk) return result;
  for (const OdModelerLoop& loop : loops) {
    std::string sat, reason;
    OdModelerGeometryPtr body;
    // A loop that gives no SAT text leaves body null, so the next test catches both failures; the
    // reason text is dropped here.
    if (odModelerPlanarRegionSat(loop, sat)) body = createFromAcis(sat, reason);
    if (body.isNull()) return eInvalidInput;
    regions.append(body);
  }
  return eOk;
}

OdResult OdAcisModelerCreator::bodiesFromAcis(const std::string& data, OdArray<OdModelerGeometryPtr>& bodies,
                                              std::string& reason) const
{
  ACIS::File whole;
  std::vector<std::unique_ptr<ACIS::File>> parts;
  // The split runs only after a successful read, so lastError tells of whichever step failed.
  if (!whole.read(data.data(), data.size()) || !whole.splitBodies(parts)) {
    reason = whole.lastError();
    return eGeneralModelingFailure;
  }
  // Without parts the caller's own bytes are read whole, not written out again.
  if (parts.empty()) {
    if (!whole.firstBody()) return eOk;
    OdModelerGeometryPtr body = createFromAcis(data, reason);
    if (body.isNull()) return eGeneralModelingFailure;
    bodies.append(body);
    return eOk;
  }
  for (const std::unique_ptr<ACIS::File>& part : parts) {
    std::string bytes;
    OdModelerGeometryPtr body;
    // When the write fails createFromAcis never runs, so the reason must come from the part.
    if (part->write(bytes)) body = createFromAcis(bytes, reason);
    else reason = part->lastError();
    if (body.isNull()) return eGeneralModelingFailure;
    bodies.append(body);
  }
  return eOk;
}
