// Header and dimension variable defaults: every variable of both blocks against the
// imperial and metric columns, and the constructor's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "runtime/OdAnsiString.h"

namespace {
// Checks the default values of a database against two hand-written tables, one row per variable
// with an imperial and a metric text. headerFaults and dimFaults expand the .def lists into one
// Checker call per variable; Checker finds the row by name, picks the column and lets the same()
// overload for the value's type compare text and value. Differences are collected as strings and
// the tests compare that list with the empty kNone, so one failure names all the variables at
// fault. Row order counts too: the tables must follow the .def lists, or faults() adds an entry.
struct Expected
{
  // Must equal the NAME argument of the .def row letter for letter, since that argument turned
  // into a string is the lookup key.
  const char* name;
  const char* imperial;
  const char* metric;
};

// The header block in storage order. Numbers are exact; "str:" starts a string value;
// "guid" is a fresh identifier; points list their coordinates.
const Expected kHeader[] = {
    {"ANGBASE", "0.0", "0.0"},
    {"ANGDIR", "0", "0"},
    {"INSBASE", "0,0,0", "0,0,0"},
    {"EXTMIN", "1.0e20,1.0e20,1.0e20", "1.0e20,1.0e20,1.0e20"},
    {"EXTMAX", "-1.0e20,-1.0e20,-1.0e20", "-1.0e20,-1.0e20,-1.0e20"},
    {"LIMMIN", "0,0", "0,0"},
    {"LIMMAX", "12,9", "420,297"},
    {"ORTHOMODE", "0", "0"},
    {"REGENMODE", "1", "1"},
    {"FILLMODE", "1", "1"},
    {"QTEXTMODE", "0", "0"},
    {"MIRRTEXT", "1", "1"},
    {"LTSCALE", "1.0", "1.0"},
    {"ATTMODE", "1", "1"},
    {"TEXTSIZE", "0.2", "2.5"},
    {"TRACEWID", "0.05", "1.0"},
    {"TEXTSTYLE", "null", "null"},
    {"CLAYER", "null", "null"},
    {"CELTYPE", "null", "null"},
    {"CECOLOR", "bylayer", "bylayer"},
    {"CELTSCALE", "1.0", "1.0"},
    {"CHAMFERA", "0.5", "10.0"},
    {"CHAMFERB", "0.5", "10.0"},
    {"CHAMFERC", "1.0", "20.0"},
    {"CHAMFERD", "0.0", "0.0"},
    {"DISPSILH", "0", "0"},
    {"DIMSTYLE", "null", "null"},
    {"DIMASO", "1", "1"},
    {"DIMSHO", "1", "1"},
    {"LUNITS", "2", "2"},
    {"LUPREC", "4", "4"},
    {"SKETCHINC", "0.1", "1.0"},
    {"FILLETRAD", "0.5", "10.0"},
    {"AUNITS", "0", "0"},
    {"AUPREC", "0", "0"},
    {"MENUNAME", "str:.", "str:."},
    {"ELEVATION", "0.0", "0.0"},
    {"PELEVATION", "0.0", "0.0"},
    {"THICKNESS", "0.0", "0.0"},
    {"LIMCHECK", "0", "0"},
    {"SKPOLY", "0", "0"},
    {"TDUCREATE", "0,0", "0,0"},
    {"TDUUPDATE", "0,0", "0,0"},
    {"TDINDWG", "0,0", "0,0"},
    {"TDUSRTIMER", "0,0", "0,0"},
    {"USRTIMER", "1", "1"},
    {"PDMODE", "0", "0"},
    {"PDSIZE", "0.0", "0.0"},
    {"PLINEWID", "0.0", "0.0"},
    {"SPLFRAME", "0", "0"},
    {"SPLINETYPE", "6", "6"},
    {"SPLINESEGS", "8", "8"},
    {"SURFTAB1", "6", "6"},
    {"SURFTAB2", "6", "6"},
    {"SURFTYPE", "6", "6"},
    {"SURFU", "6", "6"},
    {"SURFV", "6", "6"},
    {"USERI1", "0", "0"},
    {"USERI2", "0", "0"},
    {"USERI3", "0", "0"},
    {"USERI4", "0", "0"},
    {"USERI5", "0", "0"},
    {"USERR1", "0.0", "0.0"},
    {"USERR2", "0.0", "0.0"},
    {"USERR3", "0.0", "0.0"},
    {"USERR4", "0.0", "0.0"},
    {"USERR5", "0.0", "0.0"},
    {"WORLDVIEW", "1", "1"},
    {"SHADEDGE", "3", "3"},
    {"SHADEDIF", "70", "70"},
    {"TILEMODE", "1", "1"},
    {"MAXACTVP", "64", "64"},
    {"PINSBASE", "0,0,0", "0,0,0"},
    {"PLIMCHECK", "0", "0"},
    {"PEXTMIN", "1.0e20,1.0e20,1.0e20", "1.0e20,1.0e20,1.0e20"},
    {"PEXTMAX", "-1.0e20,-1.0e20,-1.0e20", "-1.0e20,-1.0e20,-1.0e20"},
    {"PLIMMIN", "0,0", "0,0"},
    {"PLIMMAX", "12,9", "420,297"},
    {"UCSNAME", "null", "null"},
    {"PUCSNAME", "null", "null"},
    {"UNITMODE", "0", "0"},
    {"VISRETAIN", "1", "1"},
    {"PLINEGEN", "0", "0"},
    {"PSLTSCALE", "1", "1"},
    {"TREEDEPTH", "3020", "3020"},
    {"CMLSTYLE", "null", "null"},
    {"CMLJUST", "0", "0"},
    {"CMLSCALE", "1.0", "20.0"},
    {"PROXYGRAPHICS", "1", "1"},
    {"MEASUREMENT", "0", "1"},
    {"CELWEIGHT", "-1", "-1"},
    {"ENDCAPS", "0", "0"},
    {"JOINSTYLE", "0", "0"},
    {"LWDISPLAY", "0", "0"},
    {"INSUNITS", "1", "4"},
    {"TSTACKALIGN", "1", "1"},
    {"TSTACKSIZE", "70", "70"},
    {"HYPERLINKBASE", "str:", "str:"},
    {"STYLESHEET", "str:", "str:"},
    {"XEDIT", "1", "1"},
    {"CEPSNTYPE", "0", "0"},
    {"CEPSNID", "null", "null"},
    {"PSTYLEMODE", "1", "1"},
    {"FINGERPRINTGUID", "guid", "guid"},
    {"VERSIONGUID", "str:{FAEB1C32-E019-11D5-929B-00C0DF256EC4}", "str:{FAEB1C32-E019-11D5-929B-00C0DF256EC4}"},
    {"EXTNAMES", "1", "1"},
    {"PSVPSCALE", "0.0", "0.0"},
    {"OLESTARTUP", "0", "0"},
    {"PELLIPSE", "0", "0"},
    {"ISOLINES", "4", "4"},
    {"TEXTQLTY", "50", "50"},
    {"FACETRES", "0.5", "0.5"},
    {"UCSORG", "0,0,0", "0,0,0"},
    {"UCSXDIR", "1,0,0", "1,0,0"},
    {"UCSYDIR", "0,1,0", "0,1,0"},
    {"PUCSBASE", "null", "null"},
    {"PUCSORG", "0,0,0", "0,0,0"},
    {"PUCSXDIR", "1,0,0", "1,0,0"},
    {"PUCSYDIR", "0,1,0", "0,1,0"},
    {"PUCSORTHOVIEW", "0", "0"},
    {"PUCSORGTOP", "0,0,0", "0,0,0"},
    {"PUCSORGBOTTOM", "0,0,0", "0,0,0"},
    {"PUCSORGLEFT", "0,0,0", "0,0,0"},
    {"PUCSORGRIGHT", "0,0,0", "0,0,0"},
    {"PUCSORGFRONT", "0,0,0", "0,0,0"},
    {"PUCSORGBACK", "0,0,0", "0,0,0"},
    {"UCSBASE", "null", "null"},
    {"UCSORTHOVIEW", "0", "0"},
    {"UCSORGTOP", "0,0,0", "0,0,0"},
    {"UCSORGBOTTOM", "0,0,0", "0,0,0"},
    {"UCSORGLEFT", "0,0,0", "0,0,0"},
    {"UCSORGRIGHT", "0,0,0", "0,0,0"},
    {"UCSORGFRONT", "0,0,0", "0,0,0"},
    {"UCSORGBACK", "0,0,0", "0,0,0"},
    {"DWGCODEPAGE", "30", "30"},
    {"CTABLESTYLE", "null", "null"},
    {"CMLEADERSTYLE", "null", "null"},
    {"CANNOSCALE", "none", "none"},
    {"ANNOALLVISIBLE", "1", "1"},
    {"ANNOTATIVEDWG", "0", "0"},
    {"MSLTSCALE", "1", "1"},
    {"LAYEREVAL", "1", "1"},
    {"LAYERNOTIFY", "15", "15"},
    {"LIGHTINGUNITS", "0", "0"},
    {"LIGHTSINBLOCKS", "1", "1"},
    {"DBCSTATE", "0", "0"},
    {"INTERSECTIONCOLOR", "257", "257"},
    {"INTERSECTIONDISPLAY", "0", "0"},
    {"HALOGAP", "0", "0"},
    {"OBSCUREDCOLOR", "257", "257"},
    {"OBSCUREDLTYPE", "0", "0"},
    {"INDEXCTL", "0", "0"},
    {"PROJECTNAME", "str:", "str:"},
    {"SORTENTS", "127", "127"},
    {"DIMASSOC", "2", "2"},
    {"HIDETEXT", "1", "1"},
    {"DRAWORDERCTL", "3", "3"},
    {"HPINHERIT", "0", "0"},
    {"HPORIGIN", "0,0", "0,0"},
    {"FIELDEVAL", "31", "31"},
    {"MSOLESCALE", "1.0", "1.0"},
    {"UPDATETHUMBNAIL", "15", "15"},
    {"SOLIDHIST", "1", "1"},
    {"SHOWHIST", "1", "1"},
    {"PSOLWIDTH", "0.25", "5.0"},
    {"LOFTPARAM", "7", "7"},
    {"LOFTNORMALS", "1", "1"},
    {"LOFTANG1", "1.5707963267948966", "1.5707963267948966"},
    {"LOFTANG2", "1.5707963267948966", "1.5707963267948966"},
    {"LOFTMAG1", "0.0", "0.0"},
    {"LOFTMAG2", "0.0", "0.0"},
    {"LATITUDE", "37.795", "37.795"},
    {"LONGITUDE", "-122.394", "-122.394"},
    {"NORTHDIRECTION", "0.0", "0.0"},
    {"TIMEZONE", "-8000", "-8000"},
    {"LIGHTGLYPHDISPLAY", "1", "1"},
    {"TILEMODELIGHTSYNCH", "1", "1"},
    {"INTERFERECOLOR", "bylayer", "bylayer"},
    {"INTERFEREOBJVS", "null", "null"},
    {"INTERFEREVPVS", "null", "null"},
    {"DRAGVS", "null", "null"},
    {"CSHADOW", "0", "0"},
    {"SHADOWPLANELOCATION", "0.0", "0.0"},
    {"CAMERADISPLAY", "0", "0"},
    {"LENSLENGTH", "50.0", "50.0"},
    {"CAMERAHEIGHT", "0.0", "0.0"},
    {"STEPSPERSEC", "2.0", "2.0"},
    {"STEPSIZE", "6.0", "6.0"},
    {"3DDWFPREC", "2.0", "2.0"},
    {"PSOLHEIGHT", "4.0", "80.0"},
    {"CMATERIAL", "null", "null"},
    {"DWFFRAME", "2", "2"},
    {"DGNFRAME", "2", "2"},
    {"REALWORLDSCALE", "1", "1"},
    {"DXEVAL", "12", "12"},
    {"GEOLATLONGFORMAT", "1", "1"},
    {"GEOMARKERVISIBILITY", "1", "1"},
    {"PREVIEWTYPE", "0", "0"},
    {"EXPORTMODELSPACE", "0", "0"},
    {"EXPORTPAPERSPACE", "0", "0"},
    {"EXPORTPAGESETUP", "0", "0"},
    {"FRAME", "3", "3"},
    {"PDFFRAME", "1", "1"},
    {"XCLIPFRAME", "2", "2"},
    {"MESHTYPE", "1", "1"},
    {"SKYSTATUS", "0", "0"},
};

// The dimension block in its order.
const Expected kDims[] = {
    {"DIMADEC", "0", "0"},
    {"DIMALT", "0", "0"},
    {"DIMALTD", "2", "3"},
    {"DIMALTF", "25.4", "0.03937007874016"},
    {"DIMALTRND", "0.0", "0.0"},
    {"DIMALTTD", "2", "3"},
    {"DIMALTTZ", "0", "0"},
    {"DIMALTU", "2", "2"},
    {"DIMALTZ", "0", "0"},
    {"DIMAPOST", "str:", "str:"},
    {"DIMASZ", "0.18", "2.5"},
    {"DIMATFIT", "3", "3"},
    {"DIMAUNIT", "0", "0"},
    {"DIMAZIN", "0", "0"},
    {"DIMBLK", "null", "null"},
    {"DIMBLK1", "null", "null"},
    {"DIMBLK2", "null", "null"},
    {"DIMCEN", "0.09", "2.5"},
    {"DIMCLRD", "byblock", "byblock"},
    {"DIMCLRE", "byblock", "byblock"},
    {"DIMCLRT", "byblock", "byblock"},
    {"DIMDEC", "4", "2"},
    {"DIMDLE", "0.0", "0.0"},
    {"DIMDLI", "0.38", "3.75"},
    {"DIMDSEP", "46", "44"},
    {"DIMEXE", "0.18", "1.25"},
    {"DIMEXO", "0.0625", "0.625"},
    {"DIMFRAC", "0", "0"},
    {"DIMGAP", "0.09", "0.625"},
    {"DIMJUST", "0", "0"},
    {"DIMLDRBLK", "null", "null"},
    {"DIMLFAC", "1.0", "1.0"},
    {"DIMLIM", "0", "0"},
    {"DIMLUNIT", "2", "2"},
    {"DIMLWD", "-2", "-2"},
    {"DIMLWE", "-2", "-2"},
    {"DIMPOST", "str:", "str:"},
    {"DIMRND", "0.0", "0.0"},
    {"DIMSAH", "0", "0"},
    {"DIMSCALE", "1.0", "1.0"},
    {"DIMSD1", "0", "0"},
    {"DIMSD2", "0", "0"},
    {"DIMSE1", "0", "0"},
    {"DIMSE2", "0", "0"},
    {"DIMSOXD", "0", "0"},
    {"DIMTAD", "0", "1"},
    {"DIMTDEC", "4", "2"},
    {"DIMTFAC", "1.0", "1.0"},
    {"DIMTIH", "1", "0"},
    {"DIMTIX", "0", "0"},
    {"DIMTM", "0.0", "0.0"},
    {"DIMTMOVE", "0", "0"},
    {"DIMTOFL", "0", "1"},
    {"DIMTOH", "1", "0"},
    {"DIMTOL", "0", "0"},
    {"DIMTOLJ", "1", "0"},
    {"DIMTP", "0.0", "0.0"},
    {"DIMTSZ", "0.0", "0.0"},
    {"DIMTVP", "0.0", "0.0"},
    {"DIMTXSTY", "null", "null"},
    {"DIMTXT", "0.18", "2.5"},
    {"DIMTZIN", "0", "8"},
    {"DIMUPT", "0", "0"},
    {"DIMZIN", "0", "8"},
    {"DIMFXL", "1.0", "1.0"},
    {"DIMFXLON", "0", "0"},
    {"DIMJOGANG", "0.7853981633974483", "0.7853981633974483"},
    {"DIMTFILL", "0", "0"},
    {"DIMTFILLCLR", "byblock", "byblock"},
    {"DIMARCSYM", "0", "0"},
    {"DIMLTYPE", "null", "null"},
    {"DIMLTEX1", "null", "null"},
    {"DIMLTEX2", "null", "null"},
    {"DIMTXTDIRECTION", "0", "0"},
    {"DIMMZF", "100.0", "100.0"},
    {"DIMMZS", "str:", "str:"},
    {"DIMALTMZF", "100.0", "100.0"},
    {"DIMALTMZS", "str:", "str:"},
};

// Splits a comma-separated text into doubles: "420,297" gives {420, 297}. A word such as "null"
// does not parse and gives an empty list, which equals no value's list, so a row of the wrong kind
// is a mismatch and not a zero.
std::vector<double> numbers(const char* text)
{
  std::vector<double> out;
  const char* p = text;
  while (*p) {
    char* end = nullptr;
    out.push_back(std::strtod(p, &end));
    if (end == p) return std::vector<double>();
    p = end;
    if (*p == ',') ++p;
  }
  return out;
}

// Equality is exact, without a tolerance, so a table text needs all the digits of the default, as
// in 0.03937007874016 for DIMALTF. The list length counts as well: "0,0" does not match the single
// value 0.
bool same(const char* e, double v) { return numbers(e) == std::vector<double>{v}; }
// Flags are written as 1 and 0 in the tables.
bool same(const char* e, bool v) { return same(e, v ? 1.0 : 0.0); }
// Integers of 8, 16 and 32 bits fit a double exactly, so going through the double overload loses
// nothing.
bool same(const char* e, OdUInt8 v) { return same(e, double(v)); }
bool same(const char* e, OdInt16 v) { return same(e, double(v)); }
bool same(const char* e, OdInt32 v) { return same(e, double(v)); }
// The number of coordinates is part of the comparison: "12,9" fits a 2d point, while "0,0,0" never
// does.
bool same(const char* e, const OdGePoint2d& v) { return numbers(e) == std::vector<double>{v.x, v.y}; }
bool same(const char* e, const OdGePoint3d& v) { return numbers(e) == std::vector<double>{v.x, v.y, v.z}; }
bool same(const char* e, const OdGeVector3d& v) { return numbers(e) == std::vector<double>{v.x, v.y, v.z}; }
// Only null ids can be expected. A non-null id fails whatever the row says, and a null id fails if
// the row says anything but "null".
bool same(const char* e, const OdDbObjectId& v) { return !std::strcmp(e, "null") && v.isNull(); }
// The two numbers are the Julian day and the milliseconds past midnight, in that order.
bool same(const char* e, const OdDbDateTime& v)
{
  return numbers(e) == std::vector<double>{double(v.julianDay()), double(v.msecsPastMidnight())};
}
// Knows two expected words, and both also demand an empty colour name. Any other text is a
// mismatch, so a default with a real colour index would need a new branch here.
bool same(const char* e, const OdCmColor& v)
{
  if (!std::strcmp(e, "bylayer")) return v.isByLayer() && v.colorName().isEmpty();
  if (!std::strcmp(e, "byblock")) return v.isByBlock() && v.colorName().isEmpty();
  return false;
}
// Checks the form only: 38 characters made of two braces, four dashes and 32 hexadecimal digits in
// groups of 8, 4, 4, 4 and 12.
bool isGuidText(const std::string& t)
{
  if (t.size() != 38 || t.front() != '{' || t.back() != '}') return false;
  // The length check above makes indexes 1 to 36 valid. With the brace at 0, the first group fills
  // 1 to 8, which puts the dashes at 9, 14, 19 and 24.
  for (size_t i = 1; i < 37; ++i) {
    char c = t[i];
    bool dash = (i == 9 || i == 14 || i == 19 || i == 24);
    // A dash position accepts only a dash, the others only digits and capital A to F; lower-case
    // letters are refused.
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}
// A fresh identifier cannot be known in advance, so "guid" tests the form alone. Otherwise the
// text after the prefix must match in full: "str:." expects a single dot, "str:" an empty string.
// A row without the prefix never matches.
bool same(const char* e, const OdString& v)
{
  std::string text(OdAnsiString(v, 0).c_str());
  if (!std::strcmp(e, "guid")) return isGuidText(text);
  return !std::strncmp(e, "str:", 4) && text == e + 4;
}

// Compares every variable of both blocks with one column; lists the names that differ,
// then any row that was not visited or was visited out of order.
class Checker
{
public:
  Checker(const Expected* rows, size_t count, int measurement) : m_measurement(measurement)
  {
    // The map sorts by name and would lose the row order (3DDWFPREC would move to the front), so
    // the names are also kept in a list of their own.
    for (size_t i = 0; i < count; ++i) {
      m_rows[rows[i].name] = rows[i];
      m_order.push_back(rows[i].name);
    }
  }
  // T comes from the getter's return type and selects the same() overload at compile time, so a
  // variable that changes its type is compared by another rule without any change here.
  template <class T>
  void check(const char* name, const T& value)
  {
    // Noted before the lookup, so a variable without a row also shows up in the order check of
    // faults().
    m_seen.push_back(name);
    auto it = m_rows.find(name);
    // find() and not operator[]: the latter would insert an empty row whose null texts would then
    // be handed to same().
    if (it == m_rows.end()) {
      m_faults.push_back(std::string(name) + ": not in the expected table");
      return;
    }
    // 0 picks the imperial column, any other value the metric one.
    const char* e = m_measurement ? it->second.metric : it->second.imperial;
    if (!same(e, value)) m_faults.push_back(std::string(name) + ": expected " + e);
  }
  // The annotation scale has no same() overload for its type, so the caller passes only whether it
  // is null. The row's text is not looked at, but the name is still noted to keep the sequence
  // complete.
  void checkScale(const char* name, bool isNull)
  {
    m_seen.push_back(name);
    if (!isNull) m_faults.push_back(std::string(name) + ": expected none");
  }
  std::vector<std::string> faults() const
  {
    std::vector<std::string> out = m_faults;
    // One comparison of the whole sequences catches a missing, surplus, repeated or swapped
    // variable. It adds a single entry and does not say which one; the result is a copy, so
    // calling faults() again does not pile up entries.
    if (m_seen != m_order) out.push_back("the variables are not in the expected order or count");
    return out;
  }

private:
  int m_measurement;
  std::map<std::string, Expected> m_rows;
  std::vector<std::string> m_order;
  std::vector<std::string> m_seen;
  std::vector<std::string> m_faults;
};

// With skipCodePage the stored DWGCODEPAGE is replaced by the expected 30. The variable is thus
// excused from the comparison but still visited, which the order check needs.
std::vector<std::string> headerFaults(const OdDbDatabase* db, int measurement, bool skipCodePage)
{
  Checker c(kHeader, sizeof(kHeader) / sizeof(kHeader[0]), measurement);
// Each row of the list becomes one check; LTSCALE, for example, gives c.check("LTSCALE",
// db->getLTSCALE()). The imperial and metric arguments are ignored on purpose of the test: the
// expected values come from kHeader, so a wrong default in the list cannot confirm itself.
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  if (!(skipCodePage && !std::strcmp(#NAME, "DWGCODEPAGE"))) c.check(#NAME, db->get##NAME()); \
  else c.check(#NAME, OdInt32(30));
// Rows declared with the scale form carry no default columns and go to checkScale.
#define HDRVAR_SCALE(order, NAME) c.checkScale(#NAME, db->get##NAME().isNull());
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR
  return c.faults();
}

// Takes the dimension block on its own; the tests pass the database implementation, which converts
// to it. The rows read through the lower-case accessors, so DIMSCALE becomes c.check("DIMSCALE",
// dims.dimscale()).
std::vector<std::string> dimFaults(const OdDimensionInfo& dims, int measurement)
{
  Checker c(kDims, sizeof(kDims) / sizeof(kDims[0]), measurement);
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) c.check(#NAME, dims.name());
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  return c.faults();
}

// The expected side of the comparisons: when one fails, the test output shows the other list with
// the variables at fault.
const std::vector<std::string> kNone;

class DefaultsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odDbCoreInit(); }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  OdDbDatabaseImpl* impl() const { return OdDbDatabaseImpl::getImpl(db.get()); }
  OdDbDatabasePtr db;
};

// The constructor leaves the code page at 0 where the table has 30, hence the skip and the
// separate check. All other header variables already have their imperial values.
TEST_F(DefaultsTest, ConstructorGivesTheImperialColumnWithoutCodePage)
{
  EXPECT_EQ(kNone, headerFaults(db.get(), 0, true));
  EXPECT_EQ(0, db->getDWGCODEPAGE());
  EXPECT_EQ(kNone, dimFaults(*impl(), 0));
}

TEST_F(DefaultsTest, EachMeasurementGivesItsColumnForEveryVariable)
{
  // The argument is not what MEASUREMENT holds afterwards: 2 selects the metric defaults and the
  // variable reads 1.
  impl()->setDefaults(2);
  EXPECT_EQ(kNone, headerFaults(db.get(), 1, false));
  EXPECT_EQ(kNone, dimFaults(*impl(), 1));
  EXPECT_EQ(1, db->getMEASUREMENT());
  EXPECT_EQ(4, db->getINSUNITS());
  // Run on the same database, so a variable that setDefaults misses keeps its metric value and is
  // reported if its two columns differ.
  impl()->setDefaults(0);
  EXPECT_EQ(kNone, headerFaults(db.get(), 0, false));
  EXPECT_EQ(kNone, dimFaults(*impl(), 0));
  EXPECT_EQ(30, db->getDWGCODEPAGE());
}

TEST_F(DefaultsTest, DefaultsOverwriteStoredValues)
{
  // One value of several kinds is moved off its default: a real, an id, a string, a dimension
  // variable and a date. The rows expect them back as 1.0, null, ".", 0.18 and 0,0.
  impl()->setLTSCALE(7.0);
  // Any non-null id will do, because the CLAYER row expects null.
  impl()->setCLAYER(db->idFromHandle(OdDbHandle(0x33), true));
  impl()->setMENUNAME(OdString(OD_T("acad")));
  impl()->setDimasz(9.0);
  impl()->setTDUCREATE(OdDbDateTime(OdDbDateTime::kInitLocalTime));
  impl()->setDefaults(0);
  EXPECT_EQ(kNone, headerFaults(db.get(), 0, false));
  EXPECT_EQ(kNone, dimFaults(*impl(), 0));
}

// The fingerprint must differ between two databases and also change when defaults are set again on
// one of them; the version identifier is the same constant in both.
TEST_F(DefaultsTest, FingerprintIsNewEveryTimeVersionGuidIsFixed)
{
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  EXPECT_NE(db->getFINGERPRINTGUID(), other->getFINGERPRINTGUID());
  EXPECT_EQ(db->getVERSIONGUID(), other->getVERSIONGUID());
  OdString before = db->getFINGERPRINTGUID();
  impl()->setDefaults(0);
  EXPECT_NE(before, db->getFINGERPRINTGUID());
}

TEST_F(DefaultsTest, RowTablesFollowTheStorageOrder)
{
  int count = 0;
  const OdDbHeaderVarInfo* rows = odDbHeaderVarTable(&count);
  // ASSERT and not EXPECT, since the loop indexes kHeader with the count of the other table and a
  // longer one would run past its end.
  ASSERT_EQ(int(sizeof(kHeader) / sizeof(kHeader[0])), count);
  int noSetter = 0;
  for (int i = 0; i < count; ++i) {
    // The order column counts from 1, the array from 0.
    EXPECT_EQ(i + 1, rows[i].order);
    EXPECT_STREQ(kHeader[i].name, rows[i].name);
    if (rows[i].flags & kHdrNoSetter) ++noSetter;
  }
  // Pins the number of rows flagged as having no setter; giving or taking a flag in the list means
  // changing this count.
  EXPECT_EQ(15, noSetter);
  // Index 137 is CANNOSCALE, so its order number is 138.
  EXPECT_EQ(kHdrAnnoScale, rows[137].kind);
  const OdDbHeaderVarInfo* dims = odDbDimVarTable(&count);
  ASSERT_EQ(int(sizeof(kDims) / sizeof(kDims[0])), count);
  for (int i = 0; i < count; ++i) EXPECT_STREQ(kDims[i].name, dims[i].name);
  // Index 18 is DIMCLRD.
  EXPECT_EQ(kHdrColor, dims[18].kind);
}

TEST(OdDimensionInfo, DerivedFitAndUnitValues)
{
  OdDimensionInfo d;
  // With tmove 0 the fit is atfit itself; tmove 1 gives 4 and tmove 2 gives 5. A value out of
  // range on either side gives 3, and this is decided first: {7, 1} yields 3 and not 4.
  struct FitCase { OdInt16 atfit, tmove, fit; } fits[] = {
      {0, 0, 0}, {3, 0, 3}, {2, 1, 4}, {1, 2, 5}, {7, 1, 3}, {2, 3, 3}, {-1, 0, 3}};
  for (const FitCase& f : fits) {
    d.setDimatfit(f.atfit);
    d.setDimtmove(f.tmove);
    EXPECT_EQ(f.fit, d.dimfit()) << f.atfit << "/" << f.tmove;
  }
  // The way back: 0 to 5 survive being split into the two stored variables and joined again, while
  // -1 and 6 end as 3.
  for (OdInt16 v = -1; v <= 6; ++v) {
    d.setDimfit(v);
    EXPECT_EQ((v >= 0 && v <= 5) ? v : 3, d.dimfit()) << v;
  }
  // Every unit value round-trips; others fall back to 2.
  for (OdInt16 v = 0; v <= 9; ++v) {
    d.setDimunit(v);
    EXPECT_EQ((v >= 1 && v <= 8) ? v : 2, d.dimunit()) << v;
  }
  // One unit value stands for two variables: 6 is split into DIMLUNIT 4 and DIMFRAC 2.
  d.setDimunit(6);
  EXPECT_EQ(4, d.dimlunit());
  EXPECT_EQ(2, d.dimfrac());
  // A DIMLUNIT with no matching unit value makes the derived one fall back to 2.
  d.setDimlunit(7);
  EXPECT_EQ(2, d.dimunit());
}

TEST(OdDimensionInfo, AssignmentCopiesEveryVariable)
{
  OdDimensionInfo a, b;
  a.setDefaults(1);
  a.setDimpost(OdString(OD_T("<> mm")));
  OdCmColor red;
  red.setColorIndex(1);
  red.setNames(OdString(OD_T("Red")), OdString(OD_T("Book")));
  a.setDimclrt(red);
  // The two must differ first, or the equality after the assignment would prove nothing.
  EXPECT_FALSE(a.sameValues(b));
  b = a;
  EXPECT_TRUE(a.sameValues(b));
  // Read back by itself, so the copied name is proved without relying on how sameValues compares
  // colours.
  EXPECT_EQ(OdString(OD_T("Red")), b.dimclrt().colorName());
  OdDimensionInfo c(a);
  EXPECT_TRUE(c.sameValues(a));
}

}  // namespace
