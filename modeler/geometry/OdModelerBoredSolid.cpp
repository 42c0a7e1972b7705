// A solid of planes less a round cylinder through two of its faces: the solid's records as the
// solid writer makes them, a hole loop added to each face the cylinder passes, and the bore's
// face with its two circle edges, each shared by a hole and the bore.
#include "modeler/geometry/OdModelerBoredSolid.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include "modeler/geometry/OdAcisBodyTransform.h"

// Bores a round hole through a solid of planes by editing its SAT records as text, rather than by
// a general boolean. The placement is checked first: each polygon is projected along the
// cylinder's axis and its distance to the axis compared with the radius, then solid angles confirm
// that the cylinder starts outside and has material between its two crossings. The plain solid is
// then written out, and the two pierced faces are found again among its records by plane. New
// records go only at the end, because a reference is a record's place in the text, and a few old
// links are redirected to them.
bool odPolyhedronEncloses(const std::vector<OdPolyPolygon>& boundary, const OdGePoint3d& point)
{
  double solidAngle = 0.0;
  for (const OdPolyPolygon& polygon : boundary)
    for (size_t i = 1; i + 1 < polygon.points.size(); ++i) {
      const OdGeVector3d u = polygon.points[0] - point, v = polygon.points[i] - point, w = polygon.points[i + 1] - point;
      const double lu = u.length(), lv = v.length(), lw = w.length();
      // The tangent of half a triangle's solid angle is the triple product over this sum. The sum
      // turns negative for a triangle seen under more than a half turn, which atan2 handles and a
      // plain quotient would not.
      const double below = lu * lv * lw + u.dotProduct(v) * lw + u.dotProduct(w) * lv + v.dotProduct(w) * lu;
      solidAngle += 2.0 * std::atan2(u.dotProduct(v.crossProduct(w)), below);
    }
  // The total is near 4 pi inside and near 0 outside, so 2 pi splits them. The absolute value lets
  // the polygons face all out or all in, but not a mixture.
  return std::fabs(solidAngle) > 2.0 * 3.14159265358979323846;
}

double odDistanceToConvexPolygon(const std::vector<OdGePoint2d>& polygon)
{
  double nearest = -1.0, area = 0.0;
  bool left = true, right = true;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const OdGeVector2d p = polygon[i].asVector(), q = polygon[(i + 1) % n].asVector(), d = q - p;
    const double length2 = d.dotProduct(d);
    // The foot of the perpendicular is held to the edge. An edge of no length, such as clipping
    // can leave, counts as its first corner instead of dividing by zero.
    const double t = length2 > 0.0 ? std::min(1.0, std::max(0.0, -p.dotProduct(d) / length2)) : 0.0;
    const double distance = (p + d * t).length();
    if (nearest < 0.0 || distance < nearest) nearest = distance;
    const double turn = p.x * q.y - p.y * q.x;
    area += turn;
    left = left && turn >= 0.0;
    right = right && turn <= 0.0;
  }
  // The origin is inside when no edge turns the other way about it. The area test keeps out a
  // polygon seen edge-on in line with the origin, whose turns are all zero. The square from (1,-1)
  // to (3,1) has turns 2, 6, 2 and -2, so its nearest distance, 1, is returned. No corners at all
  // give -1.
  return (left || right) && area != 0.0 ? 0.0 : nearest;
}

std::vector<OdGePoint3d> odPolygonBetweenPlanes(const std::vector<OdGePoint3d>& polygon, const OdGePoint3d& origin,
                                                const OdGeVector3d& axis, double low, double high)
{
  std::vector<OdGePoint3d> piece = polygon;
  for (const double bound : {low, high}) {
    const bool below = bound == low;
    std::vector<OdGePoint3d> kept;
    for (size_t k = 0; k < piece.size(); ++k) {
      const OdGePoint3d& a = piece[k];
      const OdGePoint3d& b = piece[(k + 1) % piece.size()];
      const double ha = (a - origin).dotProduct(axis) - bound, hb = (b - origin).dotProduct(axis) - bound;
      // A corner on the bound counts as inside, so a polygon lying in a bounding plane is kept.
      const bool inA = below ? ha >= 0.0 : ha <= 0.0, inB = below ? hb >= 0.0 : hb <= 0.0;
      if (inA) kept.push_back(a);
      // One height is inside and the other strictly outside, so the divisor is never zero. Heights
      // -1 and 3 over the bound give -1 / -4, a quarter of the way from a to b.
      if (inA != inB) kept.push_back(a + (b - a) * (ha / (ha - hb)));
    }
    piece.swap(kept);
    if (piece.empty()) break;
  }
  return piece;
}

