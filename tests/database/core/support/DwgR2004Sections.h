// For the tests: the header section of a 2004-format drawing (AC1018), found through the
// encrypted file header, the page map and the section map, and decompressed.
#pragma once
#include <string>

// The bytes of the "AcDb:Header" section (sentinel and size included); empty when the
// file is not laid out as expected.
std::string dwgR2004HeaderSection(const std::string& file);
