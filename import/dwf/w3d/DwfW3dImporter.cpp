// W3D segments and geometry made blocks and entities.
#include "import/dwf/w3d/DwfW3dImporter.h"

#include <algorithm>
#include <cmath>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSpline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNewellNormal.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeTess2.h"
#include "import/dwf/w2d/DwfTextStyleCache.h"
#include "runtime/OdError.h"

namespace {
// The low 16 bits of a value's whole part, as a font's 16-bit fields keep it: a stream's real
// may be far out of range or not a number (0).
std::uint16_t low16(double value)
{
  // An infinite or NaN value would leave fmod as NaN, and turning NaN into an integer is
  // undefined.
  if (!std::isfinite(value)) return 0;
  // fmod keeps the sign and brings the value within 65536 of zero, so 64 bits hold it; the cast to
  // 16 bits then wraps: 65537.9 gives 1 and -1.0 gives 65535.
  return std::uint16_t(std::int64_t(std::fmod(std::trunc(value), 65536.0)));
}
const double kW3dTurn = 6.283185307179586;
// The farthest a point of a face cut into triangles may lie from the origin in any axis.
const double kTessellatorReach = 1e15;

OdGePoint3d w3dPoint(const DwfW3dParser::Point& p) { return OdGePoint3d(p.x, p.y, p.z); }

bool w3dStartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0; }

}  // namespace

// m_ownStyles is declared before m_styles and so is built first, which lets m_styles take its
// pointer here. A cache passed in must outlive the importer.
DwfW3dImporter::DwfW3dImporter(OdDbDatabase* database, DwfTextStyleCache* styles)
    : m_db(database), m_ownStyles(styles ? nullptr : new DwfTextStyleCache(database)),
      m_styles(styles ? styles : m_ownStyles.get())
{
  // Segment 0 stands for model space, with an identity matrix and no parent; m_current starts on
  // it, so geometry outside any segment has a place to go.
  m_segments.resize(1);
  m_segments[0].block = database->getModelSpaceId();
}

// Defined here, where DwfTextStyleCache is complete: the header only declares that class, and
// unique_ptr needs the whole type to delete it.
DwfW3dImporter::~DwfW3dImporter() = default;

// Different names can come out alike, "a/b" and "a:b" both as "a_b"; openSegment numbers the
// second. An asterisk becomes _ too, so a segment's name cannot pass for an anonymous block's.
OdString DwfW3dImporter::blockName(const std::string& segmentName)
{
  std::u16string out;
  // Segment names are narrow text: each byte a Latin-1 character.
  for (unsigned char c : segmentName) {
    const bool bad = c < 0x20 || c == '/' || c == '\\' || c == '?' || c == '|' || c == '<' || c == '>' || c == '*' ||
                     c == '=' || c == '\'' || c == '"' || c == ':' || c == ';' || c == ',';
    out += bad ? u'_' : char16_t(c);
  }
  return OdString(out.c_str());
}

void DwfW3dImporter::read(const std::string& bytes, const std::string& name, std::vector<std::string>& problems)
{
  // The count and the message start afresh for each stream, while the segments and their table
  // stay, so a later stream can include a segment of an earlier one.
  m_refused = 0;
  m_fault.clear();
  const DwfW3dParser::Result r = DwfW3dParser::parse(bytes, *this);
  if (!r.ok) problems.push_back(name + ": " + r.error + " at byte " + std::to_string(r.errorAt) + "; what follows is not read");
  if (r.shellsLeftOut)
    problems.push_back(name + ": " + std::to_string(r.shellsLeftOut) + " shell(s) with compressed connectivity not imported (the first at byte " +
                       std::to_string(r.firstShellLeftOut) + ")");
  if (m_refused)
    problems.push_back(name + ": " + std::to_string(m_refused) + " W3D object(s) not imported or not transformed" +
                       (m_fault.empty() ? std::string() : " (" + m_fault + ")"));
  // A later section's geometry outside any segment goes to model space again.
  m_current = 0;
}

