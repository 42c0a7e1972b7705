// W2D metadata records into the drawing's summary information.
#include "import/dwf/w2d/DwfMetadata.h"

#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "export/dwftoolkit/DwfW2dParser.h"

namespace {
enum Field { kTitle, kSubject, kAuthor, kKeywords, kComments, kLastSavedBy, kCustom };
struct Record
{
  const char* name;  // the W2D record
  Field field;
  const char16_t* key;  // a custom property's key
};
const Record kRecords[] = {
    {"Title", kTitle, nullptr},
    {"Subject", kSubject, nullptr},
    {"Author", kAuthor, nullptr},
    {"Keywords", kKeywords, nullptr},
    {"Comments", kComments, nullptr},
    {"Creator", kLastSavedBy, nullptr},
    {"Description", kCustom, u"Description"},
    {"Copyright", kCustom, u"Copyright"},
    {"Created", kCustom, u"Creation time"},
    {"Modified", kCustom, u"Modification time"},
    {"SourceFilename", kCustom, u"Source file name"},
    {"SourceCreated", kCustom, u"Source creation time"},
    {"SourceModified", kCustom, u"Source modification time"},
};
}  // namespace

bool dwfStoreMetadata(OdDbDatabase* database, const DwfW2dNode& node)
{
  const Record* record = nullptr;
  for (const Record& r : kRecords)
    if (node.name == r.name) record = &r;
  if (!record) return false;
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(database);
  // The record's text: its string (a time record: the time as text after its seconds).
  const OdString value(node.string().c_str());
  switch (record->field) {
    case kTitle: info->setTitle(value); break;
    case kSubject: info->setSubject(value); break;
    case kAuthor: info->setAuthor(value); break;
    case kKeywords: info->setKeywords(value); break;
    case kComments: info->setComments(value); break;
    case kLastSavedBy: info->setLastSavedBy(value); break;
    // One key once: a record met again (each section of a package may carry it) gives its value.
    case kCustom: info->setCustomInfo(OdString(record->key), value); break;
  }
  odDbPutSummaryInfo(info.get());
  return true;
}
