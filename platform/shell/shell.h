// Starting programs and opening documents with their viewer, without a shell: every program
// gets an argument vector, so blanks or quotes in a name cannot change the command.
#pragma once

// Starts the program with the arguments (argv[0] is the program). Not waited for. Returns the
// process id (> 0), or 0 when it could not be started.
int shell_spawn(const char* const* argv);

// Opens the document with the desktop's associated viewer (xdg-open). Returns 33 when the
// viewer was started, 2 when the document does not exist, 31 when no viewer is available.
int shell_open_document(const char* document);

// Path of an executable found on PATH (or the name itself when it holds a slash and exists);
// 1 and the path in out, else 0.
int shell_find_program(const char* name, char* out, int capacity);
