// Walking the spline surface definition of a spline-surface record.
#include "modeler/acis/AcisSplineDefinition.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisIntcurveApproximation.h"
#include "modeler/acis/AcisPcurve.h"
#include "modeler/acis/AcisProceduralSurface.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisRenderTransform.h"
#include "modeler/acis/AcisShader.h"
#include "modeler/acis/AcisSplineNames.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

namespace {

const char* const kExtensions[] = {"UNEXTENDED", "EXTENDED_G1", "VERSION_212_G2", nullptr};

enum Member { kExact, kTube, kPipe, kRotation, kSum, kCylinder, kOffset, kSub, kHelix, kSweep, kSweepSur, kLaw, kNet, kSkin, kLoft, kClosedLoft, kBlend, kVertexBlend, kOrthoTaper, kSweptTaper, kRuledTaper };
struct MemberName
{
  const char* name;
  const char* oldName;
  Member member;
};
const MemberName kMembers[] = {{"exact_spl_sur", "exactsur", kExact}, {"tube_spl_sur", "tubesur", kTube},
                               {"pipe_spl_sur", "pipesur", kPipe},
                               {"rot_spl_sur", "rotsur", kRotation},  {"sum_spl_sur", "sumsur", kSum},
                               {"cyl_spl_sur", "cylsur", kCylinder},  {"off_spl_sur", "offsur", kOffset},
                               {"sub_spl_sur", "subsur", kSub},       {"helix_spl_line", "helix_spl_line", kHelix},
                               {"sweep_spl_sur", "sweepsur", kSweep}, {"sweep_sur", "sweep_sur", kSweepSur},
                               {"lawsur", "lawsur", kLaw},            {"net_spl_sur", "netsur", kNet},
                               {"skin_spl_sur", "skinsur", kSkin},    {"loft_spl_sur", "loft_spl_sur", kLoft},
                               {"cl_loft_spl_sur", "cl_loft_spl_sur", kClosedLoft},
                               {"rb_blend_spl_sur", "rbblnsur", kBlend},
                               {"var_blend_spl_sur", "varblendsplsur", kBlend},
                               {"srf_srf_v_bl_spl_sur", "srfsrfblndsur", kBlend},
                               {"vbl_surf", "vertexblendsur", kVertexBlend},
                               {"ortho_spl_sur", "orthosur", kOrthoTaper},
                               {"tapersur", "tapersur", kOrthoTaper},
                               {"swept_tpr_spl_sur", "swepttapersur", kSweptTaper},
                               {"ruled_tpr_spl_sur", "ruledtapersur", kRuledTaper}};

// The member a sub-type name creates. A law surface is read from "law_spl_sur" too, but
// written "lawsur" at every version.
const MemberName* memberNamed(const std::string& name)
{
  if (name == "law_spl_sur") return memberNamed("lawsur");
  for (const MemberName& m : kMembers)
    if (name == m.name || name == m.oldName) return &m;
  return nullptr;
}

// One walk: each field read in version from when it is present there and, with a writer,
// written when the writer's version has it (a field the source lacks written with its default).
struct Walk
{
  FieldCursor& f;
  std::int32_t from;
  TokenWriter* w;
  // A walk for a shape reads on to the end of the definition (for a base surface, whose
  // definition the walk of its owner goes on after).
  bool toEnd = false;
  std::int32_t to() const { return w ? w->version() : from; }

