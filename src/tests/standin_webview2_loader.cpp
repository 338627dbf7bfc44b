// Stands in for WebView2Loader.dll and the runtime behind it, for the tests
// under Wine (never shipped): it hands the program an environment, a
// controller, a web view and its settings made of plain C vtables, and calls
// the program's own completion and event handlers as the runtime does, later,
// on the window's thread, through posted messages. It writes every call to
// calls.log in the test's folder (CORVANTIS_STANDIN_DIR), with each response
// the program gives in response-<n>.body and response-<n>.headers, can fail any
// one call (CORVANTIS_STANDIN_FAIL=<call>[=<hresult>], see standin_log.hpp),
// and after loading the page plays the file "script" of that folder, one
// action a line:
//
//   request <path>          the page asks for <path> of the program's origin
//   navigate <uri>          the page tries to go to <uri>
//   newwindow <uri>         the page asks for a new window
//   processfailed <kind>    a runtime process failed (COREWEBVIEW2_PROCESS_FAILED_KIND)
//   webmessage <text>       the page posts <text> as a string; \uXXXX in it is that
//                           UTF-16 unit, so a lone surrogate can be sent
//   webmessagejson <json>   the page posts a value that is not a string
//   theme dark|light        the user switches the app mode; Windows broadcasts it
//   wait <ms>               nothing happens for <ms> milliseconds
//   close                   the user closes the window
//
// With CORVANTIS_STANDIN_SILENT set, the runtime never answers the request for
// its environment.
//
// With CORVANTIS_STANDIN_BRIDGE=<port> it also answers HTTP requests on that
// loopback port through the program's resource handler (standin_bridge.cpp).
//
// At exit it logs every reference the program still holds on its objects.

#define CINTERFACE
#include <windows.h>
//
#include <WebView2.h>
#include <shlwapi.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "standin_bridge.hpp"
#include "standin_log.hpp"

namespace {

using standin::log;
using standin::origin;
using standin::post;

// Converts in two calls: the first measures, the second fills. The length -1 makes both count the
// terminator, so "ab" measures 3 bytes and the last line cuts the text back to 2. A failed
// conversion measures 0 and gives an empty string, and text after an embedded null is dropped.
std::string narrow(const std::wstring& wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
  return text;
}

// The reverse of narrow, with the same two passes and the same removal of the terminator.
std::wstring widen(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
  wide.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
  return wide;
}

// COM has the callee allocate a returned string and the caller free it with CoTaskMemFree, so the
// getters below must not hand out a pointer into their own std::wstring. The extra element is the
// terminator.
LPWSTR taskCopy(const std::wstring& text) {
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
  return copy;
}

// Every object handed to the program: the vtable first, as COM lays it out.
// Objects live as long as the process, so a reference the program keeps too
// long is counted rather than left dangling.
struct Object {
  // Has to stay the first member: a caller holding an interface pointer reads the vtable from
  // offset zero. The structs derived from Object add their fields after it, so the same address
  // serves as Object, as the derived struct and as the interface.
  const void* vtable;
  const char* name;
  // The interface IDs queryInterface answers to, so the vtable must be valid for each of them.
  std::vector<const IID*> interfaces;
  // Counts what the program holds, not the lifetime: it starts at 0, reaching 0 again frees
  // nothing, and a count other than 0 at exit is logged.
  LONG references = 0;
};

// The list reportReferences walks at exit; make adds to it and nothing is taken out.
std::vector<Object*>& objects() {
  static std::vector<Object*> all;
  return all;
}

// Creates an object with no references. Event arguments are passed to handlers in that state, so
// an AddRef and Release pair in the handler brings them back to 0, while objects returned through
// an out parameter go through handOut and start at 1.
template <typename T>
T* make(const void* vtable, const char* name, std::vector<const IID*> interfaces) {
  auto* object = new T{};
  object->vtable = vtable;
  object->name = name;
  object->interfaces = std::move(interfaces);
  objects().push_back(object);
  return object;
}

// An object as the interface the program sees, with one reference for it.
template <typename Interface>
Interface* handOut(Object* object) {
  // COM gives the receiver of an out parameter a reference that it must release, so it is counted
  // here, before the pointer leaves.
  ++object->references;
  return reinterpret_cast<Interface*>(object);
}

// Answers with the same pointer whichever known interface is asked for. That works because a
// derived COM interface begins with the slots of its base: the controller's one table serves both
// ICoreWebView2Controller and ICoreWebView2Controller2.
HRESULT STDMETHODCALLTYPE queryInterface(Object* self, REFIID iid, void** out) {
  for (const IID* known : self->interfaces) {
    if (IsEqualIID(iid, *known) || IsEqualIID(iid, IID_IUnknown)) {
      *out = handOut<void>(self);
      return S_OK;
    }
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
// The counts are plain increments, not interlocked ones, so they rely on the program using these
// objects from one thread.
ULONG STDMETHODCALLTYPE addRef(Object* self) { return static_cast<ULONG>(++self->references); }
// Going below zero is logged at once with the object's name: a release at count 0 leaves -1. The
// object stays allocated, so later calls on it still reach valid memory.
ULONG STDMETHODCALLTYPE release(Object* self) {
  if (--self->references < 0) log(std::string("over-released ") + self->name);
  return static_cast<ULONG>(self->references);
}
// Fills slots of many different signatures although it takes no parameters. It can do so where the
// caller cleans up the stack, as in the x64 calling convention, since it never reads its
// arguments.
HRESULT STDMETHODCALLTYPE unimplemented() {
  log("unimplemented call");
  return E_NOTIMPL;
}

// A vtable whose every method answers E_NOTIMPL, but for IUnknown's.
template <typename Vtbl>
Vtbl* baseTable() {
  // Tables are not freed, because the objects pointing at them last until the process ends.
  auto* table = new Vtbl;
  auto** slots = reinterpret_cast<void**>(table);
  // With CINTERFACE a Vtbl is a struct of function pointers and nothing else, so it can be filled
  // as an array whose length is its size divided by that of one pointer. The callers then
  // overwrite the methods they support.
  for (std::size_t i = 0; i < sizeof(Vtbl) / sizeof(void*); ++i) {
    slots[i] = reinterpret_cast<void*>(&unimplemented);
  }
  // IUnknown's methods take the first three slots in this order in any COM vtable.
  slots[0] = reinterpret_cast<void*>(&queryInterface);
  slots[1] = reinterpret_cast<void*>(&addRef);
  slots[2] = reinterpret_cast<void*>(&release);
  return table;
}

// Logs the call and gives the failure the test asked for, if it names this call.
#define STANDIN_CALL(name, detail)                                           \
  do {                                                                       \
    log(std::string("call ") + (name) + (detail));                           \
    if (HRESULT asked = standin::outcome(name); FAILED(asked)) return asked; \
  } while (0)

// The leading space lets the result be passed directly as STANDIN_CALL's detail, as in "put_Cancel
// 1".
std::string flag(BOOL value) { return value ? " 1" : " 0"; }

// --- the runtime's state: one environment, controller and web view ---

struct Handlers {
  // Each entry pairs a token with a handler on which the list holds one reference.
  std::vector<std::pair<INT64, IUnknown*>> list;
  void add(IUnknown* handler, EventRegistrationToken* token) {
    // One counter for all the event lists, since a static local is shared by every Handlers
    // object. A token therefore belongs to one registration across all events, and a zeroed token
    // matches none, as numbering starts at 1.
    static INT64 next = 1;
    handler->lpVtbl->AddRef(handler);
    list.emplace_back(next, handler);
    token->value = next++;
  }
  // Gives back the reference taken in add. A token that is not in the list changes nothing.
  void remove(EventRegistrationToken token) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->first == token.value) {
        it->second->lpVtbl->Release(it->second);
        list.erase(it);
        return;
      }
    }
  }
  void clear() {
    for (auto& entry : list) entry.second->lpVtbl->Release(entry.second);
    list.clear();
  }
  template <typename Handler, typename Sender, typename Args>
  void raise(Sender* sender, Args* args) {
    const auto copy = list;  // a handler may remove itself
    for (auto& entry : copy) {
      // The pointer was stored as IUnknown only so one list type fits every event; the caller of
      // raise must name the handler type that was registered in this list.
      auto* handler = reinterpret_cast<Handler*>(entry.second);
      handler->lpVtbl->Invoke(handler, sender, args);
    }
  }
};

