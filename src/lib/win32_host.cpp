// The Windows host: a Win32 window holding a WebView2 controller. The page is
// answered under https://corvantis.invalid/ straight from the packed page
// through the web-resource-requested event; the ".invalid" domain can never
// name a real server, should a request ever slip past the handler.
//
// The window is made before the web view's environment is asked for, and
// shown once the runtime has answered, so a missing runtime is said in a box
// with no empty window behind it.
//
// Build variant (compile definition):
//   CORVANTIS_DEV_SERVER  the page comes from this URL (Vite's dev server)

#include <windows.h>
//
#include <WebView2.h>
#include <dwmapi.h>
#include <shlobj.h>
#include <shlwapi.h>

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
#include "win32_fatal_box.hpp"
#include "win32_kept_table.hpp"
#include "win32_navigation.hpp"
#include "win32_runtime_call.hpp"
#include "win32_text.hpp"
#include "win32_window_size.hpp"

namespace corvantis {

namespace {

#ifdef CORVANTIS_DEV_SERVER
constexpr std::string_view kOrigin = CORVANTIS_DEV_SERVER;
constexpr bool kDevelopment = true;
#else
constexpr std::string_view kOrigin = "https://corvantis.invalid/";
constexpr bool kDevelopment = false;
#endif

// DWMWA_USE_IMMERSIVE_DARK_MODE, newer than MinGW's dwmapi.h; Windows 10
// before build 19041 knew the same attribute as 19.
constexpr DWORD kDarkTitleBar = 20;
constexpr DWORD kDarkTitleBarBefore19041 = 19;

// The page has this long to start; a runtime that never answers would leave
// the user waiting for good.
constexpr UINT kStartingTime = 30'000;
// A page reported unresponsive is given this long before it is loaded afresh:
// it may only be busy. The runtime repeats the report every few seconds for
// as long as the page does not answer.
constexpr UINT kBusyTime = 15'000;
enum Timer : UINT_PTR { kStarting = 1, kBusy };

using CreateEnvironmentFunction =
    HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

std::string lastError() { return systemMessage(HRESULT_FROM_WIN32(GetLastError())); }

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
    advice_ = &kNeedsWindows10;
    requireWindows10();
    // WebView2 calls back on the thread that created it, through its messages.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com)) throw HostError("cannot start COM: " + systemMessage(com));
    comStarted_ = true;

