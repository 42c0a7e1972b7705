// OdDb3dPolyline: run-time class, flags, the vertex list, spline fitting, curve queries,
// drawing, explode, transform, audit and filing.
#include "database/entities/OdDb3dPolyline.h"
#include <cmath>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbPolylineR12Dwg.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDb3dPolylineImpl.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDb3dPolylineVertexImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/OdGePolyline3d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

// Implements the 3D polyline as a list of owned vertex entities plus a flag word and a curve type.
// Most curve queries collect the path afresh from the list, without the control vertices, and
// count parameters by path point: 0 is the first point, and each segment adds 1. A closed polyline
// stores no extra vertex; its last segment is worked out from the flag. Spline fitting keeps the
// user's vertices as a control frame and inserts generated fit vertices among them, and
// straighten() undoes that. The spline flag and a curve type of 5 or 6 belong together, and the
// DXF, DWG and R12 DWG code each carry them in their own form.
ODDB_DEFINE_MAP_CLASS(OdDb3dPolyline, OdDb3dPolylineImpl)

OdDb3dPolyline::OdDb3dPolyline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDb3dPolyline::~OdDb3dPolyline() = default;

namespace
{

// Bits of the polyline's flag word. k3dPolyline is added when DXF is written, so code here doesn't
// rely on finding it in m_polyFlags.
enum : OdUInt16
{
  k3dClosed = 0x01,
  k3dCurveFit = 0x02,
  k3dSplineFit = 0x04,
  k3dPolyline = 0x08,
};

// Bits of a vertex's flag byte. The first two mark vertices made by a fit, which dropGenerated
// erases; kVertexControl marks a point of the frame.
enum : OdUInt8
{
  k3dVertexCurveFit = 0x01,
  kVertexFit = 0x08,
  kVertexControl = 0x10,
};

// An absolute tolerance, used both for parameters and for lengths in drawing units.
const double k3dTol = 1e-10;

bool polyline3dIsBag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }
bool writesAll(const OdDbDxfFiler* filer) { return polyline3dIsBag(filer) || filer->includesDefaults(); }

// The value has to be read even though nobody wants it, so that the filer moves on to the next
// group.
void dropInt16(OdDbDxfFiler* filer, OdDb3dPolylineImpl&, OdDbObject*) { filer->readInt16(); }
void dropDouble(OdDbDxfFiler* filer, OdDb3dPolylineImpl&, OdDbObject*) { filer->readDouble(); }
void writeUpNormal(OdDbDxfFiler* filer) { filer->writeVector3d(210, OdGeVector3d(0.0, 0.0, 1.0), 16); }

using Polyline3dRows = DxfRows<OdDb3dPolylineImpl>;
// The polyline record's groups a 3D polyline keeps only as defaults: the elevation point (R12
// puts it first), the widths, the mesh counts and smooth-surface densities and an upward normal
// (the bag filer takes it after the widths, the later form with every default at the end),
// written as defaults, read and dropped.
const DxfTable<OdDb3dPolylineImpl> k3dPolylineDxf(
    OD_T("AcDb3dPolyline"),
    {
        Polyline3dRows::computed<OdGePoint3d>(10, [](const OdDb3dPolylineImpl&) { return OdGePoint3d(); })
            .r12Only(),
        Polyline3dRows::computed<OdInt16>(66, [](const OdDb3dPolylineImpl&) { return OdInt16(1); }).r12(),
        Polyline3dRows::computed<OdGePoint3d>(10, [](const OdDb3dPolylineImpl&) { return OdGePoint3d(); })
            .since(12),
        Polyline3dRows::prop<OdInt16>(
            70, [](const OdDb3dPolylineImpl& d) { return OdInt16(d.m_polyFlags | k3dPolyline); },
            [](OdDb3dPolylineImpl& d, OdInt16 v) { d.m_polyFlags = OdUInt16(v); })
            .r12(),
        Polyline3dRows::custom(40, &dropDouble,
                               [](OdDbDxfFiler* filer, const OdDb3dPolylineImpl&, const OdDbObject*) {
                                 // Writes both width groups at once, which is why the row for 41
                                 // has a reader but no writer.
                                 if (!writesAll(filer)) return;
                                 filer->writeDouble(40, 0.0);
                                 filer->writeDouble(41, 0.0);
                               })
            .r12(),
        Polyline3dRows::custom(41, &dropDouble, nullptr).r12(),
        Polyline3dRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDb3dPolylineImpl&, OdDbObject*) {
              OdGeVector3d dropped;
              filer->readVector3d(dropped);
            },
            [](OdDbDxfFiler* filer, const OdDb3dPolylineImpl&, const OdDbObject*) {
              // The normal has two rows whose write conditions exclude each other: this one for
              // bag filers, the one near the end for other filers that include defaults. It is
              // therefore written once at most. Reading is done by this row alone.
              if (polyline3dIsBag(filer)) writeUpNormal(filer);
            }),
        Polyline3dRows::custom(71, &dropInt16,
                               [](OdDbDxfFiler* filer, const OdDb3dPolylineImpl&, const OdDbObject*) {
                                 if (!writesAll(filer)) return;
                                 // Writes all four groups, so the rows for 72 to 74 only read.
                                 for (int code = 71; code <= 74; ++code) filer->writeInt16(code, 0);
                               })
            .r12(),
        Polyline3dRows::custom(72, &dropInt16, nullptr).r12(),
        Polyline3dRows::custom(73, &dropInt16, nullptr).r12(),
        Polyline3dRows::custom(74, &dropInt16, nullptr).r12(),
        Polyline3dRows::custom(
            75,
            [](OdDbDxfFiler* filer, OdDb3dPolylineImpl& d, OdDbObject*) {
              // Kept as read, whatever the number. Values other than 5 and 6 make polyType() and
              // isSplineFit() treat the polyline as a simple one.
              d.m_curveType = filer->readInt16();
            },
            [](OdDbDxfFiler* filer, const OdDb3dPolylineImpl& d, const OdDbObject*) {
              if (writesAll(filer) || d.m_curveType != 0) filer->writeInt16(75, d.m_curveType);
            })
            .r12(),
        Polyline3dRows::custom(210, nullptr,
                               [](OdDbDxfFiler* filer, const OdDb3dPolylineImpl&, const OdDbObject*) {
                                 if (!polyline3dIsBag(filer) && filer->includesDefaults())
                                   writeUpNormal(filer);
                               }),
        // R12 takes no thickness for a 3D polyline: the group is read and dropped.
        Polyline3dRows::custom(39, &dropDouble, nullptr).r12Only(),
    });

