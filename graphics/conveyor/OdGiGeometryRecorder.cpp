// OdGiGeometryRecorder: the record format, written and read back.
#include "graphics/conveyor/OdGiGeometryRecorder.h"
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
// Writing: values back to back in the machine's (little-endian) layout. References are kept
// at the pointer's full width.
class Writer
{
public:
  // A Writer keeps nothing but the reference, so each call puts its bytes into the recorder at
  // once. The emit methods create one per record and write the opcode first, then the fields in
  // the order playRecord reads them.
  explicit Writer(OdGiGeometryRecorder& recorder) : m_recorder(recorder) {}
  template <class T>
  void put(const T& value)
  {
    // The type of the argument decides how many bytes are written. That is why callers cast
    // explicitly, as in OdInt32(kCircle) or OdInt16(t): the cast must match the type given to
    // Reader::get, or every later field is read from the wrong place.
    m_recorder.writeBytes(&value, sizeof(T));
  }
  void point(const OdGePoint3d& p) { m_recorder.writePoint3d(p); }
  // A null vector takes the same room as a real one, which keeps those records at a fixed layout.
  // On playback a zero-length vector becomes null again, so a caller's own zero-length extrusion
  // also comes back as null. Polylines and elliptical arcs use flag bits instead and keep the two
  // cases apart.
  void vector(const OdGeVector3d* v) { m_recorder.writeVector3d(v ? *v : OdGeVector3d()); }
  void points(OdInt32 n, const OdGePoint3d* p)
  {
    for (OdInt32 i = 0; i < n; ++i) point(p[i]);
  }
  void flag(bool on) { put(OdUInt8(on ? 1 : 0)); }
  // Only the address is stored, which takes no share in the object's lifetime. The object must
  // still exist, in the same process, when playback hands the pointer on.
  void ref(const void* p) { put(OdUInt64(reinterpret_cast<std::uintptr_t>(p))); }
  void arcType(OdGiArcType t) { put(OdInt16(t)); }
  template <class T>
  void array(const T* values, OdUInt32 n)
  {
    // The presence byte is written even for a null array, and the element count is not written at
    // all. The reader works the count out again from the mesh or shell sizes, so both sides must
    // derive n in the same way.
    flag(values != nullptr);
    if (values)
      for (OdUInt32 i = 0; i < n; ++i) put(values[i]);
  }
  void refs(OdDbStub* const* values, OdUInt32 n)
  {
    flag(values != nullptr);
    if (values)
      for (OdUInt32 i = 0; i < n; ++i) ref(values[i]);
  }
  void colors(const OdCmEntityColor* values, OdUInt32 n)
  {
    flag(values != nullptr);
    // Only the value of color() is stored, and Attributes::colors reads it back as four bytes per
    // entry.
    if (values)
      for (OdUInt32 i = 0; i < n; ++i) put(values[i].color());
  }
  // Each block starts with a presence byte and, if present, lists its arrays in a fixed order that
  // Attributes::read repeats line by line. Adding, dropping or moving an array here needs the same
  // change there.
  void attributes(const OdGiEdgeData* e, OdUInt32 edges, const OdGiFaceData* f, OdUInt32 faces, const OdGiVertexData* v,
                  OdUInt32 vertices)
  {
    flag(e != nullptr);
    if (e) {
      array(e->colors(), edges);
      colors(e->trueColors(), edges);
      refs(e->layerIds(), edges);
      refs(e->linetypeIds(), edges);
      array(e->selectionMarkers(), edges);
      array(e->visibility(), edges);
    }
    flag(f != nullptr);
    if (f) {
      array(f->colors(), faces);
      colors(f->trueColors(), faces);
      refs(f->layerIds(), faces);
      array(f->selectionMarkers(), faces);
      flag(f->normals() != nullptr);
      if (f->normals())
        for (OdUInt32 i = 0; i < faces; ++i) vector(&f->normals()[i]);
      array(f->visibility(), faces);
      refs(f->materials(), faces);
      flag(f->mappers() != nullptr);
      if (f->mappers())
        for (OdUInt32 i = 0; i < faces; ++i) {
          const OdGiMapperData& m = f->mappers()[i];
          // Four values that are read back as OdInt32, then sixteen doubles row by row: 4 * 4 + 16
          // * 8 = 144 bytes, the width Attributes::read checks for each mapper.
          put(m.projection), put(m.autoTransform), put(m.uTiling), put(m.vTiling);
          for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) put(m.transform[r][c]);
        }
      array(f->transparency(), faces);
    }
    flag(v != nullptr);
    if (v) {
      put(OdInt16(v->orientationFlag()));
      flag(v->normals() != nullptr);
      if (v->normals())
        for (OdUInt32 i = 0; i < vertices; ++i) vector(&v->normals()[i]);
      colors(v->trueColors(), vertices);
    }
  }

