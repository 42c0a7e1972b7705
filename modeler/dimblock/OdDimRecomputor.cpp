// OdDimRecomputor: the common dimension data, the variable accessors and the entity builders.
#include "modeler/dimblock/OdDimRecomputor.h"
#include <cmath>
#include <initializer_list>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbSolid.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeScale3d.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "modeler/dimblock/OdRecomputorEngine.h"

namespace {
// The nine lengths that the accessors answer multiplied by DIMSCALE.
constexpr bool scaledOrder(int order)
{
  return order == 11 || order == 18 || order == 23 || order == 26 || order == 27 || order == 29 ||
         order == 58 || order == 61 || order == 65;
}

// Every variable that is not a double comes through here unscaled. For a double the overload below
// is the more specialised match, so overload resolution picks it without a test in the caller.
template <int Order, class T>
T scaledValue(const T& value, const OdDbDimStyleTableRecord*)
{
  return value;
}

template <int Order>
double scaledValue(const double& value, const OdDbDimStyleTableRecord* record)
{
  // The order is a template argument, so the test is settled at compile time and an unscaled
  // length costs nothing extra. With DIMSCALE 2, a stored 0.18 of a listed order answers 0.36, and
  // one of any other order stays 0.18.
  if constexpr (scaledOrder(Order)) return value * record->dimscale();
  return value;
}

}  // namespace

// OdDimVars.def supplies one DIMVAR line per variable, and each expands here to the body of one
// accessor. Code that reads a length through an accessor must not multiply it by DIMSCALE again if
// its order is in scaledOrder, while a value read straight from the record or the dimension is
// still unscaled.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)             \
  Type OdDimRecomputor::name(const OdDbDimStyleTableRecord* record)               \
  {                                                                               \
    return scaledValue<order>(record->name(), record);                            \
  }
#include "database/symtab/OdDimVars.def"

using dimblock::kPi;
using dimblock::nonZero;
#undef DIMVAR

OdDimRecomputor::OdDimRecomputor() = default;
OdDimRecomputor::~OdDimRecomputor() = default;

// Copies what the builders need from the dimension into members, so that they later work from
// these and the style record alone. It has to run before the builders and before setDimParams,
// which relies on m_normal.
void OdDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  m_linetypeId = dim->linetypeId();
  m_dLinetypeScale = dim->linetypeScale();
  m_lineWeight = dim->lineWeight();
  m_pDb = dim->database();
  m_dDimlfac = dim->dimlfac();
  bool paperSpace = false;
  if (m_pDb) {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(dim->ownerId().openObject().get());
    // Model space is a layout block too, so the second comparison is what singles out paper space.
    // An owner that is not a block table record, or a dimension without a database, counts as not
    // being in paper space.
    paperSpace = !owner.isNull() && owner->isLayout() && dim->ownerId() != m_pDb->getModelSpaceId();
  }
  // A negative DIMLFAC applies to paper space only: there its magnitude is used, elsewhere the
  // factor falls back to 1. So -2 gives 2 on a layout and 1 in model space, while a positive
  // factor passes unchanged in both.
  if (paperSpace)
    m_dDimlfac = std::fabs(m_dDimlfac);
  else if (m_dDimlfac < 0)
    m_dDimlfac = 1.0;
  OdResBufPtr taln = dim->xData(OD_T("ACAD_DSTYLE_DIMTALN"));
  // The dimension's own DIMTALN wins only when its xdata really holds a 392 value. Otherwise the
  // style decides, and a style that cannot be opened gives false.
  if (!taln.isNull() && !findXDataValue(taln.get(), 392).isNull()) {
    m_bDimtaln = dimTalnFromXData(dim);
  } else {
    OdDbObjectPtr style = dim->dimensionStyle().openObject();
    m_bDimtaln = !style.isNull() && dimTalnFromXData(style.get());
  }
  m_normal = dim->normal();
  m_bUserTextPosition = !dim->isUsingDefaultTextPosition();
  m_dimText = dim->dimensionText();
  m_textPosition = dim->textPosition();
  // The position is kept in the coordinates of the dimension's plane from here on. The z is not
  // dropped, so setDimParams can turn the point back without losing the elevation.
  m_textPosition.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_bHasContextData = context != nullptr;
  m_dHorizontalRotation = dim->horizontalRotation();
  m_dTextRotation = dim->textRotation();
  // A rotation of at most 1e-5 radians counts as none, so later tests see an exact zero.
  if (std::fabs(m_dTextRotation) <= 1e-5) m_dTextRotation = 0.0;
  m_lineSpacingStyle = dim->textLineSpacingStyle();
  m_dLineSpacingFactor = dim->textLineSpacingFactor();
  m_attachmentPoint = dim->textAttachment();
  m_dimtfill = dim->textFill(m_dimtfillclr);
  m_bDimfxlon = dim->dimfxlon();
  // DIMSCALE is already included here, so makeExtensionLine uses the member as it is.
  m_dDimfxl = dim->dimfxl() * dim->dimscale();
  m_dimltype = dim->effectiveDimltype();
  m_dimltex1 = dim->effectiveDimltex1();
  m_dimltex2 = dim->effectiveDimltex2();
  // A line without a linetype of its own takes that of the dimension, which is why m_linetypeId
  // must have been read first.
  if (m_dimltype.isNull()) m_dimltype = m_linetypeId;
  if (m_dimltex1.isNull()) m_dimltex1 = m_linetypeId;
  if (m_dimltex2.isNull()) m_dimltex2 = m_linetypeId;
  m_bFlipArrow1 = dim->isFirstArrowFlipped();
  m_bFlipArrow2 = dim->isSecondArrowFlipped();
  // These are reset because the xdata below may be absent or hold only some of the values. Without
  // it a second call would keep the flags of the dimension read before.
  m_bInspection = false;
  m_inspectionFrame = 0;
  m_inspectionLabel.empty();
  m_inspectionRate.empty();
  OdResBufPtr inspect = dim->xData(OD_T("ACAD_DSTYLE_DIMINSPECT"));
  if (!inspect.isNull()) {
    OdResBufPtr on = findXDataValue(inspect.get(), 393), flags = findXDataValue(inspect.get(), 394);
    OdResBufPtr label = findXDataValue(inspect.get(), 395), rate = findXDataValue(inspect.get(), 396);
    m_bInspection = !on.isNull() && on->getInt16() == 1;
    // The low two bits choose the outline (1 round ends, 2 pointed ends, 0 none), 0x10 asks for
    // the label and 0x20 for the rate. For example, 0x31 is a round-ended frame with both. The
    // flags are read even when the inspection is off, so users of them test m_bInspection first.
    if (!flags.isNull()) m_inspectionFrame = flags->getInt16();
    if (!label.isNull()) m_inspectionLabel = label->getString();
    if (!rate.isNull()) m_inspectionRate = rate->getString();
  }
}