void polyline3dUnknownR12(OdDbDxfFiler* filer, OdDb3dPolylineImpl&, OdDbObject* polyline, int code)
{
  odDbEntityDxfGroup(filer, polyline, code);
}

// The owned vertices in list order, erased ones skipped.
OdArray<OdDb3dPolylineVertexPtr> verticesOf(const OdDb3dPolylineImpl& impl,
                                            OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  OdArray<OdDb3dPolylineVertexPtr> vertices;
  // The array is a snapshot: callers may erase or insert vertices while they go through it. Its
  // pointers hold the vertices open in the given mode. An entity of another class in the list is
  // passed over.
  for (OdDbObjectIteratorPtr it = impl.newIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::castFrom(it->entity(mode).get());
    if (!vertex.isNull()) vertices.push_back(vertex);
  }
  return vertices;
}

// The positions of the path: every vertex that is not a frame point.
OdGePoint3dArray pathOf(const OdDb3dPolylineImpl& impl)
{
  OdGePoint3dArray points;
  // After a spline fit this leaves the fit vertices alone; for a simple polyline it leaves them
  // all. Each call opens every vertex, so callers fetch the path once and keep it.
  for (const OdDb3dPolylineVertexPtr& vertex : verticesOf(impl))
    if (vertex->vertexType() != k3dControlVertex) points.push_back(vertex->position());
  return points;
}

bool closedOf(const OdDb3dPolylineImpl& impl) { return (impl.m_polyFlags & k3dClosed) != 0; }

// The number of segments of a path of n points.
int segmentsOf(int n, bool closed) { return n == 0 ? 0 : (closed ? n : n - 1); }

// The points a segment joins: the closing segment ends at the first point.
void segmentAt(const OdGePoint3dArray& path, int j, OdGePoint3d& a, OdGePoint3d& b)
{
  a = path[j];
  // For a closed path of 4 points, j = 3 gives (3 + 1) % 4 = 0, the first point. The path must not
  // be empty, because its size is the divisor.
  b = path[(j + 1) % int(path.size())];
}

// Erases the vertices a fit generated and hands each other one to keep.
template <class Keep>
void dropGenerated(const OdDb3dPolylineImpl& impl, Keep keep)
{
  for (OdDb3dPolylineVertexPtr& vertex : verticesOf(impl, OdDbObject::kForWrite)) {
    // Looks at the raw flags and not at vertexType(), so that both generated kinds are caught by
    // one test.
    const OdDbVertexImpl* v = static_cast<const OdDbVertexImpl*>(OdDbObjectImpl::getImpl(vertex.get()));
    if (v->m_vertexFlags & (k3dVertexCurveFit | kVertexFit)) vertex->erase(true);
    else keep(vertex);
  }
}

bool isSplineFit(const OdDb3dPolylineImpl& impl)
{
  // Both the flag and a known curve type are required. A polyline with the flag but curve type 0
  // counts as simple, just as in polyType().
  return (impl.m_polyFlags & k3dSplineFit) && (impl.m_curveType == 5 || impl.m_curveType == 6);
}

