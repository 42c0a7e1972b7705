// OdGiMapperData: how a material is mapped onto geometry (projection, tiling, transform).
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "platform/PlatformTypes.h"

class OdGiMapperData
{
public:
  OdInt32 projection = 1;     // planar
  OdInt32 uTiling = 1;        // tile
  OdInt32 vTiling = 1;
  OdInt32 autoTransform = 1;  // none
  OdGeMatrix3d transform;     // identity

  bool operator==(const OdGiMapperData& other) const
  {
    return projection == other.projection && uTiling == other.uTiling && vTiling == other.vTiling &&
           autoTransform == other.autoTransform && transform == other.transform;
  }
  bool operator!=(const OdGiMapperData& other) const { return !(*this == other); }
};
