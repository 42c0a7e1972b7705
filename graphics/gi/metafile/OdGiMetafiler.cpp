// OdGiMetafiler: recording of conveyor geometry and traits into a geometry metafile.
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include <cmath>
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gi/metafile/OdGiMetafileRecords.h"
#include "graphics/gi/metafile/OdGiTraitsRecorderForByBlockTraits.h"
#include "graphics/gi/metafile/OdGiTraitsRecorderForSubEntityTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

using namespace OdGiMetafileRecords;

namespace
{
// Turns the emit calls of the simplifier base into records appended to the current metafile. Saved
// traits wait in m_pending and are written when the next primitive arrives, so of several saves in
// a row only the last can produce records. Polylines and packable shells collect in two buffers,
// at most one of them filled at a time, because each path flushes the other's buffer first. The
// remaining primitives go through begin(), which closes both buffers and writes the pending
// traits, so that records stay in drawing order.
class OdGiMetafilerImpl : public OdGiConveyorNodeImpl<OdGiMetafiler>, public OdGiGeometrySimplifier
{
public:
  OdGiMetafilerImpl()
      : m_recordsAllocator(1), m_metafileAllocator(1),
        m_append([this](OdGiGeometryMetafile::Record* r) { appendRecord(r); })
  {
  }
  ~OdGiMetafilerImpl() override
  {
    // A buffer still present here was never appended, so no metafile owns it. It is deleted in the
    // destructor body, while the allocator holds, which are members, are still in place.
    delete m_pPlines;
    delete m_pShells;
  }

  void setMetafile(OdGiGeometryMetafile* metafile) override
  {
    // The buffers belong to the old metafile, so they are flushed while m_pMetafile and m_pLast
    // still refer to it. Traits still pending are not written: they are dropped below together
    // with the state of the recorders.
    if (m_pMetafile.get()) {
      flushPolylines();
      flushShells();
    }
    m_pMetafile = metafile;
    m_pLast = nullptr;
    m_hasPending = false;
    m_recorder.reset();
    m_byBlockRecorder.reset();
    m_byBlockRecorder.setEnabled(false);
    m_box = OdGeExtents3d();
    m_unbounded = false;
    // Finds the tail of a metafile that already holds records, so that new ones go behind them.
    // For an empty one m_pLast stays null and appendRecord sets the first record.
    if (metafile)
      for (OdGiGeometryMetafile::Record* r = metafile->firstRecord(); r; r = r->m_pNext) m_pLast = r;
  }
  OdGiGeometryMetafile* metafile() const override { return m_pMetafile.get(); }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    // Both bases keep their own pointer to the context. The code of this class reads the
    // simplifier's, so setting only the wiring's would leave the traits unavailable here.
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  void saveEffectiveTraits() override
  {
    // Switching the by-block recorder off also serves as a signal: overridden() turns it on,
    // notifies the context, and learns from its state afterwards whether the context answered
    // through this overload.
    m_byBlockRecorder.setEnabled(false);
    if (OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext()) saveTraits(ctx->effectiveTraits());
  }
  bool saveTraits(const OdGiSubEntityTraitsValues& traits) override { return saveTraits(traits, nullptr); }
  void saveEffectiveTraits(const OdGiSubEntityTraitsValues* byBlock) override
  {
    if (OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext()) saveTraits(ctx->effectiveTraits(), byBlock);
  }
  bool saveTraits(const OdGiSubEntityTraitsValues& traits, const OdGiSubEntityTraitsValues* byBlock) override
  {
    if (!m_pMetafile.get()) return false;
    // Only copies are taken, and a later save overwrites an earlier one that has not been recorded
    // yet. Comparison with the traits recorded last waits until recordPending().
    m_pending = traits;
    // A null by-block pointer resets the pending by-block traits to defaults, so values from an
    // earlier save do not linger.
    m_pendingByBlock = byBlock ? *byBlock : OdGiSubEntityTraitsValues();
    m_hasPending = true;
    return true;
  }
  void flush(bool force) override
  {
    // A buffered shell array counts as well as buffered polylines. With force, pending traits are
    // written even when both buffers are empty.
    if (!force && !m_pPlines && !m_pShells) return;
    // Buffers go first: traits that are still pending were saved after the last buffered primitive
    // and must not apply to it on playback.
    flushPolylines();
    flushShells();
    recordPending();
  }
  void appendRecord(OdGiGeometryMetafile::Record* record) override
  {
    if (!record) return;
    // Ownership is taken even on failure: the record is deleted before the exception leaves, so
    // the caller must not touch it afterwards.
    if (!m_pMetafile.get()) {
      delete record;
      throw OdError(eNotApplicable);
    }
    // Links at the tail without walking the list. The two buffers are not flushed here, so a
    // caller that needs its record behind the buffered primitives has to call flush() first.
    if (m_pLast)
      m_pLast->m_pNext = record;
    else
      m_pMetafile->setFirstRecord(record);
    m_pLast = record;
  }
  // The mode is read in flushShells(), when an array is closed, so a change made while shells are
  // buffered applies to those shells too.
  void setExtentsMode(OdInt32 mode) override { m_extentsMode = mode; }
  OdInt32 extentsMode() const override { return m_extentsMode; }
  OdGiConveyorGeometry& geometry() override { return *this; }
  bool recordedExtents(OdGeExtents3d& extents) const override
  {
    // Leaves the argument untouched when it returns false. One primitive without a box is enough
    // to make this fail until the next setMetafile() clears the flag.
    if (m_unbounded || !m_box.isValidExtents()) return false;
    extents = m_box;
    return true;
  }

