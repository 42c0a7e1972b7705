// OdDwgFileWriter: the summary-information and file-dependency sections of the later formats,
// byte-aligned raw values and texts in the controller's text forms.
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/time/OdDbDateTime.h"

bool OdDwgFileWriter::hasSummaryInfo() const { return odDbHasSummaryInfo(database()); }

void OdDwgFileWriter::writeSummaryInfoSection()
{
  const OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(database());
  for (int i = 0; i < kSummaryTextCount; ++i) writeTerminatedText(odDbSummaryText(*info, OdDbSummaryText(i)));
  putRL(0);
  putRL(0);
  const OdDbDateTime created = database()->getTDUCREATE();
  const OdDbDateTime updated = database()->getTDUUPDATE();
  putRL(OdUInt32(created.julianDay()));
  putRL(OdUInt32(created.msecsPastMidnight()));
  putRL(OdUInt32(updated.julianDay()));
  putRL(OdUInt32(updated.msecsPastMidnight()));
  const int count = info->customInfoCount() < 0xFFFF ? info->customInfoCount() : 0xFFFF;
  putRS(OdUInt16(count));
  for (int i = 0; i < count; ++i) {
    OdString key, value;
    info->customInfoAt(i, key, value);
    writeTerminatedText(key);
    writeTerminatedText(value);
  }
  putRL(0);
  putRL(0);
}

void OdDwgFileWriter::writeFileDependencySection()
{
  const OdDwgFileDependencies* list = m_pDependencies;
  if (list && !list->features.empty() && !list->entries.empty()) {
    putRL(OdUInt32(list->features.size()));
    for (const OdString& feature : list->features) writeCountedText(feature);
    putRL(OdUInt32(list->entries.size()));
    for (const OdDwgFileDependency& entry : list->entries) {
      writeCountedText(entry.fullFileName);
      writeCountedText(entry.foundPath);
      writeCountedText(entry.fingerprintGuid);
      writeCountedText(entry.versionGuid);
      putRL(entry.featureIndex);
      putRL(entry.timeStamp);
      putRL(entry.fileSize);
      putRS(entry.affectsGraphics ? 1 : 0);
      putRL(entry.referenceCount);
    }
  } else if (version() <= 25) {
    // The standard text font stands in for an empty list.
    putRL(1);
    writeCountedText(OdString(u"Acad:Text"));
    putRL(1);
    writeCountedText(OdString(u"txt.shx"));
    for (int i = 0; i < 3; ++i) writeCountedText(OdString());
    putRL(0);
    putRL(0xFFFFFFFF);
    putRL(0);
    putRS(0);
    putRL(1);
  } else {
    putRL(0);
    putRL(0);
  }
}
