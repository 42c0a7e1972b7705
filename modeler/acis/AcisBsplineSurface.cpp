// The B-spline surface block of spline-surface records.
#include "modeler/acis/AcisBsplineSurface.h"
#include <string>
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisSplineNames.h"
#include "modeler/acis/AcisSplineDefinition.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

namespace {

// Reads a spline surface block from a record's tokens, writes it for a target version and turns it
// into a geometry library surface. The knots are kept twice: as pairs, which write puts out again,
// and expanded by multiplicity, from which read derives the size of the net and newGeSurface
// builds the knot vectors. The net runs u fastest in the tokens but v fastest in memory, so read
// and write both compute the index i * countV + j. ofSpline fills a block through
// walkSplineDefinition and turns an ABException into false; newGeSpline then applies the record's
// sense to the new surface.
const int kLargestSurfaceDegree = 32;

// A closure or singularity: an enumeration from version 200, its name before.
std::int32_t readForm(FieldCursor& f, const char* const* names, std::int32_t version, const char* what)
{
  // For SAB the cursor hands back the stored number without comparing it with the names, so a
  // value outside the list can come out of here; writeForm and properties both allow for one.
  if (version >= 200) return f.enumeration(names, version, what);
  const std::string name = tokentext::lowerCase(f.identifier(what));
  for (std::int32_t i = 0; names[i]; ++i)
    if (name == names[i]) return i;
  tokentext::invalid(std::string("\"") + name + "\" is not a " + what);
}

// The counterpart of readForm, with the same border at version 200: the number and its list go to
// the writer from there on, the bare name below it.
void writeForm(TokenWriter& w, std::int32_t value, const char* const* names)
{
  if (w.version() >= 200) {
    w.writeEnum(value, names);
    return;
  }
  // The list ends with a null pointer; its length is needed before names is indexed by a value
  // that may lie outside it.
  std::int32_t count = 0;
  while (names[count]) ++count;
  // A value that SAB carries without a name has no name to be written.
  if (value < 0 || value >= count)
    throw ABException(ABException::kNotSupported, "the B-spline form value " + std::to_string(value) + " has no name to be written");
  w.writeKeyword(names[value]);
}

// The knot pairs of one direction (their count read before); every knot appended as often as
// its multiplicity (the first and last one more than written).
void readKnots(FieldCursor& f, std::int32_t distinct, int degree, std::vector<double>& values, std::vector<std::int32_t>& counts,
               std::vector<double>& knots)
{
  values.reserve(std::size_t(distinct));
  counts.reserve(std::size_t(distinct));
  for (std::int32_t i = 0; i < distinct; ++i) {
    const double value = f.real("B-spline knot");
    const std::int32_t written = f.integer("B-spline knot multiplicity");
    // For degree 3, end knots written with 3 become 4, while an inner knot written with 1 stays 1.
    const std::int32_t multiplicity = written + (i == 0 || i == distinct - 1 ? 1 : 0);
    if (multiplicity < 1 || multiplicity > degree + 1)
      tokentext::invalid("a B-spline knot multiplicity of " + std::to_string(multiplicity));
    // Only a decrease is refused: an equal value may follow in a pair of its own, and its
    // multiplicity then adds to the one before.
    if (!knots.empty() && value < knots.back()) tokentext::invalid("B-spline knots that decrease");
    values.push_back(value);
    // The count is kept as written, not raised, so that write can repeat the pair without taking
    // the one off again.
    counts.push_back(written);
    knots.insert(knots.end(), std::size_t(multiplicity), value);
  }
}

}  // namespace

