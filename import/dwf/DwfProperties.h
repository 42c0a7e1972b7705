// DwfProperties: the DWF importer's property dictionary: twelve named, typed entries with their
// defaults, served as a dispatch dictionary over one table of descriptors for the process and
// looked up by name without regard to case. Values go in and out as OdRxVariant objects
// ("Database" and "Stream" as the objects themselves); a value of the wrong type raises OdError
// 68, an object of the wrong class OdError 63, a name outside the twelve OdError 5, and renaming
// or removing an entry OdError 4. The field keeps its value when a put is refused.
#pragma once
#include "graphics/devices/bitmap/OdRxDispatchDictionary.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdStreamBuf;

class DwfProperties : public OdRxDispatchDictionary
{
public:
  // Entry ids in the order of the table.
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

  OdRxDictionary* propertyDescriptors() const override;

protected:
  DwfProperties();
  ~DwfProperties() override;

private:
  struct Access;  // the descriptors' getters and setters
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
