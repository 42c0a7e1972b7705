// OdDbDxfWriter: the HEADER section: every header variable the release holds, in file order,
// each as group 9 with its name and its value groups. The header list gives each of its
// variables its name, form, group code and releases; the section below gives the order and
// the steps of the variables that the list does not hold (host variables). The dimension
// variables have their facts in their own list.
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbHeaderVarDxf.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "filers/dxf/writer/OdDbDxfWriter.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"

// ---- the header-variable writers -----------------------------------------------------------

void OdDbDxfWriter::headerInt8(const char* name, int code, OdInt8 value)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeInt8(code, value);
}

void OdDbDxfWriter::headerBool(const char* name, int code, bool value)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeBool(code, value);
}

void OdDbDxfWriter::headerString(const char* name, int code, const OdString& value)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeString(code, value);
}

void OdDbDxfWriter::headerInt16(const char* name, int code, OdInt16 value)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeInt16(code, value);
}

void OdDbDxfWriter::headerDouble(const char* name, double value, int places)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeDouble(40, value, places);
}

void OdDbDxfWriter::headerAngle(const char* name, double value)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeAngle(50, value);
}

void OdDbDxfWriter::headerPoint2d(const char* name, int code, const OdGePoint2d& value)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writePoint2d(code, value);
}

void OdDbDxfWriter::headerPoint3d(const char* name, int code, const OdGePoint3d& value, int places)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writePoint3d(code, value, places);
}

void OdDbDxfWriter::headerObjectId(const char* name, int code, const OdDbObjectId& id)
{
  m_pFiler->writeString(9, OdString(name, 0));
  m_pFiler->writeObjectId(code, id);
}

// ---- values taken from records --------------------------------------------------------------

