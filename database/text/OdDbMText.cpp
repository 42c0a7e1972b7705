// OdDbMText: run-time class, construction and the checked accessors of the fields.
#include "database/text/OdDbMText.h"
#include <cmath>
#include "database/text/OdDbMTextImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

// Gives a multiline text its checked getters and setters over the fields of its implementation
// object. Location, direction, rotation, width and attachment are routed: they read from the
// annotation scale record when the text has a current one, and write to the text, the record or
// both. The other fields belong to the text alone. Setters that affect the layout empty the
// fragment cache, which the drawing code fills again when it next needs the layout. A setter that
// refuses a value throws before anything is stored or cleared, so a failed call leaves the text as
// it was.
ODDB_DEFINE_MAP_CLASS(OdDbMText, OdDbMTextImpl)

OdDbMText::OdDbMText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbMText::~OdDbMText() = default;

namespace
{
// Widths and heights up to this size count as not set, and it is also the tolerance for comparing
// angles and scale factors.
const double kSmall = 1e-10;

// Write access with the cached layout cleared.
OdDbMTextImpl* layoutImpl(OdDbMText* text)
{
  // The drawing code lays the text out again when the cache is empty or the style's change counter
  // has moved, so a layout field changed through plain writeImpl would go on showing the old
  // layout.
  OdDbMTextImpl* impl = writeImpl(text);
  impl->m_fragmentCache.clear();
  return impl;
}

// Works on a copy and throws eInvalidInput when the vector has no usable direction, such as one of
// zero length.
OdGeVector3d normalised(const OdGeVector3d& v)
{
  OdGeVector3d unit = v;
  int status = 0;
  unit.normalize(odGeDefaultTolerance, status);
  if (status != 0) throw OdError(eInvalidInput);
  return unit;
}

// Rows of the attachment grid: 0 top, 1 middle, 2 bottom; columns 0 left, 1 centre, 2 right.
int rowOf(int attachment) { return (attachment - 1) / 3; }
// Attachment 6 gives row (6 - 1) / 3 = 1 and column (6 - 1) % 3 = 2, the middle right; row * 3 +
// column + 1 leads back to 6.
int columnOf(int attachment) { return (attachment - 1) % 3; }

// The geometry a routed getter answers from: the scale record's when there is one, else the
// text's own. The record is kept in holder while the answer is read.
const OdMTextRendererData& shownGeometry(const OdDbMText* text, OdDbMTextObjectContextDataPtr& holder)
{
  // The result refers into the text or into the record, not to a copy, so the caller's holder must
  // live until the field has been read.
  const OdDbMTextImpl* impl = readImpl(text);
  holder = odMTextScaleRecord(text);
  return holder.isNull() ? *impl : readImpl(holder.get())->m_textGeometry;
}

// A routed setting changes the text's own geometry (clearing its layout) when there is no
// scale record or the record is the default one, then the record's geometry when there is one.
template <class Change>
void changeGeometry(OdDbMText* text, Change change)
{
  // Write access to the text is demanded even when the change goes to the record alone.
  text->assertWriteEnabled();
  const OdDbMTextObjectContextDataPtr record = odMTextScaleRecord(text);
  if (record.isNull() || record->isDefaultContext()) change(*layoutImpl(text));
  // No cache is cleared for the record: its geometry is laid out into a temporary cache at each
  // use.
  if (!record.isNull()) change(writeImpl(record.get())->m_textGeometry);
}
}  // namespace

// Returns null when there is no current scale data and throws when that data is of another class
// than the multiline text's, so callers need to test for null only.
OdDbMTextObjectContextDataPtr odMTextScaleRecord(const OdDbMText* text)
{
  const OdDbObjectContextDataPtr current = odDbCurrentAnnotationContextData(text);
  if (current.isNull()) return OdDbMTextObjectContextDataPtr();
  OdDbMTextObjectContextDataPtr record = OdDbMTextObjectContextData::castFrom(current.get());
  if (record.isNull()) throw OdError(eNotThatKindOfClass);
  return record;
}

