// OdDimRecomputor: the block parts angular and arc length dimensions share.
#include "database/entities/OdDbArc.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "modeler/dimblock/OdAngularRecomputorEngine.h"
#include "modeler/dimblock/OdArcLenRecomputorEngine.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "modeler/dimblock/OdDimRecomputor.h"

using dimblock::kPi;
using dimblock::nonZero;

// Turns the layout held by an OdAngularRecomputorEngine into arcs and leader lines, after feeding
// it style values and the measured text. The engine is the shared state: passAngularArrowParams
// fills in arrow sizes and text flags, placeAngularText settles where text and arrowheads go, and
// the drawing methods read that back. prepareAngularArcs has to run before addAngularArcs, because
// it fixes the arc ends and the line mode and returns the skip flag that the other one takes.
void OdDimRecomputor::passAngularArrowParams(OdAngularRecomputorEngine& engine,
                                             const OdDbDimStyleTableRecord* record) const
{
  const double asz = dimasz(record);
  const OdDbObjectId blk1 = dimsah(record) ? dimblk1(record) : dimblk(record);
  const OdDbObjectId blk2 = dimsah(record) ? dimblk2(record) : dimblk(record);
  // A tick takes up no length along the arc, so its side gets size 0, while the third argument
  // keeps the full arrow size from the style.
  engine.setAngularArrowParams(isTickArrowhead(blk1) ? 0.0 : asz, isTickArrowhead(blk2) ? 0.0 : asz, asz,
                               m_bFlipArrow1, m_bFlipArrow2);
  engine.m_bDimtih = dimtih(record);
  engine.m_bDimtoh = dimtoh(record);
  engine.m_dDimtvp = dimtvp(record);
}

void OdDimRecomputor::addEngineArc(const OdAngularRecomputorEngine& engine, double start, double end,
                                   OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record) const
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setLineWeight(OdInt16(dimlwd(record)));
  arc->setColor(dimclrd(record));
  arc->setCenter(engine.m_center);
  arc->setRadius(engine.m_dRadius);
  // One full turn is taken off an angle above 2 pi, as when a stub runs past the end angle: 6.2 +
  // 0.3 = 6.5 becomes about 0.217.
  arc->setStartAngle(start > 2 * kPi ? start - 2 * kPi : start);
  arc->setEndAngle(end > 2 * kPi ? end - 2 * kPi : end);
  arc->setLinetype(m_dimltype);
  arc->setLinetypeScale(m_dLinetypeScale);
  entities.append(OdDbEntityPtr(arc));
}

void OdDimRecomputor::addEngineLeader(const OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                                      const OdDbDimStyleTableRecord* record) const
{
  if (engine.m_bLeader) {
    addDimLine(engine.m_leaderStart, engine.m_leaderBend, entities, record);
    addDimLine(engine.m_leaderBend, engine.m_midArcPoint, entities, record);
  }
  if (engine.m_bLineToText) addDimLine(engine.m_lineToTextStart, engine.m_lineToTextEnd, entities, record);
}

bool OdDimRecomputor::prepareAngularArcs(OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                                         const OdDbDimStyleTableRecord* record, bool suppressStubs,
                                         bool userTextKeepsArc) const
{
  const bool sd1 = dimsd1(record), sd2 = dimsd2(record);
  bool skipArc = sd1 && sd2 && !engine.m_bTextInside;
  // The sides come first: the directions, the stubs and the arc ends below all read the two side
  // flags, which depend on whether the arrowheads finally lie inside.
  engine.updateArrowSides();
  engine.updateArrowDirections();
  engine.computeOutsideStubs(dimasz(record), dimsoxd(record));
  if (engine.m_bStub1 && !(suppressStubs && sd1)) addEngineArc(engine, engine.m_dStub1Start, engine.m_dStub1End, entities, record);
  if (engine.m_bStub2 && !(suppressStubs && sd2)) addEngineArc(engine, engine.m_dStub2Start, engine.m_dStub2End, entities, record);
  const int tmove = dimtmove(record);
  // With the arrowheads outside, DIMTOFL decides whether an arc is still drawn between the
  // extension lines. Text placed by the user with DIMTMOVE 2 is exempt if the caller asks for it.
  if (!engine.m_bArrowsInside && !(userTextKeepsArc && m_bUserTextPosition && tmove == 2)) {
    if (dimtofl(record))
      engine.m_dimLineMode = 1;
    else
      skipArc = true;
  }
  // Tested last so that it overrides both earlier reasons to skip: a leader needs an arc to end
  // on.
  if (tmove == 1 && (engine.m_bLineToText || engine.m_bLeader)) {
    skipArc = false;
    engine.m_dimLineMode = 1;
  }
  engine.computeArcEnds();
  return skipArc;
}

