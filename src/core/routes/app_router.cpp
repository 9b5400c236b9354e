/*
 * Turns a location into a stack of page widgets and shows the top one. resolve matches the path,
 * follows the guards' redirects and returns the target with its parents; navigate then builds,
 * keeps or disposes pages in root_, and sync raises the top widget and signals a changed location.
 * The stacked widgets mirror root_, so code that edits root_ must dispose the entries it drops and
 * finish with sync.
 */
#include "core/routes/app_router.h"

#include <QJsonValue>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>
#include <algorithm>

#include "core/logs/talker_service.h"
#include "core/presentation/shell/main_layout_page.h"
#include "core/routes/route_pages.h"
#include "core/storage/shared_prefs.h"

namespace {
// The loop in resolve counts from 0 to 5, so six locations can be examined: the requested one and
// five replacements.
constexpr int kMaxRedirects = 5;

std::unique_ptr<AppRouter>& cached() {
  static std::unique_ptr<AppRouter> router;
  return router;
}

// Gives paths one spelling, so they can be compared as plain text: "orders/" becomes "/orders",
// and an empty path becomes "/".
QString normalizedPath(QString path) {
  if (path.isEmpty()) return QStringLiteral("/");
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}
}  // namespace

AppRouter::AppRouter(bool loggedIn, AppScope scope, QObject* parent)
    : AppRouter(loggedIn, std::move(scope), routeTable(), parent) {}

AppRouter::AppRouter(bool loggedIn, AppScope scope, std::vector<RouteDef> routes, QObject* parent)
    : QObject(parent), loggedIn_(loggedIn), scope_(std::move(scope)), routes_(std::move(routes)) {
  rootStack_ = new QStackedWidget;
  rootStack_->setObjectName(QStringLiteral("routerView"));
  shellBuilder_ = [](AppRouter* router) { return new MainLayoutPage(router); };
  // Has to come last, since navigating needs the routes, the root stack and the shell builder set
  // above. The guards still apply, so a true flag can end on the login page.
  go(loggedIn_ ? homePath : loginPath);
}

AppRouter::~AppRouter() {
  for (RootEntry& entry : root_) dispose(entry);
  root_.clear();
  // Disposed widgets are only taken out of the layout and remain children of the stack, so this
  // deletes them without waiting for the event loop. The pointer is null when a parent window has
  // already deleted the stack.
  delete rootStack_.data();
}

AppRouter* AppRouter::router(bool loggedIn, const AppScope& scope) {
  std::unique_ptr<AppRouter>& router = cached();
  // The scope is used only when a router is built; a call that finds one with the same flag
  // ignores it.
  if (!router || router->startedLoggedIn() != loggedIn) router = std::make_unique<AppRouter>(loggedIn, scope);
  return router.get();
}

void AppRouter::resetForTesting() { cached().reset(); }

// ---------------------------------------------------------------------------
// Navigation

void AppRouter::go(const QString& location, const QVariant& extra) { navigate(location, extra, Mode::go); }

void AppRouter::push(const QString& location, const QVariant& extra) {
  navigate(location, extra, Mode::push);
}

void AppRouter::goNamed(const QString& name, const QUrlQuery& query, const QVariant& extra) {
  const QString location = locationOfName(name, query);
  if (location.isEmpty()) {
    TalkerService::log(QStringLiteral("No route named ") + name, QStringLiteral("AppRouter"));
    return;
  }
  go(location, extra);
}

void AppRouter::pushNamed(const QString& name, const QUrlQuery& query, const QVariant& extra) {
  const QString location = locationOfName(name, query);
  if (location.isEmpty()) {
    TalkerService::log(QStringLiteral("No route named ") + name, QStringLiteral("AppRouter"));
    return;
  }
  push(location, extra);
}

QString AppRouter::locationOfName(const QString& name, const QUrlQuery& query) const {
  const RouteDef* route = byName(name);
  if (!route) return {};
  RouteState state;
  state.path = route->path;
  state.query = query;
  return state.location();
}

