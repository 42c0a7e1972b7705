// OdDbDynamicBlockPurgePreventer: run-time class (registered only by its own rxInit, after its
// base), construction and the DWG and DXF filing.
#include "database/objects/OdDbDynamicBlockPurgePreventer.h"

#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDynamicBlockPurgePreventerImpl.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDynamicBlockPurgePreventer, OdDbDynamicBlockPurgePreventerImpl)
ODDB_DEFINE_CLASS(OdDbDynamicBlockPurgePreventer, OdDbBlockRepresentationData, "AcDbDynamicBlockPurgePreventer",
                  OdDbDynamicBlockPurgePreventer_pseudoConstructor, 25, 61, 1153,
                  "ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION", "ObjectDBX Classes")

OdDbDynamicBlockPurgePreventer::OdDbDynamicBlockPurgePreventer(OdDbObjectImpl* impl)
    : OdDbBlockRepresentationData(impl)
{
}
OdDbDynamicBlockPurgePreventer::~OdDbDynamicBlockPurgePreventer() = default;

namespace
{
const OdChar kDynamicBlockPurgePreventerSubclass[] = OD_T("AcDbDynamicBlockPurgePreventer");

// A purge does not see the block reference: the preventer keeps its block from being purged
// only as the block's own extension dictionary's member, not by pointing at it.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbDynamicBlockPurgePreventerImpl> fileDwg(Io& io, Self& d)
{
  if constexpr (!Io::kReading)
    if (io.kind() == OdDbFiler::kPurgeFiler) return;
  io.int16(d.m_version);
  io.hardPointer(d.m_blockId);
}
}  // namespace

// Both the DWG and DXF forms differ from the base's: the common object part comes first, the
// base's own steps are not run. DXF writes no block id and reading takes it from the owner.
ODDB_DEFINE_FILING_FORMS(OdDbDynamicBlockPurgePreventer, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

void OdDbDynamicBlockPurgePreventer::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbDynamicBlockPurgePreventerImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kDynamicBlockPurgePreventerSubclass));
  filer->writeInt16(70, d->m_version);
}

OdResult OdDbDynamicBlockPurgePreventer::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(kDynamicBlockPurgePreventerSubclass))) return eBadDxfSequence;
  // The owner (the block's extension dictionary) names the block; one that does not open
  // raises its open error and no block id is set.
  const OdDbObjectId block = ownerId().openObjectOrThrow(OdDbObject::kForRead)->ownerId();
  OdDbDynamicBlockPurgePreventerImpl* d = implOf(this);
  d->m_blockId = block;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 70: d->m_version = filer->readInt16(); break;
      default: break;  // a group read and not kept
    }
  }
  return eOk;
}