// The number of vertices the markers may name: a spline-fit polyline in a drawing with SPLFRAME
// off counts its fit vertices, any other polyline the vertices that are not fit vertices (4 for
// a spline-fit polyline outside a drawing). Types other than edge and vertex give 5.
OdResult markerCount(const OdDb3dPolylineImpl& impl, OdDb::SubentType type, OdInt32& count)
{
  if (type != OdDb::kEdgeSubentType && type != OdDb::kVertexSubentType) return eInvalidInput;
  const bool fitted = isSplineFit(impl);
  // SPLFRAME is a setting of the database, so without one a fitted polyline has no answer. The
  // test must come before the next line uses the pointer.
  if (fitted && !impl.database()) return eNotApplicable;
  const bool fitOnly = fitted && !impl.database()->getSPLFRAME();
  count = 0;
  // With 3 frame vertices and 16 fit vertices the count is 16 while SPLFRAME is off and 3 while it
  // is on. A simple polyline has fitOnly false and so counts its simple vertices.
  for (const OdDb3dPolylineVertexPtr& vertex : verticesOf(impl))
    if ((vertex->vertexType() == k3dFitVertex) == fitOnly) ++count;
  return eOk;
}

// R12 DWG: the polyline record with the 3D bit 0x08 in its flags; the widths, normal and counts
// a 3D polyline does not keep are read and dropped.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb3dPolylineImpl> fileR12Dwg(Io& io, Self& d)
{
  OdDbR12DwgPolylineFields f;
  // The helper files a plain struct, so the flags and curve type go in as copies. Only the low
  // byte of the flags is passed on.
  f.flags = (d.m_polyFlags | 0x08) & 0xFF;
  f.curveType = d.m_curveType;
  odDbFileR12DwgPolyline(io, f);
  // The lambdas refer to f, which the helper has filled by now when reading. These rules must stay
  // behind that call.
  io.readRule(d.m_polyFlags, [&f](OdUInt16) { return OdUInt16(f.flags); });
  io.readRule(d.m_curveType, [&f](OdInt16) { return f.curveType; });
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDb3dPolyline)

bool odDbAdmits3dVertex(const OdRxClass* cls) { return cls && cls->isDerivedFrom(OdDb3dPolylineVertex::desc()); }

void OdDb3dPolylineImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdPolylineBaseImpl::completeLoad(object, loadType, version);
  // Follows the base class's own work, so that the loaded list also has its sequence end.
  createSeqEnd();
}

// ---- flags and fitting -----------------------------------------------------------------------

bool OdDb3dPolyline::isClosed() const { return closedOf(*readImpl(this)); }
// Sets only the flag. No vertex is added: segmentsOf and segmentAt supply the closing segment.
void OdDb3dPolyline::makeClosed() { writeImpl(this)->m_polyFlags |= k3dClosed; }
void OdDb3dPolyline::makeOpen() { writeImpl(this)->m_polyFlags &= OdUInt16(~k3dClosed); }

OdDb3dPolyType OdDb3dPolyline::polyType() const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  // The flag is asked first, so a leftover curve type without it still reports k3dSimplePoly.
  if (!(impl->m_polyFlags & k3dSplineFit)) return k3dSimplePoly;
  if (impl->m_curveType == 5) return k3dQuadSplinePoly;
  if (impl->m_curveType == 6) return k3dCubicSplinePoly;
  return k3dSimplePoly;
}

// Changes the flag and the curve type together but leaves the vertices alone. To build or remove
// fit vertices as well, call convertToPolyType.
void OdDb3dPolyline::setPolyType(OdDb3dPolyType type)
{
  if (int(type) < 0 || int(type) > 2) throw OdError(eInvalidInput);
  OdDb3dPolylineImpl* impl = writeImpl(this);
  if (type == k3dSimplePoly) {
    impl->m_polyFlags &= OdUInt16(~k3dSplineFit);
    impl->m_curveType = 0;
    return;
  }
  impl->m_polyFlags |= k3dSplineFit;
  impl->m_curveType = type == k3dQuadSplinePoly ? 5 : 6;
}

void OdDb3dPolyline::convertToPolyType(OdDb3dPolyType type)
{
  if (type == k3dSimplePoly) {
    straighten();
    return;
  }
  if (type != k3dQuadSplinePoly && type != k3dCubicSplinePoly) throw OdError(eInvalidInput);
  OdDbDatabase* db = database();
  // A polyline outside a database has no SPLINESEGS to ask and uses 8 segments.
  splineFit(type, db ? db->getSPLINESEGS() : OdInt16(8));
}

OdResult OdDb3dPolyline::splineFit()
{
  OdDbDatabase* db = database();
  if (!db) return eNoDatabase;
  // SPLINETYPE holds 5 for a quadratic and 6 for a cubic curve, the same numbers m_curveType uses.
  // Other values are refused before anything changes.
  const OdInt16 type = db->getSPLINETYPE();
  if (type != 5 && type != 6) return eInvalidInput;
  return splineFit(type == 5 ? k3dQuadSplinePoly : k3dCubicSplinePoly, db->getSPLINESEGS());
}

