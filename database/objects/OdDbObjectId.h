// OdDbObjectId: the value that names a database object: one pointer to its stub.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbStub;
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
  // The database of the stub after one redirection step; null when none.
  OdDbDatabase* database() const;
  // The database stored in the stub itself.
  OdDbDatabase* originalDatabase() const;
  // The handle after one redirection step; the shared zero handle when none.
  const OdDbHandle& getHandle() const;
  const OdDbHandle& nonForwardedHandle() const;
  // A redirected id becomes its target's id (null without target).
  void convertToRedirectedId();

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
