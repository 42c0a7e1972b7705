// DWG filing of the header variables. One field list serves writing and reading, so a
// reader stops exactly where the writer stopped for the same version and kind.
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDwgHeaderReserved.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
OdDbBlockNameQuery g_blockNameQuery = nullptr;

// The host services' values when a database has no host: the base defaults.
class DefaultHost : public OdDbHostAppServices2
{
};

OdDbHostAppServices* hostOf(OdDbDatabaseImpl* impl)
{
  static OdStaticRxObject<DefaultHost> defaults;
  return impl->m_pHostApp ? impl->m_pHostApp : &defaults;
}

// One field at a time through the shared DWG field io of either direction. In
// reference-only mode plain values are left out, except inside the camera block.
template <class Io>
struct HeaderIo
{
  static constexpr bool reading = Io::kReading;
  Io& f;
  bool refOnly;
  bool camera = false;
  int version;
  int kind;

  bool plain() const { return !refOnly || camera; }

  template <class T> void B(T& v) { if (plain()) f.boolean(v); }
  template <class T> void I8(T& v) { if (plain()) f.int8(v); }
  template <class T> void U8(T& v) { if (plain()) f.uint8(v); }
  // 0 or 1 on both sides.
  template <class T> void U8Flag(T& v) { if (plain()) f.uint8Flag(v); }
  template <class T> void I16(T& v) { if (plain()) f.int16(v); }
  // Written as a 16-bit value; reading keeps the low 8 bits.
  template <class T> void I16Low8(T& v) { if (plain()) f.int16Low8(v); }
  template <class T> void I32(T& v) { if (plain()) f.int32(v); }
  void D(double& v) { if (plain()) f.real(v); }
  void S(OdString& v) { if (plain()) f.text(v); }
  void H(OdUInt64& v) { if (plain()) f.handle(v); }
  void P2(OdGePoint2d& v) { if (plain()) f.point2d(v); }
  void P3(OdGePoint3d& v) { if (plain()) f.point3d(v); }
  // A direction vector filed as a 3D point.
  void P3(OdGeVector3d& v) { if (plain()) f.vectorAsPoint(v); }
  void Date(OdDbDateTime& v) { if (plain()) f.julianDate(v); }
  void C(OdCmColor& v) { if (plain()) f.color(v); }
  // Hard pointers are read through the soft-pointer operation.
  void HP(OdDbObjectId& v)
  {
    if constexpr (reading) f.softPointer(v);
    else f.hardPointer(v);
  }
  void HO(OdDbObjectId& v) { f.hardOwnership(v); }
  // Fields the database does not keep: a constant written, a value read and dropped.
  void constB(bool value) { if (plain()) f.constBoolean(value); }
  void constI32(OdInt32 value) { if (plain()) f.constInt32(value); }
  void constD(double value) { if (plain()) f.constReal(value); }
};

// The dictionary entry of the named-objects dictionary, looked up by name; null when
// missing.
OdDbObjectId namedDictionaryEntry(OdDbDatabaseImpl* impl, const OdDbDictionary* root, const char16_t* name)
{
  (void)impl;
  return root ? root->getAt(OdString(name)) : OdDbObjectId();
}

// The dictionary rows: written from the named-objects dictionary, read into the cache.
template <class Io>
void dictionaryRow(HeaderIo<Io>& io, OdDbDatabaseImpl* impl, const OdDbDictionary* root, OdDbDictionaryIndex index,
                   const char16_t* name)
{
  OdDbObjectId id = io.reading ? OdDbObjectId() : namedDictionaryEntry(impl, root, name);
  io.HP(id);
  if (io.reading) impl->m_dictionaryIds[index] = id;
}

OdString blockNameOf(const OdDbObjectId& id)
{
  if (!g_blockNameQuery || id.isNull()) return OdString();
  return g_blockNameQuery(id);
}

