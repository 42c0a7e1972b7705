// OdDbSurfaceProfile: the filing of one stored curve of a procedural surface in DWG and DXF.
#include "database/modeler/OdDbSurfaceProfile.h"
#include <cmath>
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbHelix.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/OdDbTraceImpl.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/modeler/OdDbExtrudedSurface.h"
#include "database/modeler/OdDbExtrudedSurfaceImpl.h"
#include "database/modeler/OdDbPolylineWire.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/modeler/OdDbLoftedSurfaceImpl.h"
#include "database/modeler/OdDbRevolvedSurfaceImpl.h"
#include "database/modeler/OdDbSweptSurfaceImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdRxDictionary.h"
#include "database/text/OdDbText.h"
#include "runtime/OdError.h"

namespace
{
// The bytes that one 310 group of writeDxf carries at most: a record of 300 bytes goes out as 127,
// 127 and 46.
const OdUInt32 kChunk = 127;

// The classes a profile names by number, and their geometry records.
enum : OdInt32
{
  // writeDwg and writeDxf file these values as they are, so renumbering one breaks existing
  // drawings. codeCarriesAcis repeats 15, 16 and 37 to 39 as literals and has to stay in step.
  kPolyline2d = 15,
  kPolyline3d = 16,
  kArc = 17,
  kCircle = 18,
  kLine = 19,
  kRegion = 37,
  kSolid = 38,
  kBody = 39,
  kEllipse = 35,
  kSpline = 36,
  kLightweight = 77,
  kHelix = 501
};

// Gives the file code of a curve, or 0 for a class that setEntity refuses. The helix is tested
// before the spline because a helix is also a spline to castFrom and would otherwise be filed as
// 36.
OdInt32 codeOf(const OdDbEntity* curve)
{
  if (OdDbHelix::castFrom(curve)) return kHelix;
  if (OdDbSpline::castFrom(curve)) return kSpline;
  if (OdDbArc::castFrom(curve)) return kArc;
  if (OdDbCircle::castFrom(curve)) return kCircle;
  if (OdDbLine::castFrom(curve)) return kLine;
  if (OdDbEllipse::castFrom(curve)) return kEllipse;
  if (OdDbPolyline::castFrom(curve)) return kLightweight;
  if (OdDb2dPolyline::castFrom(curve)) return kPolyline2d;
  if (OdDb3dPolyline::castFrom(curve)) return kPolyline3d;
  if (OdDbRegion::castFrom(curve)) return kRegion;
  if (OdDb3dSolid::castFrom(curve)) return kSolid;
  if (OdDbBody::castFrom(curve)) return kBody;
  return 0;
}

// Decides whether a value differs enough from its default to be written; 1e-10 itself still counts
// as zero.
bool beyond(double value) { return std::fabs(value) > 1e-10; }

// Writes one of two forms, named by the leading number: 2 for fit data when there are at least two
// fit points, 1 for control points and knots. readSpline has to take the fields in exactly this
// order.
void writeSpline(const OdDbSpline* spline, OdDbDwgFiler* f)
{
  if (spline->numFitPoints() > 1) {
    OdGePoint3dArray points;
    int degree = 0;
    double tolerance = 0.0;
    bool tangents = false;
    OdGeVector3d start, end;
    spline->getFitData(points, degree, tolerance, tangents, start, end);
    f->writeInt16(2);
    f->writeInt16(OdInt16(degree));
    f->writeDouble(tolerance);
    f->writeVector3d(start);
    f->writeVector3d(end);
    f->writeInt32(OdInt32(points.length()));
    for (const OdGePoint3d& point : points) f->writePoint3d(point);
    return;
  }
  const OdDbSplineNurbs d = odDbSplineNurbs(spline);
  f->writeInt16(1);
  f->writeInt16(OdInt16(d.degree));
  f->writeBool(d.rational);
  f->writeBool(d.closed);
  f->writeBool(d.periodic);
  f->writeDouble(d.knotTol);
  f->writeDouble(d.controlPtTol);
  f->writeInt32(OdInt32(d.knots.length()));
  f->writeInt32(OdInt32(d.controlPoints.length()));
  // The flag goes out a second time on purpose: readSpline takes the first as the kind of spline
  // and this one as the sign that a weight follows each point.
  f->writeBool(d.rational);
  for (double knot : d.knots) f->writeDouble(knot);
  for (unsigned i = 0; i < d.controlPoints.length(); ++i) {
    f->writePoint3d(d.controlPoints[i]);
    // A weight array shorter than the points is filled up with 1.0, so each point of a rational
    // spline has its weight in the stream.
    if (d.rational) f->writeDouble(i < d.weights.length() ? d.weights[i] : 1.0);
  }
}

// The flags word comes first and tells the reader which optional fields follow. Those fields go in
// the order 4, 8, 2, 1, not by bit value, and readLightweight depends on that order.
void writeLightweight(const OdDbPolyline* polyline, OdDbDwgFiler* f)
{
  const OdGeVector3d normal = polyline->normal();
  const bool tilted = beyond(normal.x) || beyond(normal.y) || beyond(normal.z - 1.0);
  // A closed polyline with bulges, an elevation of 5 and defaults elsewhere gets 0x200 + 0x10 + 8
  // = 0x218, so only the elevation stands between the flags and the vertex count.
  OdInt16 flags = 0;
  if (beyond(polyline->getConstantWidth())) flags |= 4;
  if (beyond(polyline->elevation())) flags |= 8;
  if (beyond(polyline->thickness())) flags |= 2;
  if (tilted) flags |= 1;
  if (polyline->hasBulges()) flags |= 0x10;
  if (polyline->hasWidth()) flags |= 0x20;
  if (polyline->hasPlinegen()) flags |= 0x100;
  if (polyline->isClosed()) flags |= 0x200;
  f->writeInt16(flags);
  if (flags & 4) f->writeDouble(polyline->getConstantWidth());
  if (flags & 8) f->writeDouble(polyline->elevation());
  if (flags & 2) f->writeDouble(polyline->thickness());
  if (flags & 1) f->writeVector3d(normal);
  const unsigned n = polyline->numVerts();
  // All counts precede all data: vertices, then bulges and widths when flagged. The arrays follow
  // in the same order.
  f->writeInt32(OdInt32(n));
  if (flags & 0x10) f->writeInt32(OdInt32(n));
  if (flags & 0x20) f->writeInt32(OdInt32(n));
  for (unsigned i = 0; i < n; ++i) {
    OdGePoint2d point;
    polyline->getPointAt(i, point);
    f->writePoint2d(point);
  }
  if (flags & 0x10)
    for (unsigned i = 0; i < n; ++i) f->writeDouble(polyline->getBulgeAt(i));
  if (flags & 0x20)
    for (unsigned i = 0; i < n; ++i) {
      double start = 0.0, end = 0.0;
      polyline->getWidthsAt(i, start, end);
      f->writeDouble(start);
      f->writeDouble(end);
    }
}

// The geometry record of the curve of that code (nothing for the other codes).
void writeRecord(const OdDbEntity* curve, OdInt32 code, OdDbDwgFiler* f)
{
  // Fields go out in the order in which readRecord takes them, with nothing in the stream to mark
  // them, so a change here needs the same change there.
  if (const OdDbArc* arc = code == kArc ? OdDbArc::castFrom(curve).get() : nullptr) {
    f->writePoint3d(arc->center());
    f->writeDouble(arc->radius());
    f->writeVector3d(arc->normal());
    f->writeDouble(arc->startAngle());
    f->writeDouble(arc->endAngle());
  } else if (const OdDbCircle* circle = code == kCircle ? OdDbCircle::castFrom(curve).get() : nullptr) {
    f->writePoint3d(circle->center());
    f->writeDouble(circle->radius());
    f->writeVector3d(circle->normal());
  } else if (const OdDbLine* line = code == kLine ? OdDbLine::castFrom(curve).get() : nullptr) {
    f->writePoint3d(line->startPoint());
    f->writePoint3d(line->endPoint());
    f->writeVector3d(line->normal());
  } else if (const OdDbEllipse* ellipse = code == kEllipse ? OdDbEllipse::castFrom(curve).get() : nullptr) {
    f->writePoint3d(ellipse->center());
    f->writeVector3d(ellipse->normal());
    f->writeVector3d(ellipse->majorAxis());
    f->writeDouble(ellipse->radiusRatio());
    f->writeDouble(ellipse->startAngle());
    f->writeDouble(ellipse->endAngle());
  } else if (const OdDbSpline* spline = code == kSpline ? OdDbSpline::castFrom(curve).get() : nullptr) {
    writeSpline(spline, f);
  } else if (const OdDbPolyline* polyline = code == kLightweight ? OdDbPolyline::castFrom(curve).get() : nullptr) {
    writeLightweight(polyline, f);
  }
}

// A count read from the record that the bytes left can hold at bytesEach; raises otherwise.
OdUInt32 countOf(OdDbDwgFiler* f, OdUInt64 bytesEach)
{
  const OdInt32 n = f->readInt32();
  // bytesEach is the least that one item takes, so a damaged count is refused before a loop or an
  // array grows with it. With 100 bytes left and 16 each, 6 passes (96) and 7 raises (112 against
  // 101). The product is taken in 64 bits so that it cannot wrap.
  if (n < 0 || OdUInt64(n) * bytesEach > f->bytesLeft() + 1) throw OdError(eObjectImproperlyRead);
  return OdUInt32(n);
}

// Reverses writeSpline. A bad form or count raises an OdError, which OdDbSurfaceProfile::entity
// turns into a null entity.
void readSpline(OdDbSpline* spline, OdDbDwgFiler* f)
{
  const OdInt16 form = f->readInt16();
  const int degree = f->readInt16();
  if (form == 2) {
    const double tolerance = f->readDouble();
    OdGeVector3d start = f->readVector3d(), end = f->readVector3d();
    // A zero tangent has no direction to normalize and is passed on as it is.
    if (!start.isZeroLength()) start.normalize();
    if (!end.isZeroLength()) end.normalize();
    const OdUInt32 n = countOf(f, 3);
    OdGePoint3dArray points;
    for (OdUInt32 i = 0; i < n; ++i) {
      const OdGePoint3d point = f->readPoint3d();
      // A fit point closer than 1e-10 to the last one kept is dropped, so the spline may get fewer
      // points than the record counts.
      if (points.isEmpty() || point.distanceTo(points[points.length() - 1]) >= 1e-10) points.append(point);
    }
    spline->setFitData(points, degree, tolerance, start, end);
    return;
  }
  if (form != 1) throw OdError(eObjectImproperlyRead);
  const bool rational = f->readBool(), closed = f->readBool(), periodic = f->readBool();
  const double knotTolerance = f->readDouble(), pointTolerance = f->readDouble();
  const OdUInt32 knotCount = countOf(f, 1), pointCount = countOf(f, 3);
  const bool weighted = f->readBool();
  OdGeDoubleArray knots, weights;
  OdGePoint3dArray points;
  for (OdUInt32 i = 0; i < knotCount; ++i) knots.append(f->readDouble());
  for (OdUInt32 i = 0; i < pointCount; ++i) {
    points.append(f->readPoint3d());
    const double weight = weighted ? f->readDouble() : 1.0;
    // The weight has been read whenever the stream holds one, but is kept only for a rational
    // spline; skipping the read would shift each value after it.
    if (rational) weights.append(weight);
  }
  spline->setNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
}

// Reverses writeLightweight: the flags select the optional fields, then come the counts, then the
// arrays.
void readLightweight(OdDbPolyline* polyline, OdDbDwgFiler* f)
{
  const OdInt16 flags = f->readInt16();
  if (flags & 4) polyline->setConstantWidth(f->readDouble());
  if (flags & 8) polyline->setElevation(f->readDouble());
  if (flags & 2) polyline->setThickness(f->readDouble());
  if (flags & 1) polyline->setNormal(f->readVector3d());
  polyline->setClosed((flags & 0x200) != 0);
  polyline->setPlinegen((flags & 0x100) != 0);
  // The counts are read together before any point, as they were written. A vertex is taken as at
  // least 16 bytes, the size of two doubles.
  const OdUInt32 n = countOf(f, 16);
  const OdUInt32 bulges = flags & 0x10 ? countOf(f, 1) : 0, widths = flags & 0x20 ? countOf(f, 2) : 0;
  // The vertices have to exist before the bulges and widths are set on them by index.
  for (OdUInt32 i = 0; i < n; ++i) polyline->addVertexAt(i, f->readPoint2d());
  for (OdUInt32 i = 0; i < bulges; ++i) {
    const double bulge = f->readDouble();
    // Bulges beyond the vertex count are still read, because the widths come after them in the
    // stream, but they are not applied.
    if (i < n) polyline->setBulgeAt(i, bulge);
  }
  for (OdUInt32 i = 0; i < widths; ++i) {
    const double start = f->readDouble(), end = f->readDouble();
    if (i < n) polyline->setWidthsAt(i, start, end);
  }
}

// The curve of that code decoded from the record; null for a code without one.
OdDbEntityPtr readRecord(OdInt32 code, OdDbDwgFiler* f)
{
  // Each case reads the fields in the order of writeRecord. Setters that take one value can read
  // in their argument, since the statements run in order.
  switch (code) {
    case kArc: {
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setCenter(f->readPoint3d());
      arc->setRadius(f->readDouble());
      arc->setNormal(f->readVector3d());
      arc->setStartAngle(f->readDouble());
      arc->setEndAngle(f->readDouble());
      return arc;
    }
    case kCircle: {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(f->readPoint3d());
      circle->setRadius(f->readDouble());
      circle->setNormal(f->readVector3d());
      return circle;
    }
    case kLine: {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(f->readPoint3d());
      line->setEndPoint(f->readPoint3d());
      line->setNormal(f->readVector3d());
      return line;
    }
    case kEllipse: {
      OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
      // The values are read into locals because C++ does not fix the order in which the arguments
      // of one call are evaluated; reads placed inside the call to set could run in the wrong
      // order.
      const OdGePoint3d center = f->readPoint3d();
      const OdGeVector3d normal = f->readVector3d(), major = f->readVector3d();
      const double ratio = f->readDouble(), start = f->readDouble(), end = f->readDouble();
      ellipse->set(center, normal, major, ratio, start, end);
      return ellipse;
    }
    case kSpline: {
      OdDbSplinePtr spline = OdDbSpline::createObject();
      readSpline(spline.get(), f);
      return spline;
    }
    case kLightweight: {
      OdDbPolylinePtr polyline = OdDbPolyline::createObject();
      readLightweight(polyline.get(), f);
      return polyline;
    }
    default:
      return OdDbEntityPtr();
  }
}

// An empty entity of the class another code names, as a file's class numbers go: 1 to 82 the
// fixed classes, 498 the proxy entity, 500 and above the drawing's class list; null for other
// codes, for a class that makes no entity (the colour class of 83 and the proxy object of 499
// among them) and for a number beyond the list.
OdDbEntityPtr emptyEntityOfCode(OdInt32 code, OdDbDatabase* database)
{
  OdRxClass* cls = nullptr;
  // The upper bound is exclusive, so kNumEntries itself is not looked up as a slot.
  if (code > 0 && code < OdInt32(OdDbDwgClassMap::kNumEntries)) cls = odDbDwgClassSlot(unsigned(code));
  else if (code == OdDbDwgClassMap::kProxyEntityType) cls = OdDbProxyEntity::desc();
  else if (code >= 500 && database && database->classDictionary()) {
    // Class numbers start at 500 while the dictionary ids start at 0: code 503 looks up id 3.
    OdRxObjectPtr entry = database->classDictionary()->valueById(OdUInt32(code - 500));
    cls = static_cast<OdRxClass*>(entry.get());
  }
  if (!cls) return OdDbEntityPtr();
  // An instance that is no entity is turned into null by the cast.
  return OdDbEntity::castFrom(cls->createInstance().get());
}

// Gives null when the entity's implementation is not a modeler one; entity() calls it just for the
// region, 3D solid and body it has created.
OdDbModelerGeometryImpl* modelerImplOf(OdDbEntity* entity)
{
  return dynamic_cast<OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity));
}
}  // namespace