void OdDb3dPolyline::straighten()
{
  OdDb3dPolylineImpl* impl = writeImpl(this);
  // The vertices that are left are the former frame, which becomes the path again once its type is
  // simple. The closed flag is not touched.
  dropGenerated(*impl, [](OdDb3dPolylineVertexPtr& vertex) { vertex->setVertexType(k3dSimpleVertex); });
  impl->m_polyFlags &= OdUInt16(~k3dSplineFit);
  impl->m_curveType = 0;
}

OdResult OdDb3dPolyline::splineFit(OdDb3dPolyType type, OdInt16 segments)
{
  if (type != k3dQuadSplinePoly && type != k3dCubicSplinePoly) return eInvalidInput;
  const int degree = type == k3dQuadSplinePoly ? 2 : 3;
  OdDb3dPolylineImpl* impl = writeImpl(this);
  OdGePoint3dArray frame;
  OdDbObjectId anchor;
  // Erasing the old fit vertices first means that a second fit starts from the user's own points
  // and not from an earlier curve. The rest become the frame, and the first of them is the anchor
  // behind which the new vertices go.
  dropGenerated(*impl, [&](OdDb3dPolylineVertexPtr& vertex) {
    vertex->setVertexType(k3dControlVertex);
    frame.push_back(vertex->position());
    if (anchor.isNull()) anchor = vertex->objectId();
  });
  // Two points or fewer give no curve. The vertices were already turned into control vertices
  // above, so straighten() makes them simple again before the error is returned.
  if (frame.size() <= 2) {
    straighten();
    return eNotApplicable;
  }
  const bool closed = closedOf(*impl);
  int asked = 0;
  OdGePoint3dArray samples;
  try {
    samples = odDbSplineFitSamples(frame, degree, closed, segments, asked);
  } catch (const OdError& error) {
    return error.code();
  }
  // The two kinds of fit exclude each other here, so the curve-fit bit goes when the spline bit is
  // set.
  impl->m_polyFlags = OdUInt16((impl->m_polyFlags | k3dSplineFit) & ~k3dCurveFit);
  setPolyType(type);
  // When the sampler returns a number of points other than the one it reports in asked, the first
  // point is repeated at the end.
  if (int(samples.size()) != asked && !samples.isEmpty()) {
    // Copied first, because push_back may move the storage that a reference to samples[0] would
    // point into.
    const OdGePoint3d first = samples[0];
    samples.push_back(first);
  }
  for (const OdGePoint3d& p : samples) {
    OdDb3dPolylineVertexPtr fit = OdDb3dPolylineVertex::createObject();
    fit->setPosition(p);
    fit->setVertexType(k3dFitVertex);
    // Each new vertex goes behind the one before it, which keeps the samples in order. For a frame
    // A, B, C the list becomes A, the fit vertices, then B and C.
    anchor = insertVertexAt(anchor, fit.get());
  }
  return eOk;
}

// ---- the vertex list -------------------------------------------------------------------------

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex)
{
  return writeImpl(this)->appendSubentity(vertex);
}

OdDbObjectId OdDb3dPolyline::insertVertexAt(const OdDb3dPolylineVertex* after, OdDb3dPolylineVertex* vertex)
{
  // A null pointer turns into a null id, which the overload below passes on without its check.
  return insertVertexAt(after ? after->objectId() : OdDbObjectId(), vertex);
}

OdDbObjectId OdDb3dPolyline::insertVertexAt(const OdDbObjectId& afterId, OdDb3dPolylineVertex* vertex)
{
  OdDb3dPolylineImpl* impl = writeImpl(this);
  if (!afterId.isNull()) {
    // The entity to insert behind is opened before the list is touched, so an id that can't be
    // opened or is no entity throws and leaves the polyline unchanged.
    OdDbObjectPtr after = afterId.openObjectOrThrow(OdDbObject::kForRead);
    if (OdDbEntity::castFrom(after.get()).isNull()) throw OdError(eNotThatKindOfClass);
  }
  return impl->insertSubentityAfter(afterId, vertex);
}

OdDb3dPolylineVertexPtr OdDb3dPolyline::openVertex(const OdDbObjectId& vertexId, OdDbObject::OpenMode mode,
                                                   bool openErased) const
{
  readImpl(this);
  OdDb3dPolylineVertexPtr vertex =
      OdDb3dPolylineVertex::castFrom(vertexId.openObjectOrThrow(mode, openErased).get());
  // An id that can't be opened has thrown above; this catches one that opens as something other
  // than a 3D polyline vertex.
  if (vertex.isNull()) throw OdError(eNotThatKindOfClass);
  return vertex;
}

OdDbSequenceEndPtr OdDb3dPolyline::openSequenceEnd(OdDbObject::OpenMode mode) const
{
  return readImpl(this)->openSeqEnd(mode);
}

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const { return readImpl(this)->newIterator(); }

