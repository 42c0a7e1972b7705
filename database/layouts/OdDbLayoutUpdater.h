// The layout updater: a database reactor that carries every change of a header variable that
// belongs to a layout (limits, extents, insertion base, LIMCHECK, PSLTSCALE, the paper-space
// named UCS) into the layout current for it, so that the layout's getters and its filing see
// the header's values. One static instance serves every drawing; a drawing gets it when its
// default contents are made and when it is read, and keeps it.
#pragma once
#include "database/core/database/OdDbDatabaseReactor.h"
#include "runtime/OdStaticRxObject.h"

class OdDbLayoutUpdater : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
  // The model layout's variables.
  void onChangedINSBASE(const OdDbDatabase* database) override;
  void onChangedEXTMIN(const OdDbDatabase* database) override;
  void onChangedEXTMAX(const OdDbDatabase* database) override;
  void onChangedLIMMIN(const OdDbDatabase* database) override;
  void onChangedLIMMAX(const OdDbDatabase* database) override;
  void onChangedLIMCHECK(const OdDbDatabase* database) override;
  // The current paper layout's.
  void onChangedPINSBASE(const OdDbDatabase* database) override;
  void onChangedPLIMCHECK(const OdDbDatabase* database) override;
  void onChangedPEXTMIN(const OdDbDatabase* database) override;
  void onChangedPEXTMAX(const OdDbDatabase* database) override;
  void onChangedPLIMMIN(const OdDbDatabase* database) override;
  void onChangedPLIMMAX(const OdDbDatabase* database) override;
  void onChangedPUCSNAME(const OdDbDatabase* database) override;
  void onChangedPSLTSCALE(const OdDbDatabase* database) override;
};

// The one updater.
OdDbLayoutUpdater* odDbLayoutUpdater();
// Attaches the updater to the database unless it is attached already.
void odDbAttachLayoutUpdater(OdDbDatabase* database);
