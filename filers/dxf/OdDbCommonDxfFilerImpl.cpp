// OdDbCommonDxfFilerImpl: controller, stream and text code page of the DXF filers.
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilerController.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbHandle.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"

KIT_RX_DEFINE(OdDbCommonDxfFilerImpl, OdDbDxfFiler);

OdDbCommonDxfFilerImpl::OdDbCommonDxfFilerImpl() = default;
OdDbCommonDxfFilerImpl::~OdDbCommonDxfFilerImpl() = default;

OdDbFiler::FilerType OdDbCommonDxfFilerImpl::filerKind() const { return kFileFiler; }
void OdDbCommonDxfFilerImpl::setController(OdDbFilerController* controller) { m_pController = controller; }
OdDbFilerController* OdDbCommonDxfFilerImpl::controller() const { return m_pController; }

int OdDbCommonDxfFilerImpl::takeDroppedPointPair(bool& withZ)
{
  const int code = m_droppedPairCode;
  withZ = m_droppedPairZ;
  m_droppedPairCode = 0;
  m_droppedPairZ = false;
  return code;
}

void OdDbCommonDxfFilerImpl::takeSecondPointPair(int code, OdGePoint3d& point)
{
  if (code < 1010 || code > 1013 || controllerVersion() > kDbRelease12) return;
  double y2 = 0.0, z2 = 0.0;
  if (!takeCoordinateIf(code + 10, y2)) return;
  const bool withZ = takeCoordinateIf(code + 20, z2);
  if (odDbDxfChoosePointPair(point.y, point.z, y2, z2)) {
    m_droppedPairCode = code + 10;
    m_droppedPairZ = withZ;
  }
}
OdUInt64 OdDbCommonDxfFilerImpl::tell() const { return readPosition(); }

int OdDbCommonDxfFilerImpl::codeAfter(bool (*)(int)) { return -1; }
void OdDbCommonDxfFilerImpl::setBufferedOutput(bool) {}

OdUInt64 OdDbCommonDxfFilerImpl::textHandle()
{
  const OdString text = readString();
  return OdDbHandle::fromText(text.c_str(), text.getLength());
}

OdUInt64 OdDbCommonDxfFilerImpl::readPosition() const
{
  OdStreamBuf* s = stream();
  return m_ahead.isOn() ? m_ahead.tell(s) : s->tell();
}

void OdDbCommonDxfFilerImpl::seekStream(OdInt64 offset, OdInt32 origin)
{
  OdStreamBuf* s = stream();
  if (!m_ahead.isOn()) {
    s->seek(offset, origin);
    return;
  }
  // Within the file from its start or the filer's position: among the bytes read ahead when
  // they hold it; any other move is the stream's own, from the filer's position.
  const OdInt64 base = origin == kOdSeekFromStart ? 0 : origin == kOdSeekFromCurrent ? OdInt64(m_ahead.tell(s)) : -1;
  if (base >= 0 && base + offset >= 0 && OdUInt64(base + offset) <= s->length()) {
    m_ahead.seekTo(s, OdUInt64(base + offset));
    return;
  }
  m_ahead.stop();
  s->seek(offset, origin);
  m_ahead.start(s);
}

void OdDbCommonDxfFilerImpl::setReadAhead(bool on)
{
  if (!on) {
    m_ahead.stop();
    return;
  }
  OdStreamBuf* s = stream();
  if (!m_ahead.isOn() && streamHasLength(s)) m_ahead.start(s);
}
OdUInt64 OdDbCommonDxfFilerImpl::lineNumber() const { return 0; }
OdUInt64 OdDbCommonDxfFilerImpl::nextGroupPosition() const { return tell(); }
OdUInt64 OdDbCommonDxfFilerImpl::nextGroupLine() const { return lineNumber(); }
void OdDbCommonDxfFilerImpl::setLineNumber(OdUInt64) {}

OdStreamBuf* OdDbCommonDxfFilerImpl::stream() const
{
  OdStreamBuf* s = m_pController ? m_pController->stream() : nullptr;
  if (!s) throw OdError(eNullObjectPointer);
  return s;
}

void OdDbCommonDxfFilerImpl::noteOwnedId(int code, const OdDbObjectId& id) const
{
  if (code < 350 || code > 369 || id.isNull() || !m_pController) return;
  m_pController->addReference(id, code < 360 ? 2 : 3);
}

OdInt32 OdDbCommonDxfFilerImpl::controllerVersion() const
{
  return m_pController ? m_pController->dwgVersion() : fileVersion();
}

int OdDbCommonDxfFilerImpl::textCodePage() const
{
  // Asked for every text read: the version and the database straight from the controller.
  if (controllerVersion() >= kDbRelease2007Early) return 0;
  return m_pController ? OdDbAccess::codePage(m_pController->database()) : OdDbAccess::codePage(database());
}

bool OdDbCommonDxfFilerImpl::streamHasLength(OdStreamBuf* s)
{
  try {
    s->length();
    return true;
  } catch (const OdError&) {
    return false;
  }
}
