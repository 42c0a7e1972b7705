// OdDbGeoData: run-time class, accessors, the mesh and the two filing layouts (object version
// 2 for R2010 and newer, version 1 for R2007 and older) in DWG and DXF.
#include "database/objects/OdDbGeoData.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdNumberText.h"

namespace
{
struct GeoMeshFace
{
  OdInt32 p[3] = {0, 0, 0};
};

// The release before which the older layout is filed: R2007 and older hold version 1.
constexpr int kLastVersion1Release = 27;

class OdDbGeoDataImpl : public OdDbObjectImpl
{
public:
  OdDbGeoDataImpl()
  {
    // The GeoRSS point of the default reference point, latitude first.
    m_geoRSSTag = OdString(u"<georss:point>") + odFormatDouble(m_referencePoint.y, 'f', 4, 0) + OdString(u" ") +
                  odFormatDouble(m_referencePoint.x, 'f', 4, 0) + OdString(u"</georss:point>");
  }
  OdDbObjectId m_hostBlock;  // soft pointer
  OdInt16 m_coordinateType = 1;
  OdGePoint3d m_designPoint;
  OdGePoint3d m_referencePoint{-122.394, 37.795, 1.0};
  double m_horizontalUnitScale = 1.0;
  OdInt32 m_horizontalUnits = 6;
  double m_verticalUnitScale = 1.0;
  OdInt32 m_verticalUnits = 6;
  OdGeVector3d m_upDirection{0.0, 0.0, 1.0};
  OdGeVector2d m_northDirection{0.0, 1.0};
  OdInt32 m_scaleEstimationMethod = 3;
  double m_scaleFactor = 1.0;
  bool m_seaLevelCorrection = false;
  double m_seaLevelElevation = 0.0;
  double m_projectionRadius = 0.0;
  OdString m_coordinateSystem;
  OdString m_geoRSSTag;
  OdString m_observationFrom;
  OdString m_observationTo;
  OdString m_observationCoverage;
  OdArray<OdGePoint2d> m_sourcePoints;
  OdArray<OdGePoint2d> m_destinationPoints;
  OdArray<GeoMeshFace> m_faces;

