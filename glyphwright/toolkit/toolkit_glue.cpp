// Toolkit lifetime and glue of the application.
#include "glyphwright/toolkit/toolkit_glue.h"

#include <cstdio>
#include <cstring>
#include <new>

// Runs the toolkit and its single drawing through one shared state, and turns toolkit results into
// glue codes and messages for the hooks. start_toolkit allocates the work records and initialises
// the toolkit; new_glyph_drawing calls it on demand, then keeps the model-space list and the
// handle of layer "0" beside the drawing. Entities are filled in the shared work records, given a
// handle and added to a list, and a failure is reported before its code is returned. stop_toolkit
// undoes all this in reverse, drawing first. toolkit_glue_init has to come before everything else,
// because it clears the state.
toolkit_glue_state g_glue;

namespace {

void show_panel(const char* text)
{
  if (g_glue.hooks.panel) g_glue.hooks.panel(text);
}

void show_trace(const char* text)
{
  if (g_glue.tracing && g_glue.hooks.trace) g_glue.hooks.trace(text);
}

void show_error_box(int id, const char* text)
{
  if (g_glue.hooks.error_box) g_glue.hooks.error_box(id, text);
}

// Ends the program through the application's hook. Without one the failure goes back to the
// toolkit and from there to the caller: this layer never ends the process itself.
void end_program(int code)
{
  if (g_glue.hooks.exit_program) g_glue.hooks.exit_program(code);
}

void free_work_records(void)
{
  // Deleting null does nothing, so this also cleans up a partly allocated set; clearing the
  // pointers allows a second call.
  delete g_glue.header_copy;
  delete g_glue.read_header;
  delete g_glue.read_body;
  delete g_glue.block_work;
  delete g_glue.write_header;
  delete g_glue.write_body;
  g_glue.header_copy = nullptr;
  g_glue.read_header = nullptr;
  g_glue.read_body = nullptr;
  g_glue.block_work = nullptr;
  g_glue.write_header = nullptr;
  g_glue.write_body = nullptr;
}

int allocate_work_records(void)
{
  g_glue.header_copy = new (std::nothrow) header_record();
  g_glue.read_header = new (std::nothrow) entity_header();
  g_glue.read_body = new (std::nothrow) entity_body();
  g_glue.block_work = new (std::nothrow) block_record();
  g_glue.write_header = new (std::nothrow) entity_header();
  g_glue.write_body = new (std::nothrow) entity_body();
  // All or nothing: one failed allocation releases the other records, so no caller meets a partial
  // set.
  if (g_glue.header_copy && g_glue.read_header && g_glue.read_body && g_glue.block_work && g_glue.write_header &&
      g_glue.write_body)
    return 1;
  free_work_records();
  return 0;
}

void quiet_progress(int) {}
void quiet_warning(int) {}

}  // namespace

void toolkit_glue_init(void)
{
  // This clears the hooks and init_folder as well, so the application sets them afterwards. On a
  // started toolkit it would lose the drawing and the work records.
  std::memset(static_cast<void*>(&g_glue), 0, sizeof g_glue);
  g_glue.ver_dxf = 4;
}

void toolkit_glue_reset(void) { close_drawing(); }

void toolkit_glue_free(void) { stop_toolkit(); }

int start_toolkit(void)
{
  if (g_glue.initialised) return 0;
  if (!allocate_work_records()) {
    show_error_box(28, "Error: Unable to Allocate Memory");
    return GLUE_ERR_NO_MEMORY;
  }
  char path[300];
  if (g_glue.init_folder[0])
    std::snprintf(path, sizeof path, "%s/adinit26.dat", g_glue.init_folder);
  else
    std::snprintf(path, sizeof path, "adinit26.dat");
  int32_t error = 0;
  // Installed before toolkit_init so that an error during initialisation already reaches it.
  set_error_callback(critical_error_callback);
  if (!toolkit_init(path, &error)) {
    show_error_box(139,
                   "Unable to initialise DXF/DWG translation module.\nTry re-installing the software, otherwise "
                   "contact Brenwick Technical Support.");
    // The code, then what it means and the data file it concerns, on a line of its own.
    char line[400];
    std::snprintf(line, sizeof line, "\r\nError number %d: %s (%s)\n", int(error), toolkit_error_text(error), path);
    show_panel(line);
    char trace[160];
    std::snprintf(trace, sizeof trace, "initerror==%s\n", toolkit_error_text(error));
    show_trace(trace);
    // Freed here because stop_toolkit returns at once while initialised is still 0.
    free_work_records();
    return GLUE_ERR_INIT;
  }
  set_error_callback(critical_error_callback);
  set_warning_callback(quiet_warning);
  g_glue.initialised = 1;
  return 0;
}

void stop_toolkit(void)
{
  if (!g_glue.initialised) return;
  // The drawing goes first, while the toolkit that made it is still running.
  close_drawing();
  toolkit_term();
  free_work_records();
  g_glue.initialised = 0;
}