struct Response : Object {
  // Holds a reference taken in CreateWebResourceResponse; null when the program passed no body.
  IStream* content = nullptr;
  int status = 0;
  std::wstring reason, headers;
};
struct Request : Object {
  std::wstring uri;
};
// The response stays null until the program calls put_Response, which is how answer tells that
// nobody replied. Both pointers are uncounted, which works because objects are never freed.
struct ResourceArgs : Object {
  Request* request = nullptr;
  Response* response = nullptr;
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context{};
};
// A handler that does nothing leaves cancel at FALSE, so the navigation goes ahead.
struct NavigationArgs : Object {
  std::wstring uri;
  BOOL cancel = FALSE;
};
struct FailureArgs : Object {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
};
// The text is the string itself or the JSON value, as isString tells.
struct WebMessageArgs : Object {
  std::wstring text;
  bool isString = false;
};
// The window counts as refused only when the program sets handled and supplies no window of its
// own.
struct NewWindowArgs : Object {
  std::wstring uri;
  BOOL handled = FALSE;
  bool windowSet = false;
};

struct Runtime {
  HWND messages = nullptr;  // the stand-in's own message window on the program's thread
  HWND parent = nullptr;
  // Set by the controller's Close. From then on answer raises nothing and runScript stops, even if
  // messages are still queued.
  bool closed = false;
  // The address of the last navigation that was not cancelled. Reload goes back to it, origin is
  // cut from it and web messages name it as their source.
  std::wstring source;
  std::vector<std::pair<std::wstring, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>> filters;
  Handlers resourceRequested, navigationStarting, navigationCompleted, processFailed,
      newWindowRequested, webMessageReceived;
  // The scripts the program asked to run as each document is created, by id.
  std::vector<std::pair<std::wstring, std::wstring>> documentScripts;
  // The actions still to be played; runScript takes them from the front.
  std::deque<std::string> script;
  // Numbers the response files from 1. Requests that reached the program but got no response use
  // up a number too, so the files can have gaps.
  int responses = 0;
  // Created when the program asks for its environment; the tables below refer to them through this
  // global because their methods are lambdas without captures.
  Object *environment, *controller, *view, *settings;
};
Runtime runtime;

void runScript();

