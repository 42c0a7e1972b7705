// Running the Python readers of the tests: one Python process per test program, which imports
// ezdxf once and runs each script it is sent in a fresh namespace.
#include "tests/support/python_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

// Handed to the Python process when it starts and sent again with each request, so a variable a
// test sets between two runs reaches the next script.
extern char** environ;

namespace
{
const char kPython[] = "/usr/bin/python3";

// The Python side. A request is its length in bytes on a line, then its fields separated by
// zero bytes: the script ("-c CODE" for code), the output file, the input file (empty: none),
// the working folder, the count of arguments, the arguments, then the environment as
// NAME=VALUE. The reply is the exit code on a line. A module the script imported from outside
// /usr is forgotten after the run, so that the next script finds its own.
const char kServer[] = R"PY(
import gc, os, runpy, socket, sys, traceback
try:
    import ezdxf
except ImportError:
    pass
# The collector is off while a script runs (ezdxf's documents are many small objects, and the
# collector's passes over them were a fifth of a read) and collects once after it; what stays
# (the modules imported) is set aside, so that those collections pass over the script's
# objects only.
gc.collect()
gc.freeze()
channel = socket.socket(fileno=3)
requests = channel.makefile("rb")
kept = set(sys.modules)
sys_path = list(sys.path)
while True:
    header = requests.readline()
    if not header:
        break
    payload = requests.read(int(header))
    fields = [f.decode("utf-8", "surrogateescape") for f in payload.split(b"\0")]
    script, out, source, cwd, count = fields[:5]
    count = int(count)
    args, env = fields[5:5 + count], fields[5 + count:]
    os.environ.clear()
    for pair in env:
        name, _, value = pair.partition("=")
        if name:
            os.environ[name] = value
    code = 0
    try:
        os.chdir(cwd)
        fd = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o666)
        os.dup2(fd, 1)
        os.dup2(fd, 2)
        os.close(fd)
        fd = os.open(source if source else os.devnull, os.O_RDONLY)
        os.dup2(fd, 0)
        os.close(fd)
    except OSError as exc:
        channel.sendall(b"126\n")
        continue
    sys.stdin = open(0, "r", encoding="utf-8", closefd=False)
    sys.stdout = open(1, "w", encoding="utf-8", closefd=False)
    sys.stderr = open(2, "w", encoding="utf-8", errors="backslashreplace", buffering=1, closefd=False)
    sys.path[:] = sys_path
    gc.disable()
    try:
        if script.startswith("-c "):
            sys.argv = ["-c"] + args
            sys.path[0] = ""
            exec(compile(script[3:], "<string>", "exec"), {"__name__": "__main__", "__builtins__": __builtins__})
        else:
            sys.argv = [script] + args
            sys.path[0] = os.path.dirname(os.path.abspath(script))
            runpy.run_path(script, run_name="__main__")
    except SystemExit as exc:
        if exc.code is None:
            code = 0
        elif isinstance(exc.code, int):
            code = exc.code
        else:
            print(exc.code, file=sys.stderr)
            code = 1
    except BaseException:
        traceback.print_exc()
        code = 1
    for stream in (sys.stdout, sys.stderr):
        try:
            stream.flush()
        except Exception:
            pass
    for name in list(sys.modules):
        if name not in kept:
            path = getattr(sys.modules[name], "__file__", None) or ""
            if not path.startswith("/usr/"):
                del sys.modules[name]
    fd = os.open(os.devnull, os.O_RDWR)
    for each in (0, 1, 2):
        os.dup2(fd, each)
    os.close(fd)
    gc.enable()
    gc.collect()
    gc.freeze()
    channel.sendall(b"%d\n" % (code & 0xFF))
)PY";

// Makes one shell word in which nothing is expanded. A quote inside closes the word, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The script run by a Python process of its own, as a shell command.
int runAlone(const std::string& script, const std::vector<std::string>& args, const std::string& out,
             const std::string& input)
{
  std::string command = kPython;
  // The prefix "-c " is three characters, so "-c print(1)" becomes -c 'print(1)'; anything else is
  // quoted whole as a script path.
  command += script.compare(0, 3, "-c ") == 0 ? " -c " + quoted(script.substr(3)) : " " + quoted(script);
  for (const std::string& arg : args) command += " " + quoted(arg);
  // The order matters: errors follow standard output to the file only because that was redirected
  // first.
  command += " > " + quoted(out) + " 2>&1";
  if (!input.empty()) command += " < " + quoted(input);
  return std::system(command.c_str());
}

// Owns the kept Python process. The socket and the process id are set together by start() and
// cleared together by stop(), and a process that ended is replaced at the next run. It has no lock
// of its own: requests and replies share one stream, so callers must take turns, as mc_python does
// with its mutex.
class Server
{
public:
  ~Server() { stop(); }

