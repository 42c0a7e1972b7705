// The recorder of entity graphics: records, the traits written before each primitive, the
// moving and folding recorders, the class-name box and the recording of an entity for a version.
// mc-own-unit: a class of this file holds a type local to it, which a grouped compile would
// warn about (it would take this file for a header).
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/proxy/OdGrDataSaver.h"
#include <algorithm>
#include <cmath>
#include "database/classes/OdDbKitClasses.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/entities/OdDbPolyline.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdGrDataPolyline.h"
#include "database/proxy/OdGrDataStream.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// Turns drawing calls into a byte stream: a head with the total size and the record count, then
// records that each hold a size, a type and data. init writes the head's placeholders, saveEntity
// lets an entity draw into the recorder, and finish fills the head in and hands the bytes over.
// Primitives first write the traits that differ from those last written, then their coordinates
// moved by one shared matrix. In folding mode a pushed transform changes that matrix instead of
// becoming a record. Free functions choose the recorder for a version, draw the class-name box and
// turn plot style ids into dictionary positions.
const double kPi = 3.14159265358979323846;

// The context of a recording: the database, nothing drawn by id.
class DbContext : public OdGiContext
{
public:
  // Counting does nothing because the context is a plain member of the recorder's state and dies
  // with it; a release that deleted it would free memory it does not own.
  void addRef() override {}
  void release() override {}
  OdRxObject* database() const override { return m_db; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
  OdDbDatabase* m_db = nullptr;
};

// The position of an id in a symbol table, or -1.
OdInt32 positionIn(const OdDbObjectId& tableId, OdDbStub* id)
{
  // Counts from zero in iterator order, so the result holds only while the table keeps its order.
  // A table that does not cast gives -1 just as an id that is not found does.
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  if (table.isNull()) return -1;
  OdInt32 position = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step(), ++position)
    if (it->getRecordId().stub() == id) return position;
  return -1;
}

bool sameMapper(const OdGiSubEntityTraitsValues& a, const OdGiSubEntityTraitsValues& b)
{
  // Two sets without a mapper are equal whatever their unused mapper data holds; the data is
  // compared only when both have one.
  return a.m_hasMapper == b.m_hasMapper && (!a.m_hasMapper || a.m_mapper == b.m_mapper);
}
}  // namespace

struct OdGrDataSaver::State
{
  // Must stay declared before the writer, which is bound to it when the state is constructed.
  OdBinaryData bytes;
  OdGrDataWriter out{bytes};
  // The traits as the records so far leave them. flushTraits compares the current traits with this
  // copy and updates it with each change.
  OdGiSubEntityTraitsValues written;
  DbContext context;
  OdGeMatrix3d xform;                     // applied to every coordinate
  std::vector<OdGeMatrix3d> folded;       // the folding recorder's saved matrices
  // The accumulated model-to-world matrices, kept in both modes. The first is the identity and is
  // not popped, so back() is valid at any time.
  std::vector<OdGeMatrix3d> model{OdGeMatrix3d()};
  // Table positions by id, found once.
  OdInt32 index(OdDbStub* id, bool layer)
  {
    // Finding a position walks the whole table, so each id found is remembered with its position.
    // Failures are not remembered: without a database, or with an id the table lacks, every call
    // throws eInvalidKey.
    auto& cache = layer ? layers : linetypes;
    for (const auto& entry : cache)
      if (entry.first == id) return entry.second;
    OdDbDatabase* db = context.m_db;
    const OdInt32 at = db ? positionIn(layer ? db->getLayerTableId() : db->getLinetypeTableId(), id) : -1;
    if (at < 0) throw OdError(eInvalidKey);
    cache.emplace_back(id, at);
    return at;
  }
  std::vector<std::pair<OdDbStub*, OdInt32>> layers, linetypes;

  OdGePoint3d pt(const OdGePoint3d& p) const { return xform * p; }
  OdGeVector3d vec(const OdGeVector3d& v) const { return xform * v; }
  std::vector<OdGePoint3d> pts(OdInt32 n, const OdGePoint3d* p) const
  {
    // A count of zero or less gives an empty list and the pointer is not read.
    std::vector<OdGePoint3d> out(n > 0 ? size_t(n) : 0);
    for (OdInt32 i = 0; i < n; ++i) out[size_t(i)] = pt(p[i]);
    return out;
  }
};

OdGrDataSaver::OdGrDataSaver() : m_state(new State)
{
  // The state lives on the heap until the destructor, so the address given to the base class stays
  // good for the recorder's whole life.
  setContext(&m_state->context);
}

OdGrDataSaver::~OdGrDataSaver() { delete m_state; }

// Changes made through this reference reach only the records written afterwards; init leaves the
// matrix alone, so it can be set before.
OdGeMatrix3d& OdGrDataSaver::transform() { return m_state->xform; }

void OdGrDataSaver::init(OdDbDatabase* database, OdInt32 version)
{
  m_state->context.m_db = database;
  // Cached positions belong to the tables of one database and would be wrong for the next.
  m_state->layers.clear();
  m_state->linetypes.clear();
  m_version = version;
  m_state->bytes.clear();
  // Room for the total size at offset 0 and the record count at offset 4, both known only in
  // finish.
  m_state->out.int32(0);
  m_state->out.int32(0);
  m_state->written = m_entityTraitsData;
}

