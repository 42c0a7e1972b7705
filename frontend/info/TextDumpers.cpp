// The dumps of texts, attributes, block references, multiple inserts and MTexts.
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/filters/OdDbIndex.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
// Bounding points 0 to 3; a shorter array raises the array's index error.
void dumpBoundingPoints(const OdGePoint3dArray& points, FILE* report)
{
  // The labels are matched to the points by index, left before right and top before bottom: index
  // 2 is the bottom left, so the order is not that of a walk around the box.
  static const char16_t* const kLabels[] = {u"TL Bounding Point", u"TR Bounding Point", u"BL Bounding Point",
                                            u"BR Bounding Point"};
  // at() checks each index as it is used, so lines before a missing point are already written:
  // with two points the "TL" and "TR" lines appear and at(2) raises.
  for (unsigned i = 0; i < 4; ++i) writeReportKey(kLabels[i], infoPoint(points.at(i)), report);
}

// Shared by single texts and attributes. It ends with the common entity data, so a caller writes
// its own lines before this call and adds no entity data after it.
void dumpTextData(const OdDbText* text, FILE* report)
{
  writeReportKey(u"Text String", infoString(text->textString()), report);
  writeReportKey(u"Text Position", infoPoint(text->position()), report);
  writeReportKey(u"Default Alignment", infoBool(text->isDefaultAlignment()), report);
  writeReportKey(u"Alignment Point", infoPoint(text->alignmentPoint()), report);
  writeReportKey(u"Height", infoReal(text->height()), report);
  writeReportKey(u"Rotation", infoAngle(text->rotation()), report);
  writeReportKey(u"Horizontal Mode", infoEnum(kInfoTextHorzMode, int(text->horizontalMode())), report);
  writeReportKey(u"Vertical Mode", infoEnum(kInfoTextVertMode, int(text->verticalMode())), report);
  writeReportKey(u"Mirrored in X", infoBool(text->isMirroredInX()), report);
  writeReportKey(u"Mirrored in Y", infoBool(text->isMirroredInY()), report);
  writeReportKey(u"Oblique", infoAngle(text->oblique()), report);
  writeReportKey(u"Text Style", infoObjectName(text->textStyle()), report);
  writeReportKey(u"Width Factor", infoReal(text->widthFactor()), report);
  // The array is filled by the text and passed on as it is; dumpBoundingPoints needs at least four
  // points in it, or the dump ends there with the index error.
  OdGePoint3dArray points;
  text->getBoundingPoints(points);
  dumpBoundingPoints(points, report);
  writeReportKey(u"Normal", infoVector(text->normal()), report);
  writeReportKey(u"Thickness", infoReal(text->thickness()), report);
  dumpEntityData(text, report);
}

// Writes one attribute inside its block reference's section. It has no section line of its own:
// the line with the class name as key and the index as value marks where the attribute starts,
// followed by its handle, its flags and then the full text dump.
void dumpAttribute(const OdDbAttribute* attribute, int index, FILE* report)
{
  writeReportKey(infoClass(attribute->isA()), infoInt(index), report);
  writeReportKey(u"Handle", infoHandle(attribute->objectId().getHandle()), report);
  writeReportKey(u"Tag", infoString(attribute->tag()), report);
  writeReportKey(u"Field Length", infoInt(attribute->fieldLength()), report);
  writeReportKey(u"Invisible", infoBool(attribute->isInvisible()), report);
  writeReportKey(u"Preset", infoBool(attribute->isPreset()), report);
  writeReportKey(u"Verifiable", infoBool(attribute->isVerifiable()), report);
  writeReportKey(u"Locked in Position", infoBool(attribute->isPositionLocked()), report);
  writeReportKey(u"Constant", infoBool(attribute->isConstant()), report);
  dumpTextData(attribute, report);
}

