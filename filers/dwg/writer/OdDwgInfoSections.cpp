// OdDwgFileWriter: the summary-information and file-dependency sections of the later formats,
// byte-aligned raw values and texts in the controller's text forms.
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/OdRxDictionary.h"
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

void OdDwgFileWriter::collectFileDependencies()
{
  m_collectedDependencies = OdDwgFileDependencies();
  m_pDependencies = &m_collectedDependencies;
  OdFileDependencyManagerPtr manager = odDbExistingFileDependencyManager(database());
  if (manager.isNull()) return;
  // Copies from referenced drawings are theirs to store; every own entry is looked up.
  manager->removeXrefTreeEntries();
  OdRxDictionaryPtr features;
  manager->collectFeatures(features);
  manager->iteratorInitialize(OdString(), false, false, false);
  if (manager->countEntries() == 0 || features->entryCount() == 0) return;
  std::vector<OdString>& names = m_collectedDependencies.features;
  for (OdUInt32 id = 0; id < features->entryCount(); ++id) names.push_back(features->keyOfId(id));
  for (OdInt32 index = manager->iteratorNext(); index != 0; index = manager->iteratorNext()) {
    OdFileDependencyInfoPtr entry;
    if (manager->getEntry(index, entry, false) != eOk || entry.isNull()) continue;
    OdDwgFileDependency out;
    out.fullFileName = entry->m_fullFileName;
    // The folder where this machine's lookup found the file names the machine, not the
    // drawing: it is not listed (the load keeps no list of the file's own).
    out.foundPath = OdString();
    out.fingerprintGuid = entry->m_fingerprintGuid;
    out.versionGuid = entry->m_versionGuid;
    size_t feature = 0;
    while (feature < names.size() && names[feature] != entry->m_feature) ++feature;
    if (feature == names.size()) names.push_back(entry->m_feature);
    out.featureIndex = OdUInt32(feature);
    out.timeStamp = OdUInt32(entry->m_timeStamp);
    out.fileSize = OdUInt32(entry->m_fileSize);
    out.affectsGraphics = entry->m_affectsGraphics;
    out.referenceCount = OdUInt32(entry->m_referenceCount);
    m_collectedDependencies.entries.push_back(out);
  }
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
