// Writing a File in a version or format other than the one it was read in: every record of a
// class whose fields the model lists is written field by field for the target version (fields
// the target lacks are left out, fields it adds get their values: computed edge parameters and
// vertex end numbers, "unknown" convexity, empty references); the header is made for the
// target; other records travel as their tokens only where their form cannot differ.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>
#include "geometry/OdGeNurbCurve3d.h"
#include "platform/time/OdSystemTime.h"
#include "modeler/acis/AcisBsplineCurve.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisIntcurveApproximation.h"
#include "modeler/acis/AcisPcurve.h"
#include "modeler/acis/AcisProceduralSurface.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisRenderTransform.h"
#include "modeler/acis/AcisSabToSat.h"
#include "modeler/acis/AcisShader.h"
#include "modeler/acis/AcisSplineNames.h"
#include "modeler/acis/AcisSplineDefinition.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

using vectormath::dot;

namespace {

const double kTwoPi = 6.283185307179586;

// A field of a value type (integer, real, logical, string, position, vector, enumeration,
// interval bound) read in version from and written for version to: left out when to lacks it,
// given its default when from lacks it (a real, position or vector without a default cannot be
// made: code 3).
void convertValue(FieldCursor& f, TokenWriter& w, const FieldSpec& spec, std::int32_t from, std::int32_t to, const std::string& keyword)
{
  const bool in = from >= spec.since, out = to >= spec.since;
  const auto cannot = [&]() {
    throw ABException(ABException::kNotSupported,
                      std::string("the ") + spec.what + " of a version " + std::to_string(from) + " \"" + keyword + "\" record");
  };
  switch (spec.type) {
    case FieldSpec::kLong: {
      const std::int32_t value = in ? f.integer(spec.what) : 0;
      if (out) w.writeLong(value);
      break;
    }
    case FieldSpec::kLong64: {
      const std::int64_t value = in ? f.integer64(spec.what) : 0;
      if (out) w.writeLong64(value);
      break;
    }
    case FieldSpec::kReal: {
      if (!in && out && !(spec.flags & FieldSpec::kDefaultSet)) cannot();
      const double value = in ? f.real(spec.what) : 0;
      if (out) w.writeDouble(value);
      break;
    }
    case FieldSpec::kLogical:
    case FieldSpec::kSense: {
      bool value = (spec.flags & FieldSpec::kDefaultSet) != 0;
      if (in) value = spec.type == FieldSpec::kSense && from < 202 ? f.integer(spec.what) != 0 : f.logical(spec.trueName, spec.falseName, spec.what);
      if (spec.flags & FieldSpec::kIfDoubleSided) value = false;  // containment: "out"
      if (!out) break;
      if (spec.type == FieldSpec::kSense && to < 202)
        w.writeLong(value ? 1 : 0);
      else
        w.writeLogical(value, spec.trueName, spec.falseName);
      break;
    }
    case FieldSpec::kString: {
      const std::string value = in ? f.string(spec.what) : std::string("unknown");
      if (out) w.writeString(value);
      break;
    }
    case FieldSpec::kPosition:
    case FieldSpec::kVector: {
      double xyz[3] = {0, 0, 0};
      if (in)
        f.position(xyz, spec.what);
      else if (out)
        cannot();
      if (!out) break;
      if (spec.type == FieldSpec::kPosition)
        w.writePosition(xyz);
      else
        w.writeVector(xyz);
      break;
    }
    case FieldSpec::kEnum: {
      const std::int32_t value = in ? f.enumeration(spec.enumNames, from, spec.what) : 0;
      if (out) w.writeEnum(value, spec.enumNames);
      break;
    }
    case FieldSpec::kInterval: {
      double value = 0;
      const bool bounded = in ? f.bound(&value, from, spec.what) : false;
      if (!out) break;
      if (to <= 105 && !bounded) throw ABException(ABException::kNotSupported, "an unbounded interval in version " + std::to_string(to));
      w.writeBound(bounded, value);
      break;
    }
    default:
      throw ABException(ABException::kInternalError, std::string("the ") + spec.what + " is not a value field");
  }
}

// The keyword a record of the registry key is written under: the long forms of the id and
// display attributes under their short names; spline data, entity ids and the healing
// markers with their capitals.
std::string writtenKeyword(const std::string& key)
{
  static const char* const kWritten[][2] = {{"id_attribute-st-attrib-attrib", "id_attribute-st-attrib"},
                                            {"display_attribute-st-attrib-attrib", "display_attribute-st-attrib"},
                                            {"spline_data-adesk-attrib", "Spline_Data-adesk-attrib"},
                                            {"entityid-bsi-attrib", "entityId-bsi-attrib"}};
  for (const auto& pair : kWritten)
    if (key == pair[0]) return pair[1];
  static const std::string kHealing = "-attrib_hh-attrib";
  if (key.size() > kHealing.size() && key.compare(key.size() - kHealing.size(), kHealing.size(), kHealing) == 0)
    return key.substr(0, key.size() - kHealing.size()) + "-attrib_HH-attrib";
  return key;
}

const char* const kExtendTypes[] = {"EXTEND_213", "EXTEND_213_G2", "EXTEND_214_G2", "EXTEND_G1", "UNEXTENDED", nullptr};

// Two interval bounds, unbounded when from lacks them.
void convertInterval(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, bool in, bool out, const char* what)
{
  for (int k = 0; k < 2; ++k) {
    double value = 0;
    const bool bounded = in ? f.bound(&value, from, what) : false;
    if (!out) continue;
    if (to <= 105 && !bounded) throw ABException(ABException::kNotSupported, "an unbounded interval in version " + std::to_string(to));
    w.writeBound(bounded, value);
  }
}

// A B-spline curve block (dimension 3 or 2) read in version from and written for version to:
// the closure a name below version 200, an enumeration from it.
void convertBspline(FieldCursor& f, TokenWriter& w, int dimension, std::int32_t from, std::int32_t to)
{
  const std::string form = tokentext::lowerCase(f.identifier("B-spline form"));
  if (form != "nullbs" && form != "nubs" && form != "nurbs")
    tokentext::invalid("\"" + form + "\" is not a B-spline form");
  w.writeKeyword(form);
  if (form == "nullbs") return;
  const std::int32_t degree = f.integer("B-spline degree");
  w.writeLong(degree);
  std::int32_t closure = -1;
  if (from >= 200) {
    closure = f.enumeration(splinenames::kBsForms, from, "B-spline closure");
  } else {
    const std::string name = tokentext::lowerCase(f.identifier("B-spline closure"));
    for (std::int32_t i = 0; splinenames::kBsForms[i]; ++i)
      if (name == splinenames::kBsForms[i]) closure = i;
  }
  if (closure < 0 || closure > 3)
    tokentext::invalid("a B-spline closure that is none of open, closed, periodic and unknown");
  if (to >= 200)
    w.writeEnum(closure, splinenames::kBsForms);
  else
    w.writeKeyword(splinenames::kBsForms[closure]);
  const std::int32_t distinct = f.integer("B-spline knot count");
  if (distinct < 0 || std::uint64_t(distinct) * 2 > f.tokensLeft())
    tokentext::invalid("a B-spline knot count of " + std::to_string(distinct));
  w.writeLong(distinct);
  std::int64_t knots = 0;
  for (std::int32_t i = 0; i < distinct; ++i) {
    w.writeDouble(f.real("B-spline knot"));
    const std::int32_t multiplicity = f.integer("B-spline knot multiplicity");
    if (multiplicity < 0) tokentext::invalid("a negative B-spline knot multiplicity");
    w.writeLong(multiplicity);
    knots += multiplicity + (i == 0 || i == distinct - 1 ? 1 : 0);
  }
  // The control points (as three or two reals, however read), each with its weight when
  // rational; a count beyond the tokens left is refused.
  const std::int64_t points = knots - degree - 1;
  if (points < 0 || std::uint64_t(points) > f.tokensLeft())
    tokentext::invalid("a B-spline of " + std::to_string(points) + " control points");
  for (std::int64_t i = 0; i < points; ++i) {
    double xyz[3];
    if (dimension == 3) {
      f.position(xyz, "B-spline control point");
    } else {
      xyz[0] = f.real("B-spline control point");
      xyz[1] = f.real("B-spline control point");
    }
    for (int k = 0; k < dimension; ++k) w.writeDouble(xyz[k]);
    if (form == "nurbs") w.writeDouble(f.real("B-spline weight"));
  }
}

// The members of the int-curve family whose own fields are converted: the keyword from
// version 21200 and the one before.
struct IntcurveMember
{
  const char* name;
  const char* oldName;
};
const IntcurveMember kIntcurveMembers[] = {{"int_int_cur", "surfintcur"},          {"exact_int_cur", "exactcur"}, {"surf_int_cur", "surfcur"},
                                           {"par_int_cur", "parcur"},               {"blend_int_cur", "bldcur"},   {"off_int_cur", "offintcur"},
                                           {"offset_int_cur", "offsetintcur"},      {"persp_silh_int_cur", "perspsil"},
                                           {"para_silh_int_cur", "parasil"},        {"off_surf_int_cur", "offsurfintcur"},
                                           {"proj_int_cur", "projcur"},             {"subset_int_cur", "subsetintcur"},
                                           {"spring_int_cur", "blndsprngcur"},      {"law_int_cur", "lawintcur"}};

// A helix written as a law curve ("lawintcur"): over the helix's range, without surfaces,
// parameter-space curves or further laws, its law the helix's point at X,
// (VEC(radius1) * COS(X) + VEC(radius2) * SIN(X)) * (1 + X * taper / 2 pi) + X * VEC(pitch / 2 pi)
// + VEC(root), each number with six decimals. From 500 at the level "none" over the range; below
// it, which holds the approximation, with the helix's own (helixApproximation; none for an
// unbounded range, code 6).
void writeHelixAsLaw(TokenWriter& w, const bool bounded[2], const double range[2], const double root[3], const double radius1[3],
                     const double radius2[3], const double pitch[3], double taper)
{
  const std::int32_t to = w.version();
  const double turn = 2 * 3.14159265358979323846;
  w.beginSubtype("lawintcur");
  if (to >= 500) {
    w.writeEnum(2, splinenames::kApproxLevels);
    for (int k = 0; k < 2; ++k) w.writeBound(bounded[k], range[k]);
    w.writeEnum(0, splinenames::kBsBigForms);
  } else {
    BsplineCurve approximation;
    if (!bounded[0] || !bounded[1] || !helixApproximation(root, radius1, radius2, pitch, range[0], range[1], approximation))
      throw ABException(ABException::kInternalError, "a helix intcurve without its approximation in version " + std::to_string(to));
    approximation.write(w, 3);
    w.writeDouble(0);
  }
  w.writeKeyword("null_surface");
  w.writeKeyword("null_surface");
  w.writeKeyword("nullbs");
  w.writeKeyword("nullbs");
  if (to >= 107) {
    w.writeBound(false, 0);
    w.writeBound(false, 0);
  }
  for (int list = 0; to >= 300 && list < 3; ++list) w.writeLong(0);
  if (to < 500) {
    w.writeDouble(range[0]);
    w.writeDouble(range[1]);
  }
  // Each number in full (a double in fixed notation takes up to 317 characters).
  std::string law;
  const auto number = [&](double value) {
    if (!std::isfinite(value)) tokentext::invalid("a helix intcurve whose vectors are not numbers");
    char text[400];
    std::snprintf(text, sizeof(text), "%.6f", value);
    law += text;
  };
  const auto vec = [&](const double xyz[3], double scale) {
    law += "VEC(";
    for (int k = 0; k < 3; ++k) {
      if (k) law += ',';
      number(xyz[k] / scale);
    }
    law += ')';
  };
  law += '(';
  vec(radius1, 1);
  law += "*COS(X)+";
  vec(radius2, 1);
  law += "*SIN(X))*(1+X*";
  number(taper / turn);
  law += ")+X*";
  vec(pitch, turn);
  law += '+';
  vec(root, 1);
  w.writeString(law);
  w.writeLong(0);
  w.writeLong(0);
  w.endSubtype();
}

// A helix intcurve's fields after its name (it holds no shared part), written for version to:
// from 21500 its data version, its interval, root, radius and pitch vectors and taper, from
// 21200 its axis (the pitch's direction where the source lacks it), two surfaces ("null_surface")
// and two parameter-space curves (empty); then its "}". Below 20800, where there is no helix,
// as the law curve of its turns (writeHelixAsLaw).
void convertHelixIntcurve(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth)
{
  if (from < 20800) splinenames::notConverted("a helix intcurve", to);
  const std::int32_t version = from >= 21500 ? f.integer("data version") : 20900;
  double range[2] = {0, 0};
  bool bounded[2];
  for (int k = 0; k < 2; ++k) bounded[k] = f.bound(&range[k], from, "helix range");
  double root[3], radius1[3], radius2[3], pitch[3], axis[3] = {0, 0, 0};
  f.position(root, "helix root");
  f.position(radius1, "helix radius vector");
  f.position(radius2, "helix radius vector");
  f.position(pitch, "helix pitch vector");
  const double taper = f.real("helix taper");
  if (to < 20800) {
    if (from >= 21200) {
      f.position(axis, "helix axis");
      for (int k = 0; k < 2; ++k) skipSurfaceDefinition(f, from, depth);
      for (int k = 0; k < 2; ++k) BsplineCurve().read(f, 2, from);
    }
    const Token& end = f.next("end of the intcurve sub-type");
    if (end.kind != Token::kSubEnd)
      tokentext::invalid("the helix intcurve holds more than its fields" + tokentext::at(end.offset));
    writeHelixAsLaw(w, bounded, range, root, radius1, radius2, pitch, taper);
    return;
  }
  w.beginSubtype(to >= 21200 ? "helix_int_cur" : "helixintcur");
  if (to >= 21500) w.writeLong(version);
  for (int k = 0; k < 2; ++k) w.writeBound(bounded[k], range[k]);
  w.writePosition(root);
  for (const double* v : {radius1, radius2, pitch}) w.writeVector(v);
  w.writeDouble(taper);
  if (from >= 21200) {
    TokenWriter* keep = to >= 21200 ? &w : nullptr;
    f.position(axis, "helix axis");
    if (keep) keep->writeVector(axis);
    for (int k = 0; k < 2; ++k) {
      if (keep) {
        convertSurfaceDefinition(f, w, from, to, depth);
      } else {
        skipSurfaceDefinition(f, from, depth);
      }
    }
    for (int k = 0; k < 2; ++k) {
      BsplineCurve curve;
      curve.read(f, 2, from);
      if (keep) curve.write(w, 2);
    }
  } else if (to >= 21200) {
    const double length = std::sqrt(dot(pitch, pitch));
    if (!(length > 0)) splinenames::notConverted("a helix intcurve without a pitch", to);
    const double direction[3] = {pitch[0] / length, pitch[1] / length, pitch[2] / length};
    w.writeVector(direction);
    w.writeKeyword("null_surface");
    w.writeKeyword("null_surface");
    w.writeKeyword("nullbs");
    w.writeKeyword("nullbs");
  }
  const Token& end = f.next("end of the intcurve sub-type");
  if (end.kind != Token::kSubEnd)
    tokentext::invalid("the helix intcurve holds more than its fields" + tokentext::at(end.offset));
  w.endSubtype();
}

}  // namespace