private:
  OdGiGeometryRecorder& m_recorder;
};

// Counts of a shell's face list walked as loops (the walk stops at an entry that runs past it).
void shellCounts(OdInt32 faceListSize, const OdInt32* faceList, OdUInt32& faces, OdUInt32& edges)
{
  // Each loop is a length followed by that many vertex indices; a negative length adds edges but
  // no face. For the list 4,0,1,2,3,-3,4,5,6 the walk reads 4 (one face, four edges), moves to
  // index 5, reads -3 (three more edges) and ends with 1 face and 7 edges. Writer and reader both
  // use this walk, so the attribute arrays have the same lengths on both sides even when it stops
  // early.
  faces = edges = 0;
  for (OdInt32 i = 0; faceList && i < faceListSize;) {
    // Widened to 64 bits before taking the absolute value, because the most negative OdInt32 has
    // no positive counterpart in 32 bits.
    const OdInt64 n = std::llabs(OdInt64(faceList[i]));
    // A zero length would describe no loop, and a length greater than the entries left would run
    // past the list. With a list of 4 entries that starts with 5, only 3 entries remain, so the
    // walk stops with both counts at 0.
    if (n == 0 || n > OdInt64(faceListSize) - i - 1) break;
    if (faceList[i] > 0) ++faces;
    edges += OdUInt32(n);
    i += OdInt32(n) + 1;
  }
}

// Edges along the rows plus edges along the columns. For 3 rows and 4 columns that is 3 * 3 + 4 *
// 2 = 17. Callers must rule out a zero dimension first: 0 rows and 5 columns would give -5, which
// becomes a huge unsigned count.
OdUInt32 meshEdges(OdInt32 r, OdInt32 c) { return OdUInt32(OdInt64(r) * (c - 1) + OdInt64(c) * (r - 1)); }
}  // namespace

void OdGiGeometryRecorder::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d* extrusion)
{
  Writer w(*this);
  w.put(OdInt32(kCircle)), w.point(center), w.put(radius), w.vector(&normal), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                                                   const OdGeVector3d* extrusion)
{
  Writer w(*this);
  w.put(OdInt32(kCircle3pt)), w.point(a), w.point(b), w.point(c), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                           const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                           const OdGeVector3d* extrusion)
{
  Writer w(*this);
  w.put(OdInt32(kCircularArc)), w.point(center), w.put(radius), w.vector(&normal), w.vector(&startVector);
  w.put(sweepAngle), w.arcType(arcType), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                                                OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  Writer w(*this);
  w.put(OdInt32(kArc3pt)), w.point(a), w.point(b), w.point(c), w.arcType(arcType), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                        const OdGeVector3d* extrusion, OdGsMarker marker)
{
  // Checked before anything is written, so a rejected call leaves no half record behind. The other
  // emit methods that check their input follow the same order.
  if (numPoints < 0 || (numPoints > 0 && !vertexList)) throw OdError(eInvalidInput);
  Writer w(*this);
  w.put(OdInt32(kPolyline)), w.put(numPoints), w.points(numPoints, vertexList);
  // Bit 1 stands for the normal, 2 for the extrusion and 4 for the marker, and only the parts
  // whose bit is set follow. A polyline with a normal and a marker has flags 5 and no bytes for an
  // extrusion. A marker of -1 counts as absent and is restored as -1.
  const OdInt32 flags = (normal ? 1 : 0) | (extrusion ? 2 : 0) | (marker != -1 ? 4 : 0);
  w.put(flags);
  if (normal) w.vector(normal);
  if (extrusion) w.vector(extrusion);
  if (marker != -1) w.put(OdInt64(marker));
}