  std::int32_t integer(std::int32_t since, std::int32_t value, const char* what)
  {
    if (from >= since) value = f.integer(what);
    if (w && to() >= since) w->writeLong(value);
    return value;
  }
  double real(const char* what)
  {
    const double value = f.real(what);
    if (w) w->writeDouble(value);
    return value;
  }
  void point(double xyz[3], const char* what)
  {
    f.position(xyz, what);
    if (w) w->writePosition(xyz);
  }
  void vector(double xyz[3], const char* what)
  {
    f.position(xyz, what);
    if (w) w->writeVector(xyz);
  }
  std::string text(const char* what)
  {
    std::string value = f.string(what);
    if (w) w->writeString(value);
    return value;
  }
  // A walk of the same fields that writes them only when keep is true (fields of a version
  // range the target may lack).
  Walk only(bool keep) const { return Walk{f, from, keep ? w : nullptr, toEnd}; }
  // A field written when the target has it and read when the source has it (since is the first
  // version holding it); the default written when the source lacks it.
  void vectorSince(std::int32_t since, const double (&value)[3], const char* what)
  {
    double xyz[3] = {value[0], value[1], value[2]};
    if (from >= since) f.position(xyz, what);
    if (w && to() >= since) w->writeVector(xyz);
  }
  // A count of a list whose items take at least tokensEach tokens, checked, written.
  std::int32_t count(std::uint64_t tokensEach, const char* what)
  {
    const std::int32_t n = f.integer(what);
    if (n < 0 || std::uint64_t(n) * tokensEach > f.tokensLeft())
      tokentext::invalid("a " + std::string(what) + " of " + std::to_string(n));
    if (w) w->writeLong(n);
    return n;
  }
  void bspline(int dimension, const char* what)
  {
    BsplineCurve curve;
    curve.read(f, dimension, from);
    if (w) curve.write(*w, dimension);
    (void)what;
  }
  // A name written as an identifier word (a keyword of a table).
  std::string name(const char* what, bool digits = false)
  {
    std::string value = f.identifier(what, digits);
    if (w) w->writeKeyword(value);
    return value;
  }
  bool logical(std::int32_t since, bool value, const char* trueName, const char* falseName, const char* what)
  {
    if (from >= since) value = f.logical(trueName, falseName, what);
    if (w && to() >= since) w->writeLogical(value, trueName, falseName);
    return value;
  }
  std::int32_t enumeration(std::int32_t since, std::int32_t value, const char* const* names, const char* what)
  {
    if (from >= since) value = f.enumeration(names, from, what);
    if (w && to() >= since) w->writeEnum(value, names);
    return value;
  }
  // count intervals (two bounds each), unbounded where the source lacks them; into ranges
  // when given.
  void intervals(std::int32_t since, int count, const char* what, ParameterRange* ranges = nullptr)
  {
    for (int k = 0; k < 2 * count; ++k) {
      double value = 0;
      const bool bounded = from >= since ? f.bound(&value, from, what) : false;
      if (ranges) {
        ParameterRange& range = ranges[k / 2];
        (k % 2 == 0 ? range.lowBounded : range.highBounded) = bounded;
        (k % 2 == 0 ? range.low : range.high) = value;
      }
      if (!w || to() < since) continue;
      if (to() <= 105 && !bounded) throw ABException(ABException::kNotSupported, "an unbounded interval in version " + std::to_string(to()));
      w->writeBound(bounded, value);
    }
  }
  // A counted list of reals; its first and last value the bounds of range when given.
  void reals(const char* what, ParameterRange* range = nullptr)
  {
    const std::int32_t n = f.integer(what);
    if (n < 0 || std::uint64_t(n) > f.tokensLeft())
      tokentext::invalid("a list of " + std::to_string(n) + " values for the " + what);
    if (w) w->writeLong(n);
    for (std::int32_t i = 0; i < n; ++i) {
      const double value = real(what);
      if (!range) continue;
      if (i == 0) range->low = value;
      range->high = value;
      range->lowBounded = range->highBounded = true;
    }
  }
};

// The version below which a member is written in the exactsur form (its B-spline surface as an
// exact spline surface); 0 for the members that are not.
std::int32_t exactsurBelow(Member member)
{
  switch (member) {
    case kSweep: case kLaw: return 400;
    case kSweepSur: case kLoft: case kClosedLoft: case kHelix: return 21200;
    case kSweptTaper: case kRuledTaper: return 201;
    default: return 0;
  }
}
void walkDefinition(FieldCursor& f, std::int32_t from, TokenWriter* w, bool* reversed, BsplineSurface* shape, int depth,
                    ParameterRange* ranges = nullptr, bool toEnd = false);
bool walkSubtype(Walk& p, const std::string& name, BsplineSurface* shape, int depth);
void sharedRanges(FieldCursor& f, std::int32_t from, ParameterRange ranges[2], std::int32_t* closures = nullptr, BsplineSurface* shape = nullptr);
void discontinuities(Walk& p);
void writeRanges(Walk& p, const ParameterRange* ranges, int count = 2);
std::int32_t levelPart(Walk& p, BsplineSurface* shape, ParameterRange* ranges = nullptr, std::int32_t* closures = nullptr);
void writeNoneLevel(Walk& p, const ParameterRange ranges[2], bool sourceDiscontinuities, const std::int32_t* closures = nullptr);
std::int32_t commonPart(Walk& p, BsplineSurface* shape, ParameterRange* ranges = nullptr);

// Past a sub-type block whose "{" was read: every token up to its matching "}".
void skipSubtypeBlock(FieldCursor& f)
{
  for (int depth = 1; depth > 0;) {
    const Token& t = f.next("end of a sub-type");
    if (t.kind == Token::kSubBegin) ++depth;
    if (t.kind == Token::kSubEnd) --depth;
  }
}

// Past a value field of a definition's layout.
void skipValue(FieldCursor& f, const FieldSpec& spec, std::int32_t version)
{
  if (version < spec.since) return;
  double xyz[3];
  switch (spec.type) {
    case FieldSpec::kReal: f.real(spec.what); break;
    case FieldSpec::kLogical: f.logical(spec.trueName, spec.falseName, spec.what); break;
    case FieldSpec::kPosition: case FieldSpec::kVector: f.position(xyz, spec.what); break;
    case FieldSpec::kInterval: f.bound(xyz, version, spec.what); break;
    default:
      tokentext::invalid(std::string("the ") + spec.what + " of an embedded definition is not a value");
  }
}

// Past the fields of an embedded definition whose record class has a layout.
void skipFields(FieldCursor& f, RecordKind kind, std::int32_t version)
{
  Entity definition;
  definition.kind = kind;
  int count = 0;
  const FieldSpec* fields = RecordLayout::fields(definition, &count);
  for (int i = 0; i < count; ++i) skipValue(f, fields[i], version);
}

// The values of a straight's or an ellipse's fields (their layout's order).
void readCurveFields(FieldCursor& f, RecordKind kind, std::int32_t version, CurveDefinition& out)
{
  out.kind = kind == RecordKind::kStraight ? CurveDefinition::kStraight : CurveDefinition::kEllipse;
  f.position(out.origin, "curve root or centre");
  f.position(out.direction, kind == RecordKind::kStraight ? "curve direction" : "ellipse normal");
  if (kind == RecordKind::kEllipse) {
    f.position(out.majorAxis, "ellipse major axis");
    out.ratio = f.real("ellipse radius ratio");
  }
  if (version >= 106) {
    out.startBounded = f.bound(&out.start, version, "curve start bound");
    out.endBounded = f.bound(&out.end, version, "curve end bound");
  }
}

// Rebuilding a summary intcurve walks the surfaces it lies on, which may hold such curves in
// turn; sub-types named by reference can share them, so the walks could repeat without end
// within the nesting bound. The rebuilds made for one outermost curve are counted.
const int kMostRebuilds = 4 * splinenames::kDeepestNesting;
struct RebuildCount
{
  int made = 0;
  bool counting = false;
};
__attribute__((tls_model("initial-exec"))) thread_local RebuildCount t_rebuilds;

// Counts the rebuilds of the outermost curve while it lives (nested ones share its count).
class RebuildScope
{
public:
  RebuildScope() : m_outermost(!t_rebuilds.counting)
  {
    if (m_outermost) t_rebuilds = RebuildCount{0, true};
  }
  ~RebuildScope()
  {
    if (m_outermost) t_rebuilds = RebuildCount();
  }
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;

private:
  bool m_outermost;
};

// The B-spline form an intcurve's sub-type holds in full (its shared part first: revision from
// version 21500, the level from 500, the block), rebuilt from its parameter-space curves at the
// level "summary" (its surfaces one level deeper than the curve's depth), or a helix's made from its
// turns; none for a reference or another level, for data ahead of the summary's surfaces that
// do not read, or a span the curve cannot be restricted to. Surfaces nested more than 64 deep,
// more than 256 rebuilds for one outermost curve and surfaces of a summary that do not read are
// refused (code 2).
void readIntcurveForm(FieldCursor f, std::int32_t version, CurveDefinition& out, int depth)
{
  std::vector<double> summary;
  try {
    const std::string name = tokentext::lowerCase(f.identifier("intcurve sub-type"));
    if (name == "ref") return;
    if (name == "helix_int_cur" || name == "helixintcur") {
      out.hasBspline = helixIntcurveApproximation(f, version, out.bspline);
      return;
    }
    if (version >= 21500) f.integer("revision");
    const std::int32_t level =
        version >= 500 ? f.enumeration(splinenames::kApproxLevels, version, "approximation level") : 0;
    if (level == 0) {
      out.bspline.read(f, 3, version);
      out.hasBspline = out.bspline.degree > 0;
      return;
    }
    if (level != 1) return;
    const std::int32_t n = f.integer("summary count");
    if (n < 0 || std::uint64_t(n) > f.tokensLeft()) return;
    for (std::int32_t i = 0; i < n; ++i) summary.push_back(f.real("summary value"));
    f.real("fit tolerance");
    f.enumeration(splinenames::kBsBigForms, version, "closure");
  } catch (const ABException&) {
    out.bspline = BsplineCurve();
    out.hasBspline = false;
    return;
  }
  const RebuildScope scope;
  if (++t_rebuilds.made > kMostRebuilds)
    tokentext::invalid("more than " + std::to_string(kMostRebuilds) + " intcurves rebuilt for one curve");
  try {
    out.hasBspline = rebuildIntcurveApproximation(f, version, summary, out.bspline, depth) && out.bspline.degree > 0;
  } catch (const ABException& e) {
    // A span the curve cannot be restricted to gives no form; data that do not read (the
    // bounds above among them) are refused.
    if (e.code() != ABException::kSplitCurveError) throw;
    out.hasBspline = false;
  }
  if (!out.hasBspline) out.bspline = BsplineCurve();
}

// An embedded curve definition, its keyword and fields; into out when given (an intcurve's form
// read as above, the curve lying at depth).
void readCurveDefinition(FieldCursor& f, std::int32_t version, CurveDefinition* out, int depth)
{
  const std::string keyword = tokentext::lowerCase(f.identifier("curve definition"));
  CurveDefinition values;
  if (keyword == "straight" || keyword == "ellipse") {
    const RecordKind kind = keyword == "straight" ? RecordKind::kStraight : RecordKind::kEllipse;
    if (out)
      readCurveFields(f, kind, version, values);
    else
      skipFields(f, kind, version);
  } else if (keyword == "null_curve") {
    // No data.
  } else if (keyword == "degenerate_curve") {
    // A curve collapsed to a point: the point and, from 106, its interval.
    double point[3];
    f.position(point, "degenerate curve point");
    if (version >= 106) {
      values.startBounded = f.bound(&values.start, version, "interval");
      values.endBounded = f.bound(&values.end, version, "interval");
    }
  } else if (keyword == "intcurve") {
    values.kind = CurveDefinition::kIntcurve;
    f.logical("reversed", "forward", "sense");
    f.subtypeBegin("intcurve sub-type");
    if (out) readIntcurveForm(f, version, values, depth);
    skipSubtypeBlock(f);
    if (version >= 106) {
      values.startBounded = f.bound(&values.start, version, "interval");
      values.endBounded = f.bound(&values.end, version, "interval");
    }
  } else {
    tokentext::invalid("a \"" + keyword + "\" curve definition");
  }
  if (out) *out = std::move(values);
}

void skipSurface(FieldCursor& f, std::int32_t version, int depth, ParameterRange* ranges = nullptr);

// An embedded straight, ellipse, degenerate curve (their values and, from 106, their
// intervals), intcurve or null curve converted; another curve cannot be converted (code 8).
void convertCurveDefinition(Walk& p, int depth)
{
  const std::string keyword = tokentext::lowerCase(p.f.identifier("curve definition"));
  if (keyword != "straight" && keyword != "ellipse" && keyword != "intcurve" && keyword != "null_curve" && keyword != "degenerate_curve")
    splinenames::notConverted("an embedded \"" + keyword + "\" curve", p.to());
  p.w->writeKeyword(keyword);
  if (keyword == "null_curve") return;
  if (keyword == "intcurve") {
    convertIntcurveDefinition(p.f, *p.w, p.from, p.to(), depth);
    return;
  }
  double xyz[3];
  p.point(xyz, keyword == "degenerate_curve" ? "degenerate curve point" : "curve root or centre");
  if (keyword != "degenerate_curve") {
    p.vector(xyz, "curve direction or normal");
    if (keyword == "ellipse") {
      p.vector(xyz, "ellipse major axis");
      p.real("ellipse radius ratio");
    }
  }
  p.intervals(106, 1, "curve range");
}

// An embedded curve definition read (its values into out when given, the curve lying at depth)
// or, with a writer, converted.
void walkCurve(Walk& p, int depth, CurveDefinition* out = nullptr)
{
  if (!p.w) {
    readCurveDefinition(p.f, p.from, out, depth);
    return;
  }
  if (out) {
    FieldCursor probe(p.f);
    readCurveDefinition(probe, p.from, out, depth);
  }
  convertCurveDefinition(p, depth);
}

// An embedded surface definition read (a spline's u and v ranges into ranges when given) or,
// with a writer, converted (a spline one walked as the record's own, one level deeper; its
// B-spline form into shape when given, none for another surface).
void walkSurface(Walk& p, int depth, ParameterRange* ranges = nullptr, BsplineSurface* shape = nullptr)
{
  if (!p.w) {
    skipSurface(p.f, p.from, depth, ranges);
    return;
  }
  FieldCursor probe(p.f);
  if (tokentext::lowerCase(probe.identifier("surface definition")) != "spline") {
    if (shape) *shape = BsplineSurface();
    convertSurfaceDefinition(p.f, *p.w, p.from, p.to(), depth);
    return;
  }
  p.f.identifier("surface definition");
  p.w->writeKeyword("spline");
  walkDefinition(p.f, p.from, p.w, nullptr, shape, depth + 1, ranges);
}

// A cone definition's ellipse, sine and cosine at the cursor (which stays where it is); false
// for another surface.
bool coneFields(const FieldCursor& at, std::int32_t from, CurveDefinition& ellipse, double& sine, double& cosine)
{
  FieldCursor probe(at);
  if (tokentext::lowerCase(probe.identifier("surface definition")) != "cone") return false;
  readCurveFields(probe, RecordKind::kEllipse, from, ellipse);
  sine = probe.real("cone sine");
  cosine = probe.real("cone cosine");
  return true;
}

// An offset's B-spline form where its shared part holds none: its base's form moved over the
// offset's own ranges or, for a cone base at the level "summary" (which exists from 500, where
// a cone base leaves the offset's own ranges unbounded), an elliptic cylinder over the
// summary's u range.
void offsetShape(const BsplineSurface& base, const ParameterRange offsetRanges[2], double distance, bool coneBase, const CurveDefinition& cone,
                 double sine, double cosine, std::int32_t level, const ParameterRange& summaryU, bool reversed, BsplineSurface& out)
{
  if (!base.null) proceduralsurface::offset(base, distance, offsetRanges[0], offsetRanges[1], out);
  if (base.null && coneBase && level == 1) proceduralsurface::offsetOfEllipticCylinder(cone, sine, cosine, summaryU, distance, reversed, out);
}

// A law: its expression and, unless it is "null_law", the count of its data items and each
// item by its kind name: a transform ("TRANS": four vectors, the scale, three logicals), a curve
// ("EDGE": a curve definition and two reals) or a surface ("SURF": a surface definition and two
// intervals). Another name is not a law datum (code 6).
void walkLaw(Walk& p, int depth)
{
  if (tokentext::lowerCase(p.text("law expression")) == "null_law") return;
  const std::int32_t count = p.f.integer("law data count");
  if (count < 0 || std::uint64_t(count) > p.f.tokensLeft())
    tokentext::invalid("a law of " + std::to_string(count) + " data items");
  if (p.w) p.w->writeLong(count);
  double xyz[3];
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string kind = p.text("law data kind");
    if (kind == "TRANS") {
      for (int k = 0; k < 4; ++k) p.vector(xyz, "law transform");
      p.real("law transform scale");
      p.logical(0, false, "rotate", "no_rotate", "law transform rotation");
      p.logical(0, false, "reflect", "no_reflect", "law transform reflection");
      p.logical(0, false, "shear", "no_shear", "law transform shear");
    } else if (kind == "EDGE") {
      walkCurve(p, depth);
      p.real("law curve value");
      p.real("law curve value");
    } else if (kind == "SURF") {
      walkSurface(p, depth);
      p.intervals(0, 2, "law surface interval");
    } else {
      throw ABException(ABException::kInternalError, "\"" + kind + "\" is not a law datum");
    }
  }
}

void skipLaw(FieldCursor& f, std::int32_t version, int depth)
{
  Walk p{f, version, nullptr};
  walkLaw(p, depth);
}

// A count read for a list of items of at least one token each, checked against the tokens left.
std::int32_t listCount(FieldCursor& f, std::uint64_t tokensEach, const char* what)
{
  const std::int32_t n = f.integer(what);
  if (n < 0 || std::uint64_t(n) * tokensEach > f.tokensLeft())
    tokentext::invalid("a " + std::string(what) + " of " + std::to_string(n));
  return n;
}

// An embedded parameter-space curve definition: "null_pcurve", or "pcurve" with its reverse
// logical, its sub-type and the two offsets (with a writer converted as a pcurve record's).
void walkPcurveDefinition(Walk& p)
{
  const std::string keyword = tokentext::lowerCase(p.f.identifier("pcurve definition"));
  if (keyword != "null_pcurve" && keyword != "pcurve") throw ABException(ABException::kInternalError, "\"" + keyword + "\" is not a pcurve definition");
  if (p.w) p.w->writeKeyword(keyword);
  if (keyword == "null_pcurve") return;
  if (p.w) {
    Pcurve().walkDefinition(p.f, p.from, p.w);
    return;
  }
  p.f.logical("reversed", "forward", "pcurve sense");
  p.f.subtypeBegin("pcurve sub-type");
  skipSubtypeBlock(p.f);
  p.f.real("pcurve offset");
  p.f.real("pcurve offset");
}

// What a second surface of a section needs where the target holds it apart from the section
// (a net's v sections of 20800 to 21199, a skin's sections below 21200): a source that holds it
// there too has it converted; one that holds it in the section record gives "null_surface"
// when the section had none, and cannot be converted when it had one (code 8).
void secondSurfaceApart(Walk& p, int depth, bool sourceApart, bool targetApart, bool sectionHadOne)
{
  if (sourceApart) {
    if (!targetApart && p.w) {
      FieldCursor probe(p.f);
      if (tokentext::lowerCase(probe.identifier("surface definition")) != "null_surface")
        splinenames::notConverted("a section's second surface", p.to());
    }
    Walk q = p.only(targetApart);
    walkSurface(q, depth);
    return;
  }
  if (!targetApart || !p.w) return;
  if (sectionHadOne) splinenames::notConverted("a section's second surface", p.to());
  p.w->writeKeyword("null_surface");
}

