// OdDwgFileWriter: the summary-information and file-dependency sections of the later formats,
// byte-aligned raw values and texts in the controller's text forms.
#include <map>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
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

namespace
{
// The feature names of the list in their order, each found by its name.
class FeatureNames
{
public:
  explicit FeatureNames(std::vector<OdString>& names) : m_names(names) {}
  // Starts the list with the names (the first of equal ones counts).
  void assign(const std::vector<OdString>& names)
  {
    m_names.clear();
    m_index.clear();
    for (const OdString& name : names) {
      m_index.emplace(keyOf(name), m_names.size());
      m_names.push_back(name);
    }
  }
  // The index of the feature in the list, added at its end when missing.
  OdUInt32 indexOf(const OdString& feature)
  {
    const auto at = m_index.emplace(keyOf(feature), m_names.size());
    if (at.second) m_names.push_back(feature);
    return OdUInt32(at.first->second);
  }
  bool empty() const { return m_names.empty(); }

private:
  static std::u16string keyOf(const OdString& name) { return std::u16string(name.c_str(), size_t(name.getLength())); }
  std::vector<OdString>& m_names;
  std::map<std::u16string, size_t> m_index;
};

// An entry as the drawing's file listed it, under the feature's index in names.
OdDwgFileDependency entryAsRead(const OdFileDependencyAsRead& read, FeatureNames& names)
{
  OdDwgFileDependency out;
  static_cast<OdFileDependencyAsRead&>(out) = read;
  out.featureIndex = names.indexOf(read.feature);
  return out;
}
}  // namespace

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
  const OdFileDependenciesAsRead* read = odDbFileDependenciesAsRead(database());
  FeatureNames names(m_collectedDependencies.features);
  std::vector<OdDwgFileDependency> own;
  std::vector<const OdFileDependencyAsRead*> ownRead;  // the file's entry of each, or null
  if (manager->countEntries() != 0 && features->entryCount() != 0) {
    // The file's features keep their order; others follow.
    if (read) names.assign(read->features);
    for (OdUInt32 id = 0; id < features->entryCount(); ++id) names.indexOf(features->keyOfId(id));
    for (OdInt32 index = manager->iteratorNext(); index != 0; index = manager->iteratorNext()) {
      OdFileDependencyInfoPtr entry;
      if (manager->getEntry(index, entry, false) != eOk || entry.isNull()) continue;
      const OdFileDependencyAsRead* fromFile = odDbFileDependencyAsRead(database(), entry->m_feature, entry->m_fullFileName);
      OdDwgFileDependency out;
      // The file's own entry: where and when its program found the file.
      if (fromFile) static_cast<OdFileDependencyAsRead&>(out) = *fromFile;
      out.feature = entry->m_feature;
      out.fullFileName = entry->m_fullFileName;
      out.featureIndex = names.indexOf(entry->m_feature);
      out.referenceCount = OdUInt32(entry->m_referenceCount);
      if (!fromFile) {
        // The folder where this machine's lookup found the file names the machine, not the
        // drawing: it is not listed.
        out.fingerprintGuid = entry->m_fingerprintGuid;
        out.versionGuid = entry->m_versionGuid;
        out.timeStamp = OdUInt32(entry->m_timeStamp);
        out.fileSize = OdUInt32(entry->m_fileSize);
        out.affectsGraphics = entry->m_affectsGraphics;
      }
      own.push_back(out);
      ownRead.push_back(fromFile);
    }
  }
  if (!read) {
    m_collectedDependencies.entries = std::move(own);
    return;
  }
  // The file's order: each of its entries that the drawing still registers, and those of
  // features no object here registers, as the file held them; then the drawing's new ones.
  if (names.empty()) names.assign(read->features);
  m_collectedDependencies.featuresAsRead = !names.empty();
  std::vector<bool> placed(own.size(), false);
  std::map<const OdFileDependencyAsRead*, size_t> ownOf;
  for (size_t at = 0; at < own.size(); ++at)
    if (ownRead[at]) ownOf.emplace(ownRead[at], at);
  for (const OdFileDependencyAsRead& entry : read->entries) {
    const auto found = ownOf.find(&entry);
    const size_t at = found == ownOf.end() ? own.size() : found->second;
    if (at < own.size()) {
      m_collectedDependencies.entries.push_back(own[at]);
      placed[at] = true;
    } else if (!odDbFileDependencyFeatureRegistered(entry.feature)) {
      m_collectedDependencies.entries.push_back(entryAsRead(entry, names));
    }
  }
  for (size_t at = 0; at < own.size(); ++at)
    if (!placed[at]) m_collectedDependencies.entries.push_back(own[at]);
}

void OdDwgFileWriter::writeFileDependencySection()
{
  const OdDwgFileDependencies* list = m_pDependencies;
  if (list && !list->features.empty() && (!list->entries.empty() || list->featuresAsRead)) {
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
  } else if (version() <= kDbRelease2004) {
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
