// Categories and report names of the record kinds.
#include "modeler/acis/AcisRecordKind.h"

namespace ACIS {

// Two lookups on the record kind, both plain switches without shared state: the category that a
// reference's target is judged by, and a literal name for reports. The category switch ends in a
// default, so the topology kinds, the point and also kAsmHeader come out as kTopologyOrPoint; a
// kind added to the enum lands there too until it has a case of its own.
RecordCategory recordCategory(RecordKind kind)
{
  switch (kind) {
    case RecordKind::kStraight: case RecordKind::kEllipse: case RecordKind::kIntcurve: return RecordCategory::kCurve;
    case RecordKind::kPcurve: return RecordCategory::kPcurve;
    case RecordKind::kPlane: case RecordKind::kCone: case RecordKind::kSphere: case RecordKind::kTorus:
    case RecordKind::kSpline: return RecordCategory::kSurface;
    case RecordKind::kTransform: return RecordCategory::kTransform;
    case RecordKind::kAttrib: return RecordCategory::kAttrib;
    case RecordKind::kOther: return RecordCategory::kOther;
    case RecordKind::kUnknown: return RecordCategory::kNone;
    default: return RecordCategory::kTopologyOrPoint;
  }
}

// There is no default here, so a compiler that checks switches over enums can point out a kind
// without a name; the return after the switch serves values outside the enumerators. The strings
// are literals and are not freed.
const char* recordKindName(RecordKind kind)
{
  switch (kind) {
    case RecordKind::kUnknown: return "unknown";
    case RecordKind::kAsmHeader: return "asmheader";
    case RecordKind::kBody: return "body";
    case RecordKind::kLump: return "lump";
    case RecordKind::kShell: return "shell";
    case RecordKind::kSubshell: return "subshell";
    case RecordKind::kFace: return "face";
    case RecordKind::kLoop: return "loop";
    case RecordKind::kCoedge: return "coedge";
    case RecordKind::kEdge: return "edge";
    case RecordKind::kVertex: return "vertex";
    case RecordKind::kWire: return "wire";
    case RecordKind::kPoint: return "point";
    case RecordKind::kTransform: return "transform";
    case RecordKind::kStraight: return "straight";
    case RecordKind::kEllipse: return "ellipse";
    case RecordKind::kIntcurve: return "intcurve";
    case RecordKind::kPcurve: return "pcurve";
    case RecordKind::kPlane: return "plane";
    case RecordKind::kCone: return "cone";
    case RecordKind::kSphere: return "sphere";
    case RecordKind::kTorus: return "torus";
    case RecordKind::kSpline: return "spline";
    case RecordKind::kAttrib: return "attrib";
    case RecordKind::kOther: return "other";
  }
  return "unknown";
}

}  // namespace ACIS
