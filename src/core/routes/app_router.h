#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/routes/app_scope.h"
#include "core/routes/route_state.h"

class QStackedWidget;
class QWidget;
class AppRouter;
class MainLayoutPage;

// What a page builder is given.
struct PageContext {
  AppRouter* router = nullptr;
  const AppScope* scope = nullptr;
  RouteState state;
};

using PageBuilder = std::function<QWidget*(const PageContext&)>;

// One declared route.
struct RouteDef {
  QString path;  // full path
  QString name;
  bool inShell = false;
  // Declared as a child of this path (its page stands beneath on the stack).
  QString parentPath;
  // Permission key the profile must hold; without it the route is not found.
  QString permission;
  PageBuilder build;
};

// The one route table of the station, on stacked widgets: pages outside the
// main layout sit on the root stack, signed-in pages on the layout's own stack.
// "go" replaces the location, "push" stacks a page whose back action returns.
// The guards run on every navigation; the router does not listen to the session.
class AppRouter : public QObject {
  Q_OBJECT

 public:
  static inline const QString loginPath = QStringLiteral("/login");
  static inline const QString notFoundPath = QStringLiteral("/not-found");
  static inline const QString homePath = QStringLiteral("/");

  // Builds the frame around signed-in pages; by default a MainLayoutPage.
  using ShellBuilder = std::function<MainLayoutPage*(AppRouter*)>;

  // loggedIn: the stored-session test taken at start; picks "/" or "/login".
  AppRouter(bool loggedIn, AppScope scope, QObject* parent = nullptr);
  AppRouter(bool loggedIn, AppScope scope, std::vector<RouteDef> routes, QObject* parent = nullptr);
  ~AppRouter() override;

  // The process's router for the flag: the same object for the same flag, so a
  // rebuilt root keeps its navigation. A different flag builds and keeps a new one.
  static AppRouter* router(bool loggedIn, const AppScope& scope);
  static void resetForTesting();

  // The station's route table.
  static std::vector<RouteDef> routeTable();

  void go(const QString& location, const QVariant& extra = {});
  void push(const QString& location, const QVariant& extra = {});
  void goNamed(const QString& name, const QUrlQuery& query = {}, const QVariant& extra = {});
  void pushNamed(const QString& name, const QUrlQuery& query = {}, const QVariant& extra = {});
  bool canPop() const;
  void pop();

  // The widget that shows the current page (give it to the window).
  QWidget* view() const;
  QWidget* currentPage() const;
  // The current location (path and query) and its path alone.
  QString location() const;
  QString currentPath() const;
  const RouteState* currentState() const;
  // The frame of signed-in pages while one is on the stack.
  MainLayoutPage* mainLayout() const;

  const AppScope& scope() const { return scope_; }
  bool startedLoggedIn() const { return loggedIn_; }
  void setShellBuilder(ShellBuilder builder) { shellBuilder_ = std::move(builder); }

  // Location of a named route with its query; empty when no route has the name.
  QString locationOfName(const QString& name, const QUrlQuery& query = {}) const;

 Q_SIGNALS:
  void locationChanged(const QString& location);

 private:
  struct PageEntry {
    RouteState state;
    const RouteDef* route = nullptr;
    QPointer<QWidget> widget;
  };
  struct RootEntry {
    bool shell = false;
    PageEntry page;                // when not shell
    std::vector<PageEntry> pages;  // when shell
    QPointer<MainLayoutPage> layout;
  };
  struct Target {
    std::vector<std::pair<const RouteDef*, RouteState>> chain;  // parents first
    bool inShell = false;
  };

  enum class Mode { go, push };
  void navigate(const QString& location, const QVariant& extra, Mode mode);
  std::optional<Target> resolve(const QString& location, const QVariant& extra);
  std::optional<QString> redirectFor(const RouteDef& route) const;
  const RouteDef* match(const QString& path) const;
  const RouteDef* byName(const QString& name) const;
  bool signedIn() const;

  QWidget* build(const RouteDef& route, const RouteState& state);
  MainLayoutPage* ensureLayout(RootEntry& entry);
  void dispose(PageEntry& entry);
  void dispose(RootEntry& entry);
  void sync();

  bool loggedIn_;
  AppScope scope_;
  std::vector<RouteDef> routes_;
  std::vector<RootEntry> root_;
  QPointer<QStackedWidget> rootStack_;
  ShellBuilder shellBuilder_;
  QString lastLocation_;
};