// ---- curve -----------------------------------------------------------------------------------

bool OdDb3dPolyline::isPeriodic() const { return false; }

OdResult OdDb3dPolyline::getStartParam(double& param) const
{
  readImpl(this);
  param = 0.0;
  return eOk;
}

OdResult OdDb3dPolyline::getEndParam(double& param) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  // The end parameter is the number of segments: 4 points give 3 when open and 4 when closed. An
  // empty polyline or a single open point gives 0 and eDegenerateGeometry, with param still set.
  param = segmentsOf(int(pathOf(*impl).size()), closedOf(*impl));
  return param == 0.0 ? eDegenerateGeometry : eOk;
}

OdResult OdDb3dPolyline::getStartPoint(OdGePoint3d& point) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  // Only a closed spline-fit polyline skips its frame here. An open one starts with the first
  // vertex of the list, which after a fit is the first frame vertex.
  const bool fitOnly = closedOf(*impl) && isSplineFit(*impl);
  for (const OdDb3dPolylineVertexPtr& vertex : verticesOf(*impl)) {
    if (fitOnly && vertex->vertexType() != k3dFitVertex) continue;
    point = vertex->position();
    return eOk;
  }
  return eDegenerateGeometry;
}

OdResult OdDb3dPolyline::getEndPoint(OdGePoint3d& point) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  if (closedOf(*impl)) return getStartPoint(point);
  const bool fitOnly = isSplineFit(*impl);
  const OdArray<OdDb3dPolylineVertexPtr> vertices = verticesOf(*impl);
  // Testing and then lowering the unsigned index goes from the last vertex down to 0 without
  // wrapping round, and does nothing for an empty list.
  for (unsigned i = vertices.size(); i-- > 0;) {
    // The end of the list holds frame vertices after a fit, so they must be passed over to reach
    // the last fit vertex.
    if (fitOnly && vertices[i]->vertexType() != k3dFitVertex) continue;
    point = vertices[i]->position();
    return eOk;
  }
  return eDegenerateGeometry;
}

OdResult OdDb3dPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  const OdGePoint3dArray path = pathOf(*impl);
  const int n = int(path.size());
  // Past the last vertex (or not a number): no point, and no integer conversion either.
  if (n == 0 || !(param >= -k3dTol && param < n + 1.0)) return eInvalidInput;
  const bool closed = closedOf(*impl);
  // For 4 points, a closed path maps 4 back to the first point and places 3.5 midway between the
  // last and the first. On an open path 3 is the last point, and 3.5 is refused below because no
  // next point exists.
  int k = int(param);
  if (k == n && closed) k = 0;
  else if (k >= n) return eInvalidInput;
  // A parameter slightly below zero, which the range test lets through, has a negative fraction
  // here. It passes the next test and gives the first point.
  const double f = param - std::trunc(param);
  if (f <= k3dTol) {
    point = path[k];
    return eOk;
  }
  int next = k + 1;
  if (next == n) {
    if (!closed) return eInvalidInput;
    next = 0;
  }
  point = path[k] + (path[next] - path[k]) * f;
  return eOk;
}

OdResult OdDb3dPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  param = 0.0;
  const OdGePoint3dArray path = pathOf(*impl);
  // A path of fewer than two points has no segment to search. The size is tested here because
  // segmentsOf would count one for a single closed point.
  const int segments = path.size() < 2 ? 0 : segmentsOf(int(path.size()), closedOf(*impl));
  const OdGeTolerance tol = {k3dTol, k3dTol};
  for (int j = 0; j < segments; ++j) {
    OdGePoint3d a, b;
    segmentAt(path, j, a, b);
    const double length = a.distanceTo(b);
    // A segment this short has no usable direction and would be a bad divisor below, so only its
    // start point is compared.
    if (length < k3dTol) {
      if (a.distanceTo(point) <= k3dTol) {
        param = j;
        return eOk;
      }
      continue;
    }
    // The first segment that contains the point wins. Where a path crosses itself the lowest
    // parameter is returned, and the first point of a closed path gives 0, not the end parameter.
    if (OdGeLineSeg3d(a, b).isOn(point, tol)) {
      // A point 4 units along segment 2, which is 10 units long, gives 2 + 4 / 10 = 2.4.
      param = j + a.distanceTo(point) / length;
      return eOk;
    }
  }
  return eInvalidInput;
}