// A section record of the net, skin and loft surfaces; true when it holds a second surface
// (from 21200). A source below 21200 holds only the section curve; a target from 21200 gets
// the others' defaults (sub-version 211, the curve's interval as the third and fourth values,
// the range [0, 1], no second surface, "null_curve", no B-spline curve).
bool walkSection(Walk& p, int depth)
{
  const std::int32_t from = p.from, to = p.to();
  p.integer(21200, 1, "section value");
  p.integer(21500, 1, "section value");
  CurveDefinition sectionCurve;
  const bool fromFull = from >= 21200, toFull = p.w && to >= 21200;
  walkCurve(p, depth, !fromFull && toFull ? &sectionCurve : nullptr);
  if (!fromFull) {
    if (!toFull) return false;
    TokenWriter& w = *p.w;
    if (to >= 21500) {
      w.writeKeyword("null_surface");
      w.writeKeyword("nullbs");
      w.writeLogical(false, "T", "F");
    }
    w.writeLong(211);
    const bool bounded = sectionCurve.startBounded && sectionCurve.endBounded;
    for (double value : {0.0, 0.0, bounded ? sectionCurve.end - sectionCurve.start : 0.0, bounded ? sectionCurve.start : 0.0, 0.0, 1.0})
      w.writeDouble(value);
    if (to >= 21500)
      w.writeLogical(false, "T", "F");
    else
      w.writeLong(0);
    w.writeKeyword("null_curve");
    w.writeLong(0);
    if (to >= 21500) w.writeLong(-1);
    return false;
  }
  Walk q = p.only(!p.w || toFull);
  if (from >= 21500) {
    Walk support = q.only(to >= 21500);
    walkSurface(support, depth);
    support.bspline(2, "section support pcurve");
    support.logical(0, false, "T", "F", "section flag");
  } else if (q.w && to >= 21500) {
    q.w->writeKeyword("null_surface");
    q.w->writeKeyword("nullbs");
    q.w->writeLogical(false, "T", "F");
  }
  const std::int32_t sub = q.integer(0, 0, "section sub-version");
  if (sub == 212 || sub == 213) {
    const std::int32_t n = q.count(2, "section list"), m = q.count(2, "section list");
    for (std::int64_t k = 0; k < 2 * (std::int64_t(n) + m); ++k) q.real("section list value");
  } else {
    for (int k = 0; k < 4; ++k) q.real("section value");
  }
  q.real("section range start");
  q.real("section range end");
  const bool second = from >= 21500 ? q.f.logical("T", "F", "second section surface") : q.f.integer("second section surface") == 1;
  if (q.w && to >= 21500) q.w->writeLogical(second, "T", "F");
  if (q.w && to < 21500) q.w->writeLong(second ? 1 : 0);
  if (second) {
    walkSurface(q, depth);
    q.bspline(2, "second section pcurve");
  }
  walkCurve(q, depth);
  if (q.integer(0, 0, "section B-spline count") != 0) q.bspline(3, "section B-spline");
  q.integer(21500, -1, "section value");
  return second;
}

// A count of sections, each after its parameter; a net's v sections (secondSurface) hold their
// second surface after the section record in versions 20800 to 21199. The count.
std::int32_t walkSections(Walk& p, int depth, bool secondSurface)
{
  const std::int32_t n = p.count(2, "section count");
  const auto apart = [](std::int32_t version) { return version >= 20800 && version < 21200; };
  for (std::int32_t k = 0; k < n; ++k) {
    p.real("section parameter");
    const bool second = walkSection(p, depth);
    if (secondSurface) secondSurfaceApart(p, depth, apart(p.from), apart(p.to()), second);
  }
  return n;
}

// Default laws where a source lacks them: "null_law".
void walkLawsSince(Walk& p, std::int32_t since, int count, int depth)
{
  if (p.from >= since) {
    Walk q = p.only(p.to() >= since);
    for (int k = 0; k < count; ++k) walkLaw(q, depth);
  } else if (p.w && p.to() >= since) {
    for (int k = 0; k < count; ++k) p.w->writeString("null_law");
  }
}

// The fields of a net ahead of its shared part: its u and v sections, the crossing parameters
// and, from 21200, a list, a value and the grid points (below: 2 min(nu, nv) values -1, 1 and
// zero vectors), from 700 four laws.
void walkNet(Walk& p, int depth)
{
  const std::int32_t nu = walkSections(p, depth, false), nv = walkSections(p, depth, true);
  const std::uint64_t grid = std::uint64_t(nu) * std::uint64_t(nv);
  if (2 * grid > p.f.tokensLeft())
    tokentext::invalid("a net of " + std::to_string(nu) + " by " + std::to_string(nv) + " sections");
  for (std::uint64_t k = 0; k < 2 * grid; ++k) p.real("net crossing parameter");
  if (p.from >= 21200) {
    Walk q = p.only(p.to() >= 21200);
    for (std::int32_t k = 0; k < 2 * std::min(nu, nv); ++k) q.real("net value");
    q.integer(0, 0, "net value");
    double value[3];
    for (std::uint64_t k = 0; k < grid; ++k) q.vector(value, "net grid point");
  } else if (p.w && p.to() >= 21200) {
    for (std::int32_t k = 0; k < 2 * std::min(nu, nv); ++k) p.w->writeDouble(-1);
    p.w->writeLong(1);
    const double zero[3] = {0, 0, 0};
    for (std::uint64_t k = 0; k < grid; ++k) p.w->writeVector(zero);
  }
  walkLawsSince(p, 700, 4, depth);
}

// The fields of a skin ahead of its shared part: from 202 three logicals, its sections (each
// with five values before, a vector, below 21200 its second surface, a value, from 400 a law,
// from 600 a pcurve definition after), from 400 its guide curves.
void walkSkin(Walk& p, int depth)
{
  p.logical(202, false, "TRUE", "FALSE", "skin two plus one");
  p.logical(202, false, "ARC", "ISO", "skin parametrisation");
  p.logical(202, false, "PERPENDICULAR", "SKIN", "skin option");
  const std::int32_t n = p.count(6, "skin section count");
  double value[3];
  for (std::int32_t k = 0; k < n; ++k) {
    for (int i = 0; i < 5; ++i) p.real("skin section value");
    const bool second = walkSection(p, depth);
    p.vector(value, "skin vector");
    secondSurfaceApart(p, depth, p.from < 21200, p.to() < 21200, second);
    p.real("skin value");
    walkLawsSince(p, 400, 1, depth);
    if (p.from >= 600) {
      Walk q = p.only(p.to() >= 600);
      walkPcurveDefinition(q);
    } else if (p.w && p.to() >= 600) {
      p.w->writeKeyword("null_pcurve");
    }
  }
  if (p.from >= 400) {
    Walk q = p.only(p.to() >= 400);
    for (std::int32_t k = q.count(1, "skin guide count"); k > 0; --k) walkCurve(q, depth);
  } else if (p.w && p.to() >= 400) {
    p.w->writeLong(0);
  }
}

// The fields of a loft ahead of its shared part.
void walkLoft(Walk& p, int depth)
{
  walkSections(p, depth, false);
  p.integer(0, 0, "loft value");
  p.intervals(0, 2, "loft interval");
  for (int k = 0; k < 4; ++k) p.logical(0, false, "T", "F", "loft flag");
  p.integer(0, 0, "loft value");
}

// The fields of a closed loft after its shared part: from 21500 a flag, its base section, its
// sections each before its parameter, two flags, from 21500 a value and two flags, the end kind
// with its B-spline curve (1) or vector (0), an interval.
void walkClosedLoft(Walk& p, int depth)
{
  p.logical(21500, false, "T", "F", "closed loft flag");
  walkSection(p, depth);
  for (std::int32_t k = p.count(2, "closed loft section count"); k > 0; --k) {
    walkSection(p, depth);
    p.real("closed loft section parameter");
  }
  p.logical(0, false, "T", "F", "closed loft flag");
  p.logical(0, false, "T", "F", "closed loft flag");
  p.integer(21500, 0, "closed loft value");
  p.logical(21500, false, "T", "F", "closed loft flag");
  p.logical(21500, false, "T", "F", "closed loft flag");
  const std::int32_t end = p.integer(0, 0, "closed loft end kind");
  double value[3];
  if (end == 1)
    p.bspline(3, "closed loft end curve");
  else if (end == 0)
    p.vector(value, "closed loft end vector");
  else
    throw ABException(ABException::kInternalError, "a closed loft end kind of " + std::to_string(end));
  p.intervals(0, 1, "closed loft interval");
}

// The fields of a sweep along a path ahead of its shared part: from 21200 a second vector
// ((0, 0, 0) where the source lacks it), below 500 the u range's two values (from the shared
// part's u range where the source lacks them), from 202 three laws.
void walkSweep(Walk& p, int depth)
{
  double value[3];
  const double zero[3] = {0, 0, 0};
  p.logical(0, false, "normal", "angled", "sweep mode");
  walkCurve(p, depth);
  walkCurve(p, depth);
  p.logical(0, false, "normal", "angled", "second sweep mode");
  p.vector(value, "sweep vector");
  p.vectorSince(21200, zero, "second sweep vector");
  p.point(value, "sweep point");
  for (int k = 0; k < 3; ++k) p.vector(value, "sweep frame");
  // The u range's values a target below 500 holds here come from the shared part after the
  // laws: put in once that is reached (the laws are walked once).
  const bool rangeFromShared = p.from >= 500 && p.w && p.to() < 500;
  const std::size_t rangeAt = rangeFromShared ? p.w->mark() : 0;
  if (p.from < 500) {
    Walk q = p.only(p.to() < 500);
    q.real("sweep u start");
    q.real("sweep u end");
  }
  for (int k = 0; k < 4; ++k) p.real("sweep value");
  if (p.from >= 202)
    for (int k = 0; k < 3; ++k) walkLaw(p, depth);
  else if (p.w)
    splinenames::notConverted("a sweep surface without its laws", p.to());
  if (rangeFromShared) {
    FieldCursor ahead(p.f);
    ParameterRange ranges[2];
    sharedRanges(ahead, p.from, ranges);
    if (!ranges[0].lowBounded || !ranges[0].highBounded)
      splinenames::notConverted("a sweep surface without a bounded u range", p.to());
    p.w->insertAt(rangeAt, [&]() {
      p.w->writeDouble(ranges[0].low);
      p.w->writeDouble(ranges[0].high);
    });
  }
}

// The fields of a sweep along a rail ahead of its shared part: from 21500 a point and three
// vectors (zero where the source lacks them) and a periodicity.
void walkSweepSur(Walk& p, int depth)
{
  double value[3];
  const double zero[3] = {0, 0, 0};
  p.logical(0, false, "on_xy", "not_on", "sweep plane mode");
  p.integer(0, 0, "sweep count");
  walkCurve(p, depth);
  p.intervals(0, 1, "sweep range");
  if (p.logical(0, false, "is_planar", "not_planar", "sweep planarity")) {
    p.point(value, "sweep plane point");
    p.vector(value, "sweep plane normal");
  }
  if (p.from >= 21500) {
    Walk q = p.only(p.to() >= 21500);
    q.point(value, "sweep point");
    for (int k = 0; k < 3; ++k) q.vector(value, "sweep vector");
  } else if (p.w && p.to() >= 21500) {
    p.w->writePosition(zero);
    for (int k = 0; k < 3; ++k) p.w->writeVector(zero);
  }
  p.integer(0, 0, "sweep count");
  p.logical(0, false, "no_z", "has_z", "sweep z mode");
  walkCurve(p, depth);
  p.intervals(0, 1, "sweep range");
  p.real("sweep value");
  p.logical(0, false, "has_scale", "no_scale", "sweep scale mode");
  p.logical(0, false, "no_rail", "has_rail", "sweep rail mode");
  walkCurve(p, depth);
  p.intervals(0, 1, "sweep range");
  p.integer(0, 0, "sweep count");
  p.integer(0, 0, "sweep count");
  for (int k = 0; k < 6; ++k) p.real("sweep value");
  p.logical(21500, false, "periodic", "not_periodic", "sweep periodicity");
  p.logical(0, false, "yes_x_scaling", "no_x_scaling", "sweep x scaling");
  p.logical(0, false, "yes_y_scaling", "no_y_scaling", "sweep y scaling");
}

