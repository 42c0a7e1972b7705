// The losses of writtenKindsRealFilesTest.cpp known and left, each with its reason. A row
// whose reason says "not analysed" is a loss whose cause is not found yet: it stays a row, so
// that the check fails when it changes, until the cause is mended or named.
#pragma once

// Pairs constant texts with rows of a table, so that a count of records that falls in a round
// trip, or stays under a genuine file's, is looked up as expected together with its explanation. A
// row at the end names an input drawing, the release it is saved to and a kind of record, and
// points to one of the texts above it. One text serves many rows where the same cause acts on
// several drawings or kinds, so a change to how a record is read or written can touch a whole
// group of rows at once.
inline constexpr char kCellStyleMap[] =
    "2010 holds a table style's cell styles in the style itself: the cell style map that older releases keep "
    "in its extension dictionary is not written, as none of the 13 genuine 2010 DWG files of the data folder "
    "holds one";
// A 2010 save of a drawing without a 2010 twin: the round-trip records of its release whose
// values 2010 holds in the records themselves go, as in the saves of the twins; the genuine
// later files of the Arc, example and sample families hold none of the kinds named (the paths
// the check prints as GONE, each kind named here).
inline constexpr char kRoundTrip2010Later[] =
    "round-trip records of the 2004 or 2007 file whose values 2010 holds in the records themselves, taken "
    "into the objects by the read and not written again, as the genuine 2010 files of the Arc and example "
    "families do not hold them: the recompose list ACDB_RECOMPOSE_DATA where it names only records 2010 "
    "holds whole (the Standard table style, in ATMOS-DC22S also the multiline text below; sample_AC1021's, "
    "naming texts and tables too, is written), the ACAD_XREC_ROUNDTRIP records of the "
    "materials and of the Standard table style, and the viewport table's extension dictionary with its "
    "ACAD_XREC_ROUNDTRIP (example_2004 holds one, example_2007 and example_2010 do not); in Underlay.dwg also "
    "the two PDF underlays' extension dictionaries with their ACAD_XREC_ROUNDTRIP (the true boundary of an "
    "inverted clip, which 2010 holds in the underlay), in ATMOS-DC22S the multiline text's extension "
    "dictionary with ACAD_MTEXT_2008_RT (the contents with their paragraph formatting, which 2010 holds as "
    "the text's contents), in sample_AC1021 the multileader's extension dictionary with its "
    "ACAD_XREC_ROUNDTRIP (the values the 2007 record lacks, such as a vertical text attachment, which "
    "2010 holds in the multileader) and the extension dictionaries with ASDK_XREC_ANNO_SCALE_INFO of the "
    "annotation-scale layers \"0 @ 1\" and \"Layer_color_80 @ 1\", which go with those layers (the LAYER row)";
// The counts in the rows are balances, so a list like this one explains their size only together.
// In TS1 the xrecords go from 37 to 7, thirty fewer, of which the data table alone accounts for
// 15. In sample_AC1015 they go from 224 to 143, 81 fewer, and the 41 named here are those of its
// two tables together. The dictionaries fall by less (37 to 28 and 139 to 119), as a data table's
// many xrecords do not each bring an extension dictionary. The DATATABLE and LAYER records
// themselves are counted in rows of their own, under other reasons.
inline constexpr char kRoundTrip2010R2000[] =
    "round-trip records of the R2000 file whose values 2010 holds in the records themselves, taken into the "
    "objects by the read and not written again, as the genuine later files do not hold them (r2010/Arc, "
    "example_2010, and the 2007 file of the sample family, sample_AC1021): the layouts' ACAD_XREC_ROUNDTRIP "
    "(SHADEPLOT) records with the extension dictionaries that hold only them, DWGPROPS (2004 and later keep "
    "the drawing's properties in a section of their own), the recompose list ACDB_RECOMPOSE_DATA where it "
    "names the Standard table style alone, the ACAD_XREC_ROUNDTRIP records of the materials, the Standard "
    "table style and the viewport table (with the dictionaries that hold only them), the header's "
    "ACDBHEADERROUNDTRIPXREC (COLORDICT and MATERIALDICT: 2010 names the dictionaries ACAD_COLOR and "
    "ACAD_MATERIAL in the header) and ACAD_2007HEADERVARS_RT (DIMLTEX1, DIMLTEX2, DIMLTYPE), the "
    "ACAD_XREC_ROUNDTRIP records with their extension dictionaries of layers (0, Defpoints, the true-colour "
    "and colour-book layers), a view (view_custom), multileader styles, hatches and a multileader, the "
    "multiline texts' ACAD_MTEXT_RT (the contents before the R2000 flattening), the Edit records of the "
    "blocks' AcDbBlockTableRecordData, and of a table its data table (a DATATABLE with 15 xrecords in TS1, "
    "two with 41 in sample_AC1015) and in TS1 its round-trip record, which holds only the section of the "
    "releases up to 2004 (a 2010 file's table record holds the entity section, which TS1's lacks); in "
    "sample_AC1015 also the extension dictionaries with ASDK_XREC_ANNO_SCALE_INFO of the annotation-scale "
    "layers \"0 @ 1\" and \"Layer_color_80 @ 1\", which go with those layers (the LAYER row)";
