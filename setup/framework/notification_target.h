// SPDX-License-Identifier: MIT
// A window that takes the notifications of its controls (WM_COMMAND), as a running dialog does, so
// that a control reaches it without knowing its kind.
#pragma once

#include <QWidget>

#include "win_types.h"

class AfxNotificationTarget {
 public:
  virtual ~AfxNotificationTarget() = default;
  // WM_COMMAND from a control to the window.
  virtual void Notify(QWidget *control, UINT code) = 0;
};

// WM_COMMAND from a control to the window it belongs to, when that takes notifications.
inline void AfxNotifyParent(QWidget *control, UINT code) {
  if (auto *target = dynamic_cast<AfxNotificationTarget *>(control->window()))
    target->Notify(control, code);
}