// Makes the record's placement the text's own, with the same limits on the values as the setters
// apply.
void odMTextTakeScaleGeometry(OdDbMText* text, const OdDbMTextObjectContextData* record)
{
  text->assertWriteEnabled();
  const OdMTextRendererData& from = readImpl(record)->m_textGeometry;
  // Normalised before layoutImpl, so a bad direction throws while the fields and the cached layout
  // are still untouched.
  const OdGeVector3d direction = normalised(from.m_xDirection);
  OdDbMTextImpl* impl = layoutImpl(text);
  impl->m_location = from.m_location;
  impl->m_xDirection = direction;
  impl->m_definedWidth = from.m_definedWidth > kSmall ? from.m_definedWidth : 0.0;
  impl->m_definedHeight = from.m_definedHeight > kSmall ? from.m_definedHeight : 0.0;
  // An attachment outside 1 to 9 is ignored and the old one stays; 10 would give row 3, past the
  // end of the table in verticalMode.
  if (from.m_attachment >= 1 && from.m_attachment <= 9) impl->m_attachment = from.m_attachment;
}

OdGePoint3d OdDbMText::location() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownGeometry(this, record).m_location;
}
void OdDbMText::setLocation(const OdGePoint3d& point)
{
  changeGeometry(this, [&](OdMTextRendererData& geometry) { geometry.m_location = point; });
}

// The normal is not routed: a layout made for a scale record takes its normal from the text too.
OdGeVector3d OdDbMText::normal() const { return readImpl(this)->m_normal; }
void OdDbMText::setNormal(const OdGeVector3d& normal)
{
  assertWriteEnabled();
  OdGeVector3d unit = normalised(normal);
  layoutImpl(this)->m_normal = unit;
}

OdGeVector3d OdDbMText::direction() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownGeometry(this, record).m_xDirection;
}
void OdDbMText::setDirection(const OdGeVector3d& direction)
{
  assertWriteEnabled();
  // Normalised once, ahead of the routing, so the text and the record get the same unit vector and
  // an invalid one reaches neither.
  const OdGeVector3d unit = normalised(direction);
  changeGeometry(this, [&](OdMTextRendererData& geometry) { geometry.m_xDirection = unit; });
}

// The angle of the direction in the plane of the text's normal, from 0 to 2 pi.
double OdDbMText::rotation() const
{
  OdGeVector3d inPlane = direction();
  inPlane.transformBy(OdGeMatrix3d::worldToPlane(readImpl(this)->m_normal));
  double angle = std::atan2(inPlane.y, inPlane.x);
  // atan2 answers from -pi to pi, so a direction of (0, -1, 0) with the normal along z gives -pi/2
  // and becomes 3 pi/2. The small margin keeps a rounding error just below zero from turning into
  // almost a full turn.
  if (angle < -kSmall) angle += 2.0 * M_PI;
  return angle;
}

void OdDbMText::setRotation(double angle)
{
  assertWriteEnabled();
  // The inverse of rotation(): the vector has unit length by construction and the change of plane
  // keeps it, so it needs no normalising.
  OdGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
  direction.transformBy(OdGeMatrix3d::planeToWorld(readImpl(this)->m_normal));
  changeGeometry(this, [&](OdMTextRendererData& geometry) { geometry.m_xDirection = direction; });
}

double OdDbMText::width() const
{
  OdDbMTextObjectContextDataPtr record;
  return shownGeometry(this, record).m_definedWidth;
}
void OdDbMText::setWidth(double width)
{
  // Negative widths and NaN fail the comparison as well and become 0, which means no defined
  // width: the box then takes the laid-out width.
  const double stored = width > kSmall ? width : 0.0;
  changeGeometry(this, [&](OdMTextRendererData& geometry) { geometry.m_definedWidth = stored; });
}

double OdDbMText::definedHeight() const { return readImpl(this)->m_definedHeight; }
void OdDbMText::setDefinedHeight(double height)
{
  writeImpl(this)->m_definedHeight = height > kSmall ? height : 0.0;
}

double OdDbMText::textHeight() const { return readImpl(this)->m_textHeight; }
void OdDbMText::setTextHeight(double height)
{
  assertWriteEnabled();
  // Written as a negation so that NaN is refused too.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  layoutImpl(this)->m_textHeight = height;
}

