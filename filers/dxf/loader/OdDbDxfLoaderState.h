// What the DXF loader keeps between reading the HEADER section and resolving it once every
// section is read: the names of records that header variables name, and the values of the
// active viewport of files that may carry no VPORT table. Internal to the loader.
#pragma once
#include "database/core/database/OdDbHeaderVarDxf.h"
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdRxObject;

// The text of a message through the drawing's host services (the message table without them).
OdString odDbDxfMessage(OdDbDatabase* database, OdResult code);
// One audit line, counted as one error found and one fixed, on the object when given, else
// under the name; false without an audit (the caller then warns the host).
bool odDbDxfAuditLine(OdDbAuditInfo* audit, const OdString& name, const OdRxObject* object, const OdString& value,
                      const OdString& validation, const OdString& fixed);

// The header variables whose value names a record, in the order they are resolved.
enum OdDbDxfPendingName
{
  kPendingCLAYER, kPendingCELTYPE, kPendingCMLSTYLE, kPendingDIMSTYLE, kPendingTEXTSTYLE,
  kPendingUCSNAME, kPendingUCSBASE, kPendingPUCSNAME, kPendingPUCSBASE, kPendingUCSORTHOREF,
  kPendingPUCSORTHOREF, kPendingCount
};

struct OdDbDxfLoader::HeaderState
{
  OdString pending[kPendingCount];
  // The dimension variables' record names, by their place in their list.
  OdString dimPending[kOdDbDimVarCount];
  // The active viewport's values ($VIEWCTR, $VIEWSIZE, $VIEWDIR, $SNAPMODE, ...).
  OdGePoint2d viewCenter;
  double viewHeight = 0.0;
  OdGePoint3d viewDirection;
  OdInt16 snapOn = 0;
  OdGePoint2d snapSpacing;
  OdGePoint2d snapBase;
  double snapAngle = 0.0;
  OdInt16 isoSnap = 0;
  OdInt16 isoPair = 0;
  OdInt16 gridOn = 0;
  OdGePoint2d gridSpacing;
  OdInt16 fastZoom = 0;
};
