// The File's geometry queries: curve, surface and transform records read into values.
#include <cmath>
#include <cstring>
#include <vector>
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisSplineDefinition.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

namespace {

// One field of a record as read: its values, and whether the record's version has it.
struct FieldValue
{
  // False for a field that the record's version lacks; the values then keep their defaults, so
  // callers test this before using a field that came in later.
  bool present = false;
  double xyz[3] = {0, 0, 0};
  double real = 0;
  bool logical = false;
  bool bounded = false;
};

// The fields of the record's layout, read in order.
bool readFields(const File& file, const Entity& e, std::vector<FieldValue>& values)
{
  int count = 0;
  const FieldSpec* fields = RecordLayout::fields(e, &count);
  if (!fields) return false;
  // There is one entry per field of the layout, absent ones included. Callers can therefore use
  // fixed indices such as f[3] whatever the version.
  values.assign(std::size_t(count), FieldValue());
  const std::int32_t v = file.version();
  try {
    FieldCursor f(file, e);
    f.skipHead();
    for (int i = 0; i < count; ++i) {
      const FieldSpec& spec = fields[i];
      // A field the record does not hold is passed over without moving the cursor, as no token
      // stands for it. Reading it would shift all the fields after it.
      if (v < spec.since || (spec.type == FieldSpec::kCountedLong && !file.readWithGeometryCounts())) continue;
      FieldValue& value = values[std::size_t(i)];
      value.present = true;
      switch (spec.type) {
        case FieldSpec::kRef: f.ref(spec.what); break;
        case FieldSpec::kLong: case FieldSpec::kEndNumber: case FieldSpec::kToleranceMark: case FieldSpec::kCountedLong:
          value.real = f.integer(spec.what);
          break;
        case FieldSpec::kTolerance: case FieldSpec::kToleranceCopy: value.real = f.real(spec.what); break;
        case FieldSpec::kLong64: value.real = double(f.integer64(spec.what)); break;
        case FieldSpec::kReal: value.real = f.real(spec.what); break;
        case FieldSpec::kLogical: value.logical = f.logical(spec.trueName, spec.falseName, spec.what); break;
        case FieldSpec::kSense:
          // Before version 202 a sense is stored as an integer, where anything but zero means
          // true.
          value.logical = v < 202 ? f.integer(spec.what) != 0 : f.logical(spec.trueName, spec.falseName, spec.what);
          break;
        case FieldSpec::kString: f.string(spec.what); break;
        case FieldSpec::kPosition: case FieldSpec::kVector: f.position(value.xyz, spec.what); break;
        case FieldSpec::kInterval: value.bounded = f.bound(&value.real, v, spec.what); break;
        case FieldSpec::kEnum: value.real = f.enumeration(spec.enumNames, v, spec.what); break;
        case FieldSpec::kRefinement: case FieldSpec::kLongList: case FieldSpec::kPositionList: case FieldSpec::kSurfaceDefinition: case FieldSpec::kTagOrigin:
        case FieldSpec::kVertedges: case FieldSpec::kShader: case FieldSpec::kRenderTransform:
          // Nothing of these fields is kept, but the cursor must still pass them to stand at the
          // next field.
          skipCompoundField(f, spec, v);
          break;
      }
    }
  } catch (const ABException&) {
    // The reader read these fields once already; a record that does not read again is not
    // evaluated.
    return false;
  }
  return true;
}

// A unit vector perpendicular to the unit vector n.
void perpendicular(const double n[3], double out[3])
{
  // The axis least along n, made perpendicular.
  const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
  double axis[3] = {0, 0, 0};
  // On a tie x is taken before y and y before z. For n = (0, 0, 1) this picks x, and the result is
  // (1, 0, 0). The smallest part of a unit vector is at most about 0.58, so what is left after the
  // projection is never close to zero.
  axis[ax <= ay && ax <= az ? 0 : ay <= az ? 1 : 2] = 1;
  const double along = vectormath::dot(axis, n);
  double p[3] = {axis[0] - along * n[0], axis[1] - along * n[1], axis[2] - along * n[2]};
  vectormath::unit(p, out);
}

// A reference (u) axis along the normal (or none) gives no surface: one perpendicular to the
// normal, of the same length (1 for none), is taken instead.
void soundReferenceAxis(SurfaceGeometry& s)
{
  double across[3];
  vectormath::cross(s.normal, s.uAxis, across);
  const double size = vectormath::length(s.uAxis);
  // With a unit normal, the length of the cross product is the axis length times the sine of the
  // angle between them, so the test does not depend on size. A zero axis gives 0 against 0 and is
  // replaced too; a length that is not finite is left alone.
  if (!std::isfinite(size) || vectormath::length(across) > 1e-9 * size) return;
  perpendicular(s.normal, s.uAxis);
  // The length is put back because a cone keeps its base size in this axis. With normal (0, 0, 1),
  // an axis of (0, 0, 5) becomes (5, 0, 0).
  for (double& c : s.uAxis) c *= size > 0 ? size : 1;
}

// The base ellipse of a cone is circular when its ratio is 1 within 1e-8.
bool circular(double ratio) { return std::fabs(std::fabs(ratio) - 1) <= 1e-8; }

}  // namespace

