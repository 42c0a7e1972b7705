// OdGiExtCalc: a vectorizer whose output ends in an extents accumulator. Traits never matter and
// nothing is dropped for layer state; a drawable that states its extents contributes exactly that
// box. Used as a draw context it reports the extents regeneration type.
#pragma once
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"

class OdGiExtCalc : public OdGiBaseVectorizer
{
public:
  // OdError eNotInitializedYet when the accumulator's class is not registered.
  OdGiExtCalc();
  ~OdGiExtCalc() override;

  OdGiContext* setContext(OdGiContext* context) override;
  OdGiRegenType regenType() const override { return kOdGiForExtents; }
  bool regenAbort() const override { return m_bSetExtentsCalled; }
  void resolveTraits(const OdGiSubEntityTraitsValues*, OdGiSubEntityTraitsValues&) override {}
  const OdGiSubEntityTraitsValues& effectiveTraits() const override { return m_entityTraitsData; }
  void draw(const OdGiDrawable* drawable) override;
  // Sends the two corners as a polyline and stops the drawable.
  void setExtents(const OdGePoint3d* newExtents) override;

  // False when nothing was measured.
  bool getExtents(OdGeExtents3d& extents) const;
  void resetExtents();

private:
  bool m_bSetExtentsCalled = false;
  OdGiExtAccumPtr m_pExtAccum;
};
