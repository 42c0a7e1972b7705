// The front end's PDF export: the layouts the switches name (or the current one) as the pages
// of one PDF file, with the page, colours, fonts and layers of the settings' section "PDF".
#pragma once
#include <string>

class OdDbDatabase;
class OdRxSystemServices;
struct ConversionOptions;

// The code a failed export gives the conversion (the export's own code is on the error line).
const int kPdfExportFailed = -45;

// Exports the drawing into the output through a temporary file that replaces the output only
// once it is whole. Returns 0, the number of pages and whether the pages lack something the
// drawing holds (entities or glyphs left out, each kind reported), or kPdfExportFailed
// (reported). Kit errors of the file writing pass to the caller.
int export_pdf_file(OdDbDatabase* database, const std::string& input, const std::string& output,
                    const ConversionOptions& options, OdRxSystemServices* services, int& pages, bool& lost);
