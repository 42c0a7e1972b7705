// OdGsLinetyper: the view's linetyper stage. It holds the standard linetyper, and a second one
// (an OdGiDgLinetyper) for the linetypes the standard one marks as of the design-file kind
// (kDesignFileKind), made the first time such a linetype is set up; every setting reaches both,
// so that a switch loses none. The stage's sources feed the active linetyper while it dashes,
// else the destination directly; both linetypers draw into the destination.
#pragma once
#include <vector>
#include "graphics/gi/linetyper/OdGiDgLinetyper.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "runtime/OdArray.h"

class OdGsLinetyper : public OdGiDgLinetyper, public OdGsConveyorNodeBase
{
public:
  KIT_RX_DECLARE(OdGsLinetyper);
  // Code eNotInitializedYet when the class OdGiLinetyper is not registered.
  OdGsLinetyper();
  ~OdGsLinetyper() override;

  OdGiConveyorInput& input() override { return *this; }
  OdGiConveyorOutput& output() override { return *this; }
  void setDrawContext(OdGiConveyorContext* drawContext) override;
  void setDeviation(const OdGiDeviation* deviation) override;
  void setDeviation(const OdGeDoubleArray& deviations) override;
  // The standard linetyper sets the linetype up; one of the design-file kind goes to the second
  // linetyper (mode 1), the next one of another kind back to the standard one (mode 0). Code
  // eNotInitializedYet when the second is needed and the class OdGiDgLinetyper is not registered.
  OdUInt32 setupLinetype(OdDbStub* linetypeId, double scale, double minPatternLength) override;
  OdGiLinetypeTraits& linetypeTraits() override { return m_pActive->linetypeTraits(); }
  void enable() override;
  bool isEnabled() const override { return m_pActive->isEnabled(); }
  void disable() override;
  void setFirstSwitch(bool on) override;
  bool firstSwitch() const override { return m_pActive->firstSwitch(); }
  void setSecondSwitch(bool on) override;
  bool secondSwitch() const override { return m_pActive->secondSwitch(); }
  OdGiConveyorGeometry* enabledGeometry() override { return m_pActive->enabledGeometry(); }
  void enableCache() override;
  void disableCache() override;
  bool isCacheEnabled() const override { return m_pActive->isCacheEnabled(); }
  void clearCache() override;
  // The second linetyper's; code eNullObjectPointer while there is none.
  OdGiDgLinetypeTraits* dgLinetypeTraits() override;
  // Both linetypers draw into the destination.
  void setDestination(OdGiConveyorGeometry& destGeometry) override;
  // The sources join (leave) the standard linetyper's input, then the second one's: each wires
  // them as it decides; after a switch the stage points them at the active one.
  void addSource(OdGiConveyorOutput& sourceNode) override;
  void removeSource(OdGiConveyorOutput& sourceNode) override;
  OdGiConveyorGeometry* optionalGeometry() override { return m_pActive->enabledGeometry(); }

  // 0: the standard linetyper is active; 1: the second one.
  int mode() const { return m_mode; }
  bool hasSecondLinetyper() const { return !m_pSecond.isNull(); }

private:
  // Makes the mode's linetyper active, the second one made and brought to the standard one's
  // settings first.
  void switchTo(int mode);
  // Points every source at the active linetyper's geometry, or at the destination.
  void updateLinks();

  OdGiLinetyperPtr m_pStandard;
  OdGiDgLinetyperPtr m_pSecond;
  OdGiLinetyper* m_pActive = nullptr;
  int m_mode = 0;
  OdGiConveyorContext* m_pContext = nullptr;
  OdGeDoubleArray m_deviations;
  const OdGiDeviation* m_pDeviation = nullptr;
  std::vector<OdGiConveyorOutput*> m_sources;   // not owned
  // The standard linetyper's last set-up, given to it again when a design-file linetype cannot
  // be drawn (no second linetyper can be made).
  OdDbStub* m_standardLinetype = nullptr;
  double m_standardScale = 1.0;
  double m_standardMinPatternLength = 0.0;
};
typedef OdSmartPtr<OdGsLinetyper> OdGsLinetyperPtr;
