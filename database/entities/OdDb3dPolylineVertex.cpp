// OdDb3dPolylineVertex: run-time class, accessors, transform and the filing the 3D vertex
// family shares.
#include "database/entities/OdDb3dPolylineVertex.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/entities/OdDb3dPolylineVertexImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDb3dPolylineVertex, OdDb3dPolylineVertexImpl)

OdDb3dPolylineVertex::OdDb3dPolylineVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDb3dPolylineVertex::~OdDb3dPolylineVertex() = default;

namespace
{
using Impl = OdDb3dPolylineVertexImpl;

enum : OdUInt8
{
  kFit = 0x08,
  kControl = 0x10,
};

bool isBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// R12 DWG: the vertex record; read, the vertex keeps its 3D bit 0x20.
template <class Io, class Self>
void fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgVertex(io, d, OdUInt8(0x20));
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb3dPolylineVertex)

OdGePoint3d OdDb3dPolylineVertex::position() const { return readImpl(this)->m_position; }
void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }

OdDb3dVertexType Impl::vertexType() const
{
  if (m_vertexFlags & kControl) return k3dControlVertex;
  if (m_vertexFlags & kFit) return k3dFitVertex;
  return k3dSimpleVertex;
}

void Impl::setVertexType(OdDb3dVertexType type)
{
  static const OdUInt8 kBits[3] = {0, kControl, kFit};
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  m_vertexFlags = OdUInt8((m_vertexFlags & ~(kFit | kControl)) | kBits[type]);
}

OdDb3dVertexType OdDb3dPolylineVertex::vertexType() const { return readImpl(this)->vertexType(); }

void OdDb3dPolylineVertex::setVertexType(OdDb3dVertexType type)
{
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  writeImpl(this)->setVertexType(type);
}

OdResult OdDb3dPolylineVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  writeImpl(this)->m_position.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing the family shares ------------------------------------------------------------------

OdResult Impl::readDxfData(OdDbDxfFiler* filer, OdDbObject*)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 10) filer->readPoint3d(m_position);
    else if (code == 70) m_vertexFlags = OdUInt8(filer->readInt16());
  }
  return eOk;
}

void Impl::writeDxfData(OdDbDxfFiler* filer, const OdDbObject*) const
{
  const bool bag = isBag(filer);
  filer->writePoint3d(10, m_position);
  if (bag)
    for (int code = 40; code <= 42; ++code) filer->writeDouble(code, 0.0);
  if (m_vertexFlags != 0 || filer->includesDefaults()) filer->writeInt16(70, OdInt16(m_vertexFlags));
  if (bag) filer->writeDouble(50, 0.0);
}

void Impl::readDwgData(OdDbDwgFiler* filer)
{
  m_vertexFlags = filer->readUInt8();
  m_position = filer->readPoint3d();
}

void Impl::writeDwgData(OdDbDwgFiler* filer) const
{
  filer->writeUInt8(m_vertexFlags);
  filer->writePoint3d(m_position);
}

void Impl::readDxfR12(OdDbDxfFiler* filer, OdDbObject* vertex)
{
  bool zGiven = false;
  double elevation = 0.0;
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    switch (code) {
    case 10: m_position.x = filer->readDouble(); break;
    case 20: m_position.y = filer->readDouble(); break;
    case 30:
      m_position.z = filer->readDouble();
      zGiven = true;
      break;
    case 38: elevation = filer->readDouble(); break;
    case 67: filer->readInt16(); break;
    case 70: m_vertexFlags = OdUInt8(filer->readInt16()); break;
    default: odDbEntityDxfGroup(filer, vertex, code);
    }
  }
  if (!zGiven && std::fabs(elevation) > 1e-10) m_position.z = elevation;
}

void Impl::writeDxfR12(OdDbDxfFiler* filer, bool point2dBefore12) const
{
  if (point2dBefore12 && filer->fileVersion() < 12) filer->writePoint2d(10, OdGePoint2d(m_position.x, m_position.y));
  else filer->writePoint3d(10, m_position);
  if (m_vertexFlags != 0 || filer->includesDefaults()) filer->writeInt16(70, OdInt16(m_vertexFlags));
}

OdResult OdDb3dPolylineVertex::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbVertex::readDwgFields(filer);
  if (result != eOk) return result;
  implOf(this)->readDwgData(filer);
  return eOk;
}

void OdDb3dPolylineVertex::writeDwgFields(OdDbDwgFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbVertex::writeDwgFields(filer);
  impl->writeDwgData(filer);
}

OdResult OdDb3dPolylineVertex::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  implOf(this)->readDxfR12(filer, this);
  return eOk;
}

void OdDb3dPolylineVertex::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbVertex::writeDxfFieldsR12(filer);
  impl->writeDxfR12(filer, false);
}