void DwfW3dImporter::openSegment(const std::string& name)
{
  OdDbSymbolTablePtr blocks = m_db->getBlockTableId().openObject(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  OdString wanted = name.empty() ? OdString(OD_T("*U")) : blockName(name);
  // A name met again (in this section or an earlier one) gets a numbered block of its own. The
  // numbers count on from the last one the name (in any case) was given, from 2 at first:
  // trying each from 2 again made a stream of one name repeated take time by the square of
  // its segments (20,000 of them in 60 bytes deflated: 28 s).
  if (!name.empty() && blocks->has(wanted)) {
    OdString key = wanted;
    int& next = m_nextNumber[key.makeUpper()];
    if (next < 2) next = 2;
    OdString numbered;
    do {
      // The table is asked about the numbered name as well, since a segment may itself be called
      // "Wall_2": with that present, a second "Wall" becomes "Wall_3".
      numbered.format(OD_T("%ls_%d"), wanted.c_str(), next++);
    } while (blocks->has(numbered));
    wanted = numbered;
  }
  record->setName(wanted);
  const OdDbObjectId blockId = blocks->add(record.get());

  // A copy, so the new segment starts with the matrix, colour, visibility and text height its
  // parent has at this moment. The lists are emptied because they name the parent's own contents.
  Segment s = current();
  s.parent = m_current;
  s.entities.clear();
  s.children.clear();
  s.block = blockId;
  const int index = int(m_segments.size());
  // Read back after the add, when the block of an unnamed segment has the name the table gave it.
  const std::string key = name.empty() ? std::string(record->getName().c_str(), record->getName().c_str() + record->getName().getLength()) : name;
  record.release();
  if (!w3dStartsWith(name, "_Include Library_") && !w3dStartsWith(name, "_Style Library_")) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(m_db);
    reference->setBlockTableRecord(blockId);
    OdDbBlockTableRecordPtr parentBlock = current().block.openObject(OdDbObject::kForWrite);
    // The reference is not listed in the parent's entities. The new segment's entities are in
    // world coordinates and moveSegment moves them directly; moving this identity reference as
    // well would move them twice.
    parentBlock->appendOdDbEntity(reference.get());
  }
  // Done while current() is still the parent, and before push_back, which may reallocate
  // m_segments and leave references into it dangling.
  current().children.push_back(index);
  m_segments.push_back(s);
  // A repeated name now leads to the newest segment that bears it; an include finds that one.
  m_table[key] = index;
  m_current = index;
}

void DwfW3dImporter::closeSegment()
{
  // The root's parent is -1, so a close without a matching open must leave m_current at 0.
  if (m_current > 0) m_current = current().parent;
}

void DwfW3dImporter::includeSegment(const std::string& name)
{
  auto found = m_table.find(name);
  // An unknown name is passed over and not counted as refused.
  if (found == m_table.end()) return;
  // A segment that holds (through its segments and includes) the current one would hold itself.
  std::vector<int> stack = {found->second};
  // Includes can lead to one segment by several paths; the marks keep the walk from repeating its
  // subtree. If A holds B and B includes A, the walk goes from A to B, meets the current segment
  // and refuses.
  std::vector<bool> seen(m_segments.size(), false);
  while (!stack.empty()) {
    const int s = stack.back();
    stack.pop_back();
    if (s == m_current) {
      ++m_refused;
      m_fault = "an include that would hold itself";
      return;
    }
    if (seen[size_t(s)]) continue;
    seen[size_t(s)] = true;
    for (int c : m_segments[size_t(s)].children) stack.push_back(c);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(m_segments[size_t(found->second)].block);
  // Kind 0 matches no mask bit, so the reference takes neither the segment's colour nor its
  // visibility, but it does take its matrix.
  add(reference.get(), 0);
  // Recorded so that later loop checks see the include; the included segment's parent is not
  // changed.
  current().children.push_back(found->second);
}

void DwfW3dImporter::color(std::uint32_t mask, float red, float green, float blue)
{
  // Clamps to 0..255 and truncates: 0.5 gives 127.
  const auto byte = [](float v) { return OdUInt8(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f)); };
  // Entities added from here on take the colour; those already in the block keep theirs.
  current().color.setRGB(byte(red), byte(green), byte(blue));
  current().colorMask |= mask;
}