// Starts from a default block, so nothing of an earlier surface survives. A block that fails later
// leaves the object partly filled with null already false; a caller that catches the exception has
// to reset it, as ofSpline does.
void BsplineSurface::read(FieldCursor& f, std::int32_t version)
{
  *this = BsplineSurface();
  const std::string form = tokentext::lowerCase(f.identifier("B-spline surface form"));
  if (form == "nullbs") return;
  if (form != "nubs" && form != "nurbs")
    tokentext::invalid("\"" + form + "\" is not a B-spline surface form");
  null = false;
  degreeU = f.integer("B-spline u degree");
  degreeV = f.integer("B-spline v degree");
  // The degrees are checked before the knots because readKnots takes degree + 1 as its largest
  // multiplicity; with 32 as the limit a single pair expands to 33 knots at the most.
  if (degreeU < 1 || degreeU > kLargestSurfaceDegree || degreeV < 1 || degreeV > kLargestSurfaceDegree)
    tokentext::invalid("B-spline surface degrees of " + std::to_string(degreeU) + " and " +
                       std::to_string(degreeV));
  if (form == "nurbs") {
    const std::string directions = tokentext::lowerCase(f.identifier("rational directions"));
    if (directions != "both" && directions != "u" && directions != "v")
      throw ABException(ABException::kInternalError, "\"" + directions + "\" is not a rational direction");
    // Each flag is set by ruling out the other direction's word: "u" gives rationalU alone, "both"
    // gives the two. One flag is enough for the control points to carry weights.
    rationalU = directions != "v";
    rationalV = directions != "u";
  }
  closureU = readForm(f, splinenames::kBsForms, version, "B-spline u closure");
  closureV = readForm(f, splinenames::kBsForms, version, "B-spline v closure");
  singularityU = readForm(f, splinenames::kBsSingularities, version, "B-spline u singularity");
  singularityV = readForm(f, splinenames::kBsSingularities, version, "B-spline v singularity");
  // Both counts stand ahead of the first pair, so they are checked together: 4 and 5 distinct
  // knots need 18 tokens. Two is the least, as the first and the last pair are separate ones.
  const std::int32_t distinctU = f.integer("B-spline u knot count");
  const std::int32_t distinctV = f.integer("B-spline v knot count");
  // A knot takes two tokens (its value and its multiplicity).
  if (distinctU < 2 || distinctV < 2 || (std::uint64_t(distinctU) + std::uint64_t(distinctV)) * 2 > f.tokensLeft())
    tokentext::invalid("B-spline surface knot counts of " + std::to_string(distinctU) + " and " +
                       std::to_string(distinctV));
  readKnots(f, distinctU, degreeU, pairValuesU, pairCountsU, knotsU);
  readKnots(f, distinctV, degreeV, pairValuesV, pairCountsV, knotsV);
  // A direction has knots - degree - 1 control points: degree 3 with written multiplicities 3, 1,
  // 3 expands to 4 + 1 + 4 = 9 knots and gives 5 points. Signed 64-bit values let too few knots
  // show up as a count below 1 instead of wrapping round.
  const std::int64_t nu = std::int64_t(knotsU.size()) - degreeU - 1, nv = std::int64_t(knotsV.size()) - degreeV - 1;
  // A control point takes a token at least (a SAB position), or one per coordinate.
  if (nu < 1 || nv < 1 || std::uint64_t(nu) * std::uint64_t(nv) > f.tokensLeft())
    tokentext::invalid("a B-spline surface of " + std::to_string(nu) + " by " + std::to_string(nv) +
                       " control points");
  countU = int(nu);
  countV = int(nv);
  const std::size_t n = std::size_t(nu) * std::size_t(nv);
  // The arrays get their full size first, because the loop below does not fill them in storage
  // order.
  points.assign(3 * n, 0.0);
  if (rational()) weights.assign(n, 1.0);
  // The net in rows of v, the u index running fastest.
  for (int j = 0; j < countV; ++j)
    for (int i = 0; i < countU; ++i) {
      // With countU 4 and countV 3, point i = 1, j = 2 is the tenth in the tokens but has index 5
      // here, its coordinates at 15 to 17.
      const std::size_t at = std::size_t(i) * std::size_t(countV) + std::size_t(j);
      f.position(&points[3 * at], "B-spline surface control point");
      if (rational()) {
        const double weight = f.real("B-spline surface weight");
        // Weights enter the divisor of a rational surface, so zero and negative ones are refused.
        if (!(weight > 0)) tokentext::invalid("a B-spline surface weight that is not positive");
        weights[at] = weight;
      }
    }
}

