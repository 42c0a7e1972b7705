// The by-name setter callbacks of the header variables and their registration.
#include "database/header/OdDbSysVarRegistry.h"
#include <cstring>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdCmColor.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/core/database/OdDbHeaderVarKinds.h"
#include "database/core/database/OdDbHeaderVarReaders.h"
#include "database/header/OdDbAppVars.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbFileSysVars.h"
#include "database/header/OdDbFrameSysVars.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbStyleSysVars.h"
#include "database/header/OdDbViewportSysVars.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "runtime/OdError.h"

namespace
{
// A by-name value in the variable's kind; a buffer of another kind raises its own error.
template <class T>
void readValue(const char*, OdDbDatabase* db, const OdResBuf* rb, T& v)
{
  odDbReadByName(db, rb, v);
}
// LOFTPARAM is kept in 32 bits but given as an 8-bit value, widened with its sign.
void readValue(const char* name, OdDbDatabase* db, const OdResBuf* rb, OdInt32& v)
{
  if (std::strcmp(name, "LOFTPARAM") == 0) v = odDbCodedValueFromResBuf(rb, true);
  else odDbReadByName(db, rb, v);
}
// Points come as 3D points; a 2D variable takes x and y.
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdGePoint3d& v) { v = rb->getPoint3d(); }
void readValue(const char*, OdDbDatabase*, const OdResBuf* rb, OdGePoint2d& v)
{
  const OdGePoint3d& p = rb->getPoint3d();
  v = OdGePoint2d(p.x, p.y);
}

template <class T>
OdResult setByName(const char* name, void (*set)(OdDbDatabase*, const T&), OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) return eNullObjectPointer;
  T value{};
  readValue(name, db, rb, value);
  set(db, value);
  return eOk;
}

#define HDRSET(opcode, NAME, Type, kind) \
  OdResult odSysVarSetter_##NAME(OdDbDatabase* db, const OdResBuf* rb) { return setByName<Type>(#NAME, &odDbSet##NAME, db, rb); }
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET

// TILEMODE changes by making the model or the paper layout current.
OdResult setTileModeByName(OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) return eNullObjectPointer;
  db->setTILEMODE(rb->getBool());
  return eOk;
}

// The current annotation scale by its name in the drawing's scale list.
OdResult setAnnoScaleByName(OdDbDatabase* db, const OdResBuf* rb)
{
  if (!db || !rb) return eNullObjectPointer;
  OdDbAnnotationScalePtr scale = odDbAnnotationScaleOf(db, rb->getString());
  if (scale.isNull()) throw OdError_InvalidSysvarValue(OD_T("CANNOSCALE"));
  db->setCANNOSCALE(scale.get());
  return eOk;
}

// The name of the current annotation scale; empty when there is none.
OdResBufPtr getAnnoScale(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  db->getScaleListDictionaryId(true);
  OdRxObjectPtr current = db->getCANNOSCALE();
  const OdDbAnnotationScale* scale = dynamic_cast<const OdDbAnnotationScale*>(current.get());
  out = OdResBuf::newRb(5000);
  out->setRestype(5005);
  out->setString(scale ? scale->getName() : OdString());
  return out;
}

// The number of undo marks; this database keeps none.
OdResBufPtr getUndoMarks(OdResBufPtr& out, OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  out = OdResBuf::newRb(5000);
  out->setRestype(5010);
  out->setInt32(0);
  return out;
}

struct SetterRow
{
  const char* name;
  OdSysVarInfo::Setter setter;
};

const SetterRow kSetters[] = {
#define HDRSET(opcode, NAME, Type, kind) {#NAME, &odSysVarSetter_##NAME},
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
    {"TILEMODE", &setTileModeByName},
    {"CANNOSCALE", &setAnnoScaleByName},
};

bool sameName(const OdString& name, const char* ascii)
{
  const int n = int(std::strlen(ascii));
  if (name.getLength() != n) return false;
  for (int i = 0; i < n; ++i) {
    OdChar c = name.getAt(i);
    if (c >= 'a' && c <= 'z') c = OdChar(c - 'a' + 'A');
    if (c != OdChar(ascii[i])) return false;
  }
  return true;
}

