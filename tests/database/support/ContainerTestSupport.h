// Helpers of the container tests: a DWG filer that records typed values in memory, and the
// real test database (DbTestSupport) their objects live in.
#pragma once
#include <vector>
#include <string>
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"

// Keeps every value with its type; reading a value of another type raises OdError 5, reading
// past the end 28, so a reader that is out of step with its writer fails at once.
class RecordingDwgFiler : public OdDbDwgFiler
{
public:
  static OdSmartPtr<RecordingDwgFiler> create(FilerType kind = kFileFiler, OdInt32 version = 29,
                                              OdInt32 maintenance = 6);
  void rewind() { m_pos = 0; }
  size_t size() const { return m_items.size(); }
  void setController(OdDbFilerController* controller) override { m_pController = controller; }
  OdDbFilerController* controller() const override { return m_pController; }

  FilerType filerKind() const override { return m_kind; }
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;
  OdDbDatabase* database() const override { return m_pDatabase; }
  void setDatabase(OdDbDatabase* database) { m_pDatabase = database; }

  void seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt64 tell() const override { return m_pos; }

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
  OdDbObjectId readSoftOwnershipId() override;
  OdDbObjectId readHardOwnershipId() override;
  OdDbObjectId readHardPointerId() override;
  OdDbObjectId readSoftPointerId() override;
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
  void writeSoftOwnershipId(const OdDbObjectId& id) override;
  void writeHardOwnershipId(const OdDbObjectId& id) override;
  void writeSoftPointerId(const OdDbObjectId& id) override;
  void writeHardPointerId(const OdDbObjectId& id) override;
  void writePoint2d(const OdGePoint2d& value) override;
  void writePoint3d(const OdGePoint3d& value) override;
  void writeVector2d(const OdGeVector2d& value) override;
  void writeVector3d(const OdGeVector3d& value) override;
  void writeScale3d(const OdGeScale3d& value) override;

  // The type letters of the values written, in order (e.g. "lsS" for int32, string, soft owner).
  std::string signature() const;

  struct Item
  {
    char type;
    OdInt64 integer;
    double reals[3];
    OdString text;
    OdDbObjectId id;
    std::string bytes;
  };

protected:
  RecordingDwgFiler() = default;

private:
  void put(const Item& item) { m_items.push_back(item); }
  const Item& take(char type);
  std::vector<Item> m_items;
  size_t m_pos = 0;
  FilerType m_kind = kFileFiler;
  OdInt32 m_version = 29;
  OdInt32 m_maintenance = 6;
  OdDbDatabase* m_pDatabase = nullptr;
  OdDbFilerController* m_pController = nullptr;
};
typedef OdSmartPtr<RecordingDwgFiler> RecordingDwgFilerPtr;

// The former name of the test database, kept for the tests that still use it.
typedef TestDatabase StubDatabase;

// The code of the OdError a call raises, or 0.
template <class F>
OdResult codeOf(F call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Text DXF output with its line ends reduced to "\n".
std::string withoutCr(std::string text);

inline bool endsWith(const std::string& text, const std::string& tail)
{
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