OdResult OdDb3dPolyline::getDistAtParam(double param, double& dist) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  dist = 0.0;
  if (param < -k3dTol) return eInvalidInput;
  const OdGePoint3dArray path = pathOf(*impl);
  if (path.isEmpty()) return eDegenerateGeometry;
  const int segments = segmentsOf(int(path.size()), closedOf(*impl));
  // Goes down by 1 for each whole segment passed. With lengths 3 and 4, parameter 1.5 adds 3,
  // leaves 0.5, then adds 0.5 * 4 for a distance of 5.
  double rest = param;
  for (int j = 0; j < segments; ++j) {
    OdGePoint3d a, b;
    segmentAt(path, j, a, b);
    const double length = a.distanceTo(b);
    // The tolerance lets a parameter of exactly 1 finish in its own segment. The end parameter is
    // thus settled in the last segment and needs none after it.
    if (rest < 1.0 + k3dTol) {
      dist += rest * length;
      return eOk;
    }
    dist += length;
    rest -= 1.0;
  }
  // Reached when no segment took the rest. A single open point has no segments, so parameter 0
  // succeeds with distance 0 and larger ones fail.
  return std::fabs(rest) <= k3dTol ? eOk : eInvalidInput;
}

OdResult OdDb3dPolyline::getParamAtDist(double dist, double& param) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  param = 0.0;
  if (dist < -k3dTol) return eInvalidInput;
  const OdGePoint3dArray path = pathOf(*impl);
  if (path.isEmpty()) return eDegenerateGeometry;
  const int segments = segmentsOf(int(path.size()), closedOf(*impl));
  // The reverse of getDistAtParam. With lengths 3 and 4, distance 5 passes the first segment with
  // 2 left, and 1 + 2 / 4 gives 1.5.
  double rest = dist;
  for (int j = 0; j < segments; ++j) {
    OdGePoint3d a, b;
    segmentAt(path, j, a, b);
    const double length = a.distanceTo(b);
    if (rest < length + k3dTol) {
      // A segment without length gives its start parameter, which avoids a division by zero.
      param = j + (length > k3dTol ? rest / length : 0.0);
      return eOk;
    }
    param += 1.0;
    rest -= length;
  }
  return std::fabs(rest) <= k3dTol ? eOk : eInvalidInput;
}

OdResult OdDb3dPolyline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  // Written as a negated comparison so that a value that is not a number is refused as well.
  if (!(param >= -k3dTol)) return eInvalidInput;
  const OdGePoint3dArray path = pathOf(*impl);
  const int n = int(path.size());
  if (n == 0) return eDegenerateGeometry;
  // Rejects large values before the conversion to int, which they could overflow.
  if (param > n + 1.0) return eInvalidInput;
  int k = int(param);
  if (k > 0) {
    double end = 0.0;
    const OdResult result = getEndParam(end);
    if (result != eOk) return result;
    if (param > end + k3dTol) return eInvalidInput;
    // At the end parameter no segment begins, so the last one is used. For a closed path of 4
    // points, parameter 4 steps back to k = 3 and gives the vector from the last point to the
    // first.
    if (std::fabs(end - k) <= k3dTol) --k;
  }
  const bool closed = closedOf(*impl);
  int next = k + 1;
  if (next >= n) next = closed ? 0 : -1;
  // No next point exists on an open path. A single point has no direction and is refused.
  if (next < 0) {
    if (n < 2) return eInvalidInput;
    k = n - 2;
    next = n - 1;
  }
  // A segment spans one unit of the parameter, so its derivative is the whole vector between its
  // ends and not a unit vector. At an inner corner it belongs to the segment that starts there.
  deriv = path[next] - path[k];
  return eOk;
}

OdResult OdDb3dPolyline::getSecondDeriv(double, OdGeVector3d& deriv) const
{
  readImpl(this);
  // The path is straight between its points and runs evenly with the parameter, so this is zero.
  // The parameter itself is not checked.
  deriv = OdGeVector3d(0.0, 0.0, 0.0);
  return eOk;
}

OdResult OdDb3dPolyline::getArea(double& area) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  area = 0.0;
  const OdGePoint3dArray path = pathOf(*impl);
  if (path.size() < 2) return eNotApplicable;
  // The curve gets the path points as they stand: the closed flag is not read and the first point
  // is not repeated. A curve whose area can't be found gives eNotApplicable.
  OdGePolyline3d curve(path);
  OdGeInterval interval(1e-12);
  curve.getInterval(interval);
  return curve.area(interval.lowerBound(), interval.upperBound(), area) ? eOk : eNotApplicable;
}

bool OdDb3dPolyline::isPlanar() const
{
  OdGePlane plane;
  int planarity = 0;
  getPlane(plane, planarity);
  // Planarity 2, the result for points that fix no single plane, counts as planar too. Only 0
  // gives false.
  return planarity != 0;
}

OdResult OdDb3dPolyline::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  OdGePoint3dArray points;
  // Takes every vertex, the control frame included, unlike the curve queries that use pathOf. A
  // frame point off the plane therefore makes a fitted polyline non-planar.
  for (const OdDb3dPolylineVertexPtr& vertex : verticesOf(*impl)) points.push_back(vertex->position());
  const int status = odGeCalculatePlane(points, plane);
  if (status == kOdGePlaneOk) {
    planarity = 1;
    return eOk;
  }
  if (status == kOdGeNonCoplanar) {
    planarity = 0;
    return eNonCoplanarGeometry;
  }
  // Any other status, such as that of points which don't define a plane, ends here with planarity
  // 2.
  planarity = 2;
  return eDegenerateGeometry;
}

