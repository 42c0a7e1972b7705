// Reading the B-spline curve block of spline-based records.
#include "modeler/acis/AcisBsplineCurve.h"
#include <string>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisIntcurveApproximation.h"
#include "modeler/acis/AcisSplineNames.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

namespace {

const int kLargestDegree = 32;

}  // namespace

// Replaces whatever the curve held. "nullbs" leaves the degree at 0, which write() and
// ofIntcurve() take as no curve. Malformed input throws and may leave the curve partly filled. A
// dimension other than 3 is read as two coordinates per point.
void BsplineCurve::read(FieldCursor& f, int dimension, std::int32_t version)
{
  *this = BsplineCurve();
  const std::string form = tokentext::lowerCase(f.identifier("B-spline form"));
  if (form == "nullbs") return;
  if (form != "nubs" && form != "nurbs") tokentext::invalid("\"" + form + "\" is not a B-spline form");
  rational = form == "nurbs";
  degree = f.integer("B-spline degree");
  if (degree < 1 || degree > kLargestDegree)
    tokentext::invalid("a B-spline degree of " + std::to_string(degree));
  if (version >= 200) {
    closure = f.enumeration(splinenames::kBsForms, version, "B-spline closure");
  } else {
    const std::string name = tokentext::lowerCase(f.identifier("B-spline closure"));
    // Older versions spell the closure out; a name not in the list stays -1 and is refused below.
    closure = -1;
    for (std::int32_t i = 0; splinenames::kBsForms[i]; ++i)
      if (name == splinenames::kBsForms[i]) closure = i;
  }
  if (closure < 0 || closure > 3)
    tokentext::invalid("a B-spline closure that is none of open, closed, periodic and unknown");
  const std::int32_t distinct = f.integer("B-spline knot count");
  // A knot takes two tokens (its value and its multiplicity).
  if (distinct < 2 || std::uint64_t(distinct) * 2 > f.tokensLeft())
    tokentext::invalid("a B-spline knot count of " + std::to_string(distinct));
  for (std::int32_t i = 0; i < distinct; ++i) {
    const double value = f.real("B-spline knot");
    std::int32_t multiplicity = f.integer("B-spline knot multiplicity");
    // The end knots are stored with one multiplicity less than the full knot vector has. A cubic
    // with pairs (0,3) and (1,3) becomes 0 0 0 0 1 1 1 1, which gives 8 - 3 - 1 = 4 control
    // points.
    if (i == 0 || i == distinct - 1) ++multiplicity;
    if (multiplicity < 1 || multiplicity > degree + 1)
      tokentext::invalid("a B-spline knot multiplicity of " + std::to_string(multiplicity));
    // Equal neighbours are accepted: write() splits a high multiplicity into several pairs of the
    // same value.
    if (!knots.empty() && value < knots.back()) tokentext::invalid("B-spline knots that decrease");
    knots.insert(knots.end(), std::size_t(multiplicity), value);
  }
  const std::int64_t count = std::int64_t(knots.size()) - degree - 1;
  // A control point takes a token at least (a SAB position), or one per coordinate.
  if (count < 1 || std::uint64_t(count) > f.tokensLeft())
    tokentext::invalid("a B-spline of " + std::to_string(count) + " control points");
  points.reserve(std::size_t(count) * std::size_t(dimension));
  for (std::int64_t i = 0; i < count; ++i) {
    if (dimension == 3) {
      double xyz[3];
      f.position(xyz, "B-spline control point");
      points.insert(points.end(), xyz, xyz + 3);
    } else {
      points.push_back(f.real("B-spline control point"));
      points.push_back(f.real("B-spline control point"));
    }
    if (rational) {
      const double weight = f.real("B-spline weight");
      // The negated test refuses NaN as well as zero and negative weights.
      if (!(weight > 0)) tokentext::invalid("a B-spline weight that is not positive");
      weights.push_back(weight);
    }
  }
}