OdGiRegenType OdGrDataSaver::regenType() const { return kOdGiSaveWorldDrawForProxy; }
OdGiContext* OdGrDataSaver::context() const { return &m_state->context; }

void OdGrDataSaver::saveEntity(const OdDbEntity* entity)
{
  // PROXYGRAPHICS 0 records the class-name box in place of the real graphics. The box is drawn
  // into this same recorder, so it becomes ordinary text and polyline records. If the entity has
  // no extents, the box adds no record.
  OdDbDatabase* db = m_state->context.m_db;
  if (!db || OdDbDatabaseImpl::getImpl(db)->getPROXYGRAPHICS() != 0) saveGraphics(entity);
  else odGrDrawClassNameBox(entity, this, db);
}

void OdGrDataSaver::saveGraphics(const OdDbEntity* entity)
{
  m_entityTraitsData = OdGiSubEntityTraitsValues();
  entity->setAttributes(this);
  // The entity's own attributes count as already written, so the stream holds only what changes
  // while drawing and makes sense only on top of those attributes. An entity of colour 1 that
  // draws a line in colour 1 writes no colour record; switching to colour 3 writes one.
  m_state->written = m_entityTraitsData;
  entity->saveAs(this, m_version);
}

void OdGrDataSaver::finish(OdBinaryData& out)
{
  // The total includes the 8 bytes of the head, so a stream without records starts with the number
  // 8. The patches must come before the copy, or the caller would get the placeholders.
  m_state->out.patchInt32(0, OdInt32(m_state->bytes.size()));
  m_state->out.patchInt32(4, m_records);
  out = m_state->bytes;
}

// ---- records ----------------------------------------------------------------------------------

OdUInt32 OdGrDataSaver::beginRecord(OdInt32 type)
{
  // The offset of the size field is the caller's key to endRecord. A record must be ended before
  // the next one begins, since its size is simply the distance from here to the writer's position.
  const OdUInt32 start = m_state->out.position();
  m_state->out.int32(0);
  m_state->out.int32(type);
  ++m_records;
  return start;
}

void OdGrDataSaver::endRecord(OdUInt32 start)
{
  // The size counts its own field and the type as well: a record without data has size 8, one with
  // a single int32 has 12.
  m_state->out.patchInt32(start, OdInt32(m_state->out.position() - start));
}

void OdGrDataSaver::flushTraits()
{
  State& s = *m_state;
  OdGiSubEntityTraitsValues& w = s.written;
  const OdGiSubEntityTraitsValues& c = m_entityTraitsData;
  OdGrDataWriter& out = s.out;
  // Colour is compared in two steps. A changed index writes an index record and notes that plain
  // index as written; the second test then writes a true colour record only if the full colour
  // still differs. Going from index 1 to index 3 ends after the first step, while two true colours
  // that share an index skip the first and write only the second.
  const int index = OdCmColorValue::colorIndex(c.m_color.color());
  if (index != OdCmColorValue::colorIndex(w.m_color.color())) {
    w.m_color = OdCmEntityColor::fromIndex(OdInt16(index));
    const OdUInt32 at = beginRecord(kGrColor);
    out.int32(index);
    endRecord(at);
  }
  if (c.m_color != w.m_color) {
    w.m_color = c.m_color;
    const OdUInt32 at = beginRecord(kGrTrueColor);
    out.int32(OdInt32(c.m_color.color()));
    endRecord(at);
  }
  if (c.m_layer != w.m_layer) {
    w.m_layer = c.m_layer;
    // A null layer is noted but has no record, so going from layer A to none and back to A writes
    // A again.
    if (c.m_layer) {
      // The position is found before the record begins, so an id that is not in the table throws
      // without leaving an unfinished record behind.
      const OdInt32 position = s.index(c.m_layer, true);
      const OdUInt32 at = beginRecord(kGrLayer);
      out.int32(OdInt16(position));
      endRecord(at);
    }
  }
  if (c.m_lineType != w.m_lineType) {
    w.m_lineType = c.m_lineType;
    // Unlike a null layer, a null linetype does get a record, with position -1.
    const OdInt32 position = c.m_lineType ? s.index(c.m_lineType, false) : -1;
    const OdUInt32 at = beginRecord(kGrLinetype);
    out.int32(OdInt16(position));
    endRecord(at);
  }
  // Wraps one changed trait in a record. The callback writes the data and must also update the
  // written copy, or the same record would be repeated before every later primitive; in the
  // one-line uses below, the assignment inside the call does both.
  const auto simple = [&](bool differs, OdInt32 type, auto write) {
    if (!differs) return;
    const OdUInt32 at = beginRecord(type);
    write();
    endRecord(at);
  };
  simple(c.m_fillType != w.m_fillType, kGrFillType, [&] { out.int32(w.m_fillType = c.m_fillType); });
  simple(c.m_lineWeight != w.m_lineWeight, kGrLineWeight, [&] { out.int32(w.m_lineWeight = c.m_lineWeight); });
  simple(c.m_lineTypeScale != w.m_lineTypeScale, kGrLinetypeScale,
         [&] { out.real(w.m_lineTypeScale = c.m_lineTypeScale); });
  simple(c.m_thickness != w.m_thickness, kGrThickness, [&] { out.real(w.m_thickness = c.m_thickness); });
  // Type and id share one record, so a change of either writes both. The id goes out as its
  // position in the plot style dictionary, with 0 for an id that is not found there.
  simple(c.m_plotStyleNameType != w.m_plotStyleNameType || c.m_plotStyleNameId != w.m_plotStyleNameId, kGrPlotStyle, [&] {
    w.m_plotStyleNameType = c.m_plotStyleNameType;
    w.m_plotStyleNameId = c.m_plotStyleNameId;
    out.int32(c.m_plotStyleNameType);
    out.int32(odGrDataPlotStylePosition(s.context.m_db, c.m_plotStyleNameId));
  });
  simple(c.m_material != w.m_material, kGrMaterial, [&] {
    w.m_material = c.m_material;
    // The handle most significant byte first, as the flat filers write handles; the player
    // reads the same order.
    const OdUInt64 handle = c.m_material ? OdUInt64(OdDbObjectId(c.m_material).getHandle()) : 0;
    OdUInt8 b[8];
    // The shift runs from 56 down to 0, so handle 0x1F3 becomes six zero bytes, then 01 and F3. A
    // null material gives eight zero bytes.
    for (int i = 0; i < 8; ++i) b[i] = OdUInt8(handle >> (8 * (7 - i)));
    out.bytes(b, 8);
  });
  simple(!sameMapper(c, w), kGrMapper, [&] {
    w.m_hasMapper = c.m_hasMapper;
    w.m_mapper = c.m_mapper;
    // Losing the mapper is a change too and is written as default mapper data, so the record has
    // the same layout either way.
    const OdGiMapperData mapper = c.m_hasMapper ? c.m_mapper : OdGiMapperData();
    out.int32(0);
    out.int32(0);
    out.int32(mapper.projection);
    out.int32(mapper.uTiling);
    out.int32(mapper.autoTransform);
    out.int32(0);
    out.matrix(mapper.transform);
  });
}