void OdGiGeometryRecorder::emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                       const OdGeVector3d* extrusion)
{
  if (numPoints < 0 || (numPoints > 0 && !vertexList)) throw OdError(eInvalidInput);
  Writer w(*this);
  w.put(OdInt32(kPolygon)), w.put(numPoints), w.points(numPoints, vertexList), w.vector(normal), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                    const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                    const OdGiVertexData* vertexData)
{
  // The product is tested in 64 bits first; the later rows * columns in OdInt32 relies on that
  // test having passed.
  if (rows < 0 || columns < 0 || OdInt64(rows) * columns > 0x7fffffff || (rows * columns > 0 && !vertexList))
    throw OdError(eInvalidInput);
  Writer w(*this);
  w.put(OdInt32(kMesh)), w.put(rows), w.put(columns), w.points(rows * columns, vertexList);
  // With no vertices the edge and face formulas would go negative, so both counts are set to 0. A
  // single row is still fine: 1 by 5 gives 4 edges and 0 faces.
  const bool cells = rows > 0 && columns > 0;
  w.attributes(edgeData, cells ? meshEdges(rows, columns) : 0, faceData,
               cells ? OdUInt32(OdInt64(rows - 1) * (columns - 1)) : 0, vertexData, OdUInt32(rows * columns));
}

void OdGiGeometryRecorder::emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                     const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                     const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  if (numVertices < 0 || faceListSize < 0 || (numVertices > 0 && !vertexList) || (faceListSize > 0 && !faceList))
    throw OdError(eInvalidInput);
  Writer w(*this);
  w.put(OdInt32(kShell)), w.put(numVertices), w.points(numVertices, vertexList), w.put(faceListSize);
  for (OdInt32 i = 0; i < faceListSize; ++i) w.put(faceList[i]);
  OdUInt32 faces = 0, edges = 0;
  // The counts come from the face list and not from the caller, so the arrays in edgeData and
  // faceData must hold at least as many entries as this walk finds.
  shellCounts(faceListSize, faceList, faces, edges);
  w.attributes(edgeData, edges, faceData, faces, vertexData, OdUInt32(numVertices));
}

void OdGiGeometryRecorder::emitText(const OdGePoint3d& position, const OdGeVector3d& direction,
                                    const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                                    const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  // A negative length means the text ends at a zero character, so the real length is found here.
  // The record needs an explicit count, since it stores no terminator; a null msg is recorded as
  // length 0.
  if (msg && length < 0) {
    length = 0;
    while (msg[length]) ++length;
  }
  if (!msg) length = 0;
  Writer w(*this);
  w.put(OdInt32(kText)), w.point(position), w.vector(&direction), w.vector(&upVector), w.put(length);
  for (OdInt32 i = 0; i < length; ++i) w.put(OdUInt16(msg[i]));
  w.flag(raw), w.ref(textStyle), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitShape(const OdGePoint3d& position, const OdGeVector3d& direction,
                                     const OdGeVector3d& upVector, OdInt32 shapeNumber,
                                     const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion)
{
  Writer w(*this);
  w.put(OdInt32(kShape)), w.point(position), w.vector(&direction), w.vector(&upVector), w.put(shapeNumber);
  w.ref(textStyle), w.vector(extrusion);
}

void OdGiGeometryRecorder::emitNurbs(const OdGeNurbCurve3d& curve)
{
  Writer w(*this);
  // Knots, control points and weights each carry their own count. A curve without weights is
  // written with a weight count of 0, which the reader turns into a null weight array.
  w.put(OdInt32(kNurbs)), w.put(OdInt32(curve.degree()));
  w.put(OdInt32(curve.numKnots()));
  for (int i = 0; i < curve.numKnots(); ++i) w.put(curve.knotAt(i));
  w.put(OdInt32(curve.numControlPoints()));
  for (int i = 0; i < curve.numControlPoints(); ++i) w.point(curve.controlPointAt(i));
  w.put(OdInt32(curve.numWeights()));
  for (int i = 0; i < curve.numWeights(); ++i) w.put(curve.weightAt(i));
}

void OdGiGeometryRecorder::emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                        OdGiArcType arcType, const OdGeVector3d* extrusion)
{
  Writer w(*this);
  // Axis and radius are folded into one vector: a major axis of (1,0,0) with radius 5 is stored as
  // (5,0,0), and the reader takes the length as the radius and the direction as the axis. With a
  // radius of 0 the direction is lost, and playback falls back to the X or Y axis.
  const OdGeVector3d major = arc.majorAxis() * arc.majorRadius(), minor = arc.minorAxis() * arc.minorRadius();
  w.put(OdInt32(kEllipArc)), w.point(arc.center()), w.vector(&major), w.vector(&minor);
  w.put(arc.startAng()), w.put(arc.endAng()), w.arcType(arcType);
  w.put(OdInt16((extrusion ? 1 : 0) | (endPointOverrides ? 2 : 0)));
  if (extrusion) w.vector(extrusion);
  if (endPointOverrides) w.point(endPointOverrides[0]), w.point(endPointOverrides[1]);
}

