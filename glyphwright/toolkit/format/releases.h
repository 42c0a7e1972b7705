// File version codes 0 to 7 and their release texts ("AC1002" to "AC1015").
#pragma once
#include <cstdint>

int16_t release_code_of(const char* version_text);   // -1 for a text of no known release
const char* release_text_of(int16_t file_version);   // "" outside 0 to 7