bool AppRouter::canPop() const {
  if (root_.empty()) return false;
  if (root_.back().shell && root_.back().pages.size() > 1) return true;
  return root_.size() > 1;
}

void AppRouter::pop() {
  if (!canPop()) return;
  RootEntry& top = root_.back();
  if (top.shell && top.pages.size() > 1) {
    dispose(top.pages.back());
    top.pages.pop_back();
  } else {
    dispose(top);
    root_.pop_back();
  }
  sync();
}

void AppRouter::navigate(const QString& location, const QVariant& extra, Mode mode) {
  std::optional<Target> target = resolve(location, extra);
  if (!target) return;

  // A redirected navigation replaces the location.
  const QString resolvedPath = target->chain.back().second.path;
  // Both sides are normalized, so pushing /orders/ still counts as /orders and stays a push, while
  // a push that a guard sent to /login becomes a go and clears the stack.
  if (normalizedPath(QUrl(location).path()) != resolvedPath) mode = Mode::go;

  if (mode == Mode::push && !root_.empty()) {
    // A push adds just the target, not its parents from the chain: the pages already stacked are
    // the way back.
    const auto& [route, state] = target->chain.back();
    PageEntry entry{state, route, nullptr};
    if (target->inShell) {
      // Into the shell; pages stacked above it outside the shell go away.
      auto shellIt = std::find_if(root_.begin(), root_.end(), [](const RootEntry& e) { return e.shell; });
      if (shellIt == root_.end()) {
        RootEntry shell;
        shell.shell = true;
        root_.push_back(std::move(shell));
      } else {
        while (&root_.back() != &*shellIt) {
          dispose(root_.back());
          root_.pop_back();
          shellIt = std::find_if(root_.begin(), root_.end(), [](const RootEntry& e) { return e.shell; });
        }
      }
      RootEntry& shell = root_.back();
      MainLayoutPage* layout = ensureLayout(shell);
      entry.widget = build(*route, state);
      layout->childStack()->addWidget(entry.widget);
      shell.pages.push_back(std::move(entry));
    } else {
      RootEntry page;
      page.page = std::move(entry);
      page.page.widget = build(*route, state);
      rootStack_->addWidget(page.page.widget);
      root_.push_back(std::move(page));
    }
    sync();
    return;
  }

  // go: the stack becomes the target's chain; pages already showing that very
  // location are kept, and so is the main layout.
  std::vector<RootEntry> next;
  if (target->inShell) {
    RootEntry shell;
    shell.shell = true;
    auto shellIt = std::find_if(root_.begin(), root_.end(), [](const RootEntry& e) { return e.shell; });
    std::vector<PageEntry> oldPages;
    if (shellIt != root_.end()) {
      // The old entry gives up its layout and pages here, so the disposal of root_ further down
      // cannot delete what the new stack reuses.
      shell.layout = shellIt->layout;
      oldPages = std::move(shellIt->pages);
      shellIt->pages.clear();
      shellIt->layout = nullptr;
    }
    MainLayoutPage* layout = ensureLayout(shell);
    for (size_t i = 0; i < target->chain.size(); ++i) {
      const auto& [route, state] = target->chain[i];
      // A page is kept only at the same depth. Going from /orders/detail?id=1 to
      // /orders/detail?id=2 keeps the list at index 0 and rebuilds index 1. A kept page also keeps
      // its old state, so a new extra does not reach it. A widget deleted elsewhere reads as null
      // and is built again.
      if (i < oldPages.size() && oldPages[i].route == route && oldPages[i].widget &&
          oldPages[i].state.location() == state.location()) {
        shell.pages.push_back(std::move(oldPages[i]));
        oldPages[i].widget = nullptr;
        continue;
      }
      PageEntry entry{state, route, build(*route, state)};
      layout->childStack()->addWidget(entry.widget);
      shell.pages.push_back(std::move(entry));
    }
    for (PageEntry& old : oldPages) dispose(old);
    next.push_back(std::move(shell));
  } else {
    const auto& [route, state] = target->chain.back();
    RootEntry page;
    auto same = std::find_if(root_.begin(), root_.end(), [&](const RootEntry& e) {
      return !e.shell && e.page.route == route && e.page.widget &&
             e.page.state.location() == state.location();
    });
    if (same != root_.end()) {
      page.page = std::move(same->page);
      same->page.widget = nullptr;
    } else {
      page.page = PageEntry{state, route, build(*route, state)};
      rootStack_->addWidget(page.page.widget);
    }
    next.push_back(std::move(page));
  }
  for (RootEntry& old : root_) dispose(old);
  root_ = std::move(next);
  sync();
}

