// The import's progress meter.
#include "import/dwf/DwfImportProgress.h"

#include <algorithm>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"

// m_meter's initialiser reads m_host, so m_host must stay declared first in the class.
DwfImportProgress::DwfImportProgress(OdDbDatabase* database)
    : m_host(database ? database->appServices() : nullptr), m_meter(m_host ? m_host->newProgressMeter() : nullptr)
{
  if (!m_meter) return;
  m_meter->setLimit(100);
  m_meter->start(OdString());
}

DwfImportProgress::~DwfImportProgress()
{
  if (!m_meter) return;
  m_meter->stop();
  m_host->releaseProgressMeter(m_meter);
}

void DwfImportProgress::advanceTo(int target)
{
  // Steps are counted even without a meter. After advanceTo(33), advanceTo(66) makes 33 more; a
  // target of 150 is cut to 100.
  for (target = std::min(target, 100); m_ticks < target; ++m_ticks)
    if (m_meter) m_meter->meterProgress();
}