// A text read without its style (a DXF record without group 7) has the drawing's first style, as
// the save writes it.
OdDbObjectId OdDbMText::textStyle() const { return implOf(this)->textStyleId(); }
void OdDbMText::setTextStyle(const OdDbObjectId& styleId)
{
  // The cache has to be cleared here because the drawing code compares just the change counter of
  // the style record, and two styles can have the same count.
  OdDbMTextImpl* impl = layoutImpl(this);
  impl->m_textStyleId = styleId;
  // A text that has no database yet takes the one its style belongs to.
  if (!impl->database()) impl->setDatabase(styleId.database());
}

OdDbMText::AttachmentPoint OdDbMText::attachment() const
{
  OdDbMTextObjectContextDataPtr record;
  return AttachmentPoint(shownGeometry(this, record).m_attachment);
}
void OdDbMText::setAttachment(AttachmentPoint point)
{
  assertWriteEnabled();
  if (point < kTopLeft || point > kBottomRight) throw OdError(eInvalidInput);
  changeGeometry(this, [&](OdMTextRendererData& geometry) { geometry.m_attachment = OdUInt8(point); });
}

// Both mode pairs work on the text's own attachment and leave a scale record alone, unlike
// attachment() and setAttachment().
int OdDbMText::horizontalMode() const { return columnOf(readImpl(this)->m_attachment); }
void OdDbMText::setHorizontalMode(int mode)
{
  assertWriteEnabled();
  if (mode < 0 || mode > 2) throw OdError(eNotApplicable);
  OdDbMTextImpl* impl = layoutImpl(this);
  int row = rowOf(impl->m_attachment);
  // With attachment 6 and mode 0 the row is 1, so the result is 1 * 3 + 0 + 1 = 4, the middle
  // left.
  impl->m_attachment = OdUInt8(row * 3 + mode + 1);
}

int OdDbMText::verticalMode() const
{
  // Modes count upwards from the bottom while rows count downwards from the top, hence the
  // reversed table.
  static const int kModeOfRow[3] = {3, 2, 1};
  return kModeOfRow[rowOf(readImpl(this)->m_attachment)];
}
void OdDbMText::setVerticalMode(int mode)
{
  assertWriteEnabled();
  if (mode < 1 || mode > 3) throw OdError(eNotApplicable);
  OdDbMTextImpl* impl = layoutImpl(this);
  int column = columnOf(impl->m_attachment);
  // Mode 1 on attachment 2 keeps column 1 and gives (3 - 1) * 3 + 1 + 1 = 8, the bottom centre.
  impl->m_attachment = OdUInt8((3 - mode) * 3 + column + 1);
}

OdDbMText::FlowDirection OdDbMText::flowDirection() const
{
  return FlowDirection(readImpl(this)->m_flowDirection);
}
void OdDbMText::setFlowDirection(FlowDirection direction)
{
  assertWriteEnabled();
  // The accepted values have gaps between them, so a range check would let 2 and 4 through.
  if (direction != kLtoR && direction != kTtoB && direction != kByStyle) throw OdError(eInvalidInput);
  layoutImpl(this)->m_flowDirection = OdUInt8(direction);
}

int OdDbMText::lineSpacingStyle() const { return readImpl(this)->m_lineSpacingStyle; }
void OdDbMText::setLineSpacingStyle(int style)
{
  assertWriteEnabled();
  if (style != 1 && style != 2) throw OdError(eInvalidInput);
  layoutImpl(this)->m_lineSpacingStyle = OdInt16(style);
}

double OdDbMText::lineSpacingFactor() const { return readImpl(this)->m_lineSpacingFactor; }
void OdDbMText::setLineSpacingFactor(double factor)
{
  assertWriteEnabled();
  if (!(factor >= 0.25 && factor <= 4.0)) throw OdError(eInvalidInput);
  layoutImpl(this)->m_lineSpacingFactor = factor;
}

OdString OdDbMText::contents() const { return readImpl(this)->m_contents; }
int OdDbMText::setContents(const OdString& text)
{
  OdDbMTextImpl* impl = layoutImpl(this);
  // While a "TEXT" field exists the layout shows the field's value in place of the stored
  // contents, so the field has to go for the new text to appear.
  if (hasFields() && !getFieldId(OD_T("TEXT")).isNull()) removeField(OdString(OD_T("TEXT")));
  impl->m_contents = text;
  return impl->m_contents.getLength();
}