  void dropMesh()
  {
    m_sourcePoints.clear();
    m_destinationPoints.clear();
    m_faces.clear();
  }
  // Every point pair needs its destination point.
  void checkPairs() const
  {
    if (m_destinationPoints.size() < m_sourcePoints.size()) throw OdError_InvalidIndex();
  }
};
const OdChar kGeoDataSubclass[] = u"AcDbGeoData";

// The older layout keeps the north direction as its unsigned angle to the Y axis.
double northAngleOf(const OdGeVector2d& north) { return north.angleTo(OdGeVector2d::kYAxis); }
OdGeVector2d northFromAngle(double angle)
{
  OdGeVector2d north = OdGeVector2d::kYAxis;
  return north.rotateBy(-angle);
}

// The mesh: n point pairs, then m faces. Reading sizes the arrays only for counts that the
// stream can hold (two raw 2D points a pair, three 32-bit values of at least 2 bits a face).
template <class Io, class Self>
void fileDwgMesh(Io& io, Self& d)
{
  OdUInt32 n = io.written([&] { return OdUInt32(d.m_sourcePoints.size()); }, 0u);
  if (!io.count32(n, 4 * 64)) return;
  io.onRead(d, [n](auto& self) {
    self.m_sourcePoints.resize(n);
    self.m_destinationPoints.resize(n);
  });
  for (OdUInt32 i = 0; i < n; ++i) {
    io.point2d(d.m_sourcePoints[i]);
    io.point2d(d.m_destinationPoints[i]);
  }
  io.array32(d.m_faces, 3 * 2, [](auto& file, auto& face) {
    file.int32(face.p[0]);
    file.int32(face.p[1]);
    file.int32(face.p[2]);
  });
}

// Object version 2 after its version number.
template <class Io, class Self>
void fileDwgVersion2(Io& io, Self& d)
{
  io.softPointer(d.m_hostBlock);
  io.int16(d.m_coordinateType);
  io.point3d(d.m_designPoint);
  io.point3d(d.m_referencePoint);
  io.real(d.m_horizontalUnitScale);
  io.int32(d.m_horizontalUnits);
  io.real(d.m_verticalUnitScale);
  io.int32(d.m_verticalUnits);
  io.vector3d(d.m_upDirection);
  io.vector2d(d.m_northDirection);
  io.int32(d.m_scaleEstimationMethod);
  io.real(d.m_scaleFactor);
  io.boolean(d.m_seaLevelCorrection);
  io.real(d.m_seaLevelElevation);
  io.real(d.m_projectionRadius);
  io.text(d.m_coordinateSystem);
  io.text(d.m_geoRSSTag);
  io.text(d.m_observationFrom);
  io.text(d.m_observationTo);
  io.text(d.m_observationCoverage);
  fileDwgMesh(io, d);
}

// Object version 1 after its version number: one unit and one unit scale for both axes, the
// north direction as an angle, and an extra-data block of which the reader keeps only the
// scale and sea-level fields at its end.
template <class Io, class Self>
void fileDwgVersion1(Io& io, Self& d)
{
  io.softPointer(d.m_hostBlock);
  io.int16(d.m_coordinateType);
  io.point3d(d.m_referencePoint);
  io.int32(d.m_horizontalUnits);
  io.onRead(d, [](auto& self) { self.m_verticalUnits = self.m_horizontalUnits; });
  io.point3d(d.m_designPoint);
  OdGePoint3d origin;
  io.point3d(origin);
  io.vector3d(d.m_upDirection);
  double angle = io.written([&] { return northAngleOf(d.m_northDirection); }, 0.0);
  io.real(angle);
  io.onRead(d, [angle](auto& self) { self.m_northDirection = northFromAngle(angle); });
  OdGePoint3d ones(1.0, 1.0, 1.0);
  io.point3d(ones);
  io.text(d.m_coordinateSystem);
  io.text(d.m_geoRSSTag);
  io.real(d.m_horizontalUnitScale);
  io.onRead(d, [](auto& self) { self.m_verticalUnitScale = self.m_horizontalUnitScale; });
  OdString unused1, unused2;
  io.text(unused1);
  io.text(unused2);
  io.text(d.m_observationFrom);
  io.text(d.m_observationTo);
  io.text(d.m_observationCoverage);
  fileDwgMesh(io, d);
  if (io.status() != eOk) return;

  bool extraData = true;
  io.boolean(extraData);
  if (!extraData) return;
  bool off = false;
  io.boolean(off);
  OdGePoint2d latLong = io.written([&] { return OdGePoint2d(d.m_referencePoint.y, d.m_referencePoint.x); },
                                   OdGePoint2d());
  io.point2d(latLong);
  OdGePoint2d latLongAgain = latLong;
  io.point2d(latLongAgain);
  OdInt32 zero1 = 0, zero2 = 0;
  io.int32(zero1);
  io.int32(zero2);
  OdGePoint2d origin1, origin2;
  io.point2d(origin1);
  io.point2d(origin2);
  bool off2 = false;
  io.boolean(off2);
  double degrees = angle * 180.0 / M_PI;
  io.real(degrees);
  double radians = angle;
  io.real(radians);
  io.int32(d.m_scaleEstimationMethod);
  io.real(d.m_scaleFactor);
  io.boolean(d.m_seaLevelCorrection);
  io.real(d.m_seaLevelElevation);
  io.real(d.m_projectionRadius);
}

void writeDxfMesh(OdDbDxfFiler* filer, const OdDbGeoDataImpl* d, int sourceCode, int destinationCode)
{
  filer->writeInt32(93, OdInt32(d->m_sourcePoints.size()));
  for (unsigned i = 0; i < d->m_sourcePoints.size(); ++i) {
    filer->writePoint2d(sourceCode, d->m_sourcePoints[i]);
    filer->writePoint2d(destinationCode, d->m_destinationPoints[i]);
  }
  filer->writeInt32(96, OdInt32(d->m_faces.size()));
  for (const GeoMeshFace& face : d->m_faces) {
    filer->writeInt32(97, face.p[0]);
    filer->writeInt32(98, face.p[1]);
    filer->writeInt32(99, face.p[2]);
  }
}

void writeDxfVersion2(OdDbDxfFiler* filer, const OdDbGeoDataImpl* d)
{
  filer->writeInt32(90, 2);
  filer->writeObjectId(330, d->m_hostBlock);
  filer->writeInt16(70, d->m_coordinateType);
  filer->writePoint3d(10, d->m_designPoint);
  filer->writePoint3d(11, d->m_referencePoint);
  filer->writeDouble(40, d->m_horizontalUnitScale);
  filer->writeInt32(91, d->m_horizontalUnits);
  filer->writeDouble(41, d->m_verticalUnitScale);
  filer->writeInt32(92, d->m_verticalUnits);
  filer->writeVector3d(210, d->m_upDirection);
  filer->writeVector2d(12, d->m_northDirection);
  filer->writeInt32(95, d->m_scaleEstimationMethod);
  filer->writeDouble(141, d->m_scaleFactor);
  filer->writeBool(294, d->m_seaLevelCorrection);
  filer->writeDouble(142, d->m_seaLevelElevation);
  filer->writeDouble(143, d->m_projectionRadius);
  filer->writeString(301, d->m_coordinateSystem);
  filer->writeString(302, d->m_geoRSSTag);
  filer->writeString(305, d->m_observationFrom);
  filer->writeString(306, d->m_observationTo);
  filer->writeString(307, d->m_observationCoverage);
  writeDxfMesh(filer, d, 13, 14);
}

void writeDxfVersion1(OdDbDxfFiler* filer, const OdDbGeoDataImpl* d)
{
  const double angle = northAngleOf(d->m_northDirection);
  const OdGePoint2d latLong(d->m_referencePoint.y, d->m_referencePoint.x);
  filer->writeInt32(90, 1);
  filer->writeInt16(70, d->m_coordinateType);
  filer->writeObjectIdOpt(330, d->m_hostBlock);
  filer->writeDouble(40, d->m_referencePoint.x);
  filer->writeDouble(41, d->m_referencePoint.y);
  filer->writeDouble(42, d->m_referencePoint.z);
  filer->writeInt32(91, d->m_horizontalUnits);
  filer->writePoint3d(10, d->m_designPoint);
  filer->writePoint3d(11, OdGePoint3d());
  filer->writeVector3d(210, d->m_upDirection);
  filer->writeAngle(52, angle);
  filer->writeDouble(43, 1.0);
  filer->writeDouble(44, 1.0);
  filer->writeDouble(45, 1.0);
  filer->writeString(301, d->m_coordinateSystem);
  filer->writeString(302, d->m_geoRSSTag);
  filer->writeDouble(46, d->m_horizontalUnitScale);
  filer->writeString(303, OdString());
  filer->writeString(304, OdString());
  filer->writeString(305, d->m_observationFrom);
  filer->writeString(306, d->m_observationTo);
  filer->writeString(307, d->m_observationCoverage);
  writeDxfMesh(filer, d, 12, 13);
  filer->writeString(3, OdString(u"CIVIL3D_DATA_BEGIN"));
  filer->writeBool(292, false);
  filer->writePoint2d(14, latLong);
  filer->writePoint2d(15, latLong);
  filer->writeInt32(93, 0);
  filer->writeInt32(94, 0);
  filer->writeBool(293, false);
  filer->writePoint2d(16, OdGePoint2d());
  filer->writePoint2d(17, OdGePoint2d());
  filer->writeAngle(54, angle);
  filer->writeDouble(140, angle);
  filer->writeInt32(95, d->m_scaleEstimationMethod);
  filer->writeDouble(141, d->m_scaleFactor);
  filer->writeBool(294, d->m_seaLevelCorrection);
  filer->writeDouble(142, d->m_seaLevelElevation);
  filer->writeDouble(143, d->m_projectionRadius);
  filer->writeString(4, OdString(u"CIVIL3D_DATA_END"));
}

void appendPoint(OdDbDxfFiler* filer, OdArray<OdGePoint2d>& points)
{
  OdGePoint2d p;
  filer->readPoint2d(p);
  points.push_back(p);
}

// A face index group: 97 starts a face, 98 and 99 fill the last one (none yet: ignored).
void readFaceIndex(OdDbDxfFiler* filer, int code, OdArray<GeoMeshFace>& faces)
{
  const OdInt32 value = filer->readInt32();
  if (code == 97) {
    GeoMeshFace face;
    face.p[0] = value;
    faces.push_back(face);
  } else if (!faces.isEmpty()) {
    faces.last().p[code - 97] = value;
  }
}

// The groups of version 2. Counts (93, 96) are read and not used to size anything: the
// points and faces present decide the lengths.
void readDxfVersion2(OdDbDxfFiler* filer, OdDbGeoDataImpl* d)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 10: filer->readPoint3d(d->m_designPoint); break;
      case 11: filer->readPoint3d(d->m_referencePoint); break;
      case 12: filer->readVector2d(d->m_northDirection); break;
      case 13: appendPoint(filer, d->m_sourcePoints); break;
      case 14: appendPoint(filer, d->m_destinationPoints); break;
      case 40: d->m_horizontalUnitScale = filer->readDouble(); break;
      case 41: d->m_verticalUnitScale = filer->readDouble(); break;
      case 42: d->m_referencePoint.z = filer->readDouble(); break;
      case 70: d->m_coordinateType = filer->readInt16(); break;
      case 91: d->m_horizontalUnits = filer->readInt32(); break;
      case 92: d->m_verticalUnits = filer->readInt32(); break;
      case 95: d->m_scaleEstimationMethod = filer->readInt32(); break;
      case 97: case 98: case 99: readFaceIndex(filer, code, d->m_faces); break;
      case 141: d->m_scaleFactor = filer->readDouble(); break;
      case 142: d->m_seaLevelElevation = filer->readDouble(); break;
      case 143: d->m_projectionRadius = filer->readDouble(); break;
      case 210: filer->readVector3d(d->m_upDirection); break;
      case 294: d->m_seaLevelCorrection = filer->readBool(); break;
      case 301: filer->readString(d->m_coordinateSystem); break;
      case 302: filer->readString(d->m_geoRSSTag); break;
      case 305: filer->readString(d->m_observationFrom); break;
      case 306: filer->readString(d->m_observationTo); break;
      case 307: filer->readString(d->m_observationCoverage); break;
      case 330: d->m_hostBlock = filer->readObjectId(); break;
      default: break;  // a group read and not kept
    }
  }
}