// The registered header variables, in the order of the database's header getters, each
// with its converter; the application variables follow them.
struct HeaderRow
{
  const char* name;
  OdSysVarInfo::Converter converter;
};
const OdSysVarInfo::Converter kNone = nullptr;
const HeaderRow kHeaderRows[] = {
    {"ANGBASE", kNone}, {"ANGDIR", kNone}, {"ORTHOMODE", kNone}, {"REGENMODE", kNone}, {"FILLMODE", kNone},
    {"QTEXTMODE", kNone}, {"MIRRTEXT", kNone}, {"LTSCALE", kNone}, {"ATTMODE", kNone}, {"TEXTSIZE", kNone},
    {"TRACEWID", kNone}, {"TEXTSTYLE", odSysVarConvertTextStyle}, {"CLAYER", odSysVarConvertLayer}, {"CELTYPE", odSysVarConvertLinetype},
    {"CECOLOR", odSysVarConvertColor}, {"CELTSCALE", kNone}, {"CHAMFERA", kNone}, {"CHAMFERB", kNone},
    {"CHAMFERC", kNone}, {"CHAMFERD", kNone}, {"DISPSILH", kNone}, {"DIMSTYLE", odSysVarConvertDimStyle}, {"DIMASO", kNone},
    {"DIMSHO", odSysVarConvertBool}, {"LUNITS", kNone}, {"LUPREC", kNone}, {"SKETCHINC", kNone},
    {"FILLETRAD", kNone}, {"AUNITS", kNone}, {"AUPREC", kNone}, {"THICKNESS", kNone}, {"SKPOLY", kNone},
    {"TDUCREATE", kNone}, {"TDUUPDATE", kNone}, {"TDINDWG", kNone}, {"TDUSRTIMER", kNone}, {"PDMODE", kNone},
    {"PDSIZE", kNone}, {"PLINEWID", kNone}, {"SPLFRAME", kNone}, {"SPLINETYPE", kNone}, {"SPLINESEGS", kNone},
    {"SURFTAB1", kNone}, {"SURFTAB2", kNone}, {"SURFTYPE", kNone}, {"SURFU", kNone}, {"SURFV", kNone},
    {"USERI1", kNone}, {"USERI2", kNone}, {"USERI3", kNone}, {"USERI4", kNone}, {"USERI5", kNone},
    {"USERR1", kNone}, {"USERR2", kNone}, {"USERR3", kNone}, {"USERR4", kNone}, {"USERR5", kNone},
    {"WORLDVIEW", kNone}, {"SHADEDGE", kNone}, {"SHADEDIF", kNone}, {"TILEMODE", kNone}, {"MAXACTVP", kNone},
    {"UNITMODE", kNone}, {"VISRETAIN", kNone}, {"PLINEGEN", kNone}, {"PSLTSCALE", kNone}, {"TREEDEPTH", kNone},
    {"CMLSTYLE", odSysVarConvertMlineStyle}, {"CMLJUST", kNone}, {"CMLSCALE", kNone}, {"PROXYGRAPHICS", kNone},
    {"MEASUREMENT", kNone}, {"CELWEIGHT", kNone}, {"LWDISPLAY", odSysVarConvertBool}, {"INSUNITS", kNone},
    {"TSTACKALIGN", kNone}, {"TSTACKSIZE", kNone}, {"HYPERLINKBASE", kNone}, {"XEDIT", kNone},
    {"PSTYLEMODE", kNone}, {"EXTNAMES", kNone}, {"PSVPSCALE", kNone}, {"OLESTARTUP", kNone}, {"PELLIPSE", kNone},
    {"ISOLINES", kNone}, {"TEXTQLTY", kNone}, {"FACETRES", kNone}, {"PUCSBASE", odSysVarConvertUcs}, {"UCSBASE", odSysVarConvertUcs},
    {"DWGCODEPAGE", odSysVarConvertCodePage}, {"CTABLESTYLE", odSysVarConvertTableStyle},
    {"CMLEADERSTYLE", odSysVarConvertMLeaderStyle}, {"CANNOSCALE", kNone}, {"ANNOALLVISIBLE", kNone},
    {"ANNOTATIVEDWG", odSysVarConvertInt8}, {"MSLTSCALE", kNone}, {"LAYEREVAL", kNone}, {"LAYERNOTIFY", kNone},
    {"LIGHTINGUNITS", kNone}, {"LIGHTSINBLOCKS", kNone}, {"DBCSTATE", kNone}, {"INTERSECTIONCOLOR", kNone},
    {"INTERSECTIONDISPLAY", odSysVarConvertBool}, {"HALOGAP", kNone}, {"OBSCUREDCOLOR", kNone},
    {"OBSCUREDLTYPE", kNone}, {"INDEXCTL", kNone}, {"PROJECTNAME", kNone}, {"SORTENTS", kNone},
    {"DIMASSOC", kNone}, {"HIDETEXT", odSysVarConvertBool}, {"DRAWORDERCTL", odSysVarConvertInt8},
    {"HPINHERIT", kNone}, {"HPORIGIN", kNone}, {"FIELDEVAL", kNone}, {"MSOLESCALE", kNone},
    {"UPDATETHUMBNAIL", kNone}, {"SOLIDHIST", odSysVarConvertInt8}, {"SHOWHIST", odSysVarConvertInt8},
    {"PSOLWIDTH", kNone}, {"LOFTPARAM", kNone}, {"LOFTNORMALS", kNone}, {"LOFTANG1", kNone}, {"LOFTANG2", kNone},
    {"LOFTMAG1", kNone}, {"LOFTMAG2", kNone}, {"LATITUDE", kNone}, {"LONGITUDE", kNone},
    {"NORTHDIRECTION", kNone}, {"TIMEZONE", kNone}, {"LIGHTGLYPHDISPLAY", odSysVarConvertInt8},
    {"TILEMODELIGHTSYNCH", odSysVarConvertInt8}, {"INTERFERECOLOR", odSysVarConvertColor},
    {"INTERFEREOBJVS", odSysVarConvertVisualStyle}, {"INTERFEREVPVS", odSysVarConvertVisualStyle},
    {"DRAGVS", odSysVarConvertVisualStyle}, {"CSHADOW", kNone}, {"SHADOWPLANELOCATION", kNone},
    {"CAMERADISPLAY", kNone}, {"LENSLENGTH", kNone}, {"CAMERAHEIGHT", kNone}, {"STEPSPERSEC", kNone},
    {"STEPSIZE", kNone}, {"3DDWFPREC", kNone}, {"PSOLHEIGHT", kNone}, {"CMATERIAL", odSysVarConvertMaterial},
    {"REALWORLDSCALE", odSysVarConvertBool}, {"DXEVAL", kNone}, {"GEOLATLONGFORMAT", kNone},
    {"GEOMARKERVISIBILITY", kNone}, {"PREVIEWTYPE", kNone}, {"EXPORTMODELSPACE", kNone},
    {"EXPORTPAPERSPACE", kNone}, {"EXPORTPAGESETUP", kNone}, {"MESHTYPE", kNone}, {"SKYSTATUS", kNone},
};
static_assert(sizeof(kHeaderRows) / sizeof(kHeaderRows[0]) == 156, "156 header rows");

