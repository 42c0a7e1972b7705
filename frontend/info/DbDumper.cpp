// DbDumper: the entry of the report, the header section and the symbol table sections.
#include "frontend/info/DbDumper.h"

#include <cstring>
#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/ReportWriter.h"
#include "frontend/text_utf8.h"
#include "frontend/version_probe.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/time/OdDbDateTime.h"

namespace
{
OdString asciiText(const char* ascii)
{
  OdString out;
  out = ascii;
  return out;
}

// The header variables' value texts by kind.
void headerLine(const char* name, double value, FILE* report)
{
  writeReportKey(asciiText(name), infoReal(value), report);
}
void headerLine(const char* name, bool value, FILE* report)
{
  writeReportKey(asciiText(name), infoBool(value), report);
}
void headerLine(const char* name, int value, FILE* report)
{
  writeReportKey(asciiText(name), infoInt(value), report);
}
void headerLine(const char* name, const OdCmColor& value, FILE* report)
{
  writeReportKey(asciiText(name), infoColor(value), report);
}
void headerLine(const char* name, const OdString& value, FILE* report)
{
  writeReportKey(asciiText(name), infoString(value), report);
}
void headerLine(const char* name, const OdDbObjectId& value, FILE* report)
{
  writeReportKey(asciiText(name), infoObjectName(value), report);
}
void headerLine(const char* name, const OdGePoint3d& value, FILE* report)
{
  writeReportPoint(asciiText(name), value, report);
}
void headerLine(const char* name, const OdGeVector3d& value, FILE* report)
{
  writeReportPoint(asciiText(name), OdGePoint3d(value.x, value.y, value.z), report);
}
void headerLine(const char* name, const OdGePoint2d& value, FILE* report)
{
  writeReportPoint2d(asciiText(name), value, report);
}
void lineWeightLine(const char* name, int value, FILE* report)
{
  writeReportKey(asciiText(name), infoEnum(kInfoLineWeight, value), report);
}

// "AutoCAD Release N" of the file on disk, or the extension and " file.".
OdString releaseText(const OdString& fileName)
{
  const std::string path = to_utf8(fileName);
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  std::string extension;
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) extension = path.substr(dot, 255);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (extension != ".dxf" && extension != ".dwg") return from_utf8(extension + " file.");
  std::string host = path;
  for (char& c : host)
    if (c == '\\') c = '/';
  int code = extension == ".dxf" ? get_dxf_version(host.c_str()) : get_dwg_version(host.c_str());
  if (code < 0) code = 8;
  char release[16];
  release_text_of_version(code, release);
  return from_utf8(std::string("AutoCAD Release ") + release);
}

// A dimension variable's value text of a style, by its kind in the header section.
OdString dimValueText(double value, char kind) { return kind == 'B' ? infoBool(value != 0.0) : infoReal(value); }
OdString dimValueText(bool value, char) { return infoBool(value); }
OdString dimValueText(int value, char kind)
{
  if (kind == 'W') return infoEnum(kInfoLineWeight, value);
  if (kind == 'B') return infoBool(value != 0);
  return infoInt(value);
}
OdString dimValueText(OdInt16 value, char kind) { return dimValueText(int(value), kind); }
OdString dimValueText(OdUInt8 value, char kind) { return dimValueText(int(value), kind); }
OdString dimValueText(const OdCmColor& value, char) { return infoColor(value); }
OdString dimValueText(const OdString& value, char) { return infoString(value); }
OdString dimValueText(const OdDbObjectId& value, char) { return infoObjectName(value); }