bool OdDbMText::backgroundFillOn() const { return (readImpl(this)->m_background.flags & 1) != 0; }
void OdDbMText::setBackgroundFill(bool on)
{
  // Background settings leave the cached layout alone, since the background is worked out from the
  // finished layout at each draw. In the flags, bit 1 turns the fill on and bit 2 selects the
  // background colour.
  MTextBackground& background = writeImpl(this)->m_background;
  if (!on) {
    background.flags &= OdUInt8(~1u);
    return;
  }
  background.flags |= 1;
  // The colour method is tested before the next line replaces the colour, so bit 2 follows the
  // previous colour. A caller with a colour of its own sets it after turning the fill on.
  if (background.color.colorMethod() == 0xC8) background.flags |= 2;
  background.color.setRGB(200, 200, 200);
}

OdCmColor OdDbMText::backgroundFillColor() const { return readImpl(this)->m_background.color; }
void OdDbMText::setBackgroundFillColor(const OdCmColor& color)
{
  MTextBackground& background = writeImpl(this)->m_background;
  background.color = color;
  // Setting a colour also turns the fill on; the colour method decides bit 2, so flags of 2 become
  // 3 or 1.
  if (color.colorMethod() == 0xC8) background.flags |= 3;
  else background.flags = OdUInt8((background.flags & ~2u) | 1u);
}

bool OdDbMText::useBackgroundColorOn() const { return (readImpl(this)->m_background.flags & 2) != 0; }
void OdDbMText::setUseBackgroundColor(bool on)
{
  MTextBackground& background = writeImpl(this)->m_background;
  // Bit 2 alone draws nothing: the background is skipped while bit 1 is off.
  if (on) background.flags |= 2;
  else background.flags &= OdUInt8(~2u);
}

double OdDbMText::backgroundScaleFactor() const { return readImpl(this)->m_background.scaleFactor; }
void OdDbMText::setBackgroundScaleFactor(double factor)
{
  assertWriteEnabled();
  bool accepted = factor >= 1.0 && factor <= 5.0;
  // The negative values are markers that the drawing code turns into a factor of 1.1 or 1.25 with
  // extra room at the left or top. It compares them with the same tolerance, so a value accepted
  // here is recognised there.
  for (double special : {-1.1, -2.2, -1.25, -2.5})
    if (std::fabs(factor - special) <= kSmall) accepted = true;
  if (!accepted) throw OdError(eInvalidInput);
  writeImpl(this)->m_background.scaleFactor = factor;
}

OdInt32 OdDbMText::backgroundTransparency() const { return readImpl(this)->m_background.transparency; }
void OdDbMText::setBackgroundTransparency(OdInt32 transparency)
{
  writeImpl(this)->m_background.transparency = transparency;
}

// Letter case matters in these codes: a capital O or L starts a line and the small letter ends it,
// while a capital P breaks the paragraph and a small p introduces its properties.
OdString OdDbMText::nonBreakSpace() { return OD_T("\\~"); }
OdString OdDbMText::overlineOn() { return OD_T("\\O"); }
OdString OdDbMText::overlineOff() { return OD_T("\\o"); }
OdString OdDbMText::underlineOn() { return OD_T("\\L"); }
OdString OdDbMText::underlineOff() { return OD_T("\\l"); }
OdString OdDbMText::colorChange() { return OD_T("\\C"); }
OdString OdDbMText::fontChange() { return OD_T("\\F"); }
OdString OdDbMText::heightChange() { return OD_T("\\H"); }
OdString OdDbMText::widthChange() { return OD_T("\\W"); }
OdString OdDbMText::obliqueChange() { return OD_T("\\Q"); }
OdString OdDbMText::trackChange() { return OD_T("\\T"); }
OdString OdDbMText::paragraphProperties() { return OD_T("\\p"); }
OdString OdDbMText::paragraphBreak() { return OD_T("\\P"); }
OdString OdDbMText::stackStart() { return OD_T("\\S"); }
OdString OdDbMText::alignChange() { return OD_T("\\A"); }
OdString OdDbMText::blockBegin() { return OD_T("{"); }
OdString OdDbMText::blockEnd() { return OD_T("}"); }
