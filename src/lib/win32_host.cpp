// The Windows host: a Win32 window holding a WebView2 controller. The page is
// answered under https://corvantis.invalid/ straight from the packed table
// through the web-resource-requested event; the ".invalid" domain can never
// name a real server, should a request ever slip past the handler.
//
// The window is shown before the web view's environment is asked for, so a
// missing WebView2 runtime is found after the window opened, as the start-up
// order has it (and as a test can see).
//
// Build variant (compile definition):
//   CORVANTIS_DEV_SERVER  the page comes from this URL (Vite's dev server)

#include <windows.h>
//
#include <WebView2.h>
#include <dwmapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "host.hpp"
#include "kept_table.hpp"
#include "page_recovery.hpp"
#include "win32_com.hpp"
#include "win32_error_lines.hpp"
#include "win32_text.hpp"

namespace corvantis {

namespace {

#ifdef CORVANTIS_DEV_SERVER
constexpr std::string_view kOrigin = CORVANTIS_DEV_SERVER;
constexpr bool kDevelopment = true;
#else
constexpr std::string_view kOrigin = "https://corvantis.invalid/";
constexpr bool kDevelopment = false;
#endif

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
// DWMWA_USE_IMMERSIVE_DARK_MODE, newer than MinGW's dwmapi.h; Windows 10
// before build 19041 knew the same attribute as 19.
constexpr DWORD kDarkTitleBar = 20;
constexpr DWORD kDarkTitleBarBefore19041 = 19;

// What a user can do about a failure to start, shown with its line.
constexpr std::string_view kGetRuntime =
    "Corvantis shows its page in the Microsoft Edge WebView2 Runtime, which is not installed "
    "on this computer. Windows 11 includes it; on Windows 10, install the Evergreen WebView2 "
    "Runtime from https://developer.microsoft.com/microsoft-edge/webview2/ and start Corvantis "
    "again.";
constexpr std::string_view kKeepLoaderBeside =
    "Extract the whole zip into a folder and start corvantis.exe from there: "
    "WebView2Loader.dll has to lie beside it.";

using CreateEnvironmentFunction =
    HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

std::string lastError() { return systemMessage(HRESULT_FROM_WIN32(GetLastError())); }

// The page's message as UTF-8; empty when it is longer than any table or not
// valid UTF-16 (a lone surrogate), which the lenient conversion would mend.
std::string tableText(const wchar_t* message) {
  const std::size_t units = wcsnlen(message, KeptTable::kMostBytes + 1);
  if (units == 0 || units > KeptTable::kMostBytes) return {};
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, message,
                                       static_cast<int>(units), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, message, static_cast<int>(units), text.data(),
                      size, nullptr, nullptr);
  return text;
}

// A runtime call that failed: the program cannot show its page.
class CallFailed : public HostError {
 public:
  CallFailed(std::string_view call, HRESULT result)
      : HostError(std::string(call) + " failed: " + systemMessage(result)) {}
};

void check(HRESULT result, std::string_view call) {
  if (FAILED(result)) throw CallFailed(call, result);
}

int scaled(int logical, UINT dpi) {
  return MulDiv(logical, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The outer size of a window whose inner area is width x height device pixels.
SIZE outerSize(LONG width, LONG height, UINT dpi) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// The monitor the user is working on: the one under the mouse pointer.
HMONITOR currentMonitor() {
  POINT pointer{};
  GetCursorPos(&pointer);
  return MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY);
}

UINT monitorDpi(HMONITOR monitor) {
  UINT x = USER_DEFAULT_SCREEN_DPI, y = USER_DEFAULT_SCREEN_DPI;
  return SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) ? x
                                                                         : USER_DEFAULT_SCREEN_DPI;
}

// The title bar is dark when the user picked the dark mode for applications.
void followSystemTheme(HWND window) {
  DWORD lightApps = 1;
  DWORD size = sizeof lightApps;
  RegGetValueW(HKEY_CURRENT_USER,
               L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
               L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightApps, &size);
  const BOOL dark = lightApps == 0;
  if (FAILED(DwmSetWindowAttribute(window, kDarkTitleBar, &dark, sizeof dark))) {
    DwmSetWindowAttribute(window, kDarkTitleBarBefore19041, &dark, sizeof dark);
  }
}

// Loads WebView2Loader.dll from the program's own folder only, so no other
// copy of it (from the working folder, say) is ever picked up.
HMODULE loadLoader() {
  HMODULE loader =
      LoadLibraryExW(L"WebView2Loader.dll", nullptr,
                     LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (loader) return loader;
  const DWORD error = GetLastError();
  if (error == ERROR_BAD_EXE_FORMAT) {
    throw HostError(
        "WebView2Loader.dll beside the program is not the 64-bit (x64) loader this program "
        "needs");
  }
  if (error == ERROR_MOD_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) {
    throw HostError("WebView2Loader.dll is missing beside the program");
  }
  throw HostError("cannot load WebView2Loader.dll beside the program: " +
                  systemMessage(HRESULT_FROM_WIN32(error)));
}

// The web view's working data lives with the user's local application data,
// in a folder named after the application, never beside the executable.
std::wstring dataFolder(const std::string& identifier) {
  CoTaskText local;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local.text);
  if (FAILED(found)) {
    throw HostError("cannot find the local application data folder: " + systemMessage(found));
  }
  return std::wstring(local.text) + L"\\" + widen(identifier);
}

class Win32Host final : public Host {
 public:
  ~Win32Host() override {
    if (window_) DestroyWindow(window_);
    controller_.reset();
    view_.reset();
    environment_.reset();
    if (comStarted_) CoUninitialize();
  }

