// OdAlignedRecomputorEngine: the layout engine of aligned and rotated dimensions: the
// dimension line on the extension lines, the fit of text and arrowheads between them, the
// text's place by DIMJUST, DIMTAD and DIMTVP, the text's gap in the dimension line, the stubs
// behind outside arrowheads, and the text a user moved.
#pragma once
#include "modeler/dimblock/OdRecomputorEngine.h"
#include "runtime/OdArray.h"

class OdAlignedRecomputorEngine : public OdRecomputorEngine
{
public:
  OdAlignedRecomputorEngine();

  // The three points into the plane; point 1's z is kept as the elevation.
  void transformBy(const OdGeMatrix3d& matrix) override;
  void moveDimLineWithText(double fitArrow) override;
  void moveTextWithLeader(double fitArrow, double dimexe) override;
  void moveTextFreely(double dimexe) override;

  void setupGeometry(double oblique, bool rotated, double rotation);
  void computeFit(int dimatfit, bool dimtix);
  void testFit(bool withText, bool withArrows, bool withGaps);
  void placeText(int dimtmove, double dimexe);
  void trimDimLineAtText();
  void updateArrowDirections();
  void insetDimLineEnds();
  void computeOutsideStubs(bool dimsoxd, double dimdle);
  void computeTextSpan();
  // The jog (zigzag) of the dimension line at the position (projected onto the line, written
  // back): false when it does not fit; else the four zigzag points are appended and the line's
  // gap (and the jog's extra segment) are set around it. Both flags true: no half suppressed.
  bool computeJog(OdGePoint3d& position, double factor, OdArray<OdGePoint3d>& points, bool suppressed1,
                  bool suppressed2);
  // The second line of a split text under the first; for a boxed text the four corners of a
  // box around both.
  void placeSecondText(OdDbMText* second, OdArray<OdGePoint3d>& corners);

  void readableTextDirection();
  double hiddenLineLength();
  double hiddenLengthAlongX();

  // Input and results of the build.
  OdGePoint3d m_dimLinePoint;
  OdGePoint3d m_midPoint;
  OdGeVector3d m_dimDirection = OdGeVector3d::kXAxis;
  OdGeVector3d m_extDirection = OdGeVector3d::kYAxis;
  bool m_bAlongHorizontal = false;
  double m_dElevation = 0.0;
  OdGePoint3d m_lineStart, m_lineEnd;
  OdGePoint3d m_gapStart, m_gapEnd;
  OdGePoint3d m_stub1Start, m_stub1End, m_stub2Start, m_stub2End;
  bool m_bStub1 = false, m_bStub2 = false;
  bool m_bHalfSuppressed = false;
  bool m_bJustificationFits = true;
  bool m_bUserMoved = false;
  bool m_bBroken = false;
  bool m_bFarBeyond = false;
  bool m_bJogSplit = false;
  OdGePoint3d m_jogSegmentStart, m_jogSegmentEnd;
  OdGeVector3d m_landing = OdGeVector3d::kXAxis;
  double m_dSecondHeight = 0.0;
  int m_dimatfit = 0;

private:
  int intersectTextBox(OdGePoint3d& first, OdGePoint3d& second, bool alongTips);
  void placeTextByJustification(double dimexe);
  void applyVerticalTextOffset();
  double textOffsetDistance();
  double horizontalTextOffset();
  void computeTextOffsetDirection();
  void offsetTextAlongExtLine();
  void placeOutsideAlignedText(double larger);
  void placeOutsideHorizontalText();
  void placeTextOverLine(int dimtmove, double dimexe);
  void setLeaderFromPoint(const OdGePoint3d& p, const OdGeVector3d& d);
  void setLineToText(const OdGePoint3d& p, const OdGeVector3d& x);
  // Text moved with a leader: inside or outside, the leader's landing, the arrowheads' side;
  // true when a line to the text was made or the leader was routed along the dimension line.
  bool chooseTextSideLeader(double fitArrow, double dimexe);
  void setLeaderToText(const OdGePoint3d& tip, const OdGePoint3d& bend, double fitArrow);
  void moveDimLineTo(const OdGePoint3d& through);
  bool nearTip(double half) const;

  double m_dHiddenLength = 0.0;
  bool m_bHiddenValid = false;
};