void OdGiGeometryRecorder::emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                           const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                           OdUInt32 numBoundPts, bool transparency, double brightness,
                                           double contrast, double fade)
{
  // The count is stored as a signed OdInt32 and the reader refuses negative counts, so larger
  // values are turned away here.
  if (numBoundPts > 0x7fffffff || (numBoundPts > 0 && !uvBoundary)) throw OdError(eInvalidInput);
  Writer w(*this);
  w.put(OdInt32(kRasterImage)), w.point(origin), w.vector(&u), w.vector(&v), w.ref(image), w.put(OdInt32(numBoundPts));
  for (OdUInt32 i = 0; i < numBoundPts; ++i) w.put(uvBoundary[i].x), w.put(uvBoundary[i].y);
  w.flag(transparency), w.put(brightness), w.put(contrast), w.put(fade);
}

void OdGiGeometryRecorder::emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                        const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
  Writer w(*this);
  w.put(OdInt32(kMetafile)), w.point(origin), w.vector(&u), w.vector(&v), w.ref(metafile), w.flag(dcAligned);
  w.flag(allowClipping);
}

void OdGiGeometryRecorder::emitXline(const OdGePoint3d& a, const OdGePoint3d& b)
{
  Writer w(*this);
  w.put(OdInt32(kXline)), w.point(a), w.point(b);
}

void OdGiGeometryRecorder::emitRay(const OdGePoint3d& a, const OdGePoint3d& b)
{
  Writer w(*this);
  w.put(OdInt32(kRay)), w.point(a), w.point(b);
}

