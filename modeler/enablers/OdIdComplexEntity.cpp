// OdIdComplexEntity: registration, the record lists, drawing and filing.
#include "modeler/enablers/OdIdComplexEntity.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "modeler/enablers/OdIdViewEntity.h"
#include "runtime/OdArray.h"

namespace
{
// Keeps lines, arcs and circles in three lists, each split by a head count: records below it are
// stored and filed but not drawn, those from it on are drawn. Adding to the head inserts at the
// split and moves it up by one; appending leaves it alone. Reading and writing run through the
// same templates, the Io class choosing the direction, so the field order is stated once. A read
// replaces the lists, taking the heads of all three before the rests.
template <class Io, class T>
void fileRecord(Io& io, T& line, const OdIdComplexEntity::Line*)
{
  io.point3d(line.start);
  io.point3d(line.end);
  io.softPointer(line.object);
}
// The unused pointer selects the overload by record type. T stays a free parameter so that one
// body takes a mutable record when reading and a const one when writing.
template <class Io, class T>
void fileRecord(Io& io, T& circle, const OdIdComplexEntity::Circle*)
{
  io.point3d(circle.center);
  io.vector3d(circle.normal);
  io.real(circle.radius);
}
template <class Io, class T>
void fileRecord(Io& io, T& arc, const OdIdComplexEntity::Arc*)
{
  io.point3d(arc.center);
  io.vector3d(arc.normal);
  io.real(arc.radius);
  io.vector3d(arc.startVector);
  io.real(arc.sweep);
}

// The smallest size of a record in the data stream in bits (a 3D point or vector takes at
// least 6 bits, a double 2; references may go to a stream of their own), against which a
// count read is checked.
template <class Record>
unsigned minRecordBits();
// Two points of 6 bits; the object reference is not counted. A figure set too high would turn down
// valid data, one too low only loosens the check.
template <>
unsigned minRecordBits<OdIdComplexEntity::Line>() { return 12; }
template <>
unsigned minRecordBits<OdIdComplexEntity::Circle>() { return 14; }
// Centre 6, normal 6, radius 2, start vector 6 and sweep 2 make 22.
template <>
unsigned minRecordBits<OdIdComplexEntity::Arc>() { return 22; }

// One group: a 32-bit count, then the records from index first (the head's) or behind the
// head. A read group appends its records; a head group also lengthens the head.
template <class Io, class List>
void fileGroup(Io& io, List& list, bool headGroup)
{
  using Record = std::remove_const_t<std::remove_reference_t<decltype(list.records[0])>>;
  // Writing a list of 5 records with a head of 2 gives a head group from 0 with count 2, then a
  // rest from 2 with count 3.
  const OdUInt32 first = headGroup ? 0 : list.head;
  OdInt32 count = OdInt32((headGroup ? list.head : list.records.size()) - first);
  io.int32(count);
  OdUInt32 from = first;
  if constexpr (Io::kReading) {
    // Must come before the resize, so that a damaged count does not size the array. A negative
    // count is tested as unsigned: -1 becomes 4294967295.
    if (io.status() != eOk || !io.acceptItems(OdUInt32(count), minRecordBits<Record>())) return;
    // Reading the same list back, the head group starts at 0 in the empty list and the rest at 2,
    // right behind the head.
    from = list.records.size();
    list.records.resize(from + OdUInt32(count));
    if (headGroup) list.head += OdUInt32(count);
  }
  for (OdUInt32 i = from; i < from + OdUInt32(count); ++i)
    fileRecord(io, list.records[i], static_cast<const Record*>(nullptr));
}
}  // namespace

// One list of records and the length of its undrawn head (at most the list's length).
template <class Record>
struct OdIdHeadedList
{
  OdArray<Record> records;
  OdUInt32 head = 0;

  void addHead(const Record& record)
  {
    // The record goes behind the earlier head records, keeping their order, and each drawn record
    // moves up one index: with a head of 2, the record at index 2 becomes number 3.
    records.insertAt(head, record);
    ++head;
  }
  Record& append(const Record& record)
  {
    records.append(record);
    return records.last();
  }
  const Record& at(OdUInt32 index) const
  {
    // The index runs over head and rest alike. An index equal to the size throws, so on an empty
    // list even 0 does.
    if (index >= records.size()) throw OdError(eInvalidIndex);
    return records[index];
  }
};

class OdIdComplexEntityImpl : public OdDbEntityImpl
{
public:
  OdIdHeadedList<OdIdComplexEntity::Line> m_lines;
  OdIdHeadedList<OdIdComplexEntity::Arc> m_arcs;
  OdIdHeadedList<OdIdComplexEntity::Circle> m_circles;

  // The heads of lines, circles and arcs, then the rest of each, in that order.
  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d)
  {
    // fileGroup appends, so without this a second read into the same entity would add to the old
    // records and lengthen the old heads.
    if constexpr (Io::kReading) {
      d.m_lines = {};
      d.m_arcs = {};
      d.m_circles = {};
    }
    // Heads must come first, since the rest of a list is placed by its head's length. The order of
    // the three calls is part of the file layout and differs from that of the members.
    for (const bool head : {true, false}) {
      fileGroup(io, d.m_lines, head);
      fileGroup(io, d.m_circles, head);
      fileGroup(io, d.m_arcs, head);
    }
  }
};
ODDB_IMPL_OF(OdIdComplexEntity, OdIdComplexEntityImpl);
ODDB_DEFINE_JOINED_CONSTRUCTION(OdIdComplexEntity, OdIdComplexEntityImpl)
ODDB_DEFINE_CLASS(OdIdComplexEntity, OdDbEntity, u"AcIdComplexEntity", OdIdComplexEntity_pseudoConstructor, 27, 1, 1,
                  u"ACIDCOMPLEXENTITY", kOdIdViewObjAppName)

