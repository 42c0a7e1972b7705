// The implementation of the OLE 2 frame: the OLE frame implementation with the frame data
// kept from the file. Internal to database/.
#pragma once
#include "database/entities/ole/OdDbOleFrameImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbOle2FrameImpl : public OdDbOleFrameImpl
{
public:
  OdInt32 m_oleVersion = 2;      // DXF 70
  OdString m_storedUserType;
  OdInt32 m_prefixValue = 0;
  OdUInt8 m_dataByte1 = 0x80;
  OdUInt8 m_dataByte2 = 0x55;
  OdUInt8 m_storedType = 0;      // 1 link, 2 embedded, 3 static, 0 none; DXF 71
  OdUInt8 m_outputQuality = 1;   // DXF 73
  OdGePoint3d m_corners[4];      // upper left, upper right, lower right, lower left
  OdInt16 m_suffixValue1 = 0;
  OdInt16 m_suffixValue2 = 0;
};
ODDB_IMPL_OF(OdDbOle2Frame, OdDbOle2FrameImpl);
