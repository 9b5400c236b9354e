/*
 * Gives tests a print layout whose height is fixed and whose drawing is a callback, so one class
 * serves any case.
 */
#pragma once

#include <QPainter>
#include <functional>
#include <memory>

#include "core/services/print_layout.h"

// A layout of a fixed height that paints whatever the test gives it.
class TestPrintLayout : public PrintLayout {
 public:
  using Painter = std::function<void(QPainter&, int width)>;

  explicit TestPrintLayout(int height, Painter paint = {}) : height_(height), paint_(std::move(paint)) {}

  QString typeName() const override { return QStringLiteral("TestPrintLayout"); }
  int heightForWidth(int) const override { return height_; }
  void paint(QPainter& painter, int width) const override {
    // Calling an empty std::function throws std::bad_function_call, so a layout made without a
    // painter draws nothing.
    if (paint_) paint_(painter, width);
  }

  static std::shared_ptr<const PrintLayout> make(int height, Painter paint = {}) {
    return std::make_shared<TestPrintLayout>(height, std::move(paint));
  }

 private:
  int height_;
  Painter paint_;
};
