// The front end's DWF export: the layouts the switches name (or every initialised layout) as a
// DWF 6 package (.dwf) or a DWFx package (.dwfx), or, with /42x and /55x, the single W2D
// stream of one layout; the release switch's letter picks the stream form.
#pragma once
#include <string>

class OdDbDatabase;
class OdRxSystemServices;
struct ConversionOptions;

// The code a failed export gives the conversion (the warnings say why); apart from the code of a
// refused command line, so that the command exits 1 (a failure) and not 2 (a refused line).
const int kDwfExportFailed = -48;

// Exports the drawing into the output through a temporary file that replaces the output only
// once it is whole. Returns 0 and the number of layouts written, or kDwfExportFailed (reported).
int export_dwf_file(OdDbDatabase* database, const std::string& output, const ConversionOptions& options,
                    OdRxSystemServices* services, int& layouts, std::string& what);
