// The field lists of the record classes read and written field by field.
#include "modeler/acis/AcisRecordLayout.h"
#include <cstring>

namespace ACIS {

namespace {

// Constant tables give the fields of a record class in their order, and layoutOf picks the table
// for an entity from its kind and registry key. RecordLayout::fields returns that choice, or the
// one that keepFields stored in the entity earlier, so keepFields has to run again when the kind,
// key, unknownPrefix or fieldsUnread changes. A table is handed out whole for any version: the
// since number in its entries is left to the code that walks them. The tables are static, so the
// pointers stay valid and are not freed.
typedef FieldSpec F;
// The expected column is one byte that holds either a RecordKind, through K, or one of these wider
// expectations, for references that more than one kind may satisfy.
const std::uint8_t kAny = RecordLayout::kExpectAny;
const std::uint8_t kCurve = RecordLayout::kExpectCurve;
const std::uint8_t kSurface = RecordLayout::kExpectSurface;
const std::uint8_t kLoopOrWire = RecordLayout::kExpectLoopOrWire;
// A scoped enum does not convert by itself, and the expected column is a byte, so the kind needs
// this cast inside the brace initialisers.
constexpr std::uint8_t K(RecordKind kind) { return std::uint8_t(kind); }

// The initialisers are positional: type, slot, expected target, since, word for true, word for
// false, label, flags and, for enums, a word list. A change to the member order of FieldSpec must
// be followed in these macros and in the entries written out in full.
#define REF(slot, expected, what) {F::kRef, slot, expected, 0, nullptr, nullptr, what, F::kNone}
#define REF_SINCE(slot, expected, since, what) {F::kRef, slot, expected, since, nullptr, nullptr, what, F::kNone}
#define LOGICAL(t, f, since, what, flags) {F::kLogical, -1, 0, since, t, f, what, flags}
// The type argument is pasted after F::, so it must be a bare enumerator such as kReal. Slot -1
// marks an entry that is not a numbered reference.
#define VALUE(type, since, what) {F::type, -1, 0, since, nullptr, nullptr, what, F::kNone}

const F kBody[] = {REF(0, K(RecordKind::kLump), "lump"), REF(1, K(RecordKind::kWire), "wire"),
                   REF(2, K(RecordKind::kTransform), "transform")};
const F kLump[] = {REF(0, K(RecordKind::kLump), "next lump"), REF(1, K(RecordKind::kShell), "shell"),
                   REF(2, K(RecordKind::kBody), "body")};
// The wire has a slot of its own although it exists only from 107: the lump stays at slot 4 for
// older versions too, so code that uses slot numbers need not look at the version.
const F kShell[] = {REF(0, K(RecordKind::kShell), "next shell"), REF(1, K(RecordKind::kSubshell), "subshell"),
                    REF(2, K(RecordKind::kFace), "face"), REF_SINCE(3, K(RecordKind::kWire), 107, "wire"),
                    REF(4, K(RecordKind::kLump), "lump")};
// Three references expect the same kind, so only the slot tells them apart: 0 parent, 1 next, 2
// child.
const F kSubshell[] = {REF(0, K(RecordKind::kSubshell), "parent subshell"), REF(1, K(RecordKind::kSubshell), "next subshell"),
                       REF(2, K(RecordKind::kSubshell), "child subshell"), REF(3, K(RecordKind::kFace), "face"),
                       REF_SINCE(4, K(RecordKind::kWire), 107, "wire")};
// Slots number the references alone, not the positions in the table. The containment is flagged
// kIfDoubleSided and comes after the sidedness it depends on, so a walk in table order knows the
// sides before it gets there.
const F kFace[] = {REF(0, K(RecordKind::kFace), "next face"),
                   REF(1, K(RecordKind::kLoop), "loop"),
                   REF(2, K(RecordKind::kShell), "shell"),
                   REF(3, K(RecordKind::kSubshell), "subshell"),
                   REF(4, kSurface, "surface"),
                   LOGICAL("reversed", "forward", 0, "sense", F::kReversed),
                   LOGICAL("double", "single", 105, "sidedness", F::kSidedness),
                   LOGICAL("in", "out", 105, "containment", F::kIfDoubleSided)};
const F kLoop[] = {REF(0, K(RecordKind::kLoop), "next loop"), REF(1, K(RecordKind::kCoedge), "coedge"),
                   REF(2, K(RecordKind::kFace), "face")};
// Shared by the plain and the tolerant coedge, so that the tolerant list is the plain one with a
// tail and slots 0 to 5 mean the same in both. The sense is written out because its type is
// kSense, which LOGICAL cannot give.
#define COEDGE_FIELDS                                                  \
  REF(0, K(RecordKind::kCoedge), "next coedge"),                       \
  REF(1, K(RecordKind::kCoedge), "previous coedge"),                   \
  REF(2, K(RecordKind::kCoedge), "partner coedge"),                    \
  REF(3, K(RecordKind::kEdge), "edge"),                                \
  {F::kSense, -1, 0, 0, "reversed", "forward", "sense", F::kReversed}, \
  REF(4, kLoopOrWire, "owner"),                                        \
  REF(5, K(RecordKind::kPcurve), "pcurve")
// The parameters stand between the vertices, as in the record. Below version 500 the two
// parameters and the convexity drop out, which leaves start vertex, end vertex, coedge, curve and
// sense. The flags on the two reals tell them from each other and from other kReal fields.
#define EDGE_FIELDS                                                                \
  REF(0, K(RecordKind::kVertex), "start vertex"),                                  \
  {F::kReal, -1, 0, 500, nullptr, nullptr, "start parameter", F::kEdgeStartParam}, \
  REF(1, K(RecordKind::kVertex), "end vertex"),                                    \
  {F::kReal, -1, 0, 500, nullptr, nullptr, "end parameter", F::kEdgeEndParam},     \
  REF(2, K(RecordKind::kCoedge), "coedge"),                                        \
  REF(3, kCurve, "curve"),                                                         \
  LOGICAL("reversed", "forward", 0, "sense", F::kReversed),                        \
  {F::kString, -1, 0, 500, nullptr, nullptr, "convexity", F::kConvexity}
// The owner may be any record, since bodies, shells and subshells all have a wire reference in the
// tables above.
const F kWire[] = {REF(0, K(RecordKind::kWire), "next wire"), REF(1, K(RecordKind::kCoedge), "coedge"), REF(2, kAny, "owner"),
                   REF_SINCE(3, K(RecordKind::kSubshell), 107, "subshell"), LOGICAL("in", "out", 107, "containment", F::kNone)};
// The end number sits between the two references but takes no slot, so the point is slot 1 with or
// without it.
#define VERTEX_FIELDS                                                      \
  REF(0, K(RecordKind::kEdge), "edge"),                                    \
  {F::kEndNumber, -1, 0, 21200, nullptr, nullptr, "end number", F::kNone}, \
  REF(1, K(RecordKind::kPoint), "point")
// The tolerant topology: a coedge's two values and, from 21200, a reference; an edge's
// tolerance and, from 21500, a mark; a vertex's tolerance and, from 21500, two values that
// repeat it where the source lacks them.
const F kCoedge[] = {COEDGE_FIELDS};
// The added reference has slot -1: it is part of the record's fields but has no numbered place
// beside the six shared ones.
const F kTcoedge[] = {COEDGE_FIELDS, VALUE(kReal, 0, "tolerant coedge value"), VALUE(kReal, 0, "tolerant coedge value"),
                      REF_SINCE(-1, kAny, 21200, "tolerant coedge reference")};
const F kEdge[] = {EDGE_FIELDS};
const F kTedge[] = {EDGE_FIELDS, VALUE(kTolerance, 0, "edge tolerance"), VALUE(kToleranceMark, 21500, "tolerant edge mark")};
const F kVertex[] = {VERTEX_FIELDS};
const F kTvertex[] = {VERTEX_FIELDS, VALUE(kTolerance, 0, "vertex tolerance"), VALUE(kToleranceCopy, 21500, "tolerant vertex value"),
                      VALUE(kToleranceCopy, 21500, "tolerant vertex value")};
#undef COEDGE_FIELDS
#undef EDGE_FIELDS
#undef VERTEX_FIELDS
// A point's trailing integer goes with the counts of the curve and surface records.
const F kPoint[] = {VALUE(kPosition, 0, "point position"), VALUE(kCountedLong, 0, "trailing integer")};
const F kAsmHeader[] = {VALUE(kString, 0, "modeller version")};
// The order is that of the record: four vectors, the scale, then three words that are compared as
// text, such as rotate against no_rotate.
const F kTransform[] = {VALUE(kVector, 0, "x axis"),       VALUE(kVector, 0, "y axis"),
                        VALUE(kVector, 0, "z axis"),       VALUE(kVector, 0, "translation"),
                        VALUE(kReal, 0, "scale"),          LOGICAL("rotate", "no_rotate", 0, "rotate", F::kNone),
                        LOGICAL("reflect", "no_reflect", 0, "reflect", F::kNone), LOGICAL("shear", "no_shear", 0, "shear", F::kNone)};
// Points are kPosition and directions kVector, so a reader can treat the two differently. Below
// 106 the record ends after the direction.
const F kStraight[] = {VALUE(kPosition, 0, "root point"), VALUE(kVector, 0, "direction"), VALUE(kInterval, 106, "start bound"),
                       VALUE(kInterval, 106, "end bound")};
const F kEllipse[] = {VALUE(kPosition, 0, "centre"), VALUE(kVector, 0, "normal"), VALUE(kVector, 0, "major axis"),
                      VALUE(kReal, 0, "radius ratio"), VALUE(kInterval, 106, "start bound"), VALUE(kInterval, 106, "end bound")};
// The list grows with the version: root point and normal below 103, four fields from 103, and all
// eight with the bounds from 106.
const F kPlane[] = {VALUE(kPosition, 0, "root point"),
                    VALUE(kVector, 0, "normal"),
                    VALUE(kVector, 103, "u direction"),
                    LOGICAL("reverse_v", "forward_v", 103, "v sense", F::kNone),
                    VALUE(kInterval, 106, "u start bound"),
                    VALUE(kInterval, 106, "u end bound"),
                    VALUE(kInterval, 106, "v start bound"),
                    VALUE(kInterval, 106, "v end bound")};
// The first six entries repeat kEllipse, the base ellipse with its bounds, so a change to one
// belongs in the other. The later additions are spread through the list and not appended: at
// version 105 only centre, normal, major axis, ratio, sine, cosine and sense apply, 7 of the 14
// entries.
const F kCone[] = {VALUE(kPosition, 0, "centre"),
                   VALUE(kVector, 0, "normal"),
                   VALUE(kVector, 0, "major axis"),
                   VALUE(kReal, 0, "radius ratio"),
                   VALUE(kInterval, 106, "start bound"),
                   VALUE(kInterval, 106, "end bound"),
                   VALUE(kReal, 0, "sine"),
                   VALUE(kReal, 0, "cosine"),
                   VALUE(kReal, 400, "scale"),
                   LOGICAL("reversed", "forward", 103, "sense", F::kNone),
                   VALUE(kInterval, 106, "u start bound"),
                   VALUE(kInterval, 106, "u end bound"),
                   VALUE(kInterval, 106, "v start bound"),
                   VALUE(kInterval, 106, "v end bound")};
// Two fields below 103, five from 103 and nine from 106; the two axes and the v sense come in
// together.
const F kSphere[] = {VALUE(kPosition, 0, "centre"),
                     VALUE(kReal, 0, "radius"),
                     VALUE(kVector, 103, "reference axis"),
                     VALUE(kVector, 103, "north axis"),
                     LOGICAL("reverse_v", "forward_v", 103, "v sense", F::kNone),
                     VALUE(kInterval, 106, "u start bound"),
                     VALUE(kInterval, 106, "u end bound"),
                     VALUE(kInterval, 106, "v start bound"),
                     VALUE(kInterval, 106, "v end bound")};
// Unlike the sphere, the torus has its axis in every version; only the reference axis and the v
// sense wait for 103.
const F kTorus[] = {VALUE(kPosition, 0, "centre"),
                    VALUE(kVector, 0, "axis"),
                    VALUE(kReal, 0, "major radius"),
                    VALUE(kReal, 0, "minor radius"),
                    VALUE(kVector, 103, "reference axis"),
                    LOGICAL("reverse_v", "forward_v", 103, "v sense", F::kNone),
                    VALUE(kInterval, 106, "u start bound"),
                    VALUE(kInterval, 106, "u end bound"),
                    VALUE(kInterval, 106, "v start bound"),
                    VALUE(kInterval, 106, "v end bound")};
// Attributes: the tail of every attribute, then the class's own fields.
const F kAttribTail[] = {REF(-1, kAny, "next attribute"), REF(-1, kAny, "previous attribute"), REF(-1, kAny, "owner")};
// The four history values share one label, so their position alone tells them apart.
const F kPersubent[] = {REF(-1, kAny, "next attribute"), REF(-1, kAny, "previous attribute"), REF(-1, kAny, "owner"),
                        VALUE(kLong, 0, "history value"), VALUE(kLong, 0, "history value"), VALUE(kLong, 0, "history value"),
                        VALUE(kLong, 0, "history value")};

// The same three references as kAttribTail, and the two must stay alike: layoutOf falls back to
// kAttribTail when a class's own fields are not to be used, which works only because each
// attribute list begins with it.
#define TAIL REF(-1, kAny, "next attribute"), REF(-1, kAny, "previous attribute"), REF(-1, kAny, "owner")
const F kColourIndex[] = {TAIL, VALUE(kLong, 0, "colour index")};
const F kTrueColour[] = {TAIL, VALUE(kLong, 0, "true colour")};
// The id is split over two integers, the low part first.
const F kMaterial[] = {TAIL, VALUE(kLong, 0, "material id low part"), VALUE(kLong, 0, "material id high part")};
// Three settings and the 16 reals of the matrix, one entry for each number, which makes 22 entries
// with the tail.
const F kMaterialMapper[] = {TAIL,
                             VALUE(kLong, 0, "mapper setting"), VALUE(kLong, 0, "mapper setting"), VALUE(kLong, 0, "mapper setting"),
                             VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"),
                             VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"),
                             VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"),
                             VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"),
                             VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"), VALUE(kReal, 0, "mapper matrix"),
                             VALUE(kReal, 0, "mapper matrix")};
const F kNamed[] = {TAIL, VALUE(kString, 0, "name")};
// Serves several classes that carry one integer after the tail, hence the neutral label.
const F kOneLong[] = {TAIL, VALUE(kLong, 0, "value")};
const F kTwoLongs[] = {TAIL, VALUE(kLong, 0, "value"), VALUE(kLong, 0, "value")};
const F kRgb[] = {TAIL, VALUE(kReal, 0, "red"), VALUE(kReal, 0, "green"), VALUE(kReal, 0, "blue")};
// The render attribute: two entities, a value and its transform.
const F kRender[] = {TAIL, REF(-1, kAny, "first render entity"), REF(-1, kAny, "second render entity"), VALUE(kLong, 0, "render value"),
                     {F::kRenderTransform, -1, 0, 0, nullptr, nullptr, "render transform", F::kNone}};
const F kTwoRefs[] = {TAIL, REF(-1, kAny, "first vertex template reference"), REF(-1, kAny, "second vertex template reference")};
// The blend attributes: a vertex blend's value, continuity and (from 400) automatic mode; a
// face-face blend's convexity, two references, value pairs, setback flags, mode, support
// surface and two integers, then its kind's radius or distances.
const char* const kContinuity[] = {"unset_continuity", "position_continuous", "slope_continuous", "curvature_continuous", nullptr};
// The word lists end with nullptr because an entry keeps only the pointer and no length; a list
// without it would be read past its end.
const char* const kVblendAuto[] = {"bl_v_auto_unset", nullptr};
const char* const kConvexity[] = {"undefined", "convex", "concave", "convex_smooth", "concave_smooth", "smooth", "convex_cusp",
                                  "concave_cusp", "cusp", nullptr};
const char* const kBlendHow[] = {"default", "cap", "roll_on", "error", nullptr};
// Fills the last member, the word list. The other macros leave it out, and aggregate
// initialisation then gives it its default.
#define ENUM(names, since, what) {F::kEnum, -1, 0, since, nullptr, nullptr, what, F::kNone, names}
// A real with the flag kDefaultSet, which the setback words carry too; VALUE(kReal, ...) sets no
// flag.
#define ZERO(since, what) {F::kReal, -1, 0, since, nullptr, nullptr, what, F::kDefaultSet}
// The automatic mode is last, so a record below 400 simply ends after the continuity.
const F kVblend[] = {TAIL, VALUE(kReal, 0, "blend value"), ENUM(kContinuity, 0, "continuity"), ENUM(kVblendAuto, 400, "automatic mode")};
// The order is the record's, not that of the versions: the mode from 108 follows a pair of values
// from 500. The 18 entries come to 9 in the oldest versions, 13 from 107, 14 from 108 and 18 from
// 500. The class's own fields are appended after them, so they stay at the end in every version.
#define FFBLEND                                                                                                                   \
  TAIL, ENUM(kConvexity, 0, "convexity"), REF(-1, kAny, "first blend reference"), REF(-1, kAny, "second blend reference"),        \
      ZERO(0, "blend value"), ZERO(0, "blend value"), ZERO(107, "blend value"), ZERO(107, "blend value"),                          \
      LOGICAL("set", "free", 107, "first setback", F::kDefaultSet), LOGICAL("set", "free", 107, "second setback", F::kDefaultSet), \
      ZERO(500, "blend value"), ZERO(500, "blend value"), ENUM(kBlendHow, 108, "blend mode"),                                      \
      {F::kSurfaceDefinition, -1, 0, 0, nullptr, nullptr, "support surface", F::kNone}, VALUE(kLong, 500, "blend integer"),       \
      VALUE(kLong, 500, "blend integer")
// Used for two registry keys: const_round directly below ffblend, and const_round derived from
// const_blend, which adds nothing of its own.
const F kConstRound[] = {FFBLEND, ZERO(0, "radius")};
const F kConstChamfer[] = {FFBLEND, ZERO(0, "first distance"), ZERO(0, "second distance")};
const F kConstBlend[] = {FFBLEND};
#undef FFBLEND
#undef ZERO
#undef ENUM
// The system attributes: a tag with its origin, a vertex's edge list.
const F kTag[] = {TAIL, {F::kTagOrigin, -1, 0, 0, nullptr, nullptr, "tag origin", F::kNone}};
// A single entry stands for a whole list of values, as do kPositionList and kLongList elsewhere; a
// table's count is therefore the number of entries and not of the values in a record.
const F kVertedge[] = {TAIL, {F::kVertedges, -1, 0, 0, nullptr, nullptr, "vertex-edge list", F::kNone}};
// A spline's data kept by the drawing program: its points, two vectors and a real.
const F kSplineData[] = {TAIL, {F::kPositionList, -1, 0, 0, nullptr, nullptr, "spline data point", F::kNone},
                         VALUE(kVector, 0, "spline data vector"), VALUE(kVector, 0, "spline data vector"),
                         VALUE(kReal, 0, "spline data value")};
// The healing markers: one flag from version 500, read tolerantly.
const F kHealing[] = {TAIL, LOGICAL("T", "F", 500, "healing flag", F::kTolerant)};
// The generic named attributes: what is done with the attribute when its owner is split,
// merged, transformed and copied, the name, and the value.
const char* const kSplitAction[] = {"lose", "keep", "copy", "custom", nullptr};
const char* const kMergeAction[] = {"lose", "keep_kept", "keep_lost", "keep_one", "keep_all", "custom", nullptr};
const char* const kTransAction[] = {"lose", "ignore", "apply", "custom", nullptr};
const char* const kCopyAction[] = {"lose", "keep", "copy", "custom", nullptr};
// Defined a second time because the first definition ends with the blend tables.
#define ENUM(names, since, what) {F::kEnum, -1, 0, since, nullptr, nullptr, what, F::kNone, names}
// The copy action comes before the name, so the name moves with the version: it is the 7th field
// below 600 and the 8th from 600 on.
#define NAME_HEAD                                                                                                    \
  TAIL, ENUM(kSplitAction, 0, "split action"), ENUM(kMergeAction, 0, "merge action"), ENUM(kTransAction, 0, "transform action"), \
      ENUM(kCopyAction, 600, "copy action"), VALUE(kString, 0, "name")
const F kGenName[] = {NAME_HEAD};
const F kGenString[] = {NAME_HEAD, VALUE(kString, 0, "string value")};
const F kGenInteger[] = {NAME_HEAD, VALUE(kLong, 0, "integer value")};
const F kGenInteger64[] = {NAME_HEAD, VALUE(kLong64, 0, "integer value")};
const F kGenReal[] = {NAME_HEAD, VALUE(kReal, 0, "real value")};
const F kGenPosition[] = {NAME_HEAD, VALUE(kPosition, 0, "position value")};
const F kGenVector[] = {NAME_HEAD, VALUE(kVector, 0, "vector value")};
// Serves both the entity and the pointer attribute; the target may be any record.
const F kGenEntity[] = {NAME_HEAD, REF(-1, kAny, "entity value")};
#undef NAME_HEAD
#undef ENUM
#undef TAIL
// The refinement is one entry with a type of its own, so its inner structure is left to whatever
// handles kRefinement.
const F kRefinementFields[] = {{F::kRefinement, -1, 0, 0, nullptr, nullptr, "refinement", F::kNone}};
const F kVertexTemplate[] = {{F::kLongList, -1, 0, 0, nullptr, nullptr, "vertex template", F::kNone}};
// The rendering history entities: a value and their shaders (a background's and a light's
// one, a material's four).
#define SHADER {F::kShader, -1, 0, 0, nullptr, nullptr, "shader", F::kNone}
const F kRenderEntity[] = {VALUE(kLong, 0, "rendering value")};
const F kRenderOneShader[] = {VALUE(kLong, 0, "rendering value"), SHADER};
const F kRenderMaterial[] = {VALUE(kLong, 0, "rendering value"), SHADER, SHADER, SHADER, SHADER};
#undef SHADER

// The attribute classes whose own fields are listed, by registry key.
struct AttributeFields
{
  // Compared as a whole string, so a class that occurs under a longer chain, such as id_attribute
  // with attrib twice at the end, needs a row for each form.
  const char* key;
  const F* fields;
  // Kept beside the pointer because the array's length is lost once it has become a pointer.
  int count;
};
// The sizeof division is right only when the argument names the array itself, not a pointer to it.
// For kRgb it gives 6: three references of the tail and three colours.
#define ATTRIBUTE(key, fields) {key, fields, int(sizeof(fields) / sizeof(fields[0]))}
// The keys are distinct, so the order of the rows has no effect on the result. Classes without
// fields of their own still have a row with kAttribTail: a match is what lets layoutOf report
// their list as complete, while an unlisted class gets the same list as incomplete.
const AttributeFields kAttributes[] = {
    ATTRIBUTE("attrib", kAttribTail),
    ATTRIBUTE("persubent-acadsolidhistory-attrib", kPersubent),
    ATTRIBUTE("color-adesk-attrib", kColourIndex),
    ATTRIBUTE("truecolor-adesk-attrib", kTrueColour),
    ATTRIBUTE("material-adesk-attrib", kMaterial),
    ATTRIBUTE("materialmapper-adesk-attrib", kMaterialMapper),
    ATTRIBUTE("named_attribute-st-attrib", kNamed),
    ATTRIBUTE("id_attribute-st-attrib", kOneLong),
    ATTRIBUTE("id_attribute-st-attrib-attrib", kOneLong),
    ATTRIBUTE("display_attribute-st-attrib", kOneLong),
    ATTRIBUTE("display_attribute-st-attrib-attrib", kOneLong),
    ATTRIBUTE("spline_data-adesk-attrib", kSplineData),
    ATTRIBUTE("rgb_color-st-attrib", kRgb),
    ATTRIBUTE("render-rbase-attrib", kRender),
    ATTRIBUTE("ole_attribute-st-attrib", kAttribTail),
    ATTRIBUTE("colour-tsl-attrib", kOneLong),
    ATTRIBUTE("entityid-bsi-attrib", kTwoLongs),
    ATTRIBUTE("fmesh-eye-attrib", kAttribTail),
    ATTRIBUTE("ptlist-eye-attrib", kAttribTail),
    ATTRIBUTE("ref_vt-eye-attrib", kTwoRefs),
    ATTRIBUTE("fmesh-lwd-attrib", kAttribTail),
    ATTRIBUTE("ptlist-lwd-attrib", kAttribTail),
    ATTRIBUTE("ref_vt-lwd-attrib", kTwoRefs),
    ATTRIBUTE("name_attrib-gen-attrib", kGenName),
    ATTRIBUTE("string_attrib-name_attrib-gen-attrib", kGenString),
    ATTRIBUTE("integer_attrib-name_attrib-gen-attrib", kGenInteger),
    ATTRIBUTE("int64_attrib-name_attrib-gen-attrib", kGenInteger64),
    ATTRIBUTE("real_attrib-name_attrib-gen-attrib", kGenReal),
    ATTRIBUTE("position_attrib-name_attrib-gen-attrib", kGenPosition),
    ATTRIBUTE("vector_attrib-name_attrib-gen-attrib", kGenVector),
    ATTRIBUTE("entity_attrib-name_attrib-gen-attrib", kGenEntity),
    ATTRIBUTE("pointer_attrib-name_attrib-gen-attrib", kGenEntity),
    ATTRIBUTE("tag-sys-attrib", kTag),
    ATTRIBUTE("vertedge-sys-attrib", kVertedge),
    ATTRIBUTE("vblend-blend-sys-attrib", kVblend),
    ATTRIBUTE("const_round-ffblend-blend-sys-attrib", kConstRound),
    ATTRIBUTE("const_chamfer-ffblend-blend-sys-attrib", kConstChamfer),
    ATTRIBUTE("const_blend-ffblend-blend-sys-attrib", kConstBlend),
    ATTRIBUTE("const_round-const_blend-ffblend-blend-sys-attrib", kConstRound),
};
#undef ATTRIBUTE

#undef REF
#undef REF_SINCE
#undef LOGICAL
#undef VALUE

// Tells whether the text ends with the suffix; equal strings count, and so does an empty suffix.
bool endsWith(const char* text, const char* suffix)
{
  const std::size_t n = std::strlen(text), m = std::strlen(suffix);
  // The length test comes first, or text + n - m would point before the text. With the 17
  // characters of "-attrib_hh-attrib", a key of 18 is compared from its second character and the
  // 16 of "attrib_hh-attrib" alone give false.
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// The length is deduced from the array, so the count cannot differ from the table returned. It
// accepts arrays only, which is why kAttributes rows carry their count themselves.
template <std::size_t N>
const F* list(const F (&fields)[N], int* count)
{
  *count = int(N);
  return fields;
}

// The layout of the entity's class and fields read (see RecordLayout::fields).
const FieldSpec* layoutOf(const Entity& entity, int* count, bool* complete);

}  // namespace

// The count pointer is required, complete may be null. The result is null with a count of 0 when
// the entity has no list.
const FieldSpec* RecordLayout::fields(const Entity& entity, int* count, bool* complete)
{
  // The stored values are returned as they are, without a check that the entity's kind or key is
  // still the one they were made for.
  if (entity.layoutKnown) {
    *count = entity.layoutCount;
    if (complete) *complete = entity.layoutComplete;
    return entity.layoutFields;
  }
  // The entity is const here, so this result is not stored and the search runs again on the next
  // call.
  return layoutOf(entity, count, complete);
}

// Stores the choice in the entity so that later calls of fields skip the key comparisons.
void RecordLayout::keepFields(Entity& entity)
{
  // The flag is down while the three stored values are replaced and goes up after the last of
  // them, so it never vouches for a half-written set. layoutOf itself reads none of them.
  entity.layoutKnown = false;
  entity.layoutFields = layoutOf(entity, &entity.layoutCount, &entity.layoutComplete);
  entity.layoutKnown = true;
}

namespace
{
// Chooses by kind first and, where one kind covers several classes, by registry key. kUnknown,
// kIntcurve, kPcurve and kSpline have no table here and give null.
const FieldSpec* layoutOf(const Entity& entity, int* count, bool* complete)
{
  *count = 0;
  const F* result = nullptr;
  // An unknownPrefix does not stop the choice: the list is still returned, but complete is false,
  // so the caller cannot take it for the record's whole content.
  bool whole = entity.unknownPrefix.empty() && entity.kind != RecordKind::kUnknown;
  switch (entity.kind) {
    case RecordKind::kBody: result = list(kBody, count); break;
    case RecordKind::kLump: result = list(kLump, count); break;
    case RecordKind::kShell: result = list(kShell, count); break;
    case RecordKind::kSubshell: result = list(kSubshell, count); break;
    case RecordKind::kFace: result = list(kFace, count); break;
    case RecordKind::kLoop: result = list(kLoop, count); break;
    case RecordKind::kCoedge:
      // The tolerant classes share the kind of the plain ones, so only the key selects the longer
      // list.
      result = std::strcmp(entity.registryKey, "tcoedge-coedge") == 0 ? list(kTcoedge, count) : list(kCoedge, count);
      break;
    case RecordKind::kEdge: result = std::strcmp(entity.registryKey, "tedge-edge") == 0 ? list(kTedge, count) : list(kEdge, count); break;
    case RecordKind::kWire: result = list(kWire, count); break;
    case RecordKind::kVertex:
      result = std::strcmp(entity.registryKey, "tvertex-vertex") == 0 ? list(kTvertex, count) : list(kVertex, count);
      break;
    case RecordKind::kPoint: result = list(kPoint, count); break;
    case RecordKind::kAsmHeader: result = list(kAsmHeader, count); break;
    case RecordKind::kTransform: result = list(kTransform, count); break;
    case RecordKind::kStraight: result = list(kStraight, count); break;
    case RecordKind::kEllipse: result = list(kEllipse, count); break;
    case RecordKind::kPlane: result = list(kPlane, count); break;
    case RecordKind::kCone: result = list(kCone, count); break;
    case RecordKind::kSphere: result = list(kSphere, count); break;
    case RecordKind::kTorus: result = list(kTorus, count); break;
    case RecordKind::kAttrib:
      // The tail is the starting point for attributes, since it holds for a class whose own fields
      // are not listed; such a class stays incomplete unless a match below says otherwise.
      result = list(kAttribTail, count);
      whole = false;
      for (const AttributeFields& a : kAttributes)
        if (std::strcmp(entity.registryKey, a.key) == 0) {
          result = a.fields;
          *count = a.count;
          // Worked out afresh because it was cleared above; a matched class with an unknownPrefix
          // remains incomplete.
          whole = entity.unknownPrefix.empty();
          break;
        }
      // The healing markers are found by the end of the key, since many classes share it. The
      // pointer test lets this run only when no list other than the tail was chosen.
      if (result == kAttribTail && endsWith(entity.registryKey, "-attrib_hh-attrib")) {
        result = list(kHealing, count);
        whole = entity.unknownPrefix.empty();
      }
      // Comes last so that it overrides any match: the list shrinks to the tail, and list resets
      // the count with it. A count left from the longer table would run past the end of
      // kAttribTail.
      if (entity.fieldsUnread) {
        result = list(kAttribTail, count);
        whole = false;
      }
      break;
    case RecordKind::kOther:
      if (std::strcmp(entity.registryKey, "vertex_template") == 0) {
        result = list(kVertexTemplate, count);
      } else if (std::strcmp(entity.registryKey, "eye_refinement") == 0 || std::strcmp(entity.registryKey, "refinement") == 0) {
        result = list(kRefinementFields, count);
      } else if (std::strcmp(entity.registryKey, "rh_entity") == 0) {
        result = list(kRenderEntity, count);
      } else if (std::strcmp(entity.registryKey, "rh_background-rh_entity") == 0 || std::strcmp(entity.registryKey, "rh_light-rh_entity") == 0) {
        result = list(kRenderOneShader, count);
      } else if (std::strcmp(entity.registryKey, "rh_material-rh_entity") == 0) {
        result = list(kRenderMaterial, count);
      } else {
        // An unlisted class gives null here, not a partial list, as there is no tail common to
        // these records.
        whole = false;
      }
      break;
    default: whole = false;
  }
  // Completeness also requires a list, so a caller that sees true can rely on a pointer that is
  // not null.
  if (complete) *complete = whole && result;
  return result;
}
}  // namespace

// Answers by kind alone and does not follow the tables: kIntcurve, kPcurve and kSpline give true
// although layoutOf has no list for them, and kTransform gives false although it has one. A new
// kind counts as true until it is added to the exceptions.
bool RecordLayout::hasPattern(RecordKind kind)
{
  switch (kind) {
    case RecordKind::kUnknown: case RecordKind::kAsmHeader: case RecordKind::kSubshell: case RecordKind::kAttrib:
    case RecordKind::kOther: case RecordKind::kTransform:
      return false;
    default:
      return true;
  }
}

// Depends on the kind only, so attribute classes without a row in kAttributes count as well.
bool RecordLayout::isAttribute(const Entity& entity) { return entity.kind == RecordKind::kAttrib; }

}  // namespace ACIS
