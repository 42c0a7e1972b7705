// OdGsTransformStack: a listing drawable's pushed model transforms.
#include "graphics/gs/OdGsTransformStack.h"

// Keeps running products instead of the raw pushed matrices, so reading the current transform
// costs no multiplication and pop brings back the enclosing transform exactly.
OdGeMatrix3d OdGsTransformStack::modelToWorld() const
{
  return m_entries.empty() ? OdGeMatrix3d::kIdentity : m_entries.back();
}

OdGeMatrix3d OdGsTransformStack::worldToModel() const { return modelToWorld().inverse(); }

void OdGsTransformStack::push(const OdGeMatrix3d& xfm)
{
  // The pushed matrix stands on the right, so it acts on a point before the outer transforms.
  m_entries.push_back(m_entries.empty() ? xfm : m_entries.back() * xfm);
}

void OdGsTransformStack::push(const OdGeVector3d& normal) { push(OdGeMatrix3d::planeToWorld(normal)); }

void OdGsTransformStack::pop()
{
  if (!m_entries.empty()) m_entries.pop_back();
}

bool OdGsTransformStack::isIdentity() const { return m_entries.empty() || m_entries.back() == OdGeMatrix3d::kIdentity; }
