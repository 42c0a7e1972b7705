// OdGiGeometryRecorder: a conveyor geometry sink that writes every call it receives as a
// binary record (a 32-bit opcode and the arguments, little-endian, packed) into an in-memory
// blob, so that the calls can be replayed later, in order and with the same arguments, into any
// other geometry by OdGiRecordPlayer. Object references (text styles, images, metafiles, the
// ids of attribute arrays) are kept as pointer values: a blob is meaningful only in the process
// that recorded it and while those objects live. Lightweight polylines are not recorded;
// boxed texts arrive as texts and outlines as shells.
#pragma once
#include <vector>
#include "graphics/conveyor/OdGiConveyorGeometry.h"

class OdGiGeometryRecorder : public OdGiConveyorGeometry
{
public:
  // Opcodes of the records.
  enum Opcode : OdInt32 {
    kCircle = 1, kCircle3pt = 2, kCircularArc = 3, kArc3pt = 4, kPolyline = 5, kPolygon = 7, kMesh = 8,
    kShell = 9, kText = 11, kShape = 12, kNurbs = 13, kEllipArc = 14, kRasterImage = 15, kMetafile = 16,
    kXline = 17, kRay = 18
  };

  // Empties the blob (the next call starts a new recording).
  void rewind() { m_bytes.clear(); }
  const std::vector<OdUInt8>& bytes() const { return m_bytes; }
  OdUInt32 size() const { return OdUInt32(m_bytes.size()); }

  void emitPline(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override {}
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override;
  void emitXline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void emitRay(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                 const OdGiVertexData* vertexData) override;
  void emitCircleThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                               const OdGePoint3d& thirdPoint, const OdGeVector3d* extrusion) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override;
  void emitArcThroughPoints(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                            const OdGePoint3d& thirdPoint, OdGiArcType arcType,
                            const OdGeVector3d* extrusion) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override;
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override;
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override;
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion) override;
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;

protected:
  std::vector<OdUInt8> m_bytes;
};

// Replays a recorder's blob into a geometry. OdError eInvalidInput for a blob that ends inside a
// record, an unknown opcode, or a count that the bytes left cannot hold; what was played before
// stays played.
class OdGiRecordPlayer
{
public:
  OdGiRecordPlayer(const OdGiGeometryRecorder& recorder, OdGiConveyorGeometry& destination)
      : m_bytes(recorder.bytes()), m_dest(destination)
  {
  }
  // The records that begin before the byte offset.
  void play(OdUInt32 end);
  void playAll() { play(OdUInt32(m_bytes.size())); }

private:
  const std::vector<OdUInt8>& m_bytes;
  OdGiConveyorGeometry& m_dest;
};
