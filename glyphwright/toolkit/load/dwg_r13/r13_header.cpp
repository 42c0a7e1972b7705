// Header-variable section of R13-R2000 DWG files: the variables in the order the writer
// puts them, for R13 and R14 and for R2000.
#include "glyphwright/toolkit/load/dwg_r13/r13_header.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Puts the destination in the argument of every read, so the variable lists below can be looped
// over as pointers in stream order. No call reports an error: failures gather in in.bad, which
// r13_read_header_section tests once after the last variable.
struct gets {
  dwg_bit_in in;
  void b(int16_t& x) { x = int16_t(in.b()); }
  void b8(int8_t& x) { x = int8_t(in.b()); }
  void bs(int16_t& x) { x = in.bs(); }
  void bd(double& x) { x = in.bd(); }
  void rc(int16_t& x) { x = in.rc(); }
  // N is deduced from the destination array, so the copy is bounded by the field's own size. It
  // works on arrays only; the loops over unnamed_texts and arrow_names hold plain pointers and
  // therefore pass 512 and 256 to tk_copy themselves.
  template <size_t N>
  void t(char (&s)[N])
  {
    std::string v = in.t();
    tk_copy(s, N, v.c_str());
  }
  void p3(double* p) { in.p3(p); }
  void p2(double* p) { in.p2(p); }
  void h(uint64_t& x) { x = in.h(); }
  // A date is two longs stored one after the other, so the destination must have room for two
  // elements.
  void date(int32_t* x)
  {
    x[0] = in.bl();
    x[1] = in.bl();
  }
};

// Called once for the paper-space and once for the model-space coordinate system. R13 and R14 end
// after the name handle; then the orthographic fields, the base and the six origins keep whatever
// the destination held before. The list of origins has to stay in stream order.
void get_ucs(gets& g, int r2000, double* org, double* x, double* y, uint64_t& name, uint64_t& ortho_ref,
             int16_t& ortho_view, uint64_t& base, std::initializer_list<double*> origins)
{
  g.p3(org);
  g.p3(x);
  g.p3(y);
  g.h(name);
  if (!r2000) return;
  g.h(ortho_ref);
  g.bs(ortho_view);
  g.h(base);
  for (double* o : origins) g.p3(o);
}

