// Opening documents with a named viewer program or with the desktop's associated one.
// Programs are started with an argument vector, never through a shell.
#pragma once

struct ui_window_rec;

// The folder of the running program, put in front of a document named without a folder.
void util_set_program_folder(const char* folder);

int open_in_viewer(ui_window_rec* owner, const char* viewer, const char* document, const char* parameters);
int open_in_viewer_tracked(ui_window_rec* owner, const char* viewer, const char* document, const char* parameters,
                           int* process_out);
int open_with(ui_window_rec* owner, const char* viewer, const char* document, const char* parameters);
int start_viewer(ui_window_rec* owner, const char* program, const char* document, const char* parameters);
int start_viewer_long(ui_window_rec* owner, const char* program, const char* document, const char* parameters);
int start_viewer_tracked(ui_window_rec* owner, const char* program, const char* document, const char* parameters,
                         int* process_out);
int start_program(ui_window_rec* owner, const char* document, const char* program);
// Above 32 on success (33 when the viewer was started), 0 for an empty document, else the
// failure code after an information box.
int open_by_association(ui_window_rec* owner, const char* document, const char* parameters);
int is_own_viewer(const char* program);
// The association failure message for a code and a document (what open_by_association shows).
void association_message(int code, const char* document, char* out, int capacity);
