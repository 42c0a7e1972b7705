// OdRadialDimRecomputor: radius and diameter dimensions: their points, measurement and block.
#include "modeler/dimblock/OdRadialDimRecomputor.h"
#include <cmath>
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "modeler/dimblock/OdRadialRecomputorEngine.h"
#include "runtime/OdError.h"

using dimblock::kPi;
using dimblock::nonZero;

namespace {
// Throws on a dimension of another class, so callers can use the result without a null check.
template <class Kind>
OdSmartPtr<Kind> radialKind(const OdDbDimension* dim)
{
  OdSmartPtr<Kind> kind = Kind::castFrom(dim);
  if (kind.isNull()) throw OdError(eNotThatKindOfClass);
  return kind;
}

// When the build moved the text or used up the leader length: the text counts as placed by
// the user, and the leader length is written back.
template <class Kind>
void writeLeaderBack(OdDbDimension* dim, bool moved, double leaderLength)
{
  OdSmartPtr<Kind> kind = radialKind<Kind>(dim);
  // The class is checked before this test, so a wrong kind of dimension raises an error even when
  // there is nothing to write.
  if (!moved) return;
  kind->useSetTextPosition();
  kind->setLeaderLength(leaderLength);
}

// The length an arrowhead block takes on the dimension line.
double arrowLength(const OdDbObjectId& block, double asz, double tsz)
{
  // Oblique strokes replace the arrowhead only when no block is set, so a named block keeps its
  // length even with a nonzero tsz. A null block with asz 2.5 and tsz 1 gives 0.
  if (OdDimRecomputor::isTickArrowhead(block) || (block.isNull() && nonZero(tsz))) return 0.0;
  return asz;
}
}  // namespace

// Reads the extension arc settings from the extended data of the dimension. The outputs are reset
// first, so a dimension without that data yields off and zero angles, and a missing flag counts as
// off even if angles are present.
void OdRadialDimRecomputor::readExtArc(const OdDbDimension* dim, bool& on, double& startAngle, double& endAngle)
{
  on = false;
  startAngle = endAngle = 0.0;
  OdResBufPtr chain = dim->xData(OD_T("ACAD_DSTYLE_DIMRADIAL_EXTENSION"));
  if (chain.isNull()) return;
  OdResBufPtr flag = findXDataValue(chain.get(), 387);
  OdResBufPtr start = findXDataValue(chain.get(), 388);
  OdResBufPtr end = findXDataValue(chain.get(), 390);
  on = !flag.isNull() && flag->getInt16() != 0;
  if (!start.isNull()) startAngle = start->getDouble();
  if (!end.isNull()) endAngle = end->getDouble();
}

void OdRadialDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDbRadialDimensionPtr radial = radialKind<OdDbRadialDimension>(dim);
  m_chordPoint = radial->chordPoint();
  m_dLeaderLength = radial->leaderLength();
  // For a radius this is the centre, while the diametric class stores the far chord point in the
  // same member. That lets measurement and block building share one path for both.
  m_dimLinePoint = radial->center();
  readExtArc(dim, m_bExtArc, m_dExtArcStartAngle, m_dExtArcEndAngle);
}

// The flag and the leader length come from buildDimBlock, so the block has to be built first for
// its text placement to reach the dimension.
void OdRadialDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  writeLeaderBack<OdDbRadialDimension>(dim, m_bWriteBack, m_dLeaderLength);
}

void OdDiametricDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDbDiametricDimensionPtr diametric = radialKind<OdDbDiametricDimension>(dim);
  m_chordPoint = diametric->chordPoint();
  m_dimLinePoint = diametric->farChordPoint();
  m_dLeaderLength = diametric->leaderLength();
  readExtArc(dim, m_bExtArc, m_dExtArcStartAngle, m_dExtArcEndAngle);
}

void OdDiametricDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  writeLeaderBack<OdDbDiametricDimension>(dim, m_bWriteBack, m_dLeaderLength);
}

void OdRadialDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  // One formula serves both kinds because m_dimLinePoint differs: on a circle of radius 5 with a
  // factor of 1 it gives 5 from the centre and 10 from the far chord point.
  m_dMeasurement = m_dimLinePoint.distanceTo(m_chordPoint) * m_dDimlfac;
}

void OdRadialDimRecomputor::formatMeasurement(OdString& result, bool limits, bool tolerance, double value, int unit,
                                              double lower, double upper, int toleranceZeros, double dimtfac,
                                              int tolerancePrecision, double roundOff, OdChar separator,
                                              int fractionFormat, double textHeight, int zeroSuppression,
                                              int precision, const OdString& templ) const
{
  OdDimRecomputor::formatMeasurement(result, limits, tolerance, value, unit, lower, upper, toleranceZeros, dimtfac,
                                     tolerancePrecision, roundOff, separator, fractionFormat, textHeight,
                                     zeroSuppression, precision, templ);
  // User text with a placeholder gets the bare number, so no second prefix appears beside what the
  // user typed. Otherwise 12.5 becomes R12.5, or %%c12.5 for a diameter, where %%c is the control
  // code for the diameter sign.
  if (m_dimText.find(OD_T("<>")) >= 0 || m_dimText.find(OD_T("[]")) >= 0) return;
  result = (dimTypeCode() == 3 ? OdString(OD_T("%%c")) : OdString(OD_T("R"))) + result;
}

