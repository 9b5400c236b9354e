#pragma once

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QString>

#include "core/theme/app_theme.h"

// The station's look (style, palette, font, style sheet) while it lives; the
// look before it afterwards.
class StationLook {
 public:
  StationLook()
      : sheet_(qApp->styleSheet()), palette_(QApplication::palette()), font_(QApplication::font()) {
    AppTheme::apply(*qApp);
  }
  ~StationLook() {
    qApp->setStyleSheet(sheet_);
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
  }
  StationLook(const StationLook&) = delete;
  StationLook& operator=(const StationLook&) = delete;

 private:
  QString sheet_;
  QPalette palette_;
  QFont font_;
};