// The fields of a helix line surface: its ranges (into ranges when given), its helix, two
// surfaces, two parameter-space curves and the line's coefficients (into helix).
void walkHelix(Walk& p, int depth, ParameterRange* ranges, Helix& helix)
{
  double axis[3];
  p.intervals(0, 3, "range", ranges);
  p.point(helix.root, "helix root");
  p.vector(helix.radius1, "helix first radius vector");
  p.vector(helix.radius2, "helix second radius vector");
  p.vector(helix.pitch, "helix pitch vector");
  p.real("helix taper");
  p.vector(axis, "helix axis direction");
  walkSurface(p, depth);
  walkSurface(p, depth);
  p.bspline(2, "helix pcurve");
  p.bspline(2, "helix pcurve");
  p.vector(helix.coefficients, "helix line coefficients");
}

const char* const kBoundarySurfaceKinds[] = {"cylinder", "torus", "pipe", "given_twist", nullptr};

// A vertex blend's boundary: its kind's name ("plane" or "1", "deg" or "3", "pcurve" or "0",
// "circle" or "2", without regard to case; another is code 6; written as the target's name,
// the word from 200, the digit below), the shared fields (in 105 only the value) and the
// kind's own. A circle's fields differ in 106, below 200 and from 200; those a version lacks
// are written with their defaults (0, false, empty) as the other fields are.
void walkVertexBlendBoundary(Walk& p, int depth)
{
  const std::int32_t from = p.from, to = p.to();
  const std::string kind = tokentext::lowerCase(p.f.identifier("vertex blend boundary", true));
  static const char* const kWords[] = {"plane", "deg", "pcurve", "circle"};
  static const char* const kDigits[] = {"1", "3", "0", "2"};
  int which = -1;
  for (int k = 0; k < 4; ++k)
    if (kind == kWords[k] || kind == kDigits[k]) which = k;
  if (which < 0) throw ABException(ABException::kInternalError, "\"" + kind + "\" is not a vertex blend boundary");
  if (p.w) p.w->writeKeyword(to >= 200 ? kWords[which] : kDigits[which]);
  double xyz[3];
  // The shared fields but for 105.
  bool flags[3] = {false, false, false};
  double vector[3] = {0, 0, 0};
  if (from != 105) {
    flags[0] = p.f.logical("cross", "non_cross", "boundary cross flag");
    p.f.position(vector, "boundary vector");
    flags[1] = p.f.logical("smooth", "non_smooth", "boundary smooth flag");
    flags[2] = p.f.logical("smooth", "non_smooth", "boundary smooth flag");
  }
  if (p.w && to != 105) {
    p.w->writeLogical(flags[0], "cross", "non_cross");
    p.w->writeVector(vector);
    p.w->writeLogical(flags[1], "smooth", "non_smooth");
    p.w->writeLogical(flags[2], "smooth", "non_smooth");
  }
  p.real("boundary value");
  switch (which) {
    case 0:
      p.vector(xyz, "boundary plane vector");
      p.real("boundary plane value");
      p.real("boundary plane value");
      walkCurve(p, depth);
      return;
    case 1:
      for (int k = 0; k < 3; ++k) p.vector(xyz, "boundary point vector");
      return;
    case 2:
      walkSurface(p, depth);
      p.bspline(2, "boundary pcurve");
      p.logical(0, false, "reversed", "forward", "boundary pcurve sense");
      p.real("boundary pcurve value");
      return;
    default: break;
  }
  // A circle: its curve, then by version: 106 the centre flag, the centre when it is set, two
  // values and an integer; from 200 the surface kind with its fields, two values and a sense;
  // below 200 a form code, two values and a sense.
  walkCurve(p, depth);
  std::int32_t centreFlag = 0, trailing = 0, form = 0, surfaceKind = 0;
  double centre[3] = {0, 0, 0}, axes[2][3] = {{0, 0, 0}, {0, 0, 0}}, values[2] = {0, 0}, pipeValue = 0;
  bool pipeReversed = false, reversed = false;
  BsplineCurve pipe;
  if (from == 106) {
    centreFlag = p.f.integer("boundary circle centre flag");
    if (centreFlag != 0) p.f.position(centre, "boundary circle centre");
  } else if (from >= 200) {
    surfaceKind = p.f.enumeration(kBoundarySurfaceKinds, from, "boundary circle surface kind");
    if (surfaceKind == 1) p.f.position(centre, "boundary circle centre");
    if (surfaceKind == 2) {
      pipe.read(p.f, 2, from);
      pipeReversed = p.f.logical("reversed", "forward", "boundary circle sense");
      pipeValue = p.f.real("boundary circle pipe value");
    }
    if (surfaceKind == 3)
      for (double* axis : axes) p.f.position(axis, "boundary circle axis");
  } else {
    form = p.f.integer("boundary circle form");
  }
  for (double& value : values) value = p.f.real("boundary circle value");
  if (from == 106)
    trailing = p.f.integer("boundary circle value");
  else
    reversed = p.f.logical("reversed", "forward", "boundary circle sense");
  if (!p.w) return;
  TokenWriter& w = *p.w;
  if (to == 106) {
    w.writeLong(centreFlag);
    if (centreFlag != 0) w.writePosition(centre);
  } else if (to >= 200) {
    w.writeEnum(surfaceKind, kBoundarySurfaceKinds);
    if (surfaceKind == 1) w.writePosition(centre);
    if (surfaceKind == 2) {
      pipe.write(w, 2);
      w.writeLogical(pipeReversed, "reversed", "forward");
      w.writeDouble(pipeValue);
    }
    if (surfaceKind == 3)
      for (const double* axis : axes) w.writeVector(axis);
  } else {
    w.writeLong(form);
  }
  for (double value : values) w.writeDouble(value);
  if (to == 106)
    w.writeLong(trailing);
  else
    w.writeLogical(reversed, "reversed", "forward");
}

// A taper surface's fields: its base surface and curve; below 300 a vector and two values
// (the ortho taper's defaults (0, 0, 1), -1 and 0 where its source lacks them); from 500 a
// parameter-space curve, a value and the shared part, below 500 the ranges, the u closure as a
// long and, from 300, the discontinuities (across 500 moved between the two forms); then the
// edge tapers' flag from 21500, from 300 the vector and two values, the ruled taper's value
// from 600 (1 by default); the ortho taper's flag from 300 and its sub-type flag from 21500.
// An edge taper from 300 down to below it has its vector and values read ahead. sharedAt, when
// given, gets a cursor at the shared part the source holds (from 500).
void walkTaper(Walk& p, int depth, Member variant, std::optional<FieldCursor>* sharedAt = nullptr)
{
  const std::int32_t from = p.from, to = p.to();
  const bool edge = variant != kOrthoTaper;
  double moved[3] = {0, 0, 1}, values[2] = {-1, 0};
  walkSurface(p, depth);
  walkCurve(p, depth);
  if (p.w && edge && from >= 300 && to < 300) {
    // The vector and values an edge taper keeps after its other fields, read ahead.
    FieldCursor ahead(p.f);
    Walk reader{ahead, from, nullptr};
    if (from >= 500) {
      reader.bspline(2, "taper pcurve");
      reader.real("taper value");
      commonPart(reader, nullptr);
    } else {
      reader.intervals(0, 2, "range");
      reader.integer(0, 0, "taper u closure");
      discontinuities(reader);
    }
    if (from >= 21500) ahead.logical("T", "F", "edge taper flag");
    ahead.position(moved, "taper vector");
    for (double& value : values) value = ahead.real("taper value");
  }
  if (from < 300) {
    p.f.position(moved, "taper vector");
    for (double& value : values) value = p.f.real("taper value");
  }
  if (p.w && to < 300) {
    p.w->writeVector(moved);
    for (double value : values) p.w->writeDouble(value);
  }
  if (from >= 500 && (!p.w || to >= 500)) {
    p.bspline(2, "taper pcurve");
    p.real("taper value");
    if (sharedAt) sharedAt->emplace(p.f);
    commonPart(p, nullptr);
  } else if (from >= 500) {
    // Below 500 the shared part's ranges, its u closure as a long and its discontinuities.
    Walk reader{p.f, from, nullptr};
    reader.bspline(2, "taper pcurve");
    reader.real("taper value");
    if (sharedAt) sharedAt->emplace(p.f);
    ParameterRange ranges[2];
    std::int32_t closures[2] = {0, 0};
    BsplineSurface form;
    if (levelPart(reader, &form, ranges, closures) == 0 && !form.null && !form.knotsU.empty() && !form.knotsV.empty()) {
      ranges[0] = ParameterRange{true, true, form.knotsU.front(), form.knotsU.back()};
      ranges[1] = ParameterRange{true, true, form.knotsV.front(), form.knotsV.back()};
    }
    writeRanges(p, ranges);
    p.w->writeLong(closures[0]);
    discontinuities(p);
  } else if (p.w && to >= 500) {
    // From 500 an empty parameter-space curve, 0 and the shared part at the level "none" over
    // the ranges and the u closure.
    Walk reader{p.f, from, nullptr};
    ParameterRange ranges[2];
    reader.intervals(0, 2, "range", ranges);
    std::int32_t closures[2] = {reader.integer(0, 0, "taper u closure"), 0};
    if (closures[0] < 0 || closures[0] > 3)
      tokentext::invalid("a taper u closure of " + std::to_string(closures[0]));
    p.w->writeKeyword("nullbs");
    p.w->writeDouble(0);
    writeNoneLevel(p, ranges, true, closures);
  } else {
    p.intervals(0, 2, "range");
    p.integer(0, 0, "taper u closure");
    discontinuities(p);
  }
  if (!edge) {
    p.logical(300, false, "T", "F", "ortho taper flag");
    p.logical(21500, false, "T", "F", "sub-type flag");
    return;
  }
  p.logical(21500, false, "T", "F", "edge taper flag");
  if (from >= 300) {
    Walk q = p.only(to >= 300);
    q.vector(moved, "taper vector");
    q.real("taper value");
    q.real("taper value");
  } else if (p.w && to >= 300) {
    p.w->writeVector(moved);
    for (double value : values) p.w->writeDouble(value);
  }
  if (variant == kRuledTaper) p.integer(600, 1, "ruled taper value");
}

// A vertex blend's boundaries, a value and the fit tolerance.
void walkVertexBlend(Walk& p, int depth)
{
  for (std::int32_t k = p.count(2, "vertex blend boundary count"); k > 0; --k) walkVertexBlendBoundary(p, depth);
  p.integer(0, 0, "vertex blend value");
  p.real("fit tolerance");
}

// A variable radius: its kind's name, then the calibrated flag and two reals (but for an
// elliptical one: six reals and a side), and the kind's own fields.
void walkVariableRadius(Walk& p)
{
  const std::string kind = tokentext::lowerCase(p.name("variable radius kind"));
  if (kind == "elliptical") {
    for (int k = 0; k < 6; ++k) p.real("elliptical radius value");
    p.logical(0, false, "left", "right", "elliptical radius side");
    return;
  }
  const int own = kind == "var_radius" ? 0 : kind == "two_ends" ? 2 : kind == "fixed_width" ? 1 : kind == "functional" ? 0 : -1;
  if (own < 0) throw ABException(ABException::kInternalError, "\"" + kind + "\" is not a variable radius");
  p.logical(0, false, "calibrated", "uncalibrated", "radius calibration");
  p.real("radius value");
  p.real("radius value");
  for (int k = 0; k < own; ++k) p.real("radius value");
  if (kind == "functional") p.bspline(2, "radius function");
}