// Writes back the text position only, by the reverse of the transform in getDimParams. m_normal
// must still be the one read from this dimension, or the point lands in another plane.
void OdDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData*) const
{
  OdGePoint3d position = m_textPosition;
  position.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  dim->setTextPosition(position);
}

// These arrowheads do not fill the end of the dimension line, so the line builders run the line
// out to the end and DIMDLE beyond it instead of stopping short by the arrow size. A null block is
// the closed filled default and so not one of them.
bool OdDimRecomputor::isTickArrowhead(const OdDbObjectId& block)
{
  if (block.isNull()) return false;
  OdString name = OD_T("_") + odDbGetArrowheadName(block);
  for (const OdChar* tick : {OD_T("_None"), OD_T("_Oblique"), OD_T("_ArchTick"), OD_T("_DotSmall"),
                             OD_T("_Integral"), OD_T("_Small")})
    if (name.compareNoCase(tick) == 0) return true;
  return false;
}

// Draws from just past the origin to just past the dimension line. With the origin at (0, 0), the
// dimension line point at (0, 5), an offset of 0.0625 and an extension of 0.18, the line runs from
// (0, 0.0625) to (0, 5.18).
void OdDimRecomputor::makeExtensionLine(const OdGePoint3d& origin, const OdGePoint3d& dimLinePoint,
                                        OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record,
                                        double extra, const OdGeVector3d& fallback, double oblique) const
{
  OdGeVector3d d = dimLinePoint - origin;
  const double len = d.length();
  double exe = dimexe(record), exo = dimexo(record);
  if (nonZero(oblique)) {
    const double a = oblique > kPi ? std::fabs(kPi - oblique) : std::fabs(oblique);
    const double s = std::fabs(std::sin(a));
    // Lengths along the slanted line, so that their extent across the dimension line stays.
    if (s > 1e-10) {
      // At an oblique angle of 30 degrees s is 0.5, so an extension of 0.18 becomes 0.36 along the
      // line. An angle whose sine is nearly zero skips this, as the division would blow the
      // lengths up.
      exe /= s;
      exo /= s;
    }
  }
  OdGePoint3d start, end;
  if (len > 1e-10) {
    const OdGeVector3d u = d / len;
    // A fixed length applies only while it leaves the offset from the origin free. With a length
    // of 5, an offset of 0.0625 and a fixed length of 1 the line starts 4 from the origin; with a
    // fixed length of 6 it would start behind the origin, so the usual offset is used.
    if (m_bDimfxlon && dimexo(record) + m_dDimfxl < len)
      start = dimLinePoint - u * m_dDimfxl;
    else
      start = origin + u * exo;
    end = dimLinePoint + u * exe;
    if (nonZero(extra)) end += u * (extra + 2.0 * dimgap(record));
  } else {
    // Coincident points give no direction, so the caller's fallback stands in for it. What remains
    // is a stub between the offset and the extension, such as 0.0625 to 0.18 along the Y axis.
    start = origin + fallback * exo;
    end = dimLinePoint + fallback * exe;
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->setColor(dimclre(record));
  line->setLineWeight(OdInt16(dimlwe(record)));
  line->setLinetypeScale(m_dLinetypeScale);
  // The linetype is not set here: makeExtensionLine1 and makeExtensionLine2 put theirs on the last
  // entity. That works because exactly one line is appended on every path, and it must stay the
  // last thing added.
  entities.append(OdDbEntityPtr(line));
}

void OdDimRecomputor::makeExtensionLine1(const OdGePoint3d& origin, const OdGePoint3d& dimLinePoint,
                                         OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record,
                                         double extra) const
{
  if (dimse1(record)) return;
  // The extra length counts only when the text is justified to this first extension line (3) and
  // placed above (1). In other cases the caller's value is dropped, so callers may pass it without
  // testing. The second line does the same with justification 4.
  if (!(dimjust(record) == 3 && dimtad(record) == 1)) extra = 0.0;
  makeExtensionLine(origin, dimLinePoint, entities, record, extra, OdGeVector3d::kYAxis, 0.0);
  entities.last()->setLinetype(m_dimltex1);
}

void OdDimRecomputor::makeExtensionLine2(const OdGePoint3d& origin, const OdGePoint3d& dimLinePoint,
                                         OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record,
                                         double extra) const
{
  if (dimse2(record)) return;
  if (!(dimjust(record) == 4 && dimtad(record) == 1)) extra = 0.0;
  makeExtensionLine(origin, dimLinePoint, entities, record, extra, OdGeVector3d::kYAxis, 0.0);
  entities.last()->setLinetype(m_dimltex2);
}

// The direction points from the tip back into the arrowhead and must be a unit vector in the
// plane, because the solid's length is taken as dir times the arrow size. A size of zero draws
// nothing.
void OdDimRecomputor::makeArrowhead(const OdGePoint3d& tip, const OdGeVector3d& dir, OdDbEntityPtrArray& entities,
                                    const OdDbDimStyleTableRecord* record, const OdDbObjectId& block) const
{
  const double asz = dimasz(record);
  if (!nonZero(asz)) return;
  // An arrowhead block that is erased or is no block draws as the closed filled default: an
  // insert of it would name a record that a save cannot write.
  const bool blockOpens = !block.isNull() && !OdDbBlockTableRecord::castFrom(block.openObject().get()).isNull();
  if (blockOpens) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setLineWeight(OdInt16(dimlwd(record)));
    ref->setColor(dimclrd(record));
    ref->setScaleFactors(OdGeScale3d(asz, asz, asz));
    ref->setPosition(tip);
    // The insert's X axis has to point towards the tip, hence the reversed direction. atan2
    // answers from -pi to pi, and the next line brings negative angles into a full turn: a
    // direction of (0, 1) gives -pi/2 and becomes 3 pi/2.
    double rotation = std::atan2(-dir.y, -dir.x);
    if (rotation < 0) rotation += 2 * kPi;
    ref->setRotation(rotation);
    entities.append(OdDbEntityPtr(ref));
    return;
  }
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setColor(dimclrd(record));
  const OdGeVector3d p = OdGeVector3d::kZAxis.crossProduct(dir).normal();
  // The base is a third of the length wide: a size of 0.18 puts the two corners 0.03 either side
  // of the axis.
  solid->setPointAt(0, tip + dir * asz + p * (asz / 6));
  solid->setPointAt(1, tip + dir * asz - p * (asz / 6));
  solid->setPointAt(2, tip);
  // A solid has four corners, and repeating the tip makes it a triangle.
  solid->setPointAt(3, tip);
  entities.append(OdDbEntityPtr(solid));
}

