// The frame system variables: IMAGEFRAME kept as the raster variables' frame setting, FRAME,
// PDFFRAME, XCLIPFRAME, DWFFRAME and DGNFRAME in the header, OLEFRAME in the variable
// dictionary (absent meaning 2). FRAME sets the first five at once; setting one of them alone
// leaves FRAME at 3 (mixed). Values above 2 (negative ones included) raise
// OdError_InvalidSysvarValue with the limits 0 and 2 after the change was announced.
#pragma once

class OdDbDatabase;
class OdRxDictionary;
class OdResBuf;

// The raster frame setting shown as IMAGEFRAME (0 or -1: 0; 1 or 2: 1; 3: 2; else, and with no
// raster variables, 1), and the setting stored for a shown value given the current setting.
short odDbImageFrameShown(bool present, short setting);
short odDbImageFrameStored(short shown, short current);

// The apply step of OLEFRAME: 2 removes the dictionary variable, any other value is stored.
void odDbApplyOleFrame(const OdResBuf* value, OdDbDatabase* database);

// Registers IMAGEFRAME, FRAME, PDFFRAME, XCLIPFRAME, DWFFRAME, DGNFRAME and OLEFRAME.
void odDbRegisterFrameSysVars(OdRxDictionary* dictionary);
