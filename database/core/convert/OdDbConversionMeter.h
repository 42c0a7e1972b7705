// OdDbConversionMeter: the progress of a whole-database version conversion, shown through the
// host's progress meter as a fixed run of 100 ticks without knowing in advance how many
// objects the conversion visits. The first pass over the objects known at the start gets 66
// ticks; each pass over objects added since gets 66 % of the ticks still left.
#pragma once
#include "database/core/host/OdDbHostAppServices.h"

class OdDbDatabase;

class OdDbConversionMeter : public OdDbHostAppProgressMeter
{
public:
  OdDbConversionMeter() = default;
  ~OdDbConversionMeter() override;

  // The drawing whose objects are counted and whose host shows the progress (borrowed).
  void setDatabase(OdDbDatabase* database) { m_pDatabase = database; }
  // The text is not shown: the host sees "Database conversion : ".
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  // Counts one object.
  void meterProgress() override;
  // The limit comes from the drawing's object count: nothing.
  void setLimit(int) override {}
  bool isRunning() const { return m_running; }

private:
  OdUInt32 objectCount() const;

  OdDbDatabase* m_pDatabase = nullptr;
  OdDbHostAppProgressMeter* m_pHostMeter = nullptr;
  static const OdInt8 kTotalTicks = 100;
  static const OdInt32 kFirstShare = 66;
  OdInt32 m_currentShare = kFirstShare;
  OdInt32 m_ticksIssued = 0;
  OdInt32 m_remainingTicks = kTotalTicks - kFirstShare;
  OdUInt32 m_steps = 0;
  OdUInt32 m_limit = 0;
  OdUInt32 m_passStart = 0;
  bool m_running = false;
};

// Whether a version conversion of the drawing runs: notification handlers skip their
// reactions meanwhile.
bool odDbSkipsReactorUpdates(const OdDbDatabase* database);
// The meter of the conversion that runs on the drawing, or null.
OdDbConversionMeter* odDbConversionMeterOf(const OdDbDatabase* database);
// Counts one converted object on the running conversion's meter (nothing when none runs).
void odDbAdvanceConversionMeter(const OdDbDatabase* database);
