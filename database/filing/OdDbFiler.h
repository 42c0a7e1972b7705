// OdDbFiler: the base of every filer: kind, database, file version and controller.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdResult.h"

class OdDbDatabase;
class OdDbAuditInfo;
class OdDbFilerController;

class OdDbFiler : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbFiler);

  enum FilerType
  {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kBagFiler = 3,
    kIdXlateFiler = 4,
    kPageFiler = 5,
    kDeepCloneFiler = 6,
    kIdFiler = 7,
    kPurgeFiler = 8,
    kWblockCloneFiler = 9,
    kMlineStyleFiler = -1,
  };

  // Not applicable (4) here and in the DXF filers.
  virtual OdResult status() const;
  virtual void resetStatus();
  virtual FilerType filerKind() const = 0;
  // The controller's database; null without a controller.
  virtual OdDbDatabase* database() const;
  // The controller's file version; 29 and maintenance 6 without a controller.
  virtual OdInt32 fileVersion(OdInt32* maintenance = nullptr) const;
  // Not applicable here; the common DXF filer keeps the pointer (no reference).
  virtual void setController(OdDbFilerController* controller);
  virtual OdDbFilerController* controller() const;
  // The controller's audit object, or null.
  OdDbAuditInfo* auditInfo() const;

protected:
  OdDbFiler();
  ~OdDbFiler() override;
};