  // Geometry.
  void emitPolyline(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker marker) override
  {
    if (numPoints <= 0 || !vertexList || !m_pMetafile.get()) return;
    // Shells buffered earlier were drawn before this polyline, so their record has to be appended
    // first.
    flushShells();
    if (m_hasPending) {
      // Trait records are appended at once, so they would land ahead of polylines still in the
      // buffer. The buffer is therefore closed first if anything would be recorded. With no
      // difference from the last recorded traits, recordPending() adds no sub-entity trait record
      // and the polylines go on sharing one record.
      if (!m_recorder.hasFullRecord() || m_recorder.changedTraits(m_pending, contextTraits()) != 0) flushPolylines();
      recordPending();
    }
    // One record holds a single normal, extrusion and marker for all its polylines, so a polyline
    // that differs in any of them starts a new record.
    if (m_pPlines && !fits(*m_pPlines, normal, extrusion, marker)) flushPolylines();
    if (!m_pPlines) {
      m_pPlines = new RecPolylineArray;
      m_pPlines->setExtrusion(extrusion);
      m_pPlines->m_hasNormal = normal != nullptr;
      if (normal) m_pPlines->m_normal = *normal;
      m_pPlines->m_marker = marker;
    }
    // Points of successive polylines lie end to end and m_counts tells where to cut them.
    // Polylines of 3 and 2 points give 5 points and the counts 3, 2.
    m_pPlines->m_points.insert(m_pPlines->m_points.end(), vertexList, vertexList + numPoints);
    grow(numPoints, vertexList, extrusion);
    m_pPlines->m_counts.push_back(numPoints);
  }
  void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override
  {
    // Plain polylines arrive without normal or extrusion and all with marker -1, so consecutive
    // ones can share a record.
    emitPolyline(numPoints, vertexList, nullptr, nullptr, -1);
  }
  void emitPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                   const OdGeVector3d* extrusion) override
  {
    // begin() stands last in the condition, so a rejected call neither closes a buffer nor writes
    // the pending traits.
    if (numPoints <= 0 || !vertexList || !begin()) return;
    RecPolygon* r = new RecPolygon;
    r->setExtrusion(extrusion);
    r->m_hasNormal = normal != nullptr;
    if (normal) r->m_normal = *normal;
    r->m_points.assign(vertexList, vertexList + numPoints);
    appendRecord(r);
    grow(numPoints, vertexList, extrusion);
  }
  void emitXline(const OdGePoint3d& first, const OdGePoint3d& second) override { line(first, second, false); }
  void emitRay(const OdGePoint3d& first, const OdGePoint3d& second) override { line(first, second, true); }
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if (numRows <= 0 || numColumns <= 0 || !vertexList || !begin()) return;
    // Multiplied in 64 bits, since the product of two valid 32-bit counts can exceed the 32-bit
    // range. A larger count is refused before a mesh record exists, because grow() takes a 32-bit
    // count.
    const OdInt64 numVertices = OdInt64(numRows) * numColumns;
    if (numVertices > 0x7fffffff) throw OdError(eInvalidInput);
    RecMesh* r = new RecMesh;
    // Appended before it is filled: the metafile then owns the record, and an exception while the
    // arrays are copied does not leak it. The other emit functions that append early gain the
    // same.
    appendRecord(r);
    r->m_rows = numRows;
    r->m_columns = numColumns;
    r->m_vertices.assign(vertexList, vertexList + numVertices);
    grow(OdInt32(numVertices), vertexList, nullptr);
    // Each row has one edge fewer than it has columns, and each column one fewer than it has rows.
    // With 3 rows and 4 columns that is 3*3 + 4*2 = 17 edges and 2*3 = 6 faces, for 12 vertices.
    // These counts tell the copy below how many elements to take from the attribute arrays.
    const OdUInt32 edges = OdUInt32(numRows * OdInt64(numColumns - 1) + numColumns * OdInt64(numRows - 1));
    const OdUInt32 faces = OdUInt32(OdInt64(numRows - 1) * (numColumns - 1));
    r->m_data.copy(edgeData, edges, faceData, faces, vertexData, OdUInt32(numVertices));
    // Comes after the mesh record is appended, because the trait records it may write must follow
    // the mesh.
    overridden(edgeData, faceData, vertexData);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                 const OdGiVertexData* vertexData) override
  {
    if (numVertices <= 0 || !vertexList || faceListSize <= 0 || !m_pMetafile.get()) return;
    OdUInt32 faces = 0, edges = 0;
    // Fills in the face and edge counts from the face list. They size the attribute copies, so
    // this runs before either way of recording is chosen.
    countShell(numVertices, faceListSize, faceList, faces, edges);
    if (RecShellArray::accepts(edgeData, faceData, vertexData)) {
      // Packed with the shells before it unless the traits change in between.
      flushPolylines();
      if (m_hasPending) {
        // Same rule as for polylines: the open array is closed only if the pending traits would
        // write something, so unchanged traits do not split it.
        if (!m_recorder.hasFullRecord() || m_recorder.changedTraits(m_pending, contextTraits()) != 0) flushShells();
        recordPending();
      }
      if (!m_pShells) m_pShells = new RecShellArray;
      m_pShells->add(numVertices, vertexList, faceListSize, faceList, faces, faceData);
      grow(numVertices, vertexList, nullptr);
      return;
    }
    // The result can be ignored, since the metafile was already checked at the top. The call is
    // needed to close the buffers and write the pending traits.
    begin();
    RecShell* r = new RecShell;
    appendRecord(r);
    r->m_vertices.assign(vertexList, vertexList + numVertices);
    r->m_faceList.assign(faceList, faceList + faceListSize);
    grow(numVertices, vertexList, nullptr);
    r->m_data.copy(edgeData, edges, faceData, faces, vertexData, OdUInt32(numVertices));
    overridden(edgeData, faceData, vertexData);
  }
  void emitCircleThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                               const OdGeVector3d* extrusion) override
  {
    if (!begin()) return;
    // No box is worked out from the three points, so from here on recordedExtents() reports none
    // for this metafile.
    m_unbounded = true;
    RecCircle3pt* r = new RecCircle3pt;
    appendRecord(r);
    r->m_points[0] = first;
    r->m_points[1] = second;
    r->m_points[2] = third;
    r->setExtrusion(extrusion);
  }
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                  const OdGeVector3d* extrusion) override
  {
    if (!begin()) return;
    RecCircle* r = new RecCircle;
    appendRecord(r);
    r->m_center = center;
    r->m_radius = radius;
    r->m_normal = normal;
    r->setExtrusion(extrusion);
    // Uses the box of the whole sphere around the center, whatever the normal, so it may be larger
    // than the circle needs.
    growRound(center, radius, extrusion);
  }
  void emitArcThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                            OdGiArcType arcType, const OdGeVector3d* extrusion) override
  {
    if (!begin()) return;
    m_unbounded = true;
    RecCircularArc3pt* r = new RecCircularArc3pt;
    appendRecord(r);
    r->m_points[0] = first;
    r->m_points[1] = second;
    r->m_points[2] = third;
    r->m_arcType = arcType;
    r->setExtrusion(extrusion);
  }
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                       const OdGeVector3d* extrusion) override
  {
    if (!begin()) return;
    RecCircularArc* r = new RecCircularArc;
    appendRecord(r);
    r->m_center = center;
    r->m_radius = radius;
    r->m_normal = normal;
    r->m_startVector = startVector;
    r->m_sweepAngle = sweepAngle;
    r->m_arcType = arcType;
    r->setExtrusion(extrusion);
    // The start vector and sweep are not consulted: an arc grows the box as much as its full
    // circle would.
    growRound(center, radius, extrusion);
  }
  void emitEllipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType,
                    const OdGeVector3d* extrusion) override
  {
    if (!begin()) return;
    m_unbounded = true;
    RecEllipArc* r = new RecEllipArc;
    appendRecord(r);
    r->m_arc = ellipArc;
    r->m_hasEndPoints = endPointOverrides != nullptr;
    // A non-null pointer must lead to two points, the overrides for the start and the end.
    if (endPointOverrides) {
      r->m_endPoints[0] = endPointOverrides[0];
      r->m_endPoints[1] = endPointOverrides[1];
    }
    r->m_arcType = arcType;
    r->setExtrusion(extrusion);
  }
  void emitPline(const OdGiPolyline& polyline, const OdGeMatrix3d* xfm, OdUInt32 fromIndex,
                 OdUInt32 endIndex) override
  {
    if (polyline.numVerts() == 0 || !begin()) return;
    m_unbounded = true;
    RecPline* r = new RecPline;
    appendRecord(r);
    // The caller's polyline is only an interface to its data, so its contents are copied into an
    // object of the record's own.
    r->m_polyline = OdRxObjectImpl<StoredPolyline>::createObject();
    r->m_polyline->copy(polyline);
    r->m_hasXfm = xfm != nullptr;
    if (xfm) r->m_xfm = *xfm;
    r->m_fromIndex = fromIndex;
    r->m_endIndex = endIndex;
  }
  void emitNurbs(const OdGeNurbCurve3d& nurbsCurve) override
  {
    if (!begin()) return;
    m_unbounded = true;
    RecNurbs* r = new RecNurbs;
    appendRecord(r);
    r->m_curve = nurbsCurve;
  }
  void emitText(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                const OdGeVector3d* extrusion) override
  {
    text(position, direction, upVector, msg, length, raw, textStyle, extrusion, nullptr);
  }
  void emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle,
                           const OdGeVector3d* extrusion, const OdGeExtents3d* extents) override
  {
    text(position, direction, upVector, msg, length, raw, textStyle, extrusion, extents);
  }
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                 OdInt32 shapeNumber, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion) override
  {
    if (!begin()) return;
    m_unbounded = true;
    RecShape* r = new RecShape;
    appendRecord(r);
    r->m_position = position;
    r->m_direction = direction;
    r->m_upVector = upVector;
    r->m_shapeNumber = shapeNumber;
    r->m_hasStyle = textStyle != nullptr;
    if (textStyle) r->m_style = *textStyle;
    r->setExtrusion(extrusion);
  }
  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override
  {
    if (!image || !begin()) return;
    // Checked before the record is created, so an announced boundary without points throws and
    // adds no image record.
    if (numBoundPts > 0 && !uvBoundary) throw OdError(eInvalidInput);
    m_unbounded = true;
    RecRasterImage* r = new RecRasterImage;
    appendRecord(r);
    r->m_origin = origin;
    r->m_u = u;
    r->m_v = v;
    // The cast only fits the pointer to the type of the record's member; nothing here changes the
    // image.
    r->m_image = const_cast<OdGiRasterImage*>(image);
    if (numBoundPts > 0) r->m_boundary.assign(uvBoundary, uvBoundary + numBoundPts);
    r->m_transparency = transparency;
    r->m_brightness = brightness;
    r->m_contrast = contrast;
    r->m_fade = fade;
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    if (!metafile || !begin()) return;
    m_unbounded = true;
    RecMetafile* r = new RecMetafile;
    appendRecord(r);
    r->m_origin = origin;
    r->m_u = u;
    r->m_v = v;
    r->m_metafile = const_cast<OdGiMetafile*>(metafile);
    r->m_dcAligned = dcAligned;
    r->m_allowClipping = allowClipping;
  }

