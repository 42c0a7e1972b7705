// OdArcLenRecomputorEngine: the layout engine of arc length dimensions: an angular engine
// whose vertex is the centre of the measured arc; it measures along that arc, lays the
// extension lines parallel to the bisector for arcs below a quarter turn (radial otherwise),
// shifts the dimension arc's centre when it lies inside the measured arc, and keeps room in
// the text box for the arc-length symbol, whose outline it computes.
#pragma once
#include "modeler/dimblock/OdAngularRecomputorEngine.h"

class OdArcLenRecomputorEngine : public OdAngularRecomputorEngine
{
public:
  OdArcLenRecomputorEngine();

  double measureAngle() override;
  void setupArc() override;
  void setupRays() override;
  OdGeVector3d bisectorDirection() const override;
  void calcBox(bool withSymbol) override;
  void textMeasured() override { computeSymbolArc(); }
  // The symbol's outline from the text position and measures (mode 0 before, 1 above the
  // text; nothing in mode 2).
  void computeSymbolArc();
  // The outline turned about the text position by the angle.
  void rotateSymbolWithText(double rotation);
  // Whether the text box crosses the chord between the tips.
  bool textBoxCrossesSegment();
  // The arrowheads go to the other side when they and the text crowd the arc.
  void toggleArrowsForText();

  OdInt16 m_arcSymbolType = 2;
  OdGePoint3d m_symbolCenter;
  double m_dSymbolRadius = 0.0;
  double m_dSymbolStart = 0.0;
  double m_dSymbolEnd = 0.0;

protected:
  void placeTextByJustification(double dimexe) override;

private:
  bool labelOrRateShown() const { return m_bShowLabel || m_bShowRate; }
};