// Runs on the thread that created the window, which is the program's, whenever its message loop
// dispatches. This is what makes callbacks arrive later rather than inside the call that caused
// them.
LRESULT CALLBACK messageWindow(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_APP) {
    // The message owns the heap-allocated function that post put into it, so it is deleted here
    // once it has run.
    auto* task = reinterpret_cast<std::function<void()>*>(l);
    (*task)();
    delete task;
    return 0;
  }
  if (message == WM_TIMER) {
    // Windows timers repeat until killed; without this, one wait would advance the script again
    // and again.
    KillTimer(window, w);
    runScript();
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

// Matches the whole text, case included, with * standing for any run of characters, even an empty
// one; other characters, ? among them, stand for themselves.
bool matches(const wchar_t* pattern, const wchar_t* text) {
  // First tries the star as empty, then lets it swallow one character and tries again. For "a*c"
  // against "abc", "c" fails on "bc", the star takes the b, and "c" then matches "c".
  if (*pattern == L'*') return matches(pattern + 1, text) || (*text && matches(pattern, text + 1));
  if (*pattern == L'\0') return *text == L'\0';
  return *pattern == *text && matches(pattern + 1, text + 1);
}

// One filter that fits both context and address is enough. With no filters registered the result
// is false, so the program sees no request before it has added one.
bool filtered(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  for (const auto& [pattern, kind] : runtime.filters) {
    if ((kind == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL || kind == context) &&
        matches(pattern.c_str(), uri.c_str())) {
      return true;
    }
  }
  return false;
}

// Binary mode keeps the bytes exactly as the program gave them, with no newline translation. A
// file of the same name is replaced.
void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(standin::folder() + "\\" + name, std::ios::binary) << bytes;
}

}  // namespace

// Posting instead of sending lets the current call return first. Ownership of the heap copy passes
// to messageWindow, so the message window has to exist before the first post.
void standin::post(std::function<void()> task) {
  PostMessageW(runtime.messages, WM_APP, 0,
               reinterpret_cast<LPARAM>(new std::function<void()>(std::move(task))));
}

std::wstring standin::origin() {
  const std::size_t scheme = runtime.source.find(L"://");
  const std::size_t path = runtime.source.find(L'/', scheme == std::wstring::npos ? 0 : scheme + 3);
  return runtime.source.substr(0, path == std::wstring::npos ? runtime.source.size() : path);
}

// What the program answered for uri, as the runtime would pass it on: status,
// reason, headers and body; status 0 when the program did not answer.
standin::Answer standin::answer(const std::wstring& uri,
                                COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
  Answer answer;
  // Neither a closed view nor an address outside the filters reaches the program: both are logged
  // as unfiltered and return status 0 without using up a response number.
  if (runtime.closed || !filtered(uri, context)) {
    log("unfiltered " + narrow(uri));
    return answer;
  }
  // Built on the first request and shared by the later ones; the data of each request lives in its
  // own object, which the methods reach by casting self back.
  static void* requestTable = [] {
    auto* table = baseTable<ICoreWebView2WebResourceRequestVtbl>();
    // The out parameter is cleared before STANDIN_CALL because that macro may return from the
    // lambda; a failure the test asked for then leaves null rather than an unset pointer.
    table->get_Uri = [](ICoreWebView2WebResourceRequest* self, LPWSTR* uri) -> HRESULT {
      *uri = nullptr;
      STANDIN_CALL("ICoreWebView2WebResourceRequest::get_Uri", "");
      *uri = taskCopy(reinterpret_cast<Request*>(self)->uri);
      return S_OK;
    };
    return table;
  }();
  static void* argsTable = [] {
    auto* table = baseTable<ICoreWebView2WebResourceRequestedEventArgsVtbl>();
    table->get_Request = [](ICoreWebView2WebResourceRequestedEventArgs* self,
                            ICoreWebView2WebResourceRequest** request) -> HRESULT {
      *request = nullptr;
      STANDIN_CALL("ICoreWebView2WebResourceRequestedEventArgs::get_Request", "");
      *request =
          handOut<ICoreWebView2WebResourceRequest>(reinterpret_cast<ResourceArgs*>(self)->request);
      return S_OK;
    };
    // Stores the pointer without a reference of its own, so a program that releases its response
    // straight after this call is not reported as holding it.
    table->put_Response = [](ICoreWebView2WebResourceRequestedEventArgs* self,
                             ICoreWebView2WebResourceResponse* response) -> HRESULT {
      STANDIN_CALL("ICoreWebView2WebResourceRequestedEventArgs::put_Response", "");
      reinterpret_cast<ResourceArgs*>(self)->response = reinterpret_cast<Response*>(response);
      return S_OK;
    };
    // Neither logged nor open to a requested failure, unlike the methods that use STANDIN_CALL.
    table->get_ResourceContext = [](ICoreWebView2WebResourceRequestedEventArgs* self,
                                    COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) -> HRESULT {
      *context = reinterpret_cast<ResourceArgs*>(self)->context;
      return S_OK;
    };
    return table;
  }();
  // Fresh objects for each request, so a reference kept past the event shows up at exit against
  // that request's own object.
  auto* request = make<Request>(requestTable, "request", {&IID_ICoreWebView2WebResourceRequest});
  request->uri = uri;
  auto* args = make<ResourceArgs>(argsTable, "web resource requested event arguments",
                                  {&IID_ICoreWebView2WebResourceRequestedEventArgs});
  args->request = request;
  args->context = context;
  // The handlers run inside this call, so the response has to be set by the time it returns. There
  // is no waiting for a later answer: GetDeferral is left as an unimplemented slot.
  runtime.resourceRequested.raise<ICoreWebView2WebResourceRequestedEventHandler>(
      reinterpret_cast<ICoreWebView2*>(runtime.view),
      reinterpret_cast<ICoreWebView2WebResourceRequestedEventArgs*>(args));
  const int number = ++runtime.responses;
  Response* response = args->response;
  if (!response) {
    log("response " + std::to_string(number) + " none " + narrow(uri));
    return answer;
  }
  answer.status = response->status;
  answer.reason = narrow(response->reason);
  answer.headers = narrow(response->headers);
  // Without a stream the body stays empty, but the response files are still written.
  if (response->content) {
    answer.body.resize(0);
    ULARGE_INTEGER size{};
    IStream_Size(response->content, &size);
    answer.body.resize(static_cast<std::size_t>(size.QuadPart));
    // Rewinds first, as the program may have left the stream's position at its end after writing;
    // reading from there would give nothing.
    IStream_Reset(response->content);
    IStream_Read(response->content, answer.body.data(), static_cast<ULONG>(answer.body.size()));
  }
  writeFile("response-" + std::to_string(number) + ".body", answer.body);
  writeFile("response-" + std::to_string(number) + ".headers", answer.headers);
  log("response " + std::to_string(number) + " " + std::to_string(answer.status) + " " +
      narrow(uri));
  return answer;
}

