// OdGiDgSymDrawable: a point symbol of a design-file linetype recorded once (by
// OdGiDgSymRecorder) and replayed at every placement. Drawn in any other way it draws nothing.
#pragma once
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/linetyper/OdGiDgSymContainer.h"

class OdGiConveyorContext;

class OdGiDgSymDrawable : public OdGiDrawableImpl<OdGiDrawable>
{
public:
  // The extents of the recording in the symbol's own coordinates: eNotApplicable while none.
  OdResult geomExtents(OdGeExtents3d& extents) const override;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }

  OdGiDgSymContainer& recording() { return m_recording; }
  void setExtents(const OdGeExtents3d& extents) { m_extents = extents; }

  // Plays the recording into the geometry. The symbol's fill types and draw flags always
  // apply, its colours only when keepColors (else draw flag 0x8000 is cleared too), its
  // lineweights only when keepWeights; the context's traits are restored afterwards and the
  // context told of every change. OdError eInvalidInput for a record that does not read.
  void replay(OdGiConveyorGeometry& destination, OdGiConveyorContext& context, bool keepColors, bool keepWeights);

private:
  OdGeExtents3d m_extents;
  OdGiDgSymContainer m_recording;
};