// Loads the engine with points, style values and text size, lets it place text and lines, then
// turns its flags into entities. The placement is also stored in m_textPosition and m_bWriteBack
// for setDimParams, so a build changes this object as well as the entity list.
void OdRadialDimRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  const bool radial = dimTypeCode() == 4;
  OdRadialRecomputorEngine engine;
  engine.m_xLine1Point = m_dimLinePoint;
  engine.m_xLine2Point = m_chordPoint;
  engine.m_textPoint = OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0);
  engine.m_textCenter = engine.m_textPoint;
  engine.m_savedTextPoint = engine.m_textPoint;
  engine.m_dLeaderLength = m_dLeaderLength;
  // The points have to be set before this call, which takes them from world coordinates into the
  // plane; the axes and the direction below are then in that plane too.
  engine.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  horizontalAxes(engine.m_horizontalX, engine.m_horizontalY);
  const OdGeVector3d xAxis = engine.m_horizontalX, yAxis = engine.m_horizontalY;

  OdDbMTextPtr text, label, rate;
  createDimText(text, record);
  engine.setTextParams(dimjust(record), dimtad(record), dimgap(record));
  if (m_bInspection) {
    passInspectionFrame(engine);
    createInspectionTexts(label, rate, record);
  }
  engine.m_bRadial = radial;

  const OdDbObjectId blk1 = dimsah(record) ? dimblk1(record) : dimblk(record);
  const OdDbObjectId blk2 = dimsah(record) ? dimblk2(record) : dimblk(record);
  const double asz = dimasz(record), tsz = dimtsz(record);
  const double l1 = arrowLength(blk1, asz, tsz), l2 = arrowLength(blk2, asz, tsz);
  // The room to allow for an arrowhead when fitting: if either end shows a stroke, twice its size
  // is used, so a tsz of 1.5 gives 3.
  const double fit = nonZero(tsz) && (blk1.isNull() || blk2.isNull()) ? 2 * tsz : asz;
  // The stroke is drawn at 45 degrees, so dividing by the cosine makes it reach tsz along the line
  // on each side. For tsz 1 at the origin on a level line it runs from (-1,-1) to (1,1).
  const double tickHalf = tsz / std::cos(kPi / 4);
  engine.setArrowParams(l1, l2, fit, m_bFlipArrow2, m_bFlipArrow1);

  engine.m_bDimtih = dimtih(record);
  engine.m_bDimtoh = dimtoh(record);
  engine.m_dDimtvp = dimtvp(record);
  const OdGeVector3d span = engine.m_xLine2Point - engine.m_xLine1Point;
  // Coinciding points have no direction, so the horizontal axis is used and a zero vector is not
  // normalised.
  engine.m_dir = span.isZeroLength() ? xAxis : span.normal();
  engine.m_dimatfit = dimatfit(record);

  const bool textRotated = nonZero(m_dTextRotation);
  OdGeVector3d rotatedX = xAxis;
  rotatedX.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis);
  if (textRotated) {
    // The rotation is applied before calcTextExtents, so the text is measured in the direction it
    // will be drawn with.
    if (!text.isNull()) text->setDirection(rotatedX);
    engine.m_bTextNotAligned = true;
    engine.m_dTextRotation = m_dTextRotation;
  }
  if (!text.isNull()) engine.calcTextExtents(text.get(), false);
  if (m_bInspection) engine.calcLabelExtents(label.get(), rate.get(), false);
  engine.updateArcCenter();

  const int tmove = dimtmove(record);
  const bool tix = dimtix(record), tofl = dimtofl(record);
  engine.m_dimtmove = tmove;
  engine.m_bDimtix = tix;

  // A leader length is used up once: the text is placed by it, the length drops to zero and the
  // text counts as placed by the user. The block below then runs at once, and after setDimParams a
  // later build starts from the stored position instead of applying the length again.
  if (nonZero(m_dLeaderLength) && !m_bUserTextPosition) {
    engine.placeTextAtLeaderLength();
    m_textPosition.x = engine.m_textPoint.x;
    m_textPosition.y = engine.m_textPoint.y;
    m_dLeaderLength = 0.0;
    m_bWriteBack = true;
    m_bUserTextPosition = true;
  }
  if (m_bUserTextPosition) {
    engine.m_bUserMoved = true;
    engine.placeTextUser(tmove);
    // With dimtmove 2 the text stays exactly where the user put it, so there is no new position to
    // store and this branch does not set m_bWriteBack.
    if (tmove != 2) {
      engine.applyRadialTextMovement(tmove, fit);
      engine.setUserFitFlags(tofl);
      m_textPosition.x = engine.m_textPoint.x;
      m_textPosition.y = engine.m_textPoint.y;
      m_bWriteBack = true;
    }
  } else {
    // The fit is decided first, because the text position and then the lines depend on it.
    // m_bWriteBack is not set here, so writeLeaderBack does not mark a default position as chosen
    // by the user.
    engine.decideFit(tmove, engine.m_dimatfit, tix, tofl);
    engine.placeTextDefault();
    engine.buildLinesDefault(tofl);
    m_textPosition.x = engine.m_textPoint.x;
    m_textPosition.y = engine.m_textPoint.y;
  }
  engine.addSecondArrowStub();

  const bool sd1 = dimsd1(record), sd2 = dimsd2(record);
  // A radius is hidden by dimsd2 alone, while a diameter loses its line only when both halves are
  // suppressed.
  const bool suppressed = sd2 && (radial || sd1);
  if (!suppressed) {
    if (engine.m_bLineToText) addDimLine(engine.m_lineToTextStart, engine.m_lineToTextEnd, entities, record);
    if (engine.m_bLeaderSegment) addDimLine(engine.m_leaderStart, engine.m_leaderEnd, entities, record);
    if (engine.m_bFarStub) addDimLine(engine.m_farStubStart, engine.m_farStubEnd, entities, record);
    if (engine.m_bNearStub) addDimLine(engine.m_nearStubStart, engine.m_nearStubEnd, entities, record);
    // Mode 0 draws neither piece, 1 only the first and 2 both.
    if (engine.m_dimLineMode != 0) addDimLine(engine.m_dimLine1Point, engine.m_xLine1Point, entities, record);
    if (engine.m_dimLineMode == 2) addDimLine(engine.m_dimLine2Point, engine.m_xLine2Point, entities, record);
  }

  if (!m_bInspection && !text.isNull()) {
    // Text with its own rotation keeps that direction; only unrotated text takes the one the
    // engine worked out.
    text->setDirection(textRotated ? rotatedX : engine.m_textDirection);
    text->setLocation(engine.m_textCenter);
  }
  appendDimTexts(engine, engine.m_textCenter, text.get(), label.get(), rate.get(), record, entities);

  // Joins the two arrow tips with one line when dimtofl asks for it and the text is not inside.
  // The second case is for a diameter whose pieces above came to nothing because the mode is 0.
  if ((!engine.m_bTextInside && !engine.m_bTextNearCentre && !sd1 && tofl && !engine.m_bTextCrossesLine) ||
      (!radial && !suppressed && engine.m_dimLineMode == 0 && tofl && !engine.m_bTextInside))
    addDimLine(engine.m_arrow2Tip, engine.m_arrow1Tip, entities, record);

  // Draws one end of the line: an oblique stroke when no block is set and tsz is nonzero,
  // otherwise the arrowhead block.
  const auto arrowhead = [&](const OdGePoint3d& tip, const OdGeVector3d& dir, const OdDbObjectId& block,
                             bool drawn) {
    if (block.isNull() && nonZero(tsz)) {
      OdGeVector3d d = dir;
      d.rotateBy(kPi / 4, OdGeVector3d::kZAxis);
      addDimLine(tip - d * tickHalf, tip + d * tickHalf, entities, record);
    } else if (drawn) {
      makeArrowhead(tip, dir, entities, record, block);
    }
  };
  // The numbering crosses over here: the first block goes to the engine's second arrow tip, and
  // the second block to its first tip.
  if (engine.m_bDrawFirstArrow) arrowhead(engine.m_arrow2Tip, engine.m_arrow2Dir, blk1, !(sd1 && sd2));
  arrowhead(engine.m_arrow1Tip, engine.m_arrow1Dir, blk2, radial ? !sd2 : !(sd1 && sd2));

  // The centre mark appears only when the dimension line is outside and dimtofl does not force a
  // line through the circle. It takes its colour and weight from dimclre and dimlwe, not from the
  // dimension line settings.
  if (engine.isDimLineOutside() && !tofl) {
    const OdCmColor color = dimclre(record);
    const OdInt16 weight = OdInt16(dimlwe(record));
    const OdGePoint3d& c = engine.m_arcCenter;
    const double size = dimcen(record);
    const double r = c.distanceTo(engine.m_xLine2Point);
    const auto mark = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
      entities.append(OdDbEntityPtr(newLine(a, b, color, weight, m_dimltype)));
    };
    if (nonZero(size)) {
      const double s = std::fabs(size);
      mark(c - xAxis * s, c + xAxis * s);
      mark(c - yAxis * s, c + yAxis * s);
      // A negative size adds centre lines to the cross. With -1 and a radius of 10 the cross
      // reaches 1 each way, then after a gap the lines run from 2 to 11, just past the circle.
      if (size < 0) {
        mark(c - xAxis * (2 * s), c - xAxis * (r + s));
        mark(c + xAxis * (2 * s), c + xAxis * (r + s));
        mark(c - yAxis * (2 * s), c - yAxis * (r + s));
        mark(c + yAxis * (2 * s), c + yAxis * (r + s));
      }
    }
  }

  // computeArcExtension has to return true before its angles are used, and it relies on the centre
  // that updateArcCenter set earlier.
  if (m_bExtArc && engine.computeArcExtension(m_dExtArcStartAngle, m_dExtArcEndAngle, dimexe(record),
                                              dimexo(record))) {
    addExtensionArc(engine.m_arcCenter, engine.m_dRadius, engine.m_dExtArcStart, engine.m_dExtArcEnd, entities, record);
  }

  // Comes after the text has been placed, because the call shifts the location to suit the new
  // attachment while the text stays put; a value outside 1 to 9 is ignored.
  if (!text.isNull() && m_attachmentPoint >= 1 && m_attachmentPoint <= 9)
    text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(m_attachmentPoint));

  // The definition points go to the arrow tips the engine ended with, in plane coordinates, not to
  // the world points read from the dimension.
  addDefPoint(engine.m_arrow1Tip, entities);
  addDefPoint(engine.m_arrow2Tip, entities);
}
