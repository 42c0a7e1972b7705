// Catmull-Clark smoothing: half-edge pairing, face, edge and vertex points, and the assembly of
// the sub-faces with their creases and attributes.
#include "geometry/subdivision/OdSubDSmoothing.h"

#include <new>

#include "geometry/subdivision/OdSubDCreases.h"
#include "geometry/subdivision/OdSubDFaceData.h"
#include "runtime/OdError.h"

namespace {
typedef OdArray<OdInt32> IntArray;

OdGePoint3d sum(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return OdGePoint3d(a.x + b.x, a.y + b.y, a.z + b.z);
}

OdGePoint3d scaled(const OdGePoint3d& a, double s)
{
  return OdGePoint3d(a.x * s, a.y * s, a.z * s);
}

// One face of the list: the position of its count and the magnitude of that count.
struct Face
{
  OdUInt32 head;
  OdUInt32 n;

  OdUInt32 first() const { return head + 1; }
  OdUInt32 last() const { return head + n; }
  OdUInt32 next(OdUInt32 p) const { return p == last() ? first() : p + 1; }
  OdUInt32 prev(OdUInt32 p) const { return p == first() ? last() : p - 1; }
};

// Walks the faces of a list in order from the face whose count stands at `head`. Reading a count
// checks its position; the positions of a face that runs past the list fail when read.
class FaceWalk
{
public:
  FaceWalk(const IntArray& faces, OdUInt64 head = 0) : m_faces(faces), m_head(head) {}
  bool more() const { return m_head < m_faces.length(); }
  Face face() const
  {
    const OdInt64 count = m_faces[OdUInt32(m_head)];
    return Face{OdUInt32(m_head), OdUInt32(count < 0 ? -count : count)};
  }
  // Position of the next face's count (may lie past the list).
  OdUInt64 nextHead() const { return m_head + 1 + face().n; }
  void advance() { m_head = nextHead(); }

private:
  const IntArray& m_faces;
  OdUInt64 m_head;
};

// Per position: the crease value of the half-edge's edge and 1 + its entry in the crease list;
// per point: the listed, non-zero, interior crease edges at it.
struct OdSubDHalfEdgeData
{
  OdGeDoubleArray m_creaseValues;
  IntArray m_vertexCreases;
  IntArray m_creaseNumbers;
};

// One point per edge, and per position the number of its edge's point.
struct OdSubDEdgePoints
{
  OdGePoint3dArray m_points;
  IntArray m_numbers;

  void init(OdUInt32 n)
  {
    m_points.resize(n);
    m_numbers.resize(n, -1);
  }
  void trim(OdUInt32 k)
  {
    m_points.resize(k);
    m_numbers.setPhysicalLength(m_numbers.length());
  }
};

// The tables of one step, released with it.
class Step
{
public:
  Step(const OdGePoint3dArray& points, const IntArray& faces, const OdSubDCreases& creases)
      : m_points(points), m_faces(faces), m_creases(creases)
  {
  }

  void buildHalfEdgeTables();
  void countVertexCreases();
  void computeFacePoints();
  void computeEdgePoints();
  void computeVertexPoints();
  void assembleSubdividedMesh(OdGePoint3dArray& outPoints, IntArray& outFaces, OdSubDCreases& outCreases,
                              OdSubDFaceData& faceData) const;

private:
  OdInt32 point(OdUInt32 position) const { return m_faces[position]; }
  const OdGePoint3d& P(OdInt32 index) const { return m_points[OdUInt32(index)]; }
  bool hasTwin(OdUInt32 position) const { return m_twin[position] != -1; }

