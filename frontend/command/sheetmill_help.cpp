// The sheetmill command's help.
#include "frontend/command/sheetmill_help.h"

namespace {
const SheetmillSwitchHelp kRows[] = {
    {"/0", "/0", "keep the input's own release (the default)"},
    {"/9", "/9", "R12, as /12"},
    {"/12", "/12", "R12"},
    {"/13", "/13", "R13"},
    {"/14", "/14", "R14"},
    {"/2000", "/2000", "2000"},
    {"/2004", "/2004", "2004"},
    {"/2007", "/2007", "2007"},
    {"/2010", "/2010", "2010"},
    {"/42A", "/42A ... /60D",
     "DWF release: 42 and 55 one W2D stream, 60 a package; A compressed binary (42 and 55 only), B binary, "
     "C ASCII, D DWFx"},
    {"/BINARY", "/BINARY", "write a .dxf output as binary DXF"},
    {"/REPLACE", "/REPLACE", "let the output replace the input (not with a wildcard)"},
    {"/AUDIT", "/AUDIT", "audit the drawing and fix what the audit finds"},
    {"/RECOVER", "/RECOVER", "read the drawing through recovery"},
    {"/PURGE", "/PURGE[=N]",
     "purge word: 0x4 purges before, 0x1 after (bare: 1), 0x2 removes inserts of empty blocks"},
    {"/NOPURGE", "/NOPURGE", "no purge"},
    {"/LOG", "/LOG=FILE", "write the run's lines into FILE too (not an input or output)"},
    {"/SCALE", "/SCALE=F", "scale model space by F about the origin; LTSCALE becomes F (1e-6 or less: ignored)"},
    {"/UNITS", "/UNITS=N", "with /SCALE: LUNITS becomes N (1 to 5; another N: ignored)"},
    {"/INSERT", "/INSERT=FILE", "insert the model space of the drawing FILE after the purges"},
    {"/INFO", "/INFO",
     "write the drawing report to the output instead of converting: NAME=VALUE lines; only the\n"
     "                    header and projection sections start with a line [Header], [Projection]"},
    {"/INFOFILTER", "/INFOFILTER=N", "with /INFO, the report's sections: bits 0x1 header ... 0x4000 projection (1)"},
    {"/INFOXREFS", "/INFOXREFS", "the external-reference report (not built: -103)"},
    {"/EXTRACTBLOCKS", "/EXTRACTBLOCKS", "write the blocks (not built: -103)"},
    {"/EXTRACTTEXT", "/EXTRACTTEXT", "write the texts (not built: -103)"},
    {"/LISTLAYOUTS", "/LISTLAYOUTS", "list the layouts (not built: -103)"},
    {"/LISTSTYLES", "/LISTSTYLES", "list the text styles (not built: -103)"},
    {"/TEST", "/TEST", "the test run (not built: -103)"},
    {"/LAYOUT", "/LAYOUT=NAME",
     "PDF and DWF: a layout to export, one page or section each (none: the current layout; DWF every layout)"},
    {"/NDEC", "/NDEC=N", "digits after the point of the reals of a text DXF (0 to 16; 16)"},
    {"/X", "/X=N", "explode word of the pre-save pass (bits not built say so in a line)"},
    {"/CV", "/CV", "fewer points for splines of many control points in large files"},
    {"/CVP", "/CVP", "as /CV"},
    {"/TAG_MTEXT", "/TAG_MTEXT", "number the texts of each multiline text in extended data"},
    {"/EXTRACTOLE", "/EXTRACTOLE[=N]", "OLE frames to images of bitmaps OUT_OLE_NNN.bmp (N: a group number before NNN)"},
    {"/INVIS", "/INVIS=N",
     "erase model-space entities on frozen or switched-off layers (1; 2 inserts on switched-off layers too\n"
     "                    when their block draws nothing; 0 off)"},
    {"/RL", "/RL=OLD=NEW", "rename a layer (OLD 0: move layer 0's entities to NEW)"},
    {"/XSR", "/XSR=N", "points per control point of the polylines that replace splines (/X bit 0x80)"},
    {"/XP", "/XP=N",
     "break 2D and 3D polylines of N vertices or more, and lightweight ones of at most N, into lines (0: all)"},
    {"/XHD", "/XHD", "keep the dots of exploded hatch patterns as points"},
    {"/ENTS", "/ENTS=N", "keep only the entity kinds of the mask N"},
    {"/XENTS", "/XENTS=N", "erase the entity kinds of the mask N"},
    {"/RG", "/RG=X1,Y1,X2,Y2", "erase model-space entities outside the region"},
    {"/RG_FLAGS", "/RG_FLAGS=N",
     "with /RG (0 to 10; another N: ignored): 1 draw its outline, 2 keep only what lies wholly inside"},
    {"/E", "/E", "the drawing extents as the region"},
    {"/MT2T", "/MT2T", "multiline texts to single-line texts"},
    {"/AT", "/AT", "place justified texts anew"},
    {"/RGB", "/RGB", "true colours back from their TAG_RGB tags"},
    {nullptr, nullptr, nullptr},
};
}  // namespace