// Reads just far enough into the attribute to get its next reference. The end of the chain, a
// record of another kind, one without tokens and one that does not read all give null, so a walk
// over the chain simply stops there.
const Entity* File::nextAttribute(const Entity* attribute) const
{
  if (!attribute || attribute->kind != RecordKind::kAttrib || attribute->tokenBegin == attribute->tokenEnd) return nullptr;
  try {
    FieldCursor f(*this, *attribute);
    f.ref("attribute");
    if (m_version >= 700) f.integer("history number");
    const std::int32_t next = f.ref("next attribute");
    return next >= 0 && std::size_t(next) < m_byReadNumber.size() ? m_byReadNumber[std::size_t(next)] : nullptr;
  } catch (const ABException&) {
    return nullptr;
  }
}

// Returns the first attribute in the chain with this key, or null. One with an unknown prefix does
// not match even if its key is the same.
const Entity* File::findAttribute(const Entity* owner, const char* registryKey) const
{
  // The chain is walked at most once round (a damaged chain may come back).
  std::size_t steps = 0;
  for (const Entity* a = firstAttribute(owner); a && steps <= m_entities.size(); a = nextAttribute(a), ++steps)
    if (std::strcmp(a->registryKey, registryKey) == 0 && a->unknownPrefix.empty()) return a;
  return nullptr;
}

// Collects the plain integer, real and enumeration fields in layout order. Tolerances, bounds and
// 64-bit integers are left out. Absent fields leave no gap, so the place of a number in the list
// can differ between versions.
bool File::recordNumbers(const Entity* record, std::vector<double>& numbers) const
{
  numbers.clear();
  std::vector<FieldValue> f;
  int count = 0;
  const FieldSpec* fields = record ? RecordLayout::fields(*record, &count) : nullptr;
  if (!fields || !readFields(*this, *record, f)) return false;
  for (int i = 0; i < count; ++i) {
    const FieldSpec::Type type = fields[i].type;
    if (f[std::size_t(i)].present && (type == FieldSpec::kLong || type == FieldSpec::kReal || type == FieldSpec::kEnum))
      numbers.push_back(f[std::size_t(i)].real);
  }
  return true;
}

// Returns false only for a null record. A record that cannot be expressed still gives true, with
// out.kind left at its default, so callers have to look at the kind as well as the result.
bool File::curveGeometry(const Entity* curve, CurveGeometry& out) const
{
  out = CurveGeometry();
  if (!curve) return false;
  // Only the kind is reported for an intcurve; no values are filled in here.
  if (curve->kind == RecordKind::kIntcurve) {
    out.kind = CurveGeometry::kNurbs;
    return true;
  }
  if (recordCategory(curve->kind) != RecordCategory::kCurve) return true;
  std::vector<FieldValue> f;
  if ((curve->kind != RecordKind::kStraight && curve->kind != RecordKind::kEllipse) || !readFields(*this, *curve, f)) return true;
  vectormath::copy(f[0].xyz, out.origin);
  if (curve->kind == RecordKind::kStraight) {
    vectormath::copy(f[1].xyz, out.direction);
    // A zero direction gives no line, so the kind stays unset. Any other direction is passed on
    // with its length, not made a unit vector.
    if (vectormath::dot(out.direction, out.direction) == 0) return true;
    out.kind = CurveGeometry::kLineSegment;
  } else {
    // The normal is taken as given (unit), the minor axis made from it and the major axis.
    if (!vectormath::unit(f[1].xyz, out.normal) || vectormath::dot(f[2].xyz, f[2].xyz) == 0) return true;
    // The major axis keeps its length, which is the major radius; the ratio gives the minor radius
    // from it. For an axis of length 4 and a ratio of 0.5 the minor radius is 2.
    vectormath::copy(f[2].xyz, out.majorAxis);
    out.ratio = f[3].real;
    out.kind = CurveGeometry::kEllipticalArc;
    out.start = 0;
    // The range is one full turn, from 0 to two pi, and is not taken from the record's fields.
    out.end = 6.283185307179586;
  }
  return true;
}