// A blend support: its name (one of the table's, exactly; written as the target's name of its
// kind), a surface and a curve definition, a 2D B-spline curve, a position and, from version
// 21200, two more curves about an integer (empty and 0 where the source lacks them).
void walkBlendSupport(Walk& p, int depth, BlendSupport* capture)
{
  static const char* const kSupports[] = {"blend_support_surface", "blendsupsur", "blend_support_curve", "blendsupcur",
                                          "blend_support_zero_curve", "blendsupzro", "blend_support_cos_curve", "blendsupcos",
                                          "blend_support_point_curve", "blendsuppnt"};
  const std::string name = p.f.string("blend support");
  int known = -1;
  for (int k = 0; k < 10; ++k)
    if (name == kSupports[k]) known = k;
  if (known < 0) throw ABException(ABException::kInternalError, "\"" + name + "\" is not a blend support");
  if (p.w) p.w->writeString(kSupports[known / 2 * 2 + (p.to() >= 21200 ? 0 : 1)]);
  if (capture) {
    // What the contact point needs: a surface support's plane (a cone of cosine 0 too), sphere,
    // cone or cylinder or torus, a curve support's curve (read on a copy).
    *capture = BlendSupport();
    FieldCursor probe(p.f);
    const std::string surfaceKind = tokentext::lowerCase(probe.identifier("surface definition"));
    if (known / 2 == 0 && surfaceKind == "plane") {
      probe.position(capture->origin, "plane root");
      probe.position(capture->axis, "plane normal");
      capture->kind = BlendSupport::kPlane;
    } else if (known / 2 == 0 && surfaceKind == "sphere") {
      probe.position(capture->origin, "sphere centre");
      capture->radius = probe.real("sphere radius");
      capture->kind = BlendSupport::kSphere;
    } else if (known / 2 == 0 && surfaceKind == "cone") {
      CurveDefinition base;
      readCurveFields(probe, RecordKind::kEllipse, p.from, base);
      capture->sine = probe.real("cone sine");
      capture->cosine = probe.real("cone cosine");
      if (std::fabs(capture->cosine) > 1e-8 && std::fabs(std::fabs(base.ratio) - 1) <= 1e-8) {
        vectormath::copy(base.origin, capture->origin);
        vectormath::copy(base.direction, capture->axis);
        capture->radius = std::sqrt(vectormath::dot(base.majorAxis, base.majorAxis));
        capture->kind = BlendSupport::kCone;
      } else if (std::fabs(capture->cosine) > 1e-8) {
        capture->curve = base;
        capture->kind = BlendSupport::kEllipticCone;
      } else {
        // A cosine of 0 is the plane through the base centre across the axis.
        vectormath::copy(base.origin, capture->origin);
        vectormath::copy(base.direction, capture->axis);
        capture->kind = BlendSupport::kPlane;
      }
    } else if (known / 2 == 0 && surfaceKind == "torus") {
      probe.position(capture->origin, "torus centre");
      probe.position(capture->axis, "torus axis");
      capture->radius = probe.real("torus major radius");
      capture->minor = probe.real("torus minor radius");
      capture->kind = BlendSupport::kTorus;
    }
  }
  walkSurface(p, depth);
  if (capture && known / 2 == 1) {
    FieldCursor probe(p.f);
    CurveDefinition support;
    readCurveDefinition(probe, p.from, &support, depth);
    if (support.kind == CurveDefinition::kStraight || support.kind == CurveDefinition::kEllipse || support.kind == CurveDefinition::kIntcurve) {
      vectormath::copy(support.origin, capture->origin);
      vectormath::copy(support.direction, capture->axis);
      capture->kind = support.kind == CurveDefinition::kStraight ? BlendSupport::kStraight : BlendSupport::kCurve;
      capture->curve = std::move(support);
    }
  }
  walkCurve(p, depth);
  p.bspline(2, "blend support pcurve");
  double xyz[3];
  p.point(xyz, "blend support position");
  if (p.from >= 21200) {
    Walk q = p.only(p.to() >= 21200);
    q.bspline(2, "blend support pcurve");
    q.integer(0, 0, "blend support value");
    q.bspline(2, "blend support pcurve");
  } else if (p.w && p.to() >= 21200) {
    p.w->writeKeyword("nullbs");
    p.w->writeLong(0);
    p.w->writeKeyword("nullbs");
  }
}

// The radius count of a blend: "no_radius" -1, "single_radius" or "one_radius" 0, "two_radii"
// 1, by name or as its value; written by name in SAT from 106, as its value otherwise.
std::int32_t blendRadiusCount(Walk& p)
{
  FieldCursor& f = p.f;
  FieldCursor probe(f);
  std::string word;
  std::int32_t count = 0;
  try {
    word = tokentext::lowerCase(probe.identifier("radius count"));
  } catch (const ABException&) {
    static const char* const kNone[] = {nullptr};
    count = f.file().isBinary() ? f.enumeration(kNone, 0, "radius count") : f.integer("radius count");
  }
  if (!word.empty()) {
    f.identifier("radius count");
    if (word == "no_radius")
      count = -1;
    else if (word == "single_radius" || word == "one_radius")
      count = 0;
    else if (word == "two_radii")
      count = 1;
    else
      tokentext::invalid("\"" + word + "\" is not a radius count");
  }
  if (count < -1 || count > 1) tokentext::invalid("a blend radius count of " + std::to_string(count));
  static const char* const kCounts[] = {"single_radius", "two_radii", nullptr};
  if (p.w && (p.w->binary() || p.to() < 106))
    p.w->writeEnum(count, kCounts);
  else if (p.w)
    p.w->writeKeyword(count < 0 ? "no_radius" : kCounts[count]);
  return count;
}

// A blend's cross section: its form, two thumb weights for "thumbweights", the radius flag and a
// variable radius for a rounded chamfer.
void walkCrossSection(Walk& p)
{
  static const char* const kForms[] = {"circular", "thumbweights", "rot_ellipse", "rounded_chamfer", "g2_continuous", "chamfer", nullptr};
  static const char* const kOtherForms[] = {"circular", "thumbweights", "rot_ellipse", "rnd_chamfer", "g2_continuous", "chamfer", nullptr};
  FieldCursor& f = p.f;
  std::int32_t form = 0;
  try {
    FieldCursor probe(f);
    probe.enumeration(kForms, p.from, "cross section form");
    form = f.enumeration(kForms, p.from, "cross section form");
  } catch (const ABException&) {
    form = f.enumeration(kOtherForms, p.from, "cross section form");
  }
  if (p.w) p.w->writeEnum(form, kForms);
  if (form == 1) {
    p.real("thumb weight");
    p.real("thumb weight");
  } else if (form == 3 && p.logical(0, true, "radius", "no_radius", "cross section radius")) {
    walkVariableRadius(p);
  }
}

// A blend's ranges and closures read below 500, for the shared part a target from 500 holds.
struct BlendRanges
{
  ParameterRange ranges[2];
  std::int32_t closures[2] = {0, 0};
};

// The fields of a blend surface ahead of the shared part (its supports, spine, radius, radius
// functions and cross section, its intervals). Across version 500 its u and v ranges and
// closures move between these fields and the shared part (moved gets them from a source below
// 500; a target of 400 or below has its open ranges completed from one another and from the
// spine).
void walkBlend(Walk& p, int depth, RollingBall* capture = nullptr, BlendRanges* moved = nullptr)
{
  const std::int32_t from = p.from, to = p.to();
  walkBlendSupport(p, depth, capture ? &capture->left : nullptr);
  walkBlendSupport(p, depth, capture ? &capture->right : nullptr);
  CurveDefinition own;
  CurveDefinition& spine = capture ? capture->spine : own;
  walkCurve(p, depth, capture || (p.w && from >= 500 && to < 500) ? &spine : nullptr);
  const double radius = p.real("blend radius");
  if (capture) capture->radius = radius;
  p.real("blend value");
  const std::int32_t radii = blendRadiusCount(p);
  if (radii >= 0) {
    walkVariableRadius(p);
    if (radii == 1) walkVariableRadius(p);
    walkCrossSection(p);
  }
  // Below 500 the u range, the blend interval and the v range with the closures; from 500 the
  // blend interval, the others in the shared part.
  ParameterRange ranges[3];
  bool completed = false;
  ParameterRange interval2;
  if (from >= 500) {
    Walk q = p.only(to >= 500);
    q.intervals(0, 1, "blend interval", &ranges[1]);
    if (p.w && to < 500) {
      // The ranges and closures of the shared part after the fields of 201, read ahead.
      FieldCursor ahead(p.f);
      Walk reader{ahead, from, nullptr};
      reader.intervals(0, 1, "blend interval", &interval2);
      reader.integer(0, 0, "blend value");
      reader.real("blend value");
      reader.real("blend value");
      reader.integer(0, 0, "blend value");
      ParameterRange shared[2];
      std::int32_t closures[2] = {0, 0};
      sharedRanges(ahead, from, shared, closures);
      ranges[0] = shared[0];
      ranges[2] = shared[1];
      if (to <= 400) {
        // Ranges completed for the versions that need them bounded: the second interval from
        // the v range, the spine's interval or its ends; then the open ones from each other.
        const bool spineBounded = spine.startBounded && spine.endBounded;
        const auto bounded = [](const ParameterRange& r) { return r.lowBounded && r.highBounded; };
        if (!bounded(interval2)) {
          if (bounded(ranges[2]))
            interval2 = ranges[2];
          else if (spineBounded)
            interval2 = ParameterRange{true, true, spine.start, spine.end};
          else if (spine.kind == CurveDefinition::kEllipse)
            interval2 = ParameterRange{true, true, 0, 6.283185307179586};
          else if (spine.hasBspline && !spine.bspline.knots.empty())
            interval2 = ParameterRange{true, true, spine.bspline.knots.front(), spine.bspline.knots.back()};
          completed = true;
        }
        if (!bounded(ranges[2])) ranges[2] = interval2;
        if (!bounded(ranges[0])) ranges[0] = ranges[1];
        if (!bounded(ranges[1])) ranges[1] = ranges[0];
      }
      writeRanges(p, ranges, 3);
      for (int k = 0; k < 2; ++k) p.w->writeLong(closures[k] == 1 ? 1 : 0);
    }
  } else {
    Walk q = p.only(to < 500);
    q.intervals(0, 3, "blend interval", ranges);
    std::int32_t closures[2];
    for (std::int32_t& closed : closures) closed = q.integer(0, 0, "blend closure");
    if (p.w && to >= 500) writeRanges(p, &ranges[1], 1);
    if (moved) {
      moved->ranges[0] = ranges[0];
      moved->ranges[1] = ranges[2];
      for (int k = 0; k < 2; ++k) moved->closures[k] = closures[k] == 1 ? 1 : 0;
    }
  }
  if (capture && from < 500) capture->vRange = ranges[2];
  // From 201 a second interval and four values (unbounded and 0 where the source lacks them).
  if (from >= 201) {
    Walk q = p.only(to >= 201);
    if (completed) {
      ParameterRange read;
      read.lowBounded = p.f.bound(&read.low, from, "blend interval");
      read.highBounded = p.f.bound(&read.high, from, "blend interval");
      if (capture) capture->interval = read;
      if (q.w) writeRanges(q, &interval2, 1);
    } else {
      q.intervals(0, 1, "blend interval", capture ? &capture->interval : nullptr);
    }
    q.integer(0, 0, "blend value");
    q.real("blend value");
    q.real("blend value");
    q.integer(0, 0, "blend value");
  } else if (p.w && to >= 201) {
    p.w->writeBound(false, 0);
    p.w->writeBound(false, 0);
    p.w->writeLong(0);
    p.w->writeDouble(0);
    p.w->writeDouble(0);
    p.w->writeLong(0);
  }
}

