// OdGsLinetyper: the view's linetyper stage. It holds the standard linetyper, and a second one
// for the linetypes the standard one marks as of the design-file kind (kDesignFileKind), made
// the first time such a linetype is set up when a class "OdGiDgLinetyper" (an OdGiLinetyper) is
// registered; every setting reaches both, so that a switch loses none. The stage's sources
// feed the active linetyper while it dashes, else the destination directly; both linetypers
// draw into the destination. The wiring of the conveyor stage it derives from is not used: the
// sources and destination are the inner linetypers'.
#pragma once
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include <vector>
#include "runtime/OdArray.h"

class OdGsLinetyper : public OdGiConveyorNodeImpl<OdGiLinetyper>
{
public:
  KIT_RX_DECLARE(OdGsLinetyper);
  // Code eNotInitializedYet when the class OdGiLinetyper is not registered.
  OdGsLinetyper();
  ~OdGsLinetyper() override;

  void setDrawContext(OdGiConveyorContext* drawContext) override;
  void setDeviation(const OdGiDeviation* deviation) override;
  void setDeviation(const OdGeDoubleArray& deviations) override;
  // The standard linetyper sets the linetype up; one of the design-file kind goes to the second
  // linetyper (mode 1), the next one of another kind back to the standard one (mode 0).
  // Without a second linetyper the standard one keeps a design-file linetype as it does alone.
  OdUInt32 setupLinetype(OdDbStub* linetypeId, double scale, double minPatternLength) override;
  OdGiLinetypeTraits& linetypeTraits() override { return m_pActive->linetypeTraits(); }
  void enable() override;
  bool enabled() const override { return m_pActive->enabled(); }
  void disable() override;
  OdGiConveyorGeometry* activeGeometry() override { return m_pActive->activeGeometry(); }
  void enableCache() override;
  void disableCache() override;
  bool cacheEnabled() const override { return m_pActive->cacheEnabled(); }
  void clearCache() override;
  void setAnalyticCircles(bool on) override
  {
    m_pStandard->setAnalyticCircles(on);
    if (!m_pSecond.isNull()) m_pSecond->setAnalyticCircles(on);
  }
  bool analyticCircles() const override { return m_pActive->analyticCircles(); }
  void setAnalyticCurves(bool on) override
  {
    m_pStandard->setAnalyticCurves(on);
    if (!m_pSecond.isNull()) m_pSecond->setAnalyticCurves(on);
  }
  bool analyticCurves() const override { return m_pActive->analyticCurves(); }
  // Both linetypers draw into the destination.
  void setDestination(OdGiConveyorGeometry& destGeometry) override;
  // The sources join (leave) the standard linetyper's input, then the second one's: each wires
  // them as it decides; after a switch the stage points them at the active one.
  void addSource(OdGiConveyorOutput& sourceNode) override;
  void removeSource(OdGiConveyorOutput& sourceNode) override;

  // 0: the standard linetyper is active; 1: the second one.
  int mode() const { return m_mode; }
  bool hasSecondLinetyper() const { return !m_pSecond.isNull(); }

protected:
  OdGiConveyorGeometry* inputGeometry() override { return m_pActive->activeGeometry(); }

private:
  // Makes the mode's linetyper active (the second one made and brought to the standard one's
  // settings first); false when mode 1 has no second linetyper to take.
  bool switchTo(int mode);
  // Points every source at the active linetyper's geometry, or at the destination.
  void updateLinks();

  OdGiLinetyperPtr m_pStandard;
  OdGiLinetyperPtr m_pSecond;
  OdGiLinetyper* m_pActive = nullptr;
  int m_mode = 0;
  OdGiConveyorContext* m_pContext = nullptr;
  OdGeDoubleArray m_deviations;
  const OdGiDeviation* m_pDeviation = nullptr;
  std::vector<OdGiConveyorOutput*> m_sources;   // not owned
};
typedef OdSmartPtr<OdGsLinetyper> OdGsLinetyperPtr;