  const OdGePoint3dArray& m_points;
  const IntArray& m_faces;
  const OdSubDCreases& m_creases;
  OdUInt32 m_faceCount = 0;
  IntArray m_twin;
  IntArray m_twinFace;
  OdSubDHalfEdgeData m_halfEdges;
  OdGePoint3dArray m_facePoints;
  OdSubDEdgePoints m_edgePoints;
  OdGePoint3dArray m_vertexPoints;
};

void Step::buildHalfEdgeTables()
{
  const OdUInt32 length = m_faces.length();
  m_twin.resize(length, -1);
  m_twinFace.resize(length, -1);
  m_halfEdges.m_creaseValues.resize(length, 0.0);
  m_halfEdges.m_creaseNumbers.resize(length, 0);
  OdInt32 f = 0;
  for (FaceWalk walk(m_faces); walk.more(); walk.advance(), ++f) {
    const Face face = walk.face();
    for (OdUInt32 p = face.first(); p <= face.last(); ++p) {
      if (hasTwin(p)) continue;
      const OdInt32 v = point(p);
      const OdInt32 w = point(face.next(p));
      // The first reversed half-edge in a later face wins, paired or not.
      OdInt32 g = f + 1;
      OdUInt32 r = 0;
      const OdUInt64 after = walk.nextHead();
      const bool paired = after < length && OdSubD::findTwinHalfEdge(m_faces, w, v, g, OdUInt32(after), r);
      const int entry = m_creases.findEdge(v, w);
      const double value = entry >= 0 ? m_creases.m_values[OdUInt32(entry)] : 0.0;
      if (entry >= 0) {
        m_halfEdges.m_creaseNumbers[p] = entry + 1;
        if (paired) m_halfEdges.m_creaseNumbers[r] = entry + 1;
      }
      m_halfEdges.m_creaseValues[p] = value;
      if (paired) {
        m_twin[p] = OdInt32(r);
        m_twin[r] = OdInt32(p);
        m_twinFace[p] = g;
        m_twinFace[r] = f;
        m_halfEdges.m_creaseValues[r] = value;
      }
    }
  }
  m_faceCount = OdUInt32(f);
}

void Step::countVertexCreases()
{
  IntArray& counts = m_halfEdges.m_vertexCreases;
  counts.resize(m_points.length(), 0);
  const int entries = m_creases.count();
  for (int k = 0; k < entries; ++k) {
    if (m_creases.m_values[OdUInt32(k)] == 0.0) continue;
    const OdInt32 a = m_creases.m_edges[OdUInt32(2 * k)];
    const OdInt32 b = m_creases.m_edges[OdUInt32(2 * k + 1)];
    // Only the listed direction is looked for; boundary edges count nothing.
    OdInt32 faceCounter = 0;
    OdUInt32 r = 0;
    if (OdSubD::findTwinHalfEdge(m_faces, a, b, faceCounter, 0, r) && hasTwin(r)) {
      ++counts[OdUInt32(a)];
      ++counts[OdUInt32(b)];
    }
  }
}

void Step::computeFacePoints()
{
  m_facePoints.resize(m_faceCount);
  OdUInt32 f = 0;
  for (FaceWalk walk(m_faces); walk.more(); walk.advance(), ++f) {
    const Face face = walk.face();
    OdGePoint3d total(0, 0, 0);
    for (OdUInt32 p = face.first(); p <= face.last(); ++p) total = sum(total, P(point(p)));
    // A face without vertices keeps the origin.
    if (face.n > 0) {
      const double n = double(face.n);
      m_facePoints[f] = OdGePoint3d(total.x / n, total.y / n, total.z / n);
    }
  }
}

void Step::computeEdgePoints()
{
  m_edgePoints.init(m_faces.length());
  OdUInt32 made = 0;
  OdUInt32 f = 0;
  for (FaceWalk walk(m_faces); walk.more(); walk.advance(), ++f) {
    const Face face = walk.face();
    for (OdUInt32 p = face.first(); p <= face.last(); ++p) {
      if (m_edgePoints.m_numbers[p] != -1) continue;
      const OdGePoint3d ends = sum(P(point(p)), P(point(face.next(p))));
      OdGePoint3d edgePoint;
      if (m_halfEdges.m_creaseValues[p] != 0.0 || !hasTwin(p))
        edgePoint = scaled(ends, 0.5);
      else
        edgePoint = scaled(sum(sum(ends, m_facePoints[f]), m_facePoints[OdUInt32(m_twinFace[p])]), 0.25);
      m_edgePoints.m_numbers[p] = OdInt32(made);
      if (hasTwin(p)) m_edgePoints.m_numbers[OdUInt32(m_twin[p])] = OdInt32(made);
      m_edgePoints.m_points[made++] = edgePoint;
    }
  }
  m_edgePoints.trim(made);
}

void Step::computeVertexPoints()
{
  const OdUInt32 nV = m_points.length();
  const IntArray& creaseCount = m_halfEdges.m_vertexCreases;
  OdGePoint3dArray& S = m_vertexPoints;
  S.resize(nV);
  IntArray valence, boundary;
  valence.resize(nV, 0);
  boundary.resize(nV, 0);
  OdGePoint3dArray boundarySum;
  boundarySum.resize(nV);
  OdUInt32 f = 0;
  for (FaceWalk walk(m_faces); walk.more(); walk.advance(), ++f) {
    const Face face = walk.face();
    const OdGePoint3d& F = m_facePoints[f];
    for (OdUInt32 p = face.first(); p <= face.last(); ++p) {
      const OdUInt32 v = OdUInt32(point(p));
      const OdUInt32 w = OdUInt32(point(face.next(p)));
      const OdInt32 creases = creaseCount[v];
      if (creases == 2 && m_halfEdges.m_creaseValues[p] != 0.0) {
        S[v] = sum(S[v], P(OdInt32(w)));
      } else if (creases < 2) {
        ++valence[v];
        if (!hasTwin(face.prev(p))) ++valence[v];
        S[v] = sum(S[v], sum(F, P(OdInt32(w))));
      }
      if (!hasTwin(p)) {
        ++boundary[v];
        ++boundary[w];
        boundarySum[v] = sum(boundarySum[v], P(OdInt32(w)));
        boundarySum[w] = sum(boundarySum[w], P(OdInt32(v)));
      }
    }
  }
  for (OdUInt32 i = 0; i < nV; ++i) {
    const OdGePoint3d& Pi = m_points[i];
    const OdInt32 creases = creaseCount[i];
    const OdInt32 b = boundary[i];
    const OdInt64 n = valence[i];
    if (creases == 0 && b == 0 && n > 0)
      S[i] = sum(scaled(S[i], 1.0 / double(n * n)), scaled(Pi, double(n - 2) / double(n)));
    else if (creases == 0 && b == 2 && n > 2)
      S[i] = sum(scaled(boundarySum[i], 0.125), scaled(Pi, 0.75));
    else if (creases == 2 && b == 0)
      S[i] = sum(scaled(S[i], 0.125), scaled(Pi, 0.75));
    else  // a dart, a corner, a one-face boundary point, meeting boundaries or an unused point
      S[i] = Pi;
  }
}

// A positive crease value loses one step; zero, negative and NaN values pass unchanged.
static double nextCreaseValue(double value)
{
  return value > 0.0 ? value - 1.0 : value;
}

void Step::assembleSubdividedMesh(OdGePoint3dArray& outPoints, IntArray& outFaces, OdSubDCreases& outCreases,
                                  OdSubDFaceData& faceData) const
{
  const OdUInt32 nV = m_points.length();
  const OdUInt32 nF = m_faceCount;
  const OdUInt32 nE = m_edgePoints.m_points.length();
  outFaces.resize(5 * (m_faces.length() - nF));
  outCreases.clear();
  faceData.sourceCount();
  outPoints.clear();
  outPoints.reserve(nV + nF + nE);
  for (OdUInt32 i = 0; i < nV; ++i) outPoints.append(m_vertexPoints[i]);
  for (OdUInt32 f = 0; f < nF; ++f) outPoints.append(m_facePoints[f]);
  for (OdUInt32 k = 0; k < nE; ++k) outPoints.append(m_edgePoints.m_points[k]);

  const OdInt32 edgeBase = OdInt32(nV + nF);
  OdUInt32 attribute = nF;
  OdUInt32 written = 0;
  OdUInt32 f = 0;
  for (FaceWalk walk(m_faces); walk.more(); walk.advance(), ++f) {
    const Face face = walk.face();
    // Corners from the second vertex round to the first.
    for (OdUInt32 k = 1; k <= face.n; ++k) {
      const OdUInt32 p = face.first() + k % face.n;
      const OdUInt32 q = face.prev(p);
      const OdInt32 v = point(p);
      const OdInt32 eq = edgeBase + m_edgePoints.m_numbers[q];
      const OdInt32 ep = edgeBase + m_edgePoints.m_numbers[p];
      faceData.copyEntry(f, attribute++);
      outFaces[written++] = 4;
      outFaces[written++] = eq;
      outFaces[written++] = v;
      outFaces[written++] = ep;
      outFaces[written++] = OdInt32(nV + f);
      const double cq = nextCreaseValue(m_halfEdges.m_creaseValues[q]);
      const double cp = nextCreaseValue(m_halfEdges.m_creaseValues[p]);
      const OdInt32 nq = m_halfEdges.m_creaseNumbers[q];
      const OdInt32 np = m_halfEdges.m_creaseNumbers[p];
      // A listed edge's sub-edges enter once each: an interior one from the corner its
      // half-edge leaves, a boundary one also from the corner it reaches.
      if ((cq != 0.0 || nq != 0) && !hasTwin(q)) outCreases.append(eq, v, cq, nq);
      if (cp != 0.0 || np != 0) outCreases.append(v, ep, cp, np);
    }
  }
  faceData.removeLeading();
  outFaces.resize(written);
}
}  // namespace