// Common body of the block reference and multiple insert dumps. The reference's entity data is
// written before the attributes, because each attribute brings a block of entity data of its own
// and the two would otherwise be hard to tell apart.
void dumpBlockReferenceData(const OdDbBlockReference* reference, FILE* report)
{
  writeReportKey(u"Position", infoPoint(reference->position()), report);
  writeReportKey(u"Rotation", infoAngle(reference->rotation()), report);
  const OdGeScale3d scale = reference->scaleFactors();
  // The factors are put into a point just to get the three-part point text: factors of 2, 2 and 1
  // are formatted as the point with those coordinates.
  writeReportKey(u"Scale Factors", infoPoint(OdGePoint3d(scale.sx, scale.sy, scale.sz)), report);
  writeReportKey(u"Normal", infoVector(reference->normal()), report);
  dumpEntityData(reference, report);
  int index = 0;
  // The index advances in the loop header together with the iterator, so it also counts entries
  // that are skipped: if the second of three attributes gives no entity, the other two are
  // reported as 0 and 2.
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step(), ++index) {
    OdDbEntityPtr entity = it->entity();
    // An entry without an entity is passed over, and the loop's own step still runs, so the
    // iteration moves on.
    if (entity.isNull()) continue;
    dumpAttribute(infoCast<OdDbAttribute>(entity.get()).get(), index, report);
  }
}

// The block's name; a block that does not open gives no line, unless it must open.
void dumpBlockName(const OdDbBlockReference* reference, bool mustOpen, FILE* report)
{
  // Both kinds of opening are for reading. With mustOpen set, a failure leaves through the
  // exception and the caller's remaining lines are not written; without it, a null object comes
  // back and only the name is missing.
  const OdDbObjectId id = reference->blockTableRecord();
  OdDbObjectPtr object = mustOpen ? id.openObjectOrThrow(OdDbObject::kForRead) : id.openObject(OdDbObject::kForRead);
  if (object.isNull()) return;
  writeReportKey(u"Name", infoString(infoCast<OdDbBlockTableRecord>(object.get())->getName()), report);
}
// The reference's clip: the spatial filter under "ACAD_FILTER" in its extension dictionary, with
// its own header line, its definition and its points; nothing without one.
void dumpClipFilter(const OdDbBlockReference* reference, FILE* report)
{
  OdSmartPtr<OdDbFilter> found = odDbGetFilterByClass(reference, OdDbSpatialFilter::desc());
  if (found.isNull()) return;
  // The lookup returns the base filter type, so the cast is needed to reach the clip query.
  OdDbSpatialFilterPtr filter = infoCast<OdDbSpatialFilter>(found.get());
  // Marks the start of the filter's keys. It matters for reading the report, since "Normal" below
  // repeats a key that the block reference has already written.
  writeReportKey(infoClass(filter->isA()), infoHandle(filter->objectId().getHandle()), report);
  OdGePoint2dArray points;
  OdGeVector3d normal;
  double elevation = 0.0, front = 0.0, back = 0.0;
  bool enabled = false;
  // Fills all six values by reference in one call; they are written whether or not the clip is
  // enabled, and the "Enabled" line tells which.
  filter->queryClip(points, normal, elevation, front, back, enabled);
  writeReportKey(u"Normal", infoVector(normal), report);
  writeReportKey(u"Elevation", infoReal(elevation), report);
  writeReportKey(u"Front Clip Distance", infoReal(front), report);
  writeReportKey(u"Back Clip Distance", infoReal(back), report);
  writeReportKey(u"Enabled", infoBool(enabled), report);
  for (unsigned i = 0; i < points.size(); ++i)
    writeReportKey(infoFormat("Clip point %d", int(i)), infoPoint2d(points[i]), report);
}
}  // namespace

void OdDbText_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbTextPtr text = infoCast<OdDbText>(entity);
  dumpEntityHeader(entity, report);
  dumpTextData(text.get(), report);
}

// The order is name, reference data with its attributes, then the clip filter, so the filter's
// lines follow the last attribute. A block that does not open costs only the "Name" line here.
void OdDbBlockReference_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbBlockReferencePtr reference = infoCast<OdDbBlockReference>(entity);
  dumpEntityHeader(entity, report);
  dumpBlockName(reference.get(), false, report);
  dumpBlockReferenceData(reference.get(), report);
  dumpClipFilter(reference.get(), report);
}

