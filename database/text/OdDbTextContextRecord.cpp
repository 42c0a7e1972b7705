// The current and default per-scale records of an annotative single-line text.
#include "database/text/OdDbTextContextRecord.h"
#include <cmath>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"

// Stores indices into the collection instead of pointers, and -1 stands for a record that was not
// found. A text that is not annotative leaves all members at their defaults, so the queries answer
// null or false.
OdDbTextContextRecord::OdDbTextContextRecord(const OdDbObject* text)
{
  if (!text || !odDbIsAnnotative(text)) return;
  OdDbContextDataManager* manager = OdDbObjectImpl::getImpl(text)->contextDataManager();
  m_scales = manager ? manager->getSubManager(collectionName()) : nullptr;
  if (!m_scales) return;
  OdDbObjectContextDataPtr current = odDbCurrentAnnotationContextData(text);
  for (unsigned i = 0; i < m_scales->getDataCount(); ++i) {
    const OdDbTextObjectContextData* record = at(int(i));
    if (!record) continue;
    // The current record is recognised by its address, so it has to be the very object held in the
    // collection; the first match wins.
    if (record == current.get() && m_current < 0) m_current = int(i);
    if (m_default < 0 && record->isDefaultContext()) m_default = int(i);
  }
}

OdString OdDbTextContextRecord::collectionName() { return OdString(OD_T("ACDB_ANNOTATIONSCALES")); }

// Index -1, a missing collection and an entry of another class all give null, so callers need only
// one check.
const OdDbTextObjectContextData* OdDbTextContextRecord::at(int index) const
{
  if (!m_scales || index < 0 || unsigned(index) >= m_scales->getDataCount()) return nullptr;
  return dynamic_cast<const OdDbTextObjectContextData*>(m_scales->entryAt(unsigned(index)).m_pData.get());
}

bool OdDbTextContextRecord::isOwn() const
{
  const OdDbTextObjectContextData* record = current();
  return record && !record->isDefaultContext();
}

const OdDbTextObjectContextData* OdDbTextContextRecord::current() const { return at(m_current); }
const OdDbTextObjectContextData* OdDbTextContextRecord::defaultRecord() const { return at(m_default); }

bool OdDbTextContextRecord::readScale(const OdDbTextObjectContextData* record, double& scale)
{
  if (!record || record->getScale(scale) != eOk) return false;
  return std::fabs(scale) > 1e-10;
}

bool OdDbTextContextRecord::heightRatio(double& ratio) const
{
  double scale = 0.0;
  // On failure ratio is left as the caller set it.
  if (!isOwn() || !readScale(current(), scale)) return false;
  double defaultScale = 1.0;
  const OdDbTextObjectContextData* base = defaultRecord();
  // A default record that gives no scale counts as 1, but a scale of practically zero makes the
  // call fail.
  if (base && base->getScale(defaultScale) != eOk) defaultScale = 1.0;
  if (std::fabs(defaultScale) <= 1e-10) return false;
  // Default scale 1 and current scale 0.02 give a factor of 50.
  ratio = defaultScale / scale;
  return true;
}

OdDbTextObjectContextDataPtr OdDbTextContextRecord::openWritable() const
{
  // An index of 0 or more is set only after m_scales was found, so the pointer needs no check of
  // its own.
  if (m_current < 0) return OdDbTextObjectContextDataPtr();
  return OdDbTextObjectContextData::castFrom(m_scales->writableAt(unsigned(m_current)).get());
}

// Does nothing without a current record, so it can follow openWritable unconditionally, even when
// that returned null.
void OdDbTextContextRecord::closeWritable() const
{
  if (m_current >= 0) m_scales->closeAt(unsigned(m_current));
}