    advice_ = &kKeepLoaderBeside;
    HMODULE loader = loadLoader();
    createEnvironment_ = reinterpret_cast<CreateEnvironmentFunction>(reinterpret_cast<void*>(
        GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
    if (!createEnvironment_) throw HostError("WebView2Loader.dll is damaged: " + lastError());
    advice_ = nullptr;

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
    const RECT place = openingPlace(settings);
    window_ = CreateWindowExW(0, className_.c_str(), widen(settings.title).c_str(),
                              windowStyle(settings), settings.centred ? place.left : CW_USEDEFAULT,
                              settings.centred ? place.top : CW_USEDEFAULT,
                              place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!window_) throw HostError("cannot create the main window: " + lastError());
    followSystemTheme(window_);
    SetTimer(window_, kStarting, kStartingTime, nullptr);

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

  // Someone who started the program from the desktop sees no error stream.
  void showFatalLine(const std::string& line) override {
    if (errorLinesReachSomeone()) return;
    showFatalBox(description_ ? description_->productName : "Corvantis", line, advice_);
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
        // Asked before the window exists too, and again as it reaches another
        // monitor or scale.
        const SIZE least = leastOuterSize(window, *settings_);
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {least.cx, least.cy};
        return 0;
      }
      case WM_DPICHANGED: {
        // Moved to a monitor of another scale: Windows proposes the same
        // logical size there, which may not fit its work area.
        const RECT fit = withinWorkArea(*reinterpret_cast<const RECT*>(l));
        SetWindowPos(window, nullptr, fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top,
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
      case WM_TIMER:
        if (w == kStarting) {
          KillTimer(window, kStarting);
          advice_ = &kRuntimeSilent;
          fail("the WebView2 runtime did not start the page within " +
               std::to_string(kStartingTime / 1000) + " seconds");
        } else if (w == kBusy) {
          KillTimer(window, kBusy);
          guarded([&] { busyTimeUp(); });
        }
        return 0;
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

  Guard guard() {
    return [this](const std::function<void()>& body) { return guarded(body); };
  }

  std::string environmentFailure(HRESULT result) {
    if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
      advice_ = &kGetRuntime;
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
      // The runtime is there: the window shows the page's background until
      // the page paints.
      ShowWindow(window_, SW_SHOWNORMAL);
      UpdateWindow(window_);
      if (settings_->focused) SetForegroundWindow(window_);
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
      ComPtr<ICoreWebView2Settings> settings;
      check(view_->get_Settings(settings.put()), "ICoreWebView2::get_Settings");
      configure(settings.get());
      // The request filter comes before the first navigation, so the
      // document's own request reaches the handler.
      if constexpr (!kDevelopment) servePage();
      holdToOrigin(view_.get(), kOrigin, guard());
      watchPage();
      keptTable_.listen(view_.get(), settings.get());
      RECT inner{};
      GetClientRect(window_, &inner);
      check(controller_->put_Bounds(inner), "ICoreWebView2Controller::put_Bounds");
      check(view_->Navigate(widen(std::string(kOrigin) + settings_->page).c_str()),
            "ICoreWebView2::Navigate");
      controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    });
  }

  void configure(ICoreWebView2Settings* settings) {
    check(settings->put_IsZoomControlEnabled(settings_->zoomShortcuts),
          "ICoreWebView2Settings::put_IsZoomControlEnabled");
    check(settings->put_IsStatusBarEnabled(FALSE), "ICoreWebView2Settings::put_IsStatusBarEnabled");
    check(settings->put_AreDefaultContextMenusEnabled(kDevelopment),
          "ICoreWebView2Settings::put_AreDefaultContextMenusEnabled");
    check(settings->put_AreDevToolsEnabled(kDevelopment),
          "ICoreWebView2Settings::put_AreDevToolsEnabled");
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

  void servePage() {
    EventRegistrationToken token;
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

  // The page has started once a navigation to it has completed.
  void watchPage() {
    EventRegistrationToken token;
    check(view_->add_NavigationCompleted(
              CORVANTIS_HANDLER(
                  NavigationCompletedEvent,
                  [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
                    BOOL loaded = FALSE;
                    if (window_ && SUCCEEDED(args->get_IsSuccess(&loaded)) && loaded) {
                      KillTimer(window_, kStarting);
                    }
                    return S_OK;
                  })
                  .get(),
              &token),
          "ICoreWebView2::add_NavigationCompleted");
    check(view_->add_ProcessFailed(
              CORVANTIS_HANDLER(ProcessFailedEvent,
                                [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
                                  return guarded([&] { processFailed(args); });
                                })
                  .get(),
              &token),
          "ICoreWebView2::add_ProcessFailed");
  }

  // A page process that died is replaced by loading the page afresh, as on
  // Linux, and nothing is asked of the user; one that stopped responding may
  // only be busy, and is given time first. Without its browser process the
  // web view is gone for good. Other helper processes the runtime brings back
  // itself.
  void processFailed(ICoreWebView2ProcessFailedEventArgs* args) {
    COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
    check(args->get_ProcessFailedKind(&kind),
          "ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind");
    switch (kind) {
      case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
        throw HostError("the WebView2 runtime's browser process ended");
      case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
        if (recovery_.pageProcessEnded(PageRecovery::Clock::now()) ==
            PageRecovery::Action::giveUp) {
          throw HostError(PageRecovery::giveUpReason());
        }
        std::cerr << PageRecovery::reloadNotice("crashed") << std::endl;
        // A page that was given time is gone now: the new one starts afresh.
        KillTimer(window_, kBusy);
        busyReports_ = 0;
        reloadWithTable();
        return;
      case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
        pageBusy();
        return;
      default:
        return;
    }
  }

  // The first report starts the wait; those after it say the page is still
  // not answering.
  void pageBusy() {
    if (busyReports_++ == 0) SetTimer(window_, kBusy, kBusyTime, nullptr);
  }

  // Reported again within the wait, the page is still not answering, and is
  // loaded afresh; else it has answered again and carries on as it is.
  void busyTimeUp() {
    const bool stillBusy = busyReports_ > 1;
    busyReports_ = 0;
    if (!stillBusy) return;
    std::cerr << "corvantis: the page did not respond for " << kBusyTime / 1000
              << " seconds; loading the page afresh" << std::endl;
    reloadWithTable();
  }

  void reloadWithTable() {
    keptTable_.handBack(
        [this] { guarded([&] { check(view_->Reload(), "ICoreWebView2::Reload"); }); });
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
  const Advice* advice_ = nullptr;  // what to do, should start-up fail now
  PageRecovery recovery_;
  Win32KeptTable keptTable_;  // what the player had, for the page after its process failed
  int busyReports_ = 0;       // that the page does not respond, while it is given time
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