namespace
{
// Reading: every read is checked against the bytes left; counts are checked before anything
// is allocated for them.
class Reader
{
public:
  // Reads from the start of the recorder's blob, or from where it stands, up to end (at most
  // its length).
  Reader(OdGiGeometryRecorder& recorder, OdUInt64 end, bool fromStart)
      : m_recorder(recorder), m_end(std::min(end, recorder.length()))
  {
    // Without the seek, reading goes on from the recorder's present position, which must then be
    // the first byte of a record.
    if (fromStart) m_recorder.seek(0, kOdSeekFromStart);
  }
  OdUInt64 at() const { return m_recorder.tell(); }
  OdUInt64 end() const { return m_end; }
  template <class T>
  T get()
  {
    // Running out of bytes throws before anything is read. Since left() measures up to m_end, a
    // record that crosses the end given by the caller fails even if the blob itself goes on.
    if (left() < sizeof(T)) throw OdError(eInvalidInput);
    T value;
    m_recorder.readBytes(&value, sizeof(T));
    return value;
  }
  OdGePoint3d point()
  {
    // Three separate declarations fix the reading order. As arguments of one constructor call the
    // reads could run in any order, which would mix up the coordinates.
    const double x = get<double>(), y = get<double>(), z = get<double>();
    return OdGePoint3d(x, y, z);
  }
  OdGeVector3d vector()
  {
    const double x = get<double>(), y = get<double>(), z = get<double>();
    return OdGeVector3d(x, y, z);
  }
  bool flag() { return get<OdUInt8>() != 0; }
  const void* ref() { return reinterpret_cast<const void*>(std::uintptr_t(get<OdUInt64>())); }
  // A count of elements of the width, not more than the bytes left can hold.
  OdUInt32 count(OdInt64 n, size_t width)
  {
    if (n < 0 || OdUInt64(n) * width > left()) throw OdError(eInvalidInput);
    return OdUInt32(n);
  }
  std::vector<OdGePoint3d> points(OdInt64 n)
  {
    // 24 is the three doubles that point() takes for each element.
    std::vector<OdGePoint3d> out(count(n, 24));
    for (OdGePoint3d& p : out) p = point();
    return out;
  }

private:
  OdUInt64 left() const
  {
    // The position is the recorder's own, not a copy, so moving the recorder between reads moves
    // this reader too. If it already stands past m_end the result is 0; the plain unsigned
    // subtraction would wrap to a huge number.
    const OdUInt64 at = m_recorder.tell();
    return at < m_end ? m_end - at : 0;
  }
  OdGiGeometryRecorder& m_recorder;
  OdUInt64 m_end;
};

// The attribute blocks read back, owning their arrays.
struct Attributes
{
  // The pointers given to these three blocks lead into the vectors below, so an Attributes object
  // must stay in place until the sink's call has returned.
  OdGiEdgeData edges;
  OdGiFaceData faces;
  OdGiVertexData vertices;
  bool hasEdges = false, hasFaces = false, hasVertices = false;
  std::vector<OdUInt16> edgeColors, faceColors;
  std::vector<OdCmEntityColor> edgeTrue, faceTrue, vertexTrue;
  std::vector<OdDbStub*> edgeLayers, edgeLinetypes, faceLayers, faceMaterials;
  std::vector<OdGsMarker> edgeMarkers, faceMarkers;
  std::vector<OdUInt8> edgeVisibility, faceVisibility;
  std::vector<OdGeVector3d> faceNormals, vertexNormals;
  std::vector<OdGiMapperData> faceMappers;
  std::vector<OdUInt32> faceTransparency;

