// DWG filing of the header variables. One field list serves writing and reading, so a
// reader stops exactly where the writer stopped for the same version and kind.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHeaderVarDwg.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDwgHeaderReserved.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Files the DWG header variables through a single ordered field list, compiled once for writing
// and once for reading. The write and read functions at the end wrap the filer in a HeaderIo with
// its version and kind, run fileHeaderRecord on the database's implementation, and add a tail for
// file filers. Fields carry no name or tag in the stream, so their order and the version
// conditions are the format itself. Dictionary ids are written from the opened named-objects
// dictionary but read into a cache, and the arrow block names of R13 and R14 go back to the caller
// instead of into the database.
OdDbBlockNameQuery g_blockNameQuery = nullptr;

// The host services' values when a database has no host: the base defaults.
class DefaultHost : public OdDbHostAppServices2
{
};

// The result is never null, so the HOST rows need no check. The fallback is one static object
// shared by all databases without a host.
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
  // The brace initialisers in the write and read functions fill these members by position, so a
  // new or moved member must be matched there. The field io is held by reference and has to
  // outlive this object.
  Io& f;
  bool refOnly;
  bool camera = false;
  int version;
  int kind;

  // HP and HO do not ask this, so ids reach a reference-only filer wherever they stand in the
  // list, while numbers, texts and points outside the camera block are skipped.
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

  // A field in the form its row of the header list gives it.
  template <OdDbHeaderDwgCode Code, class T>
  void as(T& v)
  {
    // Only the branch for the row's code is compiled, so a value type has to suit that one form. A
    // code without a branch stops the build at the assertion instead of filing nothing and
    // shifting the fields behind it.
    if constexpr (Code == kHdrDwgB) B(v);
    else if constexpr (Code == kHdrDwgI8) I8(v);
    else if constexpr (Code == kHdrDwgU8) U8(v);
    else if constexpr (Code == kHdrDwgU8Flag) U8Flag(v);
    else if constexpr (Code == kHdrDwgI16) I16(v);
    else if constexpr (Code == kHdrDwgI32) I32(v);
    else if constexpr (Code == kHdrDwgD) D(v);
    else if constexpr (Code == kHdrDwgS) S(v);
    else if constexpr (Code == kHdrDwgP2) P2(v);
    else if constexpr (Code == kHdrDwgP3) P3(v);
    else if constexpr (Code == kHdrDwgDate) Date(v);
    else if constexpr (Code == kHdrDwgC) C(v);
    else if constexpr (Code == kHdrDwgHP) HP(v);
    else static_assert(Code == kHdrDwgHP, "a variable without a regular DWG form has a step of its own");
  }
  bool holds(OdDbHeaderVarIndex var) const { return odDbHeaderDwgInRelease(var, version); }
};

// A variable of the header list with the form and releases of its row; reading starts from
// a zero value, so the stored one is only overwritten.
template <OdDbHeaderVarIndex Var, class Io, class Get, class Set>
void headerVar(HeaderIo<Io>& io, Get get, Set set)
{
  // A variable that the release does not hold takes no room in the stream, and on reading the
  // database keeps the value it had.
  if (!io.holds(Var)) return;
  auto value = io.reading ? decltype(get())() : get();
  io.template as<kOdDbHeaderDwg[Var].code>(value);
  // The setter runs even if plain() suppressed the field, so reading in reference-only mode would
  // store zeros; odDbReadDwgHeader passes false for refOnly.
  if (io.reading) set(value);
}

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
  // A missing entry, or no root at all, still files a null id, which keeps the reader in step. The
  // cache in m_dictionaryIds is not consulted on writing, so an outdated id there does not reach
  // the file.
  OdDbObjectId id = io.reading ? OdDbObjectId() : namedDictionaryEntry(impl, root, name);
  io.HP(id);
  if (io.reading) impl->m_dictionaryIds[index] = id;
}

// Serves the R13 and R14 rows that name arrow blocks by text. Without a registered query, or for a
// null id, the name is empty.
OdString blockNameOf(const OdDbObjectId& id)
{
  if (!g_blockNameQuery || id.isNull()) return OdString();
  return g_blockNameQuery(id);
}

