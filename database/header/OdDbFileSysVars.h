// The read-only system variables from outside the header: the drawing's file name split into
// folder and name (DWGPREFIX, DWGNAME) and whether it has one (DWGTITLED), the user's login
// name, the current local date and time as a Julian date (DATE) and as yyyymmdd.hhmmssxxx
// (CDATE), and the code page of the system services (SYSCODEPAGE, shown by name). Each value
// is computed afresh at every read.
#pragma once
#include "runtime/OdString.h"

class OdDbDateTime;
class OdRxDictionary;

// The file name split at its last "/" (or, when it has none, its last "\"): the folder with
// the separator, and the name after it. Without a separator both are the whole file name.
OdString odDbFileNamePrefix(const OdString& fileName);
OdString odDbFileNameBase(const OdString& fileName);

// The Julian day plus the fraction of the day past midnight.
double odDbJulianDateValue(const OdDbDateTime& time);
// year*10000 + month*100 + day + hour*0.01 + minute*0.0001 + second*0.000001 + msec*0.000000001:
// the milliseconds take the three places after the seconds.
double odDbCalendarDateValue(const OdDbDateTime& time);

// Registers DWGNAME, DWGPREFIX, DWGTITLED, LOGINNAME, DATE, CDATE and SYSCODEPAGE, none with a
// setter; SYSCODEPAGE with the code-page converter.
void odDbRegisterFileSysVars(OdRxDictionary* dictionary);
