// The implementation of the lofted surface. Internal to database/.
#pragma once
#include <vector>
#include "database/modeler/OdDbSurfaceImpl.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/objects/OdDbLoftOptions.h"

class OdDbLoftedSurfaceImpl;
ODDB_IMPL_OF(OdDbLoftedSurface, OdDbLoftedSurfaceImpl);

class OdDbLoftedSurfaceImpl : public OdDbSurfaceImpl
{
public:
  OdGeMatrix3d m_transform;
  bool m_extraFlag = false;  // DXF 295, filed among the options
  std::vector<OdDbSurfaceProfile> m_crossSections;
  std::vector<OdDbSurfaceProfile> m_guides;
  OdDbSurfaceProfile m_path;  // none when null
  OdDbLoftOptions m_options;
};
