// OdDwgProxyFiler: a DWG bit stream over the data of one proxy record. It files as a file
// filer of the record's version, so that objects write and read the layout in which the
// proxy's data was made; object references go to a list of its own instead of a handle
// stream, and texts to a string stream when it has one (the 2007 layout).
#pragma once
#include <utility>
#include <vector>
#include "filers/dwg/OdDwgR21Stream.h"

class OdProxyStuff;

class OdDwgProxyFiler : public OdDwgStream
{
public:
  OdDwgProxyFiler(OdDbDatabase* database, OdProxyStuff* record);
  ~OdDwgProxyFiler() override;

  FilerType filerKind() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_pDatabase; }
  // The low and high halves of the record's version word.
  OdInt32 fileVersion(OdInt32* maintenance = nullptr) const override;

  // Writing into data; with strings, texts go to a string stream over it. The reference list
  // is emptied.
  void openForWrite(OdBinaryData& data, OdBinaryData* strings);
  // Reading data (dataBits valid bits); a non-empty string array becomes the string stream
  // (stringBits valid bits, all of its bytes when 0). The reference cursor returns to 0.
  void openForRead(const OdBinaryData& data, OdUInt32 dataBits, const OdBinaryData* strings,
                   OdUInt32 stringBits = 0);
  // Ends both streams; the bits written to them (the highest positions reached).
  void end(OdUInt32* dataBits = nullptr, OdUInt32* stringBits = nullptr);

  OdString readString() override;
  void writeString(const OdString& value) override;

  // Ids go to the list with their kinds; reads hand them back in order, whatever the kind
  // asked for. More reads than references: OdError_InvalidIndex.
  OdDbObjectId readSoftOwnershipId() override { return nextId(); }
  OdDbObjectId readHardOwnershipId() override { return nextId(); }
  OdDbObjectId readHardPointerId() override { return nextId(); }
  OdDbObjectId readSoftPointerId() override { return nextId(); }
  void writeSoftOwnershipId(const OdDbObjectId& id) override { m_references.emplace_back(id, kSoftOwnershipRef); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { m_references.emplace_back(id, kHardOwnershipRef); }
  void writeSoftPointerId(const OdDbObjectId& id) override { m_references.emplace_back(id, kSoftPointerRef); }
  void writeHardPointerId(const OdDbObjectId& id) override { m_references.emplace_back(id, kHardPointerRef); }
  void readHandleRef(OdDbObjectId& id, OdInt32& kind) override;

  // The references reads hand out from now on (the cursor returns to the first).
  void setReferences(std::vector<std::pair<OdDbObjectId, OdInt32>> references)
  {
    m_references = std::move(references);
    m_cursor = 0;
  }
  bool hasMoreReferences() const { return m_cursor < m_references.size(); }
  const std::vector<std::pair<OdDbObjectId, OdInt32>>& references() const { return m_references; }
  // The string stream, or null.
  OdDwgR21Stream* stringStream() { return m_pStrings.get(); }
  // Bits of the string stream; 0 without one.
  OdUInt32 stringStreamBits() const;

private:
  OdDbObjectId nextId();

  OdDbDatabase* m_pDatabase;
  OdProxyStuff* m_pRecord;
  std::vector<std::pair<OdDbObjectId, OdInt32>> m_references;
  size_t m_cursor = 0;
  OdSmartPtr<OdDwgR21Stream> m_pStrings;
};

// Installs the stream services of the proxy data (and removes them): proxies then file to
// and from DWG streams, restore from DWG-coded data and take round-trip copies of objects.
void odDwgInstallProxyStreamServices();
void odDwgRemoveProxyStreamServices();