// The code picks the path. Region, 3D solid and body leave the switch and take the ACIS data at
// the end; the other cases return from inside it.
OdDbEntityPtr OdDbSurfaceProfile::entity(OdDbDatabase* database) const
{
  OdDbEntityPtr made;
  switch (code) {
    case kRegion: made = OdDbRegion::createObject(); break;
    case kSolid: made = OdDb3dSolid::createObject(); break;
    case kBody: made = OdDbBody::createObject(); break;
    case kHelix: return OdDbHelix::createObject();
    case kPolyline2d: case kPolyline3d: {
      // A polyline kept as the edges of a wire body.
      std::string reason;
      const OdModelerGeometryPtr body = acis.present ? odDbModelerFromAcis(acis.data, reason) : OdModelerGeometryPtr();
      // The code goes along with the body because it decides which kind of polyline is built from
      // the wire.
      return odDbCurveFromSatWire(body.get(), code);
    }
    case kArc: case kCircle: case kLine: case kEllipse: case kSpline: case kLightweight: {
      try {
        // The bit length covers the whole record, padding included; readRecord stops after the
        // last field and leaves the padding unread.
        if (!odDbReadThroughBitStream(database, record, record.length() * 8,
                                      [&](OdDbDwgFiler* filer) { made = readRecord(code, filer); }))
          return OdDbEntityPtr();
      } catch (const OdError&) {
        // A record that breaks off or holds a bad count counts as no curve, so the error does not
        // reach the caller.
        return OdDbEntityPtr();
      }
      return made;
    }
    default: return emptyEntityOfCode(code, database);
  }
  // Without ACIS data the new entity is still returned, only with no body in it.
  if (acis.present) modelerImplOf(made.get())->setAcisData(acis);
  return made;
}

