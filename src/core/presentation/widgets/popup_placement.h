#pragma once

class QComboBox;

// The corner radius of drop-down lists; their item views use the same.
inline constexpr int kPopupRadius = 8;

// Drop-down menus of the station open as a plain list right under their box
// (above it when there is more room there), at least as wide as the box, stay
// inside the box's window and are cut to rounded corners. Call after
// QComboBox::showPopup().
void keepPopupInWindow(QComboBox* box);