// Differs from a plain block reference in that the block must open: if it does not, the error
// leaves after the header. The row and column lines come between the name and the shared reference
// data.
void OdDbMInsertBlock_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbMInsertBlockPtr insert = infoCast<OdDbMInsertBlock>(entity);
  dumpEntityHeader(entity, report);
  dumpBlockName(insert.get(), true, report);
  writeReportKey(u"Rows", infoInt(insert->rowCount()), report);
  writeReportKey(u"Columns", infoInt(insert->columnCount()), report);
  writeReportKey(u"Row Spacing", infoReal(insert->rowSpacing()), report);
  writeReportKey(u"Column Spacing", infoReal(insert->columnSpacing()), report);
  dumpBlockReferenceData(insert.get(), report);
}

// Writes the text's format, its bounding points and then a group of lines for each paragraph
// indent. The points must number at least four, as for a single text, or the paragraphs and the
// entity data are not reached.
void OdDbMText_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbMTextPtr mtext = infoCast<OdDbMText>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Contents", infoString(mtext->contents()), report);
  writeReportKey(u"Location", infoPoint(mtext->location()), report);
  writeReportKey(u"Height", infoReal(mtext->textHeight()), report);
  writeReportKey(u"Rotation", infoAngle(mtext->rotation()), report);
  writeReportKey(u"Text Style", infoObjectName(mtext->textStyle()), report);
  writeReportKey(u"Attachment", infoEnum(kInfoAttachment, int(mtext->attachment())), report);
  // The colour, scale factor and transparency lines that follow are written even when the fill is
  // off, so this flag has to be read along with them.
  writeReportKey(u"Background Fill On", infoBool(mtext->backgroundFillOn()), report);
  writeReportKey(u"Background Fill Color", infoColor(mtext->backgroundFillColor()), report);
  writeReportKey(u"Background Scale Factor", infoReal(mtext->backgroundScaleFactor()), report);
  // The method sits in the top byte of the transparency value. The shift is done on an unsigned
  // value so that the high bits fill with zeros: 0x020000FF gives 2, and 0xC0000000 gives 192, not
  // a negative number.
  writeReportKey(u"Background Transparency Method",
                 infoInt(int(OdUInt32(mtext->backgroundTransparency()) >> 24)), report);
  writeReportKey(u"X-Direction", infoVector(mtext->direction()), report);
  writeReportKey(u"Flow Direction", infoEnum(kInfoFlowDirection, int(mtext->flowDirection())), report);
  writeReportKey(u"Horizontal Mode", infoEnum(kInfoTextHorzMode, mtext->horizontalMode()), report);
  writeReportKey(u"Vertical Mode", infoEnum(kInfoTextVertMode, mtext->verticalMode()), report);
  writeReportKey(u"Width", infoReal(mtext->width()), report);
  writeReportKey(u"Actual Height", infoReal(mtext->actualHeight()), report);
  writeReportKey(u"Actual Width", infoReal(mtext->actualWidth()), report);
  OdGePoint3dArray points;
  mtext->getBoundingPoints(points);
  dumpBoundingPoints(points, report);
  writeReportKey(u"Normal", infoVector(mtext->normal()), report);
  OdArray<OdDbMTextIndent> indents;
  mtext->getParagraphsIndent(indents);
  for (unsigned i = 0; i < indents.length(); ++i) {
    // Carries the paragraph's index and opens its group; the keys below it repeat for each
    // paragraph without a number of their own.
    writeReportKey(u"Indent", infoInt(int(i)), report);
    writeReportKey(u"First Line", infoReal(indents[i].firstLineIndent), report);
    writeReportKey(u"Paragraph", infoReal(indents[i].paragraphIndent), report);
    // Built anew for each paragraph, with a separator before each tab except the first. A
    // paragraph without tabs leaves the text empty, and the writer then gives it no "Tabs" line.
    OdString tabs;
    for (unsigned t = 0; t < indents[i].tabs.length(); ++t) {
      if (t) tabs += OdString(u", ");
      tabs += infoReal(indents[i].tabs[t]);
    }
    writeReportKey(u"Tabs", tabs, report);
  }
  dumpEntityData(entity, report);
}