// Covers DICTIONARY and XRECORD of the 2010 saves of three drawings: example_r13, the R14 Leader
// and sample_AC1014. The widest gap is example_r13, whose xrecords go from 274 to 25: of the 249
// that go, 180 are the cells of one data table, which leaves 69 for the header, the symbol tables,
// the styles and the rest of the list. A change to the reading of tables would therefore move this
// XRECORD row far more than a change to any single header variable, and it would move the
// DATATABLE row of the same save with it.
inline constexpr char kRoundTrip2010Older[] =
    "round-trip records of the R13 or R14 file whose values 2010 holds in the records themselves, taken into "
    "the objects by the read and not written again, as the genuine later files of the example and sample "
    "families do not hold them (example_2010, sample_AC1021): the header's ACDBHEADERROUNDTRIPXREC with 31 to "
    "35 records of the later header variables (the UCS origins and bases, INSUNITS, FINGERPRINTGUID, "
    "VERSIONGUID, HYPERLINKBASE, STYLESHEET, the dictionaries' handles) and ACAD_2007HEADERVARS_RT; the "
    "ACAD_XREC_ROUNDTRIP records with their extension dictionaries of the named objects dictionary and its "
    "dictionaries (layouts, materials, table, multiline, multileader, visual, plot, detail and section view "
    "styles, images, colours), of symbol table records (their long names and later properties), of the "
    "viewport table, the layouts, the materials, the Standard table style (and of its cell style map's "
    "dictionary), of entities (a leader's, texts', inserts' and their block representations') and of the "
    "layer states; the block records' ACAD_LAYOUTSELFREF records, DWGPROPS, the recompose list "
    "ACDB_RECOMPOSE_DATA where it names the Standard table style alone, the multiline texts' ACAD_MTEXT_RT, "
    "the blocks' AcDbBlockTableRecordData records, and of a table its data table (a DATATABLE with 180 "
    "xrecords in example_r13, two with 41 in sample_AC1014); in sample_AC1014 also the records of the "
    "annotation-scale layers \"0 @ 1\" and \"Layer_color_80 @ 1\", which go with those layers (the LAYER "
    "row), and the material \"1.5in Square - Medium Blue\" keeps its eight records and their dictionary under "
    "its full name, where the R14 file keys it 1_5IN_SQUARE_-_MEDIUM_BLUE";
// A 2010 save of a 2000 drawing of a twin: the round-trip records of the older release whose values
// 2010 holds in the records themselves go, as the genuine 2010 file shows, and one record the
// genuine file holds cannot be made.
inline constexpr char kRoundTrip2010Thumbnail[] =
    "round-trip records of the input's release whose values 2010 holds in the records themselves, which the "
    "genuine 2010 twin of the drawing does not hold either (the layouts' SHADEPLOT records with the extension "
    "dictionaries that hold only them, DWGPROPS: 2004 and later keep the drawing's properties in a section of "
    "their own; the materials', table style's and viewport table's ACAD_XREC_ROUNDTRIP records); the twin "
    "holds one dictionary and one xrecord more: the Model layout's extension dictionary with its thumbnail "
    "ADSK_XREC_LAYOUTTHUMBNAIL, which the 2000 file does not hold (its Model layout's dictionary held the "
    "SHADEPLOT record alone), so the save cannot make it";
// The numbers close on the block's own size: LINE goes from 1367 to 70, which is exactly the 1,297
// lines of *X17, while BLOCK, BLOCK_RECORD, ENDBLK and INSERT each fall by one, for the block's
// record, its two end marks and the one reference. The same five rows stand for each of the five
// releases saved to, from R14 to 2010, because the hatch is made by the read, before a release is
// chosen. If the read stopped making it, all 25 rows would change together. The gained HATCH needs
// no row, as the table lists only shortfalls.
inline constexpr char kR13AnonymousBlock[] =
    "no loss: the R13 file's anonymous block *X17 (1,297 lines) and its reference (24F, which carries the "
    "hatch in its ACAD extended data, R14_HATCH_DATA) are the form R13 holds a pattern hatch in; the read "
    "turns the reference back into the hatch and drops the block, and R14 and later hold it as a HATCH record "
    "(HATCH 0 -> 1, under the handle 24F, with the pattern ANGLE and its one loop, as the genuine R14 twin "
    "example_r14 holds it, with 68 lines and no *X17)";