template <class Io>
void fileHeaderRecord(HeaderIo<Io>& io, OdDbDatabaseImpl* impl, OdDbDimBlockNames* names, const OdDbDictionary* root)
{
  const int v = io.version;
  const bool file = io.kind == 0;
  OdDbDwgHeaderReserved& reserved = odDbDwgHeaderReserved(impl);
  OdDbHostAppServices* host = hostOf(impl);

// Reading starts from a zero value: the stored one is only overwritten.
#define HV(code, NAME)                                                                \
  do {                                                                                \
    auto value = io.reading ? decltype(impl->get##NAME())() : impl->get##NAME();     \
    io.code(value);                            \
    if (io.reading) impl->set##NAME(value);    \
  } while (0)
#define DV(code, name, Name)                                                          \
  do {                                                                                \
    auto value = io.reading ? decltype(impl->name())() : impl->name();               \
    io.code(value);                            \
    if (io.reading) impl->set##Name(value);    \
  } while (0)
// Application settings of R13 and R14: written from the host, read and dropped.
#define HOST(code, NAME)                       \
  do {                                         \
    auto value = host->get##NAME();            \
    io.code(value);                            \
  } while (0)

  // Rows 1-12: reserved values and the viewport entity.
  for (double& value : reserved.doubles) io.D(value);
  for (OdString& value : reserved.strings) io.S(value);
  for (OdInt32& value : reserved.ints) io.I32(value);
  if (v <= 21) io.I16(reserved.shortValue);
  if (v <= 23) io.HP(reserved.viewportEntityId);

  // Rows 13-54.
  HV(B, DIMASO);
  HV(B, DIMSHO);
  if (v <= 21) io.constB(false);
  HV(B, PLINEGEN);
  HV(B, ORTHOMODE);
  HV(B, REGENMODE);
  HV(B, FILLMODE);
  HV(B, QTEXTMODE);
  HV(B, PSLTSCALE);
  HV(B, LIMCHECK);
  if (v <= 21) HOST(B, BLIPMODE);
  if (v > 23) io.constB(false);
  HV(B, USRTIMER);
  HV(B, SKPOLY);
  HV(B, ANGDIR);
  HV(B, SPLFRAME);
  if (v <= 21) HOST(B, ATTREQ);
  if (v <= 21) HOST(B, ATTDIA);
  HV(B, MIRRTEXT);
  HV(B, WORLDVIEW);
  if (v <= 21) io.constB(false);
  HV(B, TILEMODE);
  HV(B, PLIMCHECK);
  HV(B, VISRETAIN);
  if (v <= 21) HOST(B, DELOBJ);
  HV(B, DISPSILH);
  HV(B, PELLIPSE);
  HV(I16, PROXYGRAPHICS);
  if (v <= 21) HOST(I16, DRAGMODE);
  HV(I16, TREEDEPTH);
  HV(I16, LUNITS);
  HV(I16, LUPREC);
  HV(I16, AUNITS);
  HV(I16, AUPREC);
  if (v <= 21) HOST(I16, OSMODE);
  HV(I16, ATTMODE);
  if (v <= 21) HOST(I16, COORDS);
  HV(I16, PDMODE);
  if (v <= 21) HOST(I16, PICKSTYLE);
  if (v > 23) {
    io.constI32(0);
    io.constI32(0);
    io.constI32(0);
  }

  // Rows 55-104.
  HV(I16, USERI1);
  HV(I16, USERI2);
  HV(I16, USERI3);
  HV(I16, USERI4);
  HV(I16, USERI5);
  HV(I16, SPLINESEGS);
  HV(I16, SURFU);
  HV(I16, SURFV);
  HV(I16, SURFTYPE);
  HV(I16, SURFTAB1);
  HV(I16, SURFTAB2);
  HV(I16, SPLINETYPE);
  HV(I16, SHADEDGE);
  HV(I16, SHADEDIF);
  HV(I16, UNITMODE);
  HV(I16, MAXACTVP);
  HV(I16, ISOLINES);
  HV(I16, CMLJUST);
  HV(I16, TEXTQLTY);
  HV(D, LTSCALE);
  HV(D, TEXTSIZE);
  HV(D, TRACEWID);
  HV(D, SKETCHINC);
  HV(D, FILLETRAD);
  HV(D, THICKNESS);
  HV(D, ANGBASE);
  HV(D, PDSIZE);
  HV(D, PLINEWID);
  HV(D, USERR1);
  HV(D, USERR2);
  HV(D, USERR3);
  HV(D, USERR4);
  HV(D, USERR5);
  HV(D, CHAMFERA);
  HV(D, CHAMFERB);
  HV(D, CHAMFERC);
  HV(D, CHAMFERD);
  HV(D, FACETRES);
  HV(D, CMLSCALE);
  HV(D, CELTSCALE);
  HV(S, MENUNAME);
  HV(Date, TDUCREATE);
  HV(Date, TDUUPDATE);
  if (v > 23) {
    io.constI32(0);
    io.constI32(0);
    io.constI32(0);
  }
  HV(Date, TDINDWG);
  HV(Date, TDUSRTIMER);
  HV(C, CECOLOR);
  if (file) {
    OdUInt64 seed = io.reading ? 0 : impl->getHandseed();
    io.H(seed);
    if (io.reading) impl->setHANDSEED(seed);
  }

  // Rows 105-151.
  HV(HP, CLAYER);
  HV(HP, TEXTSTYLE);
  HV(HP, CELTYPE);
  if (v > 25) HV(HP, CMATERIAL);
  HV(HP, DIMSTYLE);
  HV(HP, CMLSTYLE);
  if (v > 21) HV(D, PSVPSCALE);
  HV(P3, PINSBASE);
  HV(P3, PEXTMIN);
  HV(P3, PEXTMAX);
  HV(P2, PLIMMIN);
  HV(P2, PLIMMAX);
  HV(D, PELEVATION);
  HV(P3, PUCSORG);
  HV(P3, PUCSXDIR);
  HV(P3, PUCSYDIR);
  HV(HP, PUCSNAME);
  if (v > 21) {
    io.HP(reserved.pucsOrthoRef);
    HV(I16, PUCSORTHOVIEW);
    HV(HP, PUCSBASE);
    HV(P3, PUCSORGTOP);
    HV(P3, PUCSORGBOTTOM);
    HV(P3, PUCSORGLEFT);
    HV(P3, PUCSORGRIGHT);
    HV(P3, PUCSORGFRONT);
    HV(P3, PUCSORGBACK);
  }
  HV(P3, INSBASE);
  HV(P3, EXTMIN);
  HV(P3, EXTMAX);
  HV(P2, LIMMIN);
  HV(P2, LIMMAX);
  HV(D, ELEVATION);
  HV(P3, UCSORG);
  HV(P3, UCSXDIR);
  HV(P3, UCSYDIR);
  HV(HP, UCSNAME);
  if (v > 21) {
    io.HP(reserved.ucsOrthoRef);
    HV(I16, UCSORTHOVIEW);
    HV(HP, UCSBASE);
    HV(P3, UCSORGTOP);
    HV(P3, UCSORGBOTTOM);
    HV(P3, UCSORGLEFT);
    HV(P3, UCSORGRIGHT);
    HV(P3, UCSORGFRONT);
    HV(P3, UCSORGBACK);
    DV(S, dimpost, Dimpost);
    DV(S, dimapost, Dimapost);
  }

  // Rows 152-181: dimension variables of R13 and R14.
  if (v <= 21) {
    DV(B, dimtol, Dimtol);
    DV(B, dimlim, Dimlim);
    DV(B, dimtih, Dimtih);
    DV(B, dimtoh, Dimtoh);
    DV(B, dimse1, Dimse1);
    DV(B, dimse2, Dimse2);
    DV(B, dimalt, Dimalt);
    DV(B, dimtofl, Dimtofl);
    DV(B, dimsah, Dimsah);
    DV(B, dimtix, Dimtix);
    DV(B, dimsoxd, Dimsoxd);
    DV(U8, dimaltd, Dimaltd);
    DV(U8, dimzin, Dimzin);
    DV(B, dimsd1, Dimsd1);
    DV(B, dimsd2, Dimsd2);
    DV(U8, dimtolj, Dimtolj);
    DV(U8, dimjust, Dimjust);
    DV(U8, dimfit, Dimfit);  // from and into DIMATFIT and DIMTMOVE
    DV(B, dimupt, Dimupt);
    DV(U8, dimtzin, Dimtzin);
    DV(U8, dimaltz, Dimaltz);
    DV(U8, dimalttz, Dimalttz);
    DV(U8, dimtad, Dimtad);
    DV(I16, dimunit, Dimunit);  // from and into DIMLUNIT and DIMFRAC
    DV(I16, dimaunit, Dimaunit);
    DV(I16, dimdec, Dimdec);
    DV(I16, dimtdec, Dimtdec);
    DV(I16, dimaltu, Dimaltu);
    DV(I16, dimalttd, Dimalttd);
    DV(HP, dimtxsty, Dimtxsty);
  }

  // Rows 182-227.
  DV(D, dimscale, Dimscale);
  DV(D, dimasz, Dimasz);
  DV(D, dimexo, Dimexo);
  DV(D, dimdli, Dimdli);
  DV(D, dimexe, Dimexe);
  DV(D, dimrnd, Dimrnd);
  DV(D, dimdle, Dimdle);
  DV(D, dimtp, Dimtp);
  DV(D, dimtm, Dimtm);
  if (v > 25) {
    DV(D, dimfxl, Dimfxl);
    DV(D, dimjogang, Dimjogang);
    DV(I16, dimtfill, Dimtfill);
    DV(C, dimtfillclr, Dimtfillclr);
  }
  if (v > 21) {
    DV(B, dimtol, Dimtol);
    DV(B, dimlim, Dimlim);
    DV(B, dimtih, Dimtih);
    DV(B, dimtoh, Dimtoh);
    DV(B, dimse1, Dimse1);
    DV(B, dimse2, Dimse2);
    DV(I16Low8, dimtad, Dimtad);
    DV(I16Low8, dimzin, Dimzin);
    DV(I16Low8, dimazin, Dimazin);
  }
  if (v > 25) DV(I16, dimarcsym, Dimarcsym);
  DV(D, dimtxt, Dimtxt);
  DV(D, dimcen, Dimcen);
  DV(D, dimtsz, Dimtsz);
  DV(D, dimaltf, Dimaltf);
  DV(D, dimlfac, Dimlfac);
  DV(D, dimtvp, Dimtvp);
  DV(D, dimtfac, Dimtfac);
  DV(D, dimgap, Dimgap);
  if (v <= 21) {
    DV(S, dimpost, Dimpost);
    DV(S, dimapost, Dimapost);
    OdString blk = io.reading ? OdString() : blockNameOf(impl->dimblk());
    OdString blk1 = io.reading ? OdString() : blockNameOf(impl->dimblk1());
    OdString blk2 = io.reading ? OdString() : blockNameOf(impl->dimblk2());
    io.S(blk);
    io.S(blk1);
    io.S(blk2);
    if (io.reading && names) {
      names->dimblk = blk;
      names->dimblk1 = blk1;
      names->dimblk2 = blk2;
    }
  }
  if (v > 21) {
    DV(D, dimaltrnd, Dimaltrnd);
    DV(B, dimalt, Dimalt);
    DV(I16Low8, dimaltd, Dimaltd);
    DV(B, dimtofl, Dimtofl);
    DV(B, dimsah, Dimsah);
    DV(B, dimtix, Dimtix);
    DV(B, dimsoxd, Dimsoxd);
  }
  DV(C, dimclrd, Dimclrd);
  DV(C, dimclre, Dimclre);
  DV(C, dimclrt, Dimclrt);

  // Rows 228-262: dimension variables of R2000 and later.
  if (v > 21) {
    DV(I16, dimadec, Dimadec);
    DV(I16, dimdec, Dimdec);
    DV(I16, dimtdec, Dimtdec);
    DV(I16, dimaltu, Dimaltu);
    DV(I16, dimalttd, Dimalttd);
    DV(I16, dimaunit, Dimaunit);
    DV(I16, dimfrac, Dimfrac);
    DV(I16, dimlunit, Dimlunit);
    DV(I16, dimdsep, Dimdsep);
    DV(I16, dimtmove, Dimtmove);
    DV(I16Low8, dimjust, Dimjust);
    DV(B, dimsd1, Dimsd1);
    DV(B, dimsd2, Dimsd2);
    DV(I16Low8, dimtolj, Dimtolj);
    DV(I16Low8, dimtzin, Dimtzin);
    DV(I16Low8, dimaltz, Dimaltz);
    DV(I16Low8, dimalttz, Dimalttz);
    DV(B, dimupt, Dimupt);
    DV(I16Low8, dimatfit, Dimatfit);
  }
  if (v > 25) DV(B, dimfxlon, Dimfxlon);
  if (v > 27) {
    DV(B, dimtxtdirection, Dimtxtdirection);
    DV(D, dimaltmzf, Dimaltmzf);
    DV(S, dimaltmzs, Dimaltmzs);
    DV(D, dimmzf, Dimmzf);
    DV(S, dimmzs, Dimmzs);
  }
  if (v > 21) {
    DV(HP, dimtxsty, Dimtxsty);
    DV(HP, dimldrblk, Dimldrblk);
    DV(HP, dimblk, Dimblk);
    DV(HP, dimblk1, Dimblk1);
    DV(HP, dimblk2, Dimblk2);
  }
  if (v > 25) {
    DV(HP, dimltype, Dimltype);
    DV(HP, dimltex1, Dimltex1);
    DV(HP, dimltex2, Dimltex2);
  }
  if (v > 21) {
    DV(I16, dimlwd, Dimlwd);
    DV(I16, dimlwe, Dimlwe);
  }

  // Rows 263-276: tables and root dictionaries.
  io.HO(impl->m_tableIds[kBlockTable]);
  io.HO(impl->m_tableIds[kLayerTable]);
  io.HO(impl->m_tableIds[kTextStyleTable]);
  if (io.refOnly) io.HO(impl->m_fontTableId);
  io.HO(impl->m_tableIds[kLinetypeTable]);
  io.HO(impl->m_tableIds[kViewTable]);
  io.HO(impl->m_tableIds[kUCSTable]);
  io.HO(impl->m_tableIds[kViewportTable]);
  io.HO(impl->m_tableIds[kRegAppTable]);
  io.HO(impl->m_tableIds[kDimStyleTable]);
  if ((file && v <= 23) || io.refOnly) io.HO(impl->m_tableIds[kVXTable]);
  dictionaryRow(io, impl, root, kGroupDict, u"ACAD_GROUP");
  dictionaryRow(io, impl, root, kMLineStyleDict, u"ACAD_MLINESTYLE");
  io.HO(impl->m_namedObjectsDictionaryId);

  // Rows 277-303.
  if (v > 21) {
    HV(I16, TSTACKALIGN);
    HV(I16, TSTACKSIZE);
    HV(S, HYPERLINKBASE);
    HV(S, STYLESHEET);
    dictionaryRow(io, impl, root, kLayoutDict, u"ACAD_LAYOUT");
    dictionaryRow(io, impl, root, kPlotSettingsDict, u"ACAD_PLOTSETTINGS");
    dictionaryRow(io, impl, root, kPlotStyleNameDict, u"ACAD_PLOTSTYLENAME");
  }
  if (v > 23) {
    dictionaryRow(io, impl, root, kMaterialDict, u"ACAD_MATERIAL");
    dictionaryRow(io, impl, root, kColorDict, u"ACAD_COLOR");
  }
  if (v > 25) dictionaryRow(io, impl, root, kVisualStyleDict, u"ACAD_VISUALSTYLE");
  if (v > 21) {
    OdInt32 flags = 0;
    if (!io.reading) {
      flags = static_cast<OdInt32>(odDbLineWeightIndex(impl->getCELWEIGHT()) & 0x1F);
      flags |= (impl->getENDCAPS() & 3) << 5;
      flags |= (impl->getJOINSTYLE() & 3) << 7;
      if (!impl->getLWDISPLAY()) flags |= 1 << 9;
      if (!impl->getXEDIT()) flags |= 1 << 10;
      if (impl->getEXTNAMES()) flags |= 1 << 11;
      if (impl->getPSTYLEMODE()) flags |= 1 << 13;
      if (impl->getOLESTARTUP()) flags |= 1 << 14;
    }
    io.I32(flags);
    if (io.reading) {
      impl->setCELWEIGHT(odDbLineWeightOfIndex(static_cast<OdUInt32>(flags) & 0x1F));
      impl->setENDCAPS((flags >> 5) & 3);
      impl->setJOINSTYLE((flags >> 7) & 3);
      impl->setLWDISPLAY((flags & (1 << 9)) == 0);
      impl->setXEDIT((flags & (1 << 10)) == 0);
      impl->setEXTNAMES((flags & (1 << 11)) != 0);
      impl->setPSTYLEMODE((flags & (1 << 13)) != 0);
      impl->setOLESTARTUP((flags & (1 << 14)) != 0);
    }
    HV(I16, INSUNITS);
    HV(I16, CEPSNTYPE);
    if (impl->getCEPSNTYPE() == 3) HV(HP, CEPSNID);
    HV(S, FINGERPRINTGUID);
    HV(S, VERSIONGUID);
  }
  if (v > 23) {
    HV(U8, SORTENTS);
    HV(U8, INDEXCTL);
    HV(U8Flag, HIDETEXT);
    {
      OdInt16 frame = impl->getXCLIPFRAME();
      OdInt8 filed = static_cast<OdInt8>(v >= 29 ? frame : (frame & 1));
      io.I8(filed);
      if (io.reading) impl->setXCLIPFRAME(filed);
    }
    HV(U8, DIMASSOC);
    HV(U8, HALOGAP);
    HV(I16, OBSCUREDCOLOR);
    HV(I16, INTERSECTIONCOLOR);
    HV(U8Flag, OBSCUREDLTYPE);
    HV(U8Flag, INTERSECTIONDISPLAY);
    HV(S, PROJECTNAME);
  }

  // Rows 304-308.
  {
    OdDbObjectId paperSpace = io.reading ? OdDbObjectId() : reserved.recordedPaperSpaceId;
    io.HP(paperSpace);
    if (file) reserved.recordedPaperSpaceId = paperSpace;
  }
  io.HP(impl->m_cachedIds[kModelSpaceId]);
  io.HP(impl->m_cachedIds[kLinetypeByLayerId]);
  io.HP(impl->m_cachedIds[kLinetypeByBlockId]);
  io.HP(impl->m_cachedIds[kLinetypeContinuousId]);

  // Rows 309-342: the camera block of R2007 and later, filed in every mode.
  if (v > 25) {
    io.camera = true;
    HV(B, CAMERADISPLAY);
    io.constI32(0);
    io.constI32(10);
    io.constD(1.0);
    HV(D, STEPSPERSEC);
    HV(D, STEPSIZE);
    HV(D, 3DDWFPREC);
    HV(D, LENSLENGTH);
    HV(D, CAMERAHEIGHT);
    HV(I8, SOLIDHIST);
    HV(I8, SHOWHIST);
    HV(D, PSOLWIDTH);
    HV(D, PSOLHEIGHT);
    HV(D, LOFTANG1);
    HV(D, LOFTANG2);
    HV(D, LOFTMAG1);
    HV(D, LOFTMAG2);
    HV(I16, LOFTPARAM);
    HV(I8, LOFTNORMALS);
    HV(D, LATITUDE);
    HV(D, LONGITUDE);
    HV(D, NORTHDIRECTION);
    HV(I32, TIMEZONE);
    HV(I8, LIGHTGLYPHDISPLAY);
    HV(I8, TILEMODELIGHTSYNCH);
    HV(I8, DWFFRAME);
    HV(I8, DGNFRAME);
    io.constB(true);
    HV(C, INTERFERECOLOR);
    HV(HP, INTERFEREOBJVS);
    HV(HP, INTERFEREVPVS);
    HV(HP, DRAGVS);
    HV(I8, CSHADOW);
    HV(D, SHADOWPLANELOCATION);
    io.camera = false;
  }
#undef HV
#undef DV
#undef HOST
}

}  // namespace

