// What plot settings and layouts ask of the drawing database: table and dictionary ids and
// the header values that belong to the current layouts. The database core installs its link
// at start; the defaults answer as a drawing without tables or header would.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"

class OdDbDatabase;

// The header values a layout keeps a copy of.
enum OdDbLayoutHeaderValue
{
  kOdDbLayoutLimMin = 0,   // LIMMIN / PLIMMIN (x, y)
  kOdDbLayoutLimMax,       // LIMMAX / PLIMMAX (x, y)
  kOdDbLayoutInsBase,      // INSBASE / PINSBASE
  kOdDbLayoutExtMin,       // EXTMIN / PEXTMIN
  kOdDbLayoutExtMax,       // EXTMAX / PEXTMAX
  kOdDbLayoutLimCheck,     // LIMCHECK / PLIMCHECK
  kOdDbLayoutPsLtScale,    // PSLTSCALE (paper only)
};

class OdDbLayoutLink
{
public:
  virtual ~OdDbLayoutLink();
  virtual OdDbObjectId modelSpaceId(OdDbDatabase* database);
  virtual OdDbObjectId paperSpaceId(OdDbDatabase* database);
  virtual OdDbObjectId viewTableId(OdDbDatabase* database);
  virtual OdDbObjectId layoutDictionaryId(OdDbDatabase* database, bool create);
  virtual OdDbObjectId plotSettingsDictionaryId(OdDbDatabase* database, bool create);
  // MEASUREMENT is 1.
  virtual bool isMetric(OdDbDatabase* database);
  // A point value (a 2D value in x and y, z 0) or a switch of the model (paper false) or the
  // paper-space header, read and set through the header setters.
  virtual OdGePoint3d headerPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper);
  virtual void setHeaderPoint(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper,
                              const OdGePoint3d& point);
  virtual bool headerSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper);
  virtual void setHeaderSwitch(OdDbDatabase* database, OdDbLayoutHeaderValue value, bool paper, bool on);
};

// Installs the link (no ownership; null restores the defaults).
void odDbSetLayoutLink(OdDbLayoutLink* link);
OdDbLayoutLink& odDbLayoutLink();
