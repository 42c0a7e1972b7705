// The plain reads and stores of the header: each goes straight to the database's record.
#include "database/filing/OdDbPlainHeader.h"
#include "database/core/database/OdDbDatabaseImpl.h"

#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags)                                    \
  Type OdDbPlainHeader::get##NAME() const { return OdDbDatabaseImpl::getImpl(m_pDatabase)->get##NAME(); } \
  void OdDbPlainHeader::set##NAME(const Type& value) { OdDbDatabaseImpl::getImpl(m_pDatabase)->set##NAME(value); }
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)                             \
  Type OdDbPlainHeader::name() const { return OdDbDatabaseImpl::getImpl(m_pDatabase)->name(); } \
  void OdDbPlainHeader::set##Name(const Type& value) { OdDbDatabaseImpl::getImpl(m_pDatabase)->set##Name(value); }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

OdUInt64 OdDbPlainHeader::getHANDSEED() const { return OdDbDatabaseImpl::getImpl(m_pDatabase)->getHANDSEED(); }
void OdDbPlainHeader::setHANDSEED(OdUInt64 seed) { OdDbDatabaseImpl::getImpl(m_pDatabase)->setHANDSEED(seed); }
OdUInt64 OdDbPlainHeader::getHandseed() const { return OdDbDatabaseImpl::getImpl(m_pDatabase)->getHandseed(); }
OdBinaryData& OdDbPlainHeader::r12UnitData() const { return OdDbDatabaseImpl::getImpl(m_pDatabase)->m_r12UnitData; }

namespace {
// A bit of the database's state flag word beside OdDbDatabaseStateFlags: read from an R12 DWG
// whose handling was off.
constexpr OdUInt32 kDbR12WithoutHandles = 0x1000;
}

bool OdDbPlainHeader::r12WithoutHandles() const
{
  return OdDbDatabaseImpl::getImpl(m_pDatabase)->stateFlag(kDbR12WithoutHandles);
}
void OdDbPlainHeader::setR12WithoutHandles(bool without)
{
  OdDbDatabaseImpl::getImpl(m_pDatabase)->setStateFlag(kDbR12WithoutHandles, without);
}