void OdDimRecomputor::makeArrowhead1(const OdGePoint3d& tip, const OdGeVector3d& dir, OdDbEntityPtrArray& entities,
                                     const OdDbDimStyleTableRecord* record) const
{
  // DIMSD1 drops the arrowhead here and its half of the line in makeDimLine1, so the two vanish
  // together.
  if (dimsd1(record)) return;
  makeArrowhead(tip, dir, entities, record, record->arrowBlockId(0));
}

void OdDimRecomputor::makeArrowhead2(const OdGePoint3d& tip, const OdGeVector3d& dir, OdDbEntityPtrArray& entities,
                                     const OdDbDimStyleTableRecord* record) const
{
  if (dimsd2(record)) return;
  makeArrowhead(tip, dir, entities, record, record->arrowBlockId(1));
}

// The line is only created and not yet added to any list; that is left to the caller.
OdDbLinePtr OdDimRecomputor::newLine(const OdGePoint3d& start, const OdGePoint3d& end, const OdCmColor& color,
                                     OdInt16 lineWeight, const OdDbObjectId& linetype) const
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setColor(color);
  line->setLineWeight(lineWeight);
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->setLinetype(linetype);
  line->setLinetypeScale(m_dLinetypeScale);
  return line;
}

void OdDimRecomputor::addDimLine(const OdGePoint3d& start, const OdGePoint3d& end, OdDbEntityPtrArray& entities,
                                 const OdDbDimStyleTableRecord* record) const
{
  entities.append(OdDbEntityPtr(newLine(start, end, dimclrd(record), OdInt16(dimlwd(record)), m_dimltype)));
}

