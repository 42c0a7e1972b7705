// The audit filer, through which the database audit passes every object: it watches the
// object write its fields, reports invalid numbers and broken ownership, and with the fix
// flag set repairs the object through the two repair filers.
#pragma once
#include <set>
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdIdFiler.h"

class OdDbAuditController;
class OdDbAuditInfo;
class OdDbObject;

// A number is invalid when its magnitude is at least 1e100; NaN is not.
bool odDbAuditIsInvalidNumber(double value);

// Stores nothing: every write but the watched ones is dropped and reads give neutral values
// (the id filer's); the writes of pointer ids are dropped too.
class OdDbAuditFiler : public OdIdFiler
{
public:
  explicit OdDbAuditFiler(OdDbAuditController* controller);

  // Tests one object and, when fixing, repairs it.
  void auditObject(OdDbObject* object);

  FilerType filerKind() const override { return kCopyFiler; }
  OdDbDatabase* database() const override;
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardPointerId(const OdDbObjectId&) override {}

  // The watched writes.
  void writeDouble(double value) override;
  void writePoint2d(const OdGePoint2d& value) override;
  void writePoint3d(const OdGePoint3d& value) override;
  void writeVector2d(const OdGeVector2d& value) override;
  void writeVector3d(const OdGeVector3d& value) override;
  void writeScale3d(const OdGeScale3d& value) override;
  void writeSoftOwnershipId(const OdDbObjectId& id) override;
  void writeHardOwnershipId(const OdDbObjectId& id) override;

private:
  void checkNumber(const char16_t* name, double value, double replacement);
  void checkOwned(const OdDbObjectId& id, ReferenceType kind);

  OdDbAuditController* m_controller;
  OdDbObjectId m_current;
  std::set<OdDbObjectId> m_removeSet;
  std::set<OdDbObjectId> m_ownerSet;
  int m_badNumbers = 0;
  bool m_checkNumbers = true;
};

// Re-files an object with one id replaced by the null id (filer kind 4).
class OdDbIdRemoveFiler : public OdDbMemoryCopyFiler
{
public:
  FilerType filerKind() const override { return kIdXlateFiler; }
  bool usesReferences() const override { return false; }
  void setIdToRemove(const OdDbObjectId& id) { m_remove = id; }
  OdDbObjectId readSoftOwnershipId() override { return filter(OdDbMemoryCopyFiler::readSoftOwnershipId()); }
  OdDbObjectId readHardOwnershipId() override { return filter(OdDbMemoryCopyFiler::readHardOwnershipId()); }
  OdDbObjectId readHardPointerId() override { return filter(OdDbMemoryCopyFiler::readHardPointerId()); }
  OdDbObjectId readSoftPointerId() override { return filter(OdDbMemoryCopyFiler::readSoftPointerId()); }

private:
  OdDbObjectId filter(const OdDbObjectId& id) const { return id == m_remove ? OdDbObjectId() : id; }
  OdDbObjectId m_remove;
};

// Re-files an object with invalid numbers replaced: 0 for doubles, point and vector
// components; 1 for a scale component that is invalid, NaN or within 1e-10 of 0.
class OdDbDoubleFixFiler : public OdDbMemoryCopyFiler
{
public:
  bool usesReferences() const override { return false; }
  double readDouble() override;
  OdGePoint2d readPoint2d() override;
  OdGePoint3d readPoint3d() override;
  OdGeVector2d readVector2d() override;
  OdGeVector3d readVector3d() override;
  OdGeScale3d readScale3d() override;
};
