#pragma once

#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/presentation/shell/shell_icons.h"
#include "core/routes/app_scope.h"

class KimoText;
class QComboBox;
class QPropertyAnimation;
class QToolButton;
class QVBoxLayout;

// One row of the sidebar: icon and, when the sidebar is fully shown, the title.
class SidebarEntry : public QWidget {
  Q_OBJECT

 public:
  SidebarEntry(ShellGlyph glyph, const QString& title, QWidget* parent = nullptr);

  QString title() const { return title_; }
  // The location that marks the entry as selected; empty: never selected.
  QString location() const { return location_; }
  void setLocation(const QString& location) { location_ = location; }
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  void tap();

  void setSelected(bool selected, bool animate = true);
  bool isSelected() const { return selected_; }
  // Labels show only while the sidebar is fully shown.
  void setShowLabel(bool show);
  bool showsLabel() const { return showLabel_; }
  // A trailing chevron (for a group header): down when closed, up when open.
  void setGroupChevron(std::optional<bool> open);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh();

  QString title_;
  QString location_;
  std::function<void()> onTap_;
  bool selected_ = false;
  bool showLabel_ = true;
  bool hovered_ = false;
  std::optional<bool> chevron_;
  qreal selection_ = 0;  // 0..1, animated
  QVariantAnimation selectionAnimation_;
  ShellIconView* icon_;
  KimoText* label_;
  ShellIconView* trailing_;
};

// The navigation column of signed-in screens: who is signed in, the entries,
// the language selector, settings, logout, the version and the collapse button.
// 280 px wide when expanded, 80 px collapsed, animated over 200 ms.
class SidebarDrawer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int sidebarWidth READ sidebarWidth WRITE setSidebarWidth)

 public:
  static constexpr int kExpandedWidth = 280;
  static constexpr int kCollapsedWidth = 80;
  static constexpr int kAnimationMs = 200;

  explicit SidebarDrawer(const AppScope& scope, QWidget* parent = nullptr);

  void setOnToggle(std::function<void()> onToggle) { onToggle_ = std::move(onToggle); }
  void setOnNavigate(std::function<void(const QString&)> onNavigate) { onNavigate_ = std::move(onNavigate); }

  // The layout's expanded flag; animate: grow or shrink instead of jumping.
  void setExpanded(bool expanded, bool animate = true);
  bool isExpanded() const { return expanded_; }
  bool isAnimating() const { return animating_; }
  bool isFullyShown() const { return expanded_ && !animating_; }
  void setCurrentPath(const QString& path);

  int sidebarWidth() const { return width_; }
  void setSidebarWidth(int width);

  // For tests and the layout.
  QList<SidebarEntry*> entries() const;
  SidebarEntry* entry(const QString& title) const;
  QComboBox* languageSelector() const { return language_; }
  QToolButton* collapseButton() const { return collapse_; }
  bool isReportsGroupOpen() const { return reportsOpen_; }
  QWidget* header() const { return header_; }
  // Opens the logout confirmation.
  void confirmLogout();

  static QString reportsGroupTitle(bool vietnamese);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void buildHeader(QVBoxLayout* column);
  void buildEntries(QVBoxLayout* column);
  void buildFooter(QVBoxLayout* column);
  void navigate(const QString& location);
  void toggle();
  bool vietnamese() const;
  void onAnimationFinished();

  AppScope scope_;
  std::function<void()> onToggle_;
  std::function<void(const QString&)> onNavigate_;
  bool expanded_ = true;
  bool animating_ = false;
  std::optional<QString> groupToOpen_;
  bool reportsOpen_ = false;
  QString currentPath_;
  int width_ = kExpandedWidth;
  QPropertyAnimation* animation_;
  QWidget* content_ = nullptr;
  QWidget* header_ = nullptr;
  QComboBox* language_ = nullptr;
  QToolButton* collapse_ = nullptr;
  QList<QPointer<SidebarEntry>> entries_;
};