void OdDimRecomputor::addFrameLine(const OdGePoint3d& start, const OdGePoint3d& end, OdDbEntityPtrArray& entities,
                                   const OdDbDimStyleTableRecord* record) const
{
  addDimLine(start, end, entities, record);
  // A frame shares the colour and weight of the dimension line but not DIMLTYPE: it takes the
  // dimension's own linetype. This relies on addDimLine having just appended the line.
  entities.last()->setLinetype(m_linetypeId);
}

// The line starts one arrow size in from the arrow end, leaving room for the arrowhead. The two
// ends must differ, since the direction comes from them.
void OdDimRecomputor::makeDimLineSegment(const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd,
                                         OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record) const
{
  const double asz = dimasz(record), dle = dimdle(record);
  const OdGeVector3d u = (farEnd - arrowEnd).normal();
  OdGePoint3d s = arrowEnd;
  // Moving out by asz + dle and then in by asz leaves the start DIMDLE beyond the end: with 0.18
  // and 0.1 it is 0.1 past it. With DIMSAH on, dimLineHalf has already moved the end, so the test
  // for DIMSAH off keeps the shift from being applied twice.
  if (!dimsah(record) && isTickArrowhead(dimblk(record))) s -= u * (asz + dle);
  s += u * asz;
  addDimLine(s, farEnd, entities, record);
}

void OdDimRecomputor::makeDimLine(const OdGePoint3d& end1, const OdGePoint3d& end2, OdDbEntityPtrArray& entities,
                                  const OdDbDimStyleTableRecord* record) const
{
  const double asz = dimasz(record), dle = dimdle(record);
  const OdGeVector3d u = (end1 - end2).normal();
  OdGePoint3d a = end2, b = end1;
  // With DIMSAH each end is judged by its own block, otherwise both by DIMBLK. Block 1 belongs to
  // end1, where b starts, and block 2 to end2, where a starts.
  const bool tick1 = dimsah(record) ? isTickArrowhead(dimblk1(record)) : isTickArrowhead(dimblk(record));
  const bool tick2 = dimsah(record) ? isTickArrowhead(dimblk2(record)) : isTickArrowhead(dimblk(record));
  if (tick1) b += u * (asz + dle);
  if (tick2) a -= u * (asz + dle);
  a += u * asz;
  b -= u * asz;
  addDimLine(a, b, entities, record);
}

// Where the half of the dimension line at one end starts: a tick of that end (with DIMSAH)
// moves the arrow end out first.
static void dimLineHalf(const OdDbObjectId& block, const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd,
                        const OdDbDimStyleTableRecord* record, OdGePoint3d& from)
{
  from = arrowEnd;
  if (OdDimRecomputor::dimsah(record) && OdDimRecomputor::isTickArrowhead(block))
    from -= (farEnd - arrowEnd).normal() * (OdDimRecomputor::dimasz(record) + OdDimRecomputor::dimdle(record));
}

void OdDimRecomputor::makeDimLine1(const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd,
                                   OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record) const
{
  // Equal ends give no direction for the segment, so nothing is drawn for this half.
  if (dimsd1(record) || farEnd.isEqualTo(arrowEnd)) return;
  OdGePoint3d q;
  dimLineHalf(dimblk1(record), farEnd, arrowEnd, record, q);
  makeDimLineSegment(farEnd, q, entities, record);
}

