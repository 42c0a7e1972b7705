// The lightweight polyline of a stored-graphics record, through a DWG bit stream of the
// newest version the stream format knows.
#include "database/proxy/OdGrDataPolyline.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbPolylineImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbProxyData.h"
#include "runtime/OdError.h"

namespace
{
// A record that only carries the version the stream answers.
struct VersionRecord : OdProxyStuff
{
  OdDbObjectPtr openOwnObject() const override { return OdDbObjectPtr(); }
};

// The stream answers version 29 with maintenance release 6, as the records are written.
struct PolylineStream
{
  explicit PolylineStream(OdDbDatabase* database)
  {
    m_services = odDbProxyDwgStreamServices();
    if (!m_services || !m_services->createProxyFiler) return;
    m_record.m_versionWord = 29u | (6u << 16);
    m_filer.attach(m_services->createProxyFiler(database, &m_record));
  }
  const OdProxyDwgStreamServices* m_services = nullptr;
  VersionRecord m_record;
  OdSmartPtr<OdDbDwgFiler> m_filer;
};
}  // namespace

bool odGrDataPolylineBytes(const OdDbPolyline* polyline, OdDbDatabase* database, OdBinaryData& bytes)
{
  PolylineStream stream(database);
  if (stream.m_filer.isNull()) return false;
  OdBinaryData written;
  stream.m_services->openProxyFilerForWrite(stream.m_filer.get(), written, nullptr);
  odDbWritePolylineOwnDwgFields(polyline, stream.m_filer.get());
  OdUInt32 bits = 0;
  stream.m_services->endProxyFiler(stream.m_filer.get(), &bits, nullptr);
  written.resize((bits + 7) / 8);
  bytes = written;
  return true;
}

OdDbPolylinePtr odGrDataPolylineFromBytes(const OdUInt8* data, OdUInt32 count, OdDbDatabase* database)
{
  PolylineStream stream(database);
  if (stream.m_filer.isNull()) return OdDbPolylinePtr();
  OdBinaryData bytes;
  bytes.resize(count);
  for (OdUInt32 i = 0; i < count; ++i) bytes[i] = data[i];
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  OdResult read = eOk;
  try {
    stream.m_services->openProxyFilerForRead(stream.m_filer.get(), bytes, count * 8, nullptr);
    read = odDbReadPolylineOwnDwgFields(polyline.get(), stream.m_filer.get());
    stream.m_services->endProxyFiler(stream.m_filer.get(), nullptr, nullptr);
  } catch (const OdError&) {
    return OdDbPolylinePtr();
  }
  return read == eOk ? polyline : OdDbPolylinePtr();
}