// The extra-data block of version 1, after its group 3 (its text is not compared) up to its
// group 4 (included).
void readDxfCivilBlock(OdDbDxfFiler* filer, OdDbGeoDataImpl* d)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 95: d->m_scaleEstimationMethod = filer->readInt32(); break;
      case 141: d->m_scaleFactor = filer->readDouble(); break;
      case 142: d->m_seaLevelElevation = filer->readDouble(); break;
      case 143: d->m_projectionRadius = filer->readDouble(); break;
      case 294: d->m_seaLevelCorrection = filer->readBool(); break;
      default:
        if (code == 4) return;
        break;
    }
  }
}

void readDxfVersion1(OdDbDxfFiler* filer, OdDbGeoDataImpl* d)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 3: readDxfCivilBlock(filer, d); break;
      case 10: filer->readPoint3d(d->m_designPoint); break;
      case 12: appendPoint(filer, d->m_sourcePoints); break;
      case 13: appendPoint(filer, d->m_destinationPoints); break;
      case 40: d->m_referencePoint.x = filer->readDouble(); break;
      case 41: d->m_referencePoint.y = filer->readDouble(); break;
      case 42: d->m_referencePoint.z = filer->readDouble(); break;
      case 46:
        d->m_horizontalUnitScale = filer->readDouble();
        d->m_verticalUnitScale = d->m_horizontalUnitScale;
        break;
      case 52: d->m_northDirection = northFromAngle(filer->readAngle()); break;
      case 70: d->m_coordinateType = filer->readInt16(); break;
      case 91:
        d->m_horizontalUnits = filer->readInt32();
        d->m_verticalUnits = d->m_horizontalUnits;
        break;
      case 97: case 98: case 99: readFaceIndex(filer, code, d->m_faces); break;
      case 210: filer->readVector3d(d->m_upDirection); break;
      case 301: filer->readString(d->m_coordinateSystem); break;
      case 302: filer->readString(d->m_geoRSSTag); break;
      case 305: filer->readString(d->m_observationFrom); break;
      case 306: filer->readString(d->m_observationTo); break;
      case 307: filer->readString(d->m_observationCoverage); break;
      case 330: d->m_hostBlock = filer->readObjectId(); break;
      default: break;  // a group read and not kept
    }
  }
}
}  // namespace
ODDB_IMPL_OF(OdDbGeoData, OdDbGeoDataImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbGeoData, OdDbGeoDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbGeoData, OdDbGeoData_pseudoConstructor)