int new_glyph_drawing(void)
{
  if (start_toolkit() != 0) return GLUE_ERR_NO_MEMORY;
  // A drawing that is already open is kept and counts as success; close_drawing is needed first to
  // get an empty one.
  if (g_glue.dwghandle) return 0;
  g_tk.use_extra_classes = 0;
  // The default setting 4 gives release 6, as does any value up to 6; anything higher gives 7.
  int16_t release = g_glue.ver_dxf <= 6 ? 6 : 7;
  g_glue.dwghandle = create_drawing(nullptr, nullptr, 0, release);
  if (!g_glue.dwghandle) {
    show_panel("Virtual memory error");
    // Reported before the stop, while the toolkit's last error can still be read.
    report_toolkit_error(2);
    stop_toolkit();
    return GLUE_ERR_NEW_DRAWING;
  }
  block_record* ms = find_block_by_name(g_glue.dwghandle, "*MODEL_SPACE");
  // The list lives inside the drawing's block record, so this pointer is valid no longer than the
  // drawing; close_drawing clears both.
  g_glue.model_list = ms ? &ms->entities : nullptr;
  layer_record* l0 = find_layer_by_name(g_glue.dwghandle, "0");
  g_glue.layer0 = l0 ? l0->base.handle : 0;
  set_progress_callback(quiet_progress);
  return 0;
}

void close_drawing(void)
{
  if (g_glue.dwghandle) free_drawing(g_glue.dwghandle);
  g_glue.dwghandle = nullptr;
  g_glue.model_list = nullptr;
  g_glue.layer0 = 0;
}

void report_toolkit_error(int code)
{
  // The number is read once, before any hook runs, so the panel and the trace name the same error.
  int32_t number = toolkit_last_error();
  char line[300];
  std::snprintf(line, sizeof line, "Error is %d: %s\n", int(number), toolkit_error_text(number));
  show_panel("\r\n");
  if (g_glue.tracing) {
    char c[32];
    std::snprintf(c, sizeof c, "%d ", code);
    show_panel(c);
  }
  show_panel(toolkit_error_text(number));
  // The message ends its line, so that what the panel shows next starts a line of its own.
  show_panel("\n");
  show_trace(line);
}

// Answers 0 when the user chose to retry a read, 2 to give up and 1 for kinds not handled here.
// Where exit_program is not installed, end_program returns and the 2 carries the failure back.
int critical_error_callback(int kind)
{
  char text[300];
  switch (kind) {
    case 1:
      if (g_glue.hooks.ask_retry && g_glue.hooks.ask_retry(86, "File read error: Retry?")) return 0;
      end_program(1);
      return 2;
    case 3:
      // A failed write is given up: the save fails, removes its temporary file and the caller
      // reports the reason.
      return 2;
    case 2:
    case 6: {
      int32_t n = toolkit_last_error();
      std::snprintf(text, sizeof text, "Critical error %d, AD error %d (%s), terminating", kind, int(n),
                    toolkit_error_text(n));
      show_error_box(136, text);
      end_program(3);
      return 2;
    }
    default:
      return 1;
  }
}

int add_entity_or_report(std::vector<entity_record>* list, int code, const entity_header* h, const entity_body* b)
{
  // A missing drawing takes the same path as a refused entity. The toolkit's 1 for success becomes
  // the glue's 0.
  if (!g_glue.dwghandle || !entity_list_add(g_glue.dwghandle, list, h, b)) {
    report_toolkit_error(code);
    return GLUE_ERR_ADD_ENTITY;
  }
  return 0;
}

int write_endblk(std::vector<entity_record>* list)
{
  if (!g_glue.dwghandle || !g_glue.write_header) return GLUE_ERR_ADD_ENTITY;
  entity_header* h = g_glue.write_header;
  entity_body* b = g_glue.write_body;
  // The type is set first because init_entity learns it only through h. The handle is drawn after
  // the initialisation, which therefore cannot overwrite it. Whatever the shared write records
  // held before is lost.
  h->type = ET_ENDBLK;
  init_entity(g_glue.dwghandle, h, b);
  next_entity_handle(&h->handle);
  return add_entity_or_report(list, GLUE_ERR_ENDBLK, h, b);
}

int next_entity_handle(tk_handle* out)
{
  if (!g_glue.dwghandle) return GLUE_ERR_FAILED_HANDLE;
  return allocate_handle(g_glue.dwghandle, out) ? 0 : GLUE_ERR_FAILED_HANDLE;
}

int set_codepage_1252(void)
{
  if (!g_glue.dwghandle || !g_glue.header_copy) return GLUE_ERR_FAILED_HANDLE;
  // The whole header is fetched first, so that putting it back changes only the code page.
  get_header_copy(g_glue.dwghandle, g_glue.header_copy);
  g_glue.header_copy->DWGCODEPAGE = 30;
  put_header_copy(g_glue.dwghandle, g_glue.header_copy);
  return 0;
}

void fatal_disk_error(void)
{
  // The caller fills g_glue.message beforehand. With no exit hook this returns, leaving the
  // toolkit stopped and the drawing closed.
  show_error_box(143, g_glue.message);
  stop_toolkit();
  end_program(1);
}
