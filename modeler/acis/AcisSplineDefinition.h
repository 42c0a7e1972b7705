// The spline surface definition of a spline-surface record walked field by field: the dropped
// integer of versions below 103, the reverse logical, the procedural sub-type between braces
// (its data version from 21200, its own fields and the part that every procedural surface
// shares: the approximation level, the B-spline surface, its summary or its ranges, the fit
// tolerance, closures, singularities and discontinuities) and the definition's u and v ranges.
// Internal to modeler/acis/.
#pragma once
#include <cstdint>

namespace ACIS {

struct BsplineSurface;
class FieldCursor;
struct FieldSpec;
class TokenWriter;

// Reads the definition at the cursor (the record's head read) in version from. With a writer,
// writes it for the writer's version: each member in its own form (keyword, data version from
// 21200, its fields and the shared part as that version holds them, fields the source lacks
// given their defaults) or, for the versions that hold it so, in the exactsur form; a sub-type
// given by reference is written as the same reference. A member of an unknown kind, a version
// below 103 at either end and the moves between versions the members cannot make are refused
// (ABException code 8); a level other than "full" below 500 has no surface to write (code 6). Without a writer the walk stops
// once the shape is read: with shape given, the B-spline surface the member holds at the level
// "full", or else the one the revolution, sum, cylinder, offset, sub-surface, helix line, pipe
// and rolling-ball blend members give from their definitions ("nullbs" when there is none),
// also when the record names its sub-type by reference ("ref" and the number of a sub-type
// written in full elsewhere in the data set).
// reversed (when given) gets the reverse logical. depth is the definition's nesting inside
// others (0 for a record's own); past 64 the walk is refused. Throws ABException for data that
// do not read.
void walkSplineDefinition(FieldCursor& f, std::int32_t from, TokenWriter* w, bool* reversed, BsplineSurface* shape, int depth = 0);

// Past a surface definition inside another record (its keyword and fields; a spline one walked
// as above, one level deeper than depth). Throws ABException for a keyword of no surface
// definition or data that do not read.
void skipSurfaceDefinition(FieldCursor& f, std::int32_t version, int depth = 0);

// Past a law: its expression and its transform, curve and surface data items. Throws
// ABException for a datum of no known kind (code 6) or data that do not read.
void skipLawDefinition(FieldCursor& f, std::int32_t version);

struct ParameterRange;
// An embedded curve definition (keyword and data) read in version from and written for version
// to; its interval into interval when given. A curve of another kind is not converted (code 8).
// In this and the conversions below, depth is the nesting of the definition holding it (0 in a
// record), so a chain through curves and the surfaces they lie on stays within the bound.
void convertEmbeddedCurve(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, ParameterRange* interval = nullptr,
                          int depth = 0);

// A law (as above) read in version from and written for version to, its curve and surface
// data converted.
void convertLawDefinition(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth = 0);

// Past a field of a compound type (refinement, integer list, surface definition, tag origin,
// vertex-edge list) read in the version.
void skipCompoundField(FieldCursor& f, const FieldSpec& spec, std::int32_t version);
// A surface definition inside another record read in version from and written for version to:
// its keyword, then the fields of the surface record of that kind (a spline one as above, so
// only an exact one converts).
void convertSurfaceDefinition(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth = 0);
// The fields of an intcurve (sense, sub-type, interval; in a record after its head, embedded
// after its keyword) read in version from and written for version to: the approximation,
// surfaces, parameter curves, ranges and the members' own fields. A member of another form is
// not converted (code 8).
void convertIntcurveDefinition(FieldCursor& f, TokenWriter& w, std::int32_t from, std::int32_t to, int depth = 0);

}  // namespace ACIS
