// OdIBrBrep: the B-rep query interface of a body.
#pragma once
#include "modeler/acis/OdIBrEntity.h"

class OdIBrBrep : public OdIBrEntity
{
public:
  // The body's placement as a 4x4 matrix, row by row (matrix[4 * row + column]; the axes in
  // the columns 0 to 2, the translation in column 3, the scale folded in); false when the
  // body has no transform.
  virtual bool transformation(double matrix[16]) const = 0;
};
