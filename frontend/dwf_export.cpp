// The front end's DWF export.
#include "frontend/dwf_export.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "export/dwf/DwfExport.h"
#include "export/dwf/DwfFontSubsetFiles.h"
#include "frontend/log.h"
#include "frontend/settings.h"
#include "frontend/switches.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"

namespace {
struct DwfRun
{
  DwfExportOptions options;
  bool written = false;
};

// Writes the file into the temporary file; a refused export raises, so that the temporary
// file goes and an old output stays whole.
void writeDwf(OdStreamBuf* stream, void* context)
{
  DwfRun& run = *static_cast<DwfRun*>(context);
  run.options.output = stream;
  try {
    run.written = exportDwf(run.options);
  } catch (...) {
    run.options.output.release();
    throw;
  }
  run.options.output.release();
  if (!run.written) throw OdError(eInvalidInput);
}

bool endsWith(const std::string& text, const char* end)
{
  const std::string e(end);
  if (text.size() < e.size()) return false;
  for (size_t i = 0; i < e.size(); ++i) {
    char c = text[text.size() - e.size() + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != e[i]) return false;
  }
  return true;
}
}  // namespace

int export_dwf_file(OdDbDatabase* database, const std::string& output, const ConversionOptions& o,
                    OdRxSystemServices* services, int& layouts, std::string& what)
{
  DwfRun run;
  DwfExportOptions& options = run.options;
  options.database = database;
  options.xSize = 360000;
  options.ySize = 240000;
  options.initialViewToExtents = OdUInt8(frontend_settings().dwf.initialViewToExtents != 0);
  // The release switch: /42x and /55x a single W2D stream of that version, /60x a package;
  // A compressed binary (single streams only), B binary, C ASCII, D DWFx. Without one: a DWF 6 package of binary
  // W2D streams, a DWFx package for ".dwfx", a single binary W2D stream 5.5 for ".w2d".
  const bool dwfx = endsWith(output, ".dwfx"), w2d = endsWith(output, ".w2d");
  options.version = w2d ? 55 : 600;
  options.format = dwfx ? 3 : 1;
  for (const OdString& kept : o.kept) {
    const std::string s = to_utf8(kept);
    if (s.size() != 4 || s[0] != '/' || !(s[3] >= 'A' && s[3] <= 'D')) continue;
    const int number = (s[1] - '0') * 10 + (s[2] - '0');
    if (number != 42 && number != 55 && number != 60) continue;
    options.version = number == 60 ? 600 : number;
    options.format = s[3] - 'A';
  }
  if (dwfx && options.format != 3) {
    report_line("0:Error: DWF export: a .dwfx output takes the DWFx release (/60D), not %s",
                options.version < 600 ? "a single-stream release" : "a W2D stream form");
    return kDwfExportFailed;
  }
  if (w2d && options.version >= 600) {
    report_line("0:Error: DWF export: a .w2d output takes a single-stream release (/42A to /55C), not a package");
    return kDwfExportFailed;
  }
  for (const OdString& layout : o.layouts) {
    DwfPageInfo page;
    page.layout = layout;
    options.pageInfos.append(page);
  }
  // A DWF 6 package embeds, with each section, the faces its texts were drawn in, each cut
  // down to the characters the package shows (one subset a face, named by every section).
  DwfFontSubsetFiles subsets;
  if (options.version >= 600 && options.format != 3) subsets.attachTo(options);
  OdArray<DwfExportedLayout> exported;
  OdArray<OdString> warnings;
  options.exported = &exported;
  options.warnings = &warnings;
  try {
    odWriteFileThroughTemporary(from_utf8(output), services, writeDwf, &run);
  } catch (const OdError&) {
    if (run.written) throw;
    std::string reason;
    for (const OdString& w : warnings) {
      std::string line = to_utf8(w);
      while (!line.empty() && line[0] == '\n') line.erase(0, 1);
      reason += (reason.empty() ? "" : "; ") + line;
    }
    report_line("0:Error: DWF export failed: %s", reason.empty() ? "nothing written" : reason.c_str());
    return kDwfExportFailed;
  }
  for (const std::string& problem : subsets.problems())
    report_line("0:Warning: DWF export: a font is not embedded: %s", problem.c_str());
  layouts = int(exported.size());
  what = options.version < 600 ? "W2D " + std::to_string(options.version / 10) + "." + std::to_string(options.version % 10)
                               : options.format == 3 ? std::string("DWFx") : std::string("DWF 6");
  return 0;
}
