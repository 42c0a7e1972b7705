// OdDbConversionMeter: ticks shared out between passes over the objects.
#include "database/core/convert/OdDbConversionMeter.h"
#include <algorithm>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"

namespace {
// The meters of the conversions that run, by drawing (a conversion runs on one thread and a
// drawing converts once at a time).
std::vector<std::pair<const OdDbDatabase*, OdDbConversionMeter*>>& runningMeters()
{
  static std::vector<std::pair<const OdDbDatabase*, OdDbConversionMeter*>> meters;
  return meters;
}

void forget(const OdDbConversionMeter* meter)
{
  auto& meters = runningMeters();
  meters.erase(std::remove_if(meters.begin(), meters.end(),
                              [meter](const std::pair<const OdDbDatabase*, OdDbConversionMeter*>& entry) {
                                return entry.second == meter;
                              }),
               meters.end());
}
}  // namespace

OdDbConversionMeter::~OdDbConversionMeter()
{
  if (m_running) stop();
}

OdUInt32 OdDbConversionMeter::objectCount() const
{
  OdDbDatabaseImpl* impl = m_pDatabase ? OdDbDatabaseImpl::getImpl(m_pDatabase) : nullptr;
  return impl && impl->handleMap() ? impl->handleMap()->count() : 0;
}

void OdDbConversionMeter::start(const OdString&)
{
  OdDbHostAppServices* host = m_pDatabase ? m_pDatabase->appServices() : nullptr;
  if (host && !m_pHostMeter) {
    m_pHostMeter = host->newProgressMeter();
    if (m_pHostMeter) {
      m_currentShare = kFirstShare;
      m_ticksIssued = 0;
      m_steps = 0;
      m_passStart = 0;
      m_remainingTicks = kTotalTicks - kFirstShare;
      m_limit = objectCount();
      m_pHostMeter->setLimit(kTotalTicks);
      m_pHostMeter->start(host->formatMessage(eDatabaseConversion));
    }
  }
  if (!m_running && m_pDatabase) runningMeters().emplace_back(m_pDatabase, this);
  m_running = true;
}

void OdDbConversionMeter::meterProgress()
{
  if (!m_pHostMeter) return;
  ++m_steps;
  if (m_limit != m_passStart) {
    const OdInt32 target =
        OdInt32(double(m_steps - m_passStart) * double(m_currentShare) / double(m_limit - m_passStart));
    while (m_ticksIssued < target) {
      m_pHostMeter->meterProgress();
      ++m_ticksIssued;
    }
  }
  if (m_steps >= m_limit) {
    m_currentShare = OdInt32(m_remainingTicks * 0.66);
    m_remainingTicks -= m_currentShare;
    m_passStart = m_steps;
    const OdUInt32 count = objectCount();
    m_limit = count > m_steps ? count : m_steps + 1;
    m_ticksIssued = 0;
  }
}

void OdDbConversionMeter::stop()
{
  OdDbHostAppServices* host = m_pDatabase ? m_pDatabase->appServices() : nullptr;
  if (m_pHostMeter) {
    m_pHostMeter->stop();
    if (host) host->releaseProgressMeter(m_pHostMeter);
    m_pHostMeter = nullptr;
  }
  forget(this);
  m_running = false;
}

OdDbConversionMeter* odDbConversionMeterOf(const OdDbDatabase* database)
{
  for (const auto& entry : runningMeters())
    if (entry.first == database) return entry.second;
  return nullptr;
}

bool odDbSkipsReactorUpdates(const OdDbDatabase* database) { return odDbConversionMeterOf(database) != nullptr; }

void odDbAdvanceConversionMeter(const OdDbDatabase* database)
{
  if (OdDbConversionMeter* meter = odDbConversionMeterOf(database)) meter->meterProgress();
}
