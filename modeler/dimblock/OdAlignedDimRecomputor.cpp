// OdAlignedDimRecomputor: linear dimensions: their points, measurement and block.
#include "modeler/dimblock/OdAlignedDimRecomputor.h"
#include <cmath>
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdAlignedRecomputorEngine.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "runtime/OdError.h"

using dimblock::flat;
using dimblock::kPi;
using dimblock::nonZero;


// The dimension as its linear kind; another kind is refused.
template <class Kind>
static OdSmartPtr<Kind> linearKind(const OdDbDimension* dim)
{
  OdSmartPtr<Kind> kind = Kind::castFrom(dim);
  if (kind.isNull()) throw OdError(eNotThatKindOfClass);
  return kind;
}

// The points of either linear kind; an oblique angle beyond the limit counts as 0.
template <class Kind>
static void readLinearPoints(const Kind* kind, OdGePoint3d& p1, OdGePoint3d& p2, OdGePoint3d& line, double& oblique,
                             double limit)
{
  p1 = kind->xLine1Point();
  p2 = kind->xLine2Point();
  line = kind->dimLinePoint();
  oblique = kind->oblique();
  // The caller sets the limit: 1e17 for aligned dimensions, 1e10 for rotated ones. The test covers
  // both signs, so a stored -1e18 is read as no oblique angle in either case.
  if (std::fabs(oblique) > limit) oblique = 0.0;
}

void OdAlignedDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  // The cast happens after the base class has read its values, so a dimension of another kind
  // throws with the base members already replaced. The temporary smart pointer lives until the
  // call ends, which keeps the raw pointer valid inside it.
  readLinearPoints(linearKind<OdDbAlignedDimension>(dim).get(), m_xLine1Point, m_xLine2Point, m_dimLinePoint,
                   m_dOblique, 1e17);
  readJog(dim);
}

void OdAlignedDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  OdDbAlignedDimensionPtr aligned = linearKind<OdDbAlignedDimension>(dim);
  // With a context the point is not written to the dimension itself; only the base call above
  // receives the context. The origins and the oblique angle are not written at all, because the
  // recomputation leaves them as they were read.
  if (!context) aligned->setDimLinePoint(m_dimLinePoint);
  writeJog(dim);
}

static const OdChar* const kJogPosition = OD_T("ACAD_DSTYLE_DIMJAG_POSITION");

void OdAlignedDimRecomputor::readJog(const OdDbDimension* dim)
{
  // The flag is cleared first so that a recomputor used again does not keep the jog of the
  // previous dimension. The position is not cleared: without a 389 entry it keeps its former
  // value.
  m_bJogSymbolOn = false;
  OdResBufPtr chain = dim->xData(kJogPosition);
  OdResBufPtr flags = findXDataValue(chain.get(), 387), at = findXDataValue(chain.get(), 389);
  if (!flags.isNull() && (flags->getInt16() & 1) != 0) {
    m_bJogSymbolOn = true;
    if (!at.isNull()) m_jogSymbolPosition = at->getPoint3d();
  }
  double factor = dimJagFromXData(dim);
  // The factor of the dimension wins over that of its style, and 1.5 stands in when neither has
  // one or the style cannot be opened. The result is a multiplier of the text height, as
  // computeJog uses it, not a length.
  if (!nonZero(factor)) {
    OdDbObjectPtr style = dim->dimensionStyle().openObject();
    factor = style.isNull() ? 0.0 : dimJagFromXData(style.get());
  }
  m_dJogSymbolHeight = nonZero(factor) ? factor : 1.5;
}

void OdAlignedDimRecomputor::writeJog(OdDbDimension* dim) const
{
  if (!m_bJogSymbolOn) return;
  // Only an existing 389 entry is updated, in place, and then the whole chain is stored again, so
  // the other values under this application name survive. A dimension without that entry is left
  // untouched.
  OdResBufPtr chain = dim->xData(kJogPosition);
  OdResBufPtr at = findXDataValue(chain.get(), 389);
  if (at.isNull()) return;
  at->setPoint3d(m_jogSymbolPosition);
  dim->setXData(chain.get());
}