void OdDimRecomputor::makeDimLine2(const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd,
                                   OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record) const
{
  if (dimsd2(record) || farEnd.isEqualTo(arrowEnd)) return;
  OdGePoint3d q;
  dimLineHalf(dimblk2(record), farEnd, arrowEnd, record, q);
  makeDimLineSegment(farEnd, q, entities, record);
}

void OdDimRecomputor::initMText(OdDbMTextPtr& text, const OdDbDimStyleTableRecord* record) const
{
  text = OdDbMText::createObject();
  if (m_pDb) text->setDatabaseDefaults(m_pDb);
  OdDbObjectId styleId = dimtxsty(record);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(styleId.openObject().get());
  // A style that is missing or erased falls back to the database's first text style. If that fails
  // too, the text keeps the style it got from the defaults and DIMTXT gives the height.
  if (style.isNull() && m_pDb) {
    styleId = m_pDb->getFirstTextStyleId();
    style = OdDbTextStyleTableRecord::castFrom(styleId.openObject().get());
  }
  if (!style.isNull()) text->setTextStyle(styleId);
  // A width of zero turns word wrapping off, so the text breaks only at its own line breaks.
  text->setWidth(0.0);
  text->setColor(dimclrt(record));
  double height = dimtxt(record);
  // A fixed height in the text style overrides DIMTXT. It comes unscaled from the style and is
  // multiplied by DIMSCALE only when the dimension is built for a context.
  if (!style.isNull() && nonZero(style->textSize()))
    height = m_bHasContextData ? style->textSize() * record->dimscale() : style->textSize();
  if (height > 0) text->setTextHeight(height);
  // The location is therefore the centre of the text. The inspection row depends on this, as it
  // hands out centre points for its texts.
  text->setAttachment(OdDbMText::kMiddleCenter);
  text->setLineSpacingStyle(m_lineSpacingStyle == 2 ? 2 : 1);
  // A factor outside 0.25 to 4 is replaced by 1 and not by the nearest limit: 5 becomes 1, not 4.
  text->setLineSpacingFactor(m_dLineSpacingFactor < 0.25 || m_dLineSpacingFactor > 4 ? 1.0 : m_dLineSpacingFactor);
  text->setLineWeight(m_lineWeight);
  if (m_dimtfill != 0) {
    text->setBackgroundFill(true);
    // Bit 1 fills with the drawing background and bit 2 with the stored fill colour. The border
    // factor is 1.1 for a metric database and 1.25 otherwise, also when there is no database.
    text->setUseBackgroundColor((m_dimtfill & 1) != 0);
    text->setBackgroundScaleFactor(m_pDb && m_pDb->getMEASUREMENT() == 1 ? 1.1 : 1.25);
    if (m_dimtfill & 2) text->setBackgroundFillColor(m_dimtfillclr);
  }
}

