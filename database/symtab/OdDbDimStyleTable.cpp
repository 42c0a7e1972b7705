// OdDbDimStyleTable: run-time class and construction.
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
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
OdDbSequenceOf<Self, OdDbDimStyleTableImpl> fileDwg(Io& io, Self& d)
{
  if (io.version() <= kDbRelease14) return;
  OdArray<OdDbObjectId> ids = io.written(
      [&io, &d] {
        OdArray<OdDbObjectId> live;
        for (const OdDbObjectId& id : d.m_extraIds)
          if (!io.isFile() || (!id.isNull() && !id.isErased())) live.append(id);
        if (live.size() > 0xFF) live.resize(0xFF);
        return live;
      },
      OdArray<OdDbObjectId>());
  OdUInt32 count = ids.size();
  io.uint8(count);
  io.onRead([&] { ids.resize(count); });
  for (OdDbObjectId& id : ids) io.hardPointer(id);
  io.onRead(d, [&ids](auto& read) { read.m_extraIds = ids; });
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbDimStyleTable, OdDbSymbolTable, , DEF, DEF, NONE, NONE, NONE, NONE)