void DwfW3dImporter::visibility(std::uint32_t mask, std::uint32_t value)
{
  current().visibilityMask = mask;
  current().visibilityValues = value;
}

void DwfW3dImporter::matrix(const float values[16])
{
  // The stream's rows are the transposed matrix: its translation lands in the last column.
  OdGeMatrix3d n;
  // values[12], values[13] and values[14] land in entry[0][3], entry[1][3] and entry[2][3].
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) n.entry[r][c] = double(values[c * 4 + r]);
  const OdGeMatrix3d before = current().matrix;
  const OdGeMatrix3d after = before * n;
  OdGeMatrix3d undo;
  if (!before.inverse(undo, 1e-300)) {
    // What the segment held collapsed under its earlier matrix: only later geometry follows.
    current().matrix = after;
    return;
  }
  // The product takes a point back to the segment's own coordinates and out again through the new
  // matrix. With a scale of 2 in force and a shift of 1 in x arriving, a point at 3 stood at 6; it
  // is halved, shifted and doubled to 8. The call also leaves the segment's matrix equal to
  // `after`, even when it holds no entities yet.
  moveSegment(m_current, after * undo);
}

void DwfW3dImporter::moveSegment(int index, const OdGeMatrix3d& by)
{
  std::vector<int> stack = {index};
  // A segment opened here and then included here is listed twice among the children with the same
  // parent; the mark keeps it from moving twice.
  std::vector<bool> seen(m_segments.size(), false);
  while (!stack.empty()) {
    const int s = stack.back();
    stack.pop_back();
    if (seen[size_t(s)]) continue;
    seen[size_t(s)] = true;
    Segment& segment = m_segments[size_t(s)];
    // `by` acts in world coordinates, so it multiplies from the left; the segments within begin
    // with the same parent product and take the same factor.
    segment.matrix = by * segment.matrix;
    for (const OdDbObjectId& id : segment.entities) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get());
      if (!entity.isNull() && entity->transformBy(by) != eOk) ++m_refused;
    }
    // Only the segments opened within it: an included one keeps its own place.
    for (int c : segment.children)
      if (m_segments[size_t(c)].parent == s) stack.push_back(c);
  }
}

void DwfW3dImporter::add(OdDbEntity* entity, std::uint32_t kind, bool inWorld)
{
  Segment& s = current();
  // The defaults come first because they would overwrite the colour set below.
  entity->setDatabaseDefaults(m_db);
  OdDbBlockTableRecordPtr block = s.block.openObject(OdDbObject::kForWrite);
  // The id is kept so that a matrix arriving later can still move the entity.
  s.entities.push_back(block->appendOdDbEntity(entity));
  if (kind & s.colorMask) entity->setColor(s.color);
  // 0 is visible and 1 invisible. A kind outside the visibility mask keeps the default.
  if (kind & s.visibilityMask) entity->setVisibility((kind & s.visibilityValues) ? 0 : 1);
  if (!inWorld) place(entity);
}

void DwfW3dImporter::place(OdDbEntity* entity)
{
  const OdGeMatrix3d& m = current().matrix;
  // An entity that refuses the matrix stays in the block and is counted.
  if (!m.isEqualTo(OdGeMatrix3d()) && entity->transformBy(m) != eOk) {
    ++m_refused;
    m_fault = "an object that cannot take its segment's matrix";
  }
}

void DwfW3dImporter::line(const DwfW3dParser::Point& from, const DwfW3dParser::Point& to)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(w3dPoint(from));
  l->setEndPoint(w3dPoint(to));
  add(l.get(), 0x04);
}

