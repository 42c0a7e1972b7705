// The sheetmill command's help.
#include "frontend/command/sheetmill_help.h"

namespace {
// The help lines of the switches' table, in its order.
const SheetmillSwitchHelp kRows[] = {
#define MC_SWITCH(NAME, FORM, KIND, LOW, HIGH, BARE, RANGE, FOR, WHY, CONVERSION, SECTION, KEY, FIELD, HELP) \
  {NAME, FORM, HELP},
#define MC_SETTING(SECTION, KEY, FIELD)
#include "frontend/switches.def"
#undef MC_SWITCH
#undef MC_SETTING
    {nullptr, nullptr, nullptr},
};
}  // namespace

// Each MC_SWITCH entry of switches.def becomes one row from its NAME, FORM and HELP, in the field
// order of SheetmillSwitchHelp, and MC_SETTING entries expand to nothing, so a switch added there
// shows up here by itself. printHelp walks the rows until a null name, so the closing row has to
// stay last. It pads the form to 17 characters: "/X=N" gets 13 blanks more, and a longer form
// pushes its text to the right. The table is static; callers do not free it.
const SheetmillSwitchHelp* sheetmill_switch_help() { return kRows; }

// Ends with the "Switches:" heading and a line break because printHelp prints the table's rows
// straight after it. It goes out through fputs, not as a format, so a percent sign would need no
// doubling.
const char* sheetmill_help_head()
{
  // Adjacent literals join into one string, so each line carries its own line break. The -103 is
  // typed in by hand: notAvailable in conversion.cpp computes it as -100 - eNotImplementedYet, and
  // a change there does not reach this text.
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
         "      (hidden-line viewports drawn flat; by default what their faces cover is hidden),\n"
         "      MaxPrimitives and MaxReferences (what one page may draw: 20,000,000 primitives and\n"
         "      2,000,000 nested references; a page beyond either is refused); the section [DWF]:\n"
         "      InitialViewToExtents=1 (the INITIAL view of a model layout covers the extents)\n"
         "Inputs: .dwg, .dxf, .dxb, and DWF: .dwf (DWF 6) and .dwfx (DWFx) packages, a layout per\n"
         "sheet, and .w2d streams (compressed ones too) into the current space; HPGL (.plt, .hpgl\n"
         "...) is not built (-103).\n"
         "  sheetmill in.dwfx out.dwg /2000   a DWFx package to DWG 2000\n"
         "Switches:\n";
}

// Printed right after the last switch row. The statuses are typed into the text, not built from
// the kSheetmillExit constants, so a changed constant needs the same change here.
const char* sheetmill_help_tail()
{
  // The statuses are those main derives from the library's result: 0 gives 0, a positive result
  // gives 3, kSheetmillSwitchRefused (-46) gives 2 and other negative results give 1. So a result
  // of 2 (records left out) exits with 3, and -103 exits with 1. A wildcard run in which one file
  // fails returns -44 and exits with 1, even when its other files were converted.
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