// ---- model transforms ------------------------------------------------------------------------

OdGeMatrix3d OdGrDataSaver::getModelToWorldTransform() const { return m_state->model.back(); }
OdGeMatrix3d OdGrDataSaver::getWorldToModelTransform() const { return m_state->model.back().inverse(); }

void OdGrDataSaver::pushModelTransform(const OdGeMatrix3d& xfm)
{
  // The new matrix goes on the right, so it acts on a point before the outer ones do. This stack
  // is kept in both modes because worldLine and the transform getters rely on it.
  m_state->model.push_back(m_state->model.back() * xfm);
  if (m_fold) {
    // Folding writes no record: the shared matrix is saved for the pop and multiplied, so later
    // coordinates come out already moved. With an identity start and a pushed shift of (10,0,0),
    // the point (1,2,0) is written as (11,2,0); without folding the stream holds the matrix and
    // then (1,2,0).
    m_state->folded.push_back(m_state->xform);
    m_state->xform = m_state->xform * xfm;
    return;
  }
  const OdUInt32 at = beginRecord(kGrPushMatrix);
  m_state->out.matrix(xfm);
  endRecord(at);
}

void OdGrDataSaver::pushModelTransform(const OdGeVector3d& normal)
{
  if (m_fold) {
    // The matrix overload pushes onto both stacks, so this branch has to return before the model
    // push below, or the model stack would grow twice for one pop.
    pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
    return;
  }
  m_state->model.push_back(m_state->model.back() * OdGeMatrix3d::planeToWorld(normal));
  const OdUInt32 at = beginRecord(kGrPushNormal);
  m_state->out.vector(normal);
  endRecord(at);
}

void OdGrDataSaver::popModelTransform()
{
  // Keeps the identity at the bottom, so the getters still have a matrix after a surplus pop.
  if (m_state->model.size() > 1) m_state->model.pop_back();
  if (m_fold) {
    if (!m_state->folded.empty()) {
      m_state->xform = m_state->folded.back();
      m_state->folded.pop_back();
    }
    return;
  }
  // The pop has no data; its record is only the size 8 and the type.
  endRecord(beginRecord(kGrPopMatrix));
}

// ---- primitives ----------------------------------------------------------------------------------

void OdGrDataSaver::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
  // Traits are written before the primitive's record begins, here and in the other primitives,
  // because a trait record started inside it would be counted into its size and break the chain of
  // records.
  flushTraits();
  const OdUInt32 at = beginRecord(kGrCircle3Points);
  m_state->out.point(m_state->pt(first));
  m_state->out.point(m_state->pt(second));
  m_state->out.point(m_state->pt(third));
  endRecord(at);
}

namespace
{
// A circle or arc moved by a matrix: the centre as a point, the normal and reference as
// vectors, the radius by the matrix's scale; a mirroring matrix turns the normal over so that
// the arc keeps its sweep.
void moveArc(const OdGeMatrix3d& m, OdGePoint3d& center, double& radius, OdGeVector3d& normal, OdGeVector3d* start)
{
  center = m * center;
  radius *= m.scale();
  OdGeVector3d n = m * normal;
  if (!n.isZeroLength()) n.normalize();
  // Mirroring x has determinant -1. An arc round the origin from (1,0,0), turning a quarter about
  // +Z, ends at (0,1,0). Mirrored it must run from (-1,0,0) to (0,1,0), which is a positive
  // quarter turn about -Z, so the sweep can be written unchanged.
  if (m.det() < 0.0) n = -n;
  normal = n;
  if (start) *start = m * *start;
}
}  // namespace