void OdDimRecomputor::addAngularArcs(OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                                     OdDbDimStyleTableRecord* record, bool skipArc, bool onlyForDefaultText) const
{
  if (skipArc) return;
  const bool sd1 = dimsd1(record), sd2 = dimsd2(record);
  const bool whole = engine.m_dimLineMode != 2;
  if ((sd1 || sd2) && engine.m_bTextInside) {
    engine.computeTextSpan();
    // The remaining half reaches the far side of the text when the arc is whole, and the near side
    // when it is broken. With an arc from 0.5 and text from 1.0 to 1.4, that is 0.5 to 1.4 or 0.5
    // to 1.0. If both halves are suppressed, neither branch matches and nothing is drawn.
    if (sd2 && !sd1)
      addEngineArc(engine, engine.m_dArcStart, whole ? engine.m_dSpanEnd : engine.m_dSpanStart, entities, record);
    else if (sd1 && !sd2)
      addEngineArc(engine, whole ? engine.m_dSpanStart : engine.m_dSpanEnd, engine.m_dArcEnd, entities, record);
  } else if (whole) {
    if (engine.m_bArrowsInside)
      addEngineArc(engine, engine.m_dArcStart, engine.m_dArcEnd, entities, record);
    else
      addEngineArc(engine, engine.m_dStartAngle, engine.m_dEndAngle, entities, record);
  } else {
    addEngineArc(engine, engine.m_dArcStart, engine.m_dGapStart, entities, record);
    addEngineArc(engine, engine.m_dGapEnd, engine.m_dArcEnd, entities, record);
  }
  // This changes the caller's style record, so whatever reads DIMSD1 or DIMSD2 from it afterwards
  // finds them off.
  if (!engine.m_bTextInside && whole && !(onlyForDefaultText && m_bUserTextPosition)) {
    record->setDimsd1(false);
    record->setDimsd2(false);
  }
}

void OdDimRecomputor::placeAngularText(OdAngularRecomputorEngine& engine, OdDbMText* text, OdDbMText* label,
                                       OdDbMText* rate, const OdDbDimStyleTableRecord* record, bool arcLength)
{
  const int tmove = dimtmove(record);
  const double asz = dimasz(record), exe = dimexe(record);
  const bool rotated = nonZero(m_dTextRotation);
  OdGeVector3d rotatedX = engine.m_horizontalX;
  rotatedX.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis);
  const auto userRotation = [&]() {
    if (rotated && text) {
      text->setDirection(rotatedX);
      engine.m_dTextRotation = text->rotation();
      engine.m_bTextNotAligned = true;
    } else {
      engine.m_bTextNotAligned = false;
    }
  };
  const auto measure = [&]() {
    engine.calcTextExtents(text, false);
    if (m_bInspection) engine.calcLabelExtents(label, rate, false);
    engine.textMeasured();
  };
  const auto finish = [&]() {
    if (rotated && arcLength) engine.m_textDirection = rotatedX;
    text->setDirection(rotated ? rotatedX : engine.m_textDirection);
    text->setLocation(engine.m_textCenter);
  };
  if (m_bUserTextPosition) {
    engine.m_textCenter = OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0);
    engine.m_bUserText = true;
    if (!arcLength) engine.m_bTextInside = false;
    userRotation();
    if (text) {
      text->setLocation(engine.m_textCenter);
      measure();
    }
    engine.applyTextMovement(tmove, asz, exe);
    if (!arcLength) {
      engine.testFit(false, true, false);
      engine.m_bArrowsInside = engine.m_bArrowsFit;
      if (!engine.m_bArrowsFit) engine.m_bTextOnArc = false;
    }
    if (text) finish();
    // The cast is unchecked, so arcLength may be true only when the engine really is an
    // OdArcLenRecomputorEngine.
    if (arcLength) static_cast<OdArcLenRecomputorEngine&>(engine).toggleArrowsForText();
  } else if (text) {
    engine.m_textCenter = engine.m_midArcPoint;
    // Coincident definition points leave no bisector: the text then reads along X.
    const bool noBisector = engine.m_bisector.length() <= 1e-10;
    text->setDirection(noBisector ? OdGeVector3d::kXAxis : engine.m_bisector.perpVector().normal());
    engine.m_dTextRotation = text->rotation();
    text->setLocation(engine.m_midArcPoint);
    measure();
    // Runs after measuring, so the extents are taken with the text along the arc's tangent, and
    // before computeFit, which leaves the direction alone once the text is marked as not aligned.
    userRotation();
    engine.computeFit(dimatfit(record), dimtix(record));
    engine.placeDefaultText(tmove, exe);
    finish();
    // The computed place is stored back in the recomputor, even though the user gave none; z is
    // left as it was.
    m_textPosition.x = engine.m_textCenter.x;
    m_textPosition.y = engine.m_textCenter.y;
  } else {
    engine.testFit(false, true, false);
    // Without text the inside flag is set, which keeps computeOutsideStubs from adding a stub
    // meant to carry outside text.
    engine.m_bTextInside = true;
    engine.m_bArrowsInside = engine.m_bArrowsFit;
    engine.m_bTextOnArc = false;
  }
}