// "%%O" and "%%U" (any case) become the MText codes that switch overline and underline on and
// off in turn; other "%%" sequences stay.
static OdString convertOverUnderline(const OdString& text)
{
  OdString out;
  bool over = false, under = false;
  const int n = text.getLength();
  for (int i = 0; i < n; ++i) {
    // The bound makes sure a third character exists, so a trailing "%%" is copied as it is.
    // "%%uAB%%u" becomes "\LAB\l"; a switch that is never repeated stays on to the end of the
    // text.
    if (text[i] == '%' && i + 2 < n && text[i + 1] == '%') {
      const OdChar c = text[i + 2];
      if (c == 'O' || c == 'o') {
        out += over ? OD_T("\\o") : OD_T("\\O");
        over = !over;
        // Two here and one from the loop step over the whole three-character code.
        i += 2;
        continue;
      }
      if (c == 'U' || c == 'u') {
        out += under ? OD_T("\\l") : OD_T("\\L");
        under = !under;
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void OdDimRecomputor::createDimText(OdDbMTextPtr& text, const OdDbDimStyleTableRecord* record) const
{
  // A text of a single blank suppresses the dimension text. The pointer is then left as the caller
  // passed it, so a caller that passes a null one gets no text, which the append methods accept.
  if (m_dimText == OD_T(" ")) return;
  initMText(text, record);
  text->setLocation(OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0));
  OdString contents;
  formatDimensionText(contents, record);
  text->setContents(convertOverUnderline(contents));
}

void OdDimRecomputor::createInspectionTexts(OdDbMTextPtr& label, OdDbMTextPtr& rate,
                                            const OdDbDimStyleTableRecord* record) const
{
  if (!m_bInspection) return;
  // The label and the rate are made only when their bit is set, otherwise their pointers stay
  // untouched. They get no location here, since appendInspectionTexts places them once the row is
  // laid out.
  if (m_inspectionFrame & 0x10) {
    initMText(label, record);
    label->setContents(m_inspectionLabel);
  }
  if (m_inspectionFrame & 0x20) {
    initMText(rate, record);
    rate->setContents(m_inspectionRate);
  }
}

// The extents of the text laid along the X axis at its own location.
static OdGeExtents3d horizontalExtents(OdDbMText* text)
{
  const OdGeVector3d direction = text->direction();
  // Extents follow the coordinate axes, so a slanted text would give a box larger than itself. The
  // text is laid flat for the measurement and its direction put back afterwards, as the same
  // object goes into the block.
  text->setDirection(OdGeVector3d::kXAxis);
  OdGeExtents3d extents;
  text->getGeomExtents(extents);
  text->setDirection(direction);
  return extents;
}

void OdDimRecomputor::makeTextFrame(const OdDbDimStyleTableRecord* record, OdDbMText* text,
                                    OdDbEntityPtrArray& entities) const
{
  const double gap = dimgap(record);
  // A negative DIMGAP is the request for a frame, and its magnitude is the clearance: -0.09 draws
  // the box 0.09 outside the text on each side.
  if (!(gap < 0) || !text) return;
  const OdGeExtents3d extents = horizontalExtents(text);
  if (!extents.isValidExtents()) return;
  const double g = std::fabs(gap);
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  OdGePoint3d corners[4] = {OdGePoint3d(lo.x - g, lo.y - g, lo.z), OdGePoint3d(hi.x + g, lo.y - g, lo.z),
                            OdGePoint3d(hi.x + g, hi.y + g, lo.z), OdGePoint3d(lo.x - g, hi.y + g, lo.z)};
  const double angle = OdGeVector3d::kXAxis.angleTo(text->direction(), OdGeVector3d::kZAxis);
  // The box was measured flat, so its corners are turned about the text location, the point the
  // text itself turns about.
  for (OdGePoint3d& c : corners) c.rotateBy(angle, OdGeVector3d::kZAxis, text->location());
  for (int i = 0; i < 4; ++i) addFrameLine(corners[i], corners[(i + 1) % 4], entities, record);
}

// Lays the label, value and rate out as a level row about the engine's text point, then turns
// every point by the text angle about that centre. It also stores the three text centres in the
// engine, so it must run before appendInspectionTexts, even when no outline is drawn.
void OdDimRecomputor::makeInspectionFrame(OdRecomputorEngine& engine, const OdDbDimStyleTableRecord* record,
                                          OdDbEntityPtrArray& entities) const
{
  if (!m_bInspection) return;
  const double g = std::fabs(dimgap(record));
  const double width = engine.inspectionWidth();
  const OdGePoint3d centre = engine.m_textPoint;
  const double x0 = centre.x - width / 2;
  auto widthOf = [](const OdGeExtents3d& e) { return e.isValidExtents() ? e.maxPoint().x - e.minPoint().x : 0.0; };
  const double labelWidth = engine.m_bShowLabel ? widthOf(engine.m_labelExtents) : 0.0;
  const double valueWidth = widthOf(engine.m_textExtents);
  double x = x0;
  OdGePoint3d label(x0 + labelWidth / 2, centre.y, centre.z);
  // Neighbouring parts stand two gaps apart, with the dividing line in the middle. With x0 at 0, a
  // label 2 wide and a gap of 0.1, the label centre is at 1, the divider at 2.1 and the value
  // starts at 2.2.
  if (engine.m_bShowLabel) x = x0 + labelWidth + 2 * g;
  const double labelEnd = x0 + labelWidth;
  OdGePoint3d value(x + valueWidth / 2, centre.y, centre.z);
  const double valueEnd = x + valueWidth;
  // This point is worked out even without a rate, where the width is zero or unused. It has no
  // effect then, because a null rate text is skipped when the texts are appended.
  OdGePoint3d rate(valueEnd + 2 * g + widthOf(engine.m_rateExtents) / 2, centre.y, centre.z);
  const double angle = OdGeVector3d::kXAxis.angleTo(engine.m_textDirection, OdGeVector3d::kZAxis);
  for (OdGePoint3d* p : {&label, &value, &rate}) p->rotateBy(angle, OdGeVector3d::kZAxis, centre);
  engine.m_labelPoint = label;
  engine.m_textCenter = value;
  engine.m_ratePoint = rate;
  const int shape = m_inspectionFrame & 3;
  const double h = engine.textHeight(true);
  // Takes coordinates of the level row and does the turning itself, so the calls below must pass
  // unturned values.
  auto addLine = [&](double xa, double ya, double xb, double yb) {
    OdGePoint3d a(xa, ya, centre.z), b(xb, yb, centre.z);
    a.rotateBy(angle, OdGeVector3d::kZAxis, centre);
    b.rotateBy(angle, OdGeVector3d::kZAxis, centre);
    addFrameLine(a, b, entities, record);
  };
  const double xl = x0, xr = x0 + width, yb = centre.y - h / 2, yt = centre.y + h / 2;
  if (shape != 0) {
    addLine(xl, yt, xr, yt);
    addLine(xl, yb, xr, yb);
    if (engine.m_bShowLabel) addLine(labelEnd + g, yb, labelEnd + g, yt);
    if (engine.m_bShowRate) addLine(valueEnd + g, yb, valueEnd + g, yt);
    if (shape == 1) {
      // Round ends: half circles about the row's ends, turned with the text.
      auto addHalfCircle = [&](double x, double start) {
        OdGePoint3d at(x, centre.y, centre.z);
        at.rotateBy(angle, OdGeVector3d::kZAxis, centre);
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setColor(dimclrd(record));
        arc->setLineWeight(OdInt16(dimlwd(record)));
        arc->setCenter(at);
        arc->setRadius(h / 2);
        // For level text the left cap runs from pi/2 to 3 pi/2. The right cap runs from 3 pi/2 to
        // 5 pi/2, and the end is brought back by one turn to pi/2.
        double from = start + angle, to = start + kPi + angle;
        if (from > 2 * kPi) from -= 2 * kPi;
        if (to > 2 * kPi) to -= 2 * kPi;
        arc->setStartAngle(from);
        arc->setEndAngle(to);
        arc->setLinetype(m_linetypeId);
        arc->setLinetypeScale(m_dLinetypeScale);
        entities.append(OdDbEntityPtr(arc));
      };
      addHalfCircle(xl, kPi / 2);
      addHalfCircle(xr, 3 * kPi / 2);
    } else if (shape == 2) {
      // Each pointed end reaches half the row's height beyond it, so its sides slope at 45
      // degrees.
      addLine(xl, yt, xl - h / 2, centre.y);
      addLine(xl - h / 2, centre.y, xl, yb);
      addLine(xr, yt, xr + h / 2, centre.y);
      addLine(xr + h / 2, centre.y, xr, yb);
    }
  } else if (dimgap(record) < 0) {
    addLine(xl - g, yb, xr + g, yb);
    addLine(xr + g, yb, xr + g, yt);
    addLine(xr + g, yt, xl - g, yt);
    addLine(xl - g, yt, xl - g, yb);
  }
}

OdDbObjectId OdDimRecomputor::defpointsLayerId() const
{
  return m_pDb ? m_pDb->getLayerDefpointsId(true) : OdDbObjectId();
}

void OdDimRecomputor::horizontalAxes(OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  xAxis = OdGeVector3d::kXAxis;
  yAxis = OdGeVector3d::kYAxis;
  // The axes are turned against the horizontal rotation: with pi/2 the X axis becomes (0, -1) and
  // the Y axis (1, 0).
  xAxis.rotateBy(-m_dHorizontalRotation, OdGeVector3d::kZAxis);
  yAxis.rotateBy(-m_dHorizontalRotation, OdGeVector3d::kZAxis);
}

// The crossing of the segment with the vertical side at x from y0 to y1, when there is one.
static bool crossVertical(OdGePoint2d a, OdGePoint2d b, double x, double y0, double y1, double& y)
{
  if (a.x > b.x) std::swap(a, b);
  // A segment parallel to the side is turned away, which also protects the division below. For the
  // segment (0, 0) to (4, 2) and a side at x 1, the crossing is at y 0.5.
  if (x < a.x || x > b.x || std::fabs(b.x - a.x) <= 1e-10) return false;
  y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  return y >= y0 && y <= y1;
}

void OdDimRecomputor::intersectSegmentWithBox(const OdGePoint2d& start, const OdGePoint2d& end,
                                              const OdGeExtents3d& box, OdArray<OdGePoint2d>& points)
{
  auto add = [&points](const OdGePoint2d& p) {
    // A segment through a corner meets two sides at one point, which is kept once. Points already
    // in the array stay and are compared as well, since it is not cleared here.
    for (const OdGePoint2d& q : points)
      if (q.isEqualTo(p)) return;
    points.append(p);
  };
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  double t;
  for (double x : {lo.x, hi.x})
    if (crossVertical(start, end, x, lo.y, hi.y, t)) add(OdGePoint2d(x, t));
  // With x and y exchanged, the same test for vertical sides serves the bottom and top, and each
  // result is exchanged back when added.
  const OdGePoint2d s(start.y, start.x), e(end.y, end.x);
  for (double y : {lo.y, hi.y})
    if (crossVertical(s, e, y, lo.x, hi.x, t)) add(OdGePoint2d(t, y));
}

void OdDimRecomputor::addDefPoint(const OdGePoint3d& point, OdDbEntityPtrArray& entities) const
{
  OdDbPointPtr defpoint = OdDbPoint::createObject();
  defpoint->setPosition(point);
  // Colour index 0 is ByBlock, so the point takes the colour of the dimension that shows the
  // block.
  defpoint->setColorIndex(0);
  const OdDbObjectId layer = defpointsLayerId();
  if (!layer.isNull()) defpoint->setLayer(layer);
  entities.append(OdDbEntityPtr(defpoint));
}

void OdDimRecomputor::breakFirstX(OdString& text)
{
  const int at = text.find(OD_T("\\X"));
  // Turns "\X", which splits dimension text at the dimension line, into the paragraph break "\P":
  // "5\X6" becomes "5\P6". Only the first one changes, and a text without it is left alone.
  if (at >= 0) text.setAt(at + 1, 'P');
}

void OdDimRecomputor::appendInspectionTexts(const OdRecomputorEngine& engine, OdDbMText* text, OdDbMText* label,
                                            OdDbMText* rate, bool valueDirection, OdDbEntityPtrArray& entities) const
{
  if (text) {
    text->setLocation(engine.m_textCenter);
    // When the flag is false, the value keeps the direction its caller gave it; the label and the
    // rate take the engine's direction in either case.
    if (valueDirection) text->setDirection(engine.m_textDirection);
    entities.append(OdDbEntityPtr(text));
  }
  for (const auto& [extra, at] : {std::make_pair(label, engine.m_labelPoint), std::make_pair(rate, engine.m_ratePoint)}) {
    if (!extra) continue;
    extra->setLocation(at);
    extra->setDirection(engine.m_textDirection);
    entities.append(OdDbEntityPtr(extra));
  }
}

void OdDimRecomputor::addExtensionArc(const OdGePoint3d& center, double radius, double start, double end,
                                      OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record) const
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setLineWeight(OdInt16(dimlwe(record)));
  arc->setColor(dimclre(record));
  arc->setCenter(center);
  arc->setRadius(radius);
  // One turn is taken off an angle above 2 pi, so 7 becomes about 0.717. Callers may thus pass a
  // start plus a sweep directly.
  arc->setStartAngle(start > 2 * kPi ? start - 2 * kPi : start);
  arc->setEndAngle(end > 2 * kPi ? end - 2 * kPi : end);
  arc->setLinetype(m_dimltype);
  arc->setLinetypeScale(m_dLinetypeScale);
  entities.append(OdDbEntityPtr(arc));
}

// Without an inspection the text goes in where it already stands, and the point passed in is not
// used. With one, the whole row is centred on that point.
void OdDimRecomputor::appendDimTexts(OdRecomputorEngine& engine, const OdGePoint3d& at, OdDbMText* text,
                                     OdDbMText* label, OdDbMText* rate, const OdDbDimStyleTableRecord* record,
                                     OdDbEntityPtrArray& entities) const
{
  if (!m_bInspection) {
    if (!text) return;
    entities.append(OdDbEntityPtr(text));
    makeTextFrame(record, text, entities);
    return;
  }
  const OdGePoint3d point = engine.m_textPoint, center = engine.m_textCenter;
  // makeInspectionFrame reads its centre from the engine and overwrites the text centre, so both
  // are set for the call and restored afterwards. The label and rate points keep their new values.
  engine.m_textPoint = engine.m_textCenter = at;
  makeInspectionFrame(engine, record, entities);
  appendInspectionTexts(engine, text, label, rate, true, entities);
  engine.m_textPoint = point;
  engine.m_textCenter = center;
}

void OdDimRecomputor::passInspectionFrame(OdRecomputorEngine& engine) const
{
  // Splits the flags into label, rate and whether there is an outline of either shape: 0x21 passes
  // false, true, true.
  engine.setInspectionFrame((m_inspectionFrame & 0x10) != 0, (m_inspectionFrame & 0x20) != 0,
                            (m_inspectionFrame & 3) != 0);
}