OdDbGeoData::OdDbGeoData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbGeoData::~OdDbGeoData() = default;

#define GEODATA_PROPERTY(Type, get, set, field)                              \
  Type OdDbGeoData::get() const { return readImpl(this)->field; }             \
  void OdDbGeoData::set(Type value) { writeImpl(this)->field = value; }
#define GEODATA_REF_PROPERTY(Type, get, set, field)                          \
  Type OdDbGeoData::get() const { return readImpl(this)->field; }             \
  void OdDbGeoData::set(const Type& value) { writeImpl(this)->field = value; }

GEODATA_REF_PROPERTY(OdDbObjectId, blockTableRecordId, setBlockTableRecordId, m_hostBlock)
GEODATA_PROPERTY(OdInt16, coordinateType, setCoordinateType, m_coordinateType)
GEODATA_REF_PROPERTY(OdGePoint3d, designPoint, setDesignPoint, m_designPoint)
GEODATA_REF_PROPERTY(OdGePoint3d, referencePoint, setReferencePoint, m_referencePoint)
GEODATA_PROPERTY(double, horizontalUnitScale, setHorizontalUnitScale, m_horizontalUnitScale)
GEODATA_PROPERTY(OdInt32, horizontalUnits, setHorizontalUnits, m_horizontalUnits)
GEODATA_PROPERTY(double, verticalUnitScale, setVerticalUnitScale, m_verticalUnitScale)
GEODATA_PROPERTY(OdInt32, verticalUnits, setVerticalUnits, m_verticalUnits)
GEODATA_REF_PROPERTY(OdGeVector3d, upDirection, setUpDirection, m_upDirection)
GEODATA_REF_PROPERTY(OdGeVector2d, northDirectionVector, setNorthDirectionVector, m_northDirection)
GEODATA_PROPERTY(OdInt32, scaleEstimationMethod, setScaleEstimationMethod, m_scaleEstimationMethod)
GEODATA_PROPERTY(double, scaleFactor, setScaleFactor, m_scaleFactor)
GEODATA_PROPERTY(bool, doSeaLevelCorrection, setDoSeaLevelCorrection, m_seaLevelCorrection)
GEODATA_PROPERTY(double, seaLevelElevation, setSeaLevelElevation, m_seaLevelElevation)
GEODATA_PROPERTY(double, coordinateProjectionRadius, setCoordinateProjectionRadius, m_projectionRadius)
GEODATA_REF_PROPERTY(OdString, coordinateSystem, setCoordinateSystem, m_coordinateSystem)
GEODATA_REF_PROPERTY(OdString, geoRSSTag, setGeoRSSTag, m_geoRSSTag)
GEODATA_REF_PROPERTY(OdString, observationFromTag, setObservationFromTag, m_observationFrom)
GEODATA_REF_PROPERTY(OdString, observationToTag, setObservationToTag, m_observationTo)
GEODATA_REF_PROPERTY(OdString, observationCoverageTag, setObservationCoverageTag, m_observationCoverage)
#undef GEODATA_PROPERTY
#undef GEODATA_REF_PROPERTY

