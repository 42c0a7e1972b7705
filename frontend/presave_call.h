// The front end's call of the pre-save pass: the applications its tags need registered, and
// the pass's inputs computed from the switches and the settings.
#pragma once
#include <string>

class OdDbDatabase;
struct ConversionOptions;
struct presave_options;

// The pass's inputs for the drawing in hand: the output is DXF (text or binary) when
// outputIsDxf, of the release code given; pdfExport when the drawing goes to PDF instead.
presave_options presave_inputs(const OdDbDatabase* database, const ConversionOptions& o, bool outputIsDxf,
                               int release, const std::string& input, const std::string& output,
                               bool pdfExport = false);

// Registers the applications "TAG_RGB", "Millcore", "TAG_MTEXT" and "D_O" as the options ask
// and runs the pass. A kit error raised by the pass reaches the caller.
void run_presave_pass(OdDbDatabase* database, const ConversionOptions& o, bool outputIsDxf, int release,
                      const std::string& input, const std::string& output, bool pdfExport = false);
