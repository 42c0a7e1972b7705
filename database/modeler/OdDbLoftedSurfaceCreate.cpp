// OdDbLoftedSurface: lofting through cross sections. The modeler makes no lofted body, so a
// loft that could start answers 3 and the surface stays as it was.
#include "database/modeler/OdDbLoftedSurface.h"
#include "database/modeler/OdDbLoftedSurfaceImpl.h"

OdResult OdDbLoftedSurface::createLoftedSurface(const OdArray<OdDbEntity*>& crossSections,
                                                const OdArray<OdDbEntity*>& guides, const OdDbEntity* path,
                                                const OdDbLoftOptions& options, bool extraFlag)
{
  assertWriteEnabled();
  for (const OdDbEntity* section : crossSections)
    if (!section) return eInvalidInput;
  for (const OdDbEntity* guide : guides)
    if (!guide) return eInvalidInput;
  return crossSections.size() < 2 ? eInvalidInput : eNotImplementedYet;
}

OdResult OdDbLoftedSurface::setLoftOptions(const OdDbLoftOptions& options)
{
  assertWriteEnabled();
  // Lofted again from the stored curves; the options are kept only when that succeeds.
  return readImpl(this)->m_crossSections.size() < 2 ? eInvalidInput : eNotImplementedYet;
}