void BsplineCurve::write(TokenWriter& w, int dimension) const
{
  if (w.version() < 103) throw ABException(ABException::kNotSupported, "a B-spline curve in version " + std::to_string(w.version()));
  if (degree == 0) {
    w.writeKeyword("nullbs");
    return;
  }
  w.writeKeyword(rational ? "nurbs" : "nubs");
  w.writeLong(degree);
  if (w.version() >= 200)
    w.writeEnum(closure, splinenames::kBsForms);
  else
    w.writeKeyword(splinenames::kBsForms[closure]);
  // The distinct knots with their multiplicities, the ends one less, split at the degree.
  std::vector<double> values;
  std::vector<std::int32_t> counts;
  for (std::size_t i = 0; i < knots.size(); ++i) {
    // Exact comparison suffices, since read() repeats one value for its multiplicity.
    if (values.empty() || knots[i] != values.back()) {
      values.push_back(knots[i]);
      counts.push_back(0);
    }
    ++counts.back();
  }
  if (!counts.empty()) {
    // Undoes the increment that read() gives the first and last pair.
    --counts.front();
    --counts.back();
  }
  std::vector<double> pairValues;
  std::vector<std::int32_t> pairCounts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::int32_t left = counts[i];
    const bool last = i + 1 == values.size();
    std::vector<std::int32_t> parts;
    // No pair may exceed the degree. In a cubic, an interior knot of multiplicity 4 is written as
    // 3 and 1.
    while (left > degree) {
      parts.push_back(degree);
      left -= degree;
    }
    // At the last knot the remainder goes first, so the outermost pair carries the full degree: a
    // count of 4 becomes 1 and 3, and read() adds one to the 3, which stays within degree + 1.
    if (last)
      parts.insert(parts.begin(), left);
    else
      parts.push_back(left);
    for (std::int32_t part : parts) {
      pairValues.push_back(values[i]);
      pairCounts.push_back(part);
    }
  }
  // The count is that of the pairs after splitting, as read() expects.
  w.writeLong(std::int32_t(pairValues.size()));
  w.newLine();
  for (std::size_t i = 0; i < pairValues.size(); ++i) {
    w.writeDouble(pairValues[i]);
    w.writeLong(pairCounts[i]);
    if (i % 5 == 4 || i + 1 == pairValues.size()) w.newLine();
  }
  // A rational curve must hold one weight per control point, since weights[i] is read for each.
  const std::size_t n = points.size() / std::size_t(dimension);
  for (std::size_t i = 0; i < n; ++i) {
    for (int k = 0; k < dimension; ++k) w.writeDouble(points[i * std::size_t(dimension) + std::size_t(k)]);
    if (rational) w.writeDouble(weights[i]);
    w.newLine();
  }
}

// Returns true with a usable curve in `out`, else false. `reversed` must point to a bool; it is
// set before the sub-type is known, so it may have changed although the result is false.
bool BsplineCurve::ofIntcurve(const File& file, const Entity& e, BsplineCurve& out, bool* reversed)
{
  out = BsplineCurve();
  const std::int32_t v = file.version();
  if (e.kind != RecordKind::kIntcurve || v < 103) return false;
  try {
    FieldCursor f(file, e);
    f.skipHead();
    *reversed = f.logical("reversed", "forward", "sense");
    f.subtypeBegin("intcurve sub-type");
    const std::string name = tokentext::lowerCase(f.identifier("intcurve sub-type"));
    // A reference to a sub-type read before.
    if (name == "ref") return false;
    // A helix holds no approximation: the one made from its turns.
    if (name == "helix_int_cur" || name == "helixintcur") return helixIntcurveApproximation(f, v, out);
    // The cursor moves with each read, so values not needed here are still read to reach the next
    // field.
    if (v >= 21500) f.integer("revision");
    // Versions before 500 store no level and are read as level 0, the full curve.
    const std::int32_t level = v >= 500 ? f.enumeration(splinenames::kApproxLevels, v, "approximation level") : 0;
    if (level == 1) {
      // A summary only: the approximation rebuilt from a parameter-space curve.
      const std::int32_t n = f.integer("summary count");
      // A summary value takes a token, so a count above what is left is refused before the loop.
      if (n < 0 || std::uint64_t(n) > f.tokensLeft()) return false;
      std::vector<double> summary;
      for (std::int32_t i = 0; i < n; ++i) summary.push_back(f.real("summary value"));
      f.real("fit tolerance");
      f.enumeration(splinenames::kBsBigForms, v, "closure");
      return rebuildIntcurveApproximation(f, v, summary, out) && out.degree > 0;
    }
    if (level != 0) return false;
    out.read(f, 3, v);
    // A "nullbs" block reads without error but holds no curve.
    return out.degree > 0;
  } catch (const ABException&) {
    // Discards what a failed read had already filled in, so the caller never sees half a curve.
    out = BsplineCurve();
    return false;
  }
}

}  // namespace ACIS
