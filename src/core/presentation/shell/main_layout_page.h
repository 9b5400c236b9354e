#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class AppRouter;
class QHBoxLayout;
class QStackedWidget;
class SidebarDrawer;
class QToolButton;
struct PusherNotification;

// The frame around every signed-in page: the sidebar beside the page on wide
// windows, real-time notifications as toasts, and the way back to the login
// page as soon as the session's token empties.
class MainLayoutPage : public QWidget {
  Q_OBJECT

 public:
  // Windows narrower than this show the page alone with a menu button.
  static constexpr int kWideLayoutMinWidth = 800;

  explicit MainLayoutPage(AppRouter* router, QWidget* parent = nullptr);
  ~MainLayoutPage() override;

  // The router places the signed-in pages here.
  QStackedWidget* childStack() const { return childStack_; }
  SidebarDrawer* sidebar() const { return sidebar_; }
  QToolButton* menuButton() const { return menuButton_; }

  bool isSidebarExpanded() const { return expanded_; }
  void toggleSidebar();
  // True while the window is narrow and the sidebar lives in the drawer.
  bool isNarrow() const { return narrow_; }
  bool isDrawerOpen() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyWidth(int width);
  void onAuthState();
  void showNotice(const PusherNotification& notice);
  void navigate(const QString& location);
  void openDrawer();
  void closeDrawer();

  QPointer<AppRouter> router_;
  bool expanded_ = true;
  bool narrow_ = false;
  QHBoxLayout* row_ = nullptr;
  SidebarDrawer* sidebar_ = nullptr;
  QStackedWidget* childStack_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  QWidget* scrim_ = nullptr;
  QMetaObject::Connection notices_;
};
