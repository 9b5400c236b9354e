/*
 * Builds one light theme as plain data and installs it on the application. The colour scheme and
 * text theme come first, and the palette, default font and style sheet are then derived from them
 * and from the fixed KimoColors. AppTheme::light() runs that build on its first call and hands out
 * the same object afterwards; apply() and fillPageBackground() both read from it. Standard
 * controls get their look from the palette and the style sheet together, so a colour change often
 * has to reach both.
 */
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The value is laid out as 0xAARRGGBB. fromRgba() keeps the top byte as alpha, where the plain
// QColor(QRgb) constructor would ignore it; 0xFFF9660C becomes opaque red 249, green 102, blue 12.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

// Gives "#rrggbb" for the style sheet. Alpha is dropped, so a translucent colour passed here would
// come out opaque.
QString css(const QColor& c) { return c.name(QColor::HexRgb); }

ColorScheme lightScheme() {
  ColorScheme s;
  s.primary = argb(0xFFF9660C);
  s.onPrimary = Qt::white;
  s.primaryContainer = argb(0xFFFFA366);
  s.onPrimaryContainer = argb(0xFFC65300);
  // Tertiary shares the secondary colours in all four roles through chained assignments; to give
  // it its own colours, split each chain.
  s.secondary = s.tertiary = argb(0xFF00A0AC);
  s.onSecondary = s.onTertiary = Qt::white;
  s.secondaryContainer = s.tertiaryContainer = argb(0xFF66D9E1);
  s.onSecondaryContainer = s.onTertiaryContainer = argb(0xFF00737A);
  s.error = argb(0xFFF00030);
  s.onError = Qt::white;
  s.errorContainer = argb(0xFFFFDAD6);
  s.onErrorContainer = argb(0xFF93000A);
  s.surface = Qt::white;
  s.onSurface = Qt::black;
  s.surfaceContainerLowest = Qt::white;
  // The surface containers darken step by step from Low (F7F8F9) to Highest (DEE2E6); keep that
  // order when changing one of them.
  s.surfaceContainerLow = argb(0xFFF7F8F9);
  s.surfaceContainer = argb(0xFFF1F3F5);
  s.surfaceContainerHigh = argb(0xFFE9ECEF);
  s.surfaceContainerHighest = argb(0xFFDEE2E6);
  s.surfaceDim = argb(0xFFDFE2E5);
  s.onSurfaceVariant = argb(0xFF495057);
  s.outline = argb(0xFFCED4DA);
  s.outlineVariant = argb(0xFFE9ECEF);
  s.inverseSurface = argb(0xFF2B3035);
  s.onInverseSurface = Qt::white;
  s.inversePrimary = argb(0xFFFFA366);
  return s;
}

// Each brace list follows the member order of TextStyle: pixel size, weight, colour. bodySmall is
// the one style here in the grey secondary text colour.
TextTheme lightText() {
  const QColor ink = KimoColors::textPrimary;
  TextTheme t;
  t.headlineLarge = {32, 500, ink};
  t.headlineMedium = {24, 500, ink};
  t.headlineSmall = {20, 500, ink};
  // Styles the theme does not fix keep the toolkit's usual sizes.
  t.titleLarge = {22, 400, ink};
  t.titleMedium = {16, 600, ink};
  t.titleSmall = {14, 500, ink};
  t.bodyLarge = {16, 400, ink};
  t.bodyMedium = {14, 400, ink};
  t.bodySmall = {12, 400, KimoColors::textSecondary};
  t.labelLarge = {14, 500, ink};
  t.labelMedium = {12, 500, ink};
  t.labelSmall = {11, 500, ink};
  return t;
}

