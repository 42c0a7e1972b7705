// The program's string table: its own texts by number.
#pragma once

// The text of a number, or null when the table does not hold it.
const char* gw_string_text(int number);
// Installs the table as the utility library's text source.
void string_table_install(void);
