// The program's icon: a pen-stroke letter on a dark blue tile, drawn once at start-up.
#pragma once

#define GW_ICON_SIZE 32

// RGBA pixels, GW_ICON_SIZE by GW_ICON_SIZE, row by row from the top (drawn on first use).
const unsigned char* program_icon_pixels(void);
