// The desktop backend of the user-interface seam, on wxWidgets: modal dialogs and choosers
// are real windows built from their registered templates, message boxes are real boxes. The
// seam's control model stays the one truth; the windows mirror it.
//
// Scripted input: when the environment variable UI_WX_SCRIPT names a file, every modal window
// runs its lines, one every 200 ms, as synthetic events of its own widgets (message boxes then
// take their default answer and are written to standard error):
//   filter N         the chooser's file type N (counted from 1) is chosen
//   select PATH      the chooser's file list selects PATH
//   click ID         the button (or picture button) ID is clicked
//   choose ID N      the drop-down list ID selects entry N
//   check ID         the check box or radio button ID is clicked
//   text ID TEXT     the edit box ID is given TEXT
//   waitfor ID       waits (at most 60 s) until control ID is enabled
//   shot FILE        writes a PNG of the window's client area
//   labels FILE      writes every button, check box, radio button and label with its place
//   listing FILE     writes the names the chooser's file list shows, one a line
//   icon FILE        writes a PNG of the icon the window shows (the program's, see ui.h)
//   close            closes the window
// A line that fails, or a script that ends while a window is open, ends the program with
// status 3; the line and the steps before it are written to standard error.
#pragma once

// Starts wxWidgets and installs the backend. 0, or -1 (headless stays) when no display can
// be opened; the reason then goes to standard error.
int ui_wx_start(int argc, char** argv);
void ui_wx_stop(void);