// The new value is built in a local and assigned at the end, so each return of false leaves the
// profile as it was. A null curve is a success that clears it.
bool OdDbSurfaceProfile::setEntity(const OdDbEntity* curve, OdDbDatabase* database)
{
  if (!curve) {
    *this = OdDbSurfaceProfile();
    return true;
  }
  const OdInt32 kind = codeOf(curve);
  if (kind == 0) return false;
  OdDbSurfaceProfile made;
  made.code = kind;
  if (kind == kPolyline3d) {
    // As a wire body, or with no body when the polyline makes none.
    std::string sat, reason;
    // The SAT text is kept only when the modeler can read it back. Otherwise the profile still
    // gets code 16, with its ACIS data marked as not present.
    if (odDbPolylineToSatWire(OdDb3dPolyline::castFrom(curve).get(), sat) == eOk && !odDbModelerFromAcis(sat, reason).isNull())
      made.acis = OdDbAcisBlock{true, false, sat, {}};
  } else if (kind == kPolyline2d) {
    // A 2D polyline goes with no body.
  } else if (codeCarriesAcis(kind)) {
    // The polyline codes were taken by the branches above, so only region, 3D solid and body get
    // here, and their ACIS data is taken over as it stands.
    made.acis = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(curve))->acisData();
  } else if (kind != kHelix) {
    // A helix skips this branch and keeps an empty record; the remaining simple curves are encoded
    // here.
    OdUInt32 bits = 0;
    if (!odDbWriteThroughBitStream(database, [&](OdDbDwgFiler* filer) { writeRecord(curve, kind, filer); }, made.record, bits))
      return false;
    // Whole 16-bit units, the bytes added 0xCC.
    const OdUInt32 length = 2 * ((bits + 15) / 16);
    while (made.record.length() < length) made.record.append(OdUInt8(0xCC));
    // For 405 bits the length is 2 * (420 / 16) = 52: the 51 bytes in use get one byte of 0xCC. A
    // buffer that came back longer is cut to the same length.
    made.record.resize(length);
  }
  *this = made;
  return true;
}