double OdDbGeoData::northDirection() const { return northAngleOf(readImpl(this)->m_northDirection); }

int OdDbGeoData::numMeshPoints() const { return int(readImpl(this)->m_sourcePoints.size()); }
void OdDbGeoData::getMeshPoints(OdArray<OdGePoint2d>& source, OdArray<OdGePoint2d>& destination) const
{
  const OdDbGeoDataImpl* d = readImpl(this);
  source = d->m_sourcePoints;
  destination = d->m_destinationPoints;
}
void OdDbGeoData::setMeshPoints(const OdArray<OdGePoint2d>& source, const OdArray<OdGePoint2d>& destination)
{
  OdDbGeoDataImpl* d = writeImpl(this);
  d->m_sourcePoints = source;
  d->m_destinationPoints = destination;
}
void OdDbGeoData::getMeshPointMap(int index, OdGePoint2d& source, OdGePoint2d& destination) const
{
  const OdDbGeoDataImpl* d = readImpl(this);
  if (index < 0 || unsigned(index) >= d->m_sourcePoints.size() || unsigned(index) >= d->m_destinationPoints.size())
    throw OdError_InvalidIndex();
  source = d->m_sourcePoints[unsigned(index)];
  destination = d->m_destinationPoints[unsigned(index)];
}
void OdDbGeoData::addMeshPointMap(int index, const OdGePoint2d& source, const OdGePoint2d& destination)
{
  OdDbGeoDataImpl* d = writeImpl(this);
  if (index < 0 || unsigned(index) > d->m_sourcePoints.size() || unsigned(index) > d->m_destinationPoints.size())
    throw OdError_InvalidIndex();
  d->m_sourcePoints.insertAt(unsigned(index), source);
  d->m_destinationPoints.insertAt(unsigned(index), destination);
}
void OdDbGeoData::resetMeshPointMaps()
{
  OdDbGeoDataImpl* d = writeImpl(this);
  d->m_sourcePoints.clear();
  d->m_destinationPoints.clear();
}
int OdDbGeoData::numMeshFaces() const { return int(readImpl(this)->m_faces.size()); }
void OdDbGeoData::getMeshFace(int index, OdInt32& p0, OdInt32& p1, OdInt32& p2) const
{
  const OdDbGeoDataImpl* d = readImpl(this);
  if (index < 0 || unsigned(index) >= d->m_faces.size()) throw OdError_InvalidIndex();
  const GeoMeshFace& face = d->m_faces[unsigned(index)];
  p0 = face.p[0];
  p1 = face.p[1];
  p2 = face.p[2];
}
void OdDbGeoData::addMeshFace(int index, OdInt32 p0, OdInt32 p1, OdInt32 p2)
{
  OdDbGeoDataImpl* d = writeImpl(this);
  if (index < 0 || unsigned(index) > d->m_faces.size()) throw OdError_InvalidIndex();
  GeoMeshFace face;
  face.p[0] = p0;
  face.p[1] = p1;
  face.p[2] = p2;
  d->m_faces.insertAt(unsigned(index), face);
}