// Each pass takes one location and either swaps it for another or returns. Signed out, /foo has no
// route and becomes /not-found, the guard turns that into /login, and the third pass returns it.
// The query comes from the last location, while extra is the caller's throughout.
std::optional<AppRouter::Target> AppRouter::resolve(const QString& location, const QVariant& extra) {
  QString current = location;
  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    const QUrl url(current);
    const QString path = normalizedPath(url.path());
    const RouteDef* route = match(path);
    if (!route) {
      if (path == notFoundPath) return std::nullopt;  // the table lost its not-found page
      current = notFoundPath;
      continue;
    }
    if (std::optional<QString> redirect = redirectFor(*route)) {
      if (normalizedPath(QUrl(*redirect).path()) != path) {
        current = *redirect;
        continue;
      }
    }
    Target target;
    target.inShell = route->inShell;
    RouteState state;
    state.path = path;
    state.query = QUrlQuery(url);
    state.extra = extra;
    state.fullPath = route->path;
    state.name = route->name;
    std::vector<std::pair<const RouteDef*, RouteState>> chain{{route, state}};
    // Parents go in at the front, which leaves the target at chain.back(), where navigate expects
    // it: /orders/detail?id=7 gives /orders, then the detail. A parent has no query but shares
    // extra. An unknown parentPath ends the climb; parent paths must not form a cycle, or the loop
    // would not end.
    for (const RouteDef* child = route; !child->parentPath.isEmpty();) {
      const RouteDef* parent = match(child->parentPath);
      if (!parent) break;
      RouteState parentState = state;
      parentState.path = parent->path;
      parentState.query = QUrlQuery();
      parentState.fullPath = parent->path;
      parentState.name = parent->name;
      chain.insert(chain.begin(), {parent, parentState});
      child = parent;
    }
    target.chain = std::move(chain);
    return target;
  }
  // Reached when the guards keep disagreeing: a session that counted as ready but lacked a token
  // or profile would bounce between / and /login.
  TalkerService::log(QStringLiteral("Too many redirects from ") + location, QStringLiteral("AppRouter"));
  return std::nullopt;
}

bool AppRouter::signedIn() const {
  if (!scope_.auth) return SharedPrefs::isTokenValid();
  return scope_.auth->state().isSessionReady();
}

// No value means the route may be shown. Login is settled first, so a signed-out user gets /login
// even for a page that needs a permission. The permission test needs a live auth object with a
// profile; without these the answer is /not-found.
std::optional<QString> AppRouter::redirectFor(const RouteDef& route) const {
  // Global guard: a signed-out user stays on the login page, a signed-in one leaves it.
  const bool toLogin = route.path == loginPath;
  const bool in = signedIn();
  if (!in && !toLogin) return loginPath;
  if (in && toLogin) return homePath;

  if (route.inShell) {
    if (scope_.auth) {
      const AuthState& state = scope_.auth->state();
      if (state.token.isEmpty() || !state.profile) return loginPath;
    } else if (!SharedPrefs::isTokenValid()) {
      return loginPath;
    }
  }
  if (!route.permission.isEmpty()) {
    const bool allowed = scope_.auth && scope_.auth->state().profile &&
                         scope_.auth->state().profile->hasPermission(route.permission);
    if (!allowed) return notFoundPath;
  }
  return std::nullopt;
}

