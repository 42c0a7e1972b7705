// The pcurve records of coedges.
#include "modeler/acis/AcisPcurve.h"
#include <string>
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisSplineDefinition.h"
#include "modeler/acis/AcisSplineNames.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

namespace {

// The first (which 1) or second (2) parameter-space curve of intcurve data at the cursor (its
// sense, its sub-type written in full): past the sub-type's name and revision, its
// approximation and its two surface definitions.
bool intcurveDataPcurve(FieldCursor& f, std::int32_t v, int which, BsplineCurve& out)
{
  f.logical("reversed", "forward", "sense");
  f.subtypeBegin("intcurve sub-type");
  const std::string name = tokentext::lowerCase(f.identifier("intcurve sub-type"));
  // These sub-types do not go on to the field layout read below, so the call gives up here and out
  // keeps whatever the caller passed in, which is an empty curve for a fresh one.
  if (name == "ref" || name == "helix_int_cur" || name == "helixintcur") return false;
  if (v >= 21500) f.integer("revision");
  // The level decides what stands before the two surfaces: 0 a full 3D curve with its fit
  // tolerance, 1 a counted summary, anything else only a range and closure. Versions below 500
  // store no level and are read as 0.
  const std::int32_t level =
      v >= 500 ? f.enumeration(splinenames::kApproxLevels, v, "approximation level") : 0;
  if (level == 0) {
    out.read(f, 3, v);
    f.real("fit tolerance");
  } else if (level == 1) {
    const std::int32_t n = f.integer("summary count");
    // Each summary value takes up a token, so a count above the tokens left cannot be met. The
    // sign is tested first because a negative count would turn huge in the unsigned cast.
    if (n < 0 || std::uint64_t(n) > f.tokensLeft())
      tokentext::invalid("a summary of " + std::to_string(n) + " values");
    for (std::int32_t i = 0; i < n; ++i) f.real("summary value");
    f.real("fit tolerance");
    f.enumeration(splinenames::kBsBigForms, v, "closure");
  } else {
    double bound;
    f.bound(&bound, v, "range");
    f.bound(&bound, v, "range");
    f.enumeration(splinenames::kBsBigForms, v, "closure");
  }
  skipSurfaceDefinition(f, v);
  skipSurfaceDefinition(f, v);
  out.read(f, 2, v);
  // The curves follow one another, so the first has to be read to reach the second, which then
  // goes into the same out.
  if (which == 2) out.read(f, 2, v);
  return out.degree > 0;
}

// The same of an intcurve record.
bool intcurvePcurve(const File& file, const Entity& e, int which, BsplineCurve& out)
{
  const std::int32_t v = file.version();
  if (e.kind != RecordKind::kIntcurve || v < 103) return false;
  FieldCursor f(file, e);
  f.skipHead();
  return intcurveDataPcurve(f, v, which, out);
}

// Past the end of a sub-type block whose fields were read.
void subtypeEnd(FieldCursor& f, const char* what)
{
  // The closing brace must come right after the last field. Any other token means that the layout
  // assumed for the sub-type did not fit the data.
  const Token& end = f.next(what);
  if (end.kind != Token::kSubEnd)
    tokentext::invalid(std::string("the ") + what + " holds more than its fields" +
                       tokentext::at(end.offset));
}

}  // namespace

