// The process-wide geometry objects: coordinate planes and axis lines.
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"
#include "geometry/impl/OdGeStaticImpl.h"
#include <new>

// Builds the static implementation in its own storage; the storage is never freed.
template <class T>
static T* staticImpl(void* storage, const T& source)
{
  // Copies source into an OdGeStaticImpl placed in the given bytes. No destructor is called for it
  // here, so the object outlives the teardown of other statics.
  return new (storage) OdGeStaticImpl<T>(source);
}

// Raw storage and factories for the six shared implementations. An index must be used once per
// array: a second call would construct over a live object.
struct OdGeStaticObjects
{
  // A byte array alone guarantees no suitable alignment; since sizeof is a multiple of the
  // alignment, the later rows are aligned too.
  alignas(OdGeStaticImpl<OdGePlaneImpl>) static unsigned char s_planes[3][sizeof(OdGeStaticImpl<OdGePlaneImpl>)];
  alignas(OdGeStaticImpl<OdGeLine3dImpl>) static unsigned char s_lines[3][sizeof(OdGeStaticImpl<OdGeLine3dImpl>)];

  static OdGeEntity3dImpl* plane(int i, const OdGeVector3d& u, const OdGeVector3d& v)
  {
    return staticImpl(s_planes[i], OdGePlaneImpl(OdGePoint3d::kOrigin, u, v));
  }
  static OdGeEntity3dImpl* line(int i, const OdGeVector3d& direction)
  {
    return staticImpl(s_lines[i], OdGeLine3dImpl(OdGePoint3d::kOrigin, direction));
  }
};

alignas(OdGeStaticImpl<OdGePlaneImpl>) unsigned char OdGeStaticObjects::s_planes[3][sizeof(OdGeStaticImpl<OdGePlaneImpl>)];
alignas(OdGeStaticImpl<OdGeLine3dImpl>) unsigned char OdGeStaticObjects::s_lines[3][sizeof(OdGeStaticImpl<OdGeLine3dImpl>)];

// The direction pairs run cyclically, so u cross v is the positive remaining axis: Z here, then X,
// then Y. Swapping a pair would reverse it. The origin and axis constants must already be
// initialised when this runs.
const OdGePlane OdGePlane::kXYPlane(OdGeStaticObjects::plane(0, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
const OdGePlane OdGePlane::kYZPlane(OdGeStaticObjects::plane(1, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis));
const OdGePlane OdGePlane::kZXPlane(OdGeStaticObjects::plane(2, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis));

const OdGeLine3d OdGeLine3d::kXAxis(OdGeStaticObjects::line(0, OdGeVector3d::kXAxis));
const OdGeLine3d OdGeLine3d::kYAxis(OdGeStaticObjects::line(1, OdGeVector3d::kYAxis));
const OdGeLine3d OdGeLine3d::kZAxis(OdGeStaticObjects::line(2, OdGeVector3d::kZAxis));