void convertSurfaceDefinition(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth)
{
  const std::string keyword = tokentext::lowerCase(f.identifier("surface definition"));
  w.writeKeyword(keyword);
  if (keyword == "null_surface") return;
  if (keyword == "spline") {
    walkSplineDefinition(f, from, &w, nullptr, nullptr, depth + 1);
    return;
  }
  Entity surface;
  surface.kind = keyword == "plane" ? RecordKind::kPlane : keyword == "cone" ? RecordKind::kCone : keyword == "sphere" ? RecordKind::kSphere
                 : keyword == "torus" ? RecordKind::kTorus : RecordKind::kUnknown;
  if (surface.kind == RecordKind::kUnknown)
    splinenames::notConverted("a \"" + keyword + "\" surface definition", to);
  surface.keyword = keyword + "-surface";
  int count = 0;
  const FieldSpec* fields = RecordLayout::fields(surface, &count);
  for (int i = 0; i < count; ++i) convertValue(f, w, fields[i], from, to, surface.keyword);
}

void File::writeIntcurveConverted(FieldCursor& f, TokenWriter& w, const Entity&, std::int32_t to) const
{
  convertIntcurveDefinition(f, w, m_version, to);
  if (!f.atEnd()) tokentext::invalid("the intcurve record holds more than its fields");
}

