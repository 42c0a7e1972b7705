// Result and exit codes of Glyphwright. Functions return GW_OK (0) on success, a negative
// code on failure, or GW_SKIPPED (1) for a step the user cancelled or that was skipped.
// Each topic keeps its codes in its own block; add new blocks below, never renumber.
#pragma once

// General.
#define GW_OK 0                 // success
#define GW_SKIPPED 1            // cancelled by the user or skipped
#define GW_ERR_FAILED (-1)      // general failure of a step
#define GW_ERR_NO_LIBRARY (-2)  // the conversion library or one of its exports is missing

// Utility library.
#define GW_ERR_PATH_TOO_LONG (-3)   // a composed path would not fit its 260-character buffer
#define GW_ERR_NO_USER_FOLDER (-4)  // the per-user settings folder could not be found or made
#define GW_ERR_TARGET_EXISTS (-777) // a copy refused because the target file exists

// Process exit codes.
#define GW_EXIT_NORMAL 777       // a normal run; a shell sees it modulo 256 (9)
#define GW_EXIT_XRUN 1           // started with "/XRUN": ends at once
#define GW_EXIT_OWNER_CLOSED 0   // the owner window was destroyed
#define GW_EXIT_TOOLKIT_1 1      // unrecoverable toolkit failures end with 1, 2 or 3
#define GW_EXIT_TOOLKIT_2 2
#define GW_EXIT_TOOLKIT_3 3

// Buffer size of every path text of the program (characters, terminator included).
#define GW_MAX_PATH 260

// Shape-font engine.
#define GW_ERR_OPEN_INPUT (-40)     // the input file cannot be opened or read
#define GW_ERR_WRITE_OUTPUT (-41)   // the output file cannot be written
#define GW_ERR_SHX_HEADER (-42)     // no header line, or one longer than 32 characters
#define GW_ERR_SHX_CORRUPT (-43)    // an SHX index or definition points past the data or is malformed
#define GW_ERR_SHX_REFUSED (-44)    // a file that starts with the bytes 00 00 27 0A
#define GW_ERR_SHP_SYNTAX (-45)     // shape source that does not compile (the message names the line)
#define GW_ERR_NO_SLOT (-46)        // the font table has no free slot, or the slot number is bad
#define GW_ERR_CONVERSION (-47)     // a decompiler option cannot express the font in the asked form
