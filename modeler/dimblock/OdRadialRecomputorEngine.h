// OdRadialRecomputorEngine: the layout engine of radius and diameter dimensions: whether text
// and arrowheads lie inside the circle, the text's place and direction, the dimension-line
// segments (inner segments, leader, landing, stubs), the arrow directions and the extension
// arc; for text at its default place and for text the user moved.
//
// The base's fields serve as: first and second point m_xLine1Point and m_xLine2Point (centre or
// far chord point, and chord point), their copies m_arrow2Tip and m_arrow1Tip, the second and
// first arrow directions m_arrow1Dir and m_arrow2Dir, the flip at the second point
// m_bFlipArrow1 and at the first m_bFlipArrow2, the inner ends near the first and second points
// m_dimLine1Point and m_dimLine2Point, the segment count m_dimLineMode, the landing line the
// base's line to the text.
#pragma once
#include "modeler/dimblock/OdRecomputorEngine.h"

class OdRadialRecomputorEngine : public OdRecomputorEngine
{
public:
  OdRadialRecomputorEngine();

  void moveDimLineWithText(double) override;

  void updateArcCenter();
  void placeTextAtLeaderLength();
  void decideFit(int dimtmove, int dimatfit, bool dimtix, bool dimtofl);
  void placeTextDefault();
  void buildLinesDefault(bool dimtofl);
  void placeTextUser(int dimtmove);
  // Replaces the base's dispatch: the dimension line follows the text (DIMTMOVE 0 or 1).
  void applyRadialTextMovement(int dimtmove, double fit);
  void setUserFitFlags(bool dimtofl);
  void addSecondArrowStub();
  bool isDimLineOutside() const { return !m_bArrowsInside; }
  bool computeArcExtension(double start, double end, double dimexe, double dimexo);
  // The extension arc from the measured arc (start to end angle) to the point: false when the
  // point lies on that arc; else the angles from DIMEXO off the arc's nearer end to DIMEXE
  // beyond the point.
  static bool arcExtension(const OdGePoint3d& center, double radius, const OdGePoint3d& point, double start,
                           double end, double dimexe, double dimexo, double& arcStart, double& arcEnd);

  OdGePoint3d m_arcCenter;
  double m_dRadius = 0.0;
  OdGePoint3d m_savedTextPoint;
  bool m_bRadial = true;
  OdGePoint3d m_leaderStart, m_leaderEnd;
  bool m_bLeaderSegment = false;
  double m_dLeaderLength = 0.0;
  OdGePoint3d m_farStubStart, m_farStubEnd;
  bool m_bFarStub = false;
  OdGePoint3d m_nearStubStart, m_nearStubEnd;
  bool m_bNearStub = false;
  OdGeVector3d m_dir = OdGeVector3d::kXAxis;
  bool m_bTextOffsetApplied = false;
  bool m_bDrawFirstArrow = false;
  bool m_bTextNearCentre = false;
  int m_dimatfit = 3;
  bool m_bDimtix = false;
  int m_dimtmove = 0;
  double m_dExtArcStart = 0.0;
  double m_dExtArcEnd = 0.0;
  bool m_bTextCrossesLine = false;
  bool m_bUserMoved = false;
  bool m_bTrimAtText = true;
  bool m_bWholeInnerLine = false;

private:
  bool isNearHorizontal() const;
  void updateTextDirection();
  void updateArrowDirections();
  int intersectTextBox(OdGePoint3d& first, OdGePoint3d& second, bool throughPoints);
  double visibleTextLength();
  bool needsVerticalTextOffset() const;
  double textOffsetForAlignedText() const;
  void applyVerticalTextOffset();
  bool checkInsideFit();
  void trimDimLineAtText();
  void computeOutsideStubs();
  void chooseTextSide();
  void layoutUserTextNoMove();
  void takeCopies();
  void setLanding(const OdGePoint3d& start, const OdGePoint3d& end);
  void setLeader(const OdGePoint3d& start, const OdGePoint3d& end);
};
