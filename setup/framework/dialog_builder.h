// SPDX-License-Identifier: MIT
// Makes the controls of a dialog from its template.
#pragma once

#include <functional>

#include "dialog_template.h"
#include "dialog_units.h"

class QString;
class QWidget;

// Called with a control and a notification code (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE,
// LBN_SELCHANGE) for the user's own actions.
using ControlNotify = std::function<void(QWidget *control, UINT code)>;

// Creates the controls in template order, which is also the tab order.
void BuildControls(QWidget &dialog, const DialogTemplate &dialogTemplate, const DialogUnits &units,
                   const ControlNotify &notify);

// A control's text as a screen reader says it: without the "&" of its access key.
QString AfxWithoutAccessKeys(const QString &text);

// The control with the id, NULL when there is none.
QWidget *FindControl(const QWidget &dialog, int id);
int ControlId(const QWidget *control);
bool IsSortedComboBox(const QWidget *comboBox);
