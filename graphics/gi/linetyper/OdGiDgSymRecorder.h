// OdGiDgSymRecorder: the vectorizer that records one point symbol of a design-file linetype:
// the symbol's drawable is drawn once into the symbol drawable's recording, its extents measured
// alongside, and the colour, fill, lineweight and draw-flag changes it makes kept as trait
// records among the geometry.
#pragma once
#include "graphics/conveyor/nodes/OdGiConveyorEmbranchment.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"

class OdGiDgSymContainer;
class OdGiDgSymDrawable;

class OdGiDgSymRecorder : public OdGiBaseVectorizer
{
public:
  // OdError eNotInitializedYet when the accumulator's or the splitter's class is not registered.
  OdGiDgSymRecorder();
  ~OdGiDgSymRecorder() override;

  // Draws the drawable in the context into the symbol's recording and sets the symbol's
  // extents. False, the symbol left without extents, when it draws nothing or raises OdError.
  static bool record(OdGiDgSymDrawable& symbol, const OdGiDrawable& drawable, OdGiContext& context);

  void setColor(OdUInt16 color) override;
  void setTrueColor(const OdCmEntityColor& color) override;
  void setFillType(OdGiFillType fillType) override;
  void setLineWeight(OdDb::LineWeight lineWeight) override;
  void setDrawFlags(OdUInt32 drawFlags) override;
  void setSecondaryTrueColor(const OdCmEntityColor& color) override;

private:
  void attach(OdGiDgSymContainer& target);

  OdGiDgSymContainer* m_pTarget = nullptr;   // borrowed
  OdGiExtAccumPtr m_pExtents;
  OdGiConveyorEmbranchmentPtr m_pSplitter;
};
