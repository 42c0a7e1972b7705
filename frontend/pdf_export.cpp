// The front end's PDF export.
#include "frontend/pdf_export.h"

#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "export/pdf/PdfExport.h"
#include "frontend/log.h"
#include "frontend/settings.h"
#include "frontend/switches.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"

namespace
{
struct PdfRun
{
  PdfExportOptions options;
  OdUInt32 result = kPdfOk;
};

// Writes the document into the temporary file; a refused export raises, so that the temporary
// file goes and an old output stays whole.
void writePdf(OdStreamBuf* stream, void* context)
{
  PdfRun& run = *static_cast<PdfRun*>(context);
  run.options.output = stream;
  run.result = exportPdf(run.options);
  run.options.output.release();
  if (run.result != kPdfOk) throw OdError(eInvalidInput);
}

std::string pdfFileNameOf(const std::string& path)
{
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
// A layout that plots through a plot style table is drawn with its objects' own colours and
// lineweights when the table cannot be had; the log says so, once per table and layout. (No
// plot style services read table files yet, so a table that is found is not applied either.)
void reportPlotStyleTables(OdDbDatabase* database, const OdArray<PdfPage>& pages)
{
  std::vector<OdRxObjectPtr> exported;
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::castFrom(database->getLayoutDictionaryId(false).openObject(OdDbObject::kForRead).get());
  for (const PdfPage& page : pages)
    if (page.layout.isEmpty())
      exported.push_back(odDbCurrentLayout(database));
    else if (!dictionary.isNull())
      exported.push_back(dictionary->getAt(page.layout).openObject(OdDbObject::kForRead));
  for (const OdRxObjectPtr& object : exported) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
    if (layout.isNull() || !layout->plotPlotStyles() || layout->getCurrentStyleSheet().isEmpty()) continue;
    const OdString table = layout->getCurrentStyleSheet();
    OdString found;
    if (database->appServices()) database->appServices()->findFile(found, table, database);
    log_printf(found.isEmpty() ? "Plot style table %s of layout %s not found: drawn without plot styles"
                               : "Plot style table %s of layout %s not read (no plot style services): drawn without plot styles",
               to_utf8(table).c_str(), to_utf8(layout->getLayoutName()).c_str());
  }
}
}  // namespace

int export_pdf_file(OdDbDatabase* database, const std::string& input, const std::string& output,
                    const ConversionOptions& o, OdRxSystemServices* services, int& pages, bool& lost)
{
  lost = false;
  const PdfSettings& settings = frontend_settings().pdf;
  PdfRun run;
  PdfExportOptions& options = run.options;
  options.database = database;
  options.title = from_utf8(pdfFileNameOf(input));
  // The settings' page: every page's, or with LayoutPaper=1 the page of a layout whose own
  // plot settings name no paper. A page whose margins leave no room (or a size of 0) is refused.
  PdfPageSetup asked;
  asked.set(settings.paperWidth, settings.paperHeight, settings.leftMargin, settings.rightMargin,
            settings.topMargin, settings.bottomMargin);
  const bool consistent = asked.paperWidth() == settings.paperWidth && asked.paperHeight() == settings.paperHeight &&
                          asked.leftMargin() == settings.leftMargin && asked.rightMargin() == settings.rightMargin &&
                          asked.topMargin() == settings.topMargin && asked.bottomMargin() == settings.bottomMargin;
  if (!consistent && !settings.layoutPaper) {
    report_line("0:Error: PDF export (0x%X) %s", unsigned(kPdfPageSizeInvalid),
                to_utf8(pdfExportResultText(kPdfPageSizeInvalid)).c_str());
    return kPdfExportFailed;
  }
  // One page for each /LAYOUT= (none: the current layout), each its own record.
  OdArray<OdString> layouts;
  for (const OdString& layout : o.layouts) layouts.append(layout);
  if (layouts.isEmpty()) layouts.append(OdString());
  for (const OdString& layout : layouts) {
    PdfPage page;
    page.layout = layout;
    if (consistent) page.setup = asked;
    if (settings.layoutPaper) page.placement = consistent ? PdfPage::kOwnPlotSettings : PdfPage::kOwnPlotSettingsOnly;
    options.pages.append(page);
  }
  OdUInt32 monochrome[256];
  if (settings.monochrome) {
    for (OdUInt32& colour : monochrome) colour = 0;
    monochrome[0] = options.background;
    options.palette = monochrome;
    options.flags |= PdfExportOptions::monochrome;
  }
  if (settings.embedFonts) {
    options.flags &= ~OdUInt32(PdfExportOptions::trueTypeTextAsGeometry | PdfExportOptions::shxTextAsGeometry);
    options.flags |= PdfExportOptions::embedTrueTypeFonts;
  }
  if (settings.layers > 0) {
    options.version = 15;
    options.flags |= PdfExportOptions::exportLayers;
    if (settings.layers > 1) options.flags |= PdfExportOptions::includeOffLayers;
  }
  options.hiddenLineRemoval = settings.hiddenLine ? 1 : 0;
  if (settings.maxPrimitives > 0) options.maxPrimitives = OdUInt64(settings.maxPrimitives);
  if (settings.maxReferences > 0) options.maxReferences = OdUInt64(settings.maxReferences);
  reportPlotStyleTables(database, options.pages);
  try {
    odWriteFileThroughTemporary(from_utf8(output), services, writePdf, &run);
  } catch (const OdError&) {
    if (run.result == kPdfOk) throw;
    // A kit error's own text where it has one: a write error names the file and the reason.
    const bool kit = (run.result & kPdfKitError) != 0 && !run.options.failure.isEmpty();
    const OdString text = kit ? run.options.failure : pdfExportResultText(run.result);
    std::string named;
    if (run.result == kPdfLayoutNotFound)
      for (const PdfPage& page : options.pages)
        if (database->findLayoutNamed(page.layout).isNull()) {
          named = " (" + to_utf8(page.layout) + ")";
          break;
        }
    report_line("0:Error: PDF export (0x%X) %s%s", unsigned(run.result), to_utf8(text).c_str(), named.c_str());
    return kPdfExportFailed;
  }
  pages = int(options.pages.length() > 0 ? options.pages.length() : 1);
  for (const OdString& layout : run.options.pagesOnStandIn)
    report_line("Warning: PDF export: layout %s names no paper of its own: printed on the [PDF] page (%g x %g mm)",
                to_utf8(layout).c_str(), settings.paperWidth, settings.paperHeight);
  if (run.options.leftOut > 0) {
    std::string handles;
    for (const OdString& handle : run.options.leftOutHandles) handles += (handles.empty() ? "" : ", ") + to_utf8(handle);
    if (run.options.leftOut > run.options.leftOutHandles.length()) handles += ", ...";
    report_line("Warning: PDF export: %u entities could not be drawn and are left out of the page (%s): handles %s",
                unsigned(run.options.leftOut), to_utf8(run.options.leftOutReason).c_str(), handles.c_str());
  }
  if (run.options.glyphsLeftOut > 0)
    report_line("Warning: PDF export: %u TrueType glyph outline(s) left out of their texts: a point of theirs is no "
                "finite number",
                unsigned(run.options.glyphsLeftOut));
  lost = run.options.leftOut > 0 || run.options.glyphsLeftOut > 0;
  return 0;
}