// ---- drawing, explode, transform -----------------------------------------------------------------

bool OdDb3dPolyline::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  const OdArray<OdDb3dPolylineVertexPtr> vertices = verticesOf(*impl);
  if (vertices.isEmpty()) return true;
  // The result decides whether the control frame is drawn beside the fitted path.
  const bool frame = odDbDrawContinuous(odDbDrawingDatabase(impl, worldDraw), worldDraw->subEntityTraits());
  OdGePoint3dArray path, control;
  for (const OdDb3dPolylineVertexPtr& vertex : vertices)
    (vertex->vertexType() == k3dControlVertex ? control : path).push_back(vertex->position());
  if (closedOf(*impl)) {
    // The closing segment is drawn by repeating the first point, for the path and the frame alike.
    // An empty array has no first point and is skipped.
    for (OdGePoint3dArray* points : {&path, &control}) {
      if (points->isEmpty()) continue;
      // A copy, because push_back may move the array's storage.
      const OdGePoint3d first = (*points)[0];
      points->push_back(first);
    }
  }
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  if (!path.isEmpty()) {
    geometry.polyline(OdInt32(path.size()), path.getPtr(), nullptr, -1);
    if (frame && !control.isEmpty()) geometry.polyline(OdInt32(control.size()), control.getPtr(), nullptr, -1);
  } else if (!control.isEmpty()) {
    geometry.polyline(OdInt32(control.size()), control.getPtr(), nullptr, -1);
  }
  return true;
}

OdResult OdDb3dPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdDb3dPolylineImpl* impl = readImpl(this);
  const OdGePoint3dArray path = pathOf(*impl);
  if (path.isEmpty()) return eDegenerateGeometry;
  // A single point gives one line that starts and ends there, since segmentAt wraps index 1 back
  // to 0. An open polyline would otherwise have no segments and explode into nothing.
  const int segments = path.size() == 1 ? 1 : segmentsOf(int(path.size()), closedOf(*impl));
  for (int j = 0; j < segments; ++j) {
    OdGePoint3d a, b;
    segmentAt(path, j, a, b);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    // Each line takes over the polyline's own entity properties.
    line->setPropertiesFrom(this, true);
    entitySet.push_back(line);
  }
  return eOk;
}

OdResult OdDb3dPolyline::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                     const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                     const OdDbObjectIdArray* entAndInsertStack) const
{
  OdInt32 count = 0;
  // The count gives the helper the range of markers that may name an edge or vertex. The reverse
  // query below uses the same count, so both agree on the numbering.
  const OdResult result = markerCount(*readImpl(this), type, count);
  if (result != eOk) return result;
  return odDbIndexMarkerToPath(this, type, gsMark, count, entAndInsertStack, subentPaths);
}

OdResult OdDb3dPolyline::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath,
                                                     OdArray<OdInt32>& gsMarkers) const
{
  OdInt32 count = 0;
  const OdResult result = markerCount(*readImpl(this), subPath.subentId().type(), count);
  if (result != eOk) return result;
  return odDbIndexPathToMarker(subPath, count, gsMarkers);
}

OdResult OdDb3dPolyline::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDb3dPolylineImpl* impl = writeImpl(this);
  // Makes no check of the matrix itself: the vertices take it one by one through their own
  // transformBy. Frame vertices are moved along with fit vertices, so the two stay in step.
  for (OdDb3dPolylineVertexPtr& vertex : verticesOf(*impl, OdDbObject::kForWrite)) {
    vertex->transformBy(xform);
    vertex->downgradeOpen();
  }
  xDataTransformBy(xform);
  return eOk;
}

// ---- audit and close -------------------------------------------------------------------------------