void convertIntcurveDefinition(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth)
{
  if (depth > splinenames::kDeepestNesting) splinenames::nestedTooDeep();
  if (from < 103 || to < 103) splinenames::notConverted("an intcurve", to);
  w.writeLogical(f.logical("reversed", "forward", "sense"), "reversed", "forward");
  f.subtypeBegin("intcurve sub-type");
  const std::string name = tokentext::lowerCase(f.identifier("intcurve sub-type"));
  const IntcurveMember* member = nullptr;
  for (const IntcurveMember& m : kIntcurveMembers)
    if (name == m.name || name == m.oldName) member = &m;
  // The curve's interval, after the sub-type block.
  const auto interval = [&]() { convertInterval(f, w, from, to, from >= 106, to >= 106, "interval"); };
  if (name == "ref") {
    f.copySubtypeReference(w, [](const std::string& named) {
      for (const IntcurveMember& m : kIntcurveMembers)
        if (named == m.name || named == m.oldName) return true;
      return false;
    });
    interval();
    return;
  }
  if (name == "helix_int_cur" || name == "helixintcur") {
    convertHelixIntcurve(f, w, from, to, depth);
    interval();
    return;
  }
  // The members of other forms are not converted.
  if (!member) splinenames::notConverted("an intcurve of sub-type \"" + name + "\"", to);
  w.beginSubtype(to >= 21200 ? member->name : member->oldName);
  // The shared part.
  const std::int32_t revision = from >= 21500 ? f.integer("revision") : 21500;
  if (to >= 21500) w.writeLong(revision);
  const std::int32_t level =
      from >= 500 ? f.enumeration(splinenames::kApproxLevels, from, "approximation level") : 0;
  if (level < 0 || level > 4) tokentext::invalid("an approximation level of " + std::to_string(level));
  // Below 500 an intcurve holds its approximation: one kept at another level than "full" or
  // "summary" (which is rebuilt) has none to write (code 6).
  if (to < 500 && level != 0 && level != 1)
    throw ABException(ABException::kInternalError, "an intcurve without its approximation in version " + std::to_string(to));
  if (to >= 500) w.writeEnum(level, splinenames::kApproxLevels);
  // The approximation's parameter range (a law curve below 500 holds it as two values).
  double approximated[2] = {0, 0};
  bool approximatedRange = false;
  if (level == 0) {
    {
      FieldCursor probe(f);
      BsplineCurve approximation;
      approximation.read(probe, 3, from);
      approximatedRange = !approximation.knots.empty();
      if (approximatedRange) {
        approximated[0] = approximation.knots.front();
        approximated[1] = approximation.knots.back();
      }
    }
    convertBspline(f, w, 3, from, to);
    w.writeDouble(f.real("fit tolerance"));
  } else if (level == 1) {
    const std::int32_t n = f.integer("summary count");
    if (n < 0 || std::uint64_t(n) > f.tokensLeft())
      tokentext::invalid("a summary of " + std::to_string(n) + " values");
    std::vector<double> summary;
    for (std::int32_t i = 0; i < n; ++i) summary.push_back(f.real("summary value"));
    const double tolerance = f.real("fit tolerance");
    const std::int32_t closure = f.enumeration(splinenames::kBsBigForms, from, "closure");
    if (to >= 500) {
      w.writeLong(n);
      for (double value : summary) w.writeDouble(value);
      w.writeDouble(tolerance);
      w.writeEnum(closure, splinenames::kBsBigForms);
    } else {
      // Below 500 the approximation itself, rebuilt from a parameter-space curve on its surface.
      BsplineCurve rebuilt;
      if (!rebuildIntcurveApproximation(f, from, summary, rebuilt, depth))
        throw ABException(ABException::kInternalError, "an intcurve without its approximation in version " + std::to_string(to));
      rebuilt.write(w, 3);
      w.writeDouble(tolerance);
      approximatedRange = true;
      approximated[0] = rebuilt.knots.front();
      approximated[1] = rebuilt.knots.back();
    }
  } else {
    convertInterval(f, w, from, to, true, true, "range");
    w.writeEnum(f.enumeration(splinenames::kBsBigForms, from, "closure"), splinenames::kBsBigForms);
  }
  convertSurfaceDefinition(f, w, from, to, depth);
  convertSurfaceDefinition(f, w, from, to, depth);
  convertBspline(f, w, 2, from, to);
  convertBspline(f, w, 2, from, to);
  convertInterval(f, w, from, to, from >= 107, to >= 107, "safe range");
  // The discontinuities: three counted lists of reals.
  for (int list = 0; list < 3; ++list) {
    std::vector<double> values;
    if (from >= 300) {
      const std::int32_t n = f.integer("discontinuity count");
      if (n < 0 || std::uint64_t(n) > f.tokensLeft())
        tokentext::invalid("a discontinuity list of " + std::to_string(n) + " values");
      for (std::int32_t i = 0; i < n; ++i) values.push_back(f.real("discontinuity"));
    }
    if (to < 300) continue;
    w.writeLong(std::int32_t(values.size()));
    for (double value : values) w.writeDouble(value);
  }
  const std::int32_t trailing = from >= 21200 ? f.integer("trailing integer") : 0;
  if (to >= 21200) w.writeLong(trailing);
  // The member's own fields.
  const std::string own = member->name;
  if (own == "exact_int_cur") {
    convertInterval(f, w, from, to, from >= 201, to >= 201, "parameter range");
    for (int k = 0; k < 2; ++k) {
      const std::int32_t extension = from >= 21500 ? f.enumeration(kExtendTypes, from, "extension") : 4;
      if (to >= 21500) w.writeEnum(extension, kExtendTypes);
    }
  } else if (own == "surf_int_cur" || own == "par_int_cur" || own == "blend_int_cur") {
    const bool side = from >= 105 ? f.logical("surf1", "surf2", "surface side") : false;
    if (to >= 105) w.writeLogical(side, "surf1", "surf2");
  } else if (own == "off_int_cur") {
    w.writeDouble(f.real("offset"));
    w.writeDouble(f.real("offset"));
  } else if (own == "offset_int_cur") {
    // Its base curve, two values, a vector and from 202 two laws (two values before; across
    // 202 not converted).
    if ((from < 202) != (to < 202)) splinenames::notConverted("an offset intcurve", to);
    convertEmbeddedCurve(f, w, from, to, nullptr, depth + 1);
    w.writeDouble(f.real("offset value"));
    w.writeDouble(f.real("offset value"));
    double xyz[3];
    f.position(xyz, "offset vector");
    w.writeVector(xyz);
    for (int k = 0; k < 2; ++k) {
      if (from >= 202)
        convertLawDefinition(f, w, from, to, depth + 1);
      else
        w.writeDouble(f.real("offset value"));
    }
  } else if (own == "persp_silh_int_cur" || own == "para_silh_int_cur") {
    // The eye point, or the view direction and a value.
    double xyz[3];
    f.position(xyz, own == "persp_silh_int_cur" ? "eye point" : "view direction");
    if (own == "persp_silh_int_cur") {
      w.writePosition(xyz);
    } else {
      w.writeVector(xyz);
      w.writeDouble(f.real("silhouette value"));
    }
  } else if (own == "off_surf_int_cur") {
    // Two intervals, a base curve, an interval and three values.
    convertInterval(f, w, from, to, true, true, "offset interval");
    convertInterval(f, w, from, to, true, true, "offset interval");
    convertEmbeddedCurve(f, w, from, to, nullptr, depth + 1);
    convertInterval(f, w, from, to, true, true, "offset interval");
    for (int k = 0; k < 3; ++k) w.writeDouble(f.real("offset value"));
  } else if (own == "law_int_cur") {
    // Below 500 its parameter range as two values (from 500 the approximation's), then its law
    // and its further laws.
    if (from < 500) {
      const double start = f.real("law curve start"), end = f.real("law curve end");
      if (to < 500) {
        w.writeDouble(start);
        w.writeDouble(end);
      }
    } else if (to < 500) {
      if (!approximatedRange) splinenames::notConverted("a law intcurve without its parameter range", to);
      w.writeDouble(approximated[0]);
      w.writeDouble(approximated[1]);
    }
    convertLawDefinition(f, w, from, to, depth + 1);
    const std::int32_t n = f.integer("law count");
    if (n < 0 || std::uint64_t(n) > f.tokensLeft())
      tokentext::invalid("a law intcurve of " + std::to_string(n) + " further laws");
    w.writeLong(n);
    for (std::int32_t k = 0; k < n; ++k) convertLawDefinition(f, w, from, to, depth + 1);
  } else if (own == "subset_int_cur") {
    // Its extension and base curve.
    static const char* const kExtensions[] = {"curvature", "tangent", nullptr};
    w.writeEnum(f.enumeration(kExtensions, from, "subset extension"), kExtensions);
    convertEmbeddedCurve(f, w, from, to, nullptr, depth + 1);
  } else if (own == "spring_int_cur") {
    // Its edge side: from 21200 left, middle or right; before, the logical left or right (a
    // middle side written as left).
    static const char* const kSides[] = {"left", "middle", "right", nullptr};
    const std::int32_t side = from >= 21200 ? f.enumeration(kSides, from, "spring edge side") : f.logical("left", "right", "spring edge side") ? 0 : 2;
    if (to >= 21200)
      w.writeEnum(side, kSides);
    else
      w.writeLogical(side != 2, "left", "right");
  } else if (own == "proj_int_cur") {
    // Its base curve, below 21200 an interval (the base curve's, which must be bounded where
    // the source lacks it), the surface side.
    ParameterRange base;
    convertEmbeddedCurve(f, w, from, to, &base, depth + 1);
    if (from < 21200) {
      double value = 0;
      for (int k = 0; k < 2; ++k) {
        const bool bounded = f.bound(&value, from, "projection interval");
        if (to < 21200) w.writeBound(bounded, value);
      }
    } else if (to < 21200) {
      if (!base.lowBounded || !base.highBounded)
        splinenames::notConverted("a projection intcurve without a bounded base curve", to);
      w.writeBound(true, base.low);
      w.writeBound(true, base.high);
    }
    const bool side = f.logical("surf1", "surf2", "surface side");
    w.writeLogical(side, "surf1", "surf2");
  }
  const Token& end = f.next("end of the intcurve sub-type");
  if (end.kind != Token::kSubEnd)
    tokentext::invalid("the intcurve sub-type \"" + name + "\" holds more than its fields" +
                       tokentext::at(end.offset));
  w.endSubtype();
  interval();
}