void DwfW3dImporter::polypoint(bool polygon, const std::vector<DwfW3dParser::Point>& points)
{
  if (points.empty()) return;
  OdDb3dPolylinePtr pline = OdDb3dPolyline::createObject();
  // Added empty and unmoved; the vertices follow in the segment's coordinates, and place() then
  // transforms the whole once. Placing it here would leave the later vertices untransformed.
  add(pline.get(), 0x04, true);
  for (const DwfW3dParser::Point& p : points) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(w3dPoint(p));
    pline->appendVertex(v.get());
  }
  place(pline.get());
  if (polygon && points.size() >= 3 && points.size() < 5) {
    OdDbSolidPtr solid = OdDbSolid::createObject();
    // A triangle repeats its last point: for j = 3 the index is min(3, 2) = 2.
    for (size_t j = 0; j < 4; ++j) solid->setPointAt(int(j), w3dPoint(points[std::min(j, points.size() - 1)]));
    add(solid.get(), 0x01);
  }
}

void DwfW3dImporter::circle(char opcode, const DwfW3dParser::Point& start, const DwfW3dParser::Point& middle,
                            const DwfW3dParser::Point& end)
{
  int status = 0;
  OdGeCircArc3d arc;
  arc.set(w3dPoint(start), w3dPoint(middle), w3dPoint(end), status);
  // Three points in a line or coinciding define no circle. This is tested before the opcode, so
  // the straight line stands in for chords and wedges too.
  if (status != 0) {
    line(start, end);
    return;
  }
  if (opcode == 'C') {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(arc.center());
    c->setNormal(arc.normal());
    c->setRadius(arc.radius());
    add(c.get(), 0x04);
  } else if (opcode == 'c') {
    // The circle counts its angles from its reference vector, the arc entity from the x axis of
    // the plane its normal defines; the vector is brought into that plane to find the offset
    // between the two.
    const OdGeVector3d ref = arc.refVec().transformBy(OdGeMatrix3d::worldToPlane(arc.normal()));
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(arc.center());
    a->setNormal(arc.normal());
    a->setRadius(arc.radius());
    // With normal (0,0,1), reference vector (0,1,0) and an end angle of pi/2, the entity runs from
    // pi/2 to pi.
    a->setStartAngle(std::atan2(ref.y, ref.x));
    a->setEndAngle(a->startAngle() + arc.endAng());
    add(a.get(), 0x04);
  }
  // Chords and wedges through three points make nothing.
}

void DwfW3dImporter::ellipse(bool arc, const DwfW3dParser::Point& centre, const DwfW3dParser::Point& major,
                             const DwfW3dParser::Point& minor, float start, float end)
{
  const OdGePoint3d c = w3dPoint(centre);
  // Major and minor arrive as the end points of the axes, so the centre is subtracted to get
  // vectors.
  const OdGeVector3d a = w3dPoint(major) - c, b = w3dPoint(minor) - c;
  OdGeVector3d normal = a.crossProduct(b);
  if (normal.isZeroLength() || a.isZeroLength()) {
    ++m_refused;
    m_fault = "an ellipse without area";
    return;
  }
  normal.normalize();
  // The entity takes a ratio of at most 1; axes of lengths 4 and 2 give 0.5.
  const double ratio = std::min(1.0, b.length() / a.length());
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  try {
    e->set(c, normal, a, ratio, double(start) * kW3dTurn, double(end) * kW3dTurn);
  } catch (const OdError&) {
    ++m_refused;
    return;
  }
  add(e.get(), 0x04);
  if (arc) return;
  // The whole ellipse is filled: a solid hatch that follows it, made where it now stands.
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setNormal(e->normal());
  // The elevation is the plane's distance from the origin along the normal: a centre of (1,2,5)
  // with normal (0,0,1) gives 5. The ellipse was transformed by add(), so these values are already
  // in world coordinates.
  hatch->setElevation(e->center().asVector().dotProduct(e->normal()));
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  add(hatch.get(), 0x01, true);
  hatch->setAssociative(true);
  OdDbObjectIdArray ids;
  ids.append(e->objectId());
  // The ellipse is let go before appendLoop, which reaches it through its id.
  e.release();
  if (hatch->appendLoop(OdDbHatch::kOutermost, ids) != eOk) {
    // The hatch was the last entity added, so its id is the last in the list; it is dropped so
    // that moveSegment does not meet an erased object. The outline stays.
    current().entities.pop_back();
    hatch->erase();
    ++m_refused;
  }
}

