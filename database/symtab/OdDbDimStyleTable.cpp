// OdDbDimStyleTable: run-time class and construction.
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbDimStyleTableImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"

ODDB_DEFINE_MAP_CLASS(OdDbDimStyleTable, OdDbDimStyleTableImpl)

OdDbDimStyleTable::OdDbDimStyleTable(OdDbObjectImpl* impl) : OdDbSymbolTable(impl) {}
OdDbDimStyleTable::~OdDbDimStyleTable() = default;

namespace
{
// The extra styles of R2000 and later records: an RC count, then as many hard pointers. A
// file gets the live ones only (at most 255).
template <class Io, class Self>
void fileDwg(Io& io, Self& d)
{
  if (io.version() <= 21) return;
  if constexpr (Io::kReading) {
    OdUInt32 count = 0;
    io.uint8(count);
    d.m_extraIds.clear();
    for (OdUInt32 i = 0; i < count; ++i) {
      OdDbObjectId id;
      io.hardPointer(id);
      d.m_extraIds.append(id);
    }
  } else {
    OdArray<OdDbObjectId> ids;
    for (const OdDbObjectId& id : d.m_extraIds)
      if (!io.isFile() || (!id.isNull() && !id.isErased())) ids.append(id);
    if (ids.size() > 0xFF) ids.resize(0xFF);
    io.uint8(OdUInt8(ids.size()));
    for (const OdDbObjectId& id : ids) io.hardPointer(id);
  }
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbDimStyleTable, OdDbSymbolTable, , DEF, DEF, NONE, NONE, NONE, NONE)