namespace {

void runScript();

// The web view goes to uri as the runtime does: NavigationStarting first, then,
// unless cancelled, the document's request.
void navigate(const std::wstring& uri, bool userInitiated) {
  static void* table = [] {
    auto* table = baseTable<ICoreWebView2NavigationStartingEventArgsVtbl>();
    table->get_Uri = [](ICoreWebView2NavigationStartingEventArgs* self, LPWSTR* uri) -> HRESULT {
      *uri = nullptr;
      STANDIN_CALL("ICoreWebView2NavigationStartingEventArgs::get_Uri", "");
      *uri = taskCopy(reinterpret_cast<NavigationArgs*>(self)->uri);
      return S_OK;
    };
    // Only records the wish; navigate looks at it after all handlers have run, so the last call
    // decides.
    table->put_Cancel = [](ICoreWebView2NavigationStartingEventArgs* self, BOOL cancel) -> HRESULT {
      STANDIN_CALL("ICoreWebView2NavigationStartingEventArgs::put_Cancel", flag(cancel));
      reinterpret_cast<NavigationArgs*>(self)->cancel = cancel;
      return S_OK;
    };
    return table;
  }();
  auto* args = make<NavigationArgs>(table, "navigation starting event arguments",
                                    {&IID_ICoreWebView2NavigationStartingEventArgs});
  args->uri = uri;
  (void)userInitiated;
  runtime.navigationStarting.raise<ICoreWebView2NavigationStartingEventHandler>(
      reinterpret_cast<ICoreWebView2*>(runtime.view),
      reinterpret_cast<ICoreWebView2NavigationStartingEventArgs*>(args));
  // A handler may have closed the controller during the event. The navigation then ends here, with
  // no log line and no request.
  if (runtime.closed) return;
  log(std::string("navigation ") + (args->cancel ? "cancelled " : "allowed ") + narrow(uri));
  if (!args->cancel) {
    // Set before the document's request, so anything the program's handler triggers already sees
    // the new page as the source.
    runtime.source = uri;
    // The returned answer is not needed here, since answer itself logs it and writes its files.
    standin::answer(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    // There is no script engine: the registered scripts are logged in the order they would run, so
    // a test can check what each new document gets.
    for (const auto& script : runtime.documentScripts) {
      log("document script " + narrow(script.second));
    }
    static void* completedTable = [] {
      auto* table = baseTable<ICoreWebView2NavigationCompletedEventArgsVtbl>();
      // Reports success whatever the program answered, even status 0.
      table->get_IsSuccess = [](ICoreWebView2NavigationCompletedEventArgs*,
                                BOOL* success) -> HRESULT {
        *success = TRUE;
        return S_OK;
      };
      return table;
    }();
    auto* completed = make<Object>(completedTable, "navigation completed event arguments",
                                   {&IID_ICoreWebView2NavigationCompletedEventArgs});
    // If the view was closed while the document was being requested, its lists are already empty
    // and this raises nothing.
    runtime.navigationCompleted.raise<ICoreWebView2NavigationCompletedEventHandler>(
        reinterpret_cast<ICoreWebView2*>(runtime.view),
        reinterpret_cast<ICoreWebView2NavigationCompletedEventArgs*>(completed));
  }
}

// Raises the event and changes nothing else. The source and filters stay, so a Reload from the
// program's handler loads the same page again.
void processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  static void* table = [] {
    auto* table = baseTable<ICoreWebView2ProcessFailedEventArgsVtbl>();
    table->get_ProcessFailedKind = [](ICoreWebView2ProcessFailedEventArgs* self,
                                      COREWEBVIEW2_PROCESS_FAILED_KIND* kind) -> HRESULT {
      STANDIN_CALL("ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind", "");
      *kind = reinterpret_cast<FailureArgs*>(self)->kind;
      return S_OK;
    };
    return table;
  }();
  auto* args = make<FailureArgs>(table, "process failed event arguments",
                                 {&IID_ICoreWebView2ProcessFailedEventArgs});
  args->kind = kind;
  runtime.processFailed.raise<ICoreWebView2ProcessFailedEventHandler>(
      reinterpret_cast<ICoreWebView2*>(runtime.view),
      reinterpret_cast<ICoreWebView2ProcessFailedEventArgs*>(args));
}

void newWindow(const std::wstring& uri) {
  static void* table = [] {
    auto* table = baseTable<ICoreWebView2NewWindowRequestedEventArgsVtbl>();
    table->get_Uri = [](ICoreWebView2NewWindowRequestedEventArgs* self, LPWSTR* uri) -> HRESULT {
      *uri = taskCopy(reinterpret_cast<NewWindowArgs*>(self)->uri);
      return S_OK;
    };
    table->put_Handled = [](ICoreWebView2NewWindowRequestedEventArgs* self,
                            BOOL handled) -> HRESULT {
      STANDIN_CALL("ICoreWebView2NewWindowRequestedEventArgs::put_Handled", flag(handled));
      reinterpret_cast<NewWindowArgs*>(self)->handled = handled;
      return S_OK;
    };
    // Logged directly instead of through STANDIN_CALL, so a test cannot make it fail. The view
    // passed in is not kept, only the fact that one was given.
    table->put_NewWindow = [](ICoreWebView2NewWindowRequestedEventArgs* self,
                              ICoreWebView2*) -> HRESULT {
      log("call ICoreWebView2NewWindowRequestedEventArgs::put_NewWindow");
      reinterpret_cast<NewWindowArgs*>(self)->windowSet = true;
      return S_OK;
    };
    return table;
  }();
  auto* args = make<NewWindowArgs>(table, "new window requested event arguments",
                                   {&IID_ICoreWebView2NewWindowRequestedEventArgs});
  args->uri = uri;
  // Handlers decide during this call; the log line below reads their decision from args.
  runtime.newWindowRequested.raise<ICoreWebView2NewWindowRequestedEventHandler>(
      reinterpret_cast<ICoreWebView2*>(runtime.view),
      reinterpret_cast<ICoreWebView2NewWindowRequestedEventArgs*>(args));
  // Not handled, the runtime would open a window of its own.
  log("new window " + std::string(args->handled && !args->windowSet ? "refused " : "opened ") +
      narrow(uri));
}

// Text with every \uXXXX read as that UTF-16 unit.
std::wstring withUnits(const std::string& text) {
  std::wstring wide = widen(text);
  for (std::size_t at = wide.find(L"\\u"); at != std::wstring::npos;
       at = wide.find(L"\\u", at + 1)) {
    wide.replace(at, 6, 1,
                 static_cast<wchar_t>(std::stoul(narrow(wide.substr(at + 2, 4)), nullptr, 16)));
  }
  return wide;
}

void webMessage(const std::wstring& text, bool isString) {
  static void* table = [] {
    auto* table = baseTable<ICoreWebView2WebMessageReceivedEventArgsVtbl>();
    // Reads the page's address at the time of the call, not the one at the time the message was
    // posted.
    table->get_Source = [](ICoreWebView2WebMessageReceivedEventArgs*, LPWSTR* source) -> HRESULT {
      *source = taskCopy(runtime.source);
      return S_OK;
    };
    // Hands back the script's text as it stands; no JSON quoting is added, even for a string
    // message.
    table->get_WebMessageAsJson = [](ICoreWebView2WebMessageReceivedEventArgs* self,
                                     LPWSTR* json) -> HRESULT {
      STANDIN_CALL("ICoreWebView2WebMessageReceivedEventArgs::get_WebMessageAsJson", "");
      *json = taskCopy(reinterpret_cast<WebMessageArgs*>(self)->text);
      return S_OK;
    };
    // Clears the out parameter first, so both the requested failure and the refusal of a
    // non-string leave it null.
    table->TryGetWebMessageAsString = [](ICoreWebView2WebMessageReceivedEventArgs* self,
                                         LPWSTR* text) -> HRESULT {
      *text = nullptr;
      STANDIN_CALL("ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString", "");
      const auto* args = reinterpret_cast<WebMessageArgs*>(self);
      // As the runtime does for a message that is not a string.
      if (!args->isString) return E_INVALIDARG;
      *text = taskCopy(args->text);
      return S_OK;
    };
    return table;
  }();
  auto* args = make<WebMessageArgs>(table, "web message received event arguments",
                                    {&IID_ICoreWebView2WebMessageReceivedEventArgs});
  args->text = text;
  args->isString = isString;
  runtime.webMessageReceived.raise<ICoreWebView2WebMessageReceivedEventHandler>(
      reinterpret_cast<ICoreWebView2*>(runtime.view),
      reinterpret_cast<ICoreWebView2WebMessageReceivedEventArgs*>(args));
}

void setTheme(bool dark) {
  // The registry value says whether light mode is on, so dark is stored as 0.
  DWORD light = dark ? 0 : 1;
  // Written before the message goes out, so a program that reads the value on WM_SETTINGCHANGE
  // finds the new mode.
  RegSetKeyValueW(HKEY_CURRENT_USER,
                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                  L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
  log(std::string("theme ") + (dark ? "dark" : "light"));
  // Sent, not posted, so the program has dealt with the change before the next action of the
  // script. It goes to the program's window alone, not to other windows on the desktop.
  SendMessageW(runtime.parent, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
}

void act(const std::string& line) {
  // Splits at the first space, so an argument may contain spaces itself. A line without one, such
  // as "close", is the verb as a whole with an empty argument.
  const std::size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
  // Cut to 80 bytes to keep long messages from filling the log; the action still uses the full
  // line.
  log("script " + line.substr(0, 80));
  if (verb == "request") {
    standin::answer(origin() + widen(argument), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH);
  } else if (verb == "navigate") {
    navigate(widen(argument), true);
  } else if (verb == "newwindow") {
    newWindow(widen(argument));
  } else if (verb == "processfailed") {
    processFailed(static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(std::stoi(argument)));
  } else if (verb == "webmessage" || verb == "webmessagejson") {
    webMessage(withUnits(argument), verb == "webmessage");
  } else if (verb == "theme") {
    setTheme(argument == "dark");
  } else if (verb == "wait") {
    // The timer takes over the job of calling runScript, and runScript therefore does not post
    // itself after a wait.
    SetTimer(runtime.messages, 1, static_cast<UINT>(std::stoul(argument)), nullptr);
    return;
  } else if (verb == "close") {
    // Posted so that the window closes from its own message loop, as after a click, and not within
    // this action.
    PostMessageW(runtime.parent, WM_CLOSE, 0, 0);
  } else {
    log("unknown action " + line);
  }
}

// One action per message, so whatever the program posts in between runs first;
// after a wait, the next when its timer is up.
void runScript() {
  // Ends the chain: no further message is posted once the view is closed or the actions have run
  // out.
  if (runtime.closed || runtime.script.empty()) return;
  const std::string line = runtime.script.front();
  // Taken off before it is played, so if the action leads back into runScript, the next line comes
  // up and not this one again.
  runtime.script.pop_front();
  act(line);
  // Posting after a wait as well would run the next action at once and defeat the delay.
  if (!line.starts_with("wait ")) post(runScript);
}

// A missing file reads as no lines, so the page loads and nothing more happens. Blank lines are
// skipped, and a carriage return left at the end of a line is removed so that it does not become
// part of the argument.
void loadScript() {
  std::ifstream file(standin::folder() + "\\script");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) runtime.script.push_back(line);
  }
}

// --- the objects the program holds ---

void* viewTable() {
  // Methods not assigned below keep the unimplemented entry, so a program that starts using one
  // gets E_NOTIMPL and a line in the log.
  auto* table = baseTable<ICoreWebView2Vtbl>();
  table->get_Settings = [](ICoreWebView2*, ICoreWebView2Settings** settings) -> HRESULT {
    *settings = nullptr;
    STANDIN_CALL("ICoreWebView2::get_Settings", "");
    *settings = handOut<ICoreWebView2Settings>(runtime.settings);
    return S_OK;
  };
  table->Navigate = [](ICoreWebView2*, LPCWSTR uri) -> HRESULT {
    STANDIN_CALL("ICoreWebView2::Navigate", " " + narrow(uri));
    // Copied because the caller's string need only last for this call, while the task runs later.
    const std::wstring target = uri;
    // Navigate returns before NavigationStarting is raised. The script starts only after the
    // navigation, in a message of its own, so its first action finds the page loaded.
    post([target] {
      navigate(target, false);
      post(runScript);
    });
    return S_OK;
  };
  table->Reload = [](ICoreWebView2*) -> HRESULT {
    STANDIN_CALL("ICoreWebView2::Reload", "");
    const std::wstring target = runtime.source;
    // Does not post runScript: the script is already under way from Navigate, and a second chain
    // would play two actions in turn without the waits between them.
    post([target] { navigate(target, false); });
    return S_OK;
  };
  table->AddWebResourceRequestedFilter = [](ICoreWebView2*, LPCWSTR uri,
                                            COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) -> HRESULT {
    STANDIN_CALL("ICoreWebView2::AddWebResourceRequestedFilter",
                 " " + narrow(uri) + " " + std::to_string(context));
    runtime.filters.emplace_back(uri, context);
    return S_OK;
  };
// Defines the add and remove methods of one event: Event is pasted into the method and handler
// type names, and list names the field of runtime that holds the registrations.
#define STANDIN_EVENT(Event, list)                                                      \
  table->add_##Event = [](ICoreWebView2*, ICoreWebView2##Event##EventHandler* handler,  \
                          EventRegistrationToken* token) -> HRESULT {                   \
    STANDIN_CALL("ICoreWebView2::add_" #Event, "");                                     \
    runtime.list.add(reinterpret_cast<IUnknown*>(handler), token);                      \
    return S_OK;                                                                        \
  };                                                                                    \
  table->remove_##Event = [](ICoreWebView2*, EventRegistrationToken token) -> HRESULT { \
    STANDIN_CALL("ICoreWebView2::remove_" #Event, "");                                  \
    runtime.list.remove(token);                                                         \
    return S_OK;                                                                        \
  };
  STANDIN_EVENT(WebResourceRequested, resourceRequested)
  STANDIN_EVENT(NavigationStarting, navigationStarting)
  STANDIN_EVENT(NavigationCompleted, navigationCompleted)
  STANDIN_EVENT(ProcessFailed, processFailed)
  STANDIN_EVENT(NewWindowRequested, newWindowRequested)
  STANDIN_EVENT(WebMessageReceived, webMessageReceived)
#undef STANDIN_EVENT
  table->AddScriptToExecuteOnDocumentCreated =
      [](ICoreWebView2*, LPCWSTR script,
         ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) -> HRESULT {
    STANDIN_CALL("ICoreWebView2::AddScriptToExecuteOnDocumentCreated", " " + narrow(script));
    // Numbers the scripts from 1, giving "script-1", "script-2" and so on, which
    // RemoveScriptToExecuteOnDocumentCreated looks up.
    static int next = 1;
    const std::wstring id = L"script-" + std::to_wstring(next++);
    // The program may release its handler as soon as this call returns, so the posted task needs a
    // reference of its own, given back after Invoke.
    handler->lpVtbl->AddRef(handler);
    post([handler, id, text = std::wstring(script)] {
      // The name ending in ":completed" is separate from the call's own, so a test can let the
      // call succeed and have only its later result fail.
      const HRESULT result =
          standin::outcome("ICoreWebView2::AddScriptToExecuteOnDocumentCreated:completed");
      // A failed registration leaves no script behind, and its handler gets a null id.
      if (SUCCEEDED(result)) runtime.documentScripts.emplace_back(id, text);
      handler->lpVtbl->Invoke(handler, result, SUCCEEDED(result) ? id.c_str() : nullptr);
      handler->lpVtbl->Release(handler);
    });
    return S_OK;
  };
  table->RemoveScriptToExecuteOnDocumentCreated = [](ICoreWebView2*, LPCWSTR id) -> HRESULT {
    STANDIN_CALL("ICoreWebView2::RemoveScriptToExecuteOnDocumentCreated", " " + narrow(id));
    auto& scripts = runtime.documentScripts;
    // Stops at the first match, as ids are not reused and erase invalidates the iterator. An
    // unknown id still gives S_OK.
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
      if (it->first == id) {
        scripts.erase(it);
        break;
      }
    }
    return S_OK;
  };
  return table;
}