OdUInt32 OdSubD::countFaces(const IntArray& faces)
{
  OdUInt32 n = 0;
  for (FaceWalk walk(faces); walk.more(); walk.advance()) ++n;
  return n;
}

bool OdSubD::findTwinHalfEdge(const IntArray& faces, OdInt32 from, OdInt32 to, OdInt32& faceCounter,
                              OdUInt32 firstFace, OdUInt32& position)
{
  for (FaceWalk walk(faces, firstFace); walk.more(); walk.advance(), ++faceCounter) {
    const Face face = walk.face();
    for (OdUInt32 p = face.first(); p <= face.last(); ++p) {
      if (faces[p] == from && faces[face.next(p)] == to) {
        position = p;
        return true;
      }
    }
  }
  return false;
}

void OdSubD::subdivideStep(const OdGePoint3dArray& points, const IntArray& faces, const OdSubDCreases& creases,
                           OdGePoint3dArray& outPoints, IntArray& outFaces, OdSubDCreases& outCreases,
                           OdSubDFaceData& faceData)
{
  // Shared copies (no bytes copied) keep the input intact should an output be the same array.
  const OdGePoint3dArray inPoints(points);
  const IntArray inFaces(faces);
  const OdSubDCreases inCreases(creases);
  outPoints.clear();
  outFaces.clear();
  Step step(inPoints, inFaces, inCreases);
  step.buildHalfEdgeTables();
  step.countVertexCreases();
  step.computeFacePoints();
  step.computeEdgePoints();
  step.computeVertexPoints();
  step.assembleSubdividedMesh(outPoints, outFaces, outCreases, faceData);
}

bool OdSubD::subdivideMesh(const OdGePoint3dArray& points, const IntArray& faces, const OdSubDCreases& creases,
                           OdGePoint3dArray& outPoints, IntArray& outFaces, OdSubDFaceData& faceData,
                           OdUInt8 level, OdSubDCreases& outCreases)
{
  if (level < 1 || level > 4) return true;
  try {
    OdGePoint3dArray tempPoints;
    IntArray tempFaces;
    OdSubDCreases tempCreases;
    // An even level starts into the temporaries so that the last step lands in the outputs.
    if (level % 2 == 0) {
      subdivideStep(points, faces, creases, tempPoints, tempFaces, tempCreases, faceData);
      subdivideStep(tempPoints, tempFaces, tempCreases, outPoints, outFaces, outCreases, faceData);
    } else {
      subdivideStep(points, faces, creases, outPoints, outFaces, outCreases, faceData);
    }
    if (level >= 3) {
      subdivideStep(outPoints, outFaces, outCreases, tempPoints, tempFaces, tempCreases, faceData);
      subdivideStep(tempPoints, tempFaces, tempCreases, outPoints, outFaces, outCreases, faceData);
    }
    return true;
  } catch (const OdError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
