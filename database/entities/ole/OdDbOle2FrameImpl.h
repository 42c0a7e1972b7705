// The implementation of the OLE 2 frame: the OLE frame implementation with the frame data, the
// item handler that keeps the document, the frame data block's writer and reader, and the
// drawing's OLE counter. Internal to database/.
#pragma once
#include "database/entities/ole/OdDbOleFrameImpl.h"
#include "database/entities/ole/OdOleItemHandler.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdStreamBuf;

class OdDbOle2FrameImpl : public OdDbOleFrameImpl
{
public:
  // Stored corner order: upper left, upper right, lower right, lower left.
  enum { kUpperLeft = 0, kUpperRight = 1, kLowerRight = 2, kLowerLeft = 3 };

  OdDbOle2FrameImpl();

  OdInt32 m_oleVersion = 2;      // DXF 70
  OdString m_storedUserType;     // DXF 3: used when the handler cannot name the document
  OdInt32 m_prefixValue = 0;     // R2000 and later DWG
  OdUInt8 m_dataByte1 = 0x80;    // first byte of the frame data block
  OdUInt8 m_dataByte2 = 0x55;
  OdUInt8 m_storedType = 0;      // 1 link, 2 embedded, 3 static, 0 none; DXF 71
  OdUInt8 m_outputQuality = 1;   // DXF 73
  OdGePoint3d m_corners[4];      // upper left, upper right, lower right, lower left
  OdInt16 m_suffixValue1 = 0;
  OdInt16 m_suffixValue2 = 0;
  OdOleItemHandlerPtr m_itemHandler;  // owns the document bytes

  // The handler, made first when it is missing.
  OdOleItemHandler* itemHandler();
  // The handler's item number, or 0 for a handler without one.
  OdInt32 itemNumber() const;

  // The frame data block: data bytes, corners, suffix values, the model-space flag (1 when the
  // frame belongs to model space) and the handler's record.
  void writeFrameData(OdStreamBuf* stream, const OdDbObject* frame) const;
  // Stream errors raise (OdError); corner coordinates that are not normal numbers read as 0.
  void readFrameData(OdStreamBuf* stream);

  // The frame erases itself before a save to R12 or older.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // An erase while the frame is being read must keep it: the reader still holds it.
  bool mayBeDroppedWhenErased() const override { return false; }
};
ODDB_IMPL_OF(OdDbOle2Frame, OdDbOle2FrameImpl);

// The drawing's OLE counter, kept as 1000 "OLE COUNTER" and a 1071 in the database's "ACAD"
// extended data (absent: 0). The next number raises it by one and returns it; raising to n
// stores n when the counter is below. A counter item of another kind raises 68.
OdInt32 odDbOleNextItemNumber(OdDbDatabase* database);
void odDbOleRaiseItemCounter(OdDbDatabase* database, OdInt32 itemNumber);
