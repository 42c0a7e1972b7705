// ACIS::Slot: the roles of the reference slots (Entity::ref) of the topology records, as the
// field lists of AcisRecordLayout.cpp fill them. Internal to modeler/acis/.
#pragma once

namespace ACIS {

enum Slot {
  kBodyLump = 0, kBodyWire = 1, kBodyTransform = 2,
  kLumpNext = 0, kLumpShell = 1, kLumpBody = 2,
  kShellNext = 0, kShellSubshell = 1, kShellFace = 2, kShellWire = 3, kShellLump = 4,
  kSubNext = 1, kSubFace = 3, kSubWire = 4,
  kFaceNext = 0, kFaceLoop = 1, kFaceShell = 2, kFaceSurface = 4,
  kLoopNext = 0, kLoopCoedge = 1, kLoopFace = 2,
  kCoedgeNext = 0, kCoedgePrevious = 1, kCoedgePartner = 2, kCoedgeEdge = 3, kCoedgeOwner = 4, kCoedgePcurve = 5,
  kEdgeStart = 0, kEdgeEnd = 1, kEdgeCoedge = 2, kEdgeCurve = 3,
  kWireNext = 0, kWireCoedge = 1,
  kVertexEdge = 0, kVertexPoint = 1
};

}  // namespace ACIS