void OdAlignedDimRecomputor::formatDimensionText(OdString& result, const OdDbDimStyleTableRecord* record) const
{
  OdDimRecomputor::formatDimensionText(result, record);
}

void OdAlignedDimRecomputor::preprocessDimPoints(OdDbDimStyleTableRecord* record)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  OdGePoint3d p1 = m_xLine1Point, p2 = m_xLine2Point, d = m_dimLinePoint;
  p1.transformBy(toPlane);
  p2.transformBy(toPlane);
  d.transformBy(toPlane);
  // Text placed by the user under dimtmove 0 decides where the dimension line goes, so the stored
  // point must not be moved here. Coincident origins give no direction to measure along.
  if ((m_bUserTextPosition && dimtmove(record) == 0) || p1.isEqualTo(p2)) return;
  const OdGeVector3d b = p1 - p2;
  OdGeVector3d e = OdGeVector3d::kZAxis.crossProduct(b);
  // The turn is skipped for a zero angle because zero means no oblique at all; turning by -90
  // degrees would lay the extension direction along the dimension line. An oblique angle of 90
  // degrees leaves it perpendicular.
  if (nonZero(m_dOblique)) e.rotateBy(m_dOblique - kPi / 2, OdGeVector3d::kZAxis);
  // Solves for the point p2 + e * (l / g) that lies on the line through d parallel to b. With p1
  // (0,0), p2 (10,0) and d (4,5): b is (-10,0), e is (0,-10), l is -50, g is 100, and the result
  // is (10,5).
  const double l = (d.y - p2.y) * b.x - (d.x - p2.x) * b.y;
  const double g = b.x * e.y - b.y * e.x;
  // A vanishing cross product means that the extension lines run along the dimension line, so
  // there is no crossing and the stored point stays.
  if (std::fabs(g) < 1e-300) return;
  OdGePoint3d x = p2 + e * (l / g);
  // The sum starts from p2 and would carry its elevation, so the elevation of the dimension line
  // is put back before the return to world coordinates.
  x.z = d.z;
  x.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  m_dimLinePoint = x;
}

void OdAlignedDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  // Both origins are brought into the plane of the dimension before the distance is taken. Origins
  // 10 apart with a linear factor of 2.5 measure 25.
  m_dMeasurement = flat(m_xLine1Point, toPlane).distanceTo(flat(m_xLine2Point, toPlane)) * m_dDimlfac;
}