void OdGrDataSaver::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  flushTraits();
  OdGePoint3d c = center;
  OdGeVector3d n = normal;
  double r = radius;
  moveArc(m_state->xform, c, r, n, nullptr);
  const OdUInt32 at = beginRecord(kGrCircle);
  m_state->out.point(c);
  m_state->out.real(r);
  m_state->out.vector(n);
  endRecord(at);
}

void OdGrDataSaver::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                OdGiArcType arcType)
{
  flushTraits();
  const OdUInt32 at = beginRecord(kGrCircularArc3Points);
  m_state->out.point(m_state->pt(start));
  m_state->out.point(m_state->pt(point));
  m_state->out.point(m_state->pt(end));
  m_state->out.int32(arcType);
  endRecord(at);
}

void OdGrDataSaver::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType)
{
  flushTraits();
  OdGePoint3d c = center;
  OdGeVector3d n = normal, s = startVector;
  double r = radius;
  // The start vector is moved but not normalised, so a scaling matrix changes its length along
  // with the radius. The sweep angle needs no change because moveArc settles the direction through
  // the normal.
  moveArc(m_state->xform, c, r, n, &s);
  const OdUInt32 at = beginRecord(kGrCircularArc);
  m_state->out.point(c);
  m_state->out.real(r);
  m_state->out.vector(n);
  m_state->out.vector(s);
  m_state->out.real(sweepAngle);
  m_state->out.int32(arcType);
  endRecord(at);
}

void OdGrDataSaver::writePolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal)
{
  if (n < 0) throw OdError(eInvalidInput);
  // Versions up to kDbRelease14 get the plain record type and the normal is dropped. Type and data
  // must agree, so the same flag decides both.
  const bool withNormal = normal && m_version > kDbRelease14;
  const OdUInt32 at = beginRecord(withNormal ? kGrPolylineNormal : kGrPolyline);
  m_state->out.int32(n);
  for (const OdGePoint3d& p : m_state->pts(n, points)) m_state->out.point(p);
  if (withNormal) m_state->out.vector(m_state->vec(*normal));
  endRecord(at);
}

void OdGrDataSaver::polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal, OdGsMarker)
{
  // The marker argument is not recorded; markers reach the stream through setSelectionMarker and
  // through edge and face data.
  flushTraits();
  writePolyline(numVertices, vertexList, normal);
}

void OdGrDataSaver::polygon(OdInt32 numVertices, const OdGePoint3d* vertexList)
{
  // Tested before the traits are flushed, so a refused polygon adds nothing to the stream.
  if (numVertices < 0) throw OdError(eInvalidInput);
  flushTraits();
  const OdUInt32 at = beginRecord(kGrPolygon);
  m_state->out.int32(numVertices);
  for (const OdGePoint3d& p : m_state->pts(numVertices, vertexList)) m_state->out.point(p);
  endRecord(at);
}

void OdGrDataSaver::pline(const OdGiPolyline& view, OdUInt32 fromIndex, OdUInt32 numSegs)
{
  // From 2004 on a whole database polyline is kept as its own fields (unless every coordinate
  // is to be moved).
  if (m_version >= kDbRelease2004Early && fromIndex == 0 && numSegs == 0 && transform().isEqualTo(OdGeMatrix3d::kIdentity)) {
    OdDbPolylinePtr polyline = OdDbPolyline::castFrom(view.getDbPolyline().get());
    OdBinaryData fields;
    // Nothing has been written yet at this point, so a view without a database polyline, or
    // missing DWG streams, can still fall through to the vertex form below.
    if (!polyline.isNull() && odGrDataPolylineBytes(polyline.get(), m_state->context.m_db, fields)) {
      flushTraits();
      const OdUInt32 at = beginRecord(kGrLwPolyline);
      // The length covers only the polyline's fields. The three zero bytes after them lie outside
      // it but are counted in the record's size.
      m_state->out.int32(OdInt32(fields.size()));
      m_state->out.bytes(fields.getPtr(), fields.size());
      const OdUInt8 zeros[3] = {0, 0, 0};
      m_state->out.bytes(zeros, 3);
      endRecord(at);
      return;
    }
  }
  // Else broken into one polyline through its vertices, arcs cut into chords.
  const unsigned n = view.numVerts();
  if (n == 0) return;
  // A closed polyline has one more segment, from the last vertex back to the first. A segment
  // count of 0 means all up to the end, and a larger one is cut off: with 4 closed vertices,
  // fromIndex 3 and numSegs 5, last is min(4, 8) = 4 and one segment is drawn.
  const unsigned segments = view.isClosed() ? n : n - 1;
  const unsigned last = numSegs ? std::min(segments, unsigned(fromIndex + numSegs)) : segments;
  std::vector<OdGePoint3d> points;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(view.normal());
  // The remainder brings the index n back to vertex 0, which the closing segment needs as its end.
  // The 2d point gets the elevation as z and is then turned from the polyline's plane into world
  // space.
  const auto vertex = [&](unsigned i) {
    OdGePoint2d p;
    view.getPointAt(i % n, p);
    return toWorld * OdGePoint3d(p.x, p.y, view.elevation());
  };
  for (unsigned i = fromIndex; i < last; ++i) {
    const OdGePoint3d a = vertex(i), b = vertex(i + 1);
    // Only the first segment adds its start; afterwards each adds its inner samples and its end,
    // so shared vertices appear once.
    if (points.empty()) points.push_back(a);
    const double bulge = view.getBulgeAt(i);
    if (std::fabs(bulge) > 1e-10 && view.segType(i) == OdGiPolyline::kArc) {
      OdGeCircArc3d arc;
      view.getArcSegAt(i, arc);
      OdGePoint3dArray samples;
      const double sweep = arc.endAng() - arc.startAng();
      // One chord for each started pi/16 of sweep, and at least two. A sweep of 1.5 gives 7.64, so
      // k is 8 and 7 inner points are added. The ends are taken from the vertices themselves, so
      // neighbouring segments meet exactly.
      const int k = std::max(2, int(std::ceil(std::fabs(sweep) / (kPi / 16.0))));
      for (int j = 1; j < k; ++j) {
        const double t = double(j) / k;
        OdGeVector3d v = arc.refVec();
        v.rotateBy(arc.startAng() + sweep * t, arc.normal());
        OdGePoint3d q = arc.center() + v * arc.radius();
        // the arc's direction runs with the bulge from a to b
        if (bulge < 0.0) {
          // For a negative bulge, a lies at the arc's end angle, so the samples walk backwards.
          // With angles 0 to 1.5 and k = 8, the first sample is at 1.3125, next to a.
          OdGeVector3d w = arc.refVec();
          w.rotateBy(arc.endAng() - sweep * t, arc.normal());
          q = arc.center() + w * arc.radius();
        }
        points.push_back(q);
      }
    }
    points.push_back(b);
  }
  // An empty range, such as a start beyond the last segment, leaves no points and draws nothing.
  if (points.size() < 2) return;
  const OdGeVector3d normal = view.normal();
  // The points go on unmoved, because polyline applies the shared matrix and flushes the traits
  // itself.
  polyline(OdInt32(points.size()), points.data(), &normal, -1);
}