// The fields of a blend after its shared part: from 21500 its flag, from 21200 three values;
// a variable blend's second curve, convexity, from 400 its envelope and from 21200 an interval
// and two parameter-space curves.
void walkBlendTail(Walk& p, int depth, bool variable)
{
  p.logical(21500, false, "T", "F", "sub-type flag");
  for (int k = 0; k < 3; ++k) p.integer(21200, 0, "blend value");
  if (!variable) return;
  walkCurve(p, depth);
  p.logical(0, true, "convex", "concave", "blend convexity");
  p.logical(400, true, "rb_envelope", "rb_snapshot", "blend envelope");
  p.intervals(21200, 1, "blend interval");
  if (p.from >= 21200) {
    Walk q = p.only(p.to() >= 21200);
    q.bspline(2, "blend pcurve");
    q.bspline(2, "blend pcurve");
  } else if (p.w && p.to() >= 21200) {
    p.w->writeKeyword("nullbs");
    p.w->writeKeyword("nullbs");
  }
}

// Past an embedded surface definition: its keyword and fields; a spline's u and v ranges into
// ranges when given.
void skipSurface(FieldCursor& f, std::int32_t version, int depth, ParameterRange* ranges)
{
  const std::string keyword = tokentext::lowerCase(f.identifier("surface definition"));
  if (keyword == "null_surface") return;
  if (keyword == "spline") {
    walkDefinition(f, version, nullptr, nullptr, nullptr, depth + 1, ranges);
    return;
  }
  const RecordKind kind = keyword == "plane" ? RecordKind::kPlane : keyword == "cone" ? RecordKind::kCone
                        : keyword == "sphere" ? RecordKind::kSphere : keyword == "torus" ? RecordKind::kTorus : RecordKind::kUnknown;
  if (kind == RecordKind::kUnknown) tokentext::invalid("a \"" + keyword + "\" surface definition");
  skipFields(f, kind, version);
}

// The u and v discontinuities: three counted lists of reals each (none below version 300).
void discontinuities(Walk& p)
{
  for (int list = 0; list < 6; ++list) {
    if (p.from < 300) {
      if (p.w && p.to() >= 300) p.w->writeLong(0);
      continue;
    }
    if (p.w && p.to() < 300) {
      Walk reader{p.f, p.from, nullptr};
      reader.reals("discontinuity");
      continue;
    }
    p.reals("discontinuity");
  }
}

// The part that every procedural surface shares but its discontinuities; the B-spline surface
// into shape at the level "full", the u and v ranges into ranges (when given) at the other
// levels: from the summary's first and last values, or as written. Its approximation level.
std::int32_t levelPart(Walk& p, BsplineSurface* shape, ParameterRange* ranges, std::int32_t* closures)
{
  const std::int32_t level =
      p.from >= 500 ? p.f.enumeration(splinenames::kApproxLevels, p.from, "approximation level") : 0;
  if (level < 0 || level > 4) tokentext::invalid("an approximation level of " + std::to_string(level));
  // Below 500 a procedural surface holds its B-spline surface: one kept at another level has
  // none to write (code 6).
  if (p.w && p.to() < 500 && level != 0)
    throw ABException(ABException::kInternalError, "a spline surface without its full approximation in version " + std::to_string(p.to()));
  if (p.w && p.to() >= 500) p.w->writeEnum(level, splinenames::kApproxLevels);
  if (level == 0) {
    BsplineSurface surface;
    surface.read(p.f, p.from);
    if (p.w) surface.write(*p.w);
    const double tolerance = p.from >= 103 ? p.f.real("fit tolerance") : 0;
    if (p.w && p.to() >= 103) p.w->writeDouble(tolerance);
    if (closures) {
      closures[0] = surface.closureU;
      closures[1] = surface.closureV;
    }
    if (shape) *shape = std::move(surface);
    return level;
  }
  if (level == 1) {
    p.reals("summary u values", ranges ? &ranges[0] : nullptr);
    p.reals("summary v values", ranges ? &ranges[1] : nullptr);
    p.real("fit tolerance");
  } else {
    p.intervals(0, 2, "range", ranges);
  }
  int k = 0;
  for (const char* const* names : {splinenames::kBsBigForms, splinenames::kBsBigForms,
                                   splinenames::kBsBigSingularities, splinenames::kBsBigSingularities}) {
    const std::int32_t value = p.enumeration(0, 0, names, "closure or singularity");
    if (closures && k < 2) closures[k] = value;
    ++k;
  }
  return level;
}

// The shared part; its approximation level.
std::int32_t commonPart(Walk& p, BsplineSurface* shape, ParameterRange* ranges)
{
  const std::int32_t level = levelPart(p, shape, ranges);
  discontinuities(p);
  return level;
}

// The u and v ranges of a shared part read at the cursor (its first and last knots at the
// level "full", that surface into shape when given), the cursor left after its level's data.
void sharedRanges(FieldCursor& f, std::int32_t from, ParameterRange ranges[2], std::int32_t* closures, BsplineSurface* shape)
{
  Walk reader{f, from, nullptr};
  BsplineSurface surface;
  if (levelPart(reader, &surface, ranges, closures) != 0 || surface.null || surface.knotsU.empty() || surface.knotsV.empty()) return;
  ranges[0] = ParameterRange{true, true, surface.knotsU.front(), surface.knotsU.back()};
  ranges[1] = ParameterRange{true, true, surface.knotsV.front(), surface.knotsV.back()};
  if (shape) *shape = std::move(surface);
}

// Ranges (two unless count says) written as bare intervals (an unbounded bound at version 105
// or below: code 3).
void writeRanges(Walk& p, const ParameterRange* ranges, int count)
{
  for (int k = 0; k < count; ++k)
    for (const bool high : {false, true}) {
      const bool bounded = high ? ranges[k].highBounded : ranges[k].lowBounded;
      if (p.to() <= 105 && !bounded) throw ABException(ABException::kNotSupported, "an unbounded interval in version " + std::to_string(p.to()));
      p.w->writeBound(bounded, high ? ranges[k].high : ranges[k].low);
    }
}

// A shared part at the level "none" written from the ranges given: open, non-singular and,
// when the source holds none, without discontinuities.
void writeNoneLevel(Walk& p, const ParameterRange ranges[2], bool sourceDiscontinuities, const std::int32_t* closures)
{
  p.w->writeEnum(2, splinenames::kApproxLevels);
  writeRanges(p, ranges);
  for (int k = 0; k < 2; ++k) p.w->writeEnum(closures ? closures[k] : 0, splinenames::kBsBigForms);
  for (int k = 0; k < 2; ++k) p.w->writeEnum(0, splinenames::kBsBigSingularities);
  if (sourceDiscontinuities) {
    discontinuities(p);
    return;
  }
  for (int list = 0; p.to() >= 300 && list < 6; ++list) p.w->writeLong(0);
}

// The shared part of a member that holds it from 500 only: converted, read past for a target
// below 500, or for a source below 500 written at the level "none" over the ranges (and
// closures) given, without discontinuities. The level read (0 when the source has none); its
// full approximation into shape and its ranges into read when given.
std::int32_t sharedPartFrom500(Walk& p, const ParameterRange ranges[2], const std::int32_t* closures = nullptr, BsplineSurface* shape = nullptr,
                               ParameterRange* read = nullptr)
{
  std::int32_t level = 0;
  if (p.from >= 500 && p.to() >= 500) {
    level = commonPart(p, shape, read);
  } else if (p.from >= 500) {
    Walk reader{p.f, p.from, nullptr};
    level = commonPart(reader, shape, read);
  } else if (p.to() >= 500) {
    writeNoneLevel(p, ranges, false, closures);
  }
  return level;
}

// The end of a converted member's block: from 21500 the sub-type flag when it has one, then
// its "}".
void endMember(Walk& p, bool flag, const std::string& name)
{
  if (flag) p.logical(21500, false, "T", "F", "sub-type flag");
  const Token& end = p.f.next("end of the spline sub-type");
  if (end.kind != Token::kSubEnd)
    tokentext::invalid("the spline sub-type \"" + name + "\" holds more than its fields" +
                       tokentext::at(end.offset));
  p.w->endSubtype();
}

// The rest of a revolution, sum or cylinder member converted after its data version: its curves
// and points, then the shared part (from 500; before it the ranges and discontinuities, written
// as the level "none" when the target has the shared part, and taken from it when the target
// has not), the flag from 21500 and its "}". A cylinder goes below 20800 as the sum of its curve
// and the straight through its sum point along its sweep direction. Its B-spline form into shape
// when given: the approximation held in full, else made from its curves over its ranges.
void convertCurveMember(Walk& p, Member member, const std::string& name, int depth, BsplineSurface* shape)
{
  FieldCursor& f = p.f;
  double root[3] = {0, 0, 0}, direction[3] = {0, 0, 0};
  CurveDefinition a, b;
  const bool asSum = member == kCylinder && p.to() < 20800;
  walkCurve(p, depth, shape ? &a : nullptr);
  if (member == kSum) walkCurve(p, depth, shape ? &b : nullptr);
  if (member == kCylinder) {
    double point[3];
    f.position(direction, "sweep direction");
    f.position(point, "sum point");
    // The second curve: the straight through the sum point along the sweep direction.
    b.kind = CurveDefinition::kStraight;
    vectormath::copy(direction, b.direction);
    vectormath::copy(point, b.origin);
    vectormath::copy(point, root);
    if (asSum) {
      p.w->writeKeyword("straight");
      p.w->writePosition(point);
      p.w->writeVector(direction);
      if (p.to() >= 106) {
        p.w->writeBound(false, 0);
        p.w->writeBound(false, 0);
      }
      p.w->writePosition(point);
    } else {
      p.w->writeVector(direction);
      p.w->writePosition(point);
    }
  } else {
    p.point(root, member == kRotation ? "axis root" : "sum point");
    if (member == kRotation) p.vector(direction, "axis direction");
  }
  const bool sharedFrom = member == kCylinder || p.from >= 500, sharedTo = (member == kCylinder && !asSum) || p.to() >= 500;
  ParameterRange ranges[2];
  if (sharedFrom && sharedTo) {
    commonPart(p, shape, ranges);
  } else if (sharedFrom) {
    sharedRanges(f, p.from, ranges, nullptr, shape);
    writeRanges(p, ranges);
    discontinuities(p);
  } else if (sharedTo) {
    Walk reader{f, p.from, nullptr};
    reader.intervals(0, 2, "range", ranges);
    writeNoneLevel(p, ranges, true);
  } else {
    p.intervals(0, 2, "range", ranges);
    discontinuities(p);
  }
  if (shape && shape->null) {
    if (member == kRotation) proceduralsurface::revolution(a, root, direction, ranges[0], ranges[1], *shape);
    if (member != kRotation) proceduralsurface::sum(a, b, root, ranges[0], ranges[1], *shape);
  }
  endMember(p, true, name);
}

