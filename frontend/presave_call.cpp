// The front end's call of the pre-save pass.
#include "frontend/presave_call.h"

#include "commands/presave/presave_pass.h"
#include "database/core/database/OdDbDatabase.h"
#include "frontend/conversion.h"
#include "frontend/log.h"
#include "frontend/settings.h"
#include "frontend/switches.h"
#include "frontend/text_utf8.h"

namespace {
// Turns the switches, the settings file's values and the front end's state into one set of inputs,
// and runs the pre-save pass with them. run_presave_pass asks presave_inputs for the inputs first,
// because the explode bits worked out there also decide which application names it registers. The
// registrations come before the pass, whose tags need them. Small helpers serve as callbacks,
// through which the pass reaches the front end's paging, font look-up and log.
const int kFirstR13Version = 19;

// Folds ASCII letters only, so "PLAN.DXF" and "plan.dxf" both count; a name under four characters
// does not.
bool endsWithDxf(const std::string& name)
{
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext == ".dxf";
}

OdString trueTypeFileOf(const OdString& face)
{
  // The look-up writes at most 255 characters and the closing zero, so this size must not shrink.
  OdChar out[256];
  const int n = find_truetype_file_in_settings(face, out);
  return n > 0 ? OdString(out, n) : OdString();
}

void reportLine(const char* line) { report_line("%s", line); }

void pageIfLarge(OdDbDatabase* database) { page_objects_if_large(database); }

// The output name without its extension.
OdString withoutExtension(const std::string& output)
{
  const size_t slash = output.find_last_of("/\\");
  const size_t dot = output.rfind('.');
  // The dot counts only after the last slash: "/out/plan.dwg" gives "/out/plan", while
  // "/v1.2/plan" stays whole.
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return from_utf8(hasDot ? output.substr(0, dot) : output).left(255);
}
}  // namespace

presave_options presave_inputs(const OdDbDatabase* database, const ConversionOptions& o, bool outputIsDxf,
                               int release, const std::string& input, const std::string& output, bool pdfExport)
{
  presave_options p;
  if (o.regionGiven) {
    for (int i = 0; i < 4; ++i) p.region[i] = o.region[i];
    // The mode sits in the low two bits and the region's flags above them: flags 2 give 1 + 4 * 2
    // = 9. A region given wins over the extents switch.
    p.extentsMode = 1 + 4 * o.regionFlags;
  } else if (o.extents) {
    p.extentsMode = 2;
  }
  p.explode = o.explode;
  const int inputVersion = database->originalFileVersion();
  // Input and release must both reach R13: input 23 saved as 23 gets the bit, input 23 saved as 16
  // does not. The bit joins whatever the explode setting already asks for.
  if (o.mtextToText && inputVersion >= kFirstR13Version &&
      (release >= kFirstR13Version || release == inputVersion))
    p.explode |= kExplodeMText;
  p.output = (outputIsDxf ? kOutputIsDxf : 0) | (o.mapPens ? kOutputMapPens : 0) | (pdfExport ? kOutputPdfExport : 0) |
             (o.attributesAsText ? kOutputTextAlignment : 0) | (o.rgb ? kOutputRestoreRgb : 0);
  p.outputVersion = release;
  p.splineRes = o.splineRes;
  p.polylineToLines = o.polylineToLines ? 1 : 0;
  p.keepHatchPattern = o.keepHatchDots ? 1 : 0;
  p.polylineMaxVerts = o.polylineMaxVerts;
  p.invisibleMode = o.invisible;
  p.purge = o.purge;
  p.includeMask = o.includeMask;
  p.excludeMask = o.excludeMask;
  p.run = (endsWithDxf(input) ? kRunDxfInput : 0) | (o.cv ? kRunCv : 0) |
          (o.extractOle ? kRunExtractOle : 0) | (o.renameLayerNew.isEmpty() ? 0 : kRunRenameLayer);
  // Without OLE extraction the base name is left at its default.
  if (o.extractOle) p.oleBase = withoutExtension(output);

  const FrontEndState& state = frontend_state();
  const FrontEndSettings& settings = frontend_settings();
  p.ignoreExplodeShx = state.ignoreExplodeShx;
  p.ellipseRes = state.ellipseRes;
  p.recalcDxfTextAlignment = state.recalcDxfTextAlignment;
  p.tagMtext = state.tagMtext;
  p.oleGroup = state.extractOleGroup;
  p.cv = state.cv;
  p.inputSize = state.inputSize;
  p.elevTol = settings.elevTol;
  p.penMap = settings.penMap;
  p.renameOld = o.renameLayerOld;
  p.renameNew = o.renameLayerNew;
  p.pageObjects = pageIfLarge;
  p.trueTypeFile = trueTypeFileOf;
  p.report = reportLine;
  p.settingsFile = settings_file();
  const size_t slash = input.find_last_of("/\\");
  // The folder keeps its closing slash, so a file name can be appended directly; an input without
  // a folder leaves the field at its default.
  if (slash != std::string::npos) p.inputFolder = input.substr(0, slash + 1);
  return p;
}

void run_presave_pass(OdDbDatabase* database, const ConversionOptions& o, bool outputIsDxf, int release,
                      const std::string& input, const std::string& output, bool pdfExport)
{
  const presave_options p = presave_inputs(database, o, outputIsDxf, release, input, output, pdfExport);
  // Tests the computed bits of p, not o.explode, since presave_inputs may have added to them.
  if (p.explode & kExplodeTrueColourTags) database->newRegApp(OdString(u"TAG_RGB"));
  if ((p.explode & (kExplodeClipBoundaries | kExplodeMPolygons | kExplodeMarkMillcore)) || o.cv)
    database->newRegApp(OdString(u"Millcore"));
  if (o.tagMtext) database->newRegApp(OdString(u"TAG_MTEXT"));
  if (p.explode & kExplodeDrawOrderTags) database->newRegApp(OdString(u"D_O"));
  presave_entity_pass(database, p);
}
