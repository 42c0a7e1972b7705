// OdDbObjectId: the value that names a database object: one pointer to its stub.
#pragma once
#include "platform/PlatformTypes.h"
#include "runtime/OdResult.h"
#include "runtime/OdSmartPtr.h"

class OdDbStub;
class OdDbObject;
class OdDbDatabase;
class OdDbHandle;

class OdDbObjectId
{
public:
  OdDbObjectId() = default;
  OdDbObjectId(OdDbStub* stub) : m_pStub(stub) {}
  static const OdDbObjectId kNull;

  bool isNull() const { return m_pStub == nullptr; }
  void setNull() { m_pStub = nullptr; }
  // Not null and the stub has an object (loaded or placeholder).
  bool isValid() const;
  // Null, object-less, erased or permanently erased.
  bool isErased() const;
  // Erased, or some owner up the chain is erased; false at a root that is not erased.
  bool isErasedThroughOwners() const;
  // The database of the stub after one redirection step; null when none.
  OdDbDatabase* database() const;
  // The database stored in the stub itself.
  OdDbDatabase* originalDatabase() const;
  // The handle after one redirection step; the shared zero handle when none.
  const OdDbHandle& getHandle() const;
  const OdDbHandle& nonForwardedHandle() const;
  // A redirected id becomes its target's id (null without target).
  void convertToRedirectedId();

  // Opens the object (mode 0 read, 1 write, 2 notify). Null id 21, erased object 88 unless
  // openErased, no object to load 89; a code of the object's open hook unchanged. On
  // failure out is empty.
  OdResult openObjectResult(OdSmartPtr<OdDbObject>& out, int mode = 0, bool openErased = false) const;
  // Null when the open fails.
  OdSmartPtr<OdDbObject> openObject(int mode = 0, bool openErased = false) const;
  // Any failure raises OdError with its code.
  OdSmartPtr<OdDbObject> openObjectOrThrow(int mode = 0, bool openErased = false) const;

  OdDbStub* stub() const { return m_pStub; }
  operator OdDbStub*() const { return m_pStub; }

  // Ids of different databases compare through their redirections, else by identity.
  bool operator==(const OdDbObjectId& other) const { return compareKey(other) == 0; }
  bool operator!=(const OdDbObjectId& other) const { return compareKey(other) != 0; }
  bool operator<(const OdDbObjectId& other) const { return compareKey(other) < 0; }
  bool operator>(const OdDbObjectId& other) const { return compareKey(other) > 0; }

private:
  int compareKey(const OdDbObjectId& other) const;
  OdDbStub* m_pStub = nullptr;
};