// Stands in the LAYER rows of the three sample drawings (the R14, R2000 and 2007 files) when saved
// to 2010, each 21 to 19: the two layers named and nothing else. The records that hang on those
// layers are counted elsewhere, since their extension dictionaries and ASDK_XREC_ANNO_SCALE_INFO
// xrecords fall under DICTIONARY and XRECORD and are named in the round-trip reasons of the same
// save. Whoever changes how the read treats such layers has to look at three rows for each
// drawing, not at the LAYER row alone.
inline constexpr char kAnnoScaleLayers[] =
    "no loss: the file's layers \"0 @ 1\" and \"Layer_color_80 @ 1\" only stand for an annotation scale "
    "(their xrecord ASDK_XREC_ANNO_SCALE_INFO names the scale 1:1 and the layer the annotative text on each "
    "came from), the form a release before 2010 holds an annotative object's scale in; the read puts each "
    "text back on its own layer with context data for that scale and drops the two layers, and a 2010 save "
    "writes that context data (ACDB_TEXTOBJECTCONTEXTDATA_CLASS 0 -> 2, one per text) where saves before "
    "2010 make the layers again";
// Only the DATATABLE record is meant here: 1 to 0 for example_r13 and TS1, saved to 2007 and to
// 2010, and 2 to 0 for sample_AC1014 and sample_AC1015, saved to 2010. The xrecords that belong to
// a data table are another kind, so they are counted in the XRECORD row of the same save and
// explained by its reason, such as the 180 of example_r13. Saves to R14, R2000 and 2004 have no
// row with this reason, in keeping with the text: up to 2004 the copy of the cells is part of the
// file's form.
inline constexpr char kDataTableCells[] =
    "no loss: a file up to 2004 holds a copy of each table's cells as a data table, the cell part of the "
    "table's round-trip xrecord; the read takes the cells into the table, 2007 holds them in the table's "
    "content object (TABLECONTENT) and 2010 in the table's own record, so the save writes no data table, as "
    "the genuine 2007 and 2010 twins of example_ and sample_ hold none";
// Used by one row, the R14 save of the R14 drawing sample_AC1014, where DICTIONARY goes from 214
// to 213. The difference of one is a balance and not a single missing dictionary: several go (that
// of the 2007 header variables, the multileader's) and others are added (the one for COLORDICT and
// MATERIALDICT among the records named last). This is why the text lists both sides. A mended loss
// or a dropped addition shifts the balance, and the row may then vanish or grow although the
// record that changed is not the one first suspected.
inline constexpr char kR14TakenBack[] =
    "what an R14 save of the file still does not write again: the header's 2007 dimension variables "
    "(the named dictionary ACAD_2007HEADERVARS_RT, its records DIMLTEX1, DIMLTEX2 and DIMLTYPE) that the read "
    "takes into the header and no save before 2007 writes; the multileader's extension dictionary and "
    "record, which go with the multileader (R14 holds it as a block reference, a loss the save names); the "
    "layer states' key records (the EXTNAMES of ACAD_LAYERSTATES and of ACAD_VIEWS_VIEW_CUSTOM's own "
    "dictionary, which the save writes under the keys as they stand); the EXTNAMES records of the two further "
    "paper space blocks, which the save names *PAPER_SPACE0 and *PAPER_SPACE1 where the file names each "
    "*PAPER_SPACE; the save adds others (the default dictionary's and an application's EXTNAMES, a block's "
    "round-trip record (the block my-dynamic-block, which the save names *U41), the header's COLORDICT and "
    "MATERIALDICT)";
// The four Text.dwg drawings, from R2000 to 2010, all come out of a 2010 save with 38 xrecords,
// whatever they started with (47, 43, 39 and 39). The genuine 2010 file holds 39, and the one
// record between them is the recompose list, so this reason answers for that one and not for the
// whole fall from 47 or 43. The row of the 2010 input shows it most plainly: 39 to 38 within the
// same release, with no round-trip records of an older release in play. Because the read removes
// the list, no choice made in a save can keep the input's own.
inline constexpr char kTextRecord[] =
    "the file's recompose list ACDB_RECOMPOSE_DATA (90 1, then the multiline text 1C0), which every full read "
    "removes from the named objects at its end; a save writes a list only for the records it breaks up for "
    "the release written";
// Losses against the genuine file of the drawing in the release saved to (a twin of the data
// folder): the save writes fewer records of the kind than the original program's file of that
// release holds.
inline constexpr char kDefaultVariables[] =
    "fewer than the genuine file holds: the original program writes in the variable dictionary the header "
    "variables the older release keeps there even at their defaults (XCLIPFRAME from a 2010 drawing; SORTENTS "
    "and INDEXCTL for R14 and R2000; LIGHTINGUNITS and MSLTSCALE for R14, R2000 and 2004 from 2007 and later); our save "
    "writes such a variable only when it differs from its default, which a reader takes for one not there: no "
    "value goes";
// Each of its four rows, all of the R2000 Constraints drawing, is short of the genuine file by
// exactly one: for 2004 the dictionaries are 54 against 55 and the xrecords 45 against 46, for
// 2007 they are 53 against 54 and 40 against 41. That one and one is the thumbnail and the
// dictionary that holds it. The larger fall from the input (49 to 45, or to 40) is not what the
// reason is about, since the genuine files show nearly the same fall. The 2010 save of this
// drawing has the same gap of one under another reason, which names the round-trip records too.
inline constexpr char kModelThumbnail[] =
    "fewer than the genuine file holds: the genuine 2004 and 2007 files hold a thumbnail of the Model layout "
    "(ADSK_XREC_LAYOUTTHUMBNAIL in the layout's extension dictionary, and that dictionary) that the R2000 "
    "input lacks and the original program made when saving; the input's records are kept (its AcDsSchemas "
    "xrecords are keyed by numbers each file gives anew)";