// Both directions take the same branches, since these depend on the version, the kind and values
// already filed. A row added, removed or moved here changes the layout for writer and reader
// together, and existing files would no longer be read in step. Writing passes a null names,
// reading a null root.
template <class Io>
void fileHeaderRecord(HeaderIo<Io>& io, OdDbDatabaseImpl* impl, OdDbDimBlockNames* names, const OdDbDictionary* root)
{
  const int v = io.version;
  // Three steps depend on this: the handle seed, the viewport header table, and storing the
  // recorded paper space id.
  const bool file = io.kind == 0;
  OdDbDwgHeaderReserved& reserved = odDbDwgHeaderReserved(impl);
  OdDbHostAppServices* host = hostOf(impl);

// A variable of the header list in the form and releases of its row; a dimension variable in
// the form given here (reading starts from a zero value).
#define V(NAME) \
  headerVar<kHdrVar##NAME>(io, [&] { return impl->get##NAME(); }, [&](const auto& value) { impl->set##NAME(value); })
// DV looks at no release range of its own, unlike V; the version test around a group of rows
// decides whether they are filed. The value has the getter's type, and the code given picks the
// width in the stream.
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
  // The lengths of the reserved arrays decide how many fields are filed, so resizing one of them
  // moves everything after it.
  for (OdString& value : reserved.strings) io.S(value);
  for (OdInt32& value : reserved.ints) io.I32(value);
  // The version tests need release constants that grow with each release. R14 files both this
  // value and the viewport reference, R2000 the reference alone, and later releases neither.
  if (v <= kDbRelease14) io.I16(reserved.shortValue);
  if (v <= kDbRelease2000) io.HP(reserved.viewportEntityId);

  // Rows 13-54.
  V(DIMASO);
  V(DIMSHO);
  if (v <= kDbRelease14) io.constB(false);
  V(PLINEGEN);
  V(ORTHOMODE);
  V(REGENMODE);
  V(FILLMODE);
  V(QTEXTMODE);
  V(PSLTSCALE);
  V(LIMCHECK);
  if (v <= kDbRelease14) HOST(B, BLIPMODE);
  // The place after LIMCHECK differs by release: up to R14 it holds BLIPMODE, in R2000 nothing,
  // and later a constant false.
  if (v > kDbRelease2000) io.constB(false);
  V(USRTIMER);
  V(SKPOLY);
  V(ANGDIR);
  V(SPLFRAME);
  if (v <= kDbRelease14) HOST(B, ATTREQ);
  if (v <= kDbRelease14) HOST(B, ATTDIA);
  V(MIRRTEXT);
  V(WORLDVIEW);
  if (v <= kDbRelease14) io.constB(false);
  V(TILEMODE);
  V(PLIMCHECK);
  V(VISRETAIN);
  if (v <= kDbRelease14) HOST(B, DELOBJ);
  V(DISPSILH);
  V(PELLIPSE);
  V(PROXYGRAPHICS);
  if (v <= kDbRelease14) HOST(I16, DRAGMODE);
  V(TREEDEPTH);
  V(LUNITS);
  V(LUPREC);
  V(AUNITS);
  V(AUPREC);
  if (v <= kDbRelease14) HOST(I16, OSMODE);
  V(ATTMODE);
  if (v <= kDbRelease14) HOST(I16, COORDS);
  V(PDMODE);
  if (v <= kDbRelease14) HOST(I16, PICKSTYLE);
  // Releases after R2000 have three zero integers here and again after TDUUPDATE. The values are
  // dropped on reading, but the reader must still step over them.
  if (v > kDbRelease2000) {
    io.constI32(0);
    io.constI32(0);
    io.constI32(0);
  }

  // Rows 55-104.
  V(USERI1);
  V(USERI2);
  V(USERI3);
  V(USERI4);
  V(USERI5);
  V(SPLINESEGS);
  V(SURFU);
  V(SURFV);
  V(SURFTYPE);
  V(SURFTAB1);
  V(SURFTAB2);
  V(SPLINETYPE);
  V(SHADEDGE);
  V(SHADEDIF);
  V(UNITMODE);
  V(MAXACTVP);
  V(ISOLINES);
  V(CMLJUST);
  V(TEXTQLTY);
  V(LTSCALE);
  V(TEXTSIZE);
  V(TRACEWID);
  V(SKETCHINC);
  V(FILLETRAD);
  V(THICKNESS);
  V(ANGBASE);
  V(PDSIZE);
  V(PLINEWID);
  V(USERR1);
  V(USERR2);
  V(USERR3);
  V(USERR4);
  V(USERR5);
  V(CHAMFERA);
  V(CHAMFERB);
  V(CHAMFERC);
  V(CHAMFERD);
  V(FACETRES);
  V(CMLSCALE);
  V(CELTSCALE);
  V(MENUNAME);
  V(TDUCREATE);
  V(TDUUPDATE);
  if (v > kDbRelease2000) {
    io.constI32(0);
    io.constI32(0);
    io.constI32(0);
  }
  V(TDINDWG);
  V(TDUSRTIMER);
  V(CECOLOR);
  if (file) {
    // Only a file carries the seed, so reading from any other filer leaves the database's own seed
    // alone. The row is written out because of that condition and because its getter is not
    // spelled the way V would build it.
    OdUInt64 seed = io.reading ? 0 : impl->getHandseed();
    io.H(seed);
    if (io.reading) impl->setHANDSEED(seed);
  }

  // Rows 105-151.
  V(CLAYER);
  V(TEXTSTYLE);
  V(CELTYPE);
  V(CMATERIAL);
  V(DIMSTYLE);
  V(CMLSTYLE);
  V(PSVPSCALE);
  V(PINSBASE);
  V(PEXTMIN);
  V(PEXTMAX);
  V(PLIMMIN);
  V(PLIMMAX);
  V(PELEVATION);
  V(PUCSORG);
  V(PUCSXDIR);
  V(PUCSYDIR);
  V(PUCSNAME);
  // Kept in the reserved block and filed straight from and into it, as ucsOrthoRef is further
  // down, so an id that was read is there for the next write.
  if (v > kDbRelease14) io.HP(reserved.pucsOrthoRef);
  V(PUCSORTHOVIEW);
  V(PUCSBASE);
  V(PUCSORGTOP);
  V(PUCSORGBOTTOM);
  V(PUCSORGLEFT);
  V(PUCSORGRIGHT);
  V(PUCSORGFRONT);
  V(PUCSORGBACK);
  V(INSBASE);
  V(EXTMIN);
  V(EXTMAX);
  V(LIMMIN);
  V(LIMMAX);
  V(ELEVATION);
  V(UCSORG);
  V(UCSXDIR);
  V(UCSYDIR);
  V(UCSNAME);
  if (v > kDbRelease14) io.HP(reserved.ucsOrthoRef);
  V(UCSORTHOVIEW);
  V(UCSBASE);
  V(UCSORGTOP);
  V(UCSORGBOTTOM);
  V(UCSORGLEFT);
  V(UCSORGRIGHT);
  V(UCSORGFRONT);
  V(UCSORGBACK);
  if (v > kDbRelease14) {
    // These two texts have two places: here after R14, and behind dimgap for R13 and R14. The two
    // conditions exclude each other, so a record holds them once.
    DV(S, dimpost, Dimpost);
    DV(S, dimapost, Dimapost);
  }

  // Rows 152-181: dimension variables of R13 and R14.
  if (v <= kDbRelease14) {
    // R13 and R14 file these variables together, many of them in 8 bits; later releases spread the
    // same ones over the groups below, often in 16 bits. dimzin, for example, is U8 here and
    // I16Low8 there. A change to such a variable usually concerns both places.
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
  if (v > kDbRelease2004) {
    DV(D, dimfxl, Dimfxl);
    DV(D, dimjogang, Dimjogang);
    DV(I16, dimtfill, Dimtfill);
    DV(C, dimtfillclr, Dimtfillclr);
  }
  if (v > kDbRelease14) {
    DV(B, dimtol, Dimtol);
    DV(B, dimlim, Dimlim);
    DV(B, dimtih, Dimtih);
    DV(B, dimtoh, Dimtoh);
    DV(B, dimse1, Dimse1);
    DV(B, dimse2, Dimse2);
    // The low-8-bit form narrows on reading: a filed 0x0103 arrives as 3.
    DV(I16Low8, dimtad, Dimtad);
    DV(I16Low8, dimzin, Dimzin);
    DV(I16Low8, dimazin, Dimazin);
  }
  if (v > kDbRelease2004) DV(I16, dimarcsym, Dimarcsym);
  DV(D, dimtxt, Dimtxt);
  DV(D, dimcen, Dimcen);
  DV(D, dimtsz, Dimtsz);
  DV(D, dimaltf, Dimaltf);
  DV(D, dimlfac, Dimlfac);
  DV(D, dimtvp, Dimtvp);
  DV(D, dimtfac, Dimtfac);
  DV(D, dimgap, Dimgap);
  if (v <= kDbRelease14) {
    DV(S, dimpost, Dimpost);
    DV(S, dimapost, Dimapost);
    // Up to R14 an arrow block is filed by name. Reading does not turn the names into ids: they
    // are handed out through names, and the dimblk ids in the database stay as they were until the
    // caller resolves them.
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
  if (v > kDbRelease14) {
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
  if (v > kDbRelease14) {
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
  if (v > kDbRelease2004) DV(B, dimfxlon, Dimfxlon);
  if (v > kDbRelease2007) {
    DV(B, dimtxtdirection, Dimtxtdirection);
    DV(D, dimaltmzf, Dimaltmzf);
    DV(S, dimaltmzs, Dimaltmzs);
    DV(D, dimmzf, Dimmzf);
    DV(S, dimmzs, Dimmzs);
  }
  if (v > kDbRelease14) {
    DV(HP, dimtxsty, Dimtxsty);
    DV(HP, dimldrblk, Dimldrblk);
    // After R14 the arrow blocks are ids, so they also reach reference-only filers, which the
    // texts of older releases do not.
    DV(HP, dimblk, Dimblk);
    DV(HP, dimblk1, Dimblk1);
    DV(HP, dimblk2, Dimblk2);
  }
  if (v > kDbRelease2004) {
    DV(HP, dimltype, Dimltype);
    DV(HP, dimltex1, Dimltex1);
    DV(HP, dimltex2, Dimltex2);
  }
  if (v > kDbRelease14) {
    DV(I16, dimlwd, Dimlwd);
    DV(I16, dimlwe, Dimlwe);
  }

  // Rows 263-276: tables and root dictionaries.
  io.HO(impl->m_tableIds[kBlockTable]);
  io.HO(impl->m_tableIds[kLayerTable]);
  io.HO(impl->m_tableIds[kTextStyleTable]);
  // Filed in reference-only mode alone. The reader never runs in that mode, so a file has no such
  // field.
  if (io.refOnly) io.HO(impl->m_fontTableId);
  io.HO(impl->m_tableIds[kLinetypeTable]);
  io.HO(impl->m_tableIds[kViewTable]);
  io.HO(impl->m_tableIds[kUCSTable]);
  io.HO(impl->m_tableIds[kViewportTable]);
  io.HO(impl->m_tableIds[kRegAppTable]);
  io.HO(impl->m_tableIds[kDimStyleTable]);
  // A file holds this table up to R2000, while a reference-only filer gets it for every version.
  // An R2004 file leaves it out, an R2004 purge filer receives it, and a clone filer gets it in no
  // version.
  if ((file && v <= kDbRelease2000) || io.refOnly) io.HO(impl->m_tableIds[kVXTable]);
  dictionaryRow(io, impl, root, kGroupDict, u"ACAD_GROUP");
  dictionaryRow(io, impl, root, kMLineStyleDict, u"ACAD_MLINESTYLE");
  io.HO(impl->m_namedObjectsDictionaryId);

  // Rows 277-303.
  V(TSTACKALIGN);
  V(TSTACKSIZE);
  V(HYPERLINKBASE);
  V(STYLESHEET);
  if (v > kDbRelease14) {
    dictionaryRow(io, impl, root, kLayoutDict, u"ACAD_LAYOUT");
    dictionaryRow(io, impl, root, kPlotSettingsDict, u"ACAD_PLOTSETTINGS");
    dictionaryRow(io, impl, root, kPlotStyleNameDict, u"ACAD_PLOTSTYLENAME");
  }
  if (v > kDbRelease2000) {
    dictionaryRow(io, impl, root, kMaterialDict, u"ACAD_MATERIAL");
    dictionaryRow(io, impl, root, kColorDict, u"ACAD_COLOR");
  }
  if (v > kDbRelease2004) dictionaryRow(io, impl, root, kVisualStyleDict, u"ACAD_VISUALSTYLE");
  // The flags word: the current lineweight, end caps, joins and five switches.
  if (io.holds(kHdrVarCELWEIGHT)) {
    OdInt32 flags = 0;
    if (!io.reading) {
      // The lineweight is filed as a 5-bit index, not as its value. With index 5, end caps 1,
      // joins 2, both inverted switches on and EXTNAMES set, the word is 5 + 32 + 256 + 2048 =
      // 2341; reading takes 2341 & 31 = 5, (2341 >> 5) & 3 = 1 and (2341 >> 7) & 3 = 2.
      flags = static_cast<OdInt32>(odDbLineWeightIndex(impl->getCELWEIGHT()) & 0x1F);
      flags |= (impl->getENDCAPS() & 3) << 5;
      flags |= (impl->getJOINSTYLE() & 3) << 7;
      // Bits 9 and 10 are inverted: a set bit means the switch is off, so a zero word reads as
      // lineweight display and XEDIT on. The remaining switches use a set bit for on. Bit 12 is
      // written as 0 and ignored on reading.
      if (!impl->getLWDISPLAY()) flags |= 1 << 9;
      if (!impl->getXEDIT()) flags |= 1 << 10;
      if (impl->getEXTNAMES()) flags |= 1 << 11;
      if (impl->getPSTYLEMODE()) flags |= 1 << 13;
      if (impl->getOLESTARTUP()) flags |= 1 << 14;
    }
    io.I32(flags);
    if (io.reading) {
      // Each mask and shift mirrors the packing above; both halves have to change together.
      impl->setCELWEIGHT(odDbLineWeightOfIndex(static_cast<OdUInt32>(flags) & 0x1F));
      impl->setENDCAPS((flags >> 5) & 3);
      impl->setJOINSTYLE((flags >> 7) & 3);
      impl->setLWDISPLAY((flags & (1 << 9)) == 0);
      impl->setXEDIT((flags & (1 << 10)) == 0);
      impl->setEXTNAMES((flags & (1 << 11)) != 0);
      impl->setPSTYLEMODE((flags & (1 << 13)) != 0);
      impl->setOLESTARTUP((flags & (1 << 14)) != 0);
    }
  }
  V(INSUNITS);
  // Has to come before CEPSNID. Reading stores the type at once, and the next step asks the
  // database for it to learn whether an id follows in the stream.
  V(CEPSNTYPE);
  // The plot style itself only when the current one is given by its id.
  if (impl->getCEPSNTYPE() == 3) V(CEPSNID);
  V(FINGERPRINTGUID);
  V(VERSIONGUID);
  V(SORTENTS);
  V(INDEXCTL);
  V(HIDETEXT);
  if (io.holds(kHdrVarXCLIPFRAME)) {
    // Only the low bit before the 2010 format.
    OdInt16 frame = impl->getXCLIPFRAME();
    // A value of 2 is filed as 2 from the 2010 format on, but as 2 & 1 = 0 before it, so an older
    // file gives back 0.
    OdInt8 filed = static_cast<OdInt8>(v >= kDbRelease2010 ? frame : (frame & 1));
    io.I8(filed);
    if (io.reading) impl->setXCLIPFRAME(filed);
  }
  V(DIMASSOC);
  V(HALOGAP);
  V(OBSCUREDCOLOR);
  V(INTERSECTIONCOLOR);
  V(OBSCUREDLTYPE);
  V(INTERSECTIONDISPLAY);
  V(PROJECTNAME);

  // Rows 304-308.
  {
    OdDbObjectId paperSpace = io.reading ? OdDbObjectId() : reserved.recordedPaperSpaceId;
    io.HP(paperSpace);
    // From other filers the id is read and dropped, which keeps the one recorded from a file. On
    // writing, this puts back the same id.
    if (file) reserved.recordedPaperSpaceId = paperSpace;
  }
  io.HP(impl->m_cachedIds[kModelSpaceId]);
  io.HP(impl->m_cachedIds[kLinetypeByLayerId]);
  io.HP(impl->m_cachedIds[kLinetypeByBlockId]);
  io.HP(impl->m_cachedIds[kLinetypeContinuousId]);

  // Rows 309-342: the camera block of R2007 and later, filed in every mode.
  if (v > kDbRelease2004) {
    // From here on plain() is true even in reference-only mode, so id and purge filers receive the
    // numbers of this block as well.
    io.camera = true;
    V(CAMERADISPLAY);
    io.constI32(0);
    io.constI32(10);
    io.constD(1.0);
    V(STEPSPERSEC);
    V(STEPSIZE);
    // The name starts with a digit, which works because V only pastes it behind a prefix and never
    // uses it as an identifier by itself.
    V(3DDWFPREC);
    V(LENSLENGTH);
    V(CAMERAHEIGHT);
    V(SOLIDHIST);
    V(SHOWHIST);
    V(PSOLWIDTH);
    V(PSOLHEIGHT);
    V(LOFTANG1);
    V(LOFTANG2);
    V(LOFTMAG1);
    V(LOFTMAG2);
    V(LOFTPARAM);
    V(LOFTNORMALS);
    V(LATITUDE);
    V(LONGITUDE);
    V(NORTHDIRECTION);
    V(TIMEZONE);
    V(LIGHTGLYPHDISPLAY);
    V(TILEMODELIGHTSYNCH);
    V(DWFFRAME);
    V(DGNFRAME);
    io.constB(true);
    V(INTERFERECOLOR);
    V(INTERFEREOBJVS);
    V(INTERFEREVPVS);
    V(DRAGVS);
    V(CSHADOW);
    V(SHADOWPLANELOCATION);
    // Restores the normal rule, so that a row added after the block is again left out in
    // reference-only mode.
    io.camera = false;
  }
#undef V
#undef DV
#undef HOST
}

}  // namespace

// The block is part of the database's implementation, so reserved values read from a file are kept
// for the next write.
OdDbDwgHeaderReserved& odDbDwgHeaderReserved(OdDbDatabaseImpl* impl) { return impl->m_dwgReserved; }

// One pointer serves all databases of the process. It must be set before an R13 or R14 save that
// is to carry arrow block names; null goes back to empty names.
void odDbSetBlockNameQuery(OdDbBlockNameQuery query) { g_blockNameQuery = query; }

void odDbWriteDwgFields(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  if (!database || !filer) throw OdError(eInvalidInput);
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  const int kind = filer->filerKind();
  // These two kinds want the ids in the record and not its values, which switches HeaderIo to
  // reference-only mode.
  const bool refOnly = kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler;
  DwgWriter writer(filer);
  HeaderIo<DwgWriter> io{writer, refOnly, false, filer->fileVersion(), kind};

  // The dictionary rows come from the named-objects dictionary as it is now.
  OdDbObjectPtr rootObject;
  // Points into rootObject, which has to stay in scope until the record is written. A null or
  // unopenable dictionary leaves this null and the dictionary rows are filed as null ids; an
  // object of another class throws before any field is written.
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

// Returns eOk whenever it returns; null arguments throw. names is filled for R13 and R14 alone and
// is otherwise left as the caller passed it.
OdResult odDbReadDwgHeader(OdDbDatabaseImpl* impl, OdDbDwgFiler* filer, OdDbDimBlockNames& names)
{
  if (!impl || !filer) throw OdError(eInvalidInput);
  DwgReader reader(filer);
  HeaderIo<DwgReader> io{reader, false, false, filer->fileVersion(), filer->filerKind()};
  fileHeaderRecord(io, impl, &names, nullptr);
  // Matches the tail that odDbWriteDwgFields adds under the same condition. Without this step the
  // filer would be left standing before the tail.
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
  // The names end with this call, so arrow blocks given by name in R13 and R14 are lost here. A
  // caller that has to resolve them uses odDbReadDwgHeader.
  OdDbDimBlockNames names;
  return odDbReadDwgHeader(OdDbDatabaseImpl::getImpl(database), filer, names);
}
