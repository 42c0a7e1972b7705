/* A stand-in for libmillcore.so, built only for the bridge's tests. exec_sheetmill appends
   "<calls since load>|<command line>|<reserved>" to the file named by GW_STANDIN_RECORD and
   returns the number in GW_STANDIN_RESULT (default 1). With GW_STANDIN_COPY naming a file, it
   copies that file to the command line's output, as a conversion would. Built once with every export and once
   without each of them (STANDIN_NO_EXEC, STANDIN_NO_INIT, STANDIN_NO_VERS). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define STANDIN_EXPORT __attribute__((visibility("default")))

#ifndef STANDIN_NO_EXEC
static int s_calls; /* starts again at 0 whenever the library is loaded afresh */
#endif

static void record(const char* text)
{
  const char* path = getenv("GW_STANDIN_RECORD");
  FILE* f = path ? fopen(path, "a") : NULL;
  if (!f) return;
  fputs(text, f);
  fclose(f);
}

#ifndef STANDIN_NO_EXEC
/* Copies the file named by GW_STANDIN_COPY to the second quoted path of the command line. */
static void write_output(const char* command_line)
{
  const char* from = getenv("GW_STANDIN_COPY");
  const char* q = command_line;
  char path[1024];
  size_t n;
  FILE *in, *out;
  int c, i;
  if (!from || !q) return;
  for (i = 0; i < 3 && q; ++i) {
    q = strchr(q, '"');
    if (q) ++q;
  }
  if (!q || !strchr(q, '"')) return;
  n = (size_t)(strchr(q, '"') - q);
  if (n >= sizeof path) return;
  memcpy(path, q, n);
  path[n] = 0;
  in = fopen(from, "rb");
  out = in ? fopen(path, "wb") : NULL;
  while (out && (c = fgetc(in)) != EOF) fputc(c, out);
  if (out) fclose(out);
  if (in) fclose(in);
}

STANDIN_EXPORT int exec_sheetmill(const char* command_line, int reserved)
{
  char line[1024];
  const char* result = getenv("GW_STANDIN_RESULT");
  snprintf(line, sizeof line, "%d|%s|%d\n", ++s_calls, command_line ? command_line : "(null)", reserved);
  record(line);
  write_output(command_line);
  return result ? atoi(result) : 1;
}
#endif

#ifndef STANDIN_NO_INIT
STANDIN_EXPORT int init_sheetmill(int mode, const char* folder)
{
  (void)mode;
  (void)folder;
  record("init called\n");
  return 0;
}
#endif

#ifndef STANDIN_NO_VERS
STANDIN_EXPORT void vers_sheetmill(char* buffer)
{
  /* Appends, so that a buffer that was not zero-filled shows. */
  strcat(buffer, "Stand-in 1.0");
}
#endif