// Read only by name.
const char* const kReadOnly[] = {"TEXTSIZE",   "TEXTSTYLE", "DIMSTYLE",    "TDUCREATE", "TDUUPDATE", "TDINDWG",
                                 "TDUSRTIMER", "PSTYLEMODE", "DWGCODEPAGE", "TDCREATE",  "TDUPDATE",  "UNDOMARKS"};

bool readOnly(const char* name)
{
  for (const char* entry : kReadOnly)
    if (std::strcmp(entry, name) == 0) return true;
  return false;
}

void registerRow(OdRxDictionary* dictionary, const char* name, OdSysVarInfo::Getter getter,
                 OdSysVarInfo::Setter setter, OdSysVarInfo::Converter converter)
{
  // An entry without a getter would make a name that cannot even be read: stop instead.
  if (!getter) throw OdError(eNotImplementedYet);
  odDbRegisterSysVar(dictionary, OdString(name, 0), getter, readOnly(name) ? nullptr : setter, converter);
}
}  // namespace

OdSysVarInfo::Setter odDbHeaderVarSetter(const OdString& name)
{
  for (const SetterRow& row : kSetters)
    if (sameName(name, row.name)) return row.setter;
  return nullptr;
}

void odDbRegisterHeaderVariables(OdRxDictionary* dictionary)
{
  for (const HeaderRow& row : kHeaderRows) {
    const OdString name(row.name, 0);
    OdSysVarInfo::Getter getter = std::strcmp(row.name, "CANNOSCALE") == 0 ? getAnnoScale : odDbHeaderVarGetter(name);
    registerRow(dictionary, row.name, getter, odDbHeaderVarSetter(name), row.converter);
  }
  odDbRegisterAppVariables(dictionary);
  registerRow(dictionary, "TDCREATE", odDbHeaderVarGetter(OD_T("TDCREATE")), nullptr, nullptr);
  registerRow(dictionary, "TDUPDATE", odDbHeaderVarGetter(OD_T("TDUPDATE")), nullptr, nullptr);
  registerRow(dictionary, "UNDOMARKS", getUndoMarks, nullptr, nullptr);
  odDbRegisterUserVariables(dictionary);
  // DIMDSEP's user form is one character, escapes included.
  if (OdSysVarInfoPtr dimdsep = odDbSysVarInfo(OD_T("DIMDSEP"))) dimdsep->m_converter = odSysVarConvertDimDsep;
  odDbRegisterSpaceSysVars(dictionary);
  odDbRegisterFileSysVars(dictionary);
  odDbRegisterViewportSysVars(dictionary);
  odDbRegisterFrameSysVars(dictionary);
  odDbRegisterStyleSysVars(dictionary);
}

void odDbInstallHeaderVariables() { odDbInstallSysVarChecks(); }

namespace
{
// The setter checks are installed as soon as this library is loaded.
const bool s_registrationInstalled = (odDbInstallHeaderVariables(), true);
}  // namespace

bool odDbHeaderVariablesInstalled() { return s_registrationInstalled; }