// Fills %NAME% placeholders in a fixed sheet with colours from the theme. Rule order matters: the
// error rules follow the focus rules with equal specificity, so a focused field in error keeps the
// error border, and the later padding for text edits overrides the shared one. The error, kimoCard
// and kimoAppBar selectors match dynamic properties; changing one on a widget already styled shows
// only after its style is polished again.
QString styleSheetFor(const AppThemeData& t) {
  const ColorScheme& c = t.colors;
  QString s = QStringLiteral(R"(
QToolTip {
  background: %INVERSE%; color: white; border: none; border-radius: 4px; padding: 4px 8px;
}
QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QDateTimeEdit, QTimeEdit, QComboBox {
  background: white; color: %INK%; border: 1px solid %BORDER%; border-radius: 8px;
  padding: 8px 12px; selection-background-color: %PRIMARY_CONTAINER%; selection-color: %INK%;
}
QTextEdit, QPlainTextEdit { padding: 4px 8px; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus, QDateTimeEdit:focus, QTimeEdit:focus, QComboBox:focus, QComboBox:on {
  border-color: %PRIMARY%;
}
QLineEdit[error="true"], QTextEdit[error="true"], QPlainTextEdit[error="true"], QComboBox[error="true"] {
  border-color: %ERROR%;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled,
QDateEdit:disabled, QComboBox:disabled {
  background: %SURFACE_CONTAINER%; color: #9E9E9E; border-color: %OUTLINE_VARIANT%;
}
QComboBox::drop-down { border: none; width: 28px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox QAbstractItemView {
  background: white; border: 1px solid %OUTLINE_VARIANT%; border-radius: 8px; padding: 4px;
  selection-background-color: #FFF1E8; selection-color: %ON_PRIMARY_CONTAINER%; outline: 0;
}
QMenu {
  background: white; border: 1px solid %OUTLINE_VARIANT%; border-radius: 8px; padding: 4px;
}
QMenu::item { padding: 7px 20px; border-radius: 6px; color: %INK%; }
QMenu::item:selected { background: #FFF1E8; color: %ON_PRIMARY_CONTAINER%; }
QMenu::item:disabled { color: #9E9E9E; }
QMenu::separator { height: 1px; background: %OUTLINE_VARIANT%; margin: 4px 8px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %OUTLINE%; border-radius: 3px; min-height: 32px; margin: 0 1px; }
QScrollBar::handle:horizontal { background: %OUTLINE%; border-radius: 3px; min-width: 32px; margin: 1px 0; }
QScrollBar::handle:hover { background: #ADB5BD; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QTabWidget::pane { border: none; }
QTabBar::tab {
  background: transparent; color: %ON_SURFACE_VARIANT%; padding: 10px 18px; border: none;
  border-bottom: 2px solid transparent; margin-right: 4px;
}
QTabBar::tab:hover { color: %INK%; }
QTabBar::tab:selected { color: %PRIMARY%; border-bottom: 2px solid %PRIMARY%; }
QTableView, QTreeView, QListView {
  background: white; alternate-background-color: %SURFACE_LOW%; border: 1px solid %OUTLINE_VARIANT%;
  border-radius: 8px; gridline-color: %OUTLINE_VARIANT%; selection-background-color: #FFF1E8;
  selection-color: %INK%; outline: 0;
}
QHeaderView::section {
  background: %SURFACE_CONTAINER%; color: %ON_SURFACE_VARIANT%; border: none;
  border-right: 1px solid %OUTLINE_VARIANT%; border-bottom: 1px solid %OUTLINE_VARIANT%; padding: 8px;
  font-weight: 600;
}
QFrame[kimoCard="true"] { background: white; border: 1px solid %CARD_BORDER%; border-radius: 8px; }
QWidget[kimoAppBar="true"] { background: white; }
QProgressBar {
  background: %SURFACE_CONTAINER_HIGH%; border: none; border-radius: 3px; height: 6px; text-align: center;
}
QProgressBar::chunk { background: %PRIMARY%; border-radius: 3px; }
QPushButton {
  background: white; color: %PRIMARY%; border: 1px solid %PRIMARY%; border-radius: 8px; padding: 8px 12px;
}
QPushButton:hover { background: #FFF4EC; }
QPushButton:pressed { background: #FFE6D5; }
QPushButton:disabled { color: #BDBDBD; border-color: #E0E0E0; }
QCheckBox, QRadioButton { color: %INK%; spacing: 8px; }
QMessageBox, QFileDialog, QInputDialog { background: %DIALOG%; }
)");
  // A new placeholder in the sheet needs a row here, or it stays in the text as written. Both
  // percent signs belong to the key, so %OUTLINE% cannot match inside %OUTLINE_VARIANT% and the
  // order of the rows does not matter.
  const std::initializer_list<std::pair<const char*, QColor>> values = {
      {"%INVERSE%", c.inverseSurface},
      {"%INK%", KimoColors::textPrimary},
      {"%BORDER%", t.inputBorder},
      {"%PRIMARY%", c.primary},
      {"%PRIMARY_CONTAINER%", c.primaryContainer},
      {"%ON_PRIMARY_CONTAINER%", c.onPrimaryContainer},
      {"%ERROR%", t.inputErrorBorder},
      {"%SURFACE_CONTAINER%", c.surfaceContainer},
      {"%SURFACE_CONTAINER_HIGH%", c.surfaceContainerHigh},
      {"%SURFACE_LOW%", c.surfaceContainerLow},
      {"%OUTLINE%", c.outline},
      {"%OUTLINE_VARIANT%", c.outlineVariant},
      {"%ON_SURFACE_VARIANT%", c.onSurfaceVariant},
      {"%CARD_BORDER%", t.cardBorder},
      {"%DIALOG%", t.dialogBackground},
  };
  for (const auto& [key, colour] : values) s.replace(QLatin1String(key), css(colour));
  return s;
}

AppThemeData buildLight() {
  AppThemeData t;
  // The scheme must be set before the fields below, because the focus and error borders and most
  // of the palette copy from it.
  t.colors = lightScheme();
  t.text = lightText();
  t.scaffoldBackground = KimoColors::pageBackground;
  t.appBarBackground = Qt::white;
  t.appBarForeground = KimoColors::textPrimary;
  t.dialogBackground = KimoColors::dialogBackground;
  t.cardBorder = KimoColors::border;
  t.divider = KimoColors::border;
  t.inputBorder = KimoColors::border;
  t.inputFocusedBorder = t.colors.primary;
  t.inputErrorBorder = t.colors.error;

  QPalette p;
  // Active and Inactive get the same colours, so a window does not change its look when it loses
  // focus.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, t.scaffoldBackground);
    p.setColor(group, QPalette::WindowText, KimoColors::textPrimary);
    p.setColor(group, QPalette::Base, Qt::white);
    p.setColor(group, QPalette::AlternateBase, t.colors.surfaceContainerLow);
    p.setColor(group, QPalette::Text, KimoColors::textPrimary);
    p.setColor(group, QPalette::Button, Qt::white);
    p.setColor(group, QPalette::ButtonText, KimoColors::textPrimary);
    p.setColor(group, QPalette::Highlight, t.colors.primary);
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::ToolTipBase, t.colors.inverseSurface);
    p.setColor(group, QPalette::ToolTipText, Qt::white);
    p.setColor(group, QPalette::PlaceholderText, QColor(0x9E, 0x9E, 0x9E));
    p.setColor(group, QPalette::Link, t.colors.primary);
    p.setColor(group, QPalette::BrightText, Qt::white);
    p.setColor(group, QPalette::Light, Qt::white);
    p.setColor(group, QPalette::Midlight, t.colors.surfaceContainerHigh);
    p.setColor(group, QPalette::Mid, t.colors.outline);
    p.setColor(group, QPalette::Dark, QColor(0x9E, 0x9E, 0x9E));
    // Black at alpha 60 of 255, about 24 percent opaque.
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 60));
  }
  // The Disabled group is not covered by the loop above. The roles set here grey out text and
  // fields; roles not named keep what the default-constructed palette gives them.
  p.setColor(QPalette::Disabled, QPalette::Window, t.scaffoldBackground);
  p.setColor(QPalette::Disabled, QPalette::Base, t.colors.surfaceContainer);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9E, 0x9E, 0x9E));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9E, 0x9E, 0x9E));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9E, 0x9E, 0x9E));
  p.setColor(QPalette::Disabled, QPalette::Highlight, t.colors.outline);
  t.palette = p;

  // The application default is bodyMedium, 14 pixels at weight 400.
  t.font = t.text.bodyMedium.font();
  // This has to follow the colour and border assignments, since the sheet is built from their
  // current values. Its focus border is taken from colors.primary, the same value
  // inputFocusedBorder holds.
  t.styleSheet = styleSheetFor(t);
  return t;
}

}  // namespace

