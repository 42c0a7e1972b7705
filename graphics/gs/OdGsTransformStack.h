// OdGsTransformStack: the model transforms a drawable pushes while it draws into a listing
// context of a container: each entry is the product of the entry below and the pushed matrix,
// so the top is the drawable's current model-to-world transform (the identity when empty).
#pragma once
#include <vector>
#include "geometry/OdGeMatrix3d.h"

class OdGsTransformStack
{
public:
  OdGeMatrix3d modelToWorld() const;
  // The inverse of modelToWorld.
  OdGeMatrix3d worldToModel() const;
  void push(const OdGeMatrix3d& xfm);
  // The plane-to-world matrix of the normal.
  void push(const OdGeVector3d& normal);
  // Drops the top entry (nothing when empty).
  void pop();
  // What is drawn now lands in the container's own coordinates.
  bool isIdentity() const;

private:
  std::vector<OdGeMatrix3d> m_entries;
};