// Returns false only for null or for a record that is not a surface. As with curves, a surface
// that cannot be expressed gives true with its kind left at the default.
bool File::surfaceGeometry(const Entity* surface, SurfaceGeometry& out) const
{
  out = SurfaceGeometry();
  if (!surface || recordCategory(surface->kind) != RecordCategory::kSurface) return false;
  // The reading is a lambda so that its many early returns all lead to the check of the reference
  // axis below.
  const auto read = [&]() {
    if (surface->kind == RecordKind::kSpline) {
      BsplineSurface shape;
      if (BsplineSurface::ofSpline(*this, *surface, shape, &out.reversed)) out.kind = SurfaceGeometry::kNurbs;
      return true;
    }
    std::vector<FieldValue> f;
    if (!readFields(*this, *surface, f)) return true;
    vectormath::copy(f[0].xyz, out.origin);
    switch (surface->kind) {
      case RecordKind::kPlane:
        if (!vectormath::unit(f[1].xyz, out.normal)) return true;
        // An axis that is absent or of zero length is replaced by one perpendicular to the normal.
        if (!f[2].present || !vectormath::unit(f[2].xyz, out.uAxis)) perpendicular(out.normal, out.uAxis);
        out.reverseV = f[3].present && f[3].logical;
        out.kind = SurfaceGeometry::kPlane;
        return true;
      case RecordKind::kCone: {
        if (!vectormath::unit(f[1].xyz, out.normal) || vectormath::dot(f[2].xyz, f[2].xyz) == 0) return true;
        out.ratio = f[3].real;
        out.sine = f[6].real;
        out.cosine = f[7].real;
        // Where the version has no such field, the scale is the length of the major axis: (3, 4,
        // 0) gives 5.
        out.scale = f[8].present ? f[8].real : std::sqrt(vectormath::dot(f[2].xyz, f[2].xyz));
        out.reversed = f[9].present && f[9].logical;
        // A cosine near zero means the cone has opened out flat, so it is handed out as a plane,
        // and its axis is made a unit vector as for other planes.
        if (std::fabs(out.cosine) <= 1e-8) {
          out.kind = SurfaceGeometry::kPlane;
          vectormath::unit(f[2].xyz, out.uAxis);
          return true;
        }
        vectormath::copy(f[2].xyz, out.uAxis);
        const bool round = circular(out.ratio);
        // A sine near zero means the sides do not slope, which makes a cylinder. With sine 0 and
        // cosine 1, a ratio of 1 gives a cylinder and a ratio of 0.5 an elliptical one.
        if (std::fabs(out.sine) > 1e-8)
          out.kind = round ? SurfaceGeometry::kCone : SurfaceGeometry::kEllipticalCone;
        else
          out.kind = round ? SurfaceGeometry::kCylinder : SurfaceGeometry::kEllipticalCylinder;
        return true;
      }
      case RecordKind::kSphere:
        out.radius = f[1].real;
        if (f[2].present) {
          if (!vectormath::unit(f[2].xyz, out.uAxis) || !vectormath::unit(f[3].xyz, out.normal)) return true;
          out.reverseV = f[4].logical;
        } else {
          // A version without these axes gets fixed ones, with x as the reference and y as the
          // pole.
          const double reference[3] = {1, 0, 0}, north[3] = {0, 1, 0};
          vectormath::copy(reference, out.uAxis);
          vectormath::copy(north, out.normal);
        }
        out.kind = SurfaceGeometry::kSphere;
        return true;
      case RecordKind::kTorus:
        if (!vectormath::unit(f[1].xyz, out.normal)) return true;
        out.majorRadius = f[2].real;
        out.minorRadius = f[3].real;
        if (!f[4].present || !vectormath::unit(f[4].xyz, out.uAxis)) perpendicular(out.normal, out.uAxis);
        out.reverseV = f[5].present && f[5].logical;
        out.kind = SurfaceGeometry::kTorus;
        return true;
      default: return true;
    }
  };
  const bool known = read();
  // Only the surfaces described by a normal and an axis are checked. For the other two kinds those
  // values need not have been set.
  if (out.kind != SurfaceGeometry::kExternal && out.kind != SurfaceGeometry::kNurbs) soundReferenceAxis(out);
  return known;
}

// Fills a 4 by 4 matrix row by row, for points taken as columns. With unit axes, a scale of 2 and
// a translation of (5, 6, 7), the first row is 2, 0, 0, 5. The translation itself is not scaled.
// On false the matrix is left untouched.
bool File::transformMatrix(const Entity* transform, double matrix[16]) const
{
  std::vector<FieldValue> f;
  if (!transform || transform->kind != RecordKind::kTransform || !readFields(*this, *transform, f)) return false;
  // The axes and the translation are the columns; the scale multiplies the axes.
  const double scale = f[4].real;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) matrix[4 * row + column] = f[std::size_t(column)].xyz[row] * scale;
    matrix[4 * row + 3] = f[3].xyz[row];
  }
  matrix[12] = matrix[13] = matrix[14] = 0;
  matrix[15] = 1;
  return true;
}

}  // namespace ACIS
