// OdDbDxfWriter: the HEADER section: every header variable the release holds, in file order,
// each as group 9 with its name and its value groups.
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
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
OdGePoint3d asPoint(const OdGeVector3d& vector) { return OdGePoint3d(vector.x, vector.y, vector.z); }
OdInt16 flag(bool value) { return OdInt16(value ? 1 : 0); }
}  // namespace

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

  beginSection("HEADER");
  headerString("$ACADVER", 1, OdString(odDbReleaseName(v), codePage));
  if (v >= 20) headerInt16("$ACADMAINTVER", OdInt16(maintenance));
  if (v >= 12) {
    OdString pageName;
    odCodePageName(pageName, OdCodePageId(codePage));
    if (v >= 20) pageName.makeUpper();
    headerString("$DWGCODEPAGE", 3, pageName);
  }
  if (v >= 24 && odDbHasSummaryInfo(db)) {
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
  if (v <= 11)
    headerPoint2d("$INSBASE", 10, xy(db->getINSBASE()));
  else
    headerPoint3d("$INSBASE", 10, db->getINSBASE());
  if (v <= 13) {
    headerPoint2d("$EXTMIN", 10, xy(db->getEXTMIN()));
    headerPoint2d("$EXTMAX", 10, xy(db->getEXTMAX()));
  } else {
    headerPoint3d("$EXTMIN", 10, db->getEXTMIN());
    headerPoint3d("$EXTMAX", 10, db->getEXTMAX());
  }
  headerPoint2d("$LIMMIN", 10, db->getLIMMIN());
  headerPoint2d("$LIMMAX", 10, db->getLIMMAX());
  headerInt16("$ORTHOMODE", flag(db->getORTHOMODE()));
  headerInt16("$REGENMODE", flag(db->getREGENMODE()));
  headerInt16("$FILLMODE", flag(db->getFILLMODE()));
  headerInt16("$QTEXTMODE", flag(db->getQTEXTMODE()));
  if (v >= 12) headerInt16("$MIRRTEXT", flag(db->getMIRRTEXT()));
  if (v <= 21) headerInt16("$DRAGMODE", host->getDRAGMODE());
  headerDouble("$LTSCALE", db->getLTSCALE());
  if (v <= 21) headerInt16("$OSMODE", host->getOSMODE());
  headerInt16("$ATTMODE", db->getATTMODE());
  headerDouble("$TEXTSIZE", db->getTEXTSIZE());
  headerDouble("$TRACEWID", db->getTRACEWID());
  headerString("$TEXTSTYLE", 7, recordNameOr(db->getTEXTSTYLE(), u"Standard"));
  headerString("$CLAYER", 8, recordNameOr(db->getCLAYER(), u"0"));
  {
    const OdDbObjectId linetype = db->getCELTYPE();
    OdString name = recordName(linetype.isNull() ? db->getLinetypeByLayerId() : linetype);
    if (v <= 21 && name.compareNoCase(u"BYLAYER") == 0) name = OdString(u"BYLAYER");
    headerString("$CELTYPE", 6, name);
  }
  headerInt16("$CECOLOR", 62, db->getCECOLOR().colorIndex());
  if (v >= 17) headerDouble("$CELTSCALE", db->getCELTSCALE());
  if (v >= 17 && v <= 21) headerInt16("$DELOBJ", flag(host->getDELOBJ()));
  if (v >= 17) headerInt16("$DISPSILH", flag(db->getDISPSILH()));

  headerDouble("$DIMSCALE", db->getDIMSCALE());
  headerDouble("$DIMASZ", db->getDIMASZ());
  headerDouble("$DIMEXO", db->getDIMEXO());
  headerDouble("$DIMDLI", db->getDIMDLI());
  headerDouble("$DIMRND", db->getDIMRND());
  headerDouble("$DIMDLE", db->getDIMDLE());
  headerDouble("$DIMEXE", db->getDIMEXE());
  headerDouble("$DIMTP", db->getDIMTP());
  headerDouble("$DIMTM", db->getDIMTM());
  headerDouble("$DIMTXT", db->getDIMTXT());
  headerDouble("$DIMCEN", db->getDIMCEN());
  headerDouble("$DIMTSZ", db->getDIMTSZ());
  headerInt16("$DIMTOL", flag(db->getDIMTOL()));
  headerInt16("$DIMLIM", flag(db->getDIMLIM()));
  headerInt16("$DIMTIH", flag(db->getDIMTIH()));
  headerInt16("$DIMTOH", flag(db->getDIMTOH()));
  headerInt16("$DIMSE1", flag(db->getDIMSE1()));
  headerInt16("$DIMSE2", flag(db->getDIMSE2()));
  headerInt16("$DIMTAD", db->getDIMTAD());
  headerInt16("$DIMZIN", OdInt16(db->getDIMZIN()));
  headerString("$DIMBLK", 1, arrowheadName(db->getDIMBLK()));
  if (v >= 10) {
    headerInt16("$DIMASO", flag(db->getDIMASO()));
    headerInt16("$DIMSHO", flag(db->getDIMSHO()));
    headerString("$DIMPOST", 1, db->getDIMPOST());
    headerString("$DIMAPOST", 1, db->getDIMAPOST());
    headerInt16("$DIMALT", flag(db->getDIMALT()));
    headerInt16("$DIMALTD", db->getDIMALTD());
    headerDouble("$DIMALTF", db->getDIMALTF());
    headerDouble("$DIMLFAC", db->getDIMLFAC());
    headerInt16("$DIMTOFL", flag(db->getDIMTOFL()));
    headerDouble("$DIMTVP", db->getDIMTVP());
    headerInt16("$DIMTIX", flag(db->getDIMTIX()));
    headerInt16("$DIMSOXD", flag(db->getDIMSOXD()));
    headerInt16("$DIMSAH", flag(db->getDIMSAH()));
    headerString("$DIMBLK1", 1, arrowheadName(db->getDIMBLK1()));
    headerString("$DIMBLK2", 1, arrowheadName(db->getDIMBLK2()));
  }
  if (v >= 14) {
    const OdDbObjectId style = db->getDIMSTYLE();
    headerString("$DIMSTYLE", 2,
                 style.isNull() ? OdString(db->getMEASUREMENT() == 0 ? u"Standard" : u"ISO-25") : recordName(style));
    headerInt16("$DIMCLRD", db->getDIMCLRD().colorIndex());
    headerInt16("$DIMCLRE", db->getDIMCLRE().colorIndex());
    headerInt16("$DIMCLRT", db->getDIMCLRT().colorIndex());
    headerDouble("$DIMTFAC", db->getDIMTFAC());
    headerDouble("$DIMGAP", db->getDIMGAP());
  }
  if (v >= 17) {
    headerInt16("$DIMJUST", db->getDIMJUST());
    headerInt16("$DIMSD1", flag(db->getDIMSD1()));
    headerInt16("$DIMSD2", flag(db->getDIMSD2()));
    headerInt16("$DIMTOLJ", OdInt16(db->getDIMTOLJ()));
    headerInt16("$DIMTZIN", OdInt16(db->getDIMTZIN()));
    headerInt16("$DIMALTZ", OdInt16(db->getDIMALTZ()));
    headerInt16("$DIMALTTZ", OdInt16(db->getDIMALTTZ()));
    if (v <= 21) headerInt16("$DIMFIT", db->getDIMFIT());
    headerInt16("$DIMUPT", flag(db->getDIMUPT()));
    if (v <= 21) headerInt16("$DIMUNIT", db->getDIMUNIT());
    headerInt16("$DIMDEC", db->getDIMDEC());
    headerInt16("$DIMTDEC", db->getDIMTDEC());
    headerInt16("$DIMALTU", db->getDIMALTU());
    headerInt16("$DIMALTTD", db->getDIMALTTD());
    headerString("$DIMTXSTY", 7, recordNameOr(db->getDIMTXSTY(), u"Standard"));
    headerInt16("$DIMAUNIT", db->getDIMAUNIT());
  }
  if (v >= 22) {
    headerInt16("$DIMADEC", db->getDIMADEC());
    headerDouble("$DIMALTRND", db->getDIMALTRND());
    headerInt16("$DIMAZIN", db->getDIMAZIN());
    headerInt16("$DIMDSEP", db->getDIMDSEP());
    headerInt16("$DIMATFIT", db->getDIMATFIT());
    headerInt16("$DIMFRAC", db->getDIMFRAC());
    headerString("$DIMLDRBLK", 1, arrowheadName(db->getDIMLDRBLK()));
    headerInt16("$DIMLUNIT", db->getDIMLUNIT());
    headerInt16("$DIMLWD", OdInt16(db->getDIMLWD()));
    headerInt16("$DIMLWE", OdInt16(db->getDIMLWE()));
    headerInt16("$DIMTMOVE", db->getDIMTMOVE());
  }
  if (v >= 26) {
    headerDouble("$DIMFXL", db->getDIMFXL());
    headerInt16("$DIMFXLON", flag(db->getDIMFXLON()));
    headerDouble("$DIMJOGANG", db->getDIMJOGANG());
    headerInt16("$DIMTFILL", db->getDIMTFILL());
    headerInt16("$DIMTFILLCLR", db->getDIMTFILLCLR().colorIndex());
    headerInt16("$DIMARCSYM", db->getDIMARCSYM());
    headerString("$DIMLTYPE", 6, recordName(db->getDIMLTYPE()));
    headerString("$DIMLTEX1", 6, recordName(db->getDIMLTEX1()));
    headerString("$DIMLTEX2", 6, recordName(db->getDIMLTEX2()));
  }
  if (v >= 28) headerInt16("$DIMTXTDIRECTION", flag(db->getDIMTXTDIRECTION()));

  headerInt16("$LUNITS", db->getLUNITS());
  headerInt16("$LUPREC", db->getLUPREC());
  headerDouble("$SKETCHINC", db->getSKETCHINC());
  headerDouble("$FILLETRAD", db->getFILLETRAD());
  headerInt16("$AUNITS", db->getAUNITS());
  headerInt16("$AUPREC", db->getAUPREC());
  headerString("$MENU", 1, db->getMENUNAME());
  headerDouble("$ELEVATION", db->getELEVATION());
  if (v >= 14) headerDouble("$PELEVATION", db->getPELEVATION());
  headerDouble("$THICKNESS", db->getTHICKNESS());
  headerInt16("$LIMCHECK", flag(db->getLIMCHECK()));
  if (v <= 21 && host->getBLIPMODE()) headerInt16("$BLIPMODE", 1);
  headerDouble("$CHAMFERA", db->getCHAMFERA());
  headerDouble("$CHAMFERB", db->getCHAMFERB());
  if (v >= 17) {
    headerDouble("$CHAMFERC", db->getCHAMFERC());
    headerDouble("$CHAMFERD", db->getCHAMFERD());
  }
  headerInt16("$SKPOLY", flag(db->getSKPOLY()));
  headerDouble("$TDCREATE", db->getTDCREATE().julianFraction(), 9);
  if (v >= 22) headerDouble("$TDUCREATE", db->getTDUCREATE().julianFraction(), 9);
  headerDouble("$TDUPDATE", db->getTDUPDATE().julianFraction(), 9);
  if (v >= 22) headerDouble("$TDUUPDATE", db->getTDUUPDATE().julianFraction(), 9);
  headerDouble("$TDINDWG", db->getTDINDWG().julianFraction(), 10);
  headerDouble("$TDUSRTIMER", db->getTDUSRTIMER().julianFraction(), 10);
  headerInt16("$USRTIMER", flag(db->getUSRTIMER()));
  headerAngle("$ANGBASE", db->getANGBASE());
  headerInt16("$ANGDIR", flag(db->getANGDIR()));
  headerInt16("$PDMODE", db->getPDMODE());
  headerDouble("$PDSIZE", db->getPDSIZE());
  headerDouble("$PLINEWID", db->getPLINEWID());
  if (v <= 21) headerInt16("$COORDS", host->getCOORDS());
  if (v >= 11) {
    headerInt16("$SPLFRAME", flag(db->getSPLFRAME()));
    headerInt16("$SPLINETYPE", db->getSPLINETYPE());
    // Only the low eight bits travel.
    headerInt16("$SPLINESEGS", OdInt16(db->getSPLINESEGS() & 0xFF));
  }
  if (v >= 11 && v <= 21) {
    headerInt16("$ATTDIA", flag(host->getATTDIA()));
    headerInt16("$ATTREQ", flag(host->getATTREQ()));
  }
  if (v >= 12 && v <= 21) headerInt16("$HANDLING", 1);
  if (v >= 12) {
    m_pFiler->writeString(9, OdString(u"$HANDSEED"));
    m_pFiler->writeHandle(5, OdUInt64(db->handseed()));
  }
  headerInt16("$SURFTAB1", db->getSURFTAB1());
  headerInt16("$SURFTAB2", db->getSURFTAB2());
  headerInt16("$SURFTYPE", db->getSURFTYPE());
  headerInt16("$SURFU", db->getSURFU());
  headerInt16("$SURFV", db->getSURFV());
  if (v >= 22) headerString("$UCSBASE", 2, recordName(db->getUCSBASE()));
  headerString("$UCSNAME", 2, recordName(db->getUCSNAME()));
  headerPoint3d("$UCSORG", 10, db->getUCSORG(), 16);
  headerPoint3d("$UCSXDIR", 10, asPoint(db->getUCSXDIR()), 16);
  headerPoint3d("$UCSYDIR", 10, asPoint(db->getUCSYDIR()), 16);
  if (v >= 22) {
    // The drawing keeps no orthographic reference record of its own.
    headerString("$UCSORTHOREF", 2, OdString());
    headerInt16("$UCSORTHOVIEW", db->getUCSORTHOVIEW());
    headerPoint3d("$UCSORGTOP", 10, db->getUCSORGTOP(), 16);
    headerPoint3d("$UCSORGBOTTOM", 10, db->getUCSORGBOTTOM(), 16);
    headerPoint3d("$UCSORGLEFT", 10, db->getUCSORGLEFT(), 16);
    headerPoint3d("$UCSORGRIGHT", 10, db->getUCSORGRIGHT(), 16);
    headerPoint3d("$UCSORGFRONT", 10, db->getUCSORGFRONT(), 16);
    headerPoint3d("$UCSORGBACK", 10, db->getUCSORGBACK(), 16);
    headerString("$PUCSBASE", 2, recordName(db->getPUCSBASE()));
  }
  if (v >= 14) {
    headerString("$PUCSNAME", 2, recordName(db->getPUCSNAME()));
    headerPoint3d("$PUCSORG", 10, db->getPUCSORG(), 16);
    headerPoint3d("$PUCSXDIR", 10, asPoint(db->getPUCSXDIR()), 16);
    headerPoint3d("$PUCSYDIR", 10, asPoint(db->getPUCSYDIR()), 16);
  }
  if (v >= 22) {
    headerString("$PUCSORTHOREF", 2, OdString());
    headerInt16("$PUCSORTHOVIEW", db->getPUCSORTHOVIEW());
    headerPoint3d("$PUCSORGTOP", 10, db->getPUCSORGTOP(), 16);
    headerPoint3d("$PUCSORGBOTTOM", 10, db->getPUCSORGBOTTOM(), 16);
    headerPoint3d("$PUCSORGLEFT", 10, db->getPUCSORGLEFT(), 16);
    headerPoint3d("$PUCSORGRIGHT", 10, db->getPUCSORGRIGHT(), 16);
    headerPoint3d("$PUCSORGFRONT", 10, db->getPUCSORGFRONT(), 16);
    headerPoint3d("$PUCSORGBACK", 10, db->getPUCSORGBACK(), 16);
  }
  headerInt16("$USERI1", db->getUSERI1());
  headerInt16("$USERI2", db->getUSERI2());
  headerInt16("$USERI3", db->getUSERI3());
  headerInt16("$USERI4", db->getUSERI4());
  headerInt16("$USERI5", db->getUSERI5());
  headerDouble("$USERR1", db->getUSERR1());
  headerDouble("$USERR2", db->getUSERR2());
  headerDouble("$USERR3", db->getUSERR3());
  headerDouble("$USERR4", db->getUSERR4());
  headerDouble("$USERR5", db->getUSERR5());
  if (v >= 10) headerInt16("$WORLDVIEW", flag(db->getWORLDVIEW()));
  if (v >= 14) {
    headerInt16("$SHADEDGE", db->getSHADEDGE());
    headerInt16("$SHADEDIF", db->getSHADEDIF());
    headerInt16("$TILEMODE", flag(db->getTILEMODE()));
    headerInt16("$MAXACTVP", db->getMAXACTVP());
  }
  if (v >= 17) headerPoint3d("$PINSBASE", 10, db->getPINSBASE());
  if (v >= 14) {
    headerInt16("$PLIMCHECK", flag(db->getPLIMCHECK()));
    headerPoint3d("$PEXTMIN", 10, db->getPEXTMIN());
    headerPoint3d("$PEXTMAX", 10, db->getPEXTMAX());
    headerPoint2d("$PLIMMIN", 10, db->getPLIMMIN());
    headerPoint2d("$PLIMMAX", 10, db->getPLIMMAX());
    headerInt16("$UNITMODE", db->getUNITMODE());
    headerInt16("$VISRETAIN", flag(db->getVISRETAIN()));
    headerInt16("$PLINEGEN", flag(db->getPLINEGEN()));
    headerInt16("$PSLTSCALE", flag(db->getPSLTSCALE()));
  }
  if (v >= 17) headerInt16("$TREEDEPTH", db->getTREEDEPTH());
  if (v >= 17 && v <= 21) headerInt16("$PICKSTYLE", host->getPICKSTYLE());
  if (v >= 17) {
    OdString styleKey;
    const OdDbObjectId dictionaryId = db->getMLineStyleDictionaryId(true);
    OdDbObjectPtr dictionary;
    if (!dictionaryId.isNull() && dictionaryId.openObjectResult(dictionary, OdDbObject::kForRead) == eOk) {
      if (const OdDbDictionary* styles = dynamic_cast<const OdDbDictionary*>(dictionary.get()))
        styleKey = styles->nameAt(db->getCMLSTYLE());
    }
    headerString("$CMLSTYLE", 2, styleKey);
    headerInt16("$CMLJUST", db->getCMLJUST());
    headerDouble("$CMLSCALE", db->getCMLSCALE());
  }
  if (v >= 20) {
    headerInt16("$PROXYGRAPHICS", db->getPROXYGRAPHICS());
    headerInt16("$MEASUREMENT", OdInt16(db->getMEASUREMENT()));
  }
  if (v >= 17 && v <= 19) headerInt16("$SAVEIMAGES", db->getPROXYGRAPHICS());
  if (v >= 22) {
    headerInt16("$CELWEIGHT", 370, OdInt16(db->getCELWEIGHT()));
    headerInt8("$ENDCAPS", 280, OdInt8(db->getENDCAPS()));
    headerInt8("$JOINSTYLE", 280, OdInt8(db->getJOINSTYLE()));
    headerBool("$LWDISPLAY", 290, db->getLWDISPLAY());
    headerInt16("$INSUNITS", OdInt16(db->getINSUNITS()));
    headerString("$HYPERLINKBASE", 1, db->getHYPERLINKBASE());
    headerString("$STYLESHEET", 1, db->getSTYLESHEET());
    headerBool("$XEDIT", 290, db->getXEDIT());
    headerInt16("$CEPSNTYPE", 380, OdInt16(db->getCEPSNTYPE()));
    if (db->getCEPSNTYPE() == 3) headerObjectId("$CEPSNID", 390, db->getCEPSNID());
    headerBool("$PSTYLEMODE", 290, db->getPSTYLEMODE());
    headerString("$FINGERPRINTGUID", 2, db->getFINGERPRINTGUID());
    headerString("$VERSIONGUID", 2, db->getVERSIONGUID());
    headerBool("$EXTNAMES", 290, db->getEXTNAMES());
    headerDouble("$PSVPSCALE", db->getPSVPSCALE());
    headerBool("$OLESTARTUP", 290, db->getOLESTARTUP());
  }
  if (v >= 24) {
    headerInt8("$SORTENTS", 280, OdInt8(db->getSORTENTS()));
    headerInt8("$INDEXCTL", 280, OdInt8(db->getINDEXCTL()));
    headerInt8("$HIDETEXT", 280, OdInt8(db->getHIDETEXT() ? 1 : 0));
    // A bool before the 2010 format (always 1), the value itself from it on.
    if (v <= 28)
      headerBool("$XCLIPFRAME", 290, db->getXCLIPFRAME() == 1);
    else
      headerInt8("$XCLIPFRAME", 280, OdInt8(db->getXCLIPFRAME()));
    headerInt8("$HALOGAP", 280, OdInt8(db->getHALOGAP()));
    headerInt16("$OBSCOLOR", db->getOBSCUREDCOLOR());
    headerInt8("$OBSLTYPE", 280, OdInt8(db->getOBSCUREDLTYPE()));
    headerInt8("$INTERSECTIONDISPLAY", 280, OdInt8(db->getINTERSECTIONDISPLAY() ? 1 : 0));
    headerInt16("$INTERSECTIONCOLOR", db->getINTERSECTIONCOLOR());
    headerInt8("$DIMASSOC", 280, OdInt8(db->getDIMASSOC()));
    headerString("$PROJECTNAME", 1, db->getPROJECTNAME());
  }
  if (v >= 26) {
    headerBool("$CAMERADISPLAY", 290, db->getCAMERADISPLAY());
    headerDouble("$LENSLENGTH", db->getLENSLENGTH());
    headerDouble("$CAMERAHEIGHT", db->getCAMERAHEIGHT());
    headerDouble("$STEPSPERSEC", db->getSTEPSPERSEC());
    headerDouble("$STEPSIZE", db->getSTEPSIZE());
    headerDouble("$3DDWFPREC", db->get3DDWFPREC());
    headerDouble("$PSOLWIDTH", db->getPSOLWIDTH());
    headerDouble("$PSOLHEIGHT", db->getPSOLHEIGHT());
    headerDouble("$LOFTANG1", db->getLOFTANG1());
    headerDouble("$LOFTANG2", db->getLOFTANG2());
    headerDouble("$LOFTMAG1", db->getLOFTMAG1());
    headerDouble("$LOFTMAG2", db->getLOFTMAG2());
    headerInt16("$LOFTPARAM", OdInt16(db->getLOFTPARAM()));
    headerInt8("$LOFTNORMALS", 280, OdInt8(db->getLOFTNORMALS()));
    headerDouble("$LATITUDE", db->getLATITUDE());
    headerDouble("$LONGITUDE", db->getLONGITUDE());
    headerDouble("$NORTHDIRECTION", db->getNORTHDIRECTION());
    headerInt16("$TIMEZONE", OdInt16(db->getTIMEZONE()));
    headerInt8("$LIGHTGLYPHDISPLAY", 280, OdInt8(db->getLIGHTGLYPHDISPLAY()));
    headerInt8("$TILEMODELIGHTSYNCH", 280, OdInt8(db->getTILEMODELIGHTSYNCH()));
    if (!db->getCMATERIAL().isNull()) headerObjectId("$CMATERIAL", 347, db->getCMATERIAL());
    headerInt8("$SOLIDHIST", 280, OdInt8(db->getSOLIDHIST()));
    headerInt8("$SHOWHIST", 280, OdInt8(db->getSHOWHIST()));
    headerInt8("$DWFFRAME", 280, OdInt8(db->getDWFFRAME()));
    headerInt8("$DGNFRAME", 280, OdInt8(db->getDGNFRAME()));
    headerBool("$REALWORLDSCALE", 290, db->getREALWORLDSCALE());
    headerInt16("$INTERFERECOLOR", 62, db->getINTERFERECOLOR().colorIndex());
    if (!db->getINTERFEREOBJVS().isNull()) headerObjectId("$INTERFEREOBJVS", 345, db->getINTERFEREOBJVS());
    if (!db->getINTERFEREVPVS().isNull()) headerObjectId("$INTERFEREVPVS", 346, db->getINTERFEREVPVS());
    if (!db->getDRAGVS().isNull()) headerObjectId("$DRAGVS", 349, db->getDRAGVS());
    headerInt8("$CSHADOW", 280, OdInt8(db->getCSHADOW()));
    headerDouble("$SHADOWPLANELOCATION", db->getSHADOWPLANELOCATION());
  }
  endSection();
}