protected:
  // Upstream nodes feed the simplifier base. Its virtual emit functions lead back to the overrides
  // above, where the recording happens.
  OdGiConveyorGeometry* inputGeometry() override { return static_cast<OdGiGeometrySimplifier*>(this); }

private:
  static bool sameVector(const OdGeVector3d* a, bool has, const OdGeVector3d& stored)
  {
    // One side present and the other absent is a mismatch. The stored value is looked at only when
    // both are present, and then compared exactly, because a merely similar vector would be
    // replayed with the value of the first polyline.
    if ((a != nullptr) != has) return false;
    return !a || (a->x == stored.x && a->y == stored.y && a->z == stored.z);
  }
  static bool fits(const RecPolylineArray& r, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                   OdGsMarker marker)
  {
    const OdGeVector3d* own = r.extrusion();
    // The default vector merely avoids dereferencing a null extrusion; sameVector() never reads it
    // when the record has none.
    return r.m_marker == marker && sameVector(normal, r.m_hasNormal, r.m_normal) &&
           sameVector(extrusion, own != nullptr, own ? *own : OdGeVector3d());
  }
  // Before a primitive that is not packed: the buffered polylines, then the traits saved since.
  // False when nothing is recorded (no metafile).
  bool begin()
  {
    if (!m_pMetafile.get()) return false;
    flushPolylines();
    flushShells();
    recordPending();
    return true;
  }
  void recordPending()
  {
    if (!m_hasPending) return;
    // Cleared before anything else, so the traits are used once, and are dropped if no metafile is
    // current. Callers must have closed the buffers unless they know that nothing will be written.
    m_hasPending = false;
    if (!m_pMetafile.get()) return;
    m_recorder.recordTraits(m_append, m_pending, contextTraits());
    if (m_byBlockRecorder.isEnabled()) m_byBlockRecorder.recordTraits(m_append, m_pendingByBlock);
  }
  // The drawing context's sub-entity traits, asked for the secondary colour and the fill plane.
  OdGiSubEntityTraits* contextTraits() const
  {
    OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext();
    // Without a context this is null, and the recorder then leaves the secondary colour and the
    // fill plane out of its comparison.
    return ctx ? &ctx->subEntityTraits() : nullptr;
  }
  void flushPolylines() { flushBuffer(m_pPlines); }
  void flushShells()
  {
    // finish() has to run before the array is appended. It is skipped without a metafile, because
    // flushBuffer() then deletes the array.
    if (m_pShells && m_pMetafile.get()) m_pShells->finish(OdGiGeometrySimplifier::drawContext(), m_extentsMode);
    flushBuffer(m_pShells);
  }
  // Appends a buffered array record (dropped when no metafile is current) and empties the buffer.
  template <class Rec>
  void flushBuffer(Rec*& buffer)
  {
    Rec* r = buffer;
    // The member is cleared before ownership moves on, so the record cannot be reached, or
    // deleted, through it again.
    buffer = nullptr;
    if (!r) return;
    if (!m_pMetafile.get()) {
      delete r;
      return;
    }
    appendRecord(r);
  }
  // A length below 0 reads the string to its terminating zero.
  void text(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle, const OdGeVector3d* extrusion,
            const OdGeExtents3d* extents)
  {
    if (!begin()) return;
    // The string \"AB\" with length -1 gives length 2. A null string becomes an empty message
    // whatever the length, so the assign below gets an empty range.
    if (msg && length < 0) {
      length = 0;
      while (msg[length]) ++length;
    }
    if (!msg) length = 0;
    // Extents passed by the caller are kept in the record for playback but do not grow m_box, so a
    // text leaves the recording without a box either way.
    m_unbounded = true;
    RecText* r = new RecText;
    appendRecord(r);
    r->m_position = position;
    r->m_direction = direction;
    r->m_upVector = upVector;
    r->m_msg.assign(msg, msg + length);
    r->m_raw = raw;
    r->m_hasStyle = textStyle != nullptr;
    if (textStyle) r->m_style = *textStyle;
    r->m_hasExtents = extents != nullptr;
    if (extents) r->m_extents = *extents;
    r->setExtrusion(extrusion);
  }
  void line(const OdGePoint3d& first, const OdGePoint3d& second, bool ray)
  {
    if (!begin()) return;
    m_unbounded = true;
    RecXline* r = new RecXline;
    appendRecord(r);
    r->m_first = first;
    r->m_second = second;
    r->m_ray = ray;
  }
  // Per-element attributes of a shell or mesh change the traits while it plays. The context is
  // told, with by-block recording on: what it saves is recorded at once, its by-block traits
  // included. Unless it saved its traits without by-block traits, the traits in force are
  // recorded again before the next primitive.
  void overridden(const OdGiEdgeData* edges, const OdGiFaceData* faces, const OdGiVertexData* vertices)
  {
    const OdUInt32 mask = m_recorder.markOverriddenTraits(edges, faces, vertices);
    if (mask == 0) return;
    // Marking has set the forced mask, which is taken back for now: what the context saves during
    // the notification is to be recorded only where it really differs.
    m_recorder.setForcedMask(0);
    m_byBlockRecorder.setEnabled(true);
    if (OdGiConveyorContext* ctx = OdGiGeometrySimplifier::drawContext()) ctx->onTraitsModified();
    // Read before recordPending() and before the recorder is switched off below. It is false if
    // the context answered with the saveEffectiveTraits() that takes no by-block traits.
    const bool byBlockKept = m_byBlockRecorder.isEnabled();
    recordPending();
    m_byBlockRecorder.setEnabled(false);
    if (!byBlockKept) return;
    // Playing the elements leaves the overridden traits changed, though m_recorder still holds the
    // old values and sees no difference. The forced mask makes the next primitive write them
    // again. After a shell with face materials, for example, the material is recorded once more
    // even if it is the same.
    m_recorder.setForcedMask(mask);
    if (!m_hasPending) {
      m_pending = m_recorder.recordedTraits();
      m_hasPending = true;
    }
  }

  void grow(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* extrusion)
  {
    for (OdInt32 i = 0; i < n; ++i) {
      const OdGePoint3d& p = points[i];
      // A point with an infinite or undefined coordinate is left out, as it would spoil the box
      // for the others.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
      m_box.addPoint(p);
      // The extruded copy counts too: point (1, 2, 0) with extrusion (0, 0, 5) also adds (1, 2,
      // 5).
      if (extrusion) m_box.addPoint(p + *extrusion);
    }
  }
  void growRound(const OdGePoint3d& center, double radius, const OdGeVector3d* extrusion)
  {
    // A negative radius is measured by its size. Center (1, 2, 3) with radius 2 gives the corners
    // (-1, 0, 1) and (3, 4, 5).
    const double r = std::fabs(radius);
    if (!std::isfinite(r)) {
      m_unbounded = true;
      return;
    }
    const OdGePoint3d corners[2] = {center - OdGeVector3d(r, r, r), center + OdGeVector3d(r, r, r)};
    grow(2, corners, extrusion);
  }

  // Chunk allocator 1 for the records (and, by the same index, the metafiles), held from
  // before the first record to after the last member that owns one.
  OdGiChunkAllocatorHold m_recordsAllocator;
  OdGiChunkAllocatorHold m_metafileAllocator;
  OdGiGeometryMetafilePtr m_pMetafile;
  // Tail of the current metafile's list, null while that list is empty or no metafile is set.
  OdGiGeometryMetafile::Record* m_pLast = nullptr;
  OdGeExtents3d m_box;        // of what was recorded into the metafile
  bool m_unbounded = false;   // something without a box here was recorded
  OdGiTraitsRecorderForSubEntityTraits m_recorder;
  OdGiTraitsRecorderForByBlockTraits m_byBlockRecorder;
  // Both recorders append through this function, so trait records also go through appendRecord()
  // and keep m_pLast up to date.
  OdGiTraitsRecorder::Appender m_append;
  // Meaningful only while m_hasPending is set.
  OdGiSubEntityTraitsValues m_pending;
  OdGiSubEntityTraitsValues m_pendingByBlock;
  bool m_hasPending = false;
  RecPolylineArray* m_pPlines = nullptr;   // owned until appended
  RecShellArray* m_pShells = nullptr;      // owned until appended
  OdInt32 m_extentsMode = 0;
};

// The implementation class is local to this file, so the factory handed to the class definition
// below is how others obtain an instance.
OdRxObjectPtr createMetafiler()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiMetafilerImpl, OdGiMetafiler>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiMetafiler, OdGiConveyorNode, createMetafiler);
