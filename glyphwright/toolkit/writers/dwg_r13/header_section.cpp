// Header-variable section of R13-R2000 DWG files.
#include <cstring>
#include <initializer_list>
#include <vector>
#include "glyphwright/toolkit/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/writers/dwg_r13/dwg_r13.h"

namespace {

// Collects failures of the bit writer (which answers -1) over a run of puts.
struct bit_puts {
  // This flag is sticky: a failed put sets it, later puts still run, and dwg_write_header_section
  // tests it once after the last variable. The individual puts therefore report nothing to their
  // caller.
  int bad = 0;
  void b(int v) { bad |= bits_put_bit(v ? 1 : 0) < 0; }
  void bs(int v) { bad |= bits_put_bs(int16_t(v)) < 0; }
  void bl(int32_t v) { bad |= bits_put_bl(v) < 0; }
  void bd(double v) { bad |= bits_put_bd(v) < 0; }
  void rc(int v) { bad |= bits_put_rc(uint8_t(v)) < 0; }
  void t(const char* s) { bad |= bits_put_text(s) < 0; }
  void p3(const double* p) { bad |= bits_put_3bd(p) < 0; }
  void p2(const double* p) { bad |= bits_put_2rd(p) < 0; }
  // The code moves to the high half of the byte, so the default 5 is passed on as 0x50, 3 as 0x30
  // and 0 as 0.
  void h(tk_handle v, uint8_t code = 5) { bad |= bits_put_handle(v, uint8_t(code << 4)) < 0; }
  void date(const int32_t* d)
  {
    bl(d[0]);
    bl(d[1]);
  }
};

// Takes the first entry of the named dictionary whose name matches without regard to case. A
// missing dictionary or entry gives 0, which the callers write as a null handle, so the field
// keeps its place in the section.
tk_handle entry_of(tk_drawing* d, const char* name)
{
  object_record* o = find_object_by_handle(d, d->named_dict);
  if (!o) return 0;
  for (const dict_entry& e : o->entries)
    if (tk_stricmp(e.name.c_str(), name) == 0) return e.handle;
  return 0;
}

// A null or unknown handle gives an empty text rather than a null pointer, so the result can go
// straight to a text put. The pointer refers to the name inside the block record and is not a
// copy.
const char* block_name_of(tk_drawing* d, tk_handle h)
{
  const block_record* b = h ? find_block_by_handle(d, h) : nullptr;
  return b ? b->base.name : "";
}

// Folds DIMLUNIT and DIMFRAC into the single value that R13 and R14 store. With DIMFRAC 2, units 4
// and 5 become 6 and 7; since 6 is then taken, a DIMLUNIT of 6 moves to 8. Other values pass
// unchanged, so 4 with DIMFRAC 0 stays 4.
int16_t dimunit_of(const header_record& H)
{
  if ((H.DIMLUNIT == 4 || H.DIMLUNIT == 5) && H.DIMFRAC == 2) return int16_t(H.DIMLUNIT + 2);
  if (H.DIMLUNIT == 6) return 8;
  return H.DIMLUNIT;
}

// A UCS of the header (paper space or model space): axes, name and, for R2000, its
// orthographic reference, view, base and six orthographic origins.
void put_ucs(bit_puts& p, int r2000, const double* org, const double* x, const double* y, tk_handle name,
             tk_handle ortho_ref, int16_t ortho_view, tk_handle base, std::initializer_list<const double*> origins)
{
  p.p3(org);
  p.p3(x);
  p.p3(y);
  p.h(name);
  // R13 and R14 end the UCS after its name. The fields below must stay behind this test, or
  // everything that follows in those files would shift.
  if (!r2000) return;
  p.h(ortho_ref);
  p.bs(ortho_view);
  p.h(base);
  for (const double* o : origins) p.p3(o);
}

// The variables are put one after another without tags or lengths, so the order and the type of
// each put are the format itself. Moving, adding or dropping one put makes a reader misread
// everything after it.
void write_variables(tk_drawing* d, save_target* tg, const dwg_header_handles* hh, bit_puts& p)
{
  header_record& H = *tg->header;
  int16_t v = tg->file_version;
  // Version 7 is R2000. The caller admits only 5 to 7, so the other side of each test stands for
  // both R13 and R14.
  int r2000 = v == 7;
  for (double x : H.unnamed_reals) p.bd(x);
  for (const char* s : H.unnamed_texts) p.t(s);
  p.bl(H.unnamed_longs[0]);
  p.bl(H.unnamed_longs[1]);
  if (!r2000) p.bs(H.unnamed_short);
  p.h(hh->current_vp_header);
  if (!r2000) {
    // The two literal zeros hold bit positions that have no variable here; without them the later
    // flags would move up.
    for (int x : {int(H.DIMASO), int(H.DIMSHO), 0, int(H.PLINEGEN), int(H.ORTHOMODE), int(H.REGENMODE),
                  int(H.FILLMODE), int(H.QTEXTMODE), int(H.PSLTSCALE), int(H.LIMCHECK), int(H.BLIPMODE),
                  int(H.USRTIMER), int(H.SKPOLY), int(H.ANGDIR), int(H.SPLFRAME), int(H.ATTREQ), int(H.ATTDIA),
                  int(H.MIRRTEXT), int(H.WORLDVIEW), 0, int(H.TILEMODE), int(H.PLIMCHECK), int(H.VISRETAIN),
                  int(H.DELOBJ)})
      p.b(x);
  } else {
    // R2000 has 18 flags here where the older list has 24: the two zero bits are gone, and so are
    // BLIPMODE, ATTREQ, ATTDIA and DELOBJ.
    for (int x : {int(H.DIMASO), int(H.DIMSHO), int(H.PLINEGEN), int(H.ORTHOMODE), int(H.REGENMODE),
                  int(H.FILLMODE), int(H.QTEXTMODE), int(H.PSLTSCALE), int(H.LIMCHECK), int(H.USRTIMER),
                  int(H.SKPOLY), int(H.ANGDIR), int(H.SPLFRAME), int(H.MIRRTEXT), int(H.WORLDVIEW), int(H.TILEMODE),
                  int(H.PLIMCHECK), int(H.VISRETAIN)})
      p.b(x);
  }
  p.b(H.DISPSILH);
  p.b(H.PELLIPSE);
  p.bs(H.PROXYGRAPHICS);
  // DRAGMODE, OSMODE, COORDS and PICKSTYLE are absent from R2000. Each is tested at its own place
  // because fields common to all releases lie between them.
  if (!r2000) p.bs(H.DRAGMODE);
  for (int x : {H.TREEDEPTH, H.LUNITS, H.LUPREC, H.AUNITS, H.AUPREC}) p.bs(x);
  if (!r2000) p.bs(H.OSMODE);
  p.bs(H.ATTMODE);
  if (!r2000) p.bs(H.COORDS);
  p.bs(H.PDMODE);
  if (!r2000) p.bs(H.PICKSTYLE);
  for (int x : {H.USERI1, H.USERI2, H.USERI3, H.USERI4, H.USERI5, H.SPLINESEGS, H.SURFU, H.SURFV, H.SURFTYPE,
                H.SURFTAB1, H.SURFTAB2, H.SPLINETYPE, H.SHADEDGE, H.SHADEDIF, H.UNITMODE, H.MAXACTVP, H.ISOLINES,
                H.CMLJUST, H.TEXTQLTY})
    p.bs(x);
  for (double x : {H.LTSCALE, H.TEXTSIZE, H.TRACEWID, H.SKETCHINC, H.FILLETRAD, H.THICKNESS, H.ANGBASE, H.PDSIZE,
                   H.PLINEWID, H.USERR1, H.USERR2, H.USERR3, H.USERR4, H.USERR5, H.CHAMFERA, H.CHAMFERB,
                   H.CHAMFERC, H.CHAMFERD, H.FACETRES, H.CMLSCALE, H.CELTSCALE})
    p.bd(x);
  p.t(H.MENU);
  p.date(H.TDCREATE);
  p.date(H.TDUPDATE);
  p.date(H.TDINDWG);
  p.date(H.TDUSRTIMER);
  p.bs(H.CECOLOR);
  // The seed is written with code 0, as a plain handle value, where the references around it use
  // the default code 5.
  p.h(H.HANDSEED, 0);
  for (tk_handle x : {H.CLAYER, H.TEXTSTYLE, H.CELTYPE, H.DIMSTYLE, H.CMLSTYLE}) p.h(x);
  if (r2000) p.bd(H.PSVPSCALE);
  p.p3(H.PINSBASE);
  p.p3(H.PEXTMIN);
  p.p3(H.PEXTMAX);
  p.p2(H.PLIMMIN);
  p.p2(H.PLIMMAX);
  p.bd(H.PELEVATION);
  put_ucs(p, r2000, H.PUCSORG, H.PUCSXDIR, H.PUCSYDIR, H.PUCSNAME, H.PUCSORTHOREF, H.PUCSORTHOVIEW, H.PUCSBASE,
          {H.PUCSORGTOP, H.PUCSORGBOTTOM, H.PUCSORGLEFT, H.PUCSORGRIGHT, H.PUCSORGFRONT, H.PUCSORGBACK});
  p.p3(H.INSBASE);
  p.p3(H.EXTMIN);
  p.p3(H.EXTMAX);
  p.p2(H.LIMMIN);
  p.p2(H.LIMMAX);
  p.bd(H.ELEVATION);
  put_ucs(p, r2000, H.UCSORG, H.UCSXDIR, H.UCSYDIR, H.UCSNAME, H.UCSORTHOREF, H.UCSORTHOVIEW, H.UCSBASE,
          {H.UCSORGTOP, H.UCSORGBOTTOM, H.UCSORGLEFT, H.UCSORGRIGHT, H.UCSORGFRONT, H.UCSORGBACK});
  // The dimension settings differ by release in order and width as well as in content: DIMZIN is a
  // BS in this branch and a single byte in the other, and the two arrow texts lead here but come
  // near the end there.
  if (r2000) {
    p.t(H.DIMPOST);
    p.t(H.DIMAPOST);
    for (double x : {H.DIMSCALE, H.DIMASZ, H.DIMEXO, H.DIMDLI, H.DIMEXE, H.DIMRND, H.DIMDLE, H.DIMTP, H.DIMTM})
      p.bd(x);
    for (int x : {H.DIMTOL, H.DIMLIM, H.DIMTIH, H.DIMTOH, H.DIMSE1, H.DIMSE2}) p.b(x);
    for (int x : {H.DIMTAD, H.DIMZIN, H.DIMAZIN}) p.bs(x);
    for (double x : {H.DIMTXT, H.DIMCEN, H.DIMTSZ, H.DIMALTF, H.DIMLFAC, H.DIMTVP, H.DIMTFAC, H.DIMGAP,
                     H.DIMALTRND})
      p.bd(x);
    p.b(H.DIMALT);
    p.bs(H.DIMALTD);
    for (int x : {H.DIMTOFL, H.DIMSAH, H.DIMTIX, H.DIMSOXD}) p.b(x);
    for (int x : {H.DIMCLRD, H.DIMCLRE, H.DIMCLRT, H.DIMADEC, H.DIMDEC, H.DIMTDEC, H.DIMALTU, H.DIMALTTD, H.DIMAUNIT,
                  H.DIMFRAC, H.DIMLUNIT, H.DIMDSEP, H.DIMTMOVE, H.DIMJUST})
      p.bs(x);
    p.b(H.DIMSD1);
    p.b(H.DIMSD2);
    for (int x : {H.DIMTOLJ, H.DIMTZIN, H.DIMALTZ, H.DIMALTTZ}) p.bs(x);
    p.b(H.DIMUPT);
    p.bs(H.DIMATFIT);
    // DIMLDRBLK is held as a name while DIMBLK, DIMBLK1 and DIMBLK2 are held as handles, so it has
    // to be looked up first. An unset or unknown name ends up as a null handle.
    const block_record* ldr = H.DIMLDRBLK[0] ? find_block_by_name(d, H.DIMLDRBLK) : nullptr;
    for (tk_handle x : {H.DIMTXSTY, ldr ? ldr->base.handle : tk_handle(0), H.DIMBLK, H.DIMBLK1, H.DIMBLK2}) p.h(x);
    p.bs(H.DIMLWD);
    p.bs(H.DIMLWE);
  } else {
    for (int x : {H.DIMTOL, H.DIMLIM, H.DIMTIH, H.DIMTOH, H.DIMSE1, H.DIMSE2, H.DIMALT, H.DIMTOFL}) p.b(x);
    p.b(H.DIMSAH);
    p.b(H.DIMTIX);
    p.b(H.DIMSOXD);
    p.rc(H.DIMALTD);
    p.rc(H.DIMZIN);
    p.b(H.DIMSD1);
    p.b(H.DIMSD2);
    p.rc(H.DIMTOLJ);
    p.rc(H.DIMJUST);
    // R13 and R14 have one byte for both settings, formed as a sum: DIMATFIT 3 with DIMTMOVE 1 is
    // stored as 4, and with DIMTMOVE 2 as 5.
    p.rc((H.DIMATFIT & 0xFF) + (H.DIMTMOVE & 0xFF));
    p.b(H.DIMUPT);
    for (int x : {H.DIMTZIN, H.DIMALTZ, H.DIMALTTZ, H.DIMTAD}) p.rc(x);
    // The derived value is also stored back, so writing an R13 or R14 file changes the target's
    // header record and replaces the DIMUNIT it held.
    H.DIMUNIT = dimunit_of(H);
    p.bs(H.DIMUNIT);
    for (int x : {H.DIMAUNIT, H.DIMDEC, H.DIMTDEC, H.DIMALTU, H.DIMALTTD}) p.bs(x);
    p.h(H.DIMTXSTY);
    for (double x : {H.DIMSCALE, H.DIMASZ, H.DIMEXO, H.DIMDLI, H.DIMEXE, H.DIMRND, H.DIMDLE, H.DIMTP, H.DIMTM,
                     H.DIMTXT, H.DIMCEN, H.DIMTSZ, H.DIMALTF, H.DIMLFAC, H.DIMTVP, H.DIMTFAC, H.DIMGAP})
      p.bd(x);
    p.t(H.DIMPOST);
    p.t(H.DIMAPOST);
    // These releases store the arrow blocks by name, so the handles are resolved here; a null
    // handle becomes an empty text.
    p.t(block_name_of(d, H.DIMBLK));
    p.t(block_name_of(d, H.DIMBLK1));
    p.t(block_name_of(d, H.DIMBLK2));
    for (int x : {H.DIMCLRD, H.DIMCLRE, H.DIMCLRT}) p.bs(x);
  }
  // The array order of the table handles is the file order, and code 3 marks each as a hard owner
  // reference.
  for (int i = 0; i < TBL_COUNT; ++i) p.h(d->table_handles[i], 3);
  p.h(hh->vp_header_control, 3);
  p.h(entry_of(d, "ACAD_GROUP"));
  p.h(entry_of(d, "ACAD_MLINESTYLE"));
  p.h(d->named_dict, 3);
  if (r2000) {
    p.bs(H.TSTACKALIGN);
    p.bs(H.TSTACKSIZE);
    p.t(H.HYPERLINKBASE);
    p.t(H.STYLESHEET);
    p.h(entry_of(d, "ACAD_LAYOUT"));
    p.h(entry_of(d, "ACAD_PLOTSETTINGS"));
    p.h(entry_of(d, "ACAD_PLOTSTYLENAME"));
    // Bits 0 to 4 hold the lineweight index, 5 and 6 ENDCAPS, 7 and 8 JOINSTYLE. Bits 9 and 10 are
    // inverted, being set when LWDISPLAY or XEDIT is 0, and bit 11 is set in every file. Index 29,
    // ENDCAPS 1 and JOINSTYLE 1 with LWDISPLAY and XEDIT on and the last two settings off give 29
    // + 32 + 128 + 2048 = 2237.
    uint32_t flags = uint32_t(lineweight_index(H.CELWEIGHT) & 0x1F) | uint32_t(H.ENDCAPS & 3) << 5 |
                     uint32_t(H.JOINSTYLE & 3) << 7 | (H.LWDISPLAY == 0 ? 1u << 9 : 0) |
                     (H.XEDIT == 0 ? 1u << 10 : 0) | 1u << 11 | (H.PSTYLEMODE ? 1u << 13 : 0) |
                     (H.OLESTARTUP ? 1u << 14 : 0);
    p.bl(int32_t(flags));
    p.bs(H.INSUNITS);
    p.bs(H.CEPSNTYPE);
    // The handle is present only for type 3. A reader learns this from the CEPSNTYPE just before
    // it, so the two must stay together and in this order.
    if (H.CEPSNTYPE == 3) p.h(H.CPSNID);
    p.t(H.FINGERPRINTGUID);
    p.t(H.VERSIONGUID);
  }
  for (tk_handle x : {d->paper_space, d->model_space, d->bylayer, d->byblock, d->continuous}) p.h(x);
  if (r2000)
    for (int i = 0; i < 4; ++i) p.bs(0);
}

}  // namespace

// Refuses other releases before the file is touched. The variables are then collected in memory
// and framed in one go, because the framing needs the complete bytes; the layout receives the
// start and size of the section.
int dwg_write_header_section(tk_drawing* d, save_target* t, const dwg_header_handles* hh, dwg_layout* l)
{
  if (t->file_version < 5 || t->file_version > 7) return tk_fail(TKE_BAD_RELEASE);
  l->header_start = tk_file_tell(&t->file);
  byte_store full;
  bits_begin_section(t, l->header_start + 20);
  // From here the bits go to `full` and not to the file. The target must be reset before the
  // framed write, and it is reset before the failure test too, so that no exit leaves it pointing
  // at this local.
  t->bits.memory_target = &full;
  bit_puts p;
  write_variables(d, t, hh, p);
  t->bits.memory_target = nullptr;
  if (p.bad) return tk_fail(TKE_HEADER_WRITE);
  if (!dwg_write_framed_section(t, g_dwg_header_start, g_dwg_header_end, dwg_section_bytes(t, full)))
    return tk_fail(TKE_HEADER_WRITE);
  // Measured from the file position, so the size covers everything the framed write produced and
  // not only the variables.
  l->header_size = tk_file_tell(&t->file) - l->header_start;
  return 1;
}
