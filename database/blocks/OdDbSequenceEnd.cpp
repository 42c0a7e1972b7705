// OdDbSequenceEnd: run-time class, construction, and what a sequence end refuses.
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/blocks/OdDbSequenceEndImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbSequenceEnd, OdDbSequenceEndImpl)

OdDbSequenceEnd::OdDbSequenceEnd(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSequenceEnd::~OdDbSequenceEnd() = default;

namespace
{
// R12 DWG: the elevation of the sequence's records repeated and where the record that heads
// the sequence lies (both the file's: the reader passes over them).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSequenceEndImpl> fileR12Dwg(Io& io, Self&)
{
  OdDbR12DwgContext::SequenceHead head;
  io.writeRule(head, [&io](const OdDbR12DwgContext::SequenceHead&) { return io.context().r12SequenceHead(); });
  if (head.offset >= 0) io.writtenOnly(OdInt32(head.offset));
  double elevation = head.elevation;
  io.elevation(elevation);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbSequenceEnd)

OdResult OdDbSequenceEnd::subErase(bool erasing)
{
  if (erasing && !static_cast<OdDbSequenceEndImpl*>(OdDbObjectImpl::getImpl(this))->m_goesWithOwner)
    return eObjectCantBeErased;
  return OdDbEntity::subErase(erasing);
}

OdResult odDbEraseWithOwner(OdDbSequenceEnd* end)
{
  OdDbSequenceEndImpl* impl = static_cast<OdDbSequenceEndImpl*>(OdDbObjectImpl::getImpl(end));
  impl->m_goesWithOwner = true;
  const OdResult result = end->erase(true);
  impl->m_goesWithOwner = false;
  return result;
}

void odDbEraseSequenceEnd(OdEntitySeqEndContainer& list)
{
  OdDbSequenceEndPtr end = list.openSeqEnd(OdDbObject::kForWrite);
  if (!end.isNull()) odDbEraseWithOwner(end.get());
}

// By hand: a sequence end has no groups of its own in a file; only the bag filers carry its
// owner (-2) and, when read, fill in the owning 2D polyline's vertex widths.
void OdDbSequenceEnd::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxfFields(filer);
  if (filer->filerKind() == OdDbFiler::kBagFiler) filer->writeObjectId(-2, ownerId());
}

OdResult OdDbSequenceEnd::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk || filer->filerKind() != OdDbFiler::kBagFiler) return result;
  OdDbObjectPtr owner;
  if (ownerId().isNull() || ownerId().openObjectResult(owner, kForRead) != eOk) return result;
  if (OdDb2dPolyline* polyline = OdDb2dPolyline::castFrom(owner.get()).get())
    static_cast<OdDb2dPolylineImpl*>(OdDbObjectImpl::getImpl(polyline))->applyDefaultWidths();
  return result;
}

OdResult OdDbSequenceEnd::subGetTransformedCopy(const OdGeMatrix3d&, OdDbEntityPtr&) const { return eNotApplicable; }

OdResult OdDbSequenceEnd::subGetGeomExtents(OdGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}
