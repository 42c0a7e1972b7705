// OdDbLeader: run-time class, construction and the accessors of its fields and vertices.
#include "database/dimensions/OdDbLeader.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbLeader, OdDbLeaderImpl)

OdDbLeader::OdDbLeader(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbLeader::~OdDbLeader() = default;

namespace {
const OdArray<OdGePoint3d>& verticesOf(const OdDbLeader* leader)
{
  return const_cast<OdDbLeaderImpl*>(readImpl(leader))->contextData().m_vertices;
}
}  // namespace

OdGeVector3d OdDbLeader::normal() const { return readImpl(this)->m_normal; }

int OdDbLeader::numVertices() const { return int(verticesOf(this).size()); }

bool OdDbLeader::appendVertex(const OdGePoint3d& point)
{
  OdDbLeaderImpl* impl = writeImpl(this);
  // Orthogonal projection onto the plane through the plane origin with the normal.
  const OdGeVector3d& n = impl->m_normal;
  const double along = (point - impl->m_planeOrigin).dotProduct(n) / n.dotProduct(n);
  impl->contextData().m_vertices.append(point - n * along);
  return true;
}

OdGePoint3d OdDbLeader::vertexAt(int index) const
{
  const OdArray<OdGePoint3d>& vertices = verticesOf(this);
  if (index < 0 || unsigned(index) >= vertices.size()) throw OdError(eInvalidInput);
  return vertices[unsigned(index)];
}

OdGePoint3d OdDbLeader::firstVertex() const { return vertexAt(0); }
OdGePoint3d OdDbLeader::lastVertex() const { return vertexAt(numVertices() - 1); }

bool OdDbLeader::isSplined() const { return readImpl(this)->m_splined != 0; }
void OdDbLeader::setToSplineLeader() { writeImpl(this)->m_splined = 1; }
void OdDbLeader::setToStraightLeader() { writeImpl(this)->m_splined = 0; }
bool OdDbLeader::hasArrowHead() const { return readImpl(this)->m_arrowHeadOn != 0; }
void OdDbLeader::enableArrowHead() { writeImpl(this)->m_arrowHeadOn = 1; }
void OdDbLeader::disableArrowHead() { writeImpl(this)->m_arrowHeadOn = 0; }
bool OdDbLeader::hasHookLine() const { return readImpl(this)->m_hasHookLine != 0; }
OdDbLeader::AnnoType OdDbLeader::annoType() const { return AnnoType(readImpl(this)->m_annotationType); }
OdDbObjectId OdDbLeader::annotationObjId() const { return readImpl(this)->m_annotationId; }
double OdDbLeader::annoHeight() const { return readImpl(this)->m_annotationHeight; }
double OdDbLeader::annoWidth() const { return readImpl(this)->m_annotationWidth; }
OdDbObjectId OdDbLeader::dimensionStyle() const { return readImpl(this)->m_dimStyleId; }
void OdDbLeader::setDimensionStyle(const OdDbObjectId& styleId) { writeImpl(this)->m_dimStyleId = styleId; }