namespace
{
// The fields of a record line.
std::vector<std::string> fieldsOf(const std::string& line)
{
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

std::string lineOf(const std::vector<std::string>& fields)
{
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : " ") + field;
  return line;
}

// The record a reference field names; -1 for none.
long referenced(const std::string& field) { return field.size() > 1 && field[0] == '$' ? std::stol(field.substr(1)) : -1; }
}  // namespace

bool odModelerBoredSolidSat(const std::vector<OdPolyPolygon>& boundary, double tolerance, const OdGePoint3d& base,
                            const OdGePoint3d& top, double radius, std::string& sat, std::string& reason)
{
  const double height = base.distanceTo(top);
  // Each crossing must lie more than the tolerance from both ends, which a height of twice the
  // tolerance cannot allow. The negated comparisons also turn down NaN.
  if (!(height > 2.0 * tolerance) || !(radius > tolerance)) {
    reason = "the cylinder has no size";
    return false;
  }
  const OdGeVector3d axis = (top - base) / height;
  // Two unit vectors across the axis, so distances measured in their plane are true distances from
  // the axis.
  const OdGeVector3d e1 = axis.perpVector().normal(), e2 = axis.crossProduct(e1);
  const auto across = [&](const std::vector<OdGePoint3d>& points) {
    std::vector<OdGePoint2d> flat;
    for (const OdGePoint3d& p : points) flat.emplace_back((p - base).dotProduct(e1), (p - base).dotProduct(e2));
    return odDistanceToConvexPolygon(flat);
  };
  // The heights of the faces across the axis that the cylinder passes; every other polygon clear
  // of it by the tolerance.
  std::vector<double> heights;
  for (const OdPolyPolygon& polygon : boundary) {
    if (polygon.points.size() < 3) continue;
    const double crossing = polygon.plane.normal.dotProduct(axis);
    // Facing either way along the axis will do. A face tilted by more than this goes to the side
    // test below, and is refused if the cylinder reaches it.
    if (std::fabs(std::fabs(crossing) - 1.0) <= 1e-12) {
      const double h = (polygon.points[0] - base).dotProduct(axis);
      if (h < -tolerance || h > height + tolerance) continue;
      const double distance = across(polygon.points);
      if (distance >= radius + tolerance) continue;
      // A face overlapped only in part passes here. The face that adjoins it at the crossed edge
      // comes as near to the axis, and the side test refuses that one.
      if (distance > radius - tolerance || h <= tolerance || h >= height - tolerance) {
        reason = "the cylinder touches a face or ends on one";
        return false;
      }
      // Polygons of one plane give one height, so a face handed over in several pieces is not
      // counted as several crossings.
      if (std::none_of(heights.begin(), heights.end(), [&](double other) { return std::fabs(other - h) <= tolerance; }))
        heights.push_back(h);
      continue;
    }
    // The polygon's part along the cylinder.
    const std::vector<OdGePoint3d> piece = odPolygonBetweenPlanes(polygon.points, base, axis, -tolerance, height + tolerance);
    // The test for an empty piece must come first: the distance of no corners is -1, which would
    // read as a hit.
    if (!piece.empty() && across(piece) < radius + tolerance) {
      reason = "the cylinder meets a face along its side";
      return false;
    }
  }
  std::sort(heights.begin(), heights.end());
  // Four crossings, as through two separate walls, are refused. The count is tested first because
  // the midpoint needs both heights: 2 and 10 put it at 6.
  if (heights.size() != 2 || odPolyhedronEncloses(boundary, base) ||
      !odPolyhedronEncloses(boundary, base + axis * (0.5 * (heights[0] + heights[1])))) {
    reason = "the cylinder does not run through the solid from one face to another";
    return false;
  }
  std::string solid;
  // Written to a local string, so that the caller's text is replaced only on success.
  if (!odPolyhedralSolidSat(boundary, tolerance, solid, reason)) return false;
  // The records, one a line after the three lines of the header.
  std::vector<std::string> lines;
  std::istringstream in(solid);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const size_t head = 3;
  if (lines.size() < head + 2 || lines.back() != "End-of-ACIS-data") {
    reason = "the solid's records are not as written";
    return false;
  }
  lines.pop_back();
  const size_t first = lines.size() - head;  // the number of the first record added
  // The face across the axis at each height, its last loop and its shell.
  long faces[2] = {-1, -1}, lastLoops[2] = {-1, -1}, shell = -1;
  // A record's number is its line less the header. Field 5 of a face is its first loop, 6 its
  // shell and 8 its surface; a plane has its root in fields 4 to 6 and its normal in 7 to 9.
  for (size_t r = 0; r < first; ++r) {
    const std::vector<std::string> face = fieldsOf(lines[head + r]);
    if (face.size() < 9 || face[0] != "face") continue;
    const long surface = referenced(face[8]);
    if (surface < 0 || size_t(surface) >= first) continue;
    const std::vector<std::string> plane = fieldsOf(lines[head + size_t(surface)]);
    if (plane.size() < 10 || plane[0] != "plane-surface") continue;
    const OdGePoint3d root(std::stod(plane[4]), std::stod(plane[5]), std::stod(plane[6]));
    const OdGeVector3d normal(std::stod(plane[7]), std::stod(plane[8]), std::stod(plane[9]));
    if (std::fabs(std::fabs(normal.normal().dotProduct(axis)) - 1.0) > 1e-12) continue;
    for (int k = 0; k < 2; ++k) {
      if (std::fabs((root - base).dotProduct(axis) - heights[size_t(k)]) > tolerance) continue;
      // The plane alone cannot tell which of several faces the cylinder passes, so a second face
      // in it is refused even when the cylinder misses that one.
      if (faces[k] >= 0) {
        reason = "the cylinder passes a plane of several faces";
        return false;
      }
      faces[k] = long(r);
      shell = referenced(face[6]);
      long loop = referenced(face[5]);
      // Follows field 4, the next loop, to the end of the list, where the hole's loop will be
      // hung. The step count ends the walk if the links run in a ring.
      for (size_t steps = 0; loop >= 0 && size_t(loop) < first && steps < first; ++steps) {
        lastLoops[k] = loop;
        loop = referenced(fieldsOf(lines[head + size_t(loop)])[4]);
      }
    }
  }
  if (faces[0] < 0 || faces[1] < 0 || lastLoops[0] < 0 || lastLoops[1] < 0 || shell < 0 || size_t(shell) >= first) {
    reason = "the solid's faces across the cylinder are not found";
    return false;
  }
  // With 100 records written, ref(12) names record 112. The records below must be added in exactly
  // the order of these numbers.
  const auto ref = [&](size_t k) { return odSatRef(first + k); };
  // Added: 0 the bore's face (facing the axis), 1 its cylinder, 2 and 3 its loops, 4 and 5 its
  // coedges, 6 and 7 the holes' coedges, 8 to 11 the two edges and their circles, 12 and 13 the
  // holes' loops, 14 to 17 the vertices and their points. The lower circle runs counter-clockwise
  // about the axis, as the lower hole does; the bore runs along each circle against its hole.
  const OdGePoint3d ends[2] = {base + axis * heights[0], base + axis * heights[1]};
  // Both circles start at this offset from their centres, and the vertices are placed there too.
  const OdGeVector3d major = e1 * radius;
  std::vector<std::string> shellFields = fieldsOf(lines[head + size_t(shell)]);
  // The bore's face goes to the front of the shell's list, so the old first face is kept to become
  // its next.
  const std::string firstFace = shellFields[6];
  shellFields[6] = ref(0);
  lines[head + size_t(shell)] = lineOf(shellFields);
  for (int k = 0; k < 2; ++k) {
    std::vector<std::string> loop = fieldsOf(lines[head + size_t(lastLoops[k])]);
    loop[4] = ref(12 + size_t(k));
    lines[head + size_t(lastLoops[k])] = lineOf(loop);
  }
  // The cylinder's own normal points away from the axis, into the material; reversed turns the
  // face towards the hollow.
  lines.push_back("face $-1 -1 $-1 " + firstFace + " " + ref(2) + " " + odSatRef(size_t(shell)) + " $-1 " + ref(1) + " reversed single #");
  // A cone whose half angle has sine 0 and cosine 1 is a cylinder.
  lines.push_back("cone-surface $-1 -1 $-1 " + odSatTriple(ends[0]) + " " + odSatTriple(axis) + " " + odSatTriple(major) + " 1 I I 0 1 " +
                  odSatNumber(radius) + " forward I I I I #");
  lines.push_back("loop $-1 -1 $-1 " + ref(3) + " " + ref(4) + " " + ref(0) + " #");
  lines.push_back("loop $-1 -1 $-1 $-1 " + ref(5) + " " + ref(0) + " #");
  // One closed edge makes a whole loop, so each coedge is its own next and previous. Partners name
  // each other and share an edge in opposite senses: 4 with 6 on edge 8, 5 with 7 on edge 10.
  lines.push_back("coedge $-1 -1 $-1 " + ref(4) + " " + ref(4) + " " + ref(6) + " " + ref(8) + " reversed " + ref(2) + " $-1 #");
  lines.push_back("coedge $-1 -1 $-1 " + ref(5) + " " + ref(5) + " " + ref(7) + " " + ref(10) + " forward " + ref(3) + " $-1 #");
  lines.push_back("coedge $-1 -1 $-1 " + ref(6) + " " + ref(6) + " " + ref(4) + " " + ref(8) + " forward " + ref(12) + " $-1 #");
  lines.push_back("coedge $-1 -1 $-1 " + ref(7) + " " + ref(7) + " " + ref(5) + " " + ref(10) + " reversed " + ref(13) + " $-1 #");
  for (int k = 0; k < 2; ++k) {
    // For the upper circle, k = 1, this gives coedge 5, vertex 16 and curve 11, for edge 10. Each
    // edge is followed at once by its circle, which keeps the numbers in step.
    const size_t coedge = 4 + size_t(k), vertex = 14 + 2 * size_t(k);
    // The edge begins and ends at the same vertex, over a full turn of the circle.
    lines.push_back("edge $-1 -1 $-1 " + ref(vertex) + " 0 " + ref(vertex) + " 6.2831853071795862 " + ref(coedge) + " " +
                    ref(9 + 2 * size_t(k)) + " forward @7 unknown #");
    lines.push_back("ellipse-curve $-1 -1 $-1 " + odSatTriple(ends[k]) + " " + odSatTriple(axis) + " " + odSatTriple(major) + " 1 I I #");
  }
  for (int k = 0; k < 2; ++k)
    lines.push_back("loop $-1 -1 $-1 $-1 " + ref(6 + size_t(k)) + " " + odSatRef(size_t(faces[k])) + " #");
  for (int k = 0; k < 2; ++k) {
    lines.push_back("vertex $-1 -1 $-1 " + ref(8 + 2 * size_t(k)) + " " + ref(15 + 2 * size_t(k)) + " #");
    // The point where the circle's parameter is 0, so that it agrees with the edge's start and
    // end.
    lines.push_back("point $-1 -1 $-1 " + odSatTriple(ends[k] + major) + " #");
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  out += "End-of-ACIS-data\n";
  sat.swap(out);
  return true;
}
