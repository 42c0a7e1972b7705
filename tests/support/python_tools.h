// Running the Python readers that tests use as black boxes (Debian's python3-ezdxf): whether
// ezdxf is at hand, and a run of a script whose output goes to a file.
#pragma once
#include <string>
#include <vector>

// True when /usr/bin/python3 runs and imports ezdxf. Asked once per test program: starting
// Python and importing ezdxf costs about a third of a second each time.
bool mc_ezdxf_available();

// Runs "/usr/bin/python3 SCRIPT ARGS..." with its standard output and error going to OUT (and
// its standard input from INPUT when given) and returns a wait status as std::system does. A
// SCRIPT that starts with "-c " is the code that follows, as python3's own -c. The scripts run
// in one Python process kept for the test program's run, with ezdxf imported once; each run has
// a fresh namespace, sys.argv and working folder of its own. When that process cannot be
// started, or a script ends it, the script runs in a Python process of its own.
int mc_python(const std::string& script, const std::vector<std::string>& args, const std::string& out,
              const std::string& input = std::string());

// The same with what the script printed (output and errors) in TEXT: its exit code, or -1 when
// it did not end by itself.
int mc_python_text(const std::string& script, const std::vector<std::string>& args, std::string& text,
                   const std::string& input = std::string());

// ezdxf's reading and audit of a DXF file: whether it read, the audit's errors and its fixes (a
// fix is a fault ezdxf mends while it reads or audits: a sound file gets none), and the first
// messages of each ("error: ..." and "fix: ..." lines, or why the file did not read).
struct McEzdxfAudit
{
  bool read = false;
  int errors = 0, fixes = 0;
  std::string messages;
};
McEzdxfAudit mc_ezdxf_audit(const std::string& path);
