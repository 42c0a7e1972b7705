// The filing steps every symbol-table record shares: the DWG name and flags, and the DXF rows
// of the name (2) and flags (70) that each record reads inside its own subclass. Internal to
// database/.
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

// The name, the flags and the external-reference block: a copy keeps the flags byte, a file
// keeps only the dependence bits (a 16-bit word from R2007 on, and before that a constant
// true read as the referenced bit, the resolved bit and the dependent bit).
template <class Io, class Self>
void odDbFileRecordDwg(Io& io, Self& d)
{
  io.text(d.m_name);
  if (!io.isFile()) {
    io.uint8(d.m_flags);
  } else if (io.version() > kDbRelease2004) {
    io.int16Bit(d.m_flags, kOdDbRecordDependent, 0x100);
  } else {
    io.writtenAs(d.m_flags, [] { return OdUInt8(kOdDbRecordReferenced); },
                 [](auto& inner, auto& flags) { inner.flagBit(flags, kOdDbRecordReferenced); });
    io.int16Bit(d.m_flags, kOdDbRecordResolved, 1);
    io.flagBit(d.m_flags, kOdDbRecordDependent);
  }
  // Only a dependent record names its external-reference block.
  io.writtenAs(d.m_xrefBlockId, [&d] { return d.isDependent() ? d.m_xrefBlockId : OdDbObjectId(); },
               [](auto& inner, auto& id) { inner.hardPointer(id); });
}

// Reading rows of the groups the record base writes before a record's own groups.
template <class Impl>
void odDbReadRecordName(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  d.setNameField(filer->readString());
}
template <class Impl>
void odDbReadRecordFlags(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  d.setFlags(OdUInt16(OdUInt8(filer->readInt16())));
}
template <class Impl>
DxfRow odDbRecordNameRow()
{
  return DxfRows<Impl>::custom(2, &odDbReadRecordName<Impl>, nullptr).r12();
}
template <class Impl>
DxfRow odDbRecordFlagsRow()
{
  return DxfRows<Impl>::custom(70, &odDbReadRecordFlags<Impl>, nullptr).r12();
}