// Writes three blocks, for edges, faces and vertices. Each starts with flags telling which arrays
// follow, and the arrays come in a fixed order, so the order of the lines here is part of the
// format. A null data pointer gives a block of flags 0. The counts must match the caller's arrays,
// which are read without any check of their length.
void OdGrDataSaver::writePrimitiveData(OdUInt32 edges, OdUInt32 faces, OdUInt32 vertices, const OdGiEdgeData* e,
                                       const OdGiFaceData* f, const OdGiVertexData* v)
{
  State& s = *m_state;
  OdGrDataWriter& out = s.out;
  const auto int16s = [&](OdUInt32 n, auto value) {
    for (OdUInt32 i = 0; i < n; ++i) out.int16(OdInt16(value(i)));
    // An odd count is padded with one zero, so 16-bit arrays fill whole groups of four bytes: 3
    // colours take 8 bytes.
    if (n % 2) out.int16(0);
  };
  OdInt32 flags = 0;
  if (e) {
    if (e->colors()) flags |= kGrColors;
    if (e->layerIds()) flags |= kGrLayers;
    if (e->linetypeIds()) flags |= kGrLinetypes;
    if (e->selectionMarkers()) flags |= kGrMarkers;
    if (e->visibility()) flags |= kGrVisibilities;
  }
  out.int32(flags);
  if (flags & kGrColors) int16s(edges, [&](OdUInt32 i) { return e->colors()[i]; });
  if (flags & kGrLayers) int16s(edges, [&](OdUInt32 i) { return s.index(e->layerIds()[i], true); });
  if (flags & kGrLinetypes) int16s(edges, [&](OdUInt32 i) { return s.index(e->linetypeIds()[i], false); });
  if (flags & kGrMarkers)
    for (OdUInt32 i = 0; i < edges; ++i) out.int32(OdInt32(e->selectionMarkers()[i]));
  if (flags & kGrVisibilities)
    for (OdUInt32 i = 0; i < edges; ++i) out.int32(e->visibility()[i]);
  flags = 0;
  if (f) {
    if (f->colors()) flags |= kGrColors;
    if (f->layerIds()) flags |= kGrLayers;
    if (f->selectionMarkers()) flags |= kGrMarkers;
    if (f->normals()) flags |= kGrNormals;
    if (f->visibility()) flags |= kGrVisibilities;
  }
  out.int32(flags);
  if (flags & kGrColors) int16s(faces, [&](OdUInt32 i) { return f->colors()[i]; });
  if (flags & kGrLayers) int16s(faces, [&](OdUInt32 i) { return s.index(f->layerIds()[i], true); });
  if (flags & kGrMarkers)
    for (OdUInt32 i = 0; i < faces; ++i) out.int32(OdInt32(f->selectionMarkers()[i]));
  if (flags & kGrNormals)
    for (OdUInt32 i = 0; i < faces; ++i) out.vector(f->normals()[i]);
  if (flags & kGrVisibilities)
    for (OdUInt32 i = 0; i < faces; ++i) out.int32(f->visibility()[i]);
  flags = 0;
  if (v) {
    if (v->normals()) flags |= kGrNormals;
    // One orientation value holds for the whole primitive, so it is written once and not per
    // vertex.
    if (v->orientationFlag() != kOdGiNoOrientation) flags |= kGrOrientation;
  }
  out.int32(flags);
  if (flags & kGrNormals)
    for (OdUInt32 i = 0; i < vertices; ++i) out.vector(v->normals()[i]);
  if (flags & kGrOrientation) out.int32(v->orientationFlag());
}

