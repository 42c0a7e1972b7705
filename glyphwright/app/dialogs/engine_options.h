// The settings that the engine's modes read, handed over before each run (by the main dialog
// and by the window-less driver).
#pragma once

// Copies the decompiler and convert options, the mode and the drawing format into the
// engine's run state.
void copy_settings_to_engine(void);