  template <class T>
  static const T* array(Reader& r, std::vector<T>& into, OdUInt32 n)
  {
    // A null result means that the array was absent when recorded, which is different from an
    // array of zeros. The storage is sized once and must not be resized after its pointer has been
    // handed out.
    if (!r.flag()) return nullptr;
    into.resize(r.count(n, sizeof(T)));
    for (T& v : into) v = r.get<T>();
    return into.data();
  }
  static OdDbStub* const* refs(Reader& r, std::vector<OdDbStub*>& into, OdUInt32 n)
  {
    if (!r.flag()) return nullptr;
    // The width is 8 because references are stored as OdUInt64, whatever the size of a pointer on
    // the platform.
    into.resize(r.count(n, 8));
    for (OdDbStub*& v : into) v = static_cast<OdDbStub*>(const_cast<void*>(r.ref()));
    return into.data();
  }
  static const OdCmEntityColor* colors(Reader& r, std::vector<OdCmEntityColor>& into, OdUInt32 n)
  {
    if (!r.flag()) return nullptr;
    into.resize(r.count(n, 4));
    for (OdCmEntityColor& c : into) c.setColor(r.get<OdUInt32>());
    return into.data();
  }
  static const OdGeVector3d* vectors(Reader& r, std::vector<OdGeVector3d>& into, OdUInt32 n)
  {
    if (!r.flag()) return nullptr;
    into.resize(r.count(n, 24));
    for (OdGeVector3d& v : into) v = r.vector();
    return into.data();
  }
  // The three counts must be the ones used for writing, since the record does not hold them. A
  // wrong count shows up as a shift in everything read afterwards, not at the array where it
  // began.
  void read(Reader& r, OdUInt32 numEdges, OdUInt32 numFaces, OdUInt32 numVertices)
  {
    hasEdges = r.flag();
    if (hasEdges) {
      edges.setColors(array(r, edgeColors, numEdges));
      edges.setTrueColors(colors(r, edgeTrue, numEdges));
      edges.setLayers(refs(r, edgeLayers, numEdges));
      edges.setLinetypes(refs(r, edgeLinetypes, numEdges));
      edges.setSelectionMarkers(array(r, edgeMarkers, numEdges));
      edges.setVisibility(array(r, edgeVisibility, numEdges));
    }
    hasFaces = r.flag();
    if (hasFaces) {
      faces.setColors(array(r, faceColors, numFaces));
      faces.setTrueColors(colors(r, faceTrue, numFaces));
      faces.setLayers(refs(r, faceLayers, numFaces));
      faces.setSelectionMarkers(array(r, faceMarkers, numFaces));
      faces.setNormals(vectors(r, faceNormals, numFaces));
      faces.setVisibility(array(r, faceVisibility, numFaces));
      faces.setMaterials(refs(r, faceMaterials, numFaces));
      if (r.flag()) {
        faceMappers.resize(r.count(numFaces, 144));
        for (OdGiMapperData& m : faceMappers) {
          m.projection = r.get<OdInt32>(), m.autoTransform = r.get<OdInt32>();
          m.uTiling = r.get<OdInt32>(), m.vTiling = r.get<OdInt32>();
          for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 4; ++c) m.transform[row][c] = r.get<double>();
        }
        faces.setMappers(faceMappers.data());
      }
      faces.setTransparency(array(r, faceTransparency, numFaces));
    }
    hasVertices = r.flag();
    if (hasVertices) {
      vertices.setOrientationFlag(OdGiOrientationType(r.get<OdInt16>()));
      vertices.setNormals(vectors(r, vertexNormals, numVertices));
      vertices.setTrueColors(colors(r, vertexTrue, numVertices));
    }
  }
};

// Returns the address of the caller's own vector, so v must be a named variable that outlives the
// sink's call; a temporary would leave a dangling pointer.
const OdGeVector3d* optional(bool has, const OdGeVector3d& v) { return has ? &v : nullptr; }
}  // namespace