void OdGrDataSaver::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                         const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  if (rows < 0 || columns < 0) throw OdError(eInvalidInput);
  flushTraits();
  const OdInt32 n = rows * columns;
  const OdUInt32 at = beginRecord(kGrMesh);
  m_state->out.int32(rows);
  m_state->out.int32(columns);
  for (const OdGePoint3d& p : m_state->pts(n, vertexList)) m_state->out.point(p);
  // Edges along both grid directions: 3 rows and 4 columns give 4*2 + 3*3 = 17 edges, 2*3 = 6
  // faces and 12 vertices. The test for an empty grid matters because 0 rows and 5 columns would
  // give -5, a huge unsigned count.
  const OdUInt32 edges = n ? OdUInt32(columns * (rows - 1) + rows * (columns - 1)) : 0;
  const OdUInt32 faces = n ? OdUInt32((rows - 1) * (columns - 1)) : 0;
  writePrimitiveData(edges, faces, OdUInt32(n), edgeData, faceData, vertexData);
  endRecord(at);
}

void OdGrDataSaver::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                          const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                          const OdGiVertexData* vertexData)
{
  if (numVertices < 0 || faceListSize < 0) throw OdError(eInvalidInput);
  flushTraits();
  OdUInt32 edges = 0, faces = 0;
  // The face list holds a count followed by that many vertex indices, again and again. A negative
  // count marks a hole, which adds edges but no face. The list 4,0,1,2,3,-3,4,5,6 gives 7 edges
  // and 1 face, with i going 0, 5, 9. The totals are needed later to size the edge and face
  // arrays.
  for (OdInt32 i = 0; i < faceListSize;) {
    const OdInt32 loop = faceList[i];
    const OdInt32 count = loop < 0 ? -loop : loop;
    edges += OdUInt32(count);
    if (loop > 0) ++faces;
    i += 1 + count;
  }
  const OdUInt32 at = beginRecord(kGrShell);
  m_state->out.int32(numVertices);
  for (const OdGePoint3d& p : m_state->pts(numVertices, vertexList)) m_state->out.point(p);
  m_state->out.int32(faceListSize);
  for (OdInt32 i = 0; i < faceListSize; ++i) m_state->out.int32(faceList[i]);
  writePrimitiveData(edges, faces, OdUInt32(numVertices), edgeData, faceData, vertexData);
  endRecord(at);
}

void OdGrDataSaver::writeText(const OdString& text, bool wide)
{
  if (wide) {
    m_state->out.wideString(text.c_str(), OdUInt32(text.getLength()));
  } else {
    // The length passed on is that of the converted text, which need not equal the number of
    // characters in the source.
    const OdAnsiString narrow(text, int(kCpCnt));
    m_state->out.narrowString(narrow.c_str(), OdUInt32(narrow.getLength()));
  }
}

void OdGrDataSaver::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                         double height, double width, double oblique, const OdString& msg)
{
  flushTraits();
  const bool wide = m_version > kDbRelease2004;
  // Height and width are lengths and follow the matrix's scale; the oblique angle is written as it
  // is.
  const double scale = m_state->xform.scale();
  const OdUInt32 at = beginRecord(wide ? kGrTextWide : kGrText);
  m_state->out.point(m_state->pt(position));
  m_state->out.vector(m_state->vec(normal));
  m_state->out.vector(m_state->vec(direction));
  m_state->out.real(height * scale);
  m_state->out.real(width * scale);
  m_state->out.real(oblique);
  writeText(msg, wide);
  endRecord(at);
}

void OdGrDataSaver::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                         const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle)
{
  flushTraits();
  const bool wide = m_version > kDbRelease2004;
  OdGiTextStyle defaults;
  const OdGiTextStyle& style = textStyle ? *textStyle : defaults;
  // A negative length means the text ends at its zero character and is measured here. A null text
  // with a negative length becomes an empty string of length 0.
  if (length < 0) {
    length = 0;
    while (msg && msg[length]) ++length;
  }
  const OdString string = msg ? OdString(msg, int(length)) : OdString();
  OdGrDataWriter& out = m_state->out;
  const OdUInt32 at = beginRecord(wide ? kGrTextStyledWide : kGrTextStyled);
  out.point(m_state->pt(position));
  out.vector(m_state->vec(normal));
  out.vector(m_state->vec(direction));
  writeText(string, wide);
  // Written in addition to the string's own length. It counts the source characters, so it can
  // differ from the length of the converted narrow text.
  out.int32(length);
  out.int32(raw ? 1 : 0);
  out.real(style.textSize());
  out.real(style.xScale());
  out.real(style.obliquingAngle());
  out.real(style.trackingPercent());
  out.int32(style.isBackward() ? 1 : 0);
  out.int32(style.isUpsideDown() ? 1 : 0);
  out.int32(style.isVertical() ? 1 : 0);
  out.int32(style.isUnderlined() ? 1 : 0);
  out.int32(style.isOverlined() ? 1 : 0);
  // The wide record describes the font in full, with both typeface and file name. The narrow one
  // has a single name field, which takes the file name for an SHX font and the typeface otherwise.
  // The big font name ends both forms.
  if (wide) {
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style.trueTypeFont(typeface, bold, italic, charset, pitch);
    out.int32(bold ? 1 : 0);
    out.int32(italic ? 1 : 0);
    out.int32(charset);
    out.int32(pitch);
    writeText(typeface, true);
    writeText(style.fileName(), true);
  } else {
    writeText(style.isShxFont() ? style.fileName() : style.typeface(), false);
  }
  writeText(style.bigFontFileName(), wide);
  endRecord(at);
}