bool OdDbSurfaceProfile::codeCarriesAcis(OdInt32 code)
{
  // This test selects the layout in both readers and both writers: ACIS data, or a bit count with
  // bytes. Moving a code across it changes how its files are laid out.
  return code == 15 || code == 16 || (code >= 37 && code <= 39);
}

// The code is stored last, once its data has been read, so after a failure it is still 0 and
// isNull() holds.
OdResult OdDbSurfaceProfile::readDwg(OdDbDwgFiler* filer)
{
  *this = OdDbSurfaceProfile();
  const OdInt32 read = filer->readInt32();
  if (read == 0) return eOk;
  if (codeCarriesAcis(read)) {
    const OdResult result = odDbReadAcisBlock(filer, acis);
    if (result != eOk) return result;
    code = read;
    return eOk;
  }
  const OdInt32 bits = filer->readInt32();
  // The count is checked against the data left before the record is resized, so a damaged count
  // does not cause a large allocation.
  if (bits < 0 || OdUInt64(bits / 8) > filer->bytesLeft()) return eObjectImproperlyRead;
  record.resize(OdUInt32(bits / 8));
  if (!record.isEmpty()) filer->readBytes(record.mutableData(), record.length());
  code = read;
  return eOk;
}

// Mirrors readDwg. An empty profile is the code 0 alone, with no count after it; a record of 52
// bytes is announced as 416 bits.
void OdDbSurfaceProfile::writeDwg(OdDbDwgFiler* filer) const
{
  filer->writeInt32(code);
  if (code == 0) return;
  if (codeCarriesAcis(code)) {
    odDbWriteAcisBlock(filer, acis);
    return;
  }
  filer->writeInt32(OdInt32(record.length() * 8));
  if (!record.isEmpty()) filer->writeBytes(record.getPtr(), record.length());
}

