// Template ids of Glyphwright's dialogs, as the UI seam knows them.
#pragma once

#define GW_IDD_ABOUTBOX 100   // "IDD_ABOUTBOX", 328 by 214 dialog units
#define GW_IDD_SETTINGS 101   // "IDD_SETTINGS"
#define GW_IDD_CONFIRM 102    // "IDD_CONFIRM"
#define GW_IDD_BAD_GLYPH 103  // "IDD_BAD_GLYPH"
#define GW_IDD_COMDLG33 104   // "IDD_COMDLG33", the main dialog's panel
#define GW_IDD_UNRESOLVED 399 // dialog 399 of the replace mode