void OdGrDataSaver::xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint)
{
  flushTraits();
  const OdUInt32 at = beginRecord(kGrXline);
  m_state->out.point(m_state->pt(firstPoint));
  m_state->out.point(m_state->pt(secondPoint));
  endRecord(at);
}

void OdGrDataSaver::ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint)
{
  flushTraits();
  const OdUInt32 at = beginRecord(kGrRay);
  m_state->out.point(m_state->pt(basePoint));
  m_state->out.point(m_state->pt(throughPoint));
  endRecord(at);
}

void OdGrDataSaver::nurbs(const OdGeNurbCurve3d& curve)
{
  OdGePoint3dArray points;
  // Curves are stored as polylines through 64 requested samples, so a playback gets chords and not
  // the exact curve. Fewer than two points draw nothing.
  curve.getSamplePoints(64, points);
  if (points.size() > 1) polyline(OdInt32(points.size()), points.getPtr(), nullptr, -1);
}

void OdGrDataSaver::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType)
{
  OdGePoint3dArray points;
  arc.getSamplePoints(64, points);
  if (endPointOverrides && points.size() > 1) {
    // The overrides replace the first and last sample, so the arc meets its neighbours exactly at
    // the points the caller wants. The size test above keeps this from indexing an empty array.
    points[0] = endPointOverrides[0];
    points[points.size() - 1] = endPointOverrides[1];
  }
  if (points.size() > 1) polyline(OdInt32(points.size()), points.getPtr(), nullptr, -1);
}

void OdGrDataSaver::worldLine(const OdGePoint3d points[2])
{
  // The points are given in world space, while the pushed transforms will still act on what
  // polyline writes, so they are taken back to model space first. Under a pushed shift of
  // (10,0,0), the world point (11,2,0) is passed on as (1,2,0).
  const OdGeMatrix3d toModel = getWorldToModelTransform();
  const OdGePoint3d line[2] = {toModel * points[0], toModel * points[1]};
  polyline(2, line, nullptr, -1);
}

void OdGrDataSaver::draw(const OdGiDrawable* drawable)
{
  if (!drawable) return;
  // The drawable may change any trait, so the current ones are kept and put back for the caller's
  // next primitives. Putting them back writes nothing; the next flush records whatever then
  // differs from the stream.
  const OdGiSubEntityTraitsValues saved = m_entityTraitsData;
  drawable->dispatchSetAttributes(this);
  drawable->dispatchWorldDraw(this);
  m_entityTraitsData = saved;
}

void OdGrDataSaver::pushClipBoundary(OdGiClipBoundary* boundary)
{
  if (!boundary) return;
  OdGrDataWriter& out = m_state->out;
  // Clip records draw nothing, so the traits are not flushed first. The number of points comes
  // before them because the record's length varies with it.
  const OdUInt32 at = beginRecord(kGrPushClip);
  out.vector(boundary->m_vNormal);
  out.point(boundary->m_ptPoint);
  out.int32(OdInt32(boundary->m_Points.size()));
  for (const OdGePoint2d& p : boundary->m_Points) out.point2d(p);
  out.matrix(boundary->m_xToClipSpace);
  out.matrix(boundary->m_xInverseBlockRefXForm);
  out.int32(boundary->m_bClippingFront ? 1 : 0);
  out.int32(boundary->m_bClippingBack ? 1 : 0);
  out.real(boundary->m_dFrontClipZ);
  out.real(boundary->m_dBackClipZ);
  out.int32(boundary->m_bDrawBoundary ? 1 : 0);
  endRecord(at);
}

void OdGrDataSaver::popClipBoundary() { endRecord(beginRecord(kGrPopClip)); }

void OdGrDataSaver::setExtents(const OdGePoint3d* newExtents)
{
  if (!newExtents) return;
  OdGeExtents3d box;
  box.addPoint(newExtents[0]);
  box.addPoint(newExtents[1]);
  // The corners are boxed before the move, since moving just the two would not keep them lowest
  // and highest. A quarter turn about Z takes (0,0,0) and (1,1,0) to (0,0,0) and (-1,1,0), while
  // the moved box runs from (-1,0,0) to (0,1,0).
  box.transformBy(m_state->xform);
  const OdUInt32 at = beginRecord(kGrExtents);
  m_state->out.point(box.minPoint());
  m_state->out.point(box.maxPoint());
  endRecord(at);
}

void OdGrDataSaver::setSelectionMarker(OdGsMarker marker)
{
  // The base class keeps the marker and the stream gets a record at once, on each call, even if
  // the marker is the same as before; it does not wait for the next primitive as traits do.
  OdGiWorldDrawImpl::setSelectionMarker(marker);
  const OdUInt32 at = beginRecord(kGrMarker);
  m_state->out.int32(OdInt32(marker));
  endRecord(at);
}

