// Stands in for WebView2Loader.dll in the window test: a runtime that is still
// starting. It keeps the environment's callback and never calls it, so the
// real program's window stays open, waiting for its web view, until closed.

#include <windows.h>
//
#include <WebView2.h>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  handler->AddRef();
  return S_OK;
}