void* settingsTable() {
  // The table of the newest settings interface used here. Its first slots are those of the older
  // two, so one object can answer for all three.
  auto* table = baseTable<ICoreWebView2Settings3Vtbl>();
// The value is logged but not stored, and the matching getters stay unimplemented, so a test
// checks settings through the log.
#define STANDIN_SETTING(Name)                                              \
  table->put_##Name = [](ICoreWebView2Settings3*, BOOL value) -> HRESULT { \
    STANDIN_CALL("ICoreWebView2Settings::put_" #Name, flag(value));        \
    return S_OK;                                                           \
  };
  STANDIN_SETTING(IsScriptEnabled)
  STANDIN_SETTING(IsWebMessageEnabled)
  STANDIN_SETTING(AreDefaultScriptDialogsEnabled)
  STANDIN_SETTING(IsStatusBarEnabled)
  STANDIN_SETTING(AreDevToolsEnabled)
  STANDIN_SETTING(AreDefaultContextMenusEnabled)
  STANDIN_SETTING(AreHostObjectsAllowed)
  STANDIN_SETTING(IsZoomControlEnabled)
  STANDIN_SETTING(IsBuiltInErrorPageEnabled)
  STANDIN_SETTING(AreBrowserAcceleratorKeysEnabled)
#undef STANDIN_SETTING
  return table;
}