bool File::curveParameter(const Entity& curve, const double point[3], double* t, bool* periodic) const
{
  if (curve.kind == RecordKind::kIntcurve) {
    // On the approximation (its parameter negated for a reversed record).
    const std::unique_ptr<OdGeNurbCurve3d> nurbs(newGeIntcurve(*this, curve));
    if (!nurbs) return false;
    *t = nurbs->paramOf(OdGePoint3d(point[0], point[1], point[2]));
    *periodic = false;
    return true;
  }
  if (curve.kind != RecordKind::kStraight && curve.kind != RecordKind::kEllipse) return false;
  FieldCursor f(*this, curve);
  f.skipHead();
  double origin[3], axis[3];
  f.position(origin, "root point");
  f.position(axis, "direction");
  const double v[3] = {point[0] - origin[0], point[1] - origin[1], point[2] - origin[2]};
  if (curve.kind == RecordKind::kStraight) {
    const double length2 = dot(axis, axis);
    if (length2 == 0) return false;
    *t = dot(v, axis) / length2;
    *periodic = false;
    return true;
  }
  if (curve.kind == RecordKind::kEllipse) {
    double major[3];
    f.position(major, "major axis");
    const double ratio = f.real("radius ratio");
    const double radius = std::sqrt(dot(major, major));
    const double normalLength = std::sqrt(dot(axis, axis));
    if (radius == 0 || normalLength == 0 || ratio == 0) return false;
    const double u[3] = {major[0] / radius, major[1] / radius, major[2] / radius};
    const double n[3] = {axis[0] / normalLength, axis[1] / normalLength, axis[2] / normalLength};
    const double w[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    *t = std::atan2(dot(v, w) / ratio, dot(v, u));
    *periodic = true;
    return true;
  }
  return false;
}

void File::edgeParameters(const Entity& edge, double* start, double* end) const
{
  *start = 0;
  *end = 0;
  const Entity* curve = edge.ref[3];
  if (!curve) return;
  double p0[3], p1[3];
  const bool have0 = vertexPosition(edge.ref[0], p0), have1 = vertexPosition(edge.ref[1], p1);
  bool periodic = false;
  double t0 = 0, t1 = 1;
  if ((have0 && !curveParameter(*curve, p0, &t0, &periodic)) || (have1 && !curveParameter(*curve, p1, &t1, &periodic)))
    throw ABException(ABException::kNotSupported, "the parameters of an edge on a \"" + curve->keyword + "\" record");
  if (edge.reversed) {
    t0 = -t0;
    t1 = -t1;
  }
  if (periodic) {
    if (edge.ref[0] == edge.ref[1] || t0 == t1)
      t1 = t0 + kTwoPi;
    else
      while (t1 < t0) t1 += kTwoPi;
  }
  *start = t0;
  *end = t1;
}

std::string convertedKeyword(const Entity& e, std::int32_t version)
{
  std::string keyword = e.kind == RecordKind::kUnknown ? e.keyword : e.registryKey;
  if (e.kind != RecordKind::kUnknown && !e.unknownPrefix.empty()) keyword = e.unknownPrefix + "-" + keyword;
  keyword = writtenKeyword(keyword);
  // The refinement record is "refinement" before version 107, "eye_refinement" from it; the
  // display-mesh attributes are of the "lwd" group before 107, "eye" from it.
  if (keyword == "refinement" || keyword == "eye_refinement") keyword = version >= 107 ? "eye_refinement" : "refinement";
  const std::size_t group = keyword.rfind(version >= 107 ? "-lwd-attrib" : "-eye-attrib");
  if (e.kind == RecordKind::kAttrib && group != std::string::npos && group + 11 == keyword.size())
    keyword.replace(group + 1, 3, version >= 107 ? "eye" : "lwd");
  return keyword;
}

bool File::writeConverted(std::string& out, std::int32_t version, bool binary, bool numbered) const
{
  out.clear();
  // Room for the whole data set at once: SAT text takes up to about twice its SAB bytes.
  out.reserve(m_source.size() * (binary ? 1 : 2) + 256);
  TokenWriter w(out, binary, version, m_absTolerance);
  // Numbering: an asmheader is written from version 20800 only.
  const bool writeHeader = version >= 20800;
  std::vector<std::int32_t> numbers(m_entities.size(), -1);
  std::int32_t written = 0, lastBody = -1;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    const Entity& e = *m_entities[i];
    if (e.kind == RecordKind::kAsmHeader && i == 0 && !writeHeader) continue;
    if (e.kind == RecordKind::kBody) lastBody = written;
    numbers[i] = written++;
  }
  const auto numberOf = [&](const Entity* target) { return target ? numbers[std::size_t(target->number)] : -1; };
  const auto readTarget = [&](std::int32_t index) -> const Entity* {
    return index >= 0 && std::size_t(index) < m_byReadNumber.size() ? m_byReadNumber[std::size_t(index)] : nullptr;
  };
  // Header counts and record.
  const std::int32_t bodies = lastBody >= 0 ? lastBody + 1 : m_bodyCount;
  writeConvertedHeader(w, version, binary, written, bodies, m_unitScale, m_absTolerance, m_normalTolerance);
  const bool sameForm = binary == m_binary;
  std::string unknownKeyword;
  // The keyword each record is written with. A known record's depends only on its registry
  // row (and the version written), so it is worked out once per row.
  std::vector<std::pair<const char*, std::string>> knownKeywords;
  const auto keywordOf = [&](const Entity& e) -> const std::string& {
    const bool known = e.kind != RecordKind::kUnknown && e.unknownPrefix.empty();
    if (known)
      for (const auto& row : knownKeywords)
        if (row.first == e.registryKey) return row.second;
    std::string keyword = convertedKeyword(e, version);
    if (known) {
      knownKeywords.emplace_back(e.registryKey, std::move(keyword));
      return knownKeywords.back().second;
    }
    unknownKeyword = std::move(keyword);
    return unknownKeyword;
  };
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (numbers[i] < 0) continue;
    const Entity& e = *m_entities[i];
    if (numbered) {
      char text[24];
      std::snprintf(text, sizeof(text), "-%d ", int(numbers[i]));
      w.writeRaw(text);
    }
    int count = 0;
    bool complete = false;
    const FieldSpec* fields = RecordLayout::fields(e, &count, &complete);
    // An intcurve, a spline surface and a pcurve are converted field by field; any other record whose own fields the model
    // does not list keeps its tokens: only between versions of one form (700 and later) and
    // in its own format.
    const bool intcurve = e.kind == RecordKind::kIntcurve && e.unknownPrefix.empty();
    const bool spline = e.kind == RecordKind::kSpline && e.unknownPrefix.empty();
    const bool pcurve = e.kind == RecordKind::kPcurve && e.unknownPrefix.empty();
    if (!complete && !intcurve && !spline && !pcurve && !(sameForm && m_version >= 700 && version >= 700 && (m_geometryCounts == m_readGeometryCounts || !File::hasGeometryCount(e))))
      throw ABException(ABException::kUnknownEntityToOtherVersion,
                        "record \"" + e.keyword + "\" in version " + std::to_string(version) + (binary ? " SAB" : " SAT"));
    w.writeKeyword(keywordOf(e));
    const bool synthetic = e.tokenBegin == e.tokenEnd;  // the asmheader placed first
    if (synthetic) {
      w.writePointer(-1);
      w.writeLong(-1);
      w.writeString("208.0.4.7009");
      w.writeTerminator();
      continue;
    }
    FieldCursor f(*this, e);
    // Head.
    w.writePointer(numberOf(readTarget(f.ref("attribute"))));
    const std::int32_t history = m_version >= 700 ? f.integer("history number") : -1;
    if (version >= 700) w.writeLong(history);
    if (RecordLayout::hasPattern(e.kind)) {
      const Entity* pattern = m_version >= 700 ? readTarget(f.ref("pattern")) : nullptr;
      if (version >= 700) w.writePointer(numberOf(pattern));
    }
    if (File::hasGeometryCount(e)) {
      const std::int32_t geometryCount = m_readGeometryCounts ? f.integer("geometry count") : 1;
      if (m_geometryCounts) w.writeLong(geometryCount);
    }
    if (pcurve) {
      Pcurve fields;
      fields.walk(f, m_version, &w, [&](std::int32_t index) { return numberOf(readTarget(index)); }, m_readGeometryCounts, m_geometryCounts);
      w.writeTerminator();
      continue;
    }
    if (intcurve || spline) {
      if (intcurve) {
        writeIntcurveConverted(f, w, e, version);
      } else {
        walkSplineDefinition(f, m_version, &w, nullptr, nullptr);
        if (!f.atEnd()) tokentext::invalid("the spline surface record holds more than its fields");
      }
      w.writeTerminator();
      continue;
    }
    if (e.kind == RecordKind::kTransform) w.beginTextBlock();
    double params[2] = {e.param[0], e.param[1]};
    if (e.kind == RecordKind::kEdge && version >= 500 && !e.paramsKnown) edgeParameters(e, &params[0], &params[1]);
    double tolerance = 0;
    for (int k = 0; k < count; ++k) {
      const FieldSpec& spec = fields[k];
      if ((spec.flags & FieldSpec::kIfDoubleSided) && !e.doubleSided) continue;
      const bool in = m_version >= spec.since, outField = version >= spec.since;
      switch (spec.type) {
        case FieldSpec::kRef: {
          const Entity* target = in ? readTarget(f.ref(spec.what)) : nullptr;
          if (outField) w.writePointer(numberOf(target));
          break;
        }
        case FieldSpec::kReal: {
          if (!(spec.flags & (FieldSpec::kEdgeStartParam | FieldSpec::kEdgeEndParam))) {
            convertValue(f, w, spec, m_version, version, e.keyword);
            break;
          }
          if (in) f.real(spec.what);
          if (outField) w.writeDouble((spec.flags & FieldSpec::kEdgeStartParam) ? params[0] : params[1]);
          break;
        }
        case FieldSpec::kTolerance:
          tolerance = f.real(spec.what);
          w.writeDouble(tolerance);
          break;
        case FieldSpec::kToleranceCopy: {
          const double value = in ? f.real(spec.what) : tolerance;
          if (outField) w.writeDouble(value);
          break;
        }
        case FieldSpec::kCountedLong: {
          const std::int32_t value = m_readGeometryCounts ? f.integer(spec.what) : 1;
          if (m_geometryCounts) w.writeLong(value);
          break;
        }
        case FieldSpec::kToleranceMark:
          if (in) f.integer(spec.what);
          if (outField) w.writeLong(21301);
          break;
        case FieldSpec::kEndNumber: {
          if (in) f.integer(spec.what);
          const Entity* edge = e.ref[0];
          if (outField) w.writeLong(edge && edge->ref[0] == &e ? 0 : edge && edge->ref[1] == &e ? 1 : 2);
          break;
        }
        case FieldSpec::kRefinement: {
          Refinement values;
          if (in) f.refinement(values, m_version);
          if (outField) writeConvertedRefinement(w, values);
          break;
        }
        case FieldSpec::kLongList: {
          std::vector<std::int32_t> values;
          if (in) f.integers(values, spec.what);
          if (!outField) break;
          w.writeLong(std::int32_t(values.size()));
          for (std::int32_t value : values) w.writeLong(value);
          break;
        }
        case FieldSpec::kPositionList: {
          std::vector<double> xyz;
          if (in) f.positions(xyz, spec.what);
          if (!outField) break;
          w.writeLong(std::int32_t(xyz.size() / 3));
          for (std::size_t i = 0; i < xyz.size(); i += 3) w.writePosition(&xyz[i]);
          break;
        }
        case FieldSpec::kTagOrigin: {
          std::int32_t value = 0;
          const bool lost = f.tagOrigin(&value);
          w.writeLogical(lost, "origin_lost", "origin_live");
          if (lost)
            w.writeLong(value);
          else
            w.writePointer(numberOf(readTarget(value)));
          break;
        }
        case FieldSpec::kVertedges: {
          std::vector<std::int32_t> refs, flags;
          f.vertedges(refs, flags, m_version);
          w.writeLong(std::int32_t(refs.size()));
          for (std::size_t i = 0; i < refs.size(); ++i) {
            w.writePointer(numberOf(readTarget(refs[i])));
            if (version >= 21200) w.writeLong(flags[i]);
          }
          break;
        }
        case FieldSpec::kShader: {
          Shader shader;
          shader.read(f);
          shader.write(w);
          break;
        }
        case FieldSpec::kRenderTransform: {
          RenderTransform transform;
          transform.read(f);
          transform.write(w);
          break;
        }
        case FieldSpec::kSurfaceDefinition:
          if (in && outField)
            convertSurfaceDefinition(f, w, m_version, version);
          else if (in)
            skipSurfaceDefinition(f, m_version);
          else if (outField)
            w.writeKeyword("null_surface");
          break;
        default:
          convertValue(f, w, spec, m_version, version, e.keyword);
      }
    }
    // The rest of a record the layout does not cover: its tokens, references renumbered.
    if (!complete) {
      // Its sub-types go out as they came, in full or by reference.
      w.noteSubtypesCopied(subtypesBefore(e.tokenEnd) - subtypesBefore(f.tokenIndex()));
      char text[24];
      for (std::uint32_t t = f.tokenIndex(); t + 1 < e.tokenEnd; ++t) {
        const Token& token = m_tokens[t];
        const char* bytes = m_source.data() + token.offset;
        if (token.kind == Token::kRef) {
          const std::int32_t index = refIndex(token);
          const Entity* target = readTarget(index);
          w.writePointer(target ? numberOf(target) : index);
          continue;
        }
        if (binary) {
          out.append(bytes, token.length);
        } else {
          out.append(bytes, token.length);
          out += ' ';
        }
        (void)text;
      }
    }
    w.writeTerminator();
  }
  if (binary) {
    w.writeKeyword("End-of-ACIS-data");
  } else {
    w.writeKeyword("End-of-ACIS-data");
    w.newLine();
  }
  return true;
}

}  // namespace ACIS
