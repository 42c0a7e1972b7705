// DwfProperties: the DWF importer's property dictionary: twelve named, typed entries with their
// defaults, looked up by name without regard to case. Values go in and out as OdRxVariant
// objects ("Database" and "Stream" as the objects themselves); a value of the wrong type raises
// OdError 68, an object of the wrong class OdError 63, a name outside the twelve OdError 5, and
// renaming or removing an entry OdError 4.
#pragma once
#include "runtime/OdRxDictionary.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdStreamBuf;

class DwfProperties : public OdRxDictionary
{
public:
  // Entry ids in the order of the map.
  enum Id : OdUInt32 {
    kDwfPath, kPassword, kPaperWidth, kPaperHeight, kDatabase, kBackground, kPreserveColorIndices,
    kLayoutNumber, kImportW3d, kStream, kUseStableImageNames, kProcessGradients, kCount
  };
  // A new dictionary with every default (reference count 1 held by the pointer).
  static OdSmartPtr<DwfProperties> createObject();

  OdString dwfPath() const { return m_dwfPath; }
  OdString password() const { return m_password; }
  double paperWidth() const { return m_paperWidth; }
  double paperHeight() const { return m_paperHeight; }
  OdDbDatabase* database() const;
  OdInt32 background() const { return m_background; }
  void setBackground(OdInt32 value) { m_background = value; }
  bool preserveColorIndices() const { return m_preserveColorIndices; }
  OdInt32 layoutNumber() const { return m_layoutNumber; }
  bool importW3d() const { return m_importW3d; }
  OdStreamBuf* stream() const;
  bool useStableImageNames() const { return m_useStableImageNames; }
  bool processGradients() const { return m_processGradients; }

  void reserveEntries(OdUInt32 count) override;
  OdRxObjectPtr valueById(OdUInt32 id) const override;
  OdRxObjectPtr valueByKey(const OdString& key) const override;
  OdRxObjectPtr replaceById(OdUInt32 id, OdRxObject* object) override;
  OdRxObjectPtr insertOrReplace(const OdString& key, OdRxObject* object, OdUInt32* id = nullptr) override;
  bool renameEntry(OdUInt32 id, const OdString& newKey) override;
  OdRxObjectPtr eraseById(OdUInt32 id) override;
  OdRxObjectPtr eraseByKey(const OdString& key) override;
  bool containsId(OdUInt32 id) const override;
  bool containsKey(const OdString& key) const override;
  OdUInt32 idOfKey(const OdString& key) const override;
  OdString keyOfId(OdUInt32 id) const override;
  OdUInt32 entryCount() const override;
  OdRxDictionaryIteratorPtr createIterator(int kind = kOdRxDictIterSorted) const override;
  bool comparesCase() const override;

protected:
  DwfProperties();
  ~DwfProperties() override;

private:
  OdString m_password, m_dwfPath;
  double m_paperWidth = 297.0, m_paperHeight = 210.0;
  OdRxObjectPtr m_database;
  OdInt32 m_background = -1;
  bool m_preserveColorIndices = true;
  OdInt32 m_layoutNumber = -1;
  bool m_importW3d = true;
  OdRxObjectPtr m_stream;
  bool m_useStableImageNames = true, m_processGradients = true;
};
typedef OdSmartPtr<DwfProperties> DwfPropertiesPtr;