// Lays out the block in the coordinates of the dimension's plane: points go in, the text is
// measured, fitted and placed, and then lines, arrowheads and text are emitted from the engine's
// results. m_textPosition is read and written in plane coordinates, while m_dimLinePoint and
// m_jogSymbolPosition are turned back to world.
void OdAlignedDimRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  OdAlignedRecomputorEngine engine;
  engine.m_xLine1Point = m_xLine1Point;
  engine.m_xLine2Point = m_xLine2Point;
  engine.m_dimLinePoint = m_dimLinePoint;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  engine.transformBy(toPlane);
  // The horizontal axes have to be known before setupGeometry, which compares the dimension
  // direction with them.
  horizontalAxes(engine.m_horizontalX, engine.m_horizontalY);
  const int just = dimjust(record), tad = dimtad(record);

  // The text, split at "\X" into a line above and one below the dimension line when it sits
  // at its default place without a rotation of its own.
  OdDbMTextPtr text, second;
  createDimText(text, record);
  if (!text.isNull()) {
    OdString contents = text->contents();
    const int at = contents.find(OD_T("\\X"));
    if (at >= 0) {
      if (m_bUserTextPosition || nonZero(m_dTextRotation)) {
        breakFirstX(contents);
        text->setContents(contents);
      } else {
        // For "10\X mm" the upper line becomes "10" and the lower one "mm", since the two marker
        // characters and the leading blanks are dropped. If nothing follows the marker, no second
        // text is made and the layout goes on with one line.
        OdString rest = contents.mid(at + 2);
        while (!rest.isEmpty() && rest[0] == ' ') rest = rest.mid(1);
        text->setContents(contents.left(at));
        if (!rest.isEmpty()) {
          second = OdDbMText::createObject();
          second->copyFrom(text.get());
          second->setContents(rest);
        }
      }
    }
  }
  const bool split = !second.isNull();
  double gap = dimgap(record);
  if (split) gap = std::fabs(gap);
  engine.setTextParams(just, tad, gap);
  if (m_bInspection)
    passInspectionFrame(engine);

  const OdDbObjectId blk1 = dimsah(record) ? dimblk1(record) : dimblk(record);
  const OdDbObjectId blk2 = dimsah(record) ? dimblk2(record) : dimblk(record);
  const double asz = dimasz(record), tsz = dimtsz(record);
  double arrow1 = asz, arrow2 = asz, fit = asz;
  // Ticks take no room along the line, so both arrow sizes become zero while the fit length is
  // twice the tick size: a tick size of 2 gives 4. Arrow blocks that are ticks also take no room,
  // but there the fit length stays the arrow size.
  if (nonZero(tsz)) {
    arrow1 = arrow2 = 0.0;
    fit = 2 * tsz;
  } else {
    if (isTickArrowhead(blk1)) arrow1 = 0.0;
    if (isTickArrowhead(blk2)) arrow2 = 0.0;
  }
  // Half the length of the tick stroke. Drawn at 45 degrees, a tick size of 1 gives 1.414 to each
  // side, which reaches 1 along the line and 1 across it.
  const double tickHalf = tsz / std::cos(kPi / 4);
  engine.setArrowParams(arrow1, arrow2, fit, m_bFlipArrow1, m_bFlipArrow2);
  const bool sd1 = dimsd1(record), sd2 = dimsd2(record);
  engine.m_bHalfSuppressed = sd1 != sd2;
  engine.setupGeometry(m_dOblique, dimTypeCode() == 0, dimTypeCode() == 0 ? m_dRotation : 0.0);
  engine.m_bDimtih = dimtih(record);
  engine.m_bDimtoh = dimtoh(record);
  engine.m_dDimtvp = dimtvp(record);

  OdDbMTextPtr label, rate;
  if (m_bInspection) createInspectionTexts(label, rate, record);
  const int tmove = dimtmove(record);
  const double exe = dimexe(record);
  OdGeVector3d rotatedX = engine.m_horizontalX;
  rotatedX.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis);
  const bool textRotated = nonZero(m_dTextRotation);

  if (text.isNull()) {
    // Without text only the arrowheads compete for room. The text is marked as inside so that the
    // steps below do not treat the dimension as one with outside text.
    engine.testFit(false, true, false);
    engine.m_bTextInside = true;
    engine.m_bArrowsInside = engine.m_bArrowsFit;
    engine.m_bBroken = false;
  } else if (m_bUserTextPosition) {
    engine.m_textCenter = OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0);
    engine.m_bUserMoved = true;
    if (textRotated) {
      text->setDirection(rotatedX);
      engine.m_bTextNotAligned = true;
      engine.m_dTextRotation = m_dTextRotation;
    }
    text->setLocation(engine.m_textCenter);
    engine.calcTextExtents(text.get(), false);
    if (m_bInspection) engine.calcLabelExtents(label.get(), rate.get(), false);
    engine.m_dimatfit = dimatfit(record);
    engine.applyTextMovement(tmove, fit, exe);
    if (tmove == 0) {
      m_textPosition.x = engine.m_textPoint.x;
      m_textPosition.y = engine.m_textPoint.y;
    }
    text->setDirection(textRotated ? rotatedX : engine.m_textDirection);
    text->setLocation(engine.m_textCenter);
  } else {
    engine.m_textCenter = engine.m_midPoint;
    engine.m_dTextRotation = text->rotation();
    text->setLocation(engine.m_textCenter);
    engine.calcTextExtents(text.get(), false);
    // Both lines are fitted as one block as wide as the wider of them: widths of 12 and 20 count
    // as 20. The second height is kept apart, and extents that are not valid count as zero.
    if (split) {
      second->setDirection(OdGeVector3d::kXAxis);
      OdGeExtents3d lower;
      second->getGeomExtents(lower);
      const double w1 = engine.m_textExtents.isValidExtents()
                            ? engine.m_textExtents.maxPoint().x - engine.m_textExtents.minPoint().x
                            : 0.0;
      const double w2 = lower.isValidExtents() ? lower.maxPoint().x - lower.minPoint().x : 0.0;
      engine.m_bFixedTextSize = true;
      engine.m_dFixedTextHeight = engine.textHeight(false);
      engine.m_dFixedTextWidth = std::max(w1, w2);
      engine.m_dSecondHeight = lower.isValidExtents() ? lower.maxPoint().y - lower.minPoint().y : 0.0;
    }
    if (m_bInspection) engine.calcLabelExtents(label.get(), rate.get(), false);
    if (textRotated) {
      engine.m_textDirection = rotatedX;
      engine.m_dTextRotation = m_dTextRotation;
      engine.m_bTextNotAligned = true;
    }
    engine.computeFit(dimatfit(record), dimtix(record));
    // The fit above had to see the style's own value, but the upper line is then placed above the
    // dimension line so that the lower one can go beneath it. The change must therefore stand
    // between computeFit and placeText.
    if (split && tad == 0) engine.setTextParams(just, 1, gap);
    engine.placeText(tmove, exe);
    text->setDirection(textRotated ? rotatedX : engine.m_textDirection);
    text->setLocation(engine.m_textCenter);
    m_textPosition.x = engine.m_textPoint.x;
    m_textPosition.y = engine.m_textPoint.y;
  }

  // The layout may have moved the dimension line, so the point stored for the dimension is taken
  // from the second arrow tip.
  OdGePoint3d dimLine = engine.m_arrow2Tip;
  dimLine.z = m_textPosition.z;
  dimLine.transformBy(toWorld);
  m_dimLinePoint = dimLine;

  if (engine.m_bLeader) {
    addDimLine(engine.m_leaderStart, engine.m_leaderBend, entities, record);
    addDimLine(engine.m_leaderBend, engine.m_leaderEnd, entities, record);
  }
  if (!dimse1(record)) {
    makeExtensionLine(engine.m_xLine1Point, engine.m_dimLine1Point, entities, record, 0.0, engine.m_extDirection,
                      m_dOblique);
    // The linetype goes to the entity appended last, so nothing may be added between drawing the
    // extension line and this call.
    entities.last()->setLinetype(m_dimltex1);
  }
  if (!dimse2(record)) {
    makeExtensionLine(engine.m_xLine2Point, engine.m_dimLine2Point, entities, record, 0.0, engine.m_extDirection,
                      m_dOblique);
    entities.last()->setLinetype(m_dimltex2);
  }

  if (!text.isNull()) {
    if (split) engine.m_bBroken = tad == 0 && engine.m_bTextInside;
    engine.calcTextExtents(text.get(), true);
    engine.m_dTextRotation = text->rotation();
  } else {
    engine.m_bBroken = false;
  }
  engine.trimDimLineAtText();

  bool inner = true;
  const bool tofl = dimtofl(record);
  // Decides whether anything is drawn between the arrow tips. It is dropped when both halves are
  // suppressed with the text outside, or when the arrows are outside and dimtofl is off or the
  // first half is suppressed.
  if ((sd1 && sd2 && !engine.m_bTextInside && just < 3) || (!engine.m_bArrowsInside && !tofl) ||
      (!engine.m_bArrowsInside && tofl && sd1))
    inner = false;
  if (tmove == 1 && (engine.m_bLeader || engine.m_bFarBeyond) && !inner) {
    inner = true;
    engine.m_dimLineMode = 1;
  }
  if (!inner) engine.m_dimLineMode = 0;

  if (engine.m_bLineToText && !sd1) addDimLine(engine.m_lineToTextStart, engine.m_lineToTextEnd, entities, record);

  // The order of these three calls matters: the insets depend on the arrow directions, and the
  // stubs step then extends the inset ends by dimdle.
  engine.updateArrowDirections();
  if (inner) engine.insetDimLineEnds();
  engine.computeOutsideStubs(dimsoxd(record), dimdle(record));

  bool jogPlaced = false;
  OdGePoint3d jogAt = m_jogSymbolPosition;
  jogAt.transformBy(toPlane);
  OdArray<OdGePoint3d> jogPoints;
  if (inner) {
    const OdGePoint3d& s = engine.m_lineStart;
    const OdGePoint3d& e = engine.m_lineEnd;
    // Moved text outside the tips with one half suppressed: dimtmove 1 keeps the whole line and
    // dimtmove 2 only a stub of two fit lengths at the visible end. Otherwise the stub is drawn if
    // the text is nearer the visible end, and the whole line if it is not.
    if (engine.m_bUserMoved && !engine.m_bTextInside && engine.m_bHalfSuppressed) {
      const OdGeVector3d& u = engine.m_dimDirection;
      const double stub = 2 * fit;
      if (tmove == 1) {
        addDimLine(engine.m_arrow1Tip, engine.m_arrow2Tip, entities, record);
      } else if (tmove == 2) {
        if (sd1)
          addDimLine(engine.m_arrow2Tip, engine.m_arrow2Tip - u * stub, entities, record);
        else
          addDimLine(engine.m_arrow1Tip, engine.m_arrow1Tip + u * stub, entities, record);
      } else {
        const bool nearer1 =
            engine.m_textCenter.distanceTo(engine.m_arrow1Tip) < engine.m_textCenter.distanceTo(engine.m_arrow2Tip);
        if (nearer1 && sd2)
          addDimLine(engine.m_arrow1Tip, engine.m_arrow1Tip + u * stub, entities, record);
        else if (!nearer1 && sd1)
          addDimLine(engine.m_arrow2Tip, engine.m_arrow2Tip - u * stub, entities, record);
        else
          addDimLine(engine.m_arrow1Tip, engine.m_arrow2Tip, entities, record);
      }
    } else if (engine.m_bHalfSuppressed && engine.m_bTextInside && engine.m_bUserMoved) {
      engine.computeTextSpan();
      jogPlaced = m_bJogSymbolOn && engine.computeJog(jogAt, m_dJogSymbolHeight, jogPoints, sd1, sd2);
      if (sd1)
        addDimLine(e, engine.m_gapEnd, entities, record);
      else
        addDimLine(s, engine.m_gapStart, entities, record);
    } else if (engine.m_bHalfSuppressed && engine.m_bTextInside) {
      // Here the visible half stops at the near edge of text that breaks the line, but runs on to
      // the far edge of text that stands off it.
      engine.computeTextSpan();
      jogPlaced = m_bJogSymbolOn && engine.computeJog(jogAt, m_dJogSymbolHeight, jogPoints, sd1, sd2);
      if (sd1)
        addDimLine(e, engine.m_dimLineMode == 2 ? engine.m_gapEnd : engine.m_gapStart, entities, record);
      else
        addDimLine(s, engine.m_dimLineMode == 2 ? engine.m_gapStart : engine.m_gapEnd, entities, record);
    } else if (!(sd1 && sd2)) {
      // Passing true for both flags does not mean suppression: computeJog only compares them, and
      // equal values select the handling of a line with both halves present.
      jogPlaced = m_bJogSymbolOn && engine.computeJog(jogAt, m_dJogSymbolHeight, jogPoints, true, true);
      if (engine.m_dimLineMode == 2 || jogPlaced) {
        addDimLine(s, engine.m_gapStart, entities, record);
        addDimLine(e, engine.m_gapEnd, entities, record);
      } else {
        addDimLine(s, e, entities, record);
      }
    }
  }
  if (jogPlaced) {
    if (engine.m_bJogSplit) addDimLine(engine.m_jogSegmentStart, engine.m_jogSegmentEnd, entities, record);
    // Written as i + 1 because the index is unsigned: subtracting one from the length of an empty
    // array would wrap around.
    for (unsigned i = 0; i + 1 < jogPoints.length(); ++i) addDimLine(jogPoints[i], jogPoints[i + 1], entities, record);
  }
  if (m_bJogSymbolOn) {
    OdGePoint3d world = jogAt;
    world.transformBy(toWorld);
    m_jogSymbolPosition = world;
  }
  if (engine.m_bStub1 && !sd1) addDimLine(engine.m_stub1Start, engine.m_stub1End, entities, record);
  if (engine.m_bStub2 && !sd2) addDimLine(engine.m_stub2Start, engine.m_stub2End, entities, record);

  if (!(!engine.m_bArrowsInside && !tofl)) {
    // This changes the record itself, so it reaches whatever reads the record afterwards, such as
    // the arrowhead calls. The local sd1 and sd2 keep the values read earlier.
    if (inner && !engine.m_bTextInside && engine.m_dimLineMode == 1) {
      record->setDimsd1(false);
      record->setDimsd2(false);
    }
  }
  const bool skipArrows = !m_bUserTextPosition && engine.m_bTextInside && !engine.m_bArrowsInside && dimsoxd(record);
  if (!skipArrows) {
    for (int end = 0; end < 2; ++end) {
      const OdGePoint3d& tip = end == 0 ? engine.m_arrow1Tip : engine.m_arrow2Tip;
      const OdGeVector3d& dir = end == 0 ? engine.m_arrow1Dir : engine.m_arrow2Dir;
      if (nonZero(tsz)) {
        OdGeVector3d d = dir;
        d.rotateBy(kPi / 4, OdGeVector3d::kZAxis);
        addDimLine(tip + d * tickHalf, tip - d * tickHalf, entities, record);
      } else if (end == 0) {
        makeArrowhead1(tip, dir, entities, record);
      } else {
        makeArrowhead2(tip, dir, entities, record);
      }
    }
  }

  if (m_bInspection) {
    makeInspectionFrame(engine, record, entities);
    appendInspectionTexts(engine, text.get(), label.get(), rate.get(), false, entities);
  } else if (!text.isNull()) {
    entities.append(OdDbEntityPtr(text));
    if (split) {
      // Placement worked with the absolute gap and a changed dimtad; the style's signed values go
      // back to the engine before the second line and its frame are computed.
      engine.setTextParams(just, tad, dimgap(record));
      OdArray<OdGePoint3d> corners;
      second->setDirection(engine.m_textDirection);
      engine.placeSecondText(second.get(), corners);
      if (dimtolj(record) != 0) {
        OdString prefix;
        prefix.format(OD_T("\\A%i;"), int(dimtolj(record)));
        second->setContents(prefix + second->contents());
      }
      entities.append(OdDbEntityPtr(second));
      if (dimgap(record) < 0 && corners.length() == 4)
        for (unsigned i = 0; i < 4; ++i) addDimLine(corners[i], corners[(i + 1) % 4], entities, record);
    } else {
      makeTextFrame(record, text.get(), entities);
    }
  }
  // The attachment is changed last because the layout above works with the centre of the text. The
  // entity is already in the array, but the smart pointer refers to that same object.
  if (!text.isNull() && m_attachmentPoint >= 1 && m_attachmentPoint <= 9)
    text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(m_attachmentPoint));

  addDefPoint(engine.m_xLine1Point, entities);
  addDefPoint(engine.m_xLine2Point, entities);
  addDefPoint(engine.m_arrow2Tip, entities);
}

void OdRotatedDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  // The common base is called directly: the aligned version would try to cast to an aligned
  // dimension and throw for a rotated one.
  OdDimRecomputor::getDimParams(dim, context);
  OdDbRotatedDimensionPtr rotated = linearKind<OdDbRotatedDimension>(dim);
  m_dRotation = rotated->rotation();
  readLinearPoints(rotated.get(), m_xLine1Point, m_xLine2Point, m_dimLinePoint, m_dOblique, 1e10);
  readJog(dim);
}

void OdRotatedDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  OdDbRotatedDimensionPtr rotated = linearKind<OdDbRotatedDimension>(dim);
  if (!context) rotated->setDimLinePoint(m_dimLinePoint);
  writeJog(dim);
}

// The extension direction of a rotated dimension: at rotation + oblique from the X axis, or
// perpendicular to the dimension line without an oblique angle.
static OdGeVector3d rotatedExtDirection(double rotation, double oblique)
{
  OdGeVector3d e = OdGeVector3d::kYAxis;
  // The Y axis already stands at 90 degrees, so rotation - (90 - oblique) leads to rotation +
  // oblique. Rotation 0 with oblique 60 turns it by -30 degrees, to 60.
  e.rotateBy(nonZero(oblique) ? rotation - (kPi / 2 - oblique) : rotation, OdGeVector3d::kZAxis);
  return e;
}

