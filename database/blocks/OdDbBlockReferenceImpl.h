// The implementation of the block reference, the base of the multiple insert.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"

class OdDbBlockReferenceImpl : public OdDbEntityImpl
{
public:
  // Block references are annotative: the context-data map is built last.
  OdDbBlockReferenceImpl() { createContextDataMap(); }

  OdGePoint3d m_position;                           // world coordinates
  OdGeScale3d m_scale;                              // each component within (1e-15, 1e99) in size
  double m_rotation = 0.0;                          // radians about the normal, in [0, 2 pi]
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;     // unit length
  OdDbObjectId m_blockId;                           // the inserted block
  bool m_registered = false;                        // listed in the block's references
};
ODDB_IMPL_OF(OdDbBlockReference, OdDbBlockReferenceImpl);
