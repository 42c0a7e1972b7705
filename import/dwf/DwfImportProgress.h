// DwfImportProgress: the host's progress meter over one import, counted in 100 steps of what
// was read. The meter is asked for at the start (limit 100, no text) and stopped and given back
// at the end or when the progress goes away.
#pragma once

class OdDbDatabase;
class OdDbHostAppServices;
class OdDbHostAppProgressMeter;

class DwfImportProgress
{
public:
  explicit DwfImportProgress(OdDbDatabase* database);
  ~DwfImportProgress();
  DwfImportProgress(const DwfImportProgress&) = delete;
  DwfImportProgress& operator=(const DwfImportProgress&) = delete;

  // Steps the meter until it has made `target` steps (at most 100); fewer made do nothing.
  void advanceTo(int target);
  int ticks() const { return m_ticks; }

private:
  OdDbHostAppServices* m_host = nullptr;
  OdDbHostAppProgressMeter* m_meter = nullptr;
  int m_ticks = 0;
};