// HatchG shows the sum: its xrecords go from 46 to 41, five fewer, which are those of ByBlock,
// ByLayer, Global, the Standard table style and the viewport table. A drawing with materials of
// its own loses more, as Surface does (55 to 49) and material.dwg (73 to 66). The dictionaries
// fall by one in all four drawings, which agrees with the viewport table's extension dictionary
// being the one named as going. A fall of two dictionaries here would thus point to something this
// text does not cover.
inline constexpr char kMaterials2007[] =
    "the 2004 file's round-trip xrecords (ACAD_XREC_ROUNDTRIP) of the materials (ByBlock, ByLayer, Global and "
    "the drawing's own) and of the Standard table style: 2007 holds those values in the objects themselves, "
    "as the genuine 2007 files of the Arc family show (the same four xrecords fewer than their 2004 files); "
    "and the viewport table's extension dictionary with its ACAD_XREC_ROUNDTRIP (the 2007 settings of the "
    "*Active viewport, which 2007 holds in the record itself; example_2004 holds one, example_2007 none)";
// Despite the name it also serves 2007 saves, which is why the text has a part that starts with
// "for 2007 also". PolyLine2D shows the step between the two: its dictionaries go from 60 to 58
// for 2004 but to 51 for 2007, and its xrecords from 49 to 45 and to 37. The counts are balances
// here too: TS1 saved to 2007 loses the 15 xrecords of its data table, yet the count only falls by
// 12, from 37 to 25, so the save must write at least three that the input does not hold.
inline constexpr char kR2000RoundTripIn2004[] =
    "the R2000 file's round-trip records of values 2004 holds in the objects themselves, taken back by the "
    "read: the layouts' ACAD_XREC_ROUNDTRIP (as the genuine 2004 files of the Arc family show), DWGPROPS (the "
    "summary information), the header's ACDBHEADERROUNDTRIPXREC and ACAD_2007HEADERVARS_RT, the extension "
    "dictionaries with round-trip xrecords of multileader styles, hatches, true-colour layers and anonymous "
    "blocks (AcDbBlockTableRecordData); for 2007 also the materials', the Standard table style's and the "
    "layers' (as in the Arc family), of a table its data table's 15 xrecords and of a multiline text "
    "ACAD_MTEXT_RT. The layouts', materials' and table style's are confirmed by a twin, the rest named only";
// The later the release saved to, the more values have a place in the objects and the fewer
// records stay: the 274 xrecords of example_r13 become 249 for R2000, 242 for 2004 and 49 for
// 2007. The jump at 2007 is mostly the data table, whose 180 xrecords are gone from that release
// on; the other 45 of the 225 are the round-trip records proper. The same text answers for
// sample_AC1014 saved to 2004 (dictionaries 214 to 133, xrecords 342 to 221). Saves to 2010 have a
// longer reason of their own, as more kinds of records go there.
inline constexpr char kOlderRoundTrip[] =
    "the R13 or R14 file's round-trip xrecords (ACAD_XREC_ROUNDTRIP in the extension dictionaries of symbol "
    "table records, named objects and materials, the header's ACDBHEADERROUNDTRIPXREC, for 2007 a table's "
    "data table of 180 xrecords) taken back into the objects by the read: the release saved to holds those "
    "values in the objects, as the genuine files of the example family show (R14 323 xrecords, 2000 264, 2007 "
    "69); against the genuine R2000 file one dictionary fewer (it holds the anonymous blocks' "
    "AcDbBlockTableRecordData dictionaries and a multiline text's extension dictionary that our save does not)";
// Used by one row, the R2000 save of example_r13, with ACAD_PROXY_OBJECT at 13 to 2. The two that
// are left are not two of the thirteen: all thirteen are written under their own classes, and the
// section and the detail view style are written as proxies instead, so the fall of 11 hides 13
// that go and 2 that come. The classes that gain records have no row, as a gain is not a loss. If
// one of the thirteen stayed a proxy the row would read 13 to 3, and the class it stands for would
// be one short of the twin.
inline constexpr char kR13ProxiesUnderTheirClasses[] =
    "no loss: the R13 file holds 13 records of classes R13 has no place for as proxy objects (the associative "
    "networks, action, dependencies and parameters, the persistent sub-entity managers, a 3D solid's history, "
    "evaluation graph and sweep); the R2000 save writes each under the class it stands for (ACDBASSOCNETWORK "
    "0 -> 2, ACSH_HISTORY_CLASS 0 -> 1 and the others 0 -> 1, as the genuine R2000 twin example_2000 holds "
    "them), and the output's 2 proxies are the section and the detail view style";
