// OdDbHatch: the audit of its associativity, its pattern and its loops.
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{

// Why the boundary object of the id does not stand for the hatch's associativity, or an empty
// text when it does: it does not open, it is a hatch itself, or it does not notify the hatch.
OdString badBoundary(const OdDbObjectId& id, const OdDbObjectId& hatch)
{
  OdDbObjectPtr boundary = id.openObject();
  if (boundary.isNull()) return odDbFormatMessage(eAssociativeEntity, odDbObjectIdToStr(id).c_str());
  if (boundary->isA()->isDerivedFrom(OdDbHatch::desc()))
    return odDbFormatMessage(eAssociativeEntityIsHatch, odDbObjectToStr(boundary.get()).c_str());
  if (!boundary->hasPersistentReactor(hatch))
    return odDbFormatMessage(eAssociativeEntityMissingHatchAsReactor, odDbObjectToStr(boundary.get()).c_str());
  return OdString();
}

// The first of each pair of consecutive equal vertices taken out of the polyline, with its
// bulge; false, with nothing changed, when no two consecutive vertices are equal.
bool removeRepeatedVertices(OdGePolyline2d& polyline)
{
  OdGePoint2dArray& vertices = polyline.vertices();
  OdGeDoubleArray& bulges = polyline.bulges();
  bool repeated = false;
  for (unsigned i = vertices.size(); i-- > 1;) {
    if (!vertices[i - 1].isEqualTo(vertices[i])) continue;
    repeated = true;
    vertices.removeAt(i - 1);
    if (i - 1 < bulges.size()) bulges.removeAt(i - 1);
  }
  return repeated;
}
}  // namespace

// Each finding counts one error and, when fixing, one fixed after its repair: the boundary ids
// that do not stand for the associativity, an associative flag without any, a pattern without
// lines and a hatch without loops (both erase the hatch), the repeated vertices of polyline loops.
void OdDbHatch::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  if (!info) return;
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbHatchImpl* impl = implOf(this);
  const OdDbObjectId self = objectId();
  auto report = [&](const OdString& value, OdResult validation, OdResult repair) {
    OdDbAccess::auditPrintError(info, this, value, odDbFormatMessage(validation), odDbFormatMessage(repair));
    OdDbAccess::auditErrorsFound(info, 1);
  };
  auto fixed = [&]() {
    assertWriteEnabled();
    OdDbAccess::auditErrorsFixed(info, 1);
  };
  if (impl->m_associative) {
    bool anyId = false;
    for (OdDbHatchImpl::Loop& loop : impl->m_loops) {
      for (unsigned i = 0; i < loop.m_boundaryObjectIds.size();) {
        const OdString why = badBoundary(loop.m_boundaryObjectIds[i], self);
        if (why.isEmpty()) {
          anyId = true;
          ++i;
          continue;
        }
        report(why, eInvalid, eAssociativityRemoved);
        if (!fix) {
          anyId = true;
          ++i;
          continue;
        }
        fixed();
        loop.m_boundaryObjectIds.removeAt(i);
      }
    }
    if (!anyId) {
      report(odDbFormatMessage(eAssociativeFlagIsTrueButAssociativeEntities), eInvalid, eSetToFalse);
      if (fix) {
        fixed();
        impl->m_associative = false;
      }
    }
  }
  if (!impl->m_solidFill && impl->m_patternLines.isEmpty()) {
    report(odDbFormatMessage(eNoHatchPatternDefinition), eInvalid, eRemoved);
    if (fix) {
      fixed();
      erase(true);
    }
    return;
  }
  for (OdDbHatchImpl::Loop& loop : impl->m_loops) {
    if (!loop.isPolyline() || !loop.polyline()) continue;
    OdGePolyline2d kept(*loop.polyline());
    if (!removeRepeatedVertices(kept)) continue;
    report(odDbFormatMessage(eHatchHasInvalidBoundaryData), ePolylineHatchBoundaryHasDuplicatedVertices, eRemoved);
    if (!fix) continue;
    fixed();
    loop.setPolyline(new OdGePolyline2d(kept));
    impl->invalidateCache();
  }
  if (impl->m_loops.isEmpty()) {
    report(odDbFormatMessage(eNoClosedHatchBoundaryLoops), eInvalid, eRemoved);
    if (fix) {
      fixed();
      erase(true);
    }
  }
}
