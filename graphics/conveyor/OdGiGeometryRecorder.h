// OdGiGeometryRecorder: a conveyor geometry sink that writes every call it receives as a
// binary record (a 32-bit opcode and the arguments, little-endian, packed) into an in-memory
// blob, so that the calls can be replayed later, in order and with the same arguments, into any
// other geometry by OdGiRecordPlayer. Object references (text styles, images, metafiles, the
// ids of attribute arrays) are kept as pointer values: a blob is meaningful only in the process
// that recorded it and while those objects live. Lightweight polylines are not recorded;
// boxed texts arrive as texts and outlines as shells.
// The blob is the copy filer's embedded paged stream (pages of 4096 bytes). A new recording
// starts with rewind(), which keeps the pages; bytes of an older, longer recording stay behind
// the position until overwritten, so a replay stops at the position the recording reached.
#pragma once
#include "graphics/conveyor/OdCopyFilerImpl.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdCopyFilerBase.h"

class OdGiGeometryRecorder
    : public OdGiConveyorGeometry,
      public OdCopyFilerImpl<OdCopyFilerBase<OdCopyFilerDummyInterface, OdMemoryStreamImpl<OdMemoryStreamDummyBase>>>
{
public:
  OdGiGeometryRecorder() : OdCopyFilerImpl(4096) {}

  // Opcodes of the records.
  enum Opcode : OdInt32 {
    kCircle = 1, kCircle3pt = 2, kCircularArc = 3, kArc3pt = 4, kPolyline = 5, kPolygon = 7, kMesh = 8,
    kShell = 9, kText = 11, kShape = 12, kNurbs = 13, kEllipArc = 14, kRasterImage = 15, kMetafile = 16,
    kXline = 17, kRay = 18
  };

  // Moves to the start of the blob: the next call starts a new recording.
  void rewind() { seek(0, kOdSeekFromStart); }
  // The position the recording reached.
  OdUInt32 size() const { return OdUInt32(tell()); }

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
};

// Replays a recorder's blob, from its start, into a geometry. OdError eInvalidInput for a blob
// that ends inside a record, an unknown opcode, or a count that the bytes left cannot hold; what
// was played before stays played. The recorder's position is left where the replay stopped.
class OdGiRecordPlayer
{
public:
  OdGiRecordPlayer(OdGiGeometryRecorder& recorder, OdGiConveyorGeometry& destination)
      : m_recorder(recorder), m_dest(destination)
  {
  }
  // The records that begin before the byte offset.
  void play(OdUInt32 end);
  // Every record up to the stream's length, stale bytes behind the last recording included.
  void playAll() { play(OdUInt32(m_recorder.length())); }
  // The one record that begins at the recorder's position, which must be before the byte
  // offset; the position is left after it.
  void playNext(OdUInt32 end);

private:
  OdGiGeometryRecorder& m_recorder;
  OdGiConveyorGeometry& m_dest;
};