// The rest of an offset, sub-surface, tube, pipe or law member converted after its data
// version, field by field, up to its "}". Fields a version lacks are made from the others: an
// offset's four range values below 500 from its base's ranges (else its base's B-spline form's),
// a law's from its shared part; a shared part the source lacks at the level "none" over the
// member's own ranges (an offset's, a pipe's angle and spine ranges). Its B-spline form into
// shape when given (as a walk without a writer gives it), made as it is converted.
void convertOwnMember(Walk& p, Member member, const std::string& name, int depth, BsplineSurface* shape)
{
  FieldCursor& f = p.f;
  const std::int32_t from = p.from, to = p.to();
  switch (member) {
    case kSub:
      // Its form its base's.
      p.intervals(0, 2, "range");
      walkSurface(p, depth, nullptr, shape);
      endMember(p, false, name);
      return;
    case kTube:
      commonPart(p, shape);
      p.real("tube radius");
      walkCurve(p, depth);
      endMember(p, false, name);
      return;
    case kOffset: {
      // The base's B-spline form is taken as the base is converted (a nested chain is walked
      // once): it gives the ranges the base's definition leaves open, and this offset's form
      // when that is asked for.
      ParameterRange ranges[2];
      BsplineSurface form;
      CurveDefinition cone;
      double sine = 0, cosine = 0;
      const bool coneBase = shape && coneFields(f, from, cone, sine, cosine);
      walkSurface(p, depth, ranges, shape || (from >= 500 && to < 500) ? &form : nullptr);
      const double distance = p.real("offset distance");
      if (from < 500) {
        for (ParameterRange& range : ranges) {
          range.low = f.real("offset range");
          range.high = f.real("offset range");
          range.lowBounded = range.highBounded = true;
        }
      }
      const ParameterRange offsetRanges[2] = {ranges[0], ranges[1]};
      if (from >= 500 && to < 500 && !(ranges[0].lowBounded && ranges[0].highBounded && ranges[1].lowBounded && ranges[1].highBounded)) {
        if (form.null || form.knotsU.empty() || form.knotsV.empty())
          splinenames::notConverted("an offset surface whose base has no bounded ranges", to);
        const double knots[2][2] = {{form.knotsU.front(), form.knotsU.back()}, {form.knotsV.front(), form.knotsV.back()}};
        for (int k = 0; k < 2; ++k) {
          if (!ranges[k].lowBounded) ranges[k].low = knots[k][0];
          if (!ranges[k].highBounded) ranges[k].high = knots[k][1];
          ranges[k].lowBounded = ranges[k].highBounded = true;
        }
      }
      if (to < 500)
        for (const ParameterRange& range : ranges) {
          p.w->writeDouble(range.low);
          p.w->writeDouble(range.high);
        }
      const bool reversed = p.logical(0, true, "reversed", "forward", "offset sense");
      p.logical(202, true, "reversed", "forward", "second offset sense");
      p.logical(21500, false, "T", "F", "offset flag");
      ParameterRange summary[2];
      if (shape) *shape = BsplineSurface();
      const std::int32_t level = sharedPartFrom500(p, ranges, nullptr, shape, summary);
      if (shape && shape->null) offsetShape(form, offsetRanges, distance, coneBase, cone, sine, cosine, level, summary[0], reversed, *shape);
      endMember(p, true, name);
      return;
    }
    case kPipe: {
      // Its form swept from its curves.
      CurveDefinition spine, reference;
      ParameterRange ranges[2];
      const double radius = p.real("pipe radius");
      walkCurve(p, depth, &spine);
      walkCurve(p, depth, shape ? &reference : nullptr);
      p.intervals(0, 1, "angle range", ranges);
      if (shape) proceduralsurface::pipe(spine, reference, radius, ranges[0], *shape);
      if (from >= 500 && to >= 500) {
        commonPart(p, nullptr);
      } else if (from >= 500) {
        Walk reader{f, from, nullptr};
        levelPart(reader, nullptr);
        discontinuities(p);
      } else if (to >= 500) {
        // The u range the angles, the v range the spine's interval (its B-spline form's where it
        // is unbounded).
        ranges[1] = ParameterRange{spine.startBounded, spine.endBounded, spine.start, spine.end};
        if ((!spine.startBounded || !spine.endBounded) && spine.hasBspline && !spine.bspline.knots.empty())
          ranges[1] = ParameterRange{true, true, spine.bspline.knots.front(), spine.bspline.knots.back()};
        writeNoneLevel(p, ranges, true);
      } else {
        discontinuities(p);
      }
      endMember(p, true, name);
      return;
    }
    case kLaw: {
      // Below 500 its ranges as four values ahead of its laws: from a source of 500 or later
      // those of the shared part after the laws, put in once that is reached.
      const std::size_t rangesAt = p.w->mark();
      if (from < 500) {
        Walk values{f, from, to < 500 ? p.w : nullptr};
        for (int k = 0; k < 4; ++k) values.real("law surface range");
      }
      walkLaw(p, depth);
      const std::int32_t n = listCount(f, 1, "law count");
      p.w->writeLong(n);
      for (std::int32_t k = 0; k < n; ++k) walkLaw(p, depth);
      if (from >= 500 && to < 500) {
        FieldCursor ahead(f);
        ParameterRange ranges[2];
        sharedRanges(ahead, from, ranges);
        for (const ParameterRange& range : ranges)
          if (!range.lowBounded || !range.highBounded)
            splinenames::notConverted("a law surface without bounded ranges", to);
        p.w->insertAt(rangesAt, [&]() {
          for (const ParameterRange& range : ranges) {
            p.w->writeDouble(range.low);
            p.w->writeDouble(range.high);
          }
        });
      }
      commonPart(p, shape);
      endMember(p, true, name);
      return;
    }
    case kSweep: case kSweepSur: case kNet: case kSkin: case kLoft:
      if (member == kSweep) walkSweep(p, depth);
      if (member == kSweepSur) walkSweepSur(p, depth);
      if (member == kNet) walkNet(p, depth);
      if (member == kSkin) walkSkin(p, depth);
      if (member == kLoft) walkLoft(p, depth);
      commonPart(p, shape);
      endMember(p, true, name);
      return;
    case kBlend: {
      // Its form the approximation held in full, else a rolling ball's own.
      BlendRanges moved;
      RollingBall blend;
      const bool rollingBall = shape && (name == "rb_blend_spl_sur" || name == "rbblnsur");
      walkBlend(p, depth, rollingBall ? &blend : nullptr, &moved);
      ParameterRange read[2];
      sharedPartFrom500(p, moved.ranges, moved.closures, shape, read);
      if (rollingBall && shape->null) {
        if (from >= 500) blend.vRange = read[1];
        proceduralsurface::rollingBall(blend, *shape);
      }
      walkBlendTail(p, depth, name == "varblendsplsur" || name == "var_blend_spl_sur" || name == "srf_srf_v_bl_spl_sur" || name == "srfsrfblndsur");
      endMember(p, false, name);
      return;
    }
    case kVertexBlend:
      walkVertexBlend(p, depth);
      endMember(p, false, name);
      return;
    case kOrthoTaper: case kSweptTaper: case kRuledTaper: {
      // Its form the approximation it holds in full.
      std::optional<FieldCursor> sharedAt;
      walkTaper(p, depth, member, shape ? &sharedAt : nullptr);
      if (sharedAt) {
        Walk reader{*sharedAt, from, nullptr};
        if (levelPart(reader, shape) != 0) *shape = BsplineSurface();
      }
      endMember(p, false, name);
      return;
    }
    case kClosedLoft:
      commonPart(p, shape);
      walkClosedLoft(p, depth);
      endMember(p, false, name);
      return;
    case kHelix: {
      Helix helix;
      ParameterRange ranges[3];
      walkHelix(p, depth, ranges, helix);
      if (shape) {
        helix.uRange = ranges[0];
        helix.vRange = ranges[1];
        proceduralsurface::helix(helix, *shape);
      }
      endMember(p, false, name);
      return;
    }
    default:
      splinenames::notConverted("a spline surface of sub-type \"" + name + "\"", to);
  }
}

}  // namespace

void walkSplineDefinition(FieldCursor& f, std::int32_t from, TokenWriter* w, bool* reversed, BsplineSurface* shape, int depth)
{
  walkDefinition(f, from, w, reversed, shape, depth);
}

void skipSurfaceDefinition(FieldCursor& f, std::int32_t version, int depth) { skipSurface(f, version, depth); }

void skipLawDefinition(FieldCursor& f, std::int32_t version) { skipLaw(f, version, 0); }

void convertEmbeddedCurve(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, ParameterRange* interval, int depth)
{
  if (w.version() != to) throw ABException(ABException::kInternalError, "a curve converted for another version than its writer's");
  Walk p{f, from, &w};
  CurveDefinition values;
  walkCurve(p, depth, interval ? &values : nullptr);
  if (interval) *interval = ParameterRange{values.startBounded, values.endBounded, values.start, values.end};
}

void convertLawDefinition(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth)
{
  if (w.version() != to) throw ABException(ABException::kInternalError, "a law converted for another version than its writer's");
  Walk p{f, from, &w};
  walkLaw(p, depth);
}

void skipCompoundField(FieldCursor& f, const FieldSpec& spec, std::int32_t version)
{
  switch (spec.type) {
    case FieldSpec::kRefinement: {
      Refinement values;
      f.refinement(values, version);
      break;
    }
    case FieldSpec::kLongList: {
      std::vector<std::int32_t> values;
      f.integers(values, spec.what);
      break;
    }
    case FieldSpec::kPositionList: {
      std::vector<double> xyz;
      f.positions(xyz, spec.what);
      break;
    }
    case FieldSpec::kSurfaceDefinition: skipSurfaceDefinition(f, version); break;
    case FieldSpec::kShader: Shader().read(f); break;
    case FieldSpec::kRenderTransform: RenderTransform().read(f); break;
    case FieldSpec::kTagOrigin: {
      std::int32_t value = 0;
      f.tagOrigin(&value);
      break;
    }
    case FieldSpec::kVertedges: {
      std::vector<std::int32_t> refs, flags;
      f.vertedges(refs, flags, version);
      break;
    }
    default:
      tokentext::invalid(std::string("the ") + spec.what + " is not a compound field");
  }
}