OdIdComplexEntity::OdIdComplexEntity(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdIdComplexEntity::~OdIdComplexEntity() = default;

void OdIdComplexEntity::addHeadLine(const OdGePoint3d& start, const OdGePoint3d& end)
{
  writeImpl(this)->m_lines.addHead(Line{start, end, OdDbObjectId()});
}

void OdIdComplexEntity::addHeadArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                                   const OdGeVector3d& startVector, double sweep)
{
  writeImpl(this)->m_arcs.addHead(Arc{center, normal, radius, startVector, sweep});
}

void OdIdComplexEntity::addHeadCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  writeImpl(this)->m_circles.addHead(Circle{center, normal, radius});
}

OdIdComplexEntity::Line& OdIdComplexEntity::appendLine(const OdGePoint3d& start, const OdGePoint3d& end)
{
  // The line starts with a null object id, which the caller can set through the returned
  // reference. Use that reference before adding another line, as growth may move the records.
  return writeImpl(this)->m_lines.append(Line{start, end, OdDbObjectId()});
}

OdIdComplexEntity::Arc& OdIdComplexEntity::appendArc(const OdGePoint3d& center, const OdGeVector3d& normal,
                                                     double radius, const OdGeVector3d& startVector, double sweep)
{
  return writeImpl(this)->m_arcs.append(Arc{center, normal, radius, startVector, sweep});
}

OdIdComplexEntity::Circle& OdIdComplexEntity::appendCircle(const OdGePoint3d& center, const OdGeVector3d& normal,
                                                           double radius)
{
  return writeImpl(this)->m_circles.append(Circle{center, normal, radius});
}

OdUInt32 OdIdComplexEntity::numLines() const { return readImpl(this)->m_lines.records.size(); }
OdUInt32 OdIdComplexEntity::numArcs() const { return readImpl(this)->m_arcs.records.size(); }
OdUInt32 OdIdComplexEntity::numCircles() const { return readImpl(this)->m_circles.records.size(); }
OdUInt32 OdIdComplexEntity::lineHeadCount() const { return readImpl(this)->m_lines.head; }
OdUInt32 OdIdComplexEntity::arcHeadCount() const { return readImpl(this)->m_arcs.head; }
OdUInt32 OdIdComplexEntity::circleHeadCount() const { return readImpl(this)->m_circles.head; }
OdIdComplexEntity::Line OdIdComplexEntity::lineAt(OdUInt32 index) const { return readImpl(this)->m_lines.at(index); }
OdIdComplexEntity::Arc OdIdComplexEntity::arcAt(OdUInt32 index) const { return readImpl(this)->m_arcs.at(index); }
OdIdComplexEntity::Circle OdIdComplexEntity::circleAt(OdUInt32 index) const
{
  return readImpl(this)->m_circles.at(index);
}

bool OdIdComplexEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdIdComplexEntityImpl* impl = readImpl(this);
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  const OdGeVector3d up(0, 0, 1);
  // Starting at the head count is what keeps head records undrawn; when the whole list is head,
  // the loop does not run.
  for (OdUInt32 i = impl->m_lines.head; i < impl->m_lines.records.size(); ++i) {
    const Line& line = impl->m_lines.records[i];
    const OdGePoint3d points[2] = {line.start, line.end};
    geometry.polyline(2, points, &up, -1);
  }
  for (OdUInt32 i = impl->m_arcs.head; i < impl->m_arcs.records.size(); ++i) {
    const Arc& arc = impl->m_arcs.records[i];
    geometry.circularArc(arc.center, arc.radius, arc.normal, arc.startVector, arc.sweep, kOdGiArcSimple);
  }
  for (OdUInt32 i = impl->m_circles.head; i < impl->m_circles.records.size(); ++i) {
    const Circle& circle = impl->m_circles.records[i];
    geometry.circle(circle.center, circle.radius, circle.normal);
  }
  return true;
}

OdResult OdIdComplexEntity::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  const OdResult base = OdDbEntity::readDwgFields(filer);
  // Returning here leaves the lists as they were, because they are cleared only in fileDwg.
  if (base != eOk) return base;
  DwgReader io(filer, this);
  OdIdComplexEntityImpl::fileDwg(io, *implOf(this));
  // fileGroup returns nothing, so a failure shows only here. By then the old records are gone and
  // the lists may hold part of the new data.
  return io.status();
}

void OdIdComplexEntity::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDwgFields(filer);
  DwgWriter io(filer, this);
  OdIdComplexEntityImpl::fileDwg(io, *implOf(this));
}

OdResult OdIdComplexEntity::subExplode(OdRxObjectPtrArray&) const
{
  assertReadEnabled();
  // Answers success without adding to the array, so eOk does not mean that there are pieces.
  return eOk;
}