// Used by one row, PolyLine2D saved to 2010, where DICTIONARYVAR goes from 11 to 9, one for each
// of the two variables. The 2007 save of the same drawing has no DICTIONARYVAR row although the
// two variables leave the dictionary there as well: a proxy is counted for that kind in their
// place, and the shortfall shows up under LAYOUTPRINTCONFIG. The two saves have to be read
// together, since what looks like a difference in the variables is one in how the proxies are
// handed out.
inline constexpr char kPolysolidSizes[] =
    "no loss: the two variables PSOLWIDTH and PSOLHEIGHT that an R2000 file keeps in the variable dictionary "
    "(5 and 80) are header variables from the read on, and the 2007 and later header holds them (CANNOSCALE "
    "is written anew)";
// Used by one row, PolyLine2D saved to 2007, where LAYOUTPRINTCONFIG goes from 1 to 0 although its
// record is written. The row comes from the order of the hand-out: DICTIONARYVAR sorts before
// LAYOUTPRINTCONFIG, so it is served first and uses up the proxy, and the kind the proxy truly
// stands for is left with none. Anything that fills the gap in DICTIONARYVAR, or another order of
// the kinds, would make this row go without any change to how the record itself is saved.
inline constexpr char kProxyTakenByDictionaryVar[] =
    "no loss: the record (359, whose class the file's class list gives as an entity's) goes as a proxy entity "
    "under its handle; the check hands the proxies the save made to the kinds in name order, and "
    "DICTIONARYVAR, one short (PSOLWIDTH and PSOLHEIGHT, which the 2007 header holds), takes it";
// The 2010 counterpart of the row above it in meaning, again for LAYOUTPRINTCONFIG of PolyLine2D.
// In name order CELLSTYLEMAP comes before DICTIONARYVAR and LAYOUTPRINTCONFIG, so here the cell
// style map takes the proxy. That explains two oddities of this save's rows: there is no
// CELLSTYLEMAP row, unlike in the other drawings that lose their map, and the full fall of
// DICTIONARYVAR from 11 to 9 shows. If the map were written again, the proxy would pass to the
// next kind that is short, and the rows of this drawing would have to change together.
inline constexpr char kProxyTakenByCellStyleMap[] =
    "no loss: the records go as proxies under their handles; the check hands the proxies the save made to "
    "the kinds in name order, and the table style's cell style map, which 2010 holds in the style itself "
    "and does not write, takes one of them";
// An R14 save of a 2000 to 2010 drawing against the original program's R14 file of it.
inline constexpr char kR14OriginalAppIds[] =
    "fewer than the genuine R14 file holds: application names the input does not hold, so that no record of it "
    "names them, which the original program registered on its save: CONTENTBLOCKICON and "
    "AcDbDynamicBlockTrueName2 (the example family; CONTENTBLOCKICON and CONTENTBLOCKDESCRIPTION for the "
    "sample), and for a 2007 drawing ACAD_DSTYLE_DIMTEXT_FILL, ACAD_DSTYLE_DIM_LINETYPE, "
    "ACAD_DSTYLE_DIM_EXT1_LINETYPE and ACAD_DSTYLE_DIM_EXT2_LINETYPE, the applications of the extended data "
    "in which R2000 and 2004 keep those dimension style variables: R14 keeps them in the style's round-trip "
    "xrecord, where the save writes them";
// In these rows the count rises and still falls short, so only the genuine number matters:
// example_2007 goes from 69 xrecords to 320, against 323. The part about 2010 drawings can be
// checked by setting two inputs side by side. Saved from example_2007 the file is short by 1
// dictionary and 3 xrecords, from example_2010 by 3 dictionaries (95 against 98) and 5 xrecords
// (318 against 323); the two more of each are those of the multileader style and the 3D solid. The
// gaps are smaller than the list of missing records, because the records the save adds are counted
// against them.
inline constexpr char kR14OriginalRecords[] =
    "fewer than the genuine R14 file holds: records of the original program's R14 file that our save does not "
    "make: each layout's ACAD_XREC_ROUNDTRIP with the shaded-plot values at their defaults (Model, Layout1, "
    "Layout2) and the extension dictionaries that hold only it, which an R14 save writes only when a value "
    "differs; an ACAD_LAYOUTSELFREF xrecord in the extension dictionary of *Model_Space and of each "
    "*Paper_Space block, the block's link back to its layout (the layout holds its block); AUXHDRRNDTRIPDATA, "
    "the auxiliary header of a 2000 or later file kept for R14, which our save does not make from the "
    "drawing's; the extension dictionary and ACAD_XREC_ROUNDTRIP of AcDbDynamicBlockTrueName2, an application "
    "the input does not hold; the multileader's extension dictionary and record, which go with the multileader "
    "(a block reference in R14, a loss the save names). For a 2010 drawing also the Standard multileader "
    "style's and the 3D solid's extension dictionaries with their ACAD_XREC_ROUNDTRIP, values 2010 holds in "
    "the objects and our R14 save does not make records of (the solid's history is not written at all). For "
    "sample_AC1015, whose R2000 file's layout records come back: the layer states' key records (the EXTNAMES "
    "of ACAD_LAYERSTATES and of ACAD_VIEWS_VIEW_CUSTOM's own dictionary, written under the keys as they "
    "stand). The "
    "save writes the AcDsSchemas records under keys it gives anew, a second *Paper_Space block's records "
    "under *PAPER_SPACE0, and records the genuine file lacks (ACAD_XREC_ROUNDTRIP of the plot style "
    "dictionary, of layer 0 and of two applications' records; the header's COLORDICT and MATERIALDICT)";
