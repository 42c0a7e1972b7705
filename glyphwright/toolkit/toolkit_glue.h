// The application's layer over the drawing toolkit: work records, start and stop,
// the glyph drawing, error reports and the critical-error callback. At most one
// drawing is open. User-interface output goes through the hooks the application
// installs, so this layer needs nothing but the toolkit.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/toolkit.h"

// Results of the glue (0 is success).
#define GLUE_ERR_NO_MEMORY (-1)     // work records could not be allocated
#define GLUE_ERR_INIT (-2)          // the toolkit refused to initialise
#define GLUE_ERR_NEW_DRAWING (-17)  // the glyph drawing could not be created
#define GLUE_ERR_ADD_ENTITY (-18)   // an entity could not be added (reported)
#define GLUE_ERR_FAILED_HANDLE (-19)  // no open drawing
#define GLUE_ERR_ENDBLK 1032        // error code reported when an ENDBLK cannot be written

// What the glue asks of the application; any hook may be null.
struct toolkit_glue_hooks {
  void (*error_box)(int string_id, const char* text);  // error message box
  int (*ask_retry)(int string_id, const char* text);   // Yes/No box, No by default: 1 for Yes
  void (*panel)(const char* text);                     // message panel
  void (*trace)(const char* text);                     // trace file (only while tracing)
  void (*exit_program)(int code);                      // ends the program (null: failures return)
};

struct toolkit_glue_state {
  int initialised;                          // 1 while the toolkit is started
  tk_drawing* dwghandle;                    // the open drawing, null for none
  std::vector<entity_record>* model_list;   // model-space entity list of a new drawing
  tk_handle layer0;                         // handle of layer "0" of the open drawing
  header_record* header_copy;               // work record: header variables of the open drawing
  entity_header* read_header;               // work record: entity being read
  entity_body* read_body;
  block_record* block_work;                 // work record: block header
  entity_header* write_header;              // work record: entity being written
  entity_body* write_body;
  char init_folder[260];                    // folder of "adinit26.dat" (the program folder)
  int ver_dxf;                              // the "verDXF" setting (release of the glyph drawing)
  int tracing;                              // 1 while the "trace" setting is on
  toolkit_glue_hooks hooks;                 // application hooks
  char message[512];                        // shared message buffer (fatal_disk_error shows it)
};

extern toolkit_glue_state g_glue;  // defined in toolkit_glue.cpp

void toolkit_glue_init(void);   // start-up: nothing allocated, verDXF 4
void toolkit_glue_reset(void);  // after a run: closes the open drawing
void toolkit_glue_free(void);   // exit: stops the toolkit

int start_toolkit(void);
void stop_toolkit(void);
int new_glyph_drawing(void);
void close_drawing(void);
void report_toolkit_error(int code);
int critical_error_callback(int kind);
int add_entity_or_report(std::vector<entity_record>* list, int code, const entity_header* h, const entity_body* b);
int write_endblk(std::vector<entity_record>* list);
int next_entity_handle(tk_handle* out);
int set_codepage_1252(void);
void fatal_disk_error(void);
