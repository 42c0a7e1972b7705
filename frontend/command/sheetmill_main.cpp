// sheetmill INPUT OUTPUT [SWITCH ...]: runs one conversion through libmillcore.so, which
// it loads from its own folder by name. The library prints each file's line and the
// summary; this program adds the failure code and sets the exit status (see
// sheetmill_help.h). "--help" and a run without arguments print the help.
#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "frontend/command/sheetmill_help.h"
#include "platform/fs/fs.h"

namespace
{
typedef int (*ExecFunc)(const char*, int);

void printHelp()
{
  std::fputs(sheetmill_help_head(), stdout);
  for (const SheetmillSwitchHelp* row = sheetmill_switch_help(); row->name; ++row)
    std::fprintf(stdout, "  %-17s %s\n", row->form, row->text);
  std::fputs(sheetmill_help_tail(), stdout);
}

// The library splits one command line at blanks outside double quotes: an argument that
// holds a double quote would come apart into other arguments (a file name could bring its
// own switches), so it is refused. Returns the index of the first one, or 0.
int argumentWithQuote(int argc, char** argv)
{
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).find('"') != std::string::npos) return i;
  return 0;
}

// Input and output go in double quotes, as the conversion's callers write them; other
// arguments only when they hold a blank. No argument holds a double quote.
std::string joinArguments(int argc, char** argv)
{
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    bool quote = i <= 2 || argument.find_first_of(" \t") != std::string::npos;
    line += ' ';
    line += quote ? "\"" + argument + "\"" : argument;
  }
  return line;
}
}  // namespace

int main(int argc, char** argv)
{
  // One conversion and then the end of the process: large blocks come from the heap and stay
  // there instead of being mapped and unmapped one by one (each unmap costs a page-table flush).
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    printHelp();
    return kSheetmillExitConverted;
  }
  if (argc < 2) {
    printHelp();
    return kSheetmillExitUsage;
  }
  if (int bad = argumentWithQuote(argc, argv)) {
    std::fprintf(stdout,
                 "sheetmill: the argument %s holds a double quote, which the command line cannot carry: "
                 "nothing is converted (rename the file)\n",
                 argv[bad]);
    return kSheetmillExitUsage;
  }
  char self[4096];
  if (fs_module_path(self, sizeof self) != 0) {
    std::fprintf(stdout, "sheetmill: cannot find its own folder\n");
    return kSheetmillExitFailed;
  }
  std::string library = self;
  library = library.substr(0, library.rfind('/') + 1) + "libmillcore.so";
  // The library is linked to stay mapped once loaded (see its build), so its caches live to exit.
  // Calls are bound on first use: a run binds only what it calls, not every call of the library
  // and of the libraries it needs (its Release link refuses undefined symbols).
  void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
  ExecFunc exec = handle ? reinterpret_cast<ExecFunc>(dlsym(handle, "exec_sheetmill")) : nullptr;
  if (!exec) {
    std::fprintf(stdout, "sheetmill: failed with code -2 (%s cannot be loaded: %s)\n", library.c_str(), dlerror());
    if (handle) dlclose(handle);
    return kSheetmillExitFailed;
  }
  std::string line = joinArguments(argc, argv);
  int result = exec(line.c_str(), 0);
  std::fflush(stdout);
  dlclose(handle);
  if (result == 0) return kSheetmillExitConverted;
  if (result > 0) {
    if (result == kSheetmillResultRecordsLeftOut)
      std::fprintf(stdout, "sheetmill: converted, but what the lines above name is left out (code %d)\n", result);
    else
      std::fprintf(stdout, "sheetmill: converted, but a drawing was repaired by recovery (code %d)\n", result);
    return kSheetmillExitRepaired;
  }
  if (result == kSheetmillSwitchRefused) {
    std::fprintf(stdout, "sheetmill: the command line is refused (code %d): nothing is converted\n", result);
    return kSheetmillExitUsage;
  }
  std::fprintf(stdout, "sheetmill: failed with code %d\n", result);
  return kSheetmillExitFailed;
}