namespace {
// The name of the symbol-table record the id names; empty when it cannot be opened.
OdString recordName(const OdDbObjectId& id)
{
  if (id.isNull() || id.isErased()) return OdString();
  OdDbObjectPtr object;
  if (id.openObjectResult(object, OdDbObject::kForRead) != eOk || object.isNull()) return OdString();
  const OdDbSymbolTableRecord* record = dynamic_cast<const OdDbSymbolTableRecord*>(object.get());
  return record ? record->getName() : OdString();
}

OdString recordNameOr(const OdDbObjectId& id, const char16_t* fallback)
{
  return id.isNull() ? OdString(fallback) : recordName(id);
}

// An arrowhead block's name without its one leading "_".
OdString arrowheadName(const OdDbObjectId& id)
{
  OdString name = recordName(id);
  if (!name.isEmpty() && name[0] == u'_') name = name.mid(1);
  return name;
}

OdGePoint2d xy(const OdGePoint3d& point) { return OdGePoint2d(point.x, point.y); }
OdGePoint3d asPoint(const OdGePoint3d& point) { return point; }
OdGePoint3d asPoint(const OdGeVector3d& vector) { return OdGePoint3d(vector.x, vector.y, vector.z); }
OdInt16 flag(bool value) { return OdInt16(value ? 1 : 0); }

// ---- the variables of the header list --------------------------------------------------

// One variable in the form its facts give (form and code fixed at compile time), when the
// release holds it.
template <OdDbHeaderDxfForm Form, int Code, class T>
void putAs(OdDbDxfWriter& w, const OdDbHeaderDxfFacts& f, OdInt32 v, const T& value)
{
  if (v < f.first || v > f.last) return;
  if constexpr (Form == kHdrDxfFLAG) {
    w.headerInt16(f.name, Code, flag(value));
  } else if constexpr (Form == kHdrDxfINT16) {
    w.headerInt16(f.name, Code, OdInt16(value));
  } else if constexpr (Form == kHdrDxfINT8) {
    w.headerInt8(f.name, Code, OdInt8(value));
  } else if constexpr (Form == kHdrDxfBOOL) {
    w.headerBool(f.name, Code, value);
  } else if constexpr (Form == kHdrDxfREAL || Form == kHdrDxfDATE || Form == kHdrDxfSPAN) {
    static_assert(Code == 40, "reals go in group 40");
    if constexpr (Form == kHdrDxfREAL) w.headerDouble(f.name, value);
    else w.headerDouble(f.name, value.julianFraction(), Form == kHdrDxfDATE ? 9 : 10);
  } else if constexpr (Form == kHdrDxfANGLE) {
    static_assert(Code == 50, "angles go in group 50");
    w.headerAngle(f.name, value);
  } else if constexpr (Form == kHdrDxfPOINT2) {
    w.headerPoint2d(f.name, Code, value);
  } else if constexpr (Form == kHdrDxfPOINT3 || Form == kHdrDxfPOINT3X) {
    w.headerPoint3d(f.name, Code, asPoint(value), Form == kHdrDxfPOINT3X ? 16 : -1);
  } else if constexpr (Form == kHdrDxfTEXT) {
    w.headerString(f.name, Code, value);
  } else if constexpr (Form == kHdrDxfRECORD) {
    w.headerString(f.name, Code, recordName(value));
  } else if constexpr (Form == kHdrDxfSTYLE) {
    w.headerString(f.name, Code, recordNameOr(value, u"Standard"));
  } else if constexpr (Form == kHdrDxfARROW) {
    w.headerString(f.name, Code, arrowheadName(value));
  } else if constexpr (Form == kHdrDxfCOLOR) {
    w.headerInt16(f.name, Code, value.colorIndex());
  } else if constexpr (Form == kHdrDxfHANDLE) {
    if (!value.isNull()) w.headerObjectId(f.name, Code, value);
  } else {
    static_assert(Code < 0, "a variable without a regular DXF form has a step of its own");
  }
}

// A variable of the header list, of the dimension variables.
template <int I, class T>
void put(OdDbDxfWriter& w, OdInt32 v, const T& value)
{
  putAs<kOdDbHeaderDxf[I].form, kOdDbHeaderDxf[I].code>(w, kOdDbHeaderDxf[I], v, value);
}
template <int I, class T>
void putDim(OdDbDxfWriter& w, OdInt32 v, const T& value)
{
  putAs<kOdDbDimVarDxf[I].form, kOdDbDimVarDxf[I].code>(w, kOdDbDimVarDxf[I], v, value);
}
template <int I, class T>
void putCombined(OdDbDxfWriter& w, OdInt32 v, const T& value)
{
  putAs<kOdDbDimCombinedDxf[I].form, kOdDbDimCombinedDxf[I].code>(w, kOdDbDimCombinedDxf[I], v, value);
}

// A point of the 2D form up to a release, of the 3D form after it.
void pointIn2dUpTo(OdDbDxfWriter& w, OdDbHeaderVarIndex var, OdInt32 v, OdInt32 last2d,
                   const OdGePoint3d& point)
{
  const OdDbHeaderDxfFacts* f = odDbHeaderDxfInRelease(var, v);
  if (!f) return;
  if (v <= last2d)
    w.headerPoint2d(f->name, f->code, xy(point));
  else
    w.headerPoint3d(f->name, f->code, point);
}
}  // namespace

// A variable of the header list, a dimension variable, a combined dimension variable, with the
// facts its list gives it.
#define W(NAME) put<kHdrVar##NAME>(*this, v, db->get##NAME())
#define D(NAME) putDim<kDimVar##NAME>(*this, v, db->get##NAME())
#define C(NAME) putCombined<kDimCombined##NAME>(*this, v, db->get##NAME())

// ---- the section ---------------------------------------------------------------------------

