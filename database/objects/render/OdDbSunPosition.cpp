// The sun's position: the solar position of the date, time and drawing location (the NOAA
// formulas after Meeus, with the refraction of the atmosphere), cached until an input
// changes, and the angles and direction set directly.
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/render/OdDbSunImpl.h"
#include "runtime/OdError.h"

namespace
{
// Works out where the sun stands and keeps azimuth, altitude and direction together in m_position.
// A query compares the date, time, daylight flag and four drawing variables with the stored ones
// and computes again on a difference. The direct setters store the current inputs first, so that a
// set value counts as up to date until an input changes. Angles are in degrees except the north
// direction, which is in radians, and two helpers turn angles into a direction and back.
const double kPi = 3.14159265358979323846;
const OdInt64 kPositionMsecsPerDay = 86400000;

double rad(double degrees) { return degrees * kPi / 180.0; }
double deg(double radians) { return radians * 180.0 / kPi; }
// Rounding can push a cosine slightly beyond 1 or -1, where acos would give NaN and spoil the
// whole position.
double clamp1(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

// Degrees, north direction in radians: (0, 1, 0) tilted up by the altitude, turned by the
// azimuth and the north direction, x mirrored (the azimuth runs clockwise).
OdGeVector3d directionFromAngles(double altitude, double azimuth, double northDirection)
{
  OdGeVector3d v(0.0, 1.0, 0.0);
  v.rotateBy(rad(altitude), OdGeVector3d(1.0, 0.0, 0.0));
  v.rotateBy(rad(azimuth), OdGeVector3d(0.0, 0.0, 1.0));
  v.rotateBy(northDirection, OdGeVector3d(0.0, 0.0, 1.0));
  // With altitude 0, azimuth 90 and north 0 the turns lead to (-1, 0, 0); mirrored, it is (1, 0,
  // 0), which is east.
  v.x = -v.x;
  return v;
}

void anglesFromDirection(const OdGeVector3d& direction, double northDirection, double& azimuth, double& altitude)
{
  // Undoes directionFromAngles step by step: the mirror first, then the north direction, then the
  // azimuth. Changing one function means changing the other.
  OdGeVector3d q(-direction.x, direction.y, direction.z);
  q.rotateBy(-northDirection, OdGeVector3d(0.0, 0.0, 1.0));
  azimuth = -deg(std::atan2(q.x, q.y));
  q.rotateBy(-rad(azimuth), OdGeVector3d(0.0, 0.0, 1.0));
  // After the turn back by the azimuth, q.y is the horizontal length, so the altitude stays within
  // -90 to 90. Both angles come from ratios, so the direction need not have unit length.
  altitude = deg(std::atan2(q.z, q.y));
}

// The refraction correction in degrees of a true elevation in degrees.
double refraction(double e)
{
  const double t = std::tan(rad(e));
  // The formulas give arc seconds, and 3600 turns them into degrees: at elevation 0, 1735 arc
  // seconds are about 0.48 degrees.
  if (e > 85.0) return 0.0;
  if (e > 5.0) return (58.1 / t - 0.07 / (t * t * t) + 0.000086 / std::pow(t, 5)) / 3600.0;
  // This polynomial covers the horizon, where t is 0 and the formulas on either side would divide
  // by it.
  if (e > -0.575) return (1735.0 + e * (-518.2 + e * (103.4 + e * (-12.79 + 0.711 * e)))) / 3600.0;
  return -20.774 / t / 3600.0;
}
}  // namespace

bool OdDbSunImpl::checkPositionInputs(const OdDbSun* sun)
{
  OdDbDatabase* db = sun->database();
  // The location comes from the drawing, so queries and direct setters alike need a sun that is in
  // a database.
  if (!db) throw OdError(eNoDatabase);
  OdDbSunPosition& p = m_position;
  const double longitude = db->getLONGITUDE();
  const double latitude = db->getLATITUDE();
  const OdInt32 timeZone = db->getTIMEZONE();
  const double north = db->getNORTHDIRECTION();
  // The comparisons are exact on purpose: any change of an input, however small, calls for a new
  // position.
  if (p.computed && p.dateTime == m_dateTime && p.daylightSaving == m_daylightSaving && p.longitude == longitude &&
      p.latitude == latitude && p.timeZone == timeZone && p.northDirection == north)
    return false;
  p.dateTime = m_dateTime;
  p.daylightSaving = m_daylightSaving;
  p.longitude = longitude;
  p.latitude = latitude;
  p.timeZone = timeZone;
  p.northDirection = north;
  // Marks the stored inputs as current, before any position is worked out from them. The setters
  // rely on this: they ignore the answer and put their own value in, and the next query leaves it
  // alone.
  p.computed = true;
  return true;
}

void OdDbSunImpl::computePosition()
{
  OdDbSunPosition& p = m_position;
  // Universal time from the time zone code: sign the side of Greenwich, |code| hours * 1000
  // plus minutes; daylight saving one hour more in every zone.
  const OdInt32 code = p.timeZone < 0 ? -p.timeZone : p.timeZone;
  // A code of 5030 is 5 hours and 30 minutes, an offset of 19800000 milliseconds.
  const OdInt32 zoneHours = code / 1000;
  const OdInt32 zoneMinutes = code % 1000;
  if (zoneHours > 23 || zoneMinutes > 59) throw OdError(eOutOfRange);
  const OdInt64 offset = (OdInt64(zoneHours) * 60 + zoneMinutes) * 60000;
  OdInt64 total = OdInt64(p.dateTime.julianDay()) * kPositionMsecsPerDay + p.dateTime.msecsPastMidnight();
  // Codes of zero or below lie west, where the clock is behind: with -8000, 15:00 local becomes
  // 23:00 universal. With daylight saving the clock is an hour ahead, so the next line makes that
  // 22:00.
  total += p.timeZone <= 0 ? offset : -offset;
  if (p.daylightSaving) total -= 3600000;
  OdInt64 day = total / kPositionMsecsPerDay;
  // Integer division rounds towards zero, so a negative total needs one day less to keep the time
  // of day positive: -1 becomes day -1 and 86399999 milliseconds.
  if (total % kPositionMsecsPerDay < 0) --day;
  OdDbDateTime universal;
  universal.setJulianDate(OdInt32(day), OdInt32(total - day * kPositionMsecsPerDay));
  short month = 0, dayOfMonth = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
  universal.getDate(month, dayOfMonth, year);
  universal.getTime(hour, minute, second, msec);

  double y = year;
  double m = month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the year, as the day formula needs.
  if (month <= 2) {
    y -= 1;
    m += 12;
  }
  const double a = std::floor(y / 100.0);
  const double b = 2.0 - a + std::floor(a / 4.0);
  // The Julian day at midnight, with b as the Gregorian correction. For 21 September 2011, a is 20
  // and b is -13, and the sum is 2457036 + 306 + 21 - 13 - 1524.5 = 2455825.5.
  const double jd = std::floor(365.25 * (y + 4716.0)) + std::floor(30.6001 * (m + 1.0)) + dayOfMonth + b - 1524.5;
  // Julian centuries since noon on 1 January 2000, the unit of the series below; negative for
  // earlier dates.
  const double T = (jd + (hour + minute / 60.0 + second / 3600.0) / 24.0 - 2451545.0) / 36525.0;

  double l0 = std::fmod(280.46646 + T * (36000.76983 + 0.0003032 * T), 360.0);
  // fmod keeps the sign of its argument, so early dates can give a negative longitude.
  if (l0 < 0.0) l0 += 360.0;
  const double anomaly = 357.52911 + T * (35999.05029 - 0.0001537 * T);
  const double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
  const double mr = rad(anomaly);
  const double centre = std::sin(mr) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
                        std::sin(2 * mr) * (0.019993 - 0.000101 * T) + std::sin(3 * mr) * 0.000289;
  const double omega = rad(125.04 - 1934.136 * T);
  const double lambda = l0 + centre - 0.00569 - 0.00478 * std::sin(omega);
  const double meanObliquity = 23.0 + (26.0 + (21.448 - T * (46.815 + T * (0.00059 - 0.001813 * T))) / 60.0) / 60.0;
  const double obliquity = meanObliquity + 0.00256 * std::cos(omega);
  const double declination = std::asin(std::sin(rad(obliquity)) * std::sin(rad(lambda)));
  const double yy = std::pow(std::tan(rad(obliquity) / 2.0), 2);
  const double l0r = rad(l0);
  // The equation of time in minutes: the sun moves one degree in 4 minutes, hence the factor.
  const double equationOfTime =
      4.0 * deg(yy * std::sin(2 * l0r) - 2 * e * std::sin(mr) + 4 * e * yy * std::sin(mr) * std::cos(2 * l0r) -
                0.5 * yy * yy * std::sin(4 * l0r) - 1.25 * e * e * std::sin(2 * mr));

  // True solar time in minutes. The hour is universal, so the longitude alone, east positive,
  // brings it to the place, 4 minutes to the degree.
  double solarTime = 60.0 * hour + minute + second / 60.0 + equationOfTime + 4.0 * p.longitude;
  while (solarTime > 1440.0) solarTime -= 1440.0;
  // Solar noon, 720 minutes, gives 0 and the morning is negative. West of Greenwich the time can
  // be below zero: -420 minutes give -285, which the next line lifts to 75, the angle of 17:00.
  double hourAngle = solarTime / 4.0 - 180.0;
  if (hourAngle < -180.0) hourAngle += 360.0;

  const double lat = rad(p.latitude);
  const double zenith = deg(std::acos(clamp1(std::sin(lat) * std::sin(declination) +
                                             std::cos(lat) * std::cos(declination) * std::cos(rad(hourAngle)))));
  const double elevation = 90.0 - zenith;
  // Refraction makes the sun appear higher, so it is added to the elevation. The azimuth below
  // goes on with the uncorrected zenith.
  p.altitude = 90.0 - (zenith - refraction(elevation));

  const double d = std::cos(lat) * std::sin(rad(zenith));
  double compass = 0.0;
  // Near a pole, or with the sun straight overhead or below, the divisor vanishes and the compass
  // angle has no meaning, so a fixed one is taken.
  if (std::fabs(d) <= 0.001) {
    compass = p.latitude > 0.0 ? 180.0 : 0.0;
  } else {
    const double r = clamp1((std::sin(lat) * std::cos(rad(zenith)) - std::sin(declination)) / d);
    compass = 180.0 - deg(std::acos(r));
    // The arc cosine cannot tell morning from afternoon; the sign of the hour angle does. An angle
    // of 60 stays 60 in the morning and becomes 300 after noon.
    if (hourAngle > 0.0) compass = -compass;
    if (compass < 0.0) compass += 360.0;
  }
  // Brings 0 to 360 into -180 up to but not including 180: 300 becomes -60, 90 becomes -270 and
  // then 90, and 180 becomes -180.
  p.azimuth = compass - 360.0;
  if (p.azimuth < -180.0) p.azimuth += 360.0;
  p.direction = directionFromAngles(p.altitude, p.azimuth, p.northDirection);
}

double OdDbSun::azimuth() const
{
  // The result is dropped here; the fields come from implOf, because this const query may have to
  // refresh the cache. The cache is never filed, so that does not change the drawing's data.
  readImpl(this);
  OdDbSunImpl* d = implOf(this);
  d->refreshPosition(this);
  return d->m_position.azimuth;
}

double OdDbSun::altitude() const
{
  readImpl(this);
  OdDbSunImpl* d = implOf(this);
  d->refreshPosition(this);
  return d->m_position.altitude;
}

OdGeVector3d OdDbSun::sunDirection() const
{
  readImpl(this);
  OdDbSunImpl* d = implOf(this);
  d->refreshPosition(this);
  return d->m_position.direction;
}

OdResult OdDbSun::setAzimuth(double azimuth)
{
  // Written as a negated range so that NaN is refused too. The test stands before writeImpl, so a
  // refused value leaves the sun untouched.
  if (!(azimuth >= -180.0 && azimuth <= 180.0)) return eInvalidInput;
  OdDbSunImpl* d = writeImpl(this);
  // Without this the next query could find other inputs than the stored ones and compute over the
  // value set here.
  d->checkPositionInputs(this);
  d->m_position.azimuth = azimuth;
  d->m_position.direction = directionFromAngles(d->m_position.altitude, azimuth, d->m_position.northDirection);
  return eOk;
}

OdResult OdDbSun::setAltitude(double altitude)
{
  if (!(altitude >= -90.0 && altitude <= 90.0)) return eInvalidInput;
  OdDbSunImpl* d = writeImpl(this);
  d->checkPositionInputs(this);
  d->m_position.altitude = altitude;
  // The direction is rebuilt with each angle set, since sunDirection returns the stored vector and
  // does not look at the angles.
  d->m_position.direction = directionFromAngles(altitude, d->m_position.azimuth, d->m_position.northDirection);
  return eOk;
}

void OdDbSun::setSunDirection(const OdGeVector3d& direction)
{
  OdDbSunImpl* d = writeImpl(this);
  d->checkPositionInputs(this);
  // The vector is kept at the length given; the angles are derived from it with the north
  // direction just stored.
  d->m_position.direction = direction;
  anglesFromDirection(direction, d->m_position.northDirection, d->m_position.azimuth, d->m_position.altitude);
}
