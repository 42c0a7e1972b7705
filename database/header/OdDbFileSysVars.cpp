// The file-name, user and clock system variables and their registration.
#include "database/header/OdDbFileSysVars.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/time/OdDbDateTime.h"

namespace
{
int lastSeparator(const OdString& fileName)
{
  const int slash = fileName.reverseFind(OdChar('/'));
  return slash >= 0 ? slash : fileName.reverseFind(OdChar('\\'));
}

OdResBufPtr text(OdResBufPtr& out, const OdString& v) { return (odDbNewSysVarValue(out, 5005)->setString(v), out); }
OdResBufPtr real(OdResBufPtr& out, double v) { return (odDbNewSysVarValue(out, 5001)->setDouble(v), out); }
OdResBufPtr int16(OdResBufPtr& out, OdInt16 v) { return (odDbNewSysVarValue(out, 5003)->setInt16(v), out); }

OdString fileNameOf(OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  return db->getFilename();
}

OdResBufPtr getDwgName(OdResBufPtr& out, OdDbDatabase* db) { return text(out, odDbFileNameBase(fileNameOf(db))); }
OdResBufPtr getDwgPrefix(OdResBufPtr& out, OdDbDatabase* db) { return text(out, odDbFileNamePrefix(fileNameOf(db))); }
OdResBufPtr getDwgTitled(OdResBufPtr& out, OdDbDatabase* db) { return int16(out, fileNameOf(db).isEmpty() ? 0 : 1); }

// The name of the user the process runs as; empty when the system does not know it.
OdResBufPtr getLoginName(OdResBufPtr& out, OdDbDatabase*)
{
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  OdString name;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    name = OdString(found->pw_name, 0);
  return text(out, name);
}

OdResBufPtr getDate(OdResBufPtr& out, OdDbDatabase*)
{
  return real(out, odDbJulianDateValue(OdDbDateTime(OdDbDateTime::kInitLocalTime)));
}
OdResBufPtr getCDate(OdResBufPtr& out, OdDbDatabase*)
{
  return real(out, odDbCalendarDateValue(OdDbDateTime(OdDbDateTime::kInitLocalTime)));
}

OdResBufPtr getSysCodePage(OdResBufPtr& out, OdDbDatabase*)
{
  OdRxSystemServices* services = odSystemServices();
  return int16(out, OdInt16(services ? services->systemCodePage() : 0));
}
}  // namespace

OdString odDbFileNamePrefix(const OdString& fileName)
{
  const int at = lastSeparator(fileName);
  return at >= 0 ? fileName.left(at + 1) : fileName;
}

OdString odDbFileNameBase(const OdString& fileName)
{
  const int at = lastSeparator(fileName);
  return at >= 0 ? fileName.mid(at + 1) : fileName;
}

double odDbJulianDateValue(const OdDbDateTime& time)
{
  return double(time.julianDay()) + double(time.msecsPastMidnight()) / 86400000.0;
}

double odDbCalendarDateValue(const OdDbDateTime& time)
{
  short year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  time.getDate(month, day, year);
  time.getTime(hour, minute, second, msec);
  double value = double(year) * 10000.0 + double(month) * 100.0 + double(day);
  value += hour * 0.01;
  value += minute * 0.0001;
  value += second * 0.000001;
  value += msec * 0.000000001;
  return value;
}

void odDbRegisterFileSysVars(OdRxDictionary* dictionary)
{
  const struct
  {
    const OdChar* name;
    OdSysVarInfo::Getter getter;
  } rows[] = {{OD_T("DWGNAME"), getDwgName}, {OD_T("DWGPREFIX"), getDwgPrefix}, {OD_T("DWGTITLED"), getDwgTitled},
              {OD_T("LOGINNAME"), getLoginName}, {OD_T("DATE"), getDate}, {OD_T("CDATE"), getCDate}};
  for (const auto& row : rows) odDbRegisterSysVar(dictionary, row.name, row.getter, nullptr, nullptr);
  odDbRegisterSysVar(dictionary, OD_T("SYSCODEPAGE"), getSysCodePage, nullptr, odSysVarConvertCodePage);
}