OdGrDataTransformer::OdGrDataTransformer(const OdGeMatrix3d& xform) { transform() = xform; }

// The given matrix is the starting value that later pushes multiply, and the matching pops lead
// back to it.
OdGrDataSaverR14::OdGrDataSaverR14(const OdGeMatrix3d& xform) : OdGrDataTransformer(xform) { setFoldTransforms(true); }

// ---- recording an entity ----------------------------------------------------------------------

void odDbRecordGrData(const OdDbEntity* entity, OdBinaryData& out, OdInt32 version)
{
  OdGrDataSaverR14 folding{OdGeMatrix3d()};
  OdGrDataSaver plain;
  // Versions before kDbRelease2000Early get coordinates already moved by the model transforms, so
  // their streams hold no matrix push or pop records. Later versions keep the transforms as
  // records.
  OdGrDataSaver& saver = version < kDbRelease2000Early ? static_cast<OdGrDataSaver&>(folding) : plain;
  saver.init(entity->database(), version);
  saver.saveEntity(entity);
  OdBinaryData bytes;
  saver.finish(bytes);
  // The caller's bytes are replaced only here, so they keep their old content if drawing throws.
  out = bytes;
}

void odDbApplicationGrData(const OdDbEntity* entity, OdBinaryData& out, OdInt32 version)
{
  // Cleared first, so each early return below leaves the caller with no graphics at all.
  out.clear();
  OdDbDatabase* db = entity ? entity->database() : nullptr;
  if (!db) return;
  // The class the entity is saved as decides, not its runtime class. Proxies are left out.
  OdRxClass* cls = entity->saveAsClass(entity->isA());
  if (!cls || cls->isDerivedFrom(OdDbProxyEntity::desc())) return;
  // The kit's own classes are told first (one hash look-up), the drawing's class list only
  // for the others.
  OdRxDictionary* classes = db->classDictionary();
  if (!classes || odDbIsKitClass(cls) || !classes->containsKey(cls->getClassName())) return;
  odDbRecordGrData(entity, out, version);
}

OdResult odGrDrawClassNameBox(const OdDbEntity* entity, OdGiWorldDraw* draw, OdDbDatabase* database)
{
  OdGeExtents3d extents;
  // On failure the status goes back before anything is drawn, so a caller never gets half a box.
  const OdResult status = entity->getGeomExtents(extents);
  if (status != eOk) return status;
  const OdDbProxyEntity* proxy = dynamic_cast<const OdDbProxyEntity*>(entity);
  // A proxy shows the name of the class it stands for, not that of the proxy class.
  const OdString name = proxy ? proxy->originalClassName() : entity->isA()->getClassName();
  OdGiTextStyle style;
  if (database) odDbGetGiTextStyle(database->getFirstTextStyleId(), style);
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  OdGiWorldGeometry& g = draw->geometry();
  // The length -1 makes the receiver measure the text up to its zero character.
  g.text(lo, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, name.c_str(), -1, false, &style);
  const OdGePoint3d bottom[5] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}};
  g.polyline(5, bottom, nullptr, -1);
  // A flat box is done with its text and one rectangle. One with height adds the top rectangle and
  // four upright edges, seven drawing calls in all.
  if (hi.z != lo.z) {
    const OdGePoint3d top[5] = {{hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}};
    g.polyline(5, top, nullptr, -1);
    const double corners[4][2] = {{hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}, {lo.x, hi.y}};
    for (const auto& c : corners) {
      const OdGePoint3d edge[2] = {{c[0], c[1], hi.z}, {c[0], c[1], lo.z}};
      g.polyline(2, edge, nullptr, -1);
    }
  }
  return eOk;
}

// ---- plot style positions ---------------------------------------------------------------------

namespace
{
OdDbDictionaryPtr plotStyleDictionary(OdDbDatabase* database)
{
  if (!database) return OdDbDictionaryPtr();
  const OdDbObjectId id = database->getPlotStyleNameDictionaryId(false);
  return OdDbDictionary::castFrom(id.openObject().get());
}
}  // namespace

OdInt32 odGrDataPlotStylePosition(OdDbDatabase* database, OdDbStub* plotStyleId)
{
  OdDbDictionaryPtr dictionary = plotStyleDictionary(database);
  // A missing dictionary, a null id and an unknown id give 0, which is also the position of the
  // first entry, so callers cannot tell these cases apart.
  if (dictionary.isNull() || !plotStyleId) return 0;
  OdInt32 position = 0;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next(), ++position)
    if (it->objectId().stub() == plotStyleId) return position;
  return 0;
}

OdDbStub* odGrDataPlotStyleAt(OdDbDatabase* database, OdInt32 position)
{
  OdDbDictionaryPtr dictionary = plotStyleDictionary(database);
  if (dictionary.isNull()) return nullptr;
  OdInt32 at = 0;
  // Counts in the same iterator order as odGrDataPlotStylePosition, which makes the two each
  // other's inverse: the third entry has position 2, and 2 leads back to it. A negative position,
  // or one past the end, gives null.
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next(), ++at)
    if (at == position) return it->objectId();
  return nullptr;
}