void DwfW3dImporter::nurbsCurve(int options, int degree, const std::vector<DwfW3dParser::Point>& points,
                                const std::vector<float>& weights, const std::vector<float>& knots)
{
  OdGePoint3dArray control;
  for (const DwfW3dParser::Point& p : points) control.append(w3dPoint(p));
  const bool rational = (options & 0x01) != 0;
  OdGeDoubleArray w, k;
  if (rational)
    for (float v : weights) w.append(double(v));
  if (!knots.empty()) {
    for (float v : knots) k.append(double(v));
  } else {
    // No knots given: clamped and uniform.
    const int n = int(points.size());
    // For 5 points of degree 3 this makes 9 knots: 0 0 0 0 1 2 2 2 2. The repeated ends make the
    // curve start and finish on its end control points.
    for (int i = 0; i < n + degree + 1; ++i) k.append(double(std::max(0, std::min(i - degree, n - degree))));
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  try {
    spline->setNurbsData(degree, rational, false, false, control, k, w, 1e-10, 1e-9);
  } catch (const OdError&) {
    ++m_refused;
    m_fault = "a NURBS curve whose data do not fit";
    return;
  }
  add(spline.get(), 0x04);
}

void DwfW3dImporter::text(const DwfW3dParser::Point& position, const std::u16string& string)
{
  OdDbTextPtr t = OdDbText::createObject();
  // Added in world coordinates first (the drawing's defaults before the text's own), then moved.
  add(t.get(), 0x10, true);
  // A height of 0 means no size has arrived, and the default height stays. The size is in the
  // segment's units; place() scales it with the matrix.
  if (current().textHeight != 0) t->setHeight(current().textHeight);
  t->setPosition(w3dPoint(position));
  t->setTextString(OdString(string.c_str()));
  place(t.get());
}

void DwfW3dImporter::textFont(const DwfW3dParser::TextFont& f)
{
  DwfFont font;
  // The mask tells which fields the stream carried; the others keep DwfFont's defaults.
  if (f.mask & 0x0001)
    for (unsigned char c : f.names) font.name += char16_t(c);
  // Degrees become 65536ths of a turn: 90 gives 16384, and -90 wraps to 49152.
  if (f.mask & 0x0010) font.rotation = low16(double(f.rotation) / 360.0 * 65536.0);
  // Width is in 1024ths: 1.5 gives 1536.
  if (f.mask & 0x0040) font.widthScale = low16(double(f.widthScale) * 1024.0);
  if (f.mask & 0x0100) font.spacing = low16(double(f.extraSpace) * 1024.0 + 1.0);
  if (f.mask & 0x0800) font.flags |= 0x0008;
  if (f.mask & 0x0400) font.flags |= 0x4000;
  if (f.mask & 0x2000) font.flags |= 0x0010;
  m_styles->setCurrentFont(font);
  // Segments opened after this inherit the size; those already made keep their own.
  if (f.mask & 0x0002) current().textHeight = f.size;
}

void DwfW3dImporter::camera(bool named, const DwfW3dParser::Camera& c)
{
  // The view direction points from the target to the camera: a camera at (0,0,10) aimed at the
  // origin gives (0,0,10).
  const OdGeVector3d direction = w3dPoint(c.position) - w3dPoint(c.target);
  const OdGeVector3d up(c.up.x, c.up.y, c.up.z);
  // A camera on its target or without an up vector across its direction shows no view.
  if (direction.isZeroLength() || up.isZeroLength() || up.isParallelTo(direction)) {
    ++m_refused;
    m_fault = "a camera without a direction or an up vector";
    return;
  }
  OdDbObjectPtr record;
  // A camera, and the view named "default" (the one a viewer starts with), set the active
  // viewport; every other named view is a view record.
  if (!named || c.name == "default") {
    record = m_db->activeViewportId().openObject(OdDbObject::kForWrite);
  } else {
    OdString name;
    for (unsigned char ch : c.name) name += OdChar(ch);
    OdDbSymbolTablePtr views = m_db->getViewTableId().openObject(OdDbObject::kForWrite);
    // A view already in the table is reused, so a later camera of the same name replaces its
    // settings; a missing one is made below.
    record = views->getAt(name).openObject(OdDbObject::kForWrite);
    if (record.isNull()) {
      OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
      view->setName(name);
      views->add(view.get());
      record = view;
    }
  }
  OdAbstractViewPEPtr pe = record.isNull() ? OdAbstractViewPEPtr() : OdAbstractViewPE::castFrom(record.get());
  if (pe.isNull()) return;
  // The camera's points go in as read, without the segment's matrix. Projection 1 is passed on as
  // perspective.
  pe->setView(record.get(), w3dPoint(c.target), direction, up, c.fieldWidth, c.fieldHeight, c.projection == 1,
              OdGeVector2d(0, 0));
}

void DwfW3dImporter::shell(const std::vector<DwfW3dParser::Point>& points, const std::vector<std::int32_t>& faces)
{
  // Face records number the points from 1 in 16 bits.
  if (points.empty() || points.size() > 32767) {
    ++m_refused;
    m_fault = points.empty() ? "a shell without points" : "a shell of more points than a polyface mesh numbers";
    return;
  }
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  // Added before its vertices and faces, as the polyline is, and transformed at the end once they
  // are in.
  add(mesh.get(), 0x01, true);
  std::vector<OdGePoint3d> p;
  for (const DwfW3dParser::Point& q : points) {
    p.push_back(w3dPoint(q));
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(p.back());
    mesh->appendVertex(v.get());
  }
  const auto valid = [&](size_t from, size_t n) {
    // The length is tested before the loop, so a count that runs past the end of the list is
    // refused without reading there.
    if (from + n > faces.size()) return false;
    for (size_t i = from; i < from + n; ++i)
      if (faces[i] < 0 || size_t(faces[i]) >= p.size()) return false;
    return true;
  };
  const auto record = [&](const std::int32_t* numbers, size_t n) {
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    for (size_t j = 0; j < n; ++j) face->setVertexAt(OdUInt16(j), OdInt16(numbers[j] + 1));
    mesh->appendFaceRecord(face.get());
  };
  // A face cut into triangles has its points within the tessellator's reach: its grid numbers
  // cells in int, which a point farther out (or not finite) would pass.
  const auto reachable = [&](size_t from, size_t n) {
    for (size_t i = from; i < from + n; ++i) {
      // valid() must have passed first, since the indices are used unchecked here. The negated
      // comparison also turns away NaN.
      const OdGePoint3d& q = p[size_t(faces[i])];
      for (double c : {q.x, q.y, q.z})
        if (!(std::fabs(c) <= kTessellatorReach)) return false;
    }
    return true;
  };
  // The list is a run of counts with their 0-based indices, a negative count being a hole of the
  // face before it: 4 0 1 2 3 -3 4 5 6 is a quadrilateral with a triangular hole.
  size_t at = 0;
  unsigned badFaces = 0, farFaces = 0;
  while (at < faces.size()) {
    const std::int32_t n = faces[at];
    // The count is widened before it is negated, because the lowest 32-bit value has no positive
    // counterpart. A count of 0 moves on by one entry, -3 by four.
    if (n <= 0) {
      // A hole with no face before it: passed over.
      at += size_t(-std::int64_t(n)) + 1;
      ++badFaces;
      continue;
    }
    const size_t outer = at + 1;
    // This may pass the end of the list; valid() then fails and the outer loop stops.
    size_t next = outer + size_t(n);
    std::vector<std::pair<size_t, size_t>> holes;
    while (next < faces.size() && faces[next] < 0) {
      holes.emplace_back(next + 1, size_t(-std::int64_t(faces[next])));
      next += holes.back().second + 1;
    }
    bool ok = n >= 3 && valid(outer, size_t(n));
    for (const auto& h : holes) ok = ok && valid(h.first, h.second);
    if (!ok) {
      ++badFaces;
    } else if (n <= 4 && holes.empty()) {
      record(&faces[outer], size_t(n));
    } else if (!reachable(outer, size_t(n)) ||
               std::any_of(holes.begin(), holes.end(), [&](const auto& h) { return !reachable(h.first, h.second); })) {
      ++farFaces;
    } else {
      // Cut into triangles in the face's plane.
      std::vector<OdGePoint3d> ring;
      for (size_t i = outer; i < outer + size_t(n); ++i) ring.push_back(p[size_t(faces[i])]);
      // The normal is summed over the whole ring, so collinear first points do not spoil it; a
      // zero result means a face without area.
      const OdGeVector3d normal = odGeNewellNormal(ring.size(), [&](size_t i) -> const OdGePoint3d& { return ring[i]; });
      if (normal.isZeroLength()) {
        ++badFaces;
      } else {
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal.normal());
        std::vector<OdGePoint2d> flat;
        std::vector<std::int32_t> index;
        const auto loop = [&](size_t from, size_t count, OdGeTess2::MemoryHolder& holder) {
          OdGeTess2::Contour* c = OdGeTess2::Contour::createContour(nullptr, true, &holder);
          for (size_t i = from; i < from + count; ++i) {
            // Flattening serves the tessellator alone: the triangles use the shell's own points,
            // so a slightly bent face keeps its shape.
            const OdGePoint3d q = p[size_t(faces[i])].transformBy(toPlane);
            // flat and index grow together: vertex k of the tessellator lies at flat[k] and is
            // shell point index[k].
            c->addVertex(OdInt32(flat.size()), 0);
            flat.emplace_back(q.x, q.y);
            index.push_back(faces[i]);
          }
          return c;
        };
        size_t total = size_t(n);
        for (const auto& h : holes) total += h.second;
        flat.reserve(total);
        OdGeTess2::OptimizedHolder holder(OdInt32(3 * total + 8), OdInt32(2 * holes.size() + 8));
        OdGeTess2::Contour* first = loop(outer, size_t(n), holder);
        OdGeTess2::Contour* last = first;
        for (const auto& h : holes) last = last->next = loop(h.first, h.second, holder);
        // Set after the loops have filled flat, when its storage no longer moves.
        for (OdGeTess2::Contour* c = first; c; c = c->next) c->points = flat.data();
        for (OdGeTess2::Contour* c = first->tessellate(0, -1.0); c; c = c->next) {
          if (!c->head || c->vertexCount() < 3) continue;
          const OdGeTess2::Vertex* a0 = c->head;
          // A resulting contour is a ring, cut as a fan from its first vertex: a0 v1 v2 v3 gives
          // (a0,v1,v2) and (a0,v2,v3).
          for (const OdGeTess2::Vertex* v = a0->next; v->next != a0; v = v->next) {
            const std::int32_t tri[3] = {index[size_t(a0->index)], index[size_t(v->index)], index[size_t(v->next->index)]};
            record(tri, 3);
          }
        }
      }
    }
    // Reached for refused faces too, so the faces after them are still read.
    at = next;
  }
  if (badFaces) {
    // One refusal for the shell, however many faces failed; the message gives their number.
    ++m_refused;
    m_fault = std::to_string(badFaces) + " shell face(s) with indices outside the shell";
  }
  if (farFaces) {
    ++m_refused;
    m_fault = std::to_string(farFaces) + " shell face(s) of more than four points reaching beyond 1e15 (too far out to "
              "be cut into triangles)";
  }
  place(mesh.get());
}