void* controllerTable() {
  auto* table = baseTable<ICoreWebView2Controller2Vtbl>();
  // Logged as left, top, right, bottom in the order of RECT; the controller keeps no bounds.
  table->put_Bounds = [](ICoreWebView2Controller2*, RECT bounds) -> HRESULT {
    STANDIN_CALL("ICoreWebView2Controller::put_Bounds",
                 " " + std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," +
                     std::to_string(bounds.right) + "," + std::to_string(bounds.bottom));
    return S_OK;
  };
  table->MoveFocus = [](ICoreWebView2Controller2*, COREWEBVIEW2_MOVE_FOCUS_REASON) -> HRESULT {
    STANDIN_CALL("ICoreWebView2Controller::MoveFocus", "");
    return S_OK;
  };
  table->NotifyParentWindowPositionChanged = [](ICoreWebView2Controller2*) -> HRESULT {
    STANDIN_CALL("ICoreWebView2Controller::NotifyParentWindowPositionChanged", "");
    return S_OK;
  };
  table->get_CoreWebView2 = [](ICoreWebView2Controller2*, ICoreWebView2** view) -> HRESULT {
    *view = nullptr;
    STANDIN_CALL("ICoreWebView2Controller::get_CoreWebView2", "");
    *view = handOut<ICoreWebView2>(runtime.view);
    return S_OK;
  };
  table->put_DefaultBackgroundColor = [](ICoreWebView2Controller2*,
                                         COREWEBVIEW2_COLOR colour) -> HRESULT {
    // Alpha comes first: A 255, R 18, G 52, B 86 is logged as " FF123456". That is nine characters
    // and a terminator, within the 16 available.
    char rgb[16];
    wsprintfA(rgb, " %02X%02X%02X%02X", colour.A, colour.R, colour.G, colour.B);
    STANDIN_CALL("ICoreWebView2Controller2::put_DefaultBackgroundColor", rgb);
    return S_OK;
  };
  table->Close = [](ICoreWebView2Controller2*) -> HRESULT {
    STANDIN_CALL("ICoreWebView2Controller::Close", "");
    // Set before the handlers are released, so whatever their release sets off already finds the
    // view closed.
    runtime.closed = true;
    // Gives back the references held on the program's handlers. Events raised from messages still
    // in the queue then reach nobody.
    for (Handlers* list :
         {&runtime.resourceRequested, &runtime.navigationStarting, &runtime.navigationCompleted,
          &runtime.processFailed, &runtime.newWindowRequested, &runtime.webMessageReceived}) {
      list->clear();
    }
    return S_OK;
  };
  return table;
}

