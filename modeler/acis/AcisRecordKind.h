// ACIS::RecordKind: the classes of records that the model reads field by field, and the
// category that a reference's target must have (a face's surface is any surface record).
#pragma once

namespace ACIS {

enum class RecordKind {
  kUnknown,
  kAsmHeader,
  kBody,
  kLump,
  kShell,
  kSubshell,
  kFace,
  kLoop,
  kCoedge,
  kEdge,
  kVertex,
  kWire,
  kPoint,
  kTransform,
  kStraight,
  kEllipse,
  kIntcurve,
  kPcurve,
  kPlane,
  kCone,
  kSphere,
  kTorus,
  kSpline,
  kAttrib,  // every attribute class
  kOther    // another registered class (refinements, vertex templates, render records)
};

// The keyword's category: what a reference to such a record may stand for.
enum class RecordCategory { kNone, kTopologyOrPoint, kCurve, kPcurve, kSurface, kTransform, kAttrib, kOther };

RecordCategory recordCategory(RecordKind kind);
// The kind's name in reports ("body", "plane", "unknown").
const char* recordKindName(RecordKind kind);

}  // namespace ACIS
