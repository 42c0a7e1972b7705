// The dumps of tables, arc-aligned texts, multilines, raster images, wipeouts and OLE frames.
#include "database/entities/OdDbArcAlignedText.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/raster/OdDbWipeout.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableStyle.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
// Reals joined by ", ".
OdString joinedReals(const OdArray<double>& values)
{
  // An empty array gives an empty text, and writeReportLine writes no key line for an empty value,
  // so a caller can pass empty arrays without a check of its own.
  OdString text;
  for (unsigned i = 0; i < values.length(); ++i) {
    // The separator goes before each value except the first, so three values get two separators
    // and none is left at the end.
    if (i) text += OdString(u", ");
    text += infoReal(values[i]);
  }
  return text;
}

// Adds the lines of the image's definition, a separate object reached by id, in the middle of the
// image's own lines. The smart pointers keep the definition referenced until its last line is
// written.
void dumpRasterImageDef(const OdDbRasterImage* image, FILE* report)
{
  OdDbObjectPtr object = image->definitionId().openObject(OdDbObject::kForRead);
  // A definition that does not open leaves out this whole group of lines; the image's dump then
  // goes on with the common entity data.
  if (object.isNull()) return;
  OdSmartPtr<OdDbRasterImageDef> definition = infoCast<OdDbRasterImageDef>(object.get());
  // The class name is the key and the handle the value. This is a key line, not a section line, so
  // the definition stays inside the image's section and this line marks where its keys begin.
  writeReportKey(infoClass(definition->isA()), infoHandle(definition->objectId().getHandle()), report);
  writeReportKey(u"Source Filename", shortenPath(definition->sourcePath(), 40), report);
  writeReportKey(u"Loaded", infoBool(definition->imageLoaded()), report);
  writeReportKey(u"mm per Pixel", infoVector2d(definition->pixelSize()), report);
  writeReportKey(u"Loaded", infoBool(definition->imageLoaded()), report);
  writeReportKey(u"Resolution Units", infoEnum(kInfoResolutionUnits, definition->resolutionUnit()), report);
  writeReportKey(u"Size", infoVector2d(definition->sizeInPixels()), report);
}

// Common body of the raster image and wipeout dumps. The caller writes the header first; the
// common entity data is written at the end of this function, so a caller that wrote it too would
// repeat it.
void dumpImageData(const OdDbRasterImage* image, FILE* report)
{
  writeReportKey(u"Brightness", infoInt(image->brightness()), report);
  writeReportKey(u"Clipped", infoBool(image->clipEnabled()), report);
  writeReportKey(u"Contrast", infoInt(image->contrast()), report);
  writeReportKey(u"Fade", infoInt(image->fade()), report);
  // The display flags are read one by one and reported apart from the clip state: "Clipped" above
  // comes from clipEnabled(), "kClip" from the flag, and each is written as the image answers it.
  writeReportKey(u"kClip", infoBool(image->hasDisplayFlag(OdDbRasterImage::kClip)), report);
  writeReportKey(u"kShow", infoBool(image->hasDisplayFlag(OdDbRasterImage::kShow)), report);
  writeReportKey(u"kShowUnAligned", infoBool(image->hasDisplayFlag(OdDbRasterImage::kShowUnAligned)), report);
  writeReportKey(u"kTransparent", infoBool(image->hasDisplayFlag(OdDbRasterImage::kTransparent)), report);
  writeReportKey(u"Scale", infoVector2d(image->scale()), report);
  // Without clipping neither the boundary type nor its points appear, so a missing type line goes
  // with a "Clipped" line that says false.
  if (image->clipEnabled()) {
    const int kind = image->clipBoundaryKind();
    writeReportKey(u"Clip Boundary Type", infoEnum(kInfoClipBoundaryType, kind), report);
    // Kind 0 gets its type line but no points. For other kinds the points are numbered from zero:
    // a boundary of four gives "Clip Point 0" to "Clip Point 3".
    if (kind != 0) {
      // Bound by reference, so the array is used under the image's own lifetime; the image must
      // not be changed while the loop runs.
      const OdArray<OdGePoint2d>& boundary = image->clipBoundary();
      for (unsigned i = 0; i < boundary.length(); ++i)
        writeReportKey(infoFormat("Clip Point %d", int(i)), infoPoint2d(boundary[i]), report);
    }
  }
  // The frame is asked for whether or not clipping is on. Its vertices are 3D points, whereas the
  // clip points above are 2D, hence the different point texts.
  OdArray<OdGePoint3d> frame;
  image->frameVertices(frame);
  for (unsigned i = 0; i < frame.length(); ++i)
    writeReportKey(infoFormat("Frame Vertex %d", int(i)), infoPoint(frame[i]), report);
  // One placement() call fills the origin and both vectors, so the three lines describe the same
  // state of the image.
  OdGePoint3d origin;
  OdGeVector3d u, v;
  image->placement(origin, u, v);
  writeReportKey(u"Origin", infoPoint(origin), report);
  writeReportKey(u"uVector", infoVector(u), report);
  writeReportKey(u"vVector", infoVector(v), report);
  // The definition's lines come before the common entity data, which closes the dump as it does
  // for the other entities here.
  dumpRasterImageDef(image, report);
  dumpEntityData(image, report);
}
}  // namespace

