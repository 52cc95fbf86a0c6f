// SPDX-License-Identifier: MIT
// CWnd over its window handle.
#include "../window.h"

#include <oleacc.h>

#include <string>

namespace {

// Wraps a window handle and routes the window's messages to its object. SubclassWindow stores the
// object as a property under this name and puts RouteMessage in place of the window's procedure.
// RouteMessage finds the object by that property and calls AfxCallWndProc, while DefWindowProc
// passes a message on to the replaced procedure. WM_NCDESTROY undoes the subclassing.
const char kWindowObject[] = "TandrelCWnd";

// The text in the system code page as UTF-16.
std::wstring Wide(LPCSTR text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  // Drops the NUL that the conversion wrote; the text has at least one character here, so the size
  // cannot go below 0.
  wide.resize(wide.size() - 1);
  return wide;
}

}  // namespace

HWND CWnd::GetSafeHwnd() const { return m_hWnd; }

void CWnd::Detach() { m_hWnd = nullptr; }

void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

void CWnd::GetWindowText(CString &rString) const {
  // The length leaves out the NUL, hence the + 1 below.
  int nLength = ::GetWindowTextLengthA(m_hWnd);
  ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
  rString.ReleaseBuffer();
}

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::CenterWindow() {
  HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
  RECT area;
  // A hidden or minimised owner has no useful place on the screen, so the work area is used
  // instead.
  if (hOwner && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner)) {
    ::GetWindowRect(hOwner, &area);
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT window;
  ::GetWindowRect(m_hWnd, &window);
  // An owner from 100 to 500 and a window 200 wide give a left edge of (100 + 500 - 200) / 2 =
  // 200.
  int cx = window.right - window.left, cy = window.bottom - window.top;
  ::SetWindowPos(m_hWnd, nullptr, (area.left + area.right - cx) / 2,
                 (area.top + area.bottom - cy) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// A text of the control's accessible object, through the system's annotation service.
void SetAccessibleText(HWND hWnd, MSAAPROPID property, LPCSTR lpszText) {
  // Success includes COM being initialised already on this thread, and each success needs its
  // CoUninitialize. On failure the text is left unset.
  if (FAILED(CoInitialize(nullptr))) return;
  IAccPropServices *pServices = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void **>(&pServices)))) {
    std::wstring text = Wide(lpszText);
    pServices->SetHwndPropStr(hWnd, OBJID_CLIENT, CHILDID_SELF, property, text.c_str());
    // The service must be released before COM is closed.
    pServices->Release();
  }
  CoUninitialize();
}

}  // namespace

void CWnd::SetAccessibleName(LPCSTR lpszName) {
  SetAccessibleText(m_hWnd, PROPID_ACC_NAME, lpszName);
}

void CWnd::SetAccessibleDescription(LPCSTR lpszDescription) {
  SetAccessibleText(m_hWnd, PROPID_ACC_DESCRIPTION, lpszDescription);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pfnSuper ? ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam)
                    : ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// The property is set before the procedure is replaced, because RouteMessage needs it from its
// first message on.
void CWnd::SubclassWindow(HWND hWnd) {
  m_hWnd = hWnd;
  ::SetPropA(hWnd, kWindowObject, this);
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RouteMessage)));
}

void CWnd::UnsubclassWindow() {
  ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  ::RemovePropA(m_hWnd, kWindowObject);
  m_pfnSuper = nullptr;
}

LRESULT CALLBACK CWnd::RouteMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto *pWnd = static_cast<CWnd *>(::GetPropA(hWnd, kWindowObject));
  // Runs before the unsubclassing, so that handling WM_NCDESTROY can still reach the replaced
  // procedure through m_pfnSuper.
  LRESULT result = AfxCallWndProc(pWnd, message, wParam, lParam);
  // The window's last message gives it back its own procedure.
  if (message == WM_NCDESTROY) pWnd->UnsubclassWindow();
  return result;
}