// The value of the code group is read first, and the code is stored only when its data has
// followed. Every earlier return leaves the profile empty.
OdResult OdDbSurfaceProfile::readDxf(OdDbDxfFiler* filer, int sizeGroup)
{
  *this = OdDbSurfaceProfile();
  const OdInt32 read = filer->readInt32();
  if (read == 0) return eOk;
  if (codeCarriesAcis(read)) {
    odDbReadDxfSatText(filer, acis);
    code = read;
    return eOk;
  }
  // A writer that keeps no profile records (ezdxf's re-save) gives one group alone, the
  // record's bit count in the code's place, and none of the record's chunks: the surface is
  // read without a stored profile.
  if (filer->atEndOfObjectData()) return eOk;
  // A group that is not the size belongs to whatever follows the profile, so it is pushed back for
  // the caller to read.
  if (filer->nextCode() != sizeGroup) {
    filer->pushBack();
    return eOk;
  }
  filer->readInt32();  // the bit count: the chunks that follow are the record
  while (!filer->atEndOfObjectData()) {
    // The record has no end mark: the first group other than 310 ends it and is pushed back, since
    // it is part of the next data.
    if (filer->nextCode() != 310) {
      filer->pushBack();
      break;
    }
    OdBinaryData chunk;
    filer->readBinaryChunk(chunk);
    record.append(chunk);
  }
  code = read;
  return eOk;
}