OdResult OdDbGeoData::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbObject::readDwgFields(filer);
  OdDbGeoDataImpl* d = implOf(this);
  DwgReader io(filer, this);
  OdInt32 layout = 0;
  io.int32(layout);
  if (layout == 2) {
    fileDwgVersion2(io, *d);
  } else if (layout == 1) {
    fileDwgVersion1(io, *d);
  } else {
    return eMakeMeProxy;
  }
  if (io.status() != eOk) {
    d->dropMesh();  // a mesh that the stream cannot hold leaves none
  }
  return io.status();
}

void OdDbGeoData::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbGeoDataImpl* d = readImpl(this);
  d->checkPairs();
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  const OdInt32 layout = io.version() > kLastVersion1Release ? 2 : 1;
  io.int32(layout);
  if (layout == 2)
    fileDwgVersion2(io, *d);
  else
    fileDwgVersion1(io, *d);
}

OdResult OdDbGeoData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kGeoDataSubclass))) return eOk;
  OdDbGeoDataImpl* d = implOf(this);
  d->dropMesh();
  if (filer->atEndOfObjectData() || filer->nextCode() != 90) return eInvalidGroupCode;
  const OdInt32 layout = filer->readInt32();
  if (layout == 2)
    readDxfVersion2(filer, d);
  else if (layout == 1)
    readDxfVersion1(filer, d);
  else
    return eMakeMeProxy;
  if (d->m_sourcePoints.size() != d->m_destinationPoints.size()) d->dropMesh();
  return eOk;
}

void OdDbGeoData::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbGeoDataImpl* d = readImpl(this);
  d->checkPairs();
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kGeoDataSubclass));
  if (filer->fileVersion() > kLastVersion1Release)
    writeDxfVersion2(filer, d);
  else
    writeDxfVersion1(filer, d);
}
