// SpIndxQueryResult: the spatial-index visitor with which a container selects the children a
// view shows in an ordered display. Each entry of the view's index that the query reports is
// kept unless the query does not say it lies completely inside and its node's extents (valid
// and reportable) miss the culling shape; a kept entry is marked as found under the pass's
// stamp. An entry found already under the stamp (by the query of another invalid rectangle)
// is passed over. Built on the stack for one query.
#pragma once
#include "geometry/OdGeTolerance.h"
#include "graphics/gs/OdSiSpatialIndex.h"

class SpIndxQueryResult : public OdSiVisitor
{
public:
  // The tolerance is a copy of the index's working tolerance.
  SpIndxQueryResult(const OdSiShape& shape, const OdGeTolerance& tolerance, OdUInt64 stamp)
      : m_shape(shape), m_tolerance(tolerance), m_stamp(stamp)
  {
  }
  void visit(OdSiEntity* entity, bool completelyInside) override;

protected:
  // The entry's node lies in the shape as far as its extents tell.
  bool passes(OdSiEntity* entity, bool completelyInside) const;

  const OdSiShape& m_shape;
  const OdGeTolerance m_tolerance;
  const OdUInt64 m_stamp;
};
