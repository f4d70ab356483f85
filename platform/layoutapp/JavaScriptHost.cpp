/*
 * Runs a script in a forked child process that owns the Duktape heap and the host objects. The
 * parent reads the child's reports from a pipe and replays each effect on the real application.
 * The child caps its heap through its own allocator, counts host calls and runs under a
 * processor-time timer. The parent adds a wall-clock backstop and kills a child that does not
 * finish. Reports are single lines, applied in order until done or error.
 */
#include "platform/layoutapp/JavaScriptHost.h"

#include <duktape.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace layoutapp {

namespace {

// ---- Reports from the child ------------------------------------------------------------------
// One line each: "invoke ID", "tool NAME", "result TEXT", "error TEXT", "done"; texts escaped so
// that they stay on one line.

std::string Escape(const std::string& s) {
  // Only the backslash and the newline are escaped. Doubling the backslash keeps the mapping
  // reversible: a backslash followed by n becomes backslash, backslash, n and does not read back
  // as a newline.
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash takes the next character, n turning into a newline and anything else standing
    // for itself. A lone trailing backslash is copied as it is.
    if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[i + 1] == 'n' ? '\n' : s[i + 1];
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// ---- The child: the engine and the host objects ----------------------------------------------

struct Sandbox {
  LayoutApp* app = nullptr;
  int fd = -1;
  // cap is the heap limit in bytes and used is the bytes the engine holds now, headers not
  // counted. capHit records that a request was refused for the cap.
  size_t cap = 0;
  size_t used = 0;
  bool capHit = false;
  int64_t callsLeft = 0;
};
Sandbox* g_sandbox = nullptr;  // set in the child only, for the engine's callbacks

void Report(const std::string& kind, const std::string& payload) {
  // Kind and payload are separated by one space; an empty payload gives the bare kind, as in done.
  const std::string line = kind + (payload.empty() ? "" : " " + Escape(payload)) + "\n";
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    // write may take only part of the line, so the loop goes on from where it stopped. With
    // SIGPIPE ignored in the child, a closed pipe shows up as a failed write.
    const ssize_t n = write(g_sandbox->fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);  // nobody listens any more
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// The engine's heap: every block carries its size in front, so the total can be capped.
constexpr size_t kHeader = 16;

void* HeapAlloc(void* udata, duk_size_t size) {
  auto* s = static_cast<Sandbox*>(udata);
  // The test is written as a subtraction so that used + size cannot overflow. With cap 1000 and
  // used 900, a request of 200 fails because 900 > 1000 - 200.
  if (size > s->cap || s->used > s->cap - size) {
    s->capHit = true;
    return nullptr;
  }
  auto* base = static_cast<char*>(std::malloc(size + kHeader));
  // A malloc failure returns null without setting capHit, so it is not reported as the memory
  // limit.
  if (!base) return nullptr;
  std::memcpy(base, &size, sizeof size);
  s->used += size;
  return base + kHeader;
}

void HeapFree(void* udata, void* ptr) {
  if (!ptr) return;
  auto* s = static_cast<Sandbox*>(udata);
  char* base = static_cast<char*>(ptr) - kHeader;
  size_t size = 0;
  std::memcpy(&size, base, sizeof size);
  s->used -= size;
  std::free(base);
}

void* HeapRealloc(void* udata, void* ptr, duk_size_t size) {
  if (!ptr) return HeapAlloc(udata, size);
  if (size == 0) {
    HeapFree(udata, ptr);
    return nullptr;
  }
  auto* s = static_cast<Sandbox*>(udata);
  char* base = static_cast<char*>(ptr) - kHeader;
  size_t old = 0;
  std::memcpy(&old, base, sizeof old);
  // Only growth is checked against the cap; shrinking always passes. With cap 1000 and used 900,
  // growing a block from 100 to 250 needs 150 more, and 900 > 850 refuses it.
  if (size > old && (size - old > s->cap || s->used > s->cap - (size - old))) {
    s->capHit = true;
    return nullptr;
  }
  auto* grown = static_cast<char*>(std::realloc(base, size + kHeader));
  if (!grown) return nullptr;
  // realloc may move the block, so the header is rewritten at the new base with the new size.
  std::memcpy(grown, &size, sizeof size);
  s->used = s->used - old + size;
  return grown + kHeader;
}

void Fatal(void*, const char* msg) {
  // The report lets the parent finish with this message instead of only seeing the pipe close.
  Report("error", std::string("the JavaScript engine failed: ") + (msg ? msg : ""));
  _exit(2);
}

// Host calls run C++ code that must finish (destructors and all) before the engine may raise an
// error, because the engine leaves a function by a long jump. Each call therefore does its work
// in `work`, which reports a failure by filling `error`, and raises it only afterwards.
constexpr size_t kErrorSize = 256;

template <typename Work>
void HostCall(char (&error)[kErrorSize], Work&& work) {
  error[0] = '\0';
  std::string message;
  // The counter drops even when it is already exhausted, and a refused call never runs work.
  if (g_sandbox->callsLeft-- <= 0) {
    message = "Error: too many calls into the application";
  } else {
    try {
      work();
    } catch (const std::exception& e) {
      message = e.what();
    }
  }
  // Copying into the caller's char array leaves no std::string alive when the caller raises the
  // error. Messages longer than 255 bytes are cut.
  if (!message.empty()) std::snprintf(error, kErrorSize, "%s", message.c_str());
}

// A number that is an integer a script can name an object by.
bool WholeNumber(double v) {
  // Below 1e15 an integral value converts to int64_t exactly. 3.0 passes, while 3.5, NaN and the
  // infinities fail.
  return std::isfinite(v) && std::fabs(v) < 1e15 && std::trunc(v) == v;
}

duk_ret_t MenuActionInvoke(duk_context* ctx) {
  // The id comes from this, the object itemByID built. A missing or non-number id reads as NaN and
  // fails WholeNumber.
  duk_push_this(ctx);
  duk_get_prop_string(ctx, -1, "id");
  const double id = duk_get_number(ctx, -1);
  char error[kErrorSize];
  HostCall(error, [&] {
    if (!WholeNumber(id)) throw HostError("Object is invalid.");
    const auto whole = static_cast<int64_t>(id);
    // The report goes out before the child's own invocation, so the parent replays the action even
    // when the child's copy then throws. Apply ignores that HostError because the script already
    // saw it.
    Report("invoke", std::to_string(whole));
    g_sandbox->app->InvokeMenuAction(whole);
  });
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  return 0;
}

duk_ret_t MenuActionsItemByID(duk_context* ctx) {
  // itemByID checks nothing about the id: an unknown id fails only when invoke runs, but the
  // lookup still uses up a host call.
  const double id = duk_require_number(ctx, 0);
  char error[kErrorSize];
  HostCall(error, [] {});
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  duk_push_object(ctx);
  duk_push_number(ctx, id);
  duk_put_prop_string(ctx, -2, "id");
  duk_push_c_function(ctx, MenuActionInvoke, 0);
  duk_put_prop_string(ctx, -2, "invoke");
  return 1;
}

duk_ret_t AidGetter(duk_context* ctx) {
  // The aid index travels as the function's magic value, set by DefineGetter.
  const int aid = duk_get_current_magic(ctx);
  bool shown = false;
  char error[kErrorSize];
  HostCall(error, [&] { shown = g_sandbox->app->AidShown(aid); });
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  duk_push_boolean(ctx, shown);
  return 1;
}

void DefineGetter(duk_context* ctx, duk_idx_t obj, const char* name, duk_c_function getter,
                  int magic) {
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, getter, 0);
  duk_set_magic(ctx, -1, magic);
  duk_def_prop(ctx, obj, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_ENUMERABLE);
}

// A preferences object of the document with its aid properties.
void PutPreferences(duk_context* ctx, duk_idx_t doc, const char* name,
                    std::initializer_list<std::pair<const char*, int>> aids) {
  // The new object lies above doc on the stack, so doc must be an absolute index. Putting the
  // object under name pops it again.
  const duk_idx_t prefs = duk_push_object(ctx);
  for (const auto& [property, aid] : aids) DefineGetter(ctx, prefs, property, AidGetter, aid);
  duk_put_prop_string(ctx, doc, name);
}

duk_ret_t ActiveDocumentGetter(duk_context* ctx) {
  bool open = false;
  // The name is copied into a char array inside work, so no std::string outlives the call when an
  // error is raised below.
  char name[kErrorSize] = "";
  char error[kErrorSize];
  HostCall(error, [&] {
    open = g_sandbox->app->DocumentCount() > 0;
    if (open) std::snprintf(name, sizeof name, "%s", g_sandbox->app->ActiveDocumentName().c_str());
  });
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  // Each read of activeDocument builds a new object. Its getters ask the application at the moment
  // they are read, each as a host call.
  if (!open) return duk_generic_error(ctx, "No documents are open.");
  const duk_idx_t doc = duk_push_object(ctx);
  duk_push_string(ctx, name);
  duk_put_prop_string(ctx, doc, "name");
  PutPreferences(ctx, doc, "cjkGridPreferences",
                 {{"showAllLayoutGrids", kLayoutGrids},
                  {"showAllFrameGrids", kFrameGrids},
                  {"showCharacterCount", kCharacterCount}});
  PutPreferences(ctx, doc, "viewPreferences", {{"showFrameEdges", kFrameEdges}});
  PutPreferences(ctx, doc, "guidePreferences", {{"guidesShown", kGuides}});
  PutPreferences(ctx, doc, "gridPreferences",
                 {{"documentGridShown", kDocumentGrid}, {"baselineGridShown", kBaselineGrid}});
  PutPreferences(ctx, doc, "textPreferences", {{"showInvisibles", kInvisibles}});
  return 1;
}

duk_ret_t VersionGetter(duk_context* ctx) {
  char version[kErrorSize] = "";
  char error[kErrorSize];
  HostCall(error, [&] {
    std::snprintf(version, sizeof version, "%s", g_sandbox->app->Version().c_str());
  });
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  duk_push_string(ctx, version);
  return 1;
}

// Tools are enumerators: the position in ToolNames() plus one.
duk_ret_t CurrentToolGetter(duk_context* ctx) {
  // value stays 0 when the current tool is not among ToolNames; TYPE_TOOL, third in the list,
  // gives 3.
  double value = 0;
  char error[kErrorSize];
  HostCall(error, [&] {
    const auto& names = ToolNames();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == g_sandbox->app->CurrentTool()) value = static_cast<double>(i + 1);
  });
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  duk_push_number(ctx, value);
  return 1;
}

duk_ret_t CurrentToolSetter(duk_context* ctx) {
  // A non-number argument becomes 0, which the range check rejects like any value outside 1 to the
  // number of tools.
  const double value = duk_is_number(ctx, 0) ? duk_get_number(ctx, 0) : 0;
  char error[kErrorSize];
  HostCall(error, [&] {
    const auto& names = ToolNames();
    if (!WholeNumber(value) || value < 1 || value > static_cast<double>(names.size()))
      throw HostError("Invalid value for set property 'currentTool'.");
    const auto index = static_cast<int64_t>(value) - 1;
    // The tool is reported before the child applies it, so the parent replays it in the same
    // order.
    Report("tool", names[static_cast<size_t>(index)]);
    g_sandbox->app->SetCurrentTool(names[static_cast<size_t>(index)]);
  });
  if (error[0]) return duk_generic_error(ctx, "%s", error);
  return 0;
}

void InstallHostObjects(duk_context* ctx) {
  // Each put pops the value it stores, so after the final pop the stack is as it was.
  duk_push_global_object(ctx);
  const duk_idx_t global = duk_get_top_index(ctx);

  const duk_idx_t app = duk_push_object(ctx);
  const duk_idx_t actions = duk_push_object(ctx);
  duk_push_c_function(ctx, MenuActionsItemByID, 1);
  duk_put_prop_string(ctx, actions, "itemByID");
  duk_put_prop_string(ctx, app, "menuActions");
  DefineGetter(ctx, app, "activeDocument", ActiveDocumentGetter, 0);
  DefineGetter(ctx, app, "version", VersionGetter, 0);
  const duk_idx_t tools = duk_push_object(ctx);
  duk_push_string(ctx, "currentTool");
  duk_push_c_function(ctx, CurrentToolGetter, 0);
  duk_push_c_function(ctx, CurrentToolSetter, 1);
  // Getter and setter go in one duk_def_prop, which pops the key and both functions.
  duk_def_prop(ctx, tools,
               DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_ENUMERABLE);
  duk_put_prop_string(ctx, app, "toolBoxTools");
  duk_put_prop_string(ctx, global, "app");

  const duk_idx_t uiTools = duk_push_object(ctx);
  const auto& names = ToolNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // UITools maps each tool name to its position plus one, the numbers CurrentToolGetter returns
    // and CurrentToolSetter accepts. Freezing it keeps a script from changing them.
    duk_push_number(ctx, static_cast<double>(i + 1));
    duk_put_prop_string(ctx, uiTools, names[i].c_str());
  }
  duk_freeze(ctx, uiTools);
  duk_put_prop_string(ctx, global, "UITools");
  duk_pop(ctx);
}

