// The front end's release probes: the release of a DWG or DXF file as a small code
// (0 R2.5, 1 R2.6, 2 R9, 3 R10, 4 R12, 5 R13, 6 R14, 7 R2000, 8 R2004, 9 R2007, 10 R2010),
// as the drawing report shows it. These are not the kit's release codes.
#pragma once

// The code of a six-character version string ("AC1015" 7); 4 for any other string.
int release_code_of_version_string(const char* version);
// The first six bytes of the file as the version string; "AC1018" when the file does not
// open (after printing why).
int get_dwg_version(const char* fileName);
// -1 for a DWG file ("AC" first), 8 for binary DXF; else the "$ACADVER" of the header, or
// "AC1018" when there is none or the file does not open (after printing why).
int get_dxf_version(const char* fileName);
// The release text of a code: "2.5", "2.6", "9", "10", "12", "13", "14", "2004", "2007",
// "2010", and "2000" for any other code. out holds at least 8 bytes.
void release_text_of_version(int code, char* out);
// The version string of a drawing file ("AC1027"): the first six bytes of a DWG, the
// "$ACADVER" of a text or binary DXF header. 0, or -1 when none is found (out is then "").
// out holds at least 7 bytes.
int get_version_string(const char* fileName, char* out);
