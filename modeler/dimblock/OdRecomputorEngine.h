// OdRecomputorEngine: the base of the layout engines that a dimension kind's block build makes
// on its stack: the text, label and rate extents and the box around the text, the gap
// arithmetic, the DIMATFIT decision and the DIMTMOVE dispatch, and the points and flags that
// the kinds' engines compute and the builds read. It computes only; the builds make entities.
#pragma once
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "platform/PlatformTypes.h"

class OdDbMText;
class OdGeMatrix3d;

class OdRecomputorEngine
{
public:
  OdRecomputorEngine() = default;

  // The extension-line origins into the plane (z 0).
  virtual void transformBy(const OdGeMatrix3d& matrix);
  void setArrowParams(double arrow1, double arrow2, double fit, bool flip1, bool flip2);
  // The extents of the text laid along the X axis at its location (the text centre's point
  // without a text); kept unless forced.
  void calcTextExtents(OdDbMText* text, bool force);
  void calcLabelExtents(OdDbMText* label, OdDbMText* rate, bool force);
  void calcTextBox();
  // The corners of the box around the text centre with the gaps (left bottom, left top, right
  // top, right bottom), turned with the text about the centre.
  void textBoxCorners(OdGePoint3d corners[4]) const;
  // Of the crossings a line makes with the box's sides (in the order left, top, right, bottom):
  // one, two, or through corners (four) the first and the next distinct one; otherwise none.
  // Where the segment a-b crosses the segment c-d (false when they do not, or are parallel).
  static bool segmentsMeet(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d,
                           OdGePoint3d& at);
  // Where the unbounded lines through p along u and through q along v meet (false when parallel).
  static bool linesMeet(const OdGePoint3d& p, const OdGeVector3d& u, const OdGePoint3d& q, const OdGeVector3d& v,
                        OdGePoint3d& at);
  static int pickBoxCrossings(const OdGePoint3d found[4], int count, OdGePoint3d& first, OdGePoint3d& second);
  double textWidthAlongDimLine() const;
  double textHeight(bool withGap) const;
  double textWidth(bool withGap) const;
  // DIMTMOVE 0, 1 and 2 to the three movements; other values do nothing.
  void applyTextMovement(int dimtmove, double a, double b);
  virtual void moveDimLineWithText(double a) {}
  virtual void moveTextWithLeader(double a, double b) {}
  virtual void moveTextFreely(double b) {}

  void setTextParams(int dimjust, int dimtad, double gap);
  void setInspectionFrame(bool label, bool rate, bool framed);
  void chooseFit(int dimatfit);
  double inspectionWidth() const;
  double inspectionHeight() const;
  // The angle a chord of that length spans on a circle of the radius (pi for radius 0).
  static double chordAngle(double chord, double radius);

  OdInt16 m_dimjust = 0;
  OdInt16 m_dimtad = 0;
  double m_dGap = 0.0;
  bool m_bBoxedText = false;
  double m_dArrow1Size = 0.0;
  double m_dArrow2Size = 0.0;
  double m_dArrowFitSize = 0.0;
  bool m_bFlipArrow1 = false;
  bool m_bFlipArrow2 = false;
  bool m_bArrow1Dir = true;
  bool m_bArrow2Dir = true;
  bool m_bShowLabel = false;
  bool m_bShowRate = false;
  bool m_bFramed = false;
  OdGePoint3d m_xLine1Point;
  OdGePoint3d m_xLine2Point;
  OdGePoint3d m_dimLine1Point;
  OdGePoint3d m_dimLine2Point;
  OdGeVector3d m_arrow1Dir = OdGeVector3d::kXAxis;
  OdGeVector3d m_arrow2Dir = OdGeVector3d::kXAxis;
  OdGePoint3d m_arrow1Tip;
  OdGePoint3d m_arrow2Tip;
  bool m_bArrowsInside = true;
  bool m_bTextInside = true;
  bool m_bAllFits = false;
  bool m_bTextFits = false;
  bool m_bTextWiderThanArrows = true;
  bool m_bArrowsFit = false;
  OdGePoint3d m_textPoint;
  OdGePoint3d m_textCenter;
  OdGeVector3d m_textDirection = OdGeVector3d::kXAxis;
  double m_dTextRotation = 0.0;
  bool m_bTextNotAligned = false;
  OdGeVector3d m_textOffsetDir = OdGeVector3d::kYAxis;
  OdGePoint3d m_labelPoint;
  OdGePoint3d m_ratePoint;
  OdGeExtents3d m_textExtents;
  OdGeExtents3d m_textBox;
  OdGeExtents3d m_labelExtents;
  OdGeExtents3d m_rateExtents;
  // A line from the dimension line to the text, and a two-segment leader to it.
  OdGePoint3d m_lineToTextStart, m_lineToTextEnd;
  bool m_bLineToText = false;
  OdGePoint3d m_leaderStart, m_leaderBend, m_leaderEnd;
  bool m_bLeader = false;
  // 2: the dimension line in two segments around the text; 1: one segment; 0: none.
  OdInt16 m_dimLineMode = 2;
  OdGeVector3d m_horizontalX = OdGeVector3d::kXAxis;
  OdGeVector3d m_horizontalY = OdGeVector3d::kYAxis;
  bool m_bDimtih = false;
  bool m_bDimtoh = false;
  double m_dDimtvp = 0.0;
  bool m_bTextHorizontal = false;
  bool m_bFixedTextSize = false;
  double m_dFixedTextHeight = 0.0;
  double m_dFixedTextWidth = 0.0;
};
