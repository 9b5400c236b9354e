#pragma once

#include <QPointer>
#include <QWidget>

// The root view, for code outside any screen that shows dialogs or toasts.
// Absent before the root exists and after it is gone: callers that may run
// then check for null and skip their work.
class ContextProvider {
 public:
  static QWidget* context() { return storage().data(); }
  static void setContext(QWidget* root) { storage() = root; }

 private:
  static QPointer<QWidget>& storage() {
    static QPointer<QWidget> root;
    return root;
  }
};