// One pass serves reading and converting: each field is written straight after it is read, so
// input and output stay in step. pointer is called only when there is a writer, which is why read
// can pass null for both.
void Pcurve::walk(FieldCursor& f, std::int32_t from, TokenWriter* w, const std::function<std::int32_t(std::int32_t)>& pointer, bool readCounts,
                  bool writeCounts)
{
  *this = Pcurve();
  const std::int32_t to = w ? w->version() : from;
  type = f.integer("pcurve type");
  if (w) w->writeLong(type);
  if (type != 0) {
    intcurve = f.ref("intcurve");
    if (w) w->writePointer(pointer(intcurve));
    // Source and target versions are tested separately. From 104 to 106 nothing is read and the
    // zeros left by the reset are written; from 106 to 104 the offsets are read, to move the
    // cursor on, and then dropped.
    if (from >= 105) {
      offsets[0] = f.real("u offset");
      offsets[1] = f.real("v offset");
    }
    if (w && to >= 105) {
      w->writeDouble(offsets[0]);
      w->writeDouble(offsets[1]);
    }
  } else if (!walkDefinition(f, from, w)) {
    // The cursor still stands inside the unread sub-type, so neither the geometry count nor the
    // end-of-record check below could work from here.
    return;
  }
  // A source without counts stands for 1, the value written if the target needs a count.
  const std::int32_t count = readCounts ? f.integer("geometry count") : 1;
  if (w && writeCounts) w->writeLong(count);
  if (!f.atEnd()) tokentext::invalid("the pcurve record holds more than its fields");
}

bool Pcurve::walkDefinition(FieldCursor& f, std::int32_t from, TokenWriter* w)
{
  const std::int32_t to = w ? w->version() : from;
  // Below version 105 a pcurve can only name an intcurve; its own definition cannot be written.
  if (w && (from < 105 || to < 105))
    throw ABException(ABException::kInternalError, "a pcurve of its own definition in version " + std::to_string(to));
  reversed = f.logical("reversed", "forward", "pcurve sense");
  if (w) w->writeLogical(reversed, "reversed", "forward");
  f.subtypeBegin("pcurve sub-type");
  const std::string name = tokentext::lowerCase(f.identifier("pcurve sub-type"));
  // Without a writer a reference goes to the else branch, where its name matches no known
  // sub-type, and it is left unread.
  if (name == "ref" && w) {
    // A reference to an earlier sub-type (the shape is read through the File's numbering).
    f.copySubtypeReference(*w, [](const std::string& named) {
      return named == "exp_par_cur" || named == "exppc" || named == "law_par_cur" || named == "lawpc" || named == "imp_par_cur" || named == "imppc";
    });
  } else {
    const bool law = name == "law_par_cur" || name == "lawpc", implicit = name == "imp_par_cur" || name == "imppc";
    if (name != "exp_par_cur" && name != "exppc" && !law && !implicit) {
      if (w) splinenames::notConverted("a pcurve of sub-type \"" + name + "\"", to);
      return false;
    }
    // When converting, the data go from cursor to writer and the curve member stays empty.
    if (implicit && w) {
      // The intcurve data and the surface side, converted.
      w->beginSubtype(to >= 21200 ? "imp_par_cur" : "imppc");
      convertIntcurveDefinition(f, *w, from, to);
      w->writeLogical(f.logical("surf1", "surf2", "surface side"), "surf1", "surf2");
    } else if (implicit) {
      // The first or second parameter-space curve of the intcurve data, as the surface side
      // after them says.
      BsplineCurve first, second;
      bool shaped = true;
      // The side that picks the curve comes after the intcurve data, so both candidates are read
      // ahead, each on its own copy of the cursor, while f stays at the start of the data. The
      // return values are not needed: a sub-type without curves leaves degree 0.
      try {
        FieldCursor probe(f);
        intcurveDataPcurve(probe, from, 2, second);
        FieldCursor again(f);
        intcurveDataPcurve(again, from, 1, first);
      } catch (const ABException&) {
        shaped = false;  // intcurve data that give no curves: the pcurve has none
      }
      f.logical("reversed", "forward", "sense");
      f.subtypeBegin("intcurve sub-type");
      // Skips the block by counting braces, so it works even where the read-ahead failed. Depth
      // starts at 1 for the brace already consumed; a nested block takes it 1, 2, 1, and the
      // block's own end brings it to 0.
      for (int depth = 1; depth > 0;) {
        const Token& t = f.next("end of the intcurve sub-type");
        depth += t.kind == Token::kSubBegin ? 1 : t.kind == Token::kSubEnd ? -1 : 0;
      }
      double bound;
      if (from >= 106) {
        f.bound(&bound, from, "intcurve range");
        f.bound(&bound, from, "intcurve range");
      }
      const bool firstSide = f.logical("surf1", "surf2", "surface side");
      if (shaped) curve = firstSide ? first : second;
    } else {
      if (w) w->beginSubtype(law ? (to >= 21200 ? "law_par_cur" : "lawpc") : to >= 21200 ? "exp_par_cur" : "exppc");
      curve.read(f, 2, from);
      // An explicit or law pcurve must have a curve, whereas an implicit one may end up with none
      // and still be walked to its end.
      if (curve.degree == 0) tokentext::invalid("a pcurve whose 2D curve is \"nullbs\"");
      if (w) curve.write(*w, 2);
      const double tolerance = f.real("fit tolerance");
      if (w) w->writeDouble(tolerance);
      if (w)
        convertSurfaceDefinition(f, *w, from, to);
      else
        skipSurfaceDefinition(f, from);
      if (law && w) {
        convertLawDefinition(f, *w, from, to);
        w->writeDouble(f.real("law pcurve start"));
        w->writeDouble(f.real("law pcurve end"));
      } else if (law) {
        skipLawDefinition(f, from);
        f.real("law pcurve start");
        f.real("law pcurve end");
      }
    }
    subtypeEnd(f, "pcurve sub-type");
    if (w) w->endSubtype();
  }
  // These offsets lie outside the sub-type's braces and, unlike those after an intcurve reference,
  // are read at every version.
  offsets[0] = f.real("u offset");
  offsets[1] = f.real("v offset");
  if (w) {
    w->writeDouble(offsets[0]);
    w->writeDouble(offsets[1]);
  }
  return true;
}