// The stream carries no names or tags: a variable is known only by its place and type. One read
// too many, too few or of the wrong width shifts all that follows, so keep both release branches
// in exact file order when changing anything here.
void read_variables(gets& g, int16_t v, header_record& H, tk_drawing* d, r13_header_extra* extra)
{
  int r2000 = v == 7;
  for (double& x : H.unnamed_reals) g.bd(x);
  for (char* s : {H.unnamed_texts[0], H.unnamed_texts[1], H.unnamed_texts[2], H.unnamed_texts[3]}) {
    std::string t = g.in.t();
    tk_copy(s, 512, t.c_str());
  }
  H.unnamed_longs[0] = g.in.bl();
  H.unnamed_longs[1] = g.in.bl();
  if (!r2000) g.bs(H.unnamed_short);
  // These two take values that are present in the stream but have no field in the drawing. The
  // reads can't be dropped, because they move the position on to the next variable.
  uint64_t skip = 0;
  int16_t dummy = 0;
  g.h(skip);   // current viewport entity header
  if (!r2000) {
    // R13 and R14 store 24 bits here and R2000 stores 18. The six extra ones are the two that go
    // to dummy, and BLIPMODE, ATTREQ, ATTDIA and DELOBJ; for R2000 these four keep the values the
    // header had before the read.
    for (int16_t* x : {&H.DIMASO, &H.DIMSHO, &dummy, &H.PLINEGEN, &H.ORTHOMODE, &H.REGENMODE, &H.FILLMODE,
                       &H.QTEXTMODE, &H.PSLTSCALE, &H.LIMCHECK, &H.BLIPMODE, &H.USRTIMER, &H.SKPOLY, &H.ANGDIR,
                       &H.SPLFRAME, &H.ATTREQ, &H.ATTDIA, &H.MIRRTEXT, &H.WORLDVIEW, &dummy, &H.TILEMODE,
                       &H.PLIMCHECK, &H.VISRETAIN, &H.DELOBJ})
      g.b(*x);
  } else {
    for (int16_t* x : {&H.DIMASO, &H.DIMSHO, &H.PLINEGEN, &H.ORTHOMODE, &H.REGENMODE, &H.FILLMODE, &H.QTEXTMODE,
                       &H.PSLTSCALE, &H.LIMCHECK, &H.USRTIMER, &H.SKPOLY, &H.ANGDIR, &H.SPLFRAME, &H.MIRRTEXT,
                       &H.WORLDVIEW, &H.TILEMODE, &H.PLIMCHECK, &H.VISRETAIN})
      g.b(*x);
  }
  g.b(H.DISPSILH);
  g.b(H.PELLIPSE);
  g.bs(H.PROXYGRAPHICS);
  if (!r2000) g.bs(H.DRAGMODE);
  for (int16_t* x : {&H.TREEDEPTH, &H.LUNITS, &H.LUPREC, &H.AUNITS, &H.AUPREC}) g.bs(*x);
  if (!r2000) g.bs(H.OSMODE);
  g.bs(H.ATTMODE);
  if (!r2000) g.bs(H.COORDS);
  g.bs(H.PDMODE);
  if (!r2000) g.bs(H.PICKSTYLE);
  for (int16_t* x : {&H.USERI1, &H.USERI2, &H.USERI3, &H.USERI4, &H.USERI5, &H.SPLINESEGS, &H.SURFU, &H.SURFV,
                     &H.SURFTYPE, &H.SURFTAB1, &H.SURFTAB2, &H.SPLINETYPE, &H.SHADEDGE, &H.SHADEDIF, &H.UNITMODE,
                     &H.MAXACTVP, &H.ISOLINES, &H.CMLJUST, &H.TEXTQLTY})
    g.bs(*x);
  for (double* x : {&H.LTSCALE, &H.TEXTSIZE, &H.TRACEWID, &H.SKETCHINC, &H.FILLETRAD, &H.THICKNESS, &H.ANGBASE,
                    &H.PDSIZE, &H.PLINEWID, &H.USERR1, &H.USERR2, &H.USERR3, &H.USERR4, &H.USERR5, &H.CHAMFERA,
                    &H.CHAMFERB, &H.CHAMFERC, &H.CHAMFERD, &H.FACETRES, &H.CMLSCALE, &H.CELTSCALE})
    g.bd(*x);
  g.t(H.MENU);
  g.date(H.TDCREATE);
  g.date(H.TDUPDATE);
  g.date(H.TDINDWG);
  g.date(H.TDUSRTIMER);
  g.bs(H.CECOLOR);
  g.h(H.HANDSEED);
  for (uint64_t* x : {&H.CLAYER, &H.TEXTSTYLE, &H.CELTYPE, &H.DIMSTYLE, &H.CMLSTYLE}) g.h(*x);
  if (r2000) g.bd(H.PSVPSCALE);
  g.p3(H.PINSBASE);
  g.p3(H.PEXTMIN);
  g.p3(H.PEXTMAX);
  g.p2(H.PLIMMIN);
  g.p2(H.PLIMMAX);
  g.bd(H.PELEVATION);
  get_ucs(g, r2000, H.PUCSORG, H.PUCSXDIR, H.PUCSYDIR, H.PUCSNAME, H.PUCSORTHOREF, H.PUCSORTHOVIEW, H.PUCSBASE,
          {H.PUCSORGTOP, H.PUCSORGBOTTOM, H.PUCSORGLEFT, H.PUCSORGRIGHT, H.PUCSORGFRONT, H.PUCSORGBACK});
  g.p3(H.INSBASE);
  g.p3(H.EXTMIN);
  g.p3(H.EXTMAX);
  g.p2(H.LIMMIN);
  g.p2(H.LIMMAX);
  g.bd(H.ELEVATION);
  get_ucs(g, r2000, H.UCSORG, H.UCSXDIR, H.UCSYDIR, H.UCSNAME, H.UCSORTHOREF, H.UCSORTHOVIEW, H.UCSBASE,
          {H.UCSORGTOP, H.UCSORGBOTTOM, H.UCSORGLEFT, H.UCSORGRIGHT, H.UCSORGFRONT, H.UCSORGBACK});
  // Both branches read dimension variables, but in different orders and widths: R2000 begins with
  // the two texts and stores DIMALTD, DIMZIN and DIMTOLJ as shorts, while R13 and R14 begin with
  // flag bits and store those as single bytes. R2000 has DIMATFIT and the two line weights, the
  // older releases DIMFIT and DIMUNIT.
  if (r2000) {
    g.t(H.DIMPOST);
    g.t(H.DIMAPOST);
    for (double* x : {&H.DIMSCALE, &H.DIMASZ, &H.DIMEXO, &H.DIMDLI, &H.DIMEXE, &H.DIMRND, &H.DIMDLE, &H.DIMTP,
                      &H.DIMTM})
      g.bd(*x);
    for (int16_t* x : {&H.DIMTOL, &H.DIMLIM, &H.DIMTIH, &H.DIMTOH, &H.DIMSE1, &H.DIMSE2}) g.b(*x);
    for (int16_t* x : {&H.DIMTAD, &H.DIMZIN, &H.DIMAZIN}) g.bs(*x);
    for (double* x : {&H.DIMTXT, &H.DIMCEN, &H.DIMTSZ, &H.DIMALTF, &H.DIMLFAC, &H.DIMTVP, &H.DIMTFAC, &H.DIMGAP,
                      &H.DIMALTRND})
      g.bd(*x);
    g.b(H.DIMALT);
    g.bs(H.DIMALTD);
    for (int16_t* x : {&H.DIMTOFL, &H.DIMSAH, &H.DIMTIX, &H.DIMSOXD}) g.b(*x);
    for (int16_t* x : {&H.DIMCLRD, &H.DIMCLRE, &H.DIMCLRT, &H.DIMADEC, &H.DIMDEC, &H.DIMTDEC, &H.DIMALTU,
                       &H.DIMALTTD, &H.DIMAUNIT, &H.DIMFRAC, &H.DIMLUNIT, &H.DIMDSEP, &H.DIMTMOVE, &H.DIMJUST})
      g.bs(*x);
    g.b(H.DIMSD1);
    g.b(H.DIMSD2);
    for (int16_t* x : {&H.DIMTOLJ, &H.DIMTZIN, &H.DIMALTZ, &H.DIMALTTZ}) g.bs(*x);
    g.b(H.DIMUPT);
    g.bs(H.DIMATFIT);
    uint64_t ldr = 0;
    g.h(H.DIMTXSTY);
    g.h(ldr);   // the leader arrow block; its name is found once the blocks are read
    g.h(H.DIMBLK);
    g.h(H.DIMBLK1);
    g.h(H.DIMBLK2);
    g.bs(H.DIMLWD);
    g.bs(H.DIMLWE);
  } else {
    for (int16_t* x : {&H.DIMTOL, &H.DIMLIM, &H.DIMTIH, &H.DIMTOH, &H.DIMSE1, &H.DIMSE2, &H.DIMALT, &H.DIMTOFL})
      g.b(*x);
    g.b(H.DIMSAH);
    g.b(H.DIMTIX);
    g.b(H.DIMSOXD);
    g.rc(H.DIMALTD);
    g.rc(H.DIMZIN);
    g.b(H.DIMSD1);
    g.b(H.DIMSD2);
    g.rc(H.DIMTOLJ);
    g.rc(H.DIMJUST);
    g.rc(H.DIMFIT);
    g.b(H.DIMUPT);
    for (int16_t* x : {&H.DIMTZIN, &H.DIMALTZ, &H.DIMALTTZ, &H.DIMTAD}) g.rc(*x);
    g.bs(H.DIMUNIT);
    for (int16_t* x : {&H.DIMAUNIT, &H.DIMDEC, &H.DIMTDEC, &H.DIMALTU, &H.DIMALTTD}) g.bs(*x);
    g.h(H.DIMTXSTY);
    for (double* x : {&H.DIMSCALE, &H.DIMASZ, &H.DIMEXO, &H.DIMDLI, &H.DIMEXE, &H.DIMRND, &H.DIMDLE, &H.DIMTP,
                      &H.DIMTM, &H.DIMTXT, &H.DIMCEN, &H.DIMTSZ, &H.DIMALTF, &H.DIMLFAC, &H.DIMTVP, &H.DIMTFAC,
                      &H.DIMGAP})
      g.bd(*x);
    g.t(H.DIMPOST);
    g.t(H.DIMAPOST);
    // Arrow blocks by name: the loader resolves them once the blocks are known.
    H.DIMBLK = H.DIMBLK1 = H.DIMBLK2 = 0;
    for (char* name : {extra->arrow_names[0], extra->arrow_names[1], extra->arrow_names[2]})
      tk_copy(name, 256, g.in.t().c_str());
    for (int16_t* x : {&H.DIMCLRD, &H.DIMCLRE, &H.DIMCLRT}) g.bs(*x);
  }
  for (int i = 0; i < TBL_COUNT; ++i) g.h(d->table_handles[i]);
  g.h(skip);   // viewport-entity-header control
  g.h(d->group_dict);
  g.h(d->mlinestyle_dict);
  g.h(d->named_dict);
  if (r2000) {
    g.bs(H.TSTACKALIGN);
    g.bs(H.TSTACKSIZE);
    g.t(H.HYPERLINKBASE);
    g.t(H.STYLESHEET);
    g.h(d->layout_dict);
    g.h(d->plotsettings_dict);
    g.h(d->plotstylename_dict);
    // One long packs several variables, two of them inverted. With flags 0x2A5 the line-weight
    // index is 5, ENDCAPS is 1 and JOINSTYLE is 1; bit 9 is set, so LWDISPLAY becomes 0; bit 10 is
    // clear, so XEDIT becomes 1; PSTYLEMODE and OLESTARTUP are 0.
    uint32_t flags = uint32_t(g.in.bl());
    H.CELWEIGHT = r13_lineweight_of_index(int(flags & 0x1F));
    H.ENDCAPS = int16_t((flags >> 5) & 3);
    H.JOINSTYLE = int16_t((flags >> 7) & 3);
    H.LWDISPLAY = int8_t((flags & (1u << 9)) ? 0 : 1);
    H.XEDIT = int8_t((flags & (1u << 10)) ? 0 : 1);
    H.PSTYLEMODE = int8_t((flags & (1u << 13)) ? 1 : 0);
    H.OLESTARTUP = int16_t((flags & (1u << 14)) ? 1 : 0);
    g.bs(H.INSUNITS);
    g.bs(H.CEPSNTYPE);
    // The handle is in the stream only for type 3. Reading it for another type would take bits of
    // the two texts that follow.
    if (H.CEPSNTYPE == 3) g.h(H.CPSNID);
    g.t(H.FINGERPRINTGUID);
    g.t(H.VERSIONGUID);
  }
  for (tk_handle* x : {&d->paper_space, &d->model_space, &d->bylayer, &d->byblock, &d->continuous}) g.h(*x);
}

}  // namespace

