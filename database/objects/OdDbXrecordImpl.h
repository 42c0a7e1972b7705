// OdDbXrecordImpl: the flag byte, layout flag and packed data of an xrecord. Internal.
#pragma once
#include <string>
#include <unordered_set>

#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectImpl.h"

class OdResBuf;
class OdDbDatabase;
class OdDbAuditInfo;
class OdDbObject;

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
  // After the base checks: a merge style above 5 (set to 1) and data that cannot be read back
  // (cleared), when fixing.
  void audit(OdDbAuditInfo* info) override;
  // Before a save (save type 0 DWG, 1 text DXF, 2 binary DXF): erased for R12 and older. For a
  // DXF save of R13 or R14 whose data that version cannot hold: with the host's round-trip setting
  // the identity goes to a proxy carrying the data (which prepares itself for the save), else
  // (or when no proxy can be made) the xrecord is erased.
  void prepareForSave(OdDbObject* xrecord, int saveType, int version) override;

  // The item at offset read in place, without a result buffer: its group code, and its value's
  // bytes (for a text: the character count, then the code page byte and the bytes in the
  // pre-2007 layout, else the UTF-16 units). Moves offset past it; false at the end of the data.
  // Raises for an item the data cannot hold, as the item iterator does.
  bool itemAt(OdUInt32& offset, int& code, const OdUInt8*& value) const;

  OdUInt8 m_xrecFlags = 0x81;
  bool m_bPre2007Layout = false;
  OdBinaryData m_data;
};

// The texts of the packed data's markers (its items of group 102), as their result buffers give
// them; the refusals of odXrecordUnpack.
void odXrecordMarkerTexts(const OdBinaryData& data, bool pre2007Layout, std::unordered_set<std::u16string>& texts);
// Appends to `to` (packed in toPre2007Layout) the runs of `from` whose marker is not among
// `present`: each run from a marker (group 102) to the next, the items before the first left out.
// The bytes are those that unpacking `from` and packing the runs' buffers would give, without the
// buffers; false, and `to` unchanged, when no run is taken. The refusals of odXrecordUnpack.
bool odXrecordAppendRunsLacking(OdBinaryData& to, bool toPre2007Layout, const OdBinaryData& from, bool fromPre2007Layout,
                                const std::unordered_set<std::u16string>& present);
