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
// DWMWA_USE_IMMERSIVE_DARK_MODE, newer than MinGW's dwmapi.h.
constexpr DWORD kDarkTitleBar = 20;

using CreateEnvironmentFunction =
    HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

std::string lastError() { return systemMessage(HRESULT_FROM_WIN32(GetLastError())); }

std::string webViewFailure(std::string_view step, HRESULT result) {
  if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
    return "the WebView2 runtime is needed and is not installed: " + systemMessage(result);
  }
  return std::string(step) + " failed: " + systemMessage(result);
}

// The outer size of a window whose inner area is width x height logical pixels.
SIZE outerSize(int width, int height, UINT dpi) {
  RECT frame{0, 0, MulDiv(width, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
             MulDiv(height, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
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
  DwmSetWindowAttribute(window, kDarkTitleBar, &dark, sizeof dark);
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

    // Only the program's own folder is searched, so no other copy of the
    // loader (from the working folder, say) is ever picked up.
    HMODULE loader =
        LoadLibraryExW(L"WebView2Loader.dll", nullptr,
                       LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!loader)
      throw HostError("WebView2Loader.dll is missing beside the program: " + lastError());
    createEnvironment_ = reinterpret_cast<CreateEnvironmentFunction>(reinterpret_cast<void*>(
        GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
    if (!createEnvironment_) throw HostError("WebView2Loader.dll is damaged: " + lastError());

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
    const SIZE outer = outerSize(settings.width, settings.height, monitorDpi(monitor));
    const RECT& work = info.rcWork;
    // Centred on the work area (the screen less the taskbar); a window larger
    // than that keeps its title bar on the screen.
    const LONG x = work.left + std::max(0L, (work.right - work.left - outer.cx) / 2);
    const LONG y = work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2);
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
    if (FAILED(started))
      throw HostError(webViewFailure("creating the web view's environment", started));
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
        const SIZE minimum =
            outerSize(settings_->minWidth, settings_->minHeight, GetDpiForWindow(window));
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
        if (l &&
            std::wstring_view(reinterpret_cast<const wchar_t*>(l)) == L"ImmersiveColorScheme") {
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

  void fitWebView() {
    RECT inner{};
    if (controller_ && GetClientRect(window_, &inner)) controller_->put_Bounds(inner);
  }

  HRESULT environmentCreated(HRESULT result, ICoreWebView2Environment* environment) {
    if (!window_) return S_OK;  // closed while the runtime was starting
    if (FAILED(result)) {
      fail(webViewFailure("creating the web view's environment", result));
      return S_OK;
    }
    environment_ = ComPtr<ICoreWebView2Environment>::share(environment);
    auto created = CORVANTIS_HANDLER(CreateCoreWebView2ControllerCompleted,
                                     [this](HRESULT status, ICoreWebView2Controller* controller) {
                                       return controllerCreated(status, controller);
                                     });
    const HRESULT started = environment->CreateCoreWebView2Controller(window_, created.get());
    if (FAILED(started)) fail(webViewFailure("creating the web view", started));
    return S_OK;
  }

  HRESULT controllerCreated(HRESULT result, ICoreWebView2Controller* controller) {
    if (!window_) return S_OK;
    if (FAILED(result) || !controller) {
      fail(webViewFailure("creating the web view", result));
      return S_OK;
    }
    controller_ = ComPtr<ICoreWebView2Controller>::share(controller);
    controller_->get_CoreWebView2(view_.put());
    ComPtr<ICoreWebView2Controller2> withBackground;
    if (SUCCEEDED(controller->QueryInterface(IID_ICoreWebView2Controller2,
                                             reinterpret_cast<void**>(withBackground.put())))) {
      const std::uint32_t rgb = settings_->background;
      withBackground->put_DefaultBackgroundColor(
          {255, static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb)});
    }
    configureSettings();
    watchRequestsAndNavigation();
    fitWebView();
    view_->Navigate(widen(std::string(kOrigin) + settings_->page).c_str());
    controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    return S_OK;
  }

  void configureSettings() {
    ComPtr<ICoreWebView2Settings> settings;
    view_->get_Settings(settings.put());
    settings->put_IsZoomControlEnabled(settings_->zoomShortcuts);
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_AreDefaultContextMenusEnabled(kDevelopment);
    settings->put_AreDevToolsEnabled(kDevelopment);
    // The page talks to nobody: no messages to the host, no host objects.
    settings->put_IsWebMessageEnabled(FALSE);
    settings->put_AreHostObjectsAllowed(FALSE);
    // Reload, find, print and the like would only disturb a calculator.
    ComPtr<ICoreWebView2Settings3> keys;
    if (SUCCEEDED(settings->QueryInterface(IID_ICoreWebView2Settings3,
                                           reinterpret_cast<void**>(keys.put())))) {
      keys->put_AreBrowserAcceleratorKeysEnabled(kDevelopment);
    }
  }

  void watchRequestsAndNavigation() {
    EventRegistrationToken token;
    if constexpr (!kDevelopment) {
      view_->AddWebResourceRequestedFilter(widen(std::string(kOrigin) + "*").c_str(),
                                           COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
      view_->add_WebResourceRequested(
          CORVANTIS_HANDLER(
              WebResourceRequestedEvent,
              [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                return serve(args);
              })
              .get(),
          &token);
    }
    // Only the page itself is ever shown: links elsewhere and new windows are refused.
    view_->add_NavigationStarting(
        CORVANTIS_HANDLER(NavigationStartingEvent,
                          [](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                            CoTaskText uri;
                            args->get_Uri(&uri.text);
                            if (!narrow(uri.text ? uri.text : L"").starts_with(kOrigin)) {
                              args->put_Cancel(TRUE);
                            }
                            return S_OK;
                          })
            .get(),
        &token);
    view_->add_ProcessFailed(
        CORVANTIS_HANDLER(ProcessFailedEvent,
                          [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
                            return processFailed(args);
                          })
            .get(),
        &token);
    view_->add_NewWindowRequested(
        CORVANTIS_HANDLER(NewWindowRequestedEvent,
                          [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                            return args->put_Handled(TRUE);
                          })
            .get(),
        &token);
  }

  // A page process that died is replaced by loading the page afresh, as on
  // Linux; without its browser process the web view is gone for good. Other
  // helper processes the runtime brings back itself.
  HRESULT processFailed(ICoreWebView2ProcessFailedEventArgs* args) {
    COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
    args->get_ProcessFailedKind(&kind);
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
      fail("the WebView2 runtime's browser process ended");
    } else if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
      if (recovery_.pageProcessEnded(PageRecovery::Clock::now()) == PageRecovery::Action::giveUp) {
        fail(PageRecovery::giveUpReason());
      } else {
        std::cerr << PageRecovery::reloadNotice("crashed") << std::endl;
        view_->Reload();
      }
    }
    return S_OK;
  }

  HRESULT serve(ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    args->get_Request(request.put());
    CoTaskText uri;
    request->get_Uri(&uri.text);
    std::string body, headers;
    int status = 200;
    // Exceptions must not unwind through WebView2's frames.
    try {
      PageResponse answer = answerPageRequest(description_->page,
                                              pagePath(narrow(uri.text ? uri.text : L""), kOrigin));
      body = std::move(answer.body);
      headers = "Content-Type: " + std::string(answer.contentType) +
                "\r\nContent-Security-Policy: " + std::string(kPageContentSecurityPolicy);
    } catch (const std::exception& e) {
      body = e.what();
      headers = "Content-Type: text/plain";
      status = 500;
    }
    ComPtr<IStream> content(SHCreateMemStream(reinterpret_cast<const BYTE*>(body.data()),
                                              static_cast<UINT>(body.size())));
    ComPtr<ICoreWebView2WebResourceResponse> response;
    const HRESULT made = environment_->CreateWebResourceResponse(
        content.get(), status, status == 200 ? L"OK" : L"Internal Server Error",
        widen(headers).c_str(), response.put());
    return SUCCEEDED(made) ? args->put_Response(response.get()) : made;
  }

  const ApplicationDescription* description_ = nullptr;
  const MainWindowSettings* settings_ = nullptr;
  bool comStarted_ = false;
  CreateEnvironmentFunction createEnvironment_ = nullptr;
  std::wstring className_;
  HWND window_ = nullptr;
  std::string failure_;
  PageRecovery recovery_;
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