// Kept apart from the reason before it because the 2007 sample falls much further short: 202
// dictionaries against 214 and 328 xrecords against 342, where the R2000 file of the same drawing
// lacks only 2 xrecords. The five multiline texts account for five of each kind, as every one of
// them has an extension dictionary and an ACAD_MTEXT_RT in it. The records written under other
// names do not change the counts, since a kind is counted whatever its key, but a comparison by
// path shows them as gone in one place and new in another.
inline constexpr char kR14OriginalRecords2007[] =
    "fewer than the genuine R14 file holds: of the records of the original program's R14 file (each layout's "
    "ACAD_XREC_ROUNDTRIP of default shaded-plot values with its extension dictionary: Model, Layout1, "
    "Layout2, MyLayout; the ACAD_LAYOUTSELFREF xrecords of the model and paper space blocks; "
    "AUXHDRRNDTRIPDATA; the multileader's extension dictionary and record; see the example family's rows); "
    "the extension dictionaries of five multiline texts with their ACAD_MTEXT_RT, which the R2000 file of the "
    "drawing holds too and the 2007 file does not: the save writes that record for a text whose contents it "
    "flattens, and flattens none of the five; the layer states' key records (the EXTNAMES of ACAD_LAYERSTATES "
    "and of ACAD_VIEWS_VIEW_CUSTOM's own dictionary, which the save writes under the keys as they stand). "
    "Written under other names: the three anonymous blocks' records (*U18, *U19, *U41 for the file's *U), the "
    "block MY_BLOCK's (*U41), the material 1.5in Square's (its key keeps the point), the two further paper "
    "space blocks' (*PAPER_SPACE0 and *PAPER_SPACE1)";

