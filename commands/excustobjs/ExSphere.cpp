// ExSphere: run-time class, geometry, drawing and filing.
#include "commands/excustobjs/ExSphere.h"

#include "commands/excustobjs/ExCustObjsClasses.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdResBuf.h"
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/color/OdCmEntityColor.h"

static OdRxObjectPtr exSpherePseudoConstructor()
{
  return OdRxObjectPtr(new OdObjectWithImpl<ExSphere, OdDbEntityImpl>(), kOdRxObjAttach);
}

ODDB_DEFINE_CLASS(ExSphere, OdDbEntity, u"ExSphere", exSpherePseudoConstructor, kExCustDwgVersion, 0,
                  kExSphereProxyFlags, u"EXSPHERE", kExCustObjsAppName)

OdSmartPtr<ExSphere> ExSphere::createObject()
{
  return exCustCreate<ExSphere>();
}

ExSphere::ExSphere(OdDbObjectImpl* impl) : OdDbEntity(impl)
{
  rebuild(1.0, OdGePoint3d::kOrigin);
}
ExSphere::~ExSphere() = default;

void ExSphere::rebuild(double radius, const OdGePoint3d& center)
{
  const double halfPi = 1.5707963267948966192313216916398;
  m_sphere.set(radius, center, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -halfPi, halfPi, -2 * halfPi, 2 * halfPi);
}

OdGePoint3d ExSphere::center() const
{
  assertReadEnabled();
  return m_sphere.center();
}
void ExSphere::setCenter(const OdGePoint3d& center)
{
  assertWriteEnabled();
  rebuild(m_sphere.radius(), center);
}
double ExSphere::radius() const
{
  assertReadEnabled();
  return m_sphere.radius();
}
void ExSphere::setRadius(double radius)
{
  assertWriteEnabled();
  rebuild(radius, m_sphere.center());
}

bool ExSphere::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const int kSteps = 20, kSide = kSteps + 1, kVertices = kSide * kSide;
  OdGeInterval rangeU(1e-12), rangeV(1e-12);
  m_sphere.getEnvelope(rangeU, rangeV);
  const double stepU = (rangeU.upperBound() - rangeU.lowerBound()) / kSteps;
  const double stepV = (rangeV.upperBound() - rangeV.lowerBound()) / kSteps;
  OdGePoint3dArray vertices;
  vertices.reserve(kVertices);
  OdArray<OdInt32> faces;
  faces.reserve(kSteps * kSteps * 5);
  OdArray<OdGeVector3d> normals;
  normals.resize(kVertices);
  OdGeVector3dArray derivatives;
  // The parameters grow by repeated addition, row by row.
  double v = rangeV.lowerBound();
  for (int row = 0; row < kSide; ++row, v += stepV) {
    double u = rangeU.lowerBound();
    for (int column = 0; column < kSide; ++column, u += stepU) {
      const int i = kSide * row + column;
      vertices.append(m_sphere.evalPoint(OdGePoint2d(u, v), 0, derivatives, normals[i]));
      if (row > 0 && column > 0) {
        faces.append(4);
        faces.append(i - kSide - 1);
        faces.append(i - kSide);
        faces.append(i);
        faces.append(i - 1);
      }
    }
  }
  // From pure red at the first vertex towards green at the last.
  OdArray<OdCmEntityColor> colors;
  colors.reserve(kVertices);
  const OdUInt32 step = 0xFF000000u / OdUInt32(kVertices);
  for (OdUInt32 k = 0; k < OdUInt32(kVertices); ++k)
    colors.append(OdCmEntityColor(OdUInt8((0xFF000000u - k * step) >> 24), OdUInt8((k * step) >> 24), 0));
  // Every edge a silhouette; more entries than the 1600 edges of the faces.
  OdArray<OdUInt8> visibility;
  visibility.reserve(400);
  visibility.resize(4 * kSide * kSide, OdUInt8(2));
  OdGiEdgeData edges;
  edges.setVisibility(visibility.getPtr());
  OdGiVertexData vertexData;
  vertexData.setNormals(normals.getPtr());
  vertexData.setOrientationFlag(kOdGiClockwise);
  vertexData.setTrueColors(colors.getPtr());
  worldDraw->geometry().shell(kVertices, vertices.getPtr(), OdInt32(faces.size()), faces.getPtr(), &edges, nullptr,
                              &vertexData);
  return true;
}

// ---- filing ---------------------------------------------------------------------------------

template <class Io, class Self>
OdResult ExSphere::fileDwg(Io& io, Self& sphere)
{
  OdInt16 version = kVersion;
  io.int16(version);
  if (version > kVersion) return eMakeMeProxy;
  OdGePoint3d center = sphere.m_sphere.center();
  double radius = sphere.m_sphere.radius();
  io.point3d(center);
  io.real(radius);
  if constexpr (Io::kReading) sphere.rebuild(radius, center);
  return io.status();
}

OdResult ExSphere::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  return fileDwg(io, *this);
}
void ExSphere::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *this);
}

OdResult ExSphere::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(u"ExSphere"))) return eBadDxfSequence;
  if (filer->atEndOfObjectData()) return eBadDxfSequence;
  if (filer->nextResBuf()->getInt16() > kVersion) return eMakeMeProxy;
  if (filer->atEndOfObjectData()) return eBadDxfSequence;
  const OdGePoint3d center = filer->nextResBuf()->getPoint3d();
  if (filer->atEndOfObjectData()) return eBadDxfSequence;
  const double radius = filer->nextResBuf()->getDouble();
  rebuild(radius, center);
  return eOk;
}
void ExSphere::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(u"ExSphere"));
  filer->writeInt16(70, kVersion);
  filer->writePoint3d(10, m_sphere.center());
  filer->writeDouble(40, m_sphere.radius());
}
