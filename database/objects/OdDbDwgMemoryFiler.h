// DWG filers over bytes in memory, used to copy, clone and re-parent objects and to undo.
// Values are kept in the machine's order; ids are kept as stub references in the data. A
// file-kind filer keeps ids and handles apart from the data, as handles in a reference stream
// of their own (the way a DWG file does), and resolves them through the database.
#pragma once
#include <utility>
#include <vector>
#include "database/filing/OdDbDwgFiler.h"

class OdDbDwgMemoryFiler : public OdDbDwgFiler
{
public:
  KIT_RX_DECLARE(OdDbDwgMemoryFiler);
  OdDbDwgMemoryFiler() = default;

  void setFilerKind(FilerType kind) { m_kind = kind; }
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  void setVersion(OdInt32 version, OdInt32 maintenance = 0) { m_version = version; m_maintenance = maintenance; }
  void rewind() { m_pos = 0; m_refPos = 0; }
  const std::vector<OdUInt8>& bytes() const { return m_bytes; }

  FilerType filerKind() const override { return m_kind; }
  OdDbDatabase* database() const override { return m_database; }
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  // Reading past the end raises OdError eUnexpectedEndOfFile.
  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override { return m_pos; }
  OdUInt64 bytesLeft() const override { return m_bytes.size() > m_pos ? m_bytes.size() - m_pos : 0; }

  bool readBool() override;
  OdString readString() override;
  void readBytes(void* buffer, OdUInt32 count) override;
  OdInt8 readInt8() override;
  OdUInt8 readUInt8() override;
  OdInt16 readInt16() override;
  OdInt32 readInt32() override;
  OdInt64 readInt64() override;
  double readDouble() override;
  OdUInt64 readHandle() override;
  OdDbObjectId readSoftOwnershipId() override { return readId(); }
  OdDbObjectId readHardOwnershipId() override { return readId(); }
  OdDbObjectId readHardPointerId() override { return readId(); }
  OdDbObjectId readSoftPointerId() override { return readId(); }
  OdGePoint2d readPoint2d() override;
  OdGePoint3d readPoint3d() override;
  OdGeVector2d readVector2d() override;
  OdGeVector3d readVector3d() override;
  OdGeScale3d readScale3d() override;

  void writeBool(bool value) override;
  void writeString(const OdString& value) override;
  void writeBytes(const void* buffer, OdUInt32 count) override;
  void writeInt8(OdInt8 value) override;
  void writeUInt8(OdUInt8 value) override;
  void writeInt16(OdInt16 value) override;
  void writeInt32(OdInt32 value) override;
  void writeInt64(OdInt64 value) override;
  void writeDouble(double value) override;
  void writeHandle(OdUInt64 value) override;
  void writeSoftOwnershipId(const OdDbObjectId& id) override { writeId(id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { writeId(id); }
  void writeSoftPointerId(const OdDbObjectId& id) override { writeId(id); }
  void writeHardPointerId(const OdDbObjectId& id) override { writeId(id); }
  void writePoint2d(const OdGePoint2d& value) override;
  void writePoint3d(const OdGePoint3d& value) override;
  void writeVector2d(const OdGeVector2d& value) override;
  void writeVector3d(const OdGeVector3d& value) override;
  void writeScale3d(const OdGeScale3d& value) override;

protected:
  OdDbObjectId readId();
  void writeId(const OdDbObjectId& id);
  template <class T> T get();
  template <class T> void put(T value);

private:
  std::vector<OdUInt8> m_bytes;
  OdUInt64 m_pos = 0;
  std::vector<OdUInt64> m_refs;  // file kind: the handles of ids and handles
  size_t m_refPos = 0;
  FilerType m_kind = kCopyFiler;
  OdDbDatabase* m_database = nullptr;
  OdInt32 m_version = 29;
  OdInt32 m_maintenance = 6;
};
typedef OdSmartPtr<OdDbDwgMemoryFiler> OdDbDwgMemoryFilerPtr;

// The copy filer of copyFrom: ownership references read back as null ids, so a copy never
// takes over what its source owns; pointers are read as written.
class OdDbDwgCopyFilerForClone : public OdDbDwgMemoryFiler
{
public:
  OdDbObjectId readSoftOwnershipId() override;
  OdDbObjectId readHardOwnershipId() override;
};

// Id filer whose only effect is on ownership references: writing one makes the filer's owner
// the owner of that id's object.
class OdDbOwnerIdUpdateFiler : public OdDbDwgMemoryFiler
{
public:
  explicit OdDbOwnerIdUpdateFiler(const OdDbObjectId& owner) : m_owner(owner) { setFilerKind(kIdFiler); }
  void writeSoftOwnershipId(const OdDbObjectId& id) override { reparent(id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { reparent(id); }
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardPointerId(const OdDbObjectId&) override {}
  void addReference(const OdDbObjectId& id, ReferenceType kind) override;

private:
  void reparent(const OdDbObjectId& id);
  OdDbObjectId m_owner;
};

// Translation filer of undo: id reads give the mapped id when the stored one is a key.
class OdDbUndoXlateFiler : public OdDbDwgMemoryFiler
{
public:
  OdDbUndoXlateFiler() { setFilerKind(kIdXlateFiler); }
  typedef std::pair<OdDbObjectId, OdDbObjectId> Pair;
  // Adds or replaces a key, keeping the pairs ordered by key.
  void setAt(const OdDbObjectId& key, const OdDbObjectId& value);
  const std::vector<Pair>& pairs() const { return m_map; }
  OdDbObjectId readSoftOwnershipId() override { return translate(readId()); }
  OdDbObjectId readHardOwnershipId() override { return translate(readId()); }
  OdDbObjectId readHardPointerId() override { return translate(readId()); }
  OdDbObjectId readSoftPointerId() override { return translate(readId()); }

private:
  OdDbObjectId translate(const OdDbObjectId& id) const;
  std::vector<Pair> m_map;
};

// Runs the object's field writer through an owner-update filer: everything it owns names
// the owner id.
void odDbReparentOwned(const OdDbObject* object, const OdDbObjectId& owner);