void OdDbDxfWriter::writeHeaderSection()
{
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  OdDbHostAppServices* host = db->appServices();
  if (!host) throw OdError(eNotInitializedYet);
  OdInt32 maintenance = 0;
  const OdInt32 v = dwgVersion(&maintenance);
  const int codePage = int(db->getDWGCODEPAGE());

  // The facts of a variable of the header list when this release holds it.
  auto held = [v](OdDbHeaderVarIndex var) { return odDbHeaderDxfInRelease(var, v); };
  beginSection("HEADER");
  headerString("$ACADVER", 1, OdString(odDbReleaseName(v), codePage));
  if (v >= kDbRelease14Early) headerInt16("$ACADMAINTVER", OdInt16(maintenance));
  if (const auto* f = held(kHdrVarDWGCODEPAGE)) {
    // The code page by its name, in capitals from R14 on.
    OdString pageName;
    odCodePageName(pageName, OdCodePageId(codePage));
    if (v >= kDbRelease14Early) pageName.makeUpper();
    headerString(f->name, f->code, pageName);
  }
  if (v >= kDbRelease2004Early && odDbHasSummaryInfo(db)) {
    // The texts up to the revision number (the hyperlink base is a variable of its own).
    static const char* const kSummaryNames[kSummaryHyperlinkBase] = {
        "$TITLE", "$SUBJECT", "$AUTHOR", "$KEYWORDS", "$COMMENTS", "$LASTSAVEDBY", "$REVISIONNUMBER"};
    OdDbDatabaseSummaryInfoPtr summary = odDbGetSummaryInfo(db);
    for (int i = 0; i < kSummaryHyperlinkBase; ++i) {
      const OdString text = odDbSummaryText(*summary, OdDbSummaryText(i));
      if (!text.isEmpty()) headerString(kSummaryNames[i], 1, text);
    }
    for (int i = 0; i < summary->customInfoCount(); ++i) {
      OdString key, value;
      summary->customInfoAt(i, key, value);
      if (key.isEmpty()) continue;
      headerString("$CUSTOMPROPERTYTAG", 1, key);
      headerString("$CUSTOMPROPERTY", 1, value);
    }
  }
  // Points of the 2D form in the early releases: the insertion base up to R9, the extents
  // up to R10.
  pointIn2dUpTo(*this, kHdrVarINSBASE, v, 11, db->getINSBASE());
  pointIn2dUpTo(*this, kHdrVarEXTMIN, v, 13, db->getEXTMIN());
  pointIn2dUpTo(*this, kHdrVarEXTMAX, v, 13, db->getEXTMAX());
  W(LIMMIN); W(LIMMAX); W(ORTHOMODE); W(REGENMODE); W(FILLMODE); W(QTEXTMODE); W(MIRRTEXT);
  if (v <= kDbRelease14) headerInt16("$DRAGMODE", host->getDRAGMODE());
  W(LTSCALE);
  if (v <= kDbRelease14) headerInt16("$OSMODE", host->getOSMODE());
  W(ATTMODE); W(TEXTSIZE); W(TRACEWID);
  W(TEXTSTYLE);
  // The layer named with a fallback for a null id; the linetype ByLayer by its record, in
  // capitals before R2000.
  if (const auto* f = held(kHdrVarCLAYER))
    headerString(f->name, f->code, recordNameOr(db->getCLAYER(), u"0"));
  if (const auto* f = held(kHdrVarCELTYPE)) {
    const OdDbObjectId linetype = db->getCELTYPE();
    OdString name = recordName(linetype.isNull() ? db->getLinetypeByLayerId() : linetype);
    if (v <= kDbRelease14 && name.compareNoCase(u"BYLAYER") == 0) name = OdString(u"BYLAYER");
    headerString(f->name, f->code, name);
  }
  W(CECOLOR); W(CELTSCALE);
  if (v >= kDbRelease13Early && v <= kDbRelease14) headerInt16("$DELOBJ", flag(host->getDELOBJ()));
  W(DISPSILH);

  D(DIMSCALE); D(DIMASZ); D(DIMEXO); D(DIMDLI); D(DIMRND); D(DIMDLE); D(DIMEXE); D(DIMTP); D(DIMTM);
  D(DIMTXT); D(DIMCEN); D(DIMTSZ); D(DIMTOL); D(DIMLIM); D(DIMTIH); D(DIMTOH); D(DIMSE1); D(DIMSE2);
  D(DIMTAD); D(DIMZIN); D(DIMBLK);
  W(DIMASO); W(DIMSHO);
  D(DIMPOST); D(DIMAPOST); D(DIMALT); D(DIMALTD); D(DIMALTF); D(DIMLFAC); D(DIMTOFL); D(DIMTVP);
  D(DIMTIX); D(DIMSOXD); D(DIMSAH); D(DIMBLK1); D(DIMBLK2);
  if (const auto* f = held(kHdrVarDIMSTYLE)) {
    // A null style is the default style of the drawing's units.
    const OdDbObjectId style = db->getDIMSTYLE();
    const OdString byUnits(db->getMEASUREMENT() == 0 ? u"Standard" : u"ISO-25");
    headerString(f->name, f->code, style.isNull() ? byUnits : recordName(style));
  }
  D(DIMCLRD); D(DIMCLRE); D(DIMCLRT); D(DIMTFAC); D(DIMGAP);
  D(DIMJUST); D(DIMSD1); D(DIMSD2); D(DIMTOLJ); D(DIMTZIN); D(DIMALTZ); D(DIMALTTZ);
  C(DIMFIT); D(DIMUPT); C(DIMUNIT);
  D(DIMDEC); D(DIMTDEC); D(DIMALTU); D(DIMALTTD); D(DIMTXSTY); D(DIMAUNIT);
  D(DIMADEC); D(DIMALTRND); D(DIMAZIN); D(DIMDSEP); D(DIMATFIT); D(DIMFRAC); D(DIMLDRBLK); D(DIMLUNIT);
  D(DIMLWD); D(DIMLWE); D(DIMTMOVE);
  D(DIMFXL); D(DIMFXLON); D(DIMJOGANG); D(DIMTFILL); D(DIMTFILLCLR); D(DIMARCSYM); D(DIMLTYPE);
  D(DIMLTEX1); D(DIMLTEX2);
  D(DIMTXTDIRECTION);

  W(LUNITS); W(LUPREC); W(SKETCHINC); W(FILLETRAD); W(AUNITS); W(AUPREC); W(MENUNAME); W(ELEVATION);
  W(PELEVATION); W(THICKNESS); W(LIMCHECK);
  if (v <= kDbRelease14 && host->getBLIPMODE()) headerInt16("$BLIPMODE", 1);
  W(CHAMFERA); W(CHAMFERB);
  W(CHAMFERC); W(CHAMFERD);
  W(SKPOLY);
  headerDouble("$TDCREATE", db->getTDCREATE().julianFraction(), 9);
  W(TDUCREATE);
  headerDouble("$TDUPDATE", db->getTDUPDATE().julianFraction(), 9);
  W(TDUUPDATE); W(TDINDWG); W(TDUSRTIMER); W(USRTIMER); W(ANGBASE); W(ANGDIR); W(PDMODE); W(PDSIZE);
  W(PLINEWID);
  if (v <= kDbRelease14) headerInt16("$COORDS", host->getCOORDS());
  W(SPLFRAME); W(SPLINETYPE);
  // Only the low eight bits travel.
  if (const auto* f = held(kHdrVarSPLINESEGS))
    headerInt16(f->name, f->code, OdInt16(db->getSPLINESEGS() & 0xFF));
  if (v >= kDbRelease9 && v <= kDbRelease14) {
    headerInt16("$ATTDIA", flag(host->getATTDIA()));
    headerInt16("$ATTREQ", flag(host->getATTREQ()));
  }
  if (v >= kDbRelease10Early && v <= kDbRelease14) headerInt16("$HANDLING", 1);
  if (v >= kDbRelease10Early) {
    m_pFiler->writeString(9, OdString(u"$HANDSEED"));
    m_pFiler->writeHandle(5, OdUInt64(db->handseed()));
  }
  W(SURFTAB1); W(SURFTAB2); W(SURFTYPE); W(SURFU); W(SURFV); W(UCSBASE); W(UCSNAME); W(UCSORG); W(UCSXDIR);
  W(UCSYDIR);
  if (v >= kDbRelease2000Early) {
    // The drawing keeps no orthographic reference record of its own.
    headerString("$UCSORTHOREF", 2, OdString());
    W(UCSORTHOVIEW); W(UCSORGTOP); W(UCSORGBOTTOM); W(UCSORGLEFT); W(UCSORGRIGHT); W(UCSORGFRONT);
    W(UCSORGBACK); W(PUCSBASE);
  }
  W(PUCSNAME); W(PUCSORG); W(PUCSXDIR); W(PUCSYDIR);
  if (v >= kDbRelease2000Early) {
    headerString("$PUCSORTHOREF", 2, OdString());
    W(PUCSORTHOVIEW); W(PUCSORGTOP); W(PUCSORGBOTTOM); W(PUCSORGLEFT); W(PUCSORGRIGHT); W(PUCSORGFRONT);
    W(PUCSORGBACK);
  }
  W(USERI1); W(USERI2); W(USERI3); W(USERI4); W(USERI5);
  W(USERR1); W(USERR2); W(USERR3); W(USERR4); W(USERR5);
  W(WORLDVIEW);
  W(SHADEDGE); W(SHADEDIF); W(TILEMODE); W(MAXACTVP);
  W(PINSBASE);
  W(PLIMCHECK); W(PEXTMIN); W(PEXTMAX); W(PLIMMIN); W(PLIMMAX); W(UNITMODE); W(VISRETAIN); W(PLINEGEN);
  W(PSLTSCALE);
  W(TREEDEPTH);
  if (v >= kDbRelease13Early && v <= kDbRelease14) headerInt16("$PICKSTYLE", host->getPICKSTYLE());
  if (const auto* f = held(kHdrVarCMLSTYLE)) {
    // The style by its key in the multiline style dictionary.
    OdString styleKey;
    const OdDbObjectId dictionaryId = db->getMLineStyleDictionaryId(true);
    OdDbObjectPtr dictionary;
    if (!dictionaryId.isNull() && dictionaryId.openObjectResult(dictionary, OdDbObject::kForRead) == eOk) {
      if (const OdDbDictionary* styles = dynamic_cast<const OdDbDictionary*>(dictionary.get()))
        styleKey = styles->nameAt(db->getCMLSTYLE());
    }
    headerString(f->name, f->code, styleKey);
  }
  W(CMLJUST); W(CMLSCALE); W(PROXYGRAPHICS); W(MEASUREMENT);
  // PROXYGRAPHICS under its name of R13.
  if (v >= kDbRelease13Early && v <= kDbRelease13) headerInt16("$SAVEIMAGES", db->getPROXYGRAPHICS());
  W(CELWEIGHT); W(ENDCAPS); W(JOINSTYLE); W(LWDISPLAY); W(INSUNITS); W(HYPERLINKBASE); W(STYLESHEET);
  W(XEDIT); W(CEPSNTYPE);
  // The plot style itself only when the current one is given by its id.
  if (const auto* f = held(kHdrVarCEPSNID))
    if (db->getCEPSNTYPE() == 3) headerObjectId(f->name, f->code, db->getCEPSNID());
  W(PSTYLEMODE); W(FINGERPRINTGUID); W(VERSIONGUID); W(EXTNAMES); W(PSVPSCALE); W(OLESTARTUP);
  W(SORTENTS); W(INDEXCTL); W(HIDETEXT);
  // A bool before the 2010 format (always 1), the value itself from it on.
  if (const auto* f = held(kHdrVarXCLIPFRAME)) {
    if (v <= kDbRelease2010Early)
      headerBool(f->name, 290, db->getXCLIPFRAME() == 1);
    else
      headerInt8(f->name, f->code, OdInt8(db->getXCLIPFRAME()));
  }
  W(HALOGAP); W(OBSCUREDCOLOR); W(OBSCUREDLTYPE); W(INTERSECTIONDISPLAY); W(INTERSECTIONCOLOR); W(DIMASSOC);
  W(PROJECTNAME);
  W(CAMERADISPLAY); W(LENSLENGTH); W(CAMERAHEIGHT); W(STEPSPERSEC); W(STEPSIZE); W(3DDWFPREC); W(PSOLWIDTH);
  W(PSOLHEIGHT); W(LOFTANG1); W(LOFTANG2); W(LOFTMAG1); W(LOFTMAG2); W(LOFTPARAM); W(LOFTNORMALS);
  W(LATITUDE); W(LONGITUDE); W(NORTHDIRECTION); W(TIMEZONE); W(LIGHTGLYPHDISPLAY); W(TILEMODELIGHTSYNCH);
  W(CMATERIAL); W(SOLIDHIST); W(SHOWHIST); W(DWFFRAME); W(DGNFRAME); W(REALWORLDSCALE); W(INTERFERECOLOR);
  W(INTERFEREOBJVS); W(INTERFEREVPVS); W(DRAGVS); W(CSHADOW); W(SHADOWPLANELOCATION);
  endSection();
}
#undef W
#undef D