// Follows the order used by the dumps in this file: cast to the concrete class, header line, the
// class's own keys, then the common entity data. The header and the entity data take the base
// pointer, the keys between them the typed one.
void OdDbTable_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbTablePtr table = infoCast<OdDbTable>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Position", infoPoint(table->position()), report);
  writeReportKey(u"X-Direction", infoVector(table->direction()), report);
  writeReportKey(u"Normal", infoVector(table->normal()), report);
  // The conversion to int drops any fraction, so a height of 12.75 is reported as 12; the width on
  // the next line is treated the same way.
  writeReportKey(u"Height", infoInt(int(table->height())), report);
  writeReportKey(u"Width", infoInt(int(table->width())), report);
  writeReportKey(u"Rows", infoInt(int(table->numRows())), report);
  writeReportKey(u"Columns", infoInt(int(table->numColumns())), report);
  OdDbObjectPtr style = table->tableStyle().openObject(OdDbObject::kForRead);
  // A style that does not open is reported as "Null" instead of being passed over, so the key is
  // still there. The name is read only on the branch where the object did open.
  writeReportKey(u"Table Style", style.isNull() ? OdString(u"Null") : infoCast<OdDbTableStyle>(style.get())->name(),
                 report);
  dumpEntityData(entity, report);
}

// Reports the text's geometry, its placement along the arc and its font. The values are taken from
// the text itself; the arc it belongs to is named by handle and not opened.
void OdDbArcAlignedText_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbArcAlignedTextPtr text = infoCast<OdDbArcAlignedText>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Center", infoPoint(text->center()), report);
  writeReportKey(u"Radius", infoReal(text->radius()), report);
  writeReportKey(u"Start Angle", infoAngle(text->startAngle()), report);
  writeReportKey(u"End Angle", infoAngle(text->endAngle()), report);
  writeReportKey(u"Normal", infoVector(text->normal()), report);
  // A null id is written as "Null", so a text with no arc can be told from one whose arc is named.
  // The handle comes straight from the id, so the arc need not open for this line.
  writeReportKey(u"Associated Arc",
                 text->arcId().isNull() ? OdString(u"Null") : infoHandle(text->arcId().getHandle()), report);
  writeReportKey(u"Text String", infoString(text->textString()), report);
  writeReportKey(u"Alignment", infoEnum(kInfoArcTextAlignment, text->alignment()), report);
  writeReportKey(u"Character Spacing", infoReal(text->charSpacing()), report);
  writeReportKey(u"Reversed Char Order", infoBool(text->isReversedCharOrder()), report);
  writeReportKey(u"Offset from Arc", infoReal(text->offsetFromArc()), report);
  writeReportKey(u"Left Offset", infoReal(text->leftOffset()), report);
  writeReportKey(u"Right Offset", infoReal(text->rightOffset()), report);
  writeReportKey(u"Text Position", infoInt(text->textPosition()), report);
  writeReportKey(u"Text Direction", infoInt(text->textDirection()), report);
  writeReportKey(u"Text Style", infoObjectName(text->textStyle()), report);
  writeReportKey(u"Text Height", infoReal(text->textSize()), report);
  writeReportKey(u"Width Factor", infoReal(text->widthFactor()), report);
  writeReportKey(u"SHX font", infoBool(text->isShxFont()), report);
  writeReportKey(u"Filename", shortenPath(text->fileName(), 40), report);
  writeReportKey(u"BigFont Filename", shortenPath(text->bigFontFileName(), 40), report);
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  // One call fills all five font values by reference, which is why they are declared together, the
  // numbers and flags with starting values, and written afterwards.
  text->font(typeface, bold, italic, charset, pitchAndFamily);
  writeReportKey(u"Typeface", infoString(typeface), report);
  writeReportKey(u"Character Set", infoInt(charset), report);
  writeReportKey(u"Bold", infoBool(bold), report);
  writeReportKey(u"Italic", infoBool(italic), report);
  // Pitch and family are packed into one integer, so it is written in hexadecimal, where the
  // packed parts are easier to tell apart than in a decimal number.
  writeReportKey(u"Font Pitch and Family", infoHex(pitchAndFamily), report);
  dumpEntityData(entity, report);
}

