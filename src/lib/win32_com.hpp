#pragma once

// The little COM the WebView2 host needs, without a framework: a reference
// holder, WebView2's strings, and its callback objects.

#include <windows.h>
//
#include <WebView2.h>

#include <functional>
#include <utility>

namespace corvantis {

// Holds one reference to a COM object.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* adopted) : object_(adopted) {}
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { reset(); }

  static ComPtr share(T* object) {
    if (object) object->AddRef();
    return ComPtr(object);
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  T** put() {
    reset();
    return &object_;
  }
  void reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

 private:
  T* object_ = nullptr;
};

// A string that WebView2 allocated for the caller.
struct CoTaskText {
  ~CoTaskText() { CoTaskMemFree(text); }
  LPWSTR text = nullptr;
};

// WebView2 calls back through COM objects with one Invoke method each; this
// one forwards Invoke to a function of the host.
template <typename Interface, typename Method = decltype(&Interface::Invoke)>
class Handler;

template <typename Interface, typename... Args>
class Handler<Interface, HRESULT (Interface::*)(Args...)> final : public Interface {
 public:
  Handler(const IID& iid, std::function<HRESULT(Args...)> call)
      : iid_(iid), call_(std::move(call)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!IsEqualIID(iid, iid_) && !IsEqualIID(iid, IID_IUnknown)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return call_(args...); }

 private:
  const IID& iid_;
  std::function<HRESULT(Args...)> call_;
  ULONG references_ = 1;  // WebView2 calls back on the window's thread only
};

// (Variadic, so a lambda capturing several names passes as one call.)
#define CORVANTIS_HANDLER(Kind, ...)    \
  ComPtr<ICoreWebView2##Kind##Handler>( \
      new Handler<ICoreWebView2##Kind##Handler>(IID_ICoreWebView2##Kind##Handler, __VA_ARGS__))

}  // namespace corvantis