void* environmentTable() {
  auto* table = baseTable<ICoreWebView2EnvironmentVtbl>();
  table->CreateCoreWebView2Controller =
      [](ICoreWebView2Environment*, HWND parent,
         ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) -> HRESULT {
    STANDIN_CALL("ICoreWebView2Environment::CreateCoreWebView2Controller", "");
    // Kept for the script's theme and close actions, which send their messages to this window.
    runtime.parent = parent;
    handler->lpVtbl->AddRef(handler);
    post([handler] {
      // Decided when the task runs, so a requested failure reaches the program through its
      // handler, with a null controller, and not as the return value of the call.
      const HRESULT result =
          standin::outcome("ICoreWebView2Environment::CreateCoreWebView2Controller:completed");
      // The controller is passed without a reference for the program; a handler that wants to keep
      // it has to add one.
      handler->lpVtbl->Invoke(handler, result,
                              SUCCEEDED(result)
                                  ? reinterpret_cast<ICoreWebView2Controller*>(runtime.controller)
                                  : nullptr);
      handler->lpVtbl->Release(handler);
    });
    return S_OK;
  };
  table->CreateWebResourceResponse = [](ICoreWebView2Environment*, IStream* content, int status,
                                        LPCWSTR reason, LPCWSTR headers,
                                        ICoreWebView2WebResourceResponse** out) -> HRESULT {
    *out = nullptr;
    STANDIN_CALL("ICoreWebView2Environment::CreateWebResourceResponse",
                 " " + std::to_string(status));
    // Nothing is overridden, so the program can create a response and pass it on but not read it
    // back through its interface.
    static void* responseTable = baseTable<ICoreWebView2WebResourceResponseVtbl>();
    auto* response =
        make<Response>(responseTable, "response", {&IID_ICoreWebView2WebResourceResponse});
    // The program may release its stream right after this call, while answer reads it only later.
    if (content) content->lpVtbl->AddRef(content);
    response->content = content;
    response->status = status;
    // Null is taken as empty text, since a std::wstring must not be built from a null pointer.
    response->reason = reason ? reason : L"";
    response->headers = headers ? headers : L"";
    *out = handOut<ICoreWebView2WebResourceResponse>(response);
    return S_OK;
  };
  return table;
}

