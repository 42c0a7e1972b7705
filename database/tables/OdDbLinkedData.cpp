// OdDbLinkedData: run-time class, the two texts and their filing.
#include "database/tables/OdDbLinkedData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"

// Keeps two texts, a name and a description, in an implementation object that the getters read and
// the setters write. A template lists the DWG fields and a row table the DXF groups, and the
// filing macro at the end is given that table.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLinkedData, OdDbLinkedDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLinkedData, OdDbLinkedData_pseudoConstructor)

OdDbLinkedData::OdDbLinkedData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbLinkedData::~OdDbLinkedData() = default;

OdString OdDbLinkedData::name() const { return readImpl(this)->m_name; }
void OdDbLinkedData::setName(const OdString& name) { writeImpl(this)->m_name = name; }
OdString OdDbLinkedData::description() const { return readImpl(this)->m_description; }
void OdDbLinkedData::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }

namespace
{

// The name, then the description.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLinkedDataImpl> fileDwg(Io& io, Self& d)
{
  // DWG text fields carry no tag, so only their order tells the two apart: swapping these calls
  // would exchange name and description when existing drawings are read.
  io.text(d.m_name);
  io.text(d.m_description);
}

using LinkedDataRows = DxfRows<OdDbLinkedDataImpl>;
const DxfTable<OdDbLinkedDataImpl> kLinkedDataDxf(OD_T("AcDbLinkedData"), {
    LinkedDataRows::field(1, &OdDbLinkedDataImpl::m_name),
    LinkedDataRows::field(300, &OdDbLinkedDataImpl::m_description),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbLinkedData, OdDbObject, kLinkedDataDxf)
