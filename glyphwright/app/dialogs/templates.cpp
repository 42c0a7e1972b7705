// The control layouts of the main dialog's panel, the Global Settings dialog and the About
// box (client pixels), from which a desktop backend builds its windows.
#include "glyphwright/app/dialog_ids.h"
#include "glyphwright/app/dialogs/main_dialog.h"
#include "platform/ui/ui.h"

namespace {

// Describes three windows as tables of controls, each row giving an id, a kind, a position, a size
// and a starting text. kTemplates ties each table to a dialog id, a title and a client size, and
// register_dialog_templates hands those records to the UI layer, which must happen before a dialog
// is opened by id. The ids are the link to the dialog code, which sets and reads controls by
// number, so renumbering a row here means changing that code too. Captions 662 and 659 share one
// rectangle and would overprint if both were visible.
const ui_control_def kMain[] = {
    {UI_CHOOSER_FILES, UI_CTL_FILES, 10, 10, 420, 300, ""},
    // Information panel, right of the file list (whose frame GTK draws wider than asked).
    {131, UI_CTL_LABEL, 482, 12, 136, 20, "Name:"},
    {138, UI_CTL_LABEL, 622, 12, 234, 20, ""},
    {133, UI_CTL_LABEL, 482, 36, 136, 20, "Type:"},
    {134, UI_CTL_LABEL, 622, 36, 234, 20, ""},
    {405, UI_CTL_LABEL, 482, 60, 136, 20, "Shape Files:"},
    {407, UI_CTL_LABEL, 622, 60, 136, 20, ""},
    {130, UI_CTL_LABEL, 482, 84, 136, 20, "No. of Shapes:"},
    {132, UI_CTL_LABEL, 622, 84, 136, 20, ""},
    {662, UI_CTL_LABEL, 482, 108, 136, 20, "File Size:"},
    {659, UI_CTL_LABEL, 482, 108, 136, 20, "Size (above/below):"},
    {103, UI_CTL_LABEL, 622, 108, 150, 20, ""},
    {660, UI_CTL_LABEL, 482, 132, 136, 20, "Horiz / Vert Mode:"},
    {661, UI_CTL_LABEL, 622, 132, 150, 20, ""},
    {135, UI_CTL_LABEL, 482, 156, 136, 20, "Ascii Codes:"},
    {139, UI_CTL_LIST, 622, 156, 150, 100, ""},
    {663, UI_CTL_BUTTON, 775, 156, 80, 26, "List"},
    {597, UI_CTL_LABEL, 482, 264, 374, 20, ""},
    {598, UI_CTL_LABEL, 482, 286, 374, 20, ""},
    // Mode.
    {1904, UI_CTL_GROUP, 10, 318, 340, 60, ""},
    {1901, UI_CTL_LABEL, 22, 342, 50, 20, "Mode:"},
    {GW_ID_MODE, UI_CTL_COMBO, 80, 336, 260, 30, ""},
    // Shape range.
    {GW_ID_RANGE_GROUP, UI_CTL_GROUP, 360, 318, 194, 60, ""},
    {GW_ID_SUB_RANGE, UI_CTL_CHECK, 370, 326, 120, 22, "Sub-range"},
    {GW_ID_RANGE_START_LABEL, UI_CTL_LABEL, 370, 352, 40, 20, "Start"},
    {GW_ID_RANGE_START, UI_CTL_EDIT, 410, 348, 50, 26, ""},
    {GW_ID_RANGE_END_LABEL, UI_CTL_LABEL, 465, 352, 35, 20, "End"},
    {GW_ID_RANGE_END, UI_CTL_EDIT, 496, 348, 50, 26, ""},
    // Replace options.
    {GW_ID_REPLACE_SHAPES, UI_CTL_RADIO, 566, 318, 284, 20, "&Replace Shapes only"},
    {GW_ID_REPLACE_ALL, UI_CTL_RADIO, 566, 338, 284, 20, "Replace &Text and Shapes"},
    {GW_ID_ASK_REPLACE, UI_CTL_CHECK, 566, 358, 284, 20, "As&k before Shape/Font replacement."},
    // Run buttons.
    {GW_ID_SAVE, UI_CTL_BUTTON, 10, 388, 220, 30, "Save"},
    {GW_ID_SAVE_AS, UI_CTL_BUTTON, 240, 388, 110, 30, "Save As..."},
    {GW_ID_VIEW, UI_CTL_BUTTON, 360, 388, 220, 30, "View"},
    {GW_ID_RELEASE_LABEL, UI_CTL_LABEL, 590, 394, 100, 20, ""},
    {GW_ID_MINIMISE, UI_CTL_PICTURE, 700, 388, 30, 30, "Minimise"},
    {GW_ID_HELP, UI_CTL_PICTURE, 740, 388, 30, 30, "Help"},
    {GW_ID_ABOUT, UI_CTL_PICTURE, 780, 388, 30, 30, "About"},
    {GW_ID_SETTINGS, UI_CTL_PICTURE, 820, 388, 30, 30, "Settings"},
    // Message panel.
    {141, UI_CTL_MULTILINE, 10, 426, 840, 160, ""},
};

// The plain numbers repeat the enum in settings_dialog.cpp: 979 there is kDxf and 410 is
// kDecimals. A mismatch would not stop the build; the control would just stop responding or stay
// unfilled. The limits quoted in the captions, such as 0-16 for the decimal places, are enforced
// by that file's ok function, so caption and check must change together. Rows 124 and 125 are
// enabled only while radio 419 is chosen.
const ui_control_def kSettings[] = {
    {979, UI_CTL_RADIO, 15, 12, 70, 22, "DXF"},
    {980, UI_CTL_RADIO, 90, 12, 70, 22, "DWG"},
    {2595, UI_CTL_LABEL, 180, 16, 136, 20, "AutoCAD Release:"},
    {2594, UI_CTL_COMBO, 300, 8, 240, 30, ""},
    {411, UI_CTL_LABEL, 15, 48, 200, 20, "DXF Decimal Places (0-16):"},
    {410, UI_CTL_EDIT, 220, 44, 60, 26, ""},
    {540, UI_CTL_CHECK, 15, 78, 690, 22,
     "Keep originating format for 'Replace SHX in DXF/DWG'  (Otherwise use settings above.)"},
    {530, UI_CTL_CHECK, 15, 102, 690, 22, "Output complete character set for each font in the DXF."},
    {474, UI_CTL_LABEL, 35, 124, 670, 20, "(Large fonts make large DXF files.)"},
    {418, UI_CTL_GROUP, 10, 148, 700, 104, "DXF Arcs output format"},
    {417, UI_CTL_RADIO, 22, 168, 250, 22, "POLYLINE ARC entities"},
    {413, UI_CTL_RADIO, 22, 192, 250, 22, "ARC entities."},
    {419, UI_CTL_RADIO, 22, 216, 280, 22, "Decompose into straight line segments"},
    {125, UI_CTL_LABEL, 330, 220, 200, 20, "Segments per 180 degrees:"},
    {124, UI_CTL_EDIT, 540, 214, 60, 26, ""},
    {702, UI_CTL_CHECK, 15, 260, 690, 22, "Output LINE entities in preference to POLYLINE/LWPOLYLINE entities"},
    {539, UI_CTL_CHECK, 15, 284, 690, 22,
     "Attach the definition of the source Text to the exploded text Block as ATTRIB data"},
    {527, UI_CTL_CHECK, 15, 308, 690, 22, "Comment source output (SHX --> SHP)"},
    {541, UI_CTL_CHECK, 15, 332, 690, 22,
     "Shx --> Dxf/Dwg result is exploded (otherwise each character or text string is a Block)"},
    {532, UI_CTL_CHECK, 15, 356, 690, 22, "Output headers only for Explode SHP --> DAT"},
    {545, UI_CTL_CHECK, 15, 380, 690, 22,
     "Convert 'AutoCAD-Bigfont' shx font to 'AutoCAD-unifont 1.0' source (via decompile.)"},
    {105, UI_CTL_BUTTON, 510, 412, 90, 30, "OK"},
    {106, UI_CTL_BUTTON, 610, 412, 90, 30, "Cancel"},
};

// The first two labels start empty, so their text has to be set when the box opens. OK uses the UI
// layer's own UI_IDOK, while the other buttons have ids of their own that the dialog's procedure
// must recognise.
const ui_control_def kAbout[] = {
    {881, UI_CTL_LABEL, 20, 20, 380, 22, ""},
    {882, UI_CTL_LABEL, 20, 46, 380, 22, ""},
    {2103, UI_CTL_BUTTON, 20, 80, 380, 26, "Home page"},
    {2105, UI_CTL_BUTTON, 20, 110, 380, 26, "Support"},
    {2104, UI_CTL_BUTTON, 20, 140, 380, 26, "Mail"},
    {1015, UI_CTL_BUTTON, 120, 180, 90, 30, "Help"},
    {UI_IDOK, UI_CTL_BUTTON, 220, 180, 90, 30, "OK"},
};

// Works only on a true array; given a pointer, it would divide the pointer's size by the element's
// and yield a wrong count.
#define COUNT(a) int(sizeof(a) / sizeof((a)[0]))
// The sizes are client pixels and must cover the furthest control. In the main window the message
// panel ends at 10 + 840 = 850 across and 426 + 160 = 586 down, which leaves a 10 pixel margin
// inside 860 by 596. Moving or growing an edge control means checking these numbers.
const ui_template kTemplates[] = {
    {GW_IDD_COMDLG33, "Glyphforge", 860, 596, kMain, COUNT(kMain)},
    {GW_IDD_SETTINGS, "Global Settings", 720, 452, kSettings, COUNT(kSettings)},
    {GW_IDD_ABOUTBOX, "About Glyphforge", 420, 222, kAbout, COUNT(kAbout)},
};

}  // namespace

void register_dialog_templates(void)
{
  // Passes the address of each record, not a temporary, which is why the loop variable is a
  // reference and the table has static storage.
  for (const ui_template& t : kTemplates) ui_register_template(&t);
}