[[noreturn]] void RunInChild(LayoutApp& app, const std::string& source,
                             const JavaScriptLimits& limits, int fd) {
  // The sandbox lives on this frame, which never returns, so g_sandbox stays valid for every
  // engine callback.
  Sandbox sandbox;
  sandbox.app = &app;
  sandbox.fd = fd;
  sandbox.cap = limits.memoryBytes;
  sandbox.callsLeft = limits.hostCalls;
  g_sandbox = &sandbox;

  // Every engine allocation goes through the capped heap functions, with the sandbox as user data.
  duk_context* ctx = duk_create_heap(HeapAlloc, HeapRealloc, HeapFree, &sandbox, Fatal);
  if (!ctx) {
    Report("error", "the JavaScript engine does not fit in its memory limit");
    _exit(0);
  }
  InstallHostObjects(ctx);
  // duk_peval_lstring returns 0 on success and leaves the completion value or the error on top of
  // the stack.
  const bool ok = duk_peval_lstring(ctx, source.data(), source.size()) == 0;
  std::string text;
  if (ok && !duk_is_undefined(ctx, -1))
    text = duk_safe_to_string(ctx, -1);
  else if (!ok)
    text = duk_safe_to_string(ctx, -1);
  // capHit tells a failure that followed a refused allocation from other errors, and adds the
  // limit to its message.
  if (!ok && sandbox.capHit)
    text = "the script ran out of memory (limit " + std::to_string(limits.memoryBytes) +
           " bytes): " + text;
  if (ok && !duk_is_undefined(ctx, -1)) Report("result", text);
  Report(ok ? "done" : "error", ok ? "" : text);
  // _exit skips destructors and atexit handlers, so the child's copy of the application is left as
  // it is on the way out.
  _exit(0);
}

