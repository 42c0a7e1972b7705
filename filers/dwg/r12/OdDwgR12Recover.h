// OdDwgR12Recover: reads a damaged DWG file of release R12 or older. It runs the loader's
// sequence, but every step that can fail on bad data reports the failure as an audit line
// (".dwg file", what failed, and the action), counts it and goes on: with the next table,
// record or entity; a damaged file header takes its section offsets from the second header
// or finds the entity section by its sentinels; a damaged entity record is skipped by its
// length or by a search for the next record whose CRC matches; a record index that points
// nowhere gets one generated record per table and index; an entity whose handle is taken
// gets a new one. Failures outside these steps end the recovery ("Recovery failed.").
#pragma once
#include <vector>
#include "filers/dwg/r12/OdDwgR12FileLoader.h"

class OdDwgR12Recover : public OdDwgR12FileLoader
{
public:
  void startDbLoading(OdDbDatabase* database) override;
  void loadAllObjects() override;
  void setAuditInfo(OdDbAuditInfo* audit) override;
  void readHeader() override;
  void loadTable(int table) override;
  void loadTableRecord(int table, OdR12DwgFiler& filer, OdDbSymbolTable* symbols, int index) override;
  bool readEntity(OdDbEntityPtr& out) override;
  void addEntity(OdDbEntity* entity, OdUInt64 handle) override;
  bool seekSection(OdUInt32 offset, const char* sectionName) override;
  void checkCrc(const char* sectionName) override;
  bool recordIdFromIndex(int table, int index, OdDbObjectId& id) override;
  void walkDamaged(const OdString& what, const OdString& action) override;

  // The errors reported so far.
  OdUInt32 errorCount() const { return m_errors; }
  // The file offset of the first occurrence of the bytes, 0 when there is none (the whole
  // input is copied on first use; an empty input fails with 170 after its report).
  OdUInt64 findPattern(const OdUInt8* bytes, size_t count);

private:
  // One error line: ".dwg file", the value, validation and default texts; counted.
  void reportError(const OdString& value, const OdString& validation, const OdString& defaultValue);
  OdString text(OdResult code) const;
  void readSecondHeader();
  void takeMisplacedSectionsFromSecondHeader();
  void findEntitySentinels();
  // After a damaged record: the position of the next record to read; false ends the list.
  bool findNextEntity();

  OdUInt32 m_errors = 0;
  bool m_copied = false;
  std::vector<OdUInt8> m_file;
};