// Each row gives, in this order, the path below the data folder, the release saved to, the kind of
// record and the reason. The release is spelled with an R up to R2000 and without it from 2004 on
// ("R14 DWG", "2004 DWG"), and a new row has to keep to that. The trailing counts are plain
// comments that nothing compiles: input to output, then the genuine file's count where the row is
// about a twin, so "13 -> 13, genuine 14" is a shortfall of one with nothing lost from the input.
// Known must be declared before this header is included, as the header includes nothing itself.
const Known kKnown[] = {
    {"dwg/r13/example_r13.dwg", "R14 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R14 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "R14 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r2004/example_2004.dwg", "R14 DWG", "DICTIONARY", kR14OriginalRecords},  // 73 -> 97, genuine 98
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ACAD_PROXY_OBJECT", kR13ProxiesUnderTheirClasses},  // 13 -> 2
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "R2000 DWG", "XRECORD", kOlderRoundTrip},  // 274 -> 249
    {"dwg/r13/example_r13.dwg", "2004 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2004 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2004 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2004 DWG", "XRECORD", kOlderRoundTrip},  // 274 -> 242
    {"dwg/r14/sample_AC1014.dwg", "2004 DWG", "DICTIONARY", kOlderRoundTrip},  // 214 -> 133
    {"dwg/r14/sample_AC1014.dwg", "2004 DWG", "XRECORD", kOlderRoundTrip},  // 342 -> 221
    {"dwg/r2000/Constraints.dwg", "2004 DWG", "DICTIONARY", kModelThumbnail},  // 57 -> 54, genuine 55
    {"dwg/r2000/Constraints.dwg", "2004 DWG", "XRECORD", kModelThumbnail},  // 49 -> 45, genuine 46
    {"dwg/r2000/PolyLine2D.dwg", "2004 DWG", "DICTIONARY", kR2000RoundTripIn2004},  // 60 -> 58
    {"dwg/r2000/PolyLine2D.dwg", "2004 DWG", "XRECORD", kR2000RoundTripIn2004},  // 49 -> 45
    {"dwg/r2000/sample_AC1015.dwg", "2004 DWG", "DICTIONARY", kR2000RoundTripIn2004},  // 139 -> 131
    {"dwg/r2000/sample_AC1015.dwg", "2004 DWG", "XRECORD", kR2000RoundTripIn2004},  // 224 -> 217
    {"dwg/r13/example_r13.dwg", "2007 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2007 DWG", "DICTIONARY", kOlderRoundTrip},  // 71 -> 70
    {"dwg/r13/example_r13.dwg", "2007 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2007 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2007 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2007 DWG", "XRECORD", kOlderRoundTrip},  // 274 -> 49
    {"dwg/r2000/Constraints.dwg", "2007 DWG", "DICTIONARY", kModelThumbnail},  // 57 -> 53, genuine 54
    {"dwg/r2000/Constraints.dwg", "2007 DWG", "XRECORD", kModelThumbnail},  // 49 -> 40, genuine 41
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "DICTIONARY", kR2000RoundTripIn2004},  // 60 -> 51
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "LAYOUTPRINTCONFIG", kProxyTakenByDictionaryVar},  // 1 -> 0
    {"dwg/r2000/PolyLine2D.dwg", "2007 DWG", "XRECORD", kR2000RoundTripIn2004},  // 49 -> 37
    {"dwg/r2000/TS1.dwg", "2007 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2007 DWG", "XRECORD", kR2000RoundTripIn2004},  // 37 -> 25
    {"dwg/r2004/HatchG.dwg", "2007 DWG", "DICTIONARY", kMaterials2007},  // 54 -> 53
    {"dwg/r2004/HatchG.dwg", "2007 DWG", "XRECORD", kMaterials2007},  // 46 -> 41
    {"dwg/r2004/Surface.dwg", "2007 DWG", "DICTIONARY", kMaterials2007},  // 57 -> 56
    {"dwg/r2004/Surface.dwg", "2007 DWG", "XRECORD", kMaterials2007},  // 55 -> 49
    {"dwg/r2004/Underlay.dwg", "2007 DWG", "DICTIONARY", kMaterials2007},  // 56 -> 55
    {"dwg/r2004/Underlay.dwg", "2007 DWG", "XRECORD", kMaterials2007},  // 48 -> 43
    {"dwg/r2004/material.dwg", "2007 DWG", "DICTIONARY", kMaterials2007},  // 62 -> 61
    {"dwg/r2004/material.dwg", "2007 DWG", "XRECORD", kMaterials2007},  // 73 -> 66
    {"dwg/r13/example_r13.dwg", "2010 DWG", "BLOCK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "BLOCK_RECORD", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r13/example_r13.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Older},  // 71 -> 46
    {"dwg/r13/example_r13.dwg", "2010 DWG", "ENDBLK", kR13AnonymousBlock},  // 18 -> 17
    {"dwg/r13/example_r13.dwg", "2010 DWG", "INSERT", kR13AnonymousBlock},  // 12 -> 11
    {"dwg/r13/example_r13.dwg", "2010 DWG", "LINE", kR13AnonymousBlock},  // 1367 -> 70
    {"dwg/r13/example_r13.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Older},  // 274 -> 25
    {"dwg/r14/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Older},  // 86 -> 57
    {"dwg/r14/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Older},  // 111 -> 43
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 2 -> 0
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Older},  // 214 -> 122
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "LAYER", kAnnoScaleLayers},  // 21 -> 19
    {"dwg/r14/sample_AC1014.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Older},  // 342 -> 148
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Thumbnail},  // 57 -> 53, genuine 54
    {"dwg/r2000/Constraints.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Thumbnail},  // 49 -> 39, genuine 40
    {"dwg/r2000/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010R2000},  // 59 -> 56
    {"dwg/r2000/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010R2000},  // 50 -> 40
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010R2000},  // 60 -> 51
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "DICTIONARYVAR", kPolysolidSizes},  // 11 -> 9
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "LAYOUTPRINTCONFIG", kProxyTakenByCellStyleMap},  // 1 -> 0
    {"dwg/r2000/PolyLine2D.dwg", "2010 DWG", "XRECORD", kRoundTrip2010R2000},  // 49 -> 36
    {"dwg/r2000/TS1.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 1 -> 0
    {"dwg/r2000/TS1.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010R2000},  // 37 -> 28
    {"dwg/r2000/TS1.dwg", "2010 DWG", "XRECORD", kRoundTrip2010R2000},  // 37 -> 7
    {"dwg/r2000/Text.dwg", "2010 DWG", "XRECORD", kTextRecord},  // 47 -> 38, genuine 39
    {"dwg/r2000/sample_2000.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010R2000},  // 12 -> 11
    {"dwg/r2000/sample_2000.dwg", "2010 DWG", "XRECORD", kRoundTrip2010R2000},  // 5 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "DATATABLE", kDataTableCells},  // 2 -> 0
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010R2000},  // 139 -> 119
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "LAYER", kAnnoScaleLayers},  // 21 -> 19
    {"dwg/r2000/sample_AC1015.dwg", "2010 DWG", "XRECORD", kRoundTrip2010R2000},  // 224 -> 143
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 54 -> 53
    {"dwg/r2004/HatchG.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 46 -> 40
    {"dwg/r2004/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Leader.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 57 -> 56
    {"dwg/r2004/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 46 -> 40
    {"dwg/r2004/Surface.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Surface.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 57 -> 56
    {"dwg/r2004/Surface.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 55 -> 48
    {"dwg/r2004/Text.dwg", "2010 DWG", "XRECORD", kTextRecord},  // 43 -> 38, genuine 39
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 56 -> 53
    {"dwg/r2004/Underlay.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 48 -> 40
    {"dwg/r2004/material.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2004/material.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 62 -> 61
    {"dwg/r2004/material.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 73 -> 65
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 28 -> 27
    {"dwg/r2007/ATMOS-DC22S.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 22 -> 20
    {"dwg/r2007/Leader.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/Leader.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 41 -> 40
    {"dwg/r2007/Text.dwg", "2010 DWG", "XRECORD", kTextRecord},  // 39 -> 38, genuine 39
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "CELLSTYLEMAP", kCellStyleMap},  // 1 -> 0
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "DICTIONARY", kRoundTrip2010Later},  // 117 -> 114
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "LAYER", kAnnoScaleLayers},  // 21 -> 19
    {"dwg/r2007/sample_AC1021.dwg", "2010 DWG", "XRECORD", kRoundTrip2010Later},  // 139 -> 136
    {"dwg/r14/sample_AC1014.dwg", "R14 DWG", "DICTIONARY", kR14TakenBack},  // 214 -> 213
    {"dwg/r2010/Text.dwg", "2010 DWG", "XRECORD", kTextRecord},  // 39 -> 38
    {"dwg/r2000/example_2000.dwg", "R14 DWG", "APPID", kR14OriginalAppIds},  // 9 -> 9, genuine 11
    {"dwg/r2000/sample_AC1015.dwg", "R14 DWG", "APPID", kR14OriginalAppIds},  // 42 -> 42, genuine 44
    {"dwg/r2000/sample_AC1015.dwg", "R14 DWG", "XRECORD", kR14OriginalRecords},  // 224 -> 340, genuine 342
    {"dwg/r2004/Constraints.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 12 -> 12, genuine 14
    {"dwg/r2004/example_2004.dwg", "R14 DWG", "APPID", kR14OriginalAppIds},  // 9 -> 9, genuine 11
    {"dwg/r2004/example_2004.dwg", "R14 DWG", "DICTIONARYVAR", kDefaultVariables},  // 14 -> 14, genuine 16
    {"dwg/r2004/example_2004.dwg", "R14 DWG", "XRECORD", kR14OriginalRecords},  // 258 -> 320, genuine 323
    {"dwg/r2004/example_2004.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 14 -> 14, genuine 16
    {"dwg/r2007/Constraints.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 10 -> 10, genuine 12
    {"dwg/r2007/Constraints.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 10 -> 10, genuine 14
    {"dwg/r2007/example_2007.dwg", "R14 DWG", "APPID", kR14OriginalAppIds},  // 8 -> 9, genuine 11
    {"dwg/r2007/example_2007.dwg", "R14 DWG", "DICTIONARY", kR14OriginalRecords},  // 69 -> 97, genuine 98
    {"dwg/r2007/example_2007.dwg", "R14 DWG", "DICTIONARYVAR", kDefaultVariables},  // 14 -> 14, genuine 16
    {"dwg/r2007/example_2007.dwg", "R14 DWG", "XRECORD", kR14OriginalRecords},  // 69 -> 320, genuine 323
    {"dwg/r2007/example_2007.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 14 -> 14, genuine 16
    {"dwg/r2007/sample_AC1021.dwg", "R14 DWG", "APPID", kR14OriginalAppIds},  // 37 -> 38, genuine 44
    {"dwg/r2007/sample_AC1021.dwg", "R14 DWG", "DICTIONARY", kR14OriginalRecords2007},  // 117 -> 202, genuine 214
    {"dwg/r2007/sample_AC1021.dwg", "R14 DWG", "DICTIONARYVAR", kDefaultVariables},  // 12 -> 12, genuine 16
    {"dwg/r2007/sample_AC1021.dwg", "R14 DWG", "XRECORD", kR14OriginalRecords2007},  // 139 -> 328, genuine 342
    {"dwg/r2007/sample_AC1021.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 12 -> 12, genuine 16
    {"dwg/r2010/Arc.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Arc.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Arc.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Constraints.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 9 -> 9, genuine 12
    {"dwg/r2010/Constraints.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 9 -> 9, genuine 10
    {"dwg/r2010/Constraints.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 9 -> 9, genuine 14
    {"dwg/r2010/Ellipse.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Ellipse.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Ellipse.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Line.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Line.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Line.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Multiline.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Multiline.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Multiline.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/PolyLine3D.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/PolyLine3D.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/PolyLine3D.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Polyline.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Polyline.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Polyline.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Spline.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Spline.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Spline.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Text.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Text.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/Text.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/circle.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/circle.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/circle.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/example_2010.dwg", "2004 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/example_2010.dwg", "2007 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 14
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "APPID", kR14OriginalAppIds},  // 7 -> 9, genuine 11
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "DICTIONARY", kR14OriginalRecords},  // 68 -> 95, genuine 98
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 16
    {"dwg/r2010/example_2010.dwg", "R14 DWG", "XRECORD", kR14OriginalRecords},  // 69 -> 318, genuine 323
    {"dwg/r2010/example_2010.dwg", "R2000 DWG", "DICTIONARYVAR", kDefaultVariables},  // 13 -> 13, genuine 16
};