// Writes the multiline's settings, then a group of lines for each vertex. The keys "Segment" and
// "Vertex" repeat from group to group, so a reader has to go by the order of the lines, not by the
// key alone.
void OdDbMline_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbMlinePtr mline = infoCast<OdDbMline>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Style", infoObjectName(mline->styleId()), report);
  writeReportKey(u"Closed", infoBool(mline->isClosed()), report);
  writeReportKey(u"Scale", infoReal(mline->scale()), report);
  writeReportKey(u"Suppress Start Caps", infoBool(mline->startCapsSuppressed()), report);
  writeReportKey(u"Suppress End Caps", infoBool(mline->endCapsSuppressed()), report);
  writeReportKey(u"Normal", infoVector(mline->normal()), report);
  for (int i = 0; i < mline->vertexCount(); ++i) {
    // Declared inside the loop, so each vertex starts with an empty array and cannot show elements
    // left from the vertex before.
    MlineElementParamsArray params;
    mline->elementParams(i, params);
    writeReportKey(u"Segment", infoInt(i), report);
    writeReportKey(u"Vertex", infoPoint(mline->vertexPoint(i)), report);
    for (unsigned j = 0; j < params.length(); ++j) {
      // The number in the key is the element's place in this vertex's array and starts again at 0
      // for the next vertex. An element with two segment parameters and no fill parameters gives a
      // "SegParams" line and no "FillParams" line, because the empty text is dropped by the
      // writer.
      writeReportKey(infoFormat("SegParams %d", int(j)), joinedReals(params[j].m_segmentParams), report);
      writeReportKey(infoFormat("FillParams %d", int(j)), joinedReals(params[j].m_areaFillParams), report);
    }
  }
  dumpEntityData(entity, report);
}

void OdDbRasterImage_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbRasterImagePtr image = infoCast<OdDbRasterImage>(entity);
  dumpEntityHeader(entity, report);
  // This is the image's own size, under a different key from the "Size" that its definition
  // writes, so it is reported even when the definition does not open.
  writeReportKey(u"Image size", infoVector2d(image->sizeInPixels()), report);
  dumpImageData(image.get(), report);
}

// Takes the same path as a raster image, clip, frame and definition included, but without the
// "Image size" line.
void OdDbWipeout_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbWipeoutPtr wipeout = infoCast<OdDbWipeout>(entity);
  dumpEntityHeader(entity, report);
  dumpImageData(wipeout.get(), report);
}

void OdDbOle2Frame_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbOle2FramePtr frame = infoCast<OdDbOle2Frame>(entity);
  dumpEntityHeader(entity, report);
  OdGePoint3d corners[4];
  // position() fills all four corners at once; the labels below are matched to them by index.
  // Their order has to follow the order of that array: index 2 is written as "Upper Left", so the
  // corners do not run around the outline.
  frame->position(corners);
  static const char16_t* const kCorners[] = {u"Lower Left", u"Lower Right", u"Upper Left", u"Upper Right"};
  for (int i = 0; i < 4; ++i) writeReportKey(kCorners[i], infoPoint(corners[i]), report);
  writeReportKey(u"Type", infoEnum(kInfoOleType, frame->type()), report);
  writeReportKey(u"User Type", infoString(frame->userType()), report);
  // The link's name and path are asked for only when the type is 1. For other types both keys are
  // absent, not written with a filler value.
  if (frame->type() == 1) {
    writeReportKey(u"Link Name", infoString(frame->linkName()), report);
    writeReportKey(u"Link Path", infoString(frame->linkPath()), report);
  }
  writeReportKey(u"Output Quality", infoInt(frame->outputQuality()), report);
  writeReportKey(u"Auto Output Quality", infoBool(frame->autoOutputQuality()), report);
  writeReportKey(u"Rotation", infoReal(frame->rotation()), report);
  writeReportKey(u"WCS Width", infoReal(frame->wcsWidth()), report);
  writeReportKey(u"WCS Height", infoReal(frame->wcsHeight()), report);
  writeReportKey(u"Lock Aspect", infoBool(frame->lockAspect()), report);
  dumpEntityData(entity, report);
}
