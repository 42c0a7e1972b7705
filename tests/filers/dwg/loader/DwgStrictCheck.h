// Strict reading of written DWG files in tests: every record whose reading does not use its
// stated sizes exactly (data, strings, handles, graphics), with its handle and class.
#pragma once
#include <string>
#include <vector>
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

struct DwgStrictMismatch
{
  OdUInt64 handle;
  std::string className;
  std::string part;  // "data", "strings", "handles", "graphics", "unread" or "section"
  OdInt64 bitsLeft;
};

inline const char* dwgRecordPartName(OdDwgFileLoader::RecordPart part)
{
  switch (part) {
  case OdDwgFileLoader::kRecordData: return "data";
  case OdDwgFileLoader::kRecordStrings: return "strings";
  case OdDwgFileLoader::kRecordHandles: return "handles";
  case OdDwgFileLoader::kRecordGraphics: return "graphics";
  default: return "unread";
  }
}

// Loads the bytes into the database with strict reading (every object the load reaches);
// the mismatches through out. The code of the OdError thrown on the way, eOk when none.
inline OdResult dwgStrictLoad(OdDbDatabase* db, DwgBytes& bytes, std::vector<DwgStrictMismatch>& out)
{
  OdStreamBufPtr stream = dwgStreamOver(bytes);
  OdDbDatabaseFilerControllerPtr controller;
  const OdResult code = dwgErrorOf([&] {
    controller = odDbCreateLoader(stream.get(), false);
    OdDwgFileLoader* loader = dynamic_cast<OdDwgFileLoader*>(controller.get());
    if (!loader) throw OdError(eNotThatKindOfClass);
    loader->setStrictReading(true);
    controller->attach(db, nullptr);
    odDbCloseFileController(db);
  });
  if (OdDwgFileLoader* loader = dynamic_cast<OdDwgFileLoader*>(controller.get())) {
    for (const OdDwgFileLoader::RecordMismatch& m : loader->recordMismatches())
      out.push_back(DwgStrictMismatch{m.handle, dwgNarrow(m.className), dwgRecordPartName(m.part), m.bitsLeft});
    // A section whose fields do not fit its bytes: no handle, the fault as the class.
    for (const std::string& fault : loader->sectionFaults()) out.push_back(DwgStrictMismatch{0, fault, "section", 0});
  }
  return code;
}
