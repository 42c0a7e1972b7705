// OdDbRenderGlobal: run-time class, accessors, filing and the save step.
#include "database/objects/render/OdDbRenderGlobal.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/render/OdDbRenderSequenceIo.h"

namespace
{
class OdDbRenderGlobalImpl : public OdDbObjectImpl
{
public:
  OdInt32 m_classVersion = 2;
  OdInt32 m_procedure = 0;
  OdInt32 m_destination = 0;
  bool m_saveEnabled = false;
  OdString m_saveFileName;
  OdInt32 m_width = 640;
  OdInt32 m_height = 480;
  bool m_presetsFirst = true;
  bool m_highInfoLevel = true;

  // Saves to R14 and older: erased, or with SAVEROUNDTRIP on a proxy for a DXF save.
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    odDbProxyOrEraseForOldRelease(object, saveType, version);
  }

  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    io.int32(90, d.m_classVersion);
    io.int32(90, d.m_procedure);
    io.int32(90, d.m_destination);
    io.boolean(290, d.m_saveEnabled);
    io.text(1, d.m_saveFileName);
    io.int32(90, d.m_width);
    io.int32(90, d.m_height);
    io.boolean(290, d.m_presetsFirst);
    io.boolean(290, d.m_highInfoLevel);
  }
};
const OdChar kRenderGlobalSubclass[] = u"AcDbRenderGlobal";
}  // namespace
ODDB_IMPL_OF(OdDbRenderGlobal, OdDbRenderGlobalImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRenderGlobal, OdDbRenderGlobalImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRenderGlobal, OdDbRenderGlobal_pseudoConstructor)

OdDbRenderGlobal::OdDbRenderGlobal(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbRenderGlobal::~OdDbRenderGlobal() = default;

void OdDbRenderGlobal::procedureAndDestination(OdInt32& procedure, OdInt32& destination) const
{
  const OdDbRenderGlobalImpl* d = readImpl(this);
  procedure = d->m_procedure;
  destination = d->m_destination;
}
void OdDbRenderGlobal::setProcedureAndDestination(OdInt32 procedure, OdInt32 destination)
{
  OdDbRenderGlobalImpl* d = writeImpl(this);
  d->m_procedure = procedure;
  d->m_destination = destination;
}
bool OdDbRenderGlobal::saveEnabled() const { return readImpl(this)->m_saveEnabled; }
void OdDbRenderGlobal::setSaveEnabled(bool enabled) { writeImpl(this)->m_saveEnabled = enabled; }
OdString OdDbRenderGlobal::saveFileName() const { return readImpl(this)->m_saveFileName; }
OdResult OdDbRenderGlobal::setSaveFileName(const OdString& fileName)
{
  writeImpl(this)->m_saveFileName = fileName;
  return eOk;
}
void OdDbRenderGlobal::dimensions(OdInt32& width, OdInt32& height) const
{
  const OdDbRenderGlobalImpl* d = readImpl(this);
  width = d->m_width;
  height = d->m_height;
}
OdResult OdDbRenderGlobal::setDimensions(OdInt32 width, OdInt32 height)
{
  // Compared as unsigned: a negative side is out of range too.
  if (OdUInt32(width) - 1u >= 4096u || OdUInt32(height) - 1u >= 4096u) return eOutOfRange;
  OdDbRenderGlobalImpl* d = writeImpl(this);
  d->m_width = width;
  d->m_height = height;
  return eOk;
}
bool OdDbRenderGlobal::predefinedPresetsFirst() const { return readImpl(this)->m_presetsFirst; }
void OdDbRenderGlobal::setPredefinedPresetsFirst(bool first) { writeImpl(this)->m_presetsFirst = first; }
bool OdDbRenderGlobal::highInfoLevel() const { return readImpl(this)->m_highInfoLevel; }
void OdDbRenderGlobal::setHighInfoLevel(bool high) { writeImpl(this)->m_highInfoLevel = high; }

ODDB_DEFINE_SEQUENCE_FILING(OdDbRenderGlobal, OdDbObject, kRenderGlobalSubclass)
