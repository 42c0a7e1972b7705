// OdAngularRecomputorEngine: the layout engine of angular dimensions (three-point and two-line):
// which ray is side 1 and which side 2, the measured sweep, the dimension arc and its parts,
// whether text and arrowheads fit between the sides, where the text goes (on the arc, beside a
// side, along an extension line, beyond the sweep or where the user put it), the leader to
// moved text, the short arcs behind outside arrowheads, the text gap in the arc, the extension
// arc towards text beyond the sweep and the arc point written back.
//
// The base's fields serve as: origins m_xLine1Point and m_xLine2Point, arc ends m_dimLine1Point
// and m_dimLine2Point, tips m_arrow1Tip and m_arrow2Tip, arrowheads inward m_bArrow1Dir and
// m_bArrow2Dir, the text position m_textCenter, the up direction m_textOffsetDir, the leader's
// text end and elbow m_leaderStart and m_leaderBend, the arc mode m_dimLineMode (2: two arcs
// around the text; 1: one arc).
#pragma once
#include "modeler/dimblock/OdRecomputorEngine.h"

class OdAngularRecomputorEngine : public OdRecomputorEngine
{
public:
  // Two-line dimensions: the rays come from the builder's arc ends and the sides may exchange.
  explicit OdAngularRecomputorEngine(bool twoLine);
  virtual ~OdAngularRecomputorEngine() = default;

  void transformBy(const OdGeMatrix3d& matrix) override;
  void setAngularArrowParams(double arrow1, double arrow2, double fit, bool flip1, bool flip2);
  void moveDimLineWithText(double a) override;
  void moveTextWithLeader(double a, double b) override;
  void moveTextFreely(double b) override;

  void orderRays();
  virtual double measureAngle();
  virtual void setupArc();
  virtual void setupRays();
  // The direction text moves outward along.
  virtual OdGeVector3d bisectorDirection() const { return m_bisector; }
  // After the text is measured: the kind's own outlines (the arc-length symbol).
  virtual void textMeasured() {}
  // The text box, with room for a symbol where the kind has one.
  virtual void calcBox(bool withSymbol) { calcTextBox(); }
  void computeArcAngles();
  void updateArrowSides();
  void updateArrowDirections();
  void computeArcEnds();
  void computeOutsideStubs(double arrowSize, bool dimsoxd);
  void computeTextSpan();
  void testFit(bool withText, bool withArrows, bool withGaps);
  void computeFit(int dimatfit, bool dimtix);
  void placeDefaultText(int dimtmove, double dimexe);
  void placeArcPointAtText();
  void placeArcPointAwayFromText();
  void computeTextCrossings(bool withSymbol);
  bool computeExtensionArc(int dimtmove);
  double chordAngleAtRadius(double length) const { return chordAngle(length, m_dRadius); }

  OdGePoint3d m_vertex, m_center, m_arcPoint, m_midArcPoint;
  OdGeVector3d m_bisector = OdGeVector3d::kYAxis;
  OdGeVector3d m_ray1, m_ray2;
  double m_dStartAngle = 0.0, m_dEndAngle = 0.0;
  double m_dGapStart = 0.0, m_dGapEnd = 0.0;
  double m_dArcStart = 0.0, m_dArcEnd = 0.0;
  double m_dAngle = 0.0;
  double m_dRadius = 0.0;
  double m_dOriginDistance = 0.0;
  double m_dSpanStart = 0.0, m_dSpanEnd = 0.0;
  double m_dArrow1Angle = 0.0, m_dArrow2Angle = 0.0, m_dGapAngle = 0.0;
  double m_dStub1Start = 0.0, m_dStub1End = 0.0, m_dStub2Start = 0.0, m_dStub2End = 0.0;
  bool m_bStub1 = false, m_bStub2 = false;
  double m_dExtStart = 0.0, m_dExtEnd = 0.0;
  bool m_bTextOnArc = true;
  bool m_bUserText = false;
  bool m_bTwoLine = false;
  bool m_bExtLine1 = true, m_bExtLine2 = true;
  bool m_bSidesExchanged = false;

protected:
  void setupThreePointRays(double secondFactor);
  virtual void placeTextByJustification(double dimexe);
  void applyVerticalTextOffset();
  void moveTextAlongExtLine();
  void makeTextReadable();
  void placeTextBeyondArcEnd(double a, double b);
  void placeTextPastArrow(bool outside);
  void placeTextBeyondArc(int mode);
  bool textFitsBetween(const OdGePoint3d& p, const OdGePoint3d& q);
  bool textBoxArcIntersections(OdGePoint3d* points, int& count);
  OdGePoint3d turnedAboutCenter(const OdGePoint3d& p, double angle) const;
  bool insideSweep(const OdGeVector3d& v, double tol) const;
};
