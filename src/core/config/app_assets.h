#pragma once

#include <QtGlobal>

// The files under assets/ are compiled into the static core library; this makes
// sure they are registered (once) before one is opened through ":/".
inline void initAppAssets() {
  static const bool done = [] {
    Q_INIT_RESOURCE(assets);
    return true;
  }();
  (void)done;
}