OdDbDwgHeaderReserved& odDbDwgHeaderReserved(OdDbDatabaseImpl* impl) { return impl->m_dwgReserved; }

void odDbSetBlockNameQuery(OdDbBlockNameQuery query) { g_blockNameQuery = query; }

void odDbWriteDwgFields(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  if (!database || !filer) throw OdError(eInvalidInput);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  const int kind = filer->filerKind();
  const bool refOnly = kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler;
  DwgWriter writer(filer);
  HeaderIo<DwgWriter> io{writer, refOnly, false, filer->fileVersion(), kind};

  // The dictionary rows come from the named-objects dictionary as it is now.
  OdDbObjectPtr rootObject;
  const OdDbDictionary* root = nullptr;
  if (!impl->m_namedObjectsDictionaryId.isNull()) {
    rootObject = impl->m_namedObjectsDictionaryId.openObject(OdDbObject::kForRead);
    if (!rootObject.isNull()) {
      root = dynamic_cast<const OdDbDictionary*>(rootObject.get());
      if (!root) throw OdError_NotThatKindOfClass(rootObject->isA(), OdDbDictionary::desc());
    }
  }
  fileHeaderRecord(io, impl, nullptr, root);
  // A file's record is closed by a fixed block; other filers carry none.
  if (io.kind == OdDbFiler::kFileFiler) impl->writeDwgHeaderTail(filer);
  // The "ACAD" application goes along: its table copy is not followed into its records.
  if (io.kind == OdDbFiler::kWblockCloneFiler)
    filer->addReference(database->getRegAppAcadId(), OdDbDwgFiler::kHardPointerRef);
}

OdResult odDbReadDwgHeader(OdDbDatabaseImpl* impl, OdDbDwgFiler* filer, OdDbDimBlockNames& names)
{
  if (!impl || !filer) throw OdError(eInvalidInput);
  DwgReader reader(filer);
  HeaderIo<DwgReader> io{reader, false, false, filer->fileVersion(), filer->filerKind()};
  fileHeaderRecord(io, impl, &names, nullptr);
  if (io.kind == OdDbFiler::kFileFiler) impl->readDwgHeaderTail(filer);
  return eOk;
}

OdResult odDbReadDwgHeader(OdDbDatabase* database, OdDbDwgFiler* filer, OdDbDimBlockNames& names)
{
  if (!database) throw OdError(eInvalidInput);
  return odDbReadDwgHeader(OdDbDatabaseImpl::getImpl(database), filer, names);
}

OdResult odDbReadDwgFields(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  if (!database) throw OdError(eInvalidInput);
  OdDbDimBlockNames names;
  return odDbReadDwgHeader(OdDbDatabaseImpl::getImpl(database), filer, names);
}