void OdRotatedDimRecomputor::preprocessDimPoints(OdDbDimStyleTableRecord*)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  OdGePoint3d d = m_dimLinePoint;
  d.transformBy(toPlane);
  const double elevation = d.z;
  d.z = 0.0;
  const OdGePoint3d p2 = flat(m_xLine2Point, toPlane);
  const OdGeVector3d e = rotatedExtDirection(m_dRotation, m_dOblique);
  OdGeVector3d u = OdGeVector3d::kXAxis;
  u.rotateBy(m_dRotation, OdGeVector3d::kZAxis);
  const double den = e.x * u.y - e.y * u.x;
  if (std::fabs(den) < 1e-300) return;
  const double t = ((d.x - p2.x) * u.y - (d.y - p2.y) * u.x) / den;
  OdGePoint3d x(p2.x + e.x * t, p2.y + e.y * t, elevation);
  x.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  m_dimLinePoint = x;
}

void OdRotatedDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  const OdGePoint3d p1 = flat(m_xLine1Point, toPlane), p2 = flat(m_xLine2Point, toPlane);
  const OdGePoint3d d = flat(m_dimLinePoint, toPlane);
  OdGeVector3d v = p2 - d;
  const OdGeVector3d c = p1 - p2;
  if (!v.isZeroLength() && nonZero(m_dOblique)) {
    // Turns an oblique extension direction back to the perpendicular of the dimension line, since
    // the distance is measured along that line. The scaling by the sine cancels in the division
    // below.
    v.rotateBy(kPi / 2 - m_dOblique, OdGeVector3d::kZAxis);
    v *= std::sin(m_dOblique);
  }
  double distance;
  // If the dimension line passes through origin 2 there is no vector to measure against, so the
  // distance between the origins is projected onto the rotation direction.
  if (!v.isZeroLength())
    distance = std::fabs(v.crossProduct(c).length()) / v.length();
  else
    distance = std::fabs(std::cos(m_dRotation) * c.x + std::sin(m_dRotation) * c.y);
  m_dMeasurement = distance * m_dDimlfac;
}