bool Pcurve::read(const File& file, const Entity& e, Pcurve& out)
{
  out = Pcurve();
  if (e.kind != RecordKind::kPcurve || !e.unknownPrefix.empty()) return false;
  try {
    FieldCursor f(file, e);
    f.skipHead();
    out.walk(f, file.version(), nullptr, nullptr, file.readWithGeometryCounts(), false);
    if (out.type == 0) return out.curve.degree > 0;
    // The sign plays no part in the choice: 1 and -1 both take the first curve. Any other type,
    // such as 3, gives 0 and so no curve.
    const int which = out.type == 1 || out.type == -1 ? 1 : out.type == 2 || out.type == -2 ? 2 : 0;
    const Entity* target = file.entityByReadNumber(out.intcurve);
    return which != 0 && target && intcurvePcurve(file, *target, which, out.curve);
  } catch (const ABException&) {
    // A failure midway may leave a partly filled curve, so it is cleared; the other fields keep
    // what was read.
    out.curve = BsplineCurve();
    return false;
  }
}

// Returns a new curve that the caller owns, or null when the record yields no 2D curve.
OdGeNurbCurve2d* newGePcurve(const File& file, const Entity& pcurve)
{
  Pcurve p;
  if (!Pcurve::read(file, pcurve, p)) return nullptr;
  const BsplineCurve& b = p.curve;
  const std::size_t n = b.points.size() / 2, k = b.knots.size();
  OdGeDoubleArray knots, weights;
  OdGePoint2dArray points;
  // Reversal negates the knots and takes them from the back, which keeps them ascending: 0, 0, 1,
  // 3, 3 becomes -3, -3, -1, 0, 0. The new curve at t is therefore the stored one at -t.
  for (std::size_t i = 0; i < k; ++i) knots.append(p.reversed ? -b.knots[k - 1 - i] : b.knots[i]);
  for (std::size_t i = 0; i < n; ++i) {
    // Points and weights share this index, so each weight stays with its point: with 4 points
    // reversed, i = 0 takes point 3, whose u and v are at 6 and 7 in the flat array.
    const std::size_t at = p.reversed ? n - 1 - i : i;
    points.append(OdGePoint2d(b.points[2 * at] + p.offsets[0], b.points[2 * at + 1] + p.offsets[1]));
    if (b.rational) weights.append(b.weights[at]);
  }
  return new OdGeNurbCurve2d(b.degree, OdGeKnotVector(knots), points, weights);
}

}  // namespace ACIS
