// OdDwgR24FileLoader: reads a 2010 DWG file ("AC1024"): the 2004 loader with UTF-16 texts in
// the small sections, the header variables and classes through the 2007-style split stream and
// the object records through the 2010 split stream.
#pragma once
#include "filers/dwg/paged2004/OdDwgR18FileLoader.h"

class OdDwgR24FileLoader : public OdDwgR18FileLoader
{
public:
  OdDwgR24FileLoader();
  ~OdDwgR24FileLoader() override;

  // uint16 count with the terminating zero (0: empty), then that many UTF-16 code units.
  OdString readTerminatedText() override;
  // uint32 length in bytes (below 2: empty), then length / 2 UTF-16 code units.
  OdString readCountedText() override;

  // The 2010 layouts: the application information with its version, comment and product
  // texts; four int32 of revision history; the free-space data with 64-bit fields.
  void loadAppInfo() override;
  void loadRevHistory() override;
  void loadObjFreeSpace() override;

protected:
  OdSmartPtr<OdDwgFileSplitStream> newSplitStream() override;
  OdSmartPtr<OdDwgFileSplitStream> newHeaderStream() override;
};