void reportReferences() {
  for (const Object* object : objects()) {
    // A negative count is reported too, so both forgotten and surplus releases show up.
    if (object->references != 0) {
      log(std::string("references ") + object->name + " " + std::to_string(object->references));
    }
  }
  // The last line written at a normal end, so a log without it tells of a process that did not get
  // this far.
  log("exit");
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR, PCWSTR userDataFolder, ICoreWebView2EnvironmentOptions*,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  // A failure requested for this call returns here, before the window, the objects or the bridge
  // exist.
  STANDIN_CALL("CreateCoreWebView2EnvironmentWithOptions",
               " " + narrow(userDataFolder ? userDataFolder : L"(none)"));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = messageWindow;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"CorvantisStandInRuntime";
  RegisterClassW(&windowClass);
  // A message-only window: never visible, and owned by the thread making this call, so posted
  // tasks run on that thread. It comes before everything below that may post.
  runtime.messages = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, windowClass.hInstance, nullptr);
  runtime.environment =
      make<Object>(environmentTable(), "environment", {&IID_ICoreWebView2Environment});
  runtime.controller = make<Object>(controllerTable(), "controller",
                                    {&IID_ICoreWebView2Controller, &IID_ICoreWebView2Controller2});
  runtime.view = make<Object>(viewTable(), "web view", {&IID_ICoreWebView2});
  runtime.settings = make<Object>(
      settingsTable(), "settings",
      {&IID_ICoreWebView2Settings, &IID_ICoreWebView2Settings2, &IID_ICoreWebView2Settings3});
  // Only fills the queue; playing starts after the program's first Navigate.
  loadScript();
  standin::startBridge();
  // The call itself succeeds, but the handler is neither kept nor called, which looks to the
  // program like a runtime that never finishes starting.
  if (!standin::setting("CORVANTIS_STANDIN_SILENT").empty()) return S_OK;
  handler->lpVtbl->AddRef(handler);
  post([handler] {
    // Lets a test fail the environment's completion separately from the call; the handler then
    // gets the error and a null environment.
    const HRESULT result = standin::outcome("CreateCoreWebView2EnvironmentWithOptions:completed");
    handler->lpVtbl->Invoke(handler, result,
                            SUCCEEDED(result)
                                ? reinterpret_cast<ICoreWebView2Environment*>(runtime.environment)
                                : nullptr);
    handler->lpVtbl->Release(handler);
  });
  return S_OK;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  // Comes at process exit or when the DLL is unloaded. A process ended with TerminateProcess sends
  // no detach, so its log has no reference report.
  if (reason == DLL_PROCESS_DETACH) reportReferences();
  return TRUE;
}