// Compares whole paths, without patterns. Page entries hold the returned pointers into routes_, so
// that vector must not change once the constructor has navigated.
const RouteDef* AppRouter::match(const QString& path) const {
  for (const RouteDef& route : routes_) {
    if (route.path == path) return &route;
  }
  return nullptr;
}

const RouteDef* AppRouter::byName(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  for (const RouteDef& route : routes_) {
    if (route.name == name) return &route;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Widgets

QWidget* AppRouter::build(const RouteDef& route, const RouteState& state) {
  PageContext context{this, &scope_, state};
  QWidget* page = route.build ? route.build(context) : nullptr;
  // A builder that is absent or returns null still yields a widget, so the stacks are not handed a
  // null page.
  if (!page) page = RoutePages::bareText(QStringLiteral("Not found"));
  page->setProperty("routePath", route.path);
  return page;
}

MainLayoutPage* AppRouter::ensureLayout(RootEntry& entry) {
  if (!entry.layout) {
    // Runs only when no layout is alive, so a builder given to setShellBuilder takes effect with
    // the next layout, not the one showing.
    entry.layout = shellBuilder_(this);
    rootStack_->addWidget(entry.layout);
  }
  return entry.layout;
}

void AppRouter::dispose(PageEntry& entry) {
  if (QWidget* widget = entry.widget.data()) {
    // Removed now, deleted once the current event (perhaps the page's own) is done.
    if (QStackedWidget* stack = qobject_cast<QStackedWidget*>(widget->parentWidget()))
      stack->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
  }
  entry.widget = nullptr;
}

void AppRouter::dispose(RootEntry& entry) {
  // For a shell this entry is empty, and for a plain page the list below is, so one routine covers
  // both.
  dispose(entry.page);
  for (PageEntry& page : entry.pages) dispose(page);
  entry.pages.clear();
  if (MainLayoutPage* layout = entry.layout.data()) {
    rootStack_->removeWidget(layout);
    layout->hide();
    layout->deleteLater();
  }
  entry.layout = nullptr;
}

void AppRouter::sync() {
  if (root_.empty() || !rootStack_) return;
  RootEntry& top = root_.back();
  if (top.shell) {
    if (top.layout && !top.pages.empty()) top.layout->childStack()->setCurrentWidget(top.pages.back().widget);
    rootStack_->setCurrentWidget(top.layout);
  } else {
    rootStack_->setCurrentWidget(top.page.widget);
  }
  const QString now = location();
  if (now != lastLocation_) {
    // Stored before the signal, so a slot that navigates from within it compares against the
    // current location. Pushing the location already on top emits nothing.
    lastLocation_ = now;
    Q_EMIT locationChanged(now);
  }
}

QWidget* AppRouter::view() const { return rootStack_; }

QWidget* AppRouter::currentPage() const {
  if (root_.empty()) return nullptr;
  const RootEntry& top = root_.back();
  if (top.shell) return top.pages.empty() ? nullptr : top.pages.back().widget.data();
  return top.page.widget;
}

// The pointer leads into root_, so it holds only until the next navigation or pop.
const RouteState* AppRouter::currentState() const {
  if (root_.empty()) return nullptr;
  const RootEntry& top = root_.back();
  if (top.shell) return top.pages.empty() ? nullptr : &top.pages.back().state;
  return &top.page.state;
}

QString AppRouter::location() const {
  const RouteState* state = currentState();
  return state ? state->location() : QString();
}

QString AppRouter::currentPath() const {
  const RouteState* state = currentState();
  return state ? state->path : QString();
}

MainLayoutPage* AppRouter::mainLayout() const {
  for (const RootEntry& entry : root_) {
    if (entry.shell) return entry.layout;
  }
  return nullptr;
}
