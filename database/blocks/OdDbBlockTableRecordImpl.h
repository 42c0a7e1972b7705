// The implementation of a block table record: the record flags in their block meanings,
// the block's own flag byte, the owned entity list and the block fields. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbBlockTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdEntityContainer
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

  OdDbObjectImpl* ownerImpl() override { return this; }
  OdEntityContainer* entityContainer() override { return this; }
  // Through the block's own append, with its class and database checks.
  void appendEntity(OdDbObject* owner, OdDbEntity* entity) override;
  // Whether an object of the class may be owned by a block: entities other than block
  // begin and end, sequence ends, vertices, face records and attributes.
  static bool mayHold(const OdRxClass* cls);

  OdUInt8 m_blockFlags = 0;
  OdDbObjectId m_layoutId;
  OdGePoint3d m_origin;
  OdString m_comments;
  OdArray<OdUInt8> m_preview;
  // The block references that insert this block; a removed one leaves a null entry.
  OdArray<OdDbObjectId> m_blockRefIds;
  OdDbObjectId m_blockBeginId;
  OdDbObjectId m_blockEndId;
  OdString m_xrefPath;
  OdInt16 m_insertUnits = 0;
  OdUInt8 m_blockScaling = 0;
  bool m_explodable = true;
};
ODDB_IMPL_OF(OdDbBlockTableRecord, OdDbBlockTableRecordImpl);