// Qt tries the families in this order and moves on when one is not installed.
QStringList AppTheme::fontFamilies() {
  return {QStringLiteral("Noto Sans"), QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"),
          QStringLiteral("Arial")};
}

// Sizes are in pixels, so they do not go through the points-to-DPI conversion, and pixelSize must
// be above zero. The cast relies on QFont::Weight using the same scale as CSS, with 400 normal and
// 600 semi-bold. A QFont holds no colour, so the caller has to apply the style's colour
// separately.
QFont TextStyle::font() const {
  QFont f;
  f.setFamilies(AppTheme::fontFamilies());
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// The local static is built once, even with concurrent first callers, and the reference stays
// valid until program exit. The build creates fonts, so the first call belongs after the
// QApplication has been constructed.
const AppThemeData& AppTheme::light() {
  static const AppThemeData theme = buildLight();
  return theme;
}

void AppTheme::apply(QApplication& app) {
  const AppThemeData& theme = light();
  // The style goes in before the palette, because switching styles can reset the application
  // palette. Fusion draws from the palette on each platform, where native styles may ignore parts
  // of it. If it cannot be created, the current style stays; otherwise QApplication takes
  // ownership of it.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setPalette(theme.palette);
  QApplication::setFont(theme.font);
  app.setStyleSheet(theme.styleSheet);
}

void AppTheme::fillPageBackground(QWidget* page) {
  // A plain child widget does not paint its own background by default, so without this flag the
  // palette change below would have no visible effect.
  page->setAutoFillBackground(true);
  // Working on a copy of the page's own palette changes the Window role alone and keeps other
  // colours set on the page. The page must not be null.
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, light().scaffoldBackground);
  page->setPalette(pal);
}
