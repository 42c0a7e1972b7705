// The names of the drawing units by their insertion-unit code, and a narrow string reversed in
// place.
#pragma once

// "" for 0, "Inches" for 1 ... "Parsecs" for 20; "" for 21 and above.
const char* unitNameByIndex(unsigned index);
// Reverses the characters before the terminator; returns the same pointer (null stays null).
char* reverseStringInPlace(char* text);
