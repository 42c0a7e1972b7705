// OdBrErrorStatus: the status codes of the B-rep handles and traversers (0 success).
#pragma once

enum OdBrErrorStatus : int {
  odbrOK = 0,
  odbrInvalidInput = 1,          // a sub-entity type out of range, or the model cannot name one
  odbrWrongObjectType = 2,       // a handle of the wrong kind, or the model answered no
  odbrMissingTopology = 3,       // no model entity, or no path
  odbrMissingGeometry = 4,       // no coedge to start from
  odbrUnsuitableTopology = 5,    // a walk refused its start
  odbrMissingParamCurve = 6,     // no parameter-space curve
  odbrSubentityNotFound = 7,     // no sub-entity of that type and index
  odbrDegenerateTopology = 8,    // a loop's first coedge without an edge or curve
  odbrUninitialisedObject = 10   // a handle or traverser with nothing to work on (thrown)
};
