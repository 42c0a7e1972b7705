// The implementation of a block table record: the record flags in their block meanings and
// the block's own flag byte. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

class OdDbBlockTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  // Record flags.
  bool isAnonymous() const { return flagBit(0x01); }
  void setAnonymous(bool on) { setFlagBit(0x01, on); }
  bool hasAttributeDefinitions() const { return flagBit(0x02); }
  void setHasAttributeDefinitions(bool on) { setFlagBit(0x02, on); }
  bool isFromXrefAttach() const { return flagBit(0x04); }
  void setFromXrefAttach(bool on) { setFlagBit(0x04, on); }
  bool isFromXrefOverlay() const { return flagBit(0x08); }
  void setFromXrefOverlay(bool on) { setFlagBit(0x08, on); }
  bool isFlag40() const { return flagBit(0x40); }

  // Block flags.
  bool blockFlag(OdUInt8 bit) const { return (m_blockFlags & bit) != 0; }
  void setBlockFlag(OdUInt8 bit, bool on)
  {
    m_blockFlags = OdUInt8(on ? (m_blockFlags | bit) : (m_blockFlags & ~bit));
  }

  OdUInt8 m_blockFlags = 0;
};