namespace {

// The sub-type's fields after its name, up to its "}". Without a writer, when a shape is asked
// for, the walk ends once the shape is read (false then); a "ref" is followed to the sub-type
// it names for the shape.
bool walkSubtype(Walk& p, const std::string& name, BsplineSurface* shape, int depth)
{
  // Offset surfaces of offset surfaces, references to references: the nesting is bounded.
  if (depth > splinenames::kDeepestNesting) splinenames::nestedTooDeep();
  FieldCursor& f = p.f;
  TokenWriter* w = p.w;
  const std::int32_t from = p.from;
  const MemberName* member = memberNamed(name);
  if (shape) *shape = BsplineSurface();
  if (w && shape && !member) {
    // A form asked for in the conversion of a reference: the sub-type it names is walked for it
    // (a member makes its form as it is converted, so a nested chain is walked once).
    FieldCursor start(f);
    const bool ended = walkSubtype(p, name, nullptr, depth);
    Walk reader{start, from, nullptr};
    walkSubtype(reader, name, shape, depth);
    return ended;
  }
  if (w && name == "ref") {
    f.copySubtypeReference(*w, [](const std::string& named) { return memberNamed(named) != nullptr; });
    return true;
  }
  // A member that old versions hold as an exact spline surface is written so.
  const bool exactsurForm = w && member && p.to() < exactsurBelow(member->member);
  const bool curveMember = member && (member->member == kRotation || member->member == kSum || member->member == kCylinder);
  // Those written field by field (all but blends; the exactsur form where the version asks).
  const bool ownMember = member && !exactsurForm && !curveMember && member->member != kExact;
  if (w && (!member || (member->member != kExact && !exactsurForm && !curveMember && !ownMember)))
    splinenames::notConverted("a spline surface of sub-type \"" + name + "\"", p.to());
  if (name == "ref" && shape) {
    const std::int32_t number = f.integer("sub-type number");
    *shape = BsplineSurface();
    const Entity* record = nullptr;
    std::uint32_t token = 0;
    if (f.file().subtypeAt(number, &record, &token)) {
      FieldCursor at(f.file(), *record, token);
      at.subtypeBegin("spline sub-type");
      Walk referenced{at, from, nullptr};
      walkSubtype(referenced, tokentext::lowerCase(at.identifier("spline sub-type")), shape, depth + 1);
    }
    if (!p.toEnd) return false;
    skipSubtypeBlock(f);
    return true;
  }
  if (!member) {
    // A sub-type given by reference, or one whose fields are not walked: no shape.
    skipSubtypeBlock(f);
    if (shape) *shape = BsplineSurface();
    return true;
  }
  if (w) {
    // A tube is "tubesur" and a variable blend "varblendsplsur" at every version, a cylinder
    // below 20800 a sum.
    const bool asSum = member->member == kCylinder && p.to() < 20800;
    const bool sameName = member->member == kTube || name == "varblendsplsur" || name == "var_blend_spl_sur";
    std::string written = exactsurForm ? "exactsur" : sameName ? member->oldName : asSum ? "sumsur" : p.to() >= 21200 ? member->name : member->oldName;
    // An ortho taper is "tapersur" below 300.
    if (!exactsurForm && member->member == kOrthoTaper) written = p.to() >= 21200 ? "ortho_spl_sur" : p.to() >= 300 ? "orthosur" : "tapersur";
    w->beginSubtype(written == "vbl_surf" ? "VBL_SURF" : written);
  }
  if (w && (curveMember || ownMember)) {
    p.integer(21200, member->member == kCylinder ? 21201 : 20900, "data version");
    if (curveMember)
      convertCurveMember(p, member->member, name, depth, shape);
    else
      convertOwnMember(p, member->member, name, depth, shape);
    return true;
  }
  // The member's own fields are read only (an exact member has none; others go out as exactsur).
  Walk quiet{f, from, nullptr};
  p.integer(21200, member->member == kCylinder ? 21201 : 20900, "data version");
  // The member's fields ahead of the shared part; with a shape asked for, the values its
  // B-spline form is built from when the record holds none.
  CurveDefinition curveA, curveB;
  double root[3] = {0, 0, 0}, direction[3] = {0, 0, 0}, distance = 0;
  BsplineSurface base;
  ParameterRange ranges[3], offsetRanges[2];
  Helix helix;
  // A cone base: its ellipse, sine and cosine.
  bool coneBase = false, offsetReversed = false;
  double sine = 0, cosine = 0;
  std::int32_t level = -1;
  // Past the base surface definition (its ranges into baseRanges when given); with a shape
  // asked for, its B-spline form into base (a spline's walked once, to its end) or a cone's
  // ellipse, sine and cosine.
  auto baseSurface = [&](ParameterRange* baseRanges) {
    FieldCursor probe(f);
    const std::string keyword = tokentext::lowerCase(probe.identifier("surface definition"));
    if (shape && keyword == "spline") {
      f.identifier("surface definition");
      walkDefinition(f, from, nullptr, nullptr, &base, depth + 1, baseRanges, true);
      return;
    }
    if (shape) coneBase = coneFields(f, from, curveB, sine, cosine);
    skipSurface(f, from, depth, baseRanges);
  };
  CurveDefinition* const a = shape ? &curveA : nullptr;
  // A rolling-ball blend's supports, spine, radius and ranges.
  RollingBall blend;
  const bool rollingBall = name == "rb_blend_spl_sur" || name == "rbblnsur";
  switch (member->member) {
    case kExact: case kTube: break;
    case kPipe: {
      // Its radius, spine, reference curve and angles; its shared part (the level "none") from
      // 500, its discontinuities from 300; the shape swept from its curves.
      const double radius = f.real("pipe radius");
      readCurveDefinition(f, from, a, depth);
      readCurveDefinition(f, from, shape ? &curveB : nullptr, depth);
      quiet.intervals(0, 1, "angle range", ranges);
      if (shape) {
        *shape = BsplineSurface();
        proceduralsurface::pipe(curveA, curveB, radius, ranges[0], *shape);
        if (!p.toEnd) return false;
      }
      if (from >= 500)
        commonPart(quiet, nullptr);
      else
        discontinuities(quiet);
      if (from >= 21500) f.logical("T", "F", "sub-type flag");
      const Token& end = f.next("end of the spline sub-type");
      if (end.kind != Token::kSubEnd)
        tokentext::invalid("the spline sub-type \"" + name + "\" holds more than its fields" +
                           tokentext::at(end.offset));
      return true;
    }
    case kRotation:
      readCurveDefinition(f, from, a, depth);
      f.position(root, "axis root");
      f.position(direction, "axis direction");
      break;
    case kSum:
      readCurveDefinition(f, from, a, depth);
      readCurveDefinition(f, from, shape ? &curveB : nullptr, depth);
      f.position(root, "sum point");
      break;
    case kCylinder:
      readCurveDefinition(f, from, a, depth);
      // The second curve: the straight through the sum point along the sweep direction.
      curveB.kind = CurveDefinition::kStraight;
      f.position(curveB.direction, "sweep direction");
      f.position(root, "sum point");
      vectormath::copy(root, curveB.origin);
      break;
    case kOffset:
      // The offset's own ranges: below 500 four values, from 500 the base definition's ranges
      // (unbounded there: the base's B-spline ranges, which restrict nothing).
      baseSurface(offsetRanges);
      distance = f.real("offset distance");
      if (from < 500)
        for (ParameterRange& range : offsetRanges) {
          range.low = f.real("offset range");
          range.high = f.real("offset range");
          range.lowBounded = range.highBounded = true;
        }
      offsetReversed = f.logical("reversed", "forward", "offset sense");
      if (from >= 202) f.logical("reversed", "forward", "second offset sense");
      if (from >= 21500) f.logical("T", "F", "offset flag");
      break;
    case kSub:
      quiet.intervals(0, 2, "range", ranges);
      baseSurface(nullptr);
      break;
    case kSweep: walkSweep(quiet, depth); break;
    case kSweepSur: walkSweepSur(quiet, depth); break;
    case kLaw: {
      if (from < 500)
        for (int k = 0; k < 4; ++k) f.real("law surface range");
      skipLaw(f, from, depth);
      for (std::int32_t k = listCount(f, 1, "law count"); k > 0; --k) skipLaw(f, from, depth);
      break;
    }
    case kNet: walkNet(quiet, depth); break;
    case kSkin: walkSkin(quiet, depth); break;
    case kLoft: walkLoft(quiet, depth); break;
    case kClosedLoft: break;
    case kBlend: walkBlend(quiet, depth, shape && rollingBall ? &blend : nullptr); break;
    case kVertexBlend: {
      // Its boundaries, a value and the fit tolerance; no shared part, no shape.
      walkVertexBlend(quiet, depth);
      const Token& end = f.next("end of the spline sub-type");
      if (end.kind != Token::kSubEnd)
        tokentext::invalid("the spline sub-type \"" + name + "\" holds more than its fields" +
                           tokentext::at(end.offset));
      if (shape) *shape = BsplineSurface();
      return true;
    }
    case kHelix: walkHelix(quiet, depth, ranges, helix); break;
    case kOrthoTaper: case kSweptTaper: case kRuledTaper: {
      // No form of their own: the approximation a taper holds in full is its shape, and the
      // exactsur form (a swept or ruled taper below 201) is written over it, its shared part
      // (below 201 its block and fit tolerance); without one that form is not written (code 6).
      std::optional<FieldCursor> sharedAt;
      walkTaper(quiet, depth, member->member, exactsurForm || shape ? &sharedAt : nullptr);
      const Token& end = f.next("end of the spline sub-type");
      if (end.kind != Token::kSubEnd)
        tokentext::invalid("the spline sub-type \"" + name + "\" holds more than its fields" +
                           tokentext::at(end.offset));
      bool full = false;
      if (sharedAt) {
        FieldCursor probe(*sharedAt);
        Walk reader{probe, from, nullptr};
        full = levelPart(reader, &base) == 0 && !base.null;
      }
      if (shape) *shape = full ? base : BsplineSurface();
      if (exactsurForm) {
        if (!full) throw ABException(ABException::kInternalError, "a taper surface without a B-spline surface in version " + std::to_string(p.to()));
        Walk held{*sharedAt, from, w};
        levelPart(held, nullptr);
        w->endSubtype();
      }
      return true;
    }
  }
  // Below 500 the revolution, sum and offset members carry no shared part; the revolution and
  // sum members their ranges instead.
  const bool own = member->member == kSub || member->member == kHelix;
  const bool shared = !own && (member->member == kExact || member->member == kTube || member->member == kCylinder || member->member == kSweep ||
                                member->member == kSweepSur || member->member == kLaw || member->member == kNet ||
                                member->member == kSkin || member->member == kLoft || member->member == kClosedLoft || from >= 500);
  if (own) {
    if (shape) *shape = BsplineSurface();
  } else if (shared) {
    level = commonPart(p, exactsurForm ? &base : shape, ranges);
  } else if (shape) {
    *shape = BsplineSurface();
    if (member->member == kRotation || member->member == kSum) p.intervals(0, 2, "range", ranges);
  }
  if (!w && shape) {
    // No approximation held in full: the member's own B-spline form.
    if (shape->null) {
      if (member->member == kRotation) proceduralsurface::revolution(curveA, root, direction, ranges[0], ranges[1], *shape);
      if (member->member == kSum || member->member == kCylinder) proceduralsurface::sum(curveA, curveB, root, ranges[0], ranges[1], *shape);
      if (member->member == kOffset) offsetShape(base, offsetRanges, distance, coneBase, curveB, sine, cosine, level, ranges[0], offsetReversed, *shape);
      if (member->member == kSub) *shape = std::move(base);
      if (rollingBall) {
        if (from >= 500) blend.vRange = ranges[1];
        proceduralsurface::rollingBall(blend, *shape);
      }
      if (member->member == kHelix) {
        helix.uRange = ranges[0];
        helix.vRange = ranges[1];
        proceduralsurface::helix(helix, *shape);
      }
    }
    if (!p.toEnd) return false;
    skipSubtypeBlock(f);
    return true;
  }
  if (exactsurForm) {
    // The helix line's own B-spline form as the shared part at the level "full"; for the
    // others the approximation the shared part just wrote.
    if (member->member == kHelix) {
      helix.uRange = ranges[0];
      helix.vRange = ranges[1];
      if (!proceduralsurface::helix(helix, base)) throw ABException(ABException::kInternalError, "a helix line surface without a B-spline form");
      if (p.to() >= 500) w->writeEnum(0, splinenames::kApproxLevels);
      base.write(*w);
      if (p.to() >= 103) w->writeDouble(0);
      for (int list = 0; p.to() >= 300 && list < 6; ++list) w->writeLong(0);
    }
    if (base.null) throw ABException(ABException::kInternalError, "a spline surface of sub-type \"" + name + "\" without a B-spline surface");
    if (p.to() >= 201) {
      w->writeBound(true, base.knotsU.front());
      w->writeBound(true, base.knotsU.back());
      w->writeBound(true, base.knotsV.front());
      w->writeBound(true, base.knotsV.back());
    }
    skipSubtypeBlock(f);
    w->endSubtype();
    if (shape) *shape = std::move(base);
    return true;
  }
  if (member->member != kExact) {
    // The rest of another member's block (read without a writer only).
    skipSubtypeBlock(f);
    return true;
  }
  p.logical(21500, false, "T", "F", "exact flag");
  p.intervals(201, 2, "parameter range");
  p.enumeration(21200, 0, kExtensions, "extension");
  const Token& end = f.next("end of the spline sub-type");
  if (end.kind != Token::kSubEnd)
    tokentext::invalid("the spline sub-type \"" + name + "\" holds more than its fields" +
                       tokentext::at(end.offset));
  if (w) w->endSubtype();
  return true;
}

void walkDefinition(FieldCursor& f, std::int32_t from, TokenWriter* w, bool* reversed, BsplineSurface* shape, int depth,
                    ParameterRange* ranges, bool toEnd)
{
  Walk p{f, from, w, toEnd};
  // Spline surfaces exist from version 103 on; below it there is nothing to write them as.
  if (w && (from < 103 || p.to() < 103))
    throw ABException(ABException::kNotSupported, "a B-spline surface in version " + std::to_string(p.to()));
  if (from < 103) f.integer("dropped integer");
  const bool reverse = p.logical(103, false, "reversed", "forward", "sense");
  if (reversed) *reversed = reverse;
  f.subtypeBegin("spline sub-type");
  if (walkSubtype(p, tokentext::lowerCase(f.identifier("spline sub-type")), shape, depth))
    p.intervals(106, 2, "range", ranges);
}

}  // namespace

}  // namespace ACIS
