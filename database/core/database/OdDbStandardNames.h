// The fixed names of the records that header defaults refer to. They are the database
// module's shared strings: valid between the module's start and stop, empty otherwise.
#pragma once
#include "runtime/OdString.h"

const OdString& odDbLayerZeroName();
const OdString& odDbByLayerName();
const OdString& odDbByBlockName();
const OdString& odDbContinuousName();
const OdString& odDbDefpointsName();
const OdString& odDbStandardName();
// "ISO-25" for a metric drawing (measurement not 0), else "Standard".
const OdString& odDbDefaultDimStyleName(OdInt32 measurement);
// "$MODEL_SPACE" / "$PAPER_SPACE" for release codes up to 16 (R12 and older), else
// "*Model_Space" / "*Paper_Space".
const OdString& odDbModelSpaceBlockName(OdInt32 release);
const OdString& odDbPaperSpaceBlockName(OdInt32 release);
const OdString& odDbNormalPlotStyleName();