  void createApplication(const ApplicationDescription& description) override {
    description_ = &description;
    // WebView2 calls back on the thread that created it, through its messages.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com)) throw HostError("cannot start COM: " + systemMessage(com));
    comStarted_ = true;

    advice_ = kKeepLoaderBeside;
    HMODULE loader = loadLoader();
    createEnvironment_ = reinterpret_cast<CreateEnvironmentFunction>(reinterpret_cast<void*>(
        GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
    if (!createEnvironment_) throw HostError("WebView2Loader.dll is damaged: " + lastError());
    advice_ = {};

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    className_ = widen(description.identifier);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    // The application icon of the resources, in the sizes the shell asks for.
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The page's own background, so the window is never white before the page paints.
    const std::uint32_t rgb = description.mainWindow.background;
    windowClass.hbrBackground = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    windowClass.lpszClassName = className_.c_str();
    if (!RegisterClassExW(&windowClass)) {
      throw HostError("cannot register the window class: " + lastError());
    }
  }

  void createMainWindow(const MainWindowSettings& settings) override {
    settings_ = &settings;
    const HMONITOR monitor = currentMonitor();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const UINT dpi = monitorDpi(monitor);
    const RECT& work = info.rcWork;
    const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    // The wanted size where the work area (the screen less the taskbar) holds
    // it, else the largest inner area that fits; below the minimum only where
    // the work area itself is smaller, and there the minimum wins.
    const SIZE frame = outerSize(0, 0, dpi);
    const SIZE outer =
        outerSize(std::min<LONG>(scaled(settings.width, dpi), workWidth - frame.cx),
                  std::min<LONG>(scaled(settings.height, dpi), workHeight - frame.cy), dpi);
    // Centred on the work area; a window larger than that keeps its title bar
    // on the screen.
    const LONG x = work.left + std::max(0L, (workWidth - outer.cx) / 2);
    const LONG y = work.top + std::max(0L, (workHeight - outer.cy) / 2);
    const DWORD style =
        settings.resizable ? kStyle : kStyle & ~static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX);
    window_ =
        CreateWindowExW(0, className_.c_str(), widen(settings.title).c_str(), style,
                        settings.centred ? x : CW_USEDEFAULT, settings.centred ? y : CW_USEDEFAULT,
                        outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) throw HostError("cannot create the main window: " + lastError());
    followSystemTheme(window_);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    if (settings.focused) SetForegroundWindow(window_);

    auto created = CORVANTIS_HANDLER(CreateCoreWebView2EnvironmentCompleted,
                                     [this](HRESULT result, ICoreWebView2Environment* environment) {
                                       return environmentCreated(result, environment);
                                     });
    const HRESULT started = createEnvironment_(
        nullptr, dataFolder(description_->identifier).c_str(), nullptr, created.get());
    if (FAILED(started)) throw HostError(environmentFailure(started));
  }

  void runEventLoop() override {
    MSG message;
    while (const BOOL got = GetMessageW(&message, nullptr, 0, 0)) {
      if (got == -1) throw HostError("the event loop failed: " + lastError());
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (!failure_.empty()) throw HostError(failure_);
  }

  // Someone who started the program from the desktop sees no error stream:
  // the fatal line goes into a message box too, with what to do about it.
  void showFatalLine(const std::string& line) override {
    if (errorLinesReachSomeone()) return;
    std::wstring text = widen(line);
    if (!advice_.empty()) text += L"\n\n" + widen(advice_);
    MessageBoxW(nullptr, text.c_str(),
                widen(description_ ? description_->productName : "Corvantis").c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return host ? host->handle(window, message, w, l) : DefWindowProcW(window, message, w, l);
  }

  LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_GETMINMAXINFO: {
        // Asked before the window exists too; the minimum is in logical pixels.
        const UINT dpi = GetDpiForWindow(window);
        const SIZE minimum =
            outerSize(scaled(settings_->minWidth, dpi), scaled(settings_->minHeight, dpi), dpi);
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {minimum.cx, minimum.cy};
        return 0;
      }
      case WM_DPICHANGED: {
        // Moved to a monitor of another scale: Windows proposes the same
        // logical size there.
        const RECT* proposed = reinterpret_cast<const RECT*>(l);
        SetWindowPos(window, nullptr, proposed->left, proposed->top,
                     proposed->right - proposed->left, proposed->bottom - proposed->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_SIZE:
        fitWebView();
        return 0;
      case WM_MOVE:
        if (controller_) controller_->NotifyParentWindowPositionChanged();
        return 0;
      case WM_SETFOCUS:
        if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
        return 0;
      case WM_SETTINGCHANGE:
        // Windows names the app mode's change so.
        if (l && std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"ImmersiveColorSet") {
          followSystemTheme(window);
        }
        break;
      case WM_DESTROY:
        if (controller_) controller_->Close();
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
  }

  // Ends the program with the reason once the event loop has run out.
  void fail(std::string reason) {
    if (failure_.empty()) failure_ = std::move(reason);
    if (window_) DestroyWindow(window_);
  }

  // Runs the host's side of a callback from the runtime. A failure ends the
  // program: exceptions must not unwind through the runtime's frames.
  HRESULT guarded(const std::function<void()>& body) {
    try {
      body();
    } catch (const std::exception& e) {
      fail(e.what());
    }
    return S_OK;
  }

  std::string environmentFailure(HRESULT result) {
    if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
      advice_ = kGetRuntime;
      return "the WebView2 runtime is needed and is not installed: " + systemMessage(result);
    }
    return CallFailed("CreateCoreWebView2EnvironmentWithOptions", result).what();
  }

  void fitWebView() {
    RECT inner{};
    if (controller_ && GetClientRect(window_, &inner)) controller_->put_Bounds(inner);
  }

  HRESULT environmentCreated(HRESULT result, ICoreWebView2Environment* environment) {
    return guarded([&] {
      if (!window_) return;  // closed while the runtime was starting
      if (FAILED(result) || !environment) throw HostError(environmentFailure(result));
      environment_ = ComPtr<ICoreWebView2Environment>::share(environment);
      auto created = CORVANTIS_HANDLER(CreateCoreWebView2ControllerCompleted,
                                       [this](HRESULT status, ICoreWebView2Controller* controller) {
                                         return controllerCreated(status, controller);
                                       });
      check(environment->CreateCoreWebView2Controller(window_, created.get()),
            "ICoreWebView2Environment::CreateCoreWebView2Controller");
    });
  }

  HRESULT controllerCreated(HRESULT result, ICoreWebView2Controller* controller) {
    return guarded([&] {
      if (!window_) return;
      check(FAILED(result) ? result
            : controller   ? S_OK
                           : E_POINTER,
            "ICoreWebView2Environment::CreateCoreWebView2Controller");
      controller_ = ComPtr<ICoreWebView2Controller>::share(controller);
      check(controller_->get_CoreWebView2(view_.put()),
            "ICoreWebView2Controller::get_CoreWebView2");
      // Only the colour before the page paints: an older runtime lacks it.
      ComPtr<ICoreWebView2Controller2> withBackground;
      if (SUCCEEDED(controller->QueryInterface(IID_ICoreWebView2Controller2,
                                               reinterpret_cast<void**>(withBackground.put())))) {
        const std::uint32_t rgb = settings_->background;
        withBackground->put_DefaultBackgroundColor({255, static_cast<BYTE>(rgb >> 16),
                                                    static_cast<BYTE>(rgb >> 8),
                                                    static_cast<BYTE>(rgb)});
      }
      configureSettings();
      watchRequestsAndNavigation();
      RECT inner{};
      GetClientRect(window_, &inner);
      check(controller_->put_Bounds(inner), "ICoreWebView2Controller::put_Bounds");
      check(view_->Navigate(widen(std::string(kOrigin) + settings_->page).c_str()),
            "ICoreWebView2::Navigate");
      controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    });
  }

  void configureSettings() {
    ComPtr<ICoreWebView2Settings> settings;
    check(view_->get_Settings(settings.put()), "ICoreWebView2::get_Settings");
    check(settings->put_IsZoomControlEnabled(settings_->zoomShortcuts),
          "ICoreWebView2Settings::put_IsZoomControlEnabled");
    check(settings->put_IsStatusBarEnabled(FALSE), "ICoreWebView2Settings::put_IsStatusBarEnabled");
    check(settings->put_AreDefaultContextMenusEnabled(kDevelopment),
          "ICoreWebView2Settings::put_AreDefaultContextMenusEnabled");
    check(settings->put_AreDevToolsEnabled(kDevelopment),
          "ICoreWebView2Settings::put_AreDevToolsEnabled");
    // The page hands the host its table as text, and nothing else: the
    // messages are how it does so (see tableReceived); host objects stay off.
    check(settings->put_IsWebMessageEnabled(TRUE),
          "ICoreWebView2Settings::put_IsWebMessageEnabled");
    check(settings->put_AreHostObjectsAllowed(FALSE),
          "ICoreWebView2Settings::put_AreHostObjectsAllowed");
    // Reload, find, print and the like would only disturb a calculator.
    ComPtr<ICoreWebView2Settings3> keys;
    if (SUCCEEDED(settings->QueryInterface(IID_ICoreWebView2Settings3,
                                           reinterpret_cast<void**>(keys.put())))) {
      check(keys->put_AreBrowserAcceleratorKeysEnabled(kDevelopment),
            "ICoreWebView2Settings::put_AreBrowserAcceleratorKeysEnabled");
    }
  }

  // The request filter comes before the first navigation, so the document's
  // own request reaches the handler.
  void watchRequestsAndNavigation() {
    EventRegistrationToken token;
    if constexpr (!kDevelopment) {
      check(view_->AddWebResourceRequestedFilter(widen(std::string(kOrigin) + "*").c_str(),
                                                 COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL),
            "ICoreWebView2::AddWebResourceRequestedFilter");
      check(view_->add_WebResourceRequested(
                CORVANTIS_HANDLER(
                    WebResourceRequestedEvent,
                    [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                      return guarded([&] { serve(args); });
                    })
                    .get(),
                &token),
            "ICoreWebView2::add_WebResourceRequested");
    }
    // Only the page itself is ever shown: links elsewhere and new windows are refused.
    check(view_->add_NavigationStarting(
              CORVANTIS_HANDLER(
                  NavigationStartingEvent,
                  [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                    CoTaskText uri;
                    const HRESULT got = args->get_Uri(&uri.text);
                    if (FAILED(got) || !narrow(uri.text ? uri.text : L"").starts_with(kOrigin)) {
                      args->put_Cancel(TRUE);
                    }
                    return guarded(
                        [&] { check(got, "ICoreWebView2NavigationStartingEventArgs::get_Uri"); });
                  })
                  .get(),
              &token),
          "ICoreWebView2::add_NavigationStarting");
    check(view_->add_ProcessFailed(
              CORVANTIS_HANDLER(ProcessFailedEvent,
                                [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
                                  return guarded([&] { processFailed(args); });
                                })
                  .get(),
              &token),
          "ICoreWebView2::add_ProcessFailed");
    check(view_->add_WebMessageReceived(
              CORVANTIS_HANDLER(
                  WebMessageReceivedEvent,
                  [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                    return guarded([&] { tableReceived(args); });
                  })
                  .get(),
              &token),
          "ICoreWebView2::add_WebMessageReceived");
    check(view_->add_NewWindowRequested(
              CORVANTIS_HANDLER(NewWindowRequestedEvent,
                                [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                                  return args->put_Handled(TRUE);
                                })
                  .get(),
              &token),
          "ICoreWebView2::add_NewWindowRequested");
  }

  // A page process that died or hangs is replaced by loading the page afresh,
  // as on Linux, and nothing is asked of the user; without its browser process
  // the web view is gone for good. Other helper processes the runtime brings
  // back itself.
  void processFailed(ICoreWebView2ProcessFailedEventArgs* args) {
    COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
    check(args->get_ProcessFailedKind(&kind),
          "ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind");
    std::string_view cause;
    switch (kind) {
      case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
        throw HostError("the WebView2 runtime's browser process ended");
      case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
        cause = "crashed";
        break;
      case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
        cause = "stopped responding";
        break;
      default:
        return;
    }
    if (recovery_.pageProcessEnded(PageRecovery::Clock::now()) == PageRecovery::Action::giveUp) {
      throw HostError(PageRecovery::giveUpReason());
    }
    std::cerr << PageRecovery::reloadNotice(cause) << std::endl;
    reloadWithTable();
  }

  // Only text is a table; anything else the page could send is ignored. The
  // first table after a reload is the reloaded page's own: the script that
  // handed it the kept table is taken away, so any later load starts from the
  // table the page then has.
  void tableReceived(ICoreWebView2WebMessageReceivedEventArgs* args) {
    CoTaskText message;
    if (FAILED(args->TryGetWebMessageAsString(&message.text)) || !message.text) return;
    if (!table_.keep(tableText(message.text)) || tableScript_.empty()) return;
    check(view_->RemoveScriptToExecuteOnDocumentCreated(tableScript_.c_str()),
          "ICoreWebView2::RemoveScriptToExecuteOnDocumentCreated");
    tableScript_.clear();
  }

  // The page loaded afresh finds the kept table before its own scripts run;
  // it is loaded once the runtime holds the script that sets it.
  void reloadWithTable() {
    if (table_.empty() || !tableScript_.empty()) {
      check(view_->Reload(), "ICoreWebView2::Reload");
      return;
    }
    check(view_->AddScriptToExecuteOnDocumentCreated(
              widen(table_.script()).c_str(),
              CORVANTIS_HANDLER(AddScriptToExecuteOnDocumentCreatedCompleted,
                                [this](HRESULT result, LPCWSTR id) {
                                  return guarded([&] {
                                    check(result,
                                          "ICoreWebView2::AddScriptToExecuteOnDocumentCreated");
                                    tableScript_ = id ? id : L"";
                                    check(view_->Reload(), "ICoreWebView2::Reload");
                                  });
                                })
                  .get()),
          "ICoreWebView2::AddScriptToExecuteOnDocumentCreated");
  }

  void serve(ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    check(args->get_Request(request.put()),
          "ICoreWebView2WebResourceRequestedEventArgs::get_Request");
    CoTaskText uri;
    check(request->get_Uri(&uri.text), "ICoreWebView2WebResourceRequest::get_Uri");
    PageResponse answer =
        answerPageRequest(description_->page, pagePath(narrow(uri.text ? uri.text : L""), kOrigin));
    const std::string headers =
        "Content-Type: " + std::string(answer.contentType) +
        "\r\nContent-Security-Policy: " + std::string(kPageContentSecurityPolicy);
    ComPtr<IStream> content(SHCreateMemStream(reinterpret_cast<const BYTE*>(answer.body.data()),
                                              static_cast<UINT>(answer.body.size())));
    if (!content) throw HostError("cannot hold a response in memory");
    ComPtr<ICoreWebView2WebResourceResponse> response;
    check(environment_->CreateWebResourceResponse(content.get(), 200, L"OK", widen(headers).c_str(),
                                                  response.put()),
          "ICoreWebView2Environment::CreateWebResourceResponse");
    check(args->put_Response(response.get()),
          "ICoreWebView2WebResourceRequestedEventArgs::put_Response");
  }

  const ApplicationDescription* description_ = nullptr;
  const MainWindowSettings* settings_ = nullptr;
  bool comStarted_ = false;
  CreateEnvironmentFunction createEnvironment_ = nullptr;
  std::wstring className_;
  HWND window_ = nullptr;
  std::string failure_;
  std::string_view advice_;  // what to do, should start-up fail now
  PageRecovery recovery_;
  KeptTable table_;           // what the page had, for the page after its process failed
  std::wstring tableScript_;  // the runtime's id of the script handing it back, while it is held
  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> view_;
};

}  // namespace

std::unique_ptr<Host> makePlatformHost() {
  sendErrorLinesWhereUsersLook();
  return std::make_unique<Win32Host>();
}

}  // namespace corvantis