void BsplineSurface::write(TokenWriter& w) const
{
  // Checked ahead of the "nullbs" case, so an empty block is refused for these versions too, and
  // before anything has been written.
  if (w.version() < 103) throw ABException(ABException::kNotSupported, "a B-spline surface in version " + std::to_string(w.version()));
  if (null) {
    w.writeKeyword("nullbs");
    return;
  }
  w.writeKeyword(rational() ? "nurbs" : "nubs");
  w.writeLong(degreeU);
  w.writeLong(degreeV);
  if (rational()) w.writeKeyword(rationalU && rationalV ? "both" : rationalU ? "u" : "v");
  writeForm(w, closureU, splinenames::kBsForms);
  writeForm(w, closureV, splinenames::kBsForms);
  writeForm(w, singularityU, splinenames::kBsSingularities);
  writeForm(w, singularityV, splinenames::kBsSingularities);
  // The pairs are written, not knotsU and knotsV: code that changes the knots has to keep both
  // forms in step.
  w.writeLong(std::int32_t(pairValuesU.size()));
  w.writeLong(std::int32_t(pairValuesV.size()));
  w.newLine();
  for (int d = 0; d < 2; ++d) {
    const std::vector<double>& values = d == 0 ? pairValuesU : pairValuesV;
    const std::vector<std::int32_t>& counts = d == 0 ? pairCountsU : pairCountsV;
    for (std::size_t i = 0; i < values.size(); ++i) {
      w.writeDouble(values[i]);
      w.writeLong(counts[i]);
      // Breaks the line after every fifth pair and after the last one: 7 pairs make lines of 5 and
      // 2.
      if (i % 5 == 4 || i + 1 == values.size()) w.newLine();
    }
  }
  for (int j = 0; j < countV; ++j)
    for (int i = 0; i < countU; ++i) {
      const std::size_t at = std::size_t(i) * std::size_t(countV) + std::size_t(j);
      for (int k = 0; k < 3; ++k) w.writeDouble(points[3 * at + std::size_t(k)]);
      if (rational()) w.writeDouble(weights[at]);
      w.newLine();
    }
}

int BsplineSurface::properties(bool u) const
{
  const std::int32_t closure = u ? closureU : closureV;
  // Closure 3, or one without a name, sets no closure bit. A periodic direction that is rational
  // and has no singularity gives 6 + 8 + 16 = 30.
  int flags = closure == 0 ? 1 : closure == 1 ? 2 : closure == 2 ? 6 : 0;
  if (u ? rationalU : rationalV) flags |= 8;
  // A singularity that SAB carries without a name is taken as unknown (4).
  const std::int32_t singularity = u ? singularityU : singularityV;
  return flags | (1 << ((singularity >= 0 && singularity <= 4 ? singularity : 4) + 4));
}

// The caller owns the surface returned.
OdGeNurbSurface* BsplineSurface::newGeSurface() const
{
  if (null) return nullptr;
  OdGeDoubleArray ku, kv, w;
  for (double k : knotsU) ku.append(k);
  for (double k : knotsV) kv.append(k);
  OdGePoint3dArray net;
  const std::size_t n = std::size_t(countU) * std::size_t(countV);
  for (std::size_t i = 0; i < n; ++i) net.append(OdGePoint3d(points[3 * i], points[3 * i + 1], points[3 * i + 2]));
  // Stays empty for a surface that is not rational, since read fills the weights only for a
  // rational one.
  for (double weight : weights) w.append(weight);
  OdGeKnotVector knotsOfU(ku, 1e-9), knotsOfV(kv, 1e-9);
  return new OdGeNurbSurface(degreeU, degreeV, properties(true), properties(false), countU, countV, net, w, knotsOfU, knotsOfV);
}

bool BsplineSurface::ofSpline(const File& file, const Entity& e, BsplineSurface& out, bool* reversed)
{
  out = BsplineSurface();
  // A keyword the registry knew only in part is refused as well, because its remainder stays in
  // unknownPrefix.
  if (e.kind != RecordKind::kSpline || !e.unknownPrefix.empty()) return false;
  try {
    FieldCursor f(file, e);
    // The common head has to be passed first, or the walk would take the attribute reference for
    // the start of the definition.
    f.skipHead();
    walkSplineDefinition(f, file.version(), nullptr, reversed, &out);
    return !out.null;
  } catch (const ABException&) {
    // Drops what was read before the failure. reversed is not restored, so it counts only when the
    // answer is true.
    out = BsplineSurface();
    return false;
  }
}

OdGeNurbSurface* newGeSpline(const File& file, const Entity& spline)
{
  BsplineSurface shape;
  bool reversed = false;
  if (!BsplineSurface::ofSpline(file, spline, shape, &reversed)) return nullptr;
  OdGeNurbSurface* surface = shape.newGeSurface();
  // The block describes the surface in its own sense, so a record that runs against it needs the
  // normal turned. The caller owns the result.
  if (surface && reversed) surface->reverseNormal();
  return surface;
}

}  // namespace ACIS