// ---- The parent: starting the child and applying what it reports -----------------------------

void Apply(LayoutApp& app, const std::string& kind, const std::string& payload,
           JavaScriptOutcome& outcome, bool& finished) {
  if (kind == "invoke") {
    try {
      app.InvokeMenuAction(std::stoll(payload));
    } catch (const HostError&) {
      // The failure reached the script in the child, which decides what follows.
    }
  } else if (kind == "tool") {
    app.SetCurrentTool(payload);
  } else if (kind == "result") {
    // result arrives before done, so it is kept when done finishes the run.
    outcome.result = payload;
  } else if (kind == "error") {
    outcome.ok = false;
    outcome.error = payload;
    // error and done both end the run; lines read after them are not applied.
    finished = true;
  } else if (kind == "done") {
    outcome.ok = true;
    finished = true;
  }
}

}  // namespace

JavaScriptOutcome RunJavaScript(LayoutApp& app, const std::string& source,
                                const JavaScriptLimits& limits) {
  JavaScriptOutcome outcome;
  int fds[2];
  if (pipe(fds) != 0) {
    outcome.error = "the JavaScript engine cannot start";
    return outcome;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    outcome.error = "the JavaScript engine cannot start";
    return outcome;
  }
  if (pid == 0) {
    close(fds[0]);
    // The child keeps only the write end. Ignoring SIGPIPE makes a write to a closed pipe fail in
    // Report, which then exits with status 3.
    signal(SIGPIPE, SIG_IGN);
    desk::desk().SetLogSink(nullptr);  // the child's copy of the desk is thrown away
    // The time limit counts the processor time the script uses, not the time on the clock, so
    // that a busy machine does not stop a script early: the kernel ends the child with SIGPROF.
    itimerval cpu{};
    // The limit splits into seconds and microseconds: 2500 ms gives 2 s and 500000 microseconds.
    cpu.it_value.tv_sec = static_cast<time_t>(limits.milliseconds / 1000);
    cpu.it_value.tv_usec = static_cast<suseconds_t>((limits.milliseconds % 1000) * 1000);
    signal(SIGPROF, SIG_DFL);
    setitimer(ITIMER_PROF, &cpu, nullptr);
    RunInChild(app, source, limits, fds[1]);
  }
  // With its own write end closed, the parent reads end of file once the child exits.
  close(fds[1]);

  // A backstop on the clock for a child that stops using the processor without finishing.
  using Clock = std::chrono::steady_clock;
  // The deadline is ten times the limit, so 2000 ms allows 20 s on the clock.
  const auto deadline = Clock::now() + std::chrono::milliseconds(limits.milliseconds * 10);
  std::string pending;
  bool finished = false, timedOut = false;
  char buf[4096];
  while (!finished) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // poll waits at most for the time left; a return of 0 means the deadline passed with nothing
    // to read.
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      timedOut = true;
      break;
    }
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the child is gone
    pending.append(buf, static_cast<size_t>(n));
    // Only complete lines are applied; an incomplete tail stays in pending for the next read. The
    // kind is the text before the first space.
    for (size_t nl; !finished && (nl = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      const size_t sp = line.find(' ');
      Apply(app, line.substr(0, sp), sp == std::string::npos ? "" : Unescape(line.substr(sp + 1)),
            outcome, finished);
    }
  }
  // A child that finished exits by itself; any other is killed so that waitpid does not block.
  if (!finished) kill(pid, SIGKILL);
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by SIGPROF used up its processor time and counts as timed out.
  if (!finished && WIFSIGNALED(status) && WTERMSIG(status) == SIGPROF) timedOut = true;
  if (timedOut) {
    outcome.ok = false;
    outcome.error =
        "Error: the script was stopped after " + std::to_string(limits.milliseconds) + " ms";
  } else if (!finished) {
    outcome.ok = false;
    outcome.error = "Error: the JavaScript engine stopped unexpectedly";
  }
  return outcome;
}

}  // namespace layoutapp
