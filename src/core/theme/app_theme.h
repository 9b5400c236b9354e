#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

// The colour scheme of the application theme.
struct ColorScheme {
  QColor primary, onPrimary;
  QColor primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary;
  QColor secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary;
  QColor tertiaryContainer, onTertiaryContainer;
  QColor error, onError;
  QColor errorContainer, onErrorContainer;
  QColor surface, onSurface;
  QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
      surfaceContainerHighest;
  QColor surfaceDim;
  QColor onSurfaceVariant;
  QColor outline, outlineVariant;
  QColor inverseSurface, onInverseSurface, inversePrimary;
};

// A text look: size in logical pixels, weight (100..900 as CSS) and colour.
// An invalid colour means "inherit the surrounding colour".
struct TextStyle {
  int pixelSize = 14;
  int weight = 400;
  QColor color;

  TextStyle withWeight(int w) const { return {pixelSize, w, color}; }
  TextStyle withColor(const QColor& c) const { return {pixelSize, weight, c}; }
  TextStyle withSize(int px) const { return {px, weight, color}; }
  // The font of this style on the theme's font families.
  QFont font() const;
  bool operator==(const TextStyle&) const = default;
};

struct TextTheme {
  TextStyle headlineLarge, headlineMedium, headlineSmall;
  TextStyle titleLarge, titleMedium, titleSmall;
  TextStyle bodyLarge, bodyMedium, bodySmall;
  TextStyle labelLarge, labelMedium, labelSmall;
};

// Fixed colours of the kit beside the scheme.
namespace KimoColors {
inline const QColor primary{0xF9, 0x66, 0x0C};
inline const QColor success{0x4C, 0xAF, 0x50};
inline const QColor info{0x3B, 0x82, 0xF6};
inline const QColor danger{0xF4, 0x43, 0x36};
inline const QColor warning{0xFF, 0x98, 0x00};
inline const QColor toastInfo{0x21, 0x96, 0xF3};
inline const QColor textPrimary{0x21, 0x21, 0x21};
inline const QColor textSecondary{0x75, 0x75, 0x75};
inline const QColor border{0xBD, 0xBD, 0xBD};
inline const QColor pageBackground{0xF7, 0xF8, 0xF9};
inline const QColor dialogBackground{0xF8, 0xF8, 0xF8};
}  // namespace KimoColors

struct AppThemeData {
  ColorScheme colors;
  TextTheme text;
  QColor scaffoldBackground;
  QColor appBarBackground, appBarForeground;
  QColor dialogBackground;
  QColor cardBorder;
  QColor divider;
  QColor inputBorder, inputFocusedBorder, inputErrorBorder;
  QPalette palette;
  QFont font;
  // One style sheet for the standard controls the screens use directly.
  QString styleSheet;
};

class QWidget;

class AppTheme {
 public:
  static const AppThemeData& light();
  // Font families, best first: a sans font with the Vietnamese letters.
  static QStringList fontFamilies();
  // Installs palette, font and style sheet on the application.
  static void apply(QApplication& app);
  // Fills a page's background with the page colour.
  static void fillPageBackground(QWidget* page);
};