// Plays the record at the reader's position.
static void playRecord(Reader& r, OdGiConveyorGeometry& dest)
{
  // Each case reads its whole record before it calls dest, so a record that turns out too short
  // throws without sending a partial primitive. Arrays and vectors passed to dest are locals and
  // are valid only during that call.
  const OdInt32 opcode = r.get<OdInt32>();
  switch (opcode) {
  case OdGiGeometryRecorder::kCircle: {
    const OdGePoint3d c = r.point();
    const double radius = r.get<double>();
    const OdGeVector3d n = r.vector(), e = r.vector();
    dest.emitCircle(c, radius, n, e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kCircle3pt: {
    const OdGePoint3d a = r.point(), b = r.point(), c = r.point();
    const OdGeVector3d e = r.vector();
    dest.emitCircleThroughPoints(a, b, c, e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kCircularArc: {
    const OdGePoint3d c = r.point();
    const double radius = r.get<double>();
    const OdGeVector3d n = r.vector(), s = r.vector();
    const double sweep = r.get<double>();
    const OdGiArcType type = OdGiArcType(r.get<OdInt16>());
    const OdGeVector3d e = r.vector();
    dest.emitCircularArc(c, radius, n, s, sweep, type, e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kArc3pt: {
    const OdGePoint3d a = r.point(), b = r.point(), c = r.point();
    const OdGiArcType type = OdGiArcType(r.get<OdInt16>());
    const OdGeVector3d e = r.vector();
    dest.emitArcThroughPoints(a, b, c, type, e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kPolyline: {
    // The count is read first and then the points; get throws if the four count bytes are not
    // there.
    const std::vector<OdGePoint3d> p = r.points(r.get<OdInt32>());
    const OdInt32 flags = r.get<OdInt32>();
    OdGeVector3d n, e;
    if (flags & 1) n = r.vector();
    if (flags & 2) e = r.vector();
    const OdGsMarker marker = (flags & 4) ? OdGsMarker(r.get<OdInt64>()) : -1;
    dest.emitPolyline(OdInt32(p.size()), p.data(), optional(flags & 1, n), optional(flags & 2, e), marker);
    break;
  }
  case OdGiGeometryRecorder::kPolygon: {
    const std::vector<OdGePoint3d> p = r.points(r.get<OdInt32>());
    const OdGeVector3d n = r.vector(), e = r.vector();
    dest.emitPolygon(OdInt32(p.size()), p.data(), n.isZeroLength() ? nullptr : &n, e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kMesh: {
    const OdInt32 rows = r.get<OdInt32>(), columns = r.get<OdInt32>();
    if (rows < 0 || columns < 0) throw OdError(eInvalidInput);
    const std::vector<OdGePoint3d> p = r.points(OdInt64(rows) * columns);
    const bool cells = rows > 0 && columns > 0;
    Attributes a;
    // Repeats the formulas of emitMesh, including the zero counts for an empty grid. The two must
    // change together.
    a.read(r, cells ? meshEdges(rows, columns) : 0, cells ? OdUInt32(OdInt64(rows - 1) * (columns - 1)) : 0,
           OdUInt32(p.size()));
    dest.emitMesh(rows, columns, p.data(), a.hasEdges ? &a.edges : nullptr, a.hasFaces ? &a.faces : nullptr,
                    a.hasVertices ? &a.vertices : nullptr);
    break;
  }
  case OdGiGeometryRecorder::kShell: {
    const std::vector<OdGePoint3d> p = r.points(r.get<OdInt32>());
    std::vector<OdInt32> faceList(r.count(r.get<OdInt32>(), 4));
    for (OdInt32& f : faceList) f = r.get<OdInt32>();
    OdUInt32 faces = 0, edges = 0;
    shellCounts(OdInt32(faceList.size()), faceList.data(), faces, edges);
    Attributes a;
    a.read(r, edges, faces, OdUInt32(p.size()));
    dest.emitShell(OdInt32(p.size()), p.data(), OdInt32(faceList.size()), faceList.data(),
                     a.hasEdges ? &a.edges : nullptr, a.hasFaces ? &a.faces : nullptr,
                     a.hasVertices ? &a.vertices : nullptr);
    break;
  }
  case OdGiGeometryRecorder::kText: {
    const OdGePoint3d p = r.point();
    const OdGeVector3d d = r.vector(), u = r.vector();
    std::vector<OdChar> msg(r.count(r.get<OdInt32>(), 2));
    for (OdChar& ch : msg) ch = OdChar(r.get<OdUInt16>());
    const bool raw = r.flag();
    const OdGiTextStyle* style = static_cast<const OdGiTextStyle*>(r.ref());
    const OdGeVector3d e = r.vector();
    // Null text and empty text are recorded alike, so both come back as a null pointer with length
    // 0.
    dest.emitText(p, d, u, msg.empty() ? nullptr : msg.data(), OdInt32(msg.size()), raw, style,
                    e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kShape: {
    const OdGePoint3d p = r.point();
    const OdGeVector3d d = r.vector(), u = r.vector();
    const OdInt32 number = r.get<OdInt32>();
    const OdGiTextStyle* style = static_cast<const OdGiTextStyle*>(r.ref());
    const OdGeVector3d e = r.vector();
    dest.emitShape(p, d, u, number, style, e.isZeroLength() ? nullptr : &e);
    break;
  }
  case OdGiGeometryRecorder::kNurbs: {
    const OdInt32 degree = r.get<OdInt32>();
    std::vector<double> knots(r.count(r.get<OdInt32>(), 8));
    for (double& k : knots) k = r.get<double>();
    const std::vector<OdGePoint3d> ctrl = r.points(r.get<OdInt32>());
    std::vector<double> weights(r.count(r.get<OdInt32>(), 8));
    for (double& wgt : weights) wgt = r.get<double>();
    const OdGeKnotVector kv(int(knots.size()), knots.data());
    const OdGeNurbCurve3d curve(degree, kv, ctrl.data(), int(ctrl.size()), weights.empty() ? nullptr : weights.data(),
                                int(weights.size()));
    dest.emitNurbs(curve);
    break;
  }
  case OdGiGeometryRecorder::kEllipArc: {
    const OdGePoint3d c = r.point();
    const OdGeVector3d major = r.vector(), minor = r.vector();
    const double start = r.get<double>(), endAngle = r.get<double>();
    const OdGiArcType type = OdGiArcType(r.get<OdInt16>());
    const OdInt16 flags = r.get<OdInt16>();
    OdGeVector3d e;
    OdGePoint3d ends[2];
    if (flags & 1) e = r.vector();
    if (flags & 2) ends[0] = r.point(), ends[1] = r.point();
    OdGeEllipArc3d arc;
    // Splits the scaled vectors into direction and radius again. The zero-length test avoids
    // asking for the direction of a vector that has none, and the radius still comes out as 0.
    arc.set(c, major.isZeroLength() ? OdGeVector3d::kXAxis : major.normal(),
            minor.isZeroLength() ? OdGeVector3d::kYAxis : minor.normal(), major.length(), minor.length(), start,
            endAngle);
    dest.emitEllipArc(arc, (flags & 2) ? ends : nullptr, type, optional(flags & 1, e));
    break;
  }
  case OdGiGeometryRecorder::kRasterImage: {
    const OdGePoint3d o = r.point();
    const OdGeVector3d u = r.vector(), v = r.vector();
    const OdGiRasterImage* image = static_cast<const OdGiRasterImage*>(r.ref());
    // Each boundary point takes 16 bytes, two doubles.
    std::vector<OdGePoint2d> boundary(r.count(r.get<OdInt32>(), 16));
    for (OdGePoint2d& q : boundary) q.x = r.get<double>(), q.y = r.get<double>();
    const bool transparency = r.flag();
    const double brightness = r.get<double>(), contrast = r.get<double>(), fade = r.get<double>();
    dest.emitRasterImage(o, u, v, image, boundary.empty() ? nullptr : boundary.data(), OdUInt32(boundary.size()),
                           transparency, brightness, contrast, fade);
    break;
  }
  case OdGiGeometryRecorder::kMetafile: {
    const OdGePoint3d o = r.point();
    const OdGeVector3d u = r.vector(), v = r.vector();
    const OdGiMetafile* metafile = static_cast<const OdGiMetafile*>(r.ref());
    const bool aligned = r.flag(), clipping = r.flag();
    dest.emitMetafile(o, u, v, metafile, aligned, clipping);
    break;
  }
  case OdGiGeometryRecorder::kXline:
  case OdGiGeometryRecorder::kRay: {
    const OdGePoint3d a = r.point(), b = r.point();
    // Both primitives have the same two-point layout and differ only in the opcode.
    if (opcode == OdGiGeometryRecorder::kXline)
      dest.emitXline(a, b);
    else
      dest.emitRay(a, b);
    break;
  }
  default:
    // Records carry no length of their own, so an unknown opcode cannot be skipped; playback has
    // to stop here.
    throw OdError(eInvalidInput);
  }
}

void OdGiRecordPlayer::play(OdUInt32 end)
{
  // Always starts at the first byte, whatever the recorder's position was, and plays records until
  // the position reaches the end. If one record throws, those before it have already reached
  // m_dest. The sink must not move this recorder, because the next record is read from wherever it
  // then stands.
  Reader r(m_recorder, end, true);
  while (r.at() < r.end()) playRecord(r, m_dest);
}

void OdGiRecordPlayer::playNext(OdUInt32 end)
{
  // Plays exactly one record and leaves the recorder after it, so repeated calls step through the
  // blob. There is no test for the end: a call with no bytes left throws eInvalidInput from the
  // opcode read, so the caller must compare the position first.
  Reader r(m_recorder, end, false);
  playRecord(r, m_dest);
}
