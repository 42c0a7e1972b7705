// OdDbBlockRepresentationData: run-time class (registered only by its own rxInit),
// construction, the block id and the DWG and DXF filing.
#include "database/objects/OdDbBlockRepresentationData.h"

#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbBlockRepresentationDataImpl.h"

// Keeps a 16-bit version and one object id, and moves them between callers, DWG and DXF. DWG goes
// through a single field list, while the DXF reader and writer are separate and have to agree on
// the subclass marker and on groups 70 and 340. Both DXF methods let the base class handle the
// common fields first, and the reader stops at the first failure.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbBlockRepresentationData, OdDbBlockRepresentationDataImpl)
ODDB_DEFINE_CLASS(OdDbBlockRepresentationData, OdDbObject, "AcDbBlockRepresentationData",
                  OdDbBlockRepresentationData_pseudoConstructor, 25, 58, 1153, "ACDB_BLOCKREPRESENTATION_DATA",
                  "ObjectDBX Classes")

OdDbBlockRepresentationData::OdDbBlockRepresentationData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbBlockRepresentationData::~OdDbBlockRepresentationData() = default;

OdInt16 OdDbBlockRepresentationData::version() const { return readImpl(this)->m_version; }
OdDbObjectId OdDbBlockRepresentationData::blockId() const { return readImpl(this)->m_blockId; }
// The id is stored as given, so a null id is accepted and later filed like any other.
void OdDbBlockRepresentationData::setBlockId(const OdDbObjectId& id) { writeImpl(this)->m_blockId = id; }

namespace
{
const OdChar kBlockRepresentationDataSubclass[] = OD_T("AcDbBlockRepresentationData");

// One list describes the DWG layout for whichever Io it is given, so the order of the calls is the
// order in the file: version, then block.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockRepresentationDataImpl> fileDwg(Io& io, Self& d)
{
  io.int16(d.m_version);
  io.hardPointer(d.m_blockId);
}
}  // namespace

// DXF reading needs its subclass marker (69 without it) and takes 70 and 340 in any order:
// written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbBlockRepresentationData, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

void OdDbBlockRepresentationData::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbBlockRepresentationDataImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kBlockRepresentationDataSubclass));
  filer->writeInt16(70, d->m_version);
  filer->writeObjectId(340, d->m_blockId);
}

OdResult OdDbBlockRepresentationData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  // The marker is tested before either field is touched, so a refused object keeps the version and
  // block it had.
  if (!filer->atSubclass(OdString(kBlockRepresentationDataSubclass))) return eBadDxfSequence;
  OdDbBlockRepresentationDataImpl* d = implOf(this);
  // A group that does not come leaves its field alone: with only a 340, a new object keeps version
  // 1. If a group comes twice, the last value stays.
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 70: d->m_version = filer->readInt16(); break;
      case 340: d->m_blockId = filer->readObjectId(); break;
      default: break;  // a group read and not kept
    }
  }
  return eOk;
}