const SheetmillSwitchHelp* sheetmill_switch_help() { return kRows; }

const char* sheetmill_help_head()
{
  return "usage: sheetmill INPUT OUTPUT [SWITCH ...]\n"
         "       sheetmill --help\n"
         "Converts DWG and DXF drawings (R2.5 to 2010) to DWG (R12 to 2010), DXF, PDF or DWF; the\n"
         "output's extension gives the kind (.dwg, .dxf, .dxb, .pdf, .dwf, .dwfx, .w2d): .dwf a DWF 6\n"
         "package (or with /42x, /55x one W2D stream), .dwfx a DWFx package, .w2d one W2D stream (5.5\n"
         "binary unless a /42x or /55x switch says otherwise). A \"*\" in names converts many files.\n"
         "  sheetmill in.dwg out.dxf /12        R12 DXF\n"
         "  sheetmill in.dxf out.dwg /2000      DWG 2000\n"
         "  sheetmill 'in/*.dwg' 'out/*.dxf'    every DWG of a folder to DXF of its own release\n"
         "  sheetmill in.dwg out.pdf /LAYOUT=Model /LAYOUT=Layout1   a PDF of two pages; the page,\n"
         "      colours, fonts and layers come from the section [PDF] of shtmill.ini: PaperWidth,\n"
         "      PaperHeight and the margins LeftMargin, RightMargin, TopMargin, BottomMargin in mm\n"
         "      (default A4, no margins), LayoutPaper=1 (each layout's own plot settings instead),\n"
         "      Monochrome=1, EmbedFonts=1 (texts as searchable text), Layers=1 or 2 (layers as\n"
         "      optional content, PDF 1.5; 2 with the off and frozen layers hidden), HiddenLine=0\n"
         "      (hidden-line viewports drawn flat; by default what their faces cover is hidden)\n"
         "Inputs: .dwg, .dxf, .dxb, and DWF: .dwf (DWF 6) and .dwfx (DWFx) packages, a layout per\n"
         "sheet, and .w2d streams (compressed ones too) into the current space; HPGL (.plt, .hpgl\n"
         "...) is not built (-103).\n"
         "  sheetmill in.dwfx out.dwg /2000   a DWFx package to DWG 2000\n"
         "Switches:\n";
}

const char* sheetmill_help_tail()
{
  return "Switches the output does not take are refused (exit 2): a DWG or DXF release with a PDF or DWF,\n"
         "/BINARY with no DXF, a DWF release with no DWF or /60D with a .dwf, /LAYOUT with a DWG or DXF, /NDEC\n"
         "with no text DXF, /INFOFILTER without /INFO, /UNITS without /SCALE, and with /INFO every switch of a\n"
         "conversion (a .dwfx takes /60D only and a .w2d /42x or /55x only: another fails with -48).\n"
         "Ignored on purpose, with a warning line: /RG_FLAGS outside 0 to 10, /SCALE of 1e-6 or less in size,\n"
         "/UNITS outside 1 to 5.\n"
         "Exit status:\n"
         "  0  converted; entities that went out as proxy records are counted per kind in the\n"
         "     log (\"N entities of kind K kept as proxies\")\n"
         "  1  failed: the code is printed (\"sheetmill: failed with code N\"); -103 a part this build\n"
         "     does not have (HPGL input, /TEST, /INFOXREFS, /EXTRACTBLOCKS, /EXTRACTTEXT, /LISTLAYOUTS,\n"
         "     /LISTSTYLES), said before any other check\n"
         "  2  the command line is refused: no arguments, an argument holds a double quote, an\n"
         "     unknown switch, a switch without its value or with a value that does not parse or is out\n"
         "     of range, or a switch the output does not take (the line names the switch)\n"
         "  3  converted, but something is missing (a line says each): a drawing loaded only through\n"
         "     recovery; entities of it could not be read (\"N entities could not be read and are left\n"
         "     out\"), also for /INFO (\"Not Read\" in the report); layouts, ACIS data, multileaders or\n"
         "     other records the output's release cannot hold were left out (an R12 DWG keeps the layouts\n"
         "     that are not current as blocks, whose viewports do not show); hatches were drawn as their\n"
         "     outlines; a DWF import did not bring in everything; a PDF page left out entities or\n"
         "     glyphs it could not draw; files beside the output (OLE images) were not written\n";
}
