// OdDbOle2Frame: run-time class, construction and the accessors of the frame data.
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/ole/OdDbOle2FrameImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbOle2Frame, OdDbOle2FrameImpl)

OdDbOle2Frame::OdDbOle2Frame(OdDbObjectImpl* impl) : OdDbOleFrame(impl) {}
OdDbOle2Frame::~OdDbOle2Frame() = default;

namespace
{
// Stored corner order: upper left, upper right, lower right, lower left.
enum { kUpperLeft = 0, kUpperRight = 1, kLowerRight = 2, kLowerLeft = 3 };
}  // namespace

void OdDbOle2Frame::position(OdGePoint3d corners[4]) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  corners[0] = impl->m_corners[kUpperLeft];
  corners[1] = impl->m_corners[kUpperRight];
  corners[2] = impl->m_corners[kLowerLeft];
  corners[3] = impl->m_corners[kLowerRight];
}

void OdDbOle2Frame::setPosition(const OdGePoint3d corners[4])
{
  OdDbOle2FrameImpl* impl = writeImpl(this);
  impl->m_corners[kUpperLeft] = corners[0];
  impl->m_corners[kUpperRight] = corners[1];
  impl->m_corners[kLowerLeft] = corners[2];
  impl->m_corners[kLowerRight] = corners[3];
}

OdGePoint3d OdDbOle2Frame::lowerLeftCorner() const { return readImpl(this)->m_corners[kLowerLeft]; }

double OdDbOle2Frame::wcsWidth() const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  return (impl->m_corners[kLowerRight] - impl->m_corners[kLowerLeft]).length();
}

double OdDbOle2Frame::wcsHeight() const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  return (impl->m_corners[kUpperLeft] - impl->m_corners[kLowerLeft]).length();
}

int OdDbOle2Frame::type() const { return readImpl(this)->m_storedType; }
OdString OdDbOle2Frame::userType() const { return readImpl(this)->m_storedUserType; }
OdUInt8 OdDbOle2Frame::outputQuality() const { return readImpl(this)->m_outputQuality; }
void OdDbOle2Frame::setOutputQuality(OdUInt8 quality) { writeImpl(this)->m_outputQuality = quality; }

void OdDbOle2Frame::prefixValues(OdInt32& value, OdUInt8& byte1, OdUInt8& byte2) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  value = impl->m_prefixValue;
  byte1 = impl->m_dataByte1;
  byte2 = impl->m_dataByte2;
}

void OdDbOle2Frame::setPrefixValues(OdInt32 value, OdUInt8 byte1, OdUInt8 byte2)
{
  OdDbOle2FrameImpl* impl = writeImpl(this);
  impl->m_prefixValue = value;
  impl->m_dataByte1 = byte1;
  impl->m_dataByte2 = byte2;
}

void OdDbOle2Frame::suffixValues(OdInt16& value1, OdInt16& value2) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  value1 = impl->m_suffixValue1;
  value2 = impl->m_suffixValue2;
}

void OdDbOle2Frame::setSuffixValues(OdInt16 value1, OdInt16 value2)
{
  OdDbOle2FrameImpl* impl = writeImpl(this);
  impl->m_suffixValue1 = value1;
  impl->m_suffixValue2 = value2;
}