int r13_read_header_section(const r13_file* f, tk_drawing* d, r13_header_extra* extra)
{
  const uint8_t* data;
  size_t size;
  if (!r13_section(f, f->seeker[0], g_dwg_header_start, g_dwg_header_end, 185, &data, &size)) return 0;
  gets g;
  g.in.open(data, size);
  // The variables are read into a copy, which replaces the drawing's header only after the whole
  // section was read without error. Starting from the present header means that a variable this
  // release does not store keeps its earlier value.
  header_record H = d->header;
  tk_handle keep[TBL_COUNT];
  // read_variables writes the table handles straight into the drawing, so the old ones are saved
  // here and put back when the read fails.
  std::memcpy(keep, d->table_handles, sizeof keep);
  read_variables(g, f->version, H, d, extra);
  // The space blocks and linetypes are adopted from their records, not from the header.
  extra->model_space = d->model_space;
  extra->paper_space = d->paper_space;
  // Cleared on success and on failure alike. The two block handles were handed out in extra just
  // before, so the order of these lines matters.
  d->paper_space = d->model_space = d->bylayer = d->byblock = d->continuous = 0;
  if (g.in.bad) {
    std::memcpy(d->table_handles, keep, sizeof keep);
    return tk_fail(185);
  }
  d->header = H;
  d->header.DWGCODEPAGE = f->codepage;
  std::strncpy(d->header.ACADVER, release_text_of(f->version), sizeof d->header.ACADVER - 1);
  return 1;
}
