// The message panel: the read-only text box (control 141) of the main dialog that every
// run reports progress into. It is a text sink first; when a dialog is bound, its control
// 141 mirrors the text.
#pragma once

#define GW_PANEL_CONTROL 141
#define GW_PANEL_MESSAGE_MAX 1024  // characters of one formatted message
#define GW_PANEL_TRIM_AT 2000      // panel_trim clears above this many writes
#define GW_PANEL_AUTO_TRIM_AT 4000 // panel_print trims first above this many writes

struct ui_window_rec;

// Appends a printf-style message (UTF-8 format and arguments); each "\n" becomes "\r\n".
// Returns the new write count.
int panel_print(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Appends UTF-16 text as it is (no formatting).
int panel_print_w(const char16_t* text);
void panel_reset(void);         // clears the conversion buffer (start of a run)
void panel_trim(void);          // clears the panel when the write count exceeds 2000
void panel_clear(void);         // empties the panel text and the counter (tests, start-up)
const char* panel_text(void);   // the panel's whole text (UTF-8, CR LF line ends)
int panel_count(void);          // writes since the panel was last cleared
// Mirrors the panel into control 141 of the given dialog (null unbinds).
void panel_bind(ui_window_rec* dialog);
