// The implementation of the VBA project object: its project data. Internal to database/.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectImpl.h"

class OdDbVbaProjectImpl : public OdDbObjectImpl
{
public:
  OdBinaryData m_projectData;  // empty when new
};
ODDB_IMPL_OF(OdDbVbaProject, OdDbVbaProjectImpl);