void OdDb3dPolyline::audit(OdDbAuditInfo* info)
{
  OdDbCurve::audit(info);
  // The base class audit has run by then even when there is no info object; the checks below need
  // one to report to.
  if (!info) return;
  OdDb3dPolylineImpl* impl = implOf(this);
  odDbAuditPolylineFamily(info, *impl, this);
  OdDbDatabase* db = impl->database();
  // Collected after the family audit, so the checks below see the list as that call left it.
  OdArray<OdDb3dPolylineVertexPtr> vertices = verticesOf(*impl);
  // Two vertices are enough for both checks, so the count stops at 2 and longer lists are not
  // examined further.
  const int count = vertices.size() < 2 ? int(vertices.size()) : 2;
  bool simple = false, fitOrFrame = false;
  for (int i = 0; i < count; ++i) {
    const OdDb3dVertexType type = vertices[i]->vertexType();
    (type == k3dSimpleVertex ? simple : fitOrFrame) = true;
  }
  // A fitted list begins with a frame vertex followed by fit vertices. If only simple vertices are
  // found at the start, the spline flag contradicts the list. An empty list leaves both values
  // false and is not reported here.
  if (simple && !fitOrFrame && (impl->m_polyFlags & k3dSplineFit)) {
    info->errorsFound(1);
    OdString action;
    action.format(odDbAuditMessage(db, eSetTo504).c_str(), OD_T("k3dSimplePoly"));
    info->printError(this, odDbAuditMessage(db, eFitType), odDbAuditMessage(db, eInvalid), action);
    // The error is reported in any case, but the flag and curve type change only when the audit is
    // allowed to fix. Both are reset together so that they keep agreeing.
    if (info->fixErrors()) {
      assertWriteEnabled();
      impl->m_polyFlags &= OdUInt16(~k3dSplineFit);
      impl->m_curveType = 0;
      info->errorsFixed(1);
    }
  }
  if (!odDbAuditTooFewVertices(info, this, db, count)) return;
  const OdGePoint3d at = count == 1 ? vertices[0]->position() : OdGePoint3d();
  // One existing vertex gets a second at the same position; an empty polyline gets two at the
  // origin.
  for (int i = count; i < 2; ++i) {
    OdDb3dPolylineVertexPtr added = OdDb3dPolylineVertex::createObject();
    added->setPropertiesFrom(this, false);
    added->setPosition(at);
    appendVertex(added.get());
  }
  // Counts as one repair, whether one or two vertices were added.
  info->errorsFixed(1);
}

void OdDb3dPolyline::subClose()
{
  OdDbCurve::subClose();
  // The owned vertex list is closed after the curve's own closing work is done.
  odDbCloseOwnedList(*implOf(this), this);
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDb3dPolyline::readDxf(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbCurve::readDxf(filer);
  // The vertices follow the polyline's record in a file. A bag filer carries only the polyline's
  // own groups, so there is nothing more to read.
  if (result != eOk || polyline3dIsBag(filer)) return result;
  return odDbReadSubEntitiesDxf(filer, *implOf(this), this);
}

void OdDb3dPolyline::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbCurve::writeDxf(filer);
  // Other filer kinds get the polyline's fields without its vertices.
  if (filer->filerKind() == OdDbFiler::kFileFiler) readImpl(this)->dxfOut(filer);
}

namespace
{
// The spline kind (1 quadratic, 2 cubic) and the closed bit, then the vertex list. A polyline
// read with a spline kind is spline-fit.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDb3dPolylineImpl> fileDwg(Io& io, Self& d)
{
  const auto byte = [](auto& inner, auto& v) { inner.uint8(v); };
  // Type 5 is stored as 1, type 6 as 2 and any other as 0. The reader tests bit 1 first, so a
  // stored 3 would give type 5.
  io.converted(
      d.m_curveType, [](OdInt16 type) { return OdUInt8(type == 5 ? 1 : type == 6 ? 2 : 0); },
      [](OdUInt8 spline) { return OdInt16((spline & 1) ? 5 : (spline & 2) ? 6 : 0); }, byte);
  // Only the closed bit is stored. With type 6 and flags 0x0D the bytes are 2 and 1, and reading
  // them gives flags 0x01.
  io.converted(
      d.m_polyFlags, [](OdUInt16 flags) { return OdUInt8(flags & k3dClosed); },
      [](OdUInt8 flags) { return OdUInt16(flags); }, byte);
  // Must come after the flags are read, because that step overwrites the whole word. In the
  // example above it turns 0x01 into 0x05.
  io.onRead(d, [](auto& read) {
    if (read.m_curveType != 0) read.m_polyFlags |= k3dSplineFit;
  });
  odDbFileSubEntities(io, d);
}
}  // namespace

OdResult OdDb3dPolyline::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  // If the filer already stands at the polyline's marker, the curve's part is absent and is not
  // asked for. Otherwise that part is read first, and a record that then has no polyline marker is
  // accepted with these fields left as they were.
  if (!filer->atSubclass(OD_T("AcDb3dPolyline"))) {
    const OdResult result = OdDbCurve::readDxfFields(filer);
    if (result != eOk) return result;
    if (!filer->atSubclass(OD_T("AcDb3dPolyline"))) return eOk;
  }
  return k3dPolylineDxf.readRows(filer, *implOf(this), this);
}

// DXF reading also takes the polyline's marker before the curve's part (files that leave the
// entity's out); R12 reading hands the groups no row reads to its own handler.
ODDB_DEFINE_FILING_FORMS(OdDb3dPolyline, OdDbCurve, k3dPolylineDxf, DEF, DEF, OWN, DEF, OWN, DEF)

// The common entity groups come among the polyline's own: each goes to the entity's group reader.
OdResult OdDb3dPolyline::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  // R12 DXF has no subclass markers to divide the record, so one pass over the table takes all of
  // its groups.
  return k3dPolylineDxf.readR12(filer, *implOf(this), this, &polyline3dUnknownR12);
}