void OdDbSurfaceProfile::writeDxf(OdDbDxfFiler* filer, int codeGroup, int sizeGroup) const
{
  filer->writeInt32(codeGroup, code);
  if (code == 0) return;
  if (codeCarriesAcis(code)) {
    // SAT lines go out only for data that is present and in text form; otherwise the code group
    // stands alone.
    if (acis.present && !acis.binary) odDbWriteDxfSatText(filer, acis.data);
    return;
  }
  filer->writeInt32(sizeGroup, OdInt32(record.length() * 8));
  // The last chunk carries the remainder, and an empty record writes no 310 group at all.
  for (OdUInt32 at = 0; at < record.length(); at += kChunk) {
    const OdUInt32 n = record.length() - at < kChunk ? record.length() - at : kChunk;
    filer->writeBinaryChunk(310, record.getPtr() + at, n);
  }
}

// The pointers lead into the surface's own implementation: a change through them changes the
// surface, and they must not outlive it. A null surface gives an empty list, as the casts of a
// null implementation all fail.
std::vector<OdDbSurfaceProfile*> odDbStoredCurves(OdDbEntity* surface)
{
  std::vector<OdDbSurfaceProfile*> curves;
  OdDbObjectImpl* impl = surface ? OdDbObjectImpl::getImpl(surface) : nullptr;
  if (auto* extruded = dynamic_cast<OdDbExtrudedSurfaceImpl*>(impl)) {
    curves.push_back(&extruded->m_sweepEntity);
  } else if (auto* revolved = dynamic_cast<OdDbRevolvedSurfaceImpl*>(impl)) {
    curves.push_back(&revolved->m_revolveEntity);
  } else if (auto* swept = dynamic_cast<OdDbSweptSurfaceImpl*>(impl)) {
    curves.push_back(&swept->m_sweepEntity);
    curves.push_back(&swept->m_pathEntity);
  } else if (auto* lofted = dynamic_cast<OdDbLoftedSurfaceImpl*>(impl)) {
    for (OdDbSurfaceProfile& curve : lofted->m_crossSections) curves.push_back(&curve);
    for (OdDbSurfaceProfile& curve : lofted->m_guides) curves.push_back(&curve);
    // The path is listed even when none is stored, so callers have to expect profiles whose code
    // is 0.
    curves.push_back(&lofted->m_path);
  }
  return curves;
}

