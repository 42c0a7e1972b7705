// What the symbol tables ask of the drawing database: the VISRETAIN setting, the host's
// SAVEROUNDTRIP setting, the block table, the plot-style settings, the current layer and dimension style. By
// default the database link answers; a test or a caller may install other answers.
// Internal to database/.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

class OdDbSymbolTableServices
{
public:
  virtual ~OdDbSymbolTableServices();
  virtual bool visRetain(OdDbDatabase* database);
  virtual bool saveRoundTrip(OdDbDatabase* database);
  virtual OdDbObjectId blockTableId(OdDbDatabase* database);
  // The plot-style-name dictionary: by default the entry "ACAD_PLOTSTYLENAME" of the named
  // objects dictionary (null when missing; never created).
  virtual OdDbObjectId plotStyleNameDictionaryId(OdDbDatabase* database);
  // True when the drawing uses colour-dependent plot styles (PSTYLEMODE 1). By default false:
  // the object model cannot read the header, so named plot styles are assumed.
  virtual bool isPlotStyleColorDependent(OdDbDatabase* database);
  // The current dimension style (DIMSTYLE). By default null.
  virtual OdDbObjectId currentDimStyleId(OdDbDatabase* database);
  // Makes the layer current (CLAYER). By default nothing happens.
  virtual void setCurrentLayerId(OdDbDatabase* database, const OdDbObjectId& layerId);
};

// Installs the services (no ownership; null restores the defaults).
void odDbSetSymbolTableServices(OdDbSymbolTableServices* services);
OdDbSymbolTableServices& odDbSymbolTableServices();
