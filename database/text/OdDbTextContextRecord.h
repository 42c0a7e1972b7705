// The per-scale record that an annotative single-line text shows at the drawing's current
// annotation scale, and the default record that its own fields mirror. Internal to database/.
#pragma once
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbContextDataSubManager;
class OdDbObject;
class OdDbTextObjectContextData;
typedef OdSmartPtr<OdDbTextObjectContextData> OdDbTextObjectContextDataPtr;

class OdDbTextContextRecord
{
public:
  // Looks the records up: none unless the text is annotative (scales in its map and the
  // "AcadAnnotative" mark); the current one is the current scale's, else the default one.
  explicit OdDbTextContextRecord(const OdDbObject* text);

  // A current record exists and it is not the default one: the text shows values of its own.
  bool isOwn() const;
  // The current record, or null.
  const OdDbTextObjectContextData* current() const;
  // The default record, or null.
  const OdDbTextObjectContextData* defaultRecord() const;
  // The height factor of the current record: the default record's scale (1 when it gives none)
  // over the current record's. False without an own current record or when its scale cannot
  // be read or is within 1e-10 of zero: the stored height then holds.
  bool heightRatio(double& ratio) const;
  // The current record open for write, or null; closeWritable closes it again once the caller
  // has dropped it.
  OdDbTextObjectContextDataPtr openWritable() const;
  void closeWritable() const;

  // "ACDB_ANNOTATIONSCALES": the collection of the records.
  static OdString collectionName();
  // The scale of a record; false when it cannot be read or is within 1e-10 of zero.
  static bool readScale(const OdDbTextObjectContextData* record, double& scale);

private:
  const OdDbTextObjectContextData* at(int index) const;

  OdDbContextDataSubManager* m_scales = nullptr;
  int m_current = -1;
  int m_default = -1;
};