OdDbEntityPtr odDbMakeProfileCopy(const OdDbEntity* source)
{
  if (!source) return OdDbEntityPtr();
  // The class is compared exactly, so an entity of a class derived from the 2D polyline is cloned
  // like any other.
  const OdDb2dPolyline* flat = source->isA() == OdDb2dPolyline::desc() ? static_cast<const OdDb2dPolyline*>(source) : nullptr;
  if (!flat) return OdDbEntity::castFrom(source->clone().get());
  const bool splineFit = flat->polyType() == k2dQuadSplinePoly || flat->polyType() == k2dCubicSplinePoly;
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  // The lightweight form is tried first for a polyline that is not spline-fit; if the copy is
  // refused, control flows on to the spline below.
  if (!splineFit && lightweight->copyFrom2dPolyline(flat) == eOk) return lightweight;
  // Spline-fit (or refused): a spline on the control vertices.
  OdGePoint3dArray points;
  for (OdDbObjectIteratorPtr it = flat->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    // Only the control vertices define the spline; the other vertices in the list are passed over.
    if (!vertex.isNull() && vertex->vertexType() == k2dSplineCtlVertex) points.append(vertex->position());
  }
  const int degree = flat->polyType() == k2dQuadSplinePoly ? 2 : 3;
  const int n = int(points.length());
  // A spline of degree d needs at least d + 1 control points: with three, a quadratic one can be
  // made but a cubic one gives null.
  if (n < degree + 1) return OdDbEntityPtr();
  OdGeDoubleArray knots;
  for (int k = 0; k <= n - degree; ++k) {
    // The end knots repeat degree + 1 times so that the curve starts and ends at its outer control
    // points. Five points of degree 3 give 0,0,0,0,1,2,2,2,2, which is the 5 + 3 + 1 = 9 knots
    // required.
    const int times = k == 0 || k == n - degree ? degree + 1 : 1;
    for (int i = 0; i < times; ++i) knots.append(double(k));
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setNurbsData(degree, false, flat->isClosed(), false, points, knots, OdGeDoubleArray(), 1e-10, 1e-9);
  return spline;
}

namespace
{
// The thickness and normal of an entity of the class, when it is one.
template <class Entity>
bool thicknessOf(const OdDbEntity* entity, double& thickness, OdGeVector3d& normal)
{
  const Entity* typed = dynamic_cast<const Entity*>(entity);
  if (!typed) return false;
  thickness = typed->thickness();
  normal = typed->normal();
  return true;
}

// A 2D solid and a trace keep theirs in the implementation they share.
template <class Entity>
bool traceThicknessOf(const OdDbEntity* entity, double& thickness, OdGeVector3d& normal)
{
  // The entity's class is tested first because the implementation is shared by 2D solids and
  // traces and cannot tell which of them it belongs to.
  if (!dynamic_cast<const Entity*>(entity)) return false;
  const OdDbTraceImpl* impl = dynamic_cast<const OdDbTraceImpl*>(OdDbEntityImpl::getImpl(entity));
  if (!impl) return false;
  thickness = impl->m_thickness;
  normal = impl->m_normal;
  return true;
}
}  // namespace

bool odDbThicknessVector(const OdDbEntity* entity, OdGeVector3d& vector)
{
  double thickness = 0.0;
  OdGeVector3d normal;
  // The chain stops at the first class that matches, which has then filled both values; only an
  // entity that matches none leaves with the vector untouched.
  if (!thicknessOf<OdDbCircle>(entity, thickness, normal) && !thicknessOf<OdDbLine>(entity, thickness, normal) &&
      !thicknessOf<OdDbArc>(entity, thickness, normal) && !traceThicknessOf<OdDbSolid>(entity, thickness, normal) &&
      !traceThicknessOf<OdDbTrace>(entity, thickness, normal) && !thicknessOf<OdDbPolyline>(entity, thickness, normal) &&
      !thicknessOf<OdDbText>(entity, thickness, normal) && !thicknessOf<OdDbPoint>(entity, thickness, normal))
    return false;
  vector = normal * thickness;
  // The vector is already set here, even when the answer is false for a thickness near zero. The
  // sign is kept: a thickness of -2 along (0,0,1) gives (0,0,-2) and true.
  return std::fabs(thickness) >= 1e-8;
}

OdResult odDbCreateSurfaceFromEntity(const OdDbEntity* entity, OdDbSurfacePtr& surface)
{
  if (!entity) return eInvalidInput;
  try {
    // Called inside the try, so an error raised by the read check comes back as
    // eGeneralModelingFailure instead of leaving the function.
    entity->assertReadEnabled();
    OdGeVector3d thickness;
    // False covers both an entity of another class and one whose thickness is negligible; either
    // goes on to the plane surface.
    if (!odDbThicknessVector(entity, thickness)) return OdDbSurface::createFrom(entity, surface);
    OdDbExtrudedSurfacePtr made = OdDbExtrudedSurface::createObject();
    made->setPropertiesFrom(entity);
    const OdResult result = made->createExtrudedSurface(entity, thickness, SweepOptionsRecord());
    if (result != eOk) return result;
    // Assigned only after the extrusion has succeeded, so a failure leaves the caller's pointer
    // alone.
    surface = made;
    return eOk;
  } catch (...) {
    return eGeneralModelingFailure;
  }
}

void OdDbSurfaceProfile::transformBy(const OdGeMatrix3d& xform, OdDbDatabase* database)
{
  // The record is not edited in place: the curve is decoded into a temporary entity, moved and
  // encoded again. A 2D polyline that decodes from its wire comes back as a lightweight one, so
  // code 15 becomes 77 here.
  OdDbEntityPtr curve = entity(database);
  if (!curve.isNull() && curve->transformBy(xform) == eOk) setEntity(curve.get(), database);
}
