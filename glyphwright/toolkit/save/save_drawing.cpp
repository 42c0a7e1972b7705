// The toolkit's save operation: a DXF or DWG file of any release, written beside the
// target and renamed onto it only when complete, so a failed save never damages an old file.
#include <cerrno>
#include "platform/fs/fs_replace.h"
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/save/dwg_r12/r12_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/r13_save.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

int save_drawing(tk_drawing* d, const char* path, int dxf, int16_t file_version, int unused1, int16_t decimals,
                 int dxf_again, int unused2)
{
  (void)unused1;
  (void)unused2;
  (void)dxf_again;
  if (!g_tk.initialised) return tk_fail(TKE_NOT_INITIALISED);
  if (!d || !path || !*path) return tk_fail(TKE_OUT_OF_RANGE);
  if (file_version < 0 || file_version > 7) return tk_fail(TKE_BAD_RELEASE);
  if (decimals < 0 || decimals > 16) return tk_fail(TKE_OUT_OF_RANGE);
  g_tk.sys_error = 0;
  char temp[4096];  // a fresh name beside the target, created exclusively by save_target_create
  if (fs_replace_temp_name(path, temp, sizeof temp) != 0) {
    g_tk.sys_error = errno;
    return tk_fail(TKE_OPEN_FAILED);
  }
  uint8_t kind = !dxf ? OUT_DWG : dxf == 2 ? OUT_BINARY_DXF : OUT_TEXT_DXF;
  save_target* t = save_target_create(temp, file_version, kind);
  if (!t) return 0;
  *t->header = d->header;
  if (t->header->HANDSEED < d->handle_seed) t->header->HANDSEED = d->handle_seed;
  save_target_set_release(t, file_version, t->header);
  d->save_version = file_version;
  tk_report_progress(0);
  errno = 0;
  int ok = !dxf ? (file_version <= 4 ? r12_save_driver(d, t) : r13_save_driver(d, t))
           : file_version <= 4 ? dxf_save_r12(d, t, 0, 0, decimals, 1) : dxf_save_r13(d, t, 0, decimals, 1);
  int32_t error = g_tk.error;
  // A write that failed inside a seek or flush of the writers leaves its reason in errno only.
  if (!ok && error == TKE_DISK_FULL && !g_tk.sys_error) g_tk.sys_error = errno;
  if (!save_target_close(t) && ok) {
    ok = 0;
    error = TKE_DISK_FULL;
  }
  save_target_free(t);
  if (!ok) {
    fs_replace_abandon(-1, temp);
    return tk_fail(error ? error : TKE_DISK_FULL);
  }
  // Flushed to the disk, then renamed over the target (the temporary is removed on failure).
  if (fs_replace_commit(-1, temp, path, 0) != 0) {
    g_tk.sys_error = errno;
    return tk_fail(TKE_RENAME_FAILED);
  }
  tk_report_progress(100);
  return 1;
}