  // The exit status of the script in the kept process; false when that process is not there or
  // ended during the run.
  bool run(const std::string& request, int& status)
  {
    if (fd_ < 0 && !start()) return false;
    // The length lets Python read exactly one request: 120 bytes of fields go out as "120", a
    // newline, then the 120 bytes.
    const std::string header = std::to_string(request.size()) + "\n";
    if (!sendAll(header) || !sendAll(request)) {
      stop();
      return false;
    }
    std::string reply;
    char c = 0;
    while (true) {
      const ssize_t n = recv(fd_, &c, 1, 0);
      if (n < 0 && errno == EINTR) continue;
      // Zero means the other end closed, as when a script ends the whole process. stop() reaps it
      // and clears the socket, so the next run starts a new one.
      if (n <= 0) {
        stop();
        return false;
      }
      if (c == '\n') break;
      reply += c;
      // The exit code is masked to 0..255 on the Python side, so a proper reply has at most three
      // digits; a longer one means the stream is out of step.
      if (reply.size() > 8) {
        stop();
        return false;
      }
    }
    // Puts the code in the form std::system returns, so both ways of running look alike to the
    // caller: exit code 3 becomes 768, from which WEXITSTATUS gives 3 again.
    status = W_EXITCODE(std::atoi(reply.c_str()), 0);
    return true;
  }

private:
  bool start()
  {
    if (refused_ || access(kPython, X_OK) != 0) return false;
    int pair[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile. A stray copy of this
    // side's end would keep Python from seeing the stream end, and stop() would wait on it.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return refuse();
    // The child's end goes to its descriptor 3; one already there would keep its close-on-exec.
    if (pair[1] == 3) {
      const int moved = fcntl(pair[1], F_DUPFD_CLOEXEC, 4);
      close(pair[1]);
      pair[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 lacks close-on-exec, so descriptor 3 survives into Python, where the
    // server script opens it as its channel.
    posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string code = kServer;
    char* argv[] = {const_cast<char*>(kPython), const_cast<char*>("-c"), &code[0], nullptr};
    // A failed move of descriptor 3 left -1 in the pair, and then nothing is spawned; posix_spawn
    // itself returns an error number, not -1.
    const int failed = pair[1] < 0 ? -1 : posix_spawn(&pid_, kPython, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, recv would not report the end of the stream when Python dies, and
    // run() would hang.
    if (pair[1] >= 0) close(pair[1]);
    if (failed != 0) {
      close(pair[0]);
      pid_ = -1;
      return refuse();
    }
    fd_ = pair[0];
    return true;
  }

  // Makes a failed start final, so that later scripts go straight to a process of their own
  // instead of trying again.
  bool refuse()
  {
    refused_ = true;
    return false;
  }

  bool sendAll(const std::string& data)
  {
    size_t done = 0;
    while (done < data.size()) {
      // Without MSG_NOSIGNAL, writing to a Python that has ended would raise SIGPIPE and by
      // default kill the test program. A send may take only part of the data, hence the loop.
      const ssize_t n = send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += size_t(n);
    }
    return true;
  }

  void stop()
  {
    // Closing comes before waiting: the end of the stream is what makes the idle Python leave its
    // loop, and waitpid would otherwise block.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }

  int fd_ = -1;
  pid_t pid_ = -1;
  bool refused_ = false;
};
}  // namespace

bool mc_ezdxf_available()
{
  static const bool available =
      access(kPython, X_OK) == 0 && std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
  return available;
}

int mc_python(const std::string& script, const std::vector<std::string>& args, const std::string& out,
              const std::string& input)
{
  static std::mutex mutex;
  static Server server;
  // The order of the fields must match the unpacking in kServer. The argument count is what
  // separates the arguments from the environment entries after them.
  std::string request = script + '\0' + out + '\0' + input + '\0';
  char cwd[PATH_MAX];
  request += std::string(getcwd(cwd, sizeof cwd) ? cwd : "/") + '\0';
  request += std::to_string(args.size()) + '\0';
  for (const std::string& arg : args) request += arg + '\0';
  for (char** env = environ; env && *env; ++env) request += std::string(*env) + '\0';
  // Zero bytes separate the fields and do not end them, so the last one goes.
  request.pop_back();
  bool fieldsFit = true;  // a zero byte inside a field would shift the ones after it
  for (const std::string& arg : args) fieldsFit = fieldsFit && arg.find('\0') == std::string::npos;
  int status = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // When the kept process fails, the script starts over from the beginning in runAlone, so
    // whatever it did before the failure may happen twice. The lock is released by then.
    if (fieldsFit && server.run(request, status)) return status;
  }
  return runAlone(script, args, out, input);
}

int mc_python_text(const std::string& script, const std::vector<std::string>& args, std::string& text,
                   const std::string& input)
{
  text.clear();
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder && *folder ? folder : "/tmp") + "/mc_python_XXXXXX";
  // mkstemp creates the file and fills in the X's in place, so programs running side by side get
  // different names. Only the name is needed afterwards.
  const int fd = mkstemp(&name[0]);
  if (fd < 0) return -1;
  close(fd);
  const int status = mc_python(script, args, name, input);
  {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  unlink(name.c_str());
  // A script killed by a signal has no exit code and gives -1, the same as a failed start of the
  // shell.
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

McEzdxfAudit mc_ezdxf_audit(const std::string& path)
{
  McEzdxfAudit audit;
  std::string text;
  // The script exits with 0 even when ezdxf cannot read the file, so the first word printed tells
  // the outcomes apart, not the status.
  const int status =
      mc_python_text("-c import sys, ezdxf\n"
                     "try:\n"
                     "    a = ezdxf.readfile(sys.argv[1]).audit()\n"
                     "except Exception as e:\n"
                     "    print('UNREAD', type(e).__name__, str(e).replace('\\n', ' ')[:300])\n"
                     "    sys.exit(0)\n"
                     "print('AUDIT', len(a.errors), len(a.fixes))\n"
                     "for e in a.errors[:5]: print('error:', e.message)\n"
                     "for e in a.fixes[:5]: print('fix:', e.message)\n",
                     {path}, text);
  audit.messages = text;
  std::istringstream lines(text);
  std::string head;
  lines >> head;
  if (status == 0 && head == "AUDIT") {
    audit.read = true;
    lines >> audit.errors >> audit.fixes;
    // Drops the counts line: "AUDIT 2 1" sets 2 errors and 1 fix, and the messages start on the
    // line after it. Without that line the whole output stays as the message, which then holds the
    // reason.
    const size_t end = text.find('\n');
    audit.messages = end == std::string::npos ? std::string() : text.substr(end + 1);
  }
  return audit;
}