OdString dimVarText(const OdDbDimStyleTableRecord* style, const char* name, char kind)
{
#define DIMVAR(order, NAME, Name, lower, code, Type, imperial, metric) \
  if (std::strcmp(name, #NAME) == 0) return dimValueText(style->lower(), kind);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  return OdString();
}

// "Xref dependent", and "Resolved" for a dependent record.
void dumpSymbolTableRecord(const OdDbSymbolTableRecord* record, FILE* report)
{
  writeReportKey(OdString(u"Xref dependent"), infoBool(record->isDependent()), report);
  if (record->isDependent()) writeReportKey(OdString(u"Resolved"), infoBool(record->isResolved()), report);
}

// The view data of viewport and view records, then the common record tail.
void dumpAbstractViewTableRecord(const OdDbAbstractViewTableRecord* view, FILE* report)
{
  writeReportKey(u"Back Clip Dist", infoReal(view->backClipDistance()), report);
  writeReportKey(u"Back Clip Enabled", infoBool(view->backClipEnabled()), report);
  writeReportKey(u"Front Clip Dist", infoReal(view->frontClipDistance()), report);
  writeReportKey(u"Front Clip Enabled", infoBool(view->frontClipEnabled()), report);
  writeReportKey(u"Front Clip at Eye", infoBool(view->frontClipAtEye()), report);
  writeReportKey(u"Elevation", infoReal(view->elevation()), report);
  writeReportKey(u"Height", infoReal(view->height()), report);
  writeReportKey(u"Width", infoReal(view->width()), report);
  writeReportKey(u"Lens Length", infoReal(view->lensLength()), report);
  writeReportKey(u"Render Mode", infoEnum(kInfoRenderMode, view->renderMode()), report);
  writeReportKey(u"Perspective", infoBool(view->perspectiveEnabled()), report);
  writeReportKey(u"UCS Name", infoObjectName(view->ucsName()), report);
  int orthographic = 0;
  writeReportKey(u"UCS Orthographic", infoBool(view->isUcsOrthographic(orthographic)), report);
  writeReportKey(u"Orthographic UCS", infoInt(orthographic), report);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  view->getUcs(origin, xAxis, yAxis);
  writeReportKey(u"UCS Origin", infoPoint(origin), report);
  writeReportKey(u"UCS x-Axis", infoVector(xAxis), report);
  writeReportKey(u"UCS y-Axis", infoVector(yAxis), report);
  writeReportKey(u"Target", infoPoint(view->target()), report);
  writeReportKey(u"View Direction", infoVector(view->viewDirection()), report);
  writeReportKey(u"Twist Angle", infoAngle(view->viewTwist()), report);
  dumpSymbolTableRecord(view, report);
}

// Walks a symbol table's live records in table order; the table and each record open for
// read and raise when they do not.
template <class Record, class Write>
void walkTable(const OdDbObjectId& tableId, Write write)
{
  OdDbSymbolTablePtr table = infoCast<OdDbSymbolTable>(tableId.openObjectOrThrow(OdDbObject::kForRead).get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<Record> record = infoCast<Record>(it->getRecordId().openObjectOrThrow(OdDbObject::kForRead).get());
    write(record.get());
  }
}
}  // namespace

void DbDumper::dump(OdDbDatabase* database, int flags, FILE* report) const
{
  if (flags & kInfoHeader) dumpHeader(database, report);
  if (flags & kInfoLayers) dumpLayers(database, report);
  if (flags & kInfoLinetypes) dumpLinetypes(database, report);
  if (flags & kInfoTextStyles) dumpTextStyles(database, report);
  if (flags & kInfoDimStyles) dumpDimStyles(database, report);
  if (flags & kInfoRegApps) dumpRegApps(database, report);
  if (flags & kInfoViewports) dumpViewports(database, report);
  if (flags & kInfoViews) dumpViews(database, report);
  if (flags & kInfoMLineStyles) dumpMLineStyles(database, report);
  if (flags & kInfoUcs) dumpUCSTable(database, report);
  if (flags & kInfoNamedObjects)
    dumpObject(database->getNamedObjectsDictionaryId(), OdString(u"Named Objects Dictionary"), report);
  if (flags & kInfoBlocks) dumpBlocks(database, report);
  if (flags & kInfoProjection) dumpProjection(database, report);
}

void DbDumper::dumpHeader(OdDbDatabase* database, FILE* report) const
{
  writeReportLine(OdString(u"Header"), OdString(), 1, report);
  const OdString fileName = database->getFilename();
  writeReportKey(OdString(u"Filename"), shortenPath(fileName, 40), report);
  writeReportKey(OdString(u"Filepath"), fileName, report);
  writeReportKey(OdString(u"DWGVersion"), asciiText(odDbReleaseName(database->originalFileVersion())),
                 report);
  writeReportKey(OdString(u"Version"), releaseText(fileName), report);
  writeReportKey(OdString(u"TDCREATE"), infoDate(database->getTDCREATE()), report);
  writeReportKey(OdString(u"TDUPDATE"), infoDate(database->getTDUPDATE()), report);
#define INFO_HDR_R(NAME) headerLine(#NAME, double(database->get##NAME()), report);
#define INFO_HDR_B(NAME) headerLine(#NAME, bool(database->get##NAME()), report);
#define INFO_HDR_I(NAME) headerLine(#NAME, int(database->get##NAME()), report);
#define INFO_HDR_C(NAME) headerLine(#NAME, OdCmColor(database->get##NAME()), report);
#define INFO_HDR_S(NAME) headerLine(#NAME, OdString(database->get##NAME()), report);
#define INFO_HDR_O(NAME) headerLine(#NAME, OdDbObjectId(database->get##NAME()), report);
#define INFO_HDR_W(NAME) lineWeightLine(#NAME, int(database->get##NAME()), report);
#define INFO_HDR_P(NAME) headerLine(#NAME, database->get##NAME(), report);
#define INFO_HDR_Q(NAME) headerLine(#NAME, database->get##NAME(), report);
#define INFO_HDR(NAME, kind) INFO_HDR_##kind(NAME)
#include "frontend/info/InfoHeaderVars.def"
#undef INFO_HDR
#undef INFO_HDR_R
#undef INFO_HDR_B
#undef INFO_HDR_I
#undef INFO_HDR_C
#undef INFO_HDR_S
#undef INFO_HDR_O
#undef INFO_HDR_W
#undef INFO_HDR_P
#undef INFO_HDR_Q
}

void DbDumper::dumpLayers(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbLayerTableRecord>(database->getLayerTableId(), [report](const OdDbLayerTableRecord* layer) {
    writeReportKey(OdString(u"Name"), infoString(layer->getName()), report);
    writeReportKey(OdString(u"In Use"), infoBool(layer->isInUse()), report);
    writeReportKey(OdString(u"On"), infoBool(!layer->isOff()), report);
    writeReportKey(OdString(u"Frozen"), infoBool(layer->isFrozen()), report);
    writeReportKey(OdString(u"Locked"), infoBool(layer->isLocked()), report);
    writeReportKey(OdString(u"Color"), infoColor(layer->color()), report);
    writeReportKey(OdString(u"Linetype"), infoObjectName(layer->linetypeObjectId()), report);
    writeReportKey(OdString(u"Lineweight"), infoEnum(kInfoLineWeight, int(layer->lineWeight())), report);
    writeReportKey(OdString(u"Plotstyle"), infoString(layer->plotStyleName()), report);
    writeReportKey(OdString(u"Plottable"), infoBool(layer->isPlottable()), report);
    writeReportKey(OdString(u"New VP Freeze"), infoBool(layer->isNewViewportFrozen()), report);
    dumpSymbolTableRecord(layer, report);
  });
}

void DbDumper::dumpLinetypes(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbSymbolTableRecord>(database->getLinetypeTableId(), [report](const OdDbSymbolTableRecord* linetype) {
    dumpSymbolTableRecord(linetype, report);
  });
}

void DbDumper::dumpTextStyles(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbTextStyleTableRecord>(database->getTextStyleTableId(), [report](const OdDbTextStyleTableRecord* style) {
    writeReportKey(OdString(u"Name"), infoString(style->getName()), report);
    writeReportKey(OdString(u"Shape File"), infoBool(style->isShapeFile()), report);
    writeReportKey(OdString(u"Text Height"), infoReal(style->textSize()), report);
    writeReportKey(OdString(u"Width Factor"), infoReal(style->xScale()), report);
    writeReportKey(OdString(u"Obliquing Angle"), infoAngle(style->obliquingAngle()), report);
    writeReportKey(OdString(u"Backwards"), infoBool(style->isBackwards()), report);
    writeReportKey(OdString(u"Vertical"), infoBool(style->isVertical()), report);
    writeReportKey(OdString(u"Upside Down"), infoBool(style->isUpsideDown()), report);
    writeReportKey(OdString(u"Filename"), shortenPath(style->fileName(), 40), report);
    writeReportKey(OdString(u"BigFont Filename"), shortenPath(style->bigFontFileName(), 40), report);
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style->font(typeface, bold, italic, charset, pitchAndFamily);
    writeReportKey(OdString(u"Typeface"), infoString(typeface), report);
    writeReportKey(OdString(u"Character Set"), infoInt(charset), report);
    writeReportKey(OdString(u"Bold"), infoBool(bold), report);
    writeReportKey(OdString(u"Italic"), infoBool(italic), report);
    writeReportKey(OdString(u"Font Pitch & Family"), infoHex(pitchAndFamily), report);
    dumpSymbolTableRecord(style, report);
  });
}

void DbDumper::dumpDimStyles(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbDimStyleTableRecord>(database->getDimStyleTableId(), [report](const OdDbDimStyleTableRecord* style) {
    writeReportKey(u"Name", infoString(style->getName()), report);
    writeReportKey(u"Arc Symbol", infoEnum(kInfoArcSymbol, style->dimarcsym()), report);
    OdCmColor background;
    const OdInt16 flags = style->dimtfillAndColor(background);
    writeReportKey(u"Background Text Color", infoColor(background), report);
    writeReportKey(u"BackgroundText Flags", infoInt(flags), report);
    writeReportKey(u"Extension Line 1 Linetype", infoObjectName(style->dimltex1()), report);
    writeReportKey(u"Extension Line 2 Linetype", infoObjectName(style->dimltex2()), report);
    writeReportKey(u"Dimension Line Linetype", infoObjectName(style->dimltype()), report);
    writeReportKey(u"Extension Line Fixed Len", infoReal(style->dimfxl()), report);
    writeReportKey(u"Extension Line Fixed Len Enable", infoBool(style->dimfxlon()), report);
    writeReportKey(u"Jog Angle", infoAngle(style->dimjogang()), report);
    writeReportKey(u"Modified For Recompute", infoBool(style->isDimVarsChanged()), report);
    // The dimension variables of the header section, by the same keys, order and kinds.
#define INFO_HDR(NAME, kind)              \
  if (std::strncmp(#NAME, "DIM", 3) == 0) \
    writeReportKey(asciiText(#NAME), dimVarText(style, #NAME, #kind[0]), report);
#include "frontend/info/InfoHeaderVars.def"
#undef INFO_HDR
    dumpSymbolTableRecord(style, report);
  });
}

void DbDumper::dumpRegApps(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbSymbolTableRecord>(database->getRegAppTableId(), [report](const OdDbSymbolTableRecord* app) {
    writeReportKey(OdString(u"Name"), infoString(app->getName()), report);
  });
}

void DbDumper::dumpViewports(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbViewportTableRecord>(database->getViewportTableId(), [report](const OdDbViewportTableRecord* vport) {
    writeReportKey(u"Name", infoString(vport->getName()), report);
    writeReportKey(u"Circle Sides", infoInt(vport->circleSides()), report);
    writeReportKey(u"Fast Zooms Enabled", infoBool(vport->fastZoomsEnabled()), report);
    writeReportKey(u"Grid Enabled", infoBool(vport->gridEnabled()), report);
    writeReportKey(u"Grid Increments", infoPoint2d(vport->gridIncrements()), report);
    writeReportKey(u"Icon at Origin", infoBool(vport->iconAtOrigin()), report);
    writeReportKey(u"Icon Enabled", infoBool(vport->iconEnabled()), report);
    writeReportKey(u"Iso snap Enabled", infoBool(vport->isometricSnapEnabled()), report);
    writeReportKey(u"Iso Snap Pair", infoInt(vport->snapPair()), report);
    writeReportKey(u"UCS Saved w/Vport", infoBool(vport->isUcsSavedWithViewport()), report);
    writeReportKey(u"UCS follow", infoBool(vport->ucsFollowMode()), report);
    writeReportKey(u"Lower-Left Corner", infoPoint2d(vport->lowerLeftCorner()), report);
    writeReportKey(u"Upper-Right Corner", infoPoint2d(vport->upperRightCorner()), report);
    writeReportKey(u"Snap Angle", infoAngle(vport->snapAngle()), report);
    writeReportKey(u"Snap Base", infoPoint2d(vport->snapBase()), report);
    writeReportKey(u"Snap Enabled", infoBool(vport->snapEnabled()), report);
    writeReportKey(u"Snap Increments", infoPoint2d(vport->snapIncrements()), report);
    dumpAbstractViewTableRecord(vport, report);
  });
}

void DbDumper::dumpViews(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbViewTableRecord>(database->getViewTableId(), [report](const OdDbViewTableRecord* view) {
    writeReportKey(u"Name", infoString(view->getName()), report);
    writeReportKey(u"Category Name", infoString(view->categoryName()), report);
    writeReportKey(u"Layer State", infoString(view->layerState()), report);
    OdString layoutName;
    if (!view->layout().isNull())
      layoutName = infoCast<OdDbLayout>(view->layout().openObjectOrThrow(OdDbObject::kForRead).get())->getLayoutName();
    writeReportKey(u"Layout Name", infoString(layoutName), report);
    writeReportKey(u"PaperSpace View", infoBool(view->isPaperspaceView()), report);
    writeReportKey(u"Associated UCS", infoBool(view->isUcsAssociatedToView()), report);
    writeReportKey(u"PaperSpace View", infoBool(view->viewInfoFlag()), report);
    dumpAbstractViewTableRecord(view, report);
  });
}

void DbDumper::dumpMLineStyles(OdDbDatabase* database, FILE* report) const
{
  OdDbDictionaryPtr styles =
      infoCast<OdDbDictionary>(database->getMLineStyleDictionaryId(true).openObjectOrThrow(OdDbObject::kForRead).get());
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    OdDbMlineStylePtr style = OdDbMlineStyle::castFrom(it->getObject().get());
    if (style.isNull()) continue;
    writeReportKey(OdString(u"Name"), infoString(style->name()), report);
    writeReportKey(OdString(u"Description"), infoString(style->description()), report);
    writeReportKey(OdString(u"Start Angle"), infoAngle(style->startAngle()), report);
    writeReportKey(OdString(u"End Angle"), infoAngle(style->endAngle()), report);
    writeReportKey(OdString(u"Start Inner Arcs"), infoBool(style->startInnerArcs()), report);
    writeReportKey(OdString(u"End Inner Arcs"), infoBool(style->endInnerArcs()), report);
    writeReportKey(OdString(u"Start Round Cap"), infoBool(style->startRoundCap()), report);
    writeReportKey(OdString(u"End Round Cap"), infoBool(style->endRoundCap()), report);
    writeReportKey(OdString(u"Start Square Cap"), infoBool(style->startSquareCap()), report);
    writeReportKey(OdString(u"End Square Cap"), infoBool(style->endSquareCap()), report);
    writeReportKey(OdString(u"Show Miters"), infoBool(style->showMiters()), report);
    for (int i = 0; i < style->numElements(); ++i) {
      double offset = 0.0;
      OdCmColor color;
      OdDbObjectId linetype;
      style->getElementAt(i, offset, color, linetype);
      writeReportKey(OdString(u"Index"), infoInt(i), report);
      writeReportKey(OdString(u"Offset"), infoReal(offset), report);
      writeReportKey(OdString(u"Color"), infoColor(color), report);
      writeReportKey(OdString(u"Linetype"), infoObjectName(linetype), report);
    }
  }
}

void DbDumper::dumpUCSTable(OdDbDatabase* database, FILE* report) const
{
  walkTable<OdDbUCSTableRecord>(database->getUCSTableId(), [report](const OdDbUCSTableRecord* ucs) {
    writeReportKey(OdString(u"Name"), infoString(ucs->getName()), report);
    writeReportKey(OdString(u"UCS Origin"), infoPoint(ucs->origin()), report);
    writeReportKey(OdString(u"UCS x-Axis"), infoVector(ucs->xAxis()), report);
    writeReportKey(OdString(u"UCS y-Axis"), infoVector(ucs->yAxis()), report);
    dumpSymbolTableRecord(ucs, report);
  });
}
