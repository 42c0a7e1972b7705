// OdBrBrep: the handle of a whole model (the model's File).
#pragma once
#include "modeler/brep/OdBrEntity.h"

class OdGeMatrix3d;
class OdIBrFile;

class OdBrBrep : public OdBrEntity
{
public:
  ~OdBrBrep() override;
  // Points the handle at a model (borrowed; it must outlive the handle).
  void attachModel(OdIBrFile* file);
  // The model as a File; null when the handle holds something else.
  OdIBrFile* file() const;
  // The placement of the model's first body; false without a body or a transform. Throws
  // OdBrException (10) on a null handle.
  bool getTransformation(OdGeMatrix3d& transform) const;
};
