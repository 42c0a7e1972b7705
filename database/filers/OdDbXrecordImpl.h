// OdDbXrecordImpl: the flag byte, layout flag and packed data of an xrecord. Internal.
#pragma once
#include "database/filers/OdBinaryData.h"
#include "database/objects/OdDbObjectImpl.h"

class OdResBuf;
class OdDbDatabase;

class OdDbXrecordImpl : public OdDbObjectImpl
{
public:
  enum : OdUInt8 { kMergeStyleMask = 0x0F, kXlateReferences = 0x80 };

  OdDbXrecordImpl();
  OdInt32 mergeStyle() const { return m_xrecFlags & kMergeStyleMask; }
  void setMergeStyle(OdInt32 style) { m_xrecFlags = OdUInt8((m_xrecFlags & ~kMergeStyleMask) | (style & kMergeStyleMask)); }
  bool isXlateReferences() const { return (m_xrecFlags & kXlateReferences) != 0; }
  // Packs every buffer of the chain behind the data (code 5000 skipped).
  void appendRbChain(const OdResBuf* chain);
  // The data in the other layout.
  OdBinaryData convertedData() const;

  OdUInt8 m_xrecFlags = 0x81;
  bool m_bPre2007Layout = false;
  OdBinaryData m_data;
};
