/*
 * Compares the installed build number with the one published in a JSON manifest and hands over a
 * notice when the published one is higher. initialize awaits one check, then starts a repeating
 * timer for the same check; checkForUpdates fetches the manifest, picks the Windows entry,
 * compares and notifies. All of them share one process-wide State, so a notifier or test override
 * must be set before the check that should see it. A failed check is logged and ends there, which
 * leaves the timer running.
 */
#include "core/services/app_update_service.h"

#include <QCoroNetworkReply>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "build_config.h"
#include "core/config/environment.h"
#include "core/logs/talker_service.h"
#include "core/services/update_notifier.h"
#include "core/utils/json_readers.h"
#include "core/utils/start_detached.h"

namespace {

struct State {
  std::optional<QString> manifestUrl;
  std::optional<qint64> installedBuild;
  int requestLimitMs = AppUpdateService::kRequestLimitMs;
  UpdateNotifier* notifier = nullptr;
  std::optional<qint64> lastAnnounced;
  std::unique_ptr<QTimer> timer;
};

// Built at the first use. resetForTesting assigns into the same object, so a reference held across
// a co_await stays valid.
State& state() {
  static State instance;
  return instance;
}

QString manifestUrl() { return state().manifestUrl.value_or(Environment::updateManifestUrl()); }

// The test override wins over the built-in number. If KIMO_BUILD_NUMBER does not parse, the result
// is 0 and every published build above 0 counts as newer.
qint64 installedBuildNumber() {
  if (state().installedBuild) return *state().installedBuild;
  bool ok = false;
  const qint64 number = QStringLiteral(KIMO_BUILD_NUMBER).toLongLong(&ok);
  return ok ? number : 0;
}

// Reads a whole number written as text; 0 when it is not one.
qint64 wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 number = text.toLongLong(&ok);
  return ok ? number : 0;
}

// The manifest, fetched without the REST client: no base URL, no token, no
// failure reports. The whole request, connect included, is limited.
QCoro::Task<QJsonObject> fetchManifest() {
  QNetworkAccessManager network;
  QNetworkRequest request{QUrl(manifestUrl())};
  request.setRawHeader("Cache-Control", "no-cache");
  QNetworkReply* reply = network.get(request);
  bool timedOut = false;
  QTimer limit;
  limit.setSingleShot(true);
  // abort() finishes the reply, which ends the wait below. The flag tells this case from a network
  // failure, since both leave an error on the reply; it is therefore tested first.
  QObject::connect(&limit, &QTimer::timeout, reply, [&timedOut, reply] {
    timedOut = true;
    reply->abort();
  });
  limit.start(state().requestLimitMs);
  // A reply that is already finished would not signal again, so it is not waited for.
  if (!reply->isFinished()) co_await qCoro(reply).waitForFinished();
  limit.stop();
  // Declared after network, so the reply is deleted before its manager on the normal return and on
  // each throw below.
  std::unique_ptr<QNetworkReply> owned(reply);
  if (timedOut) throw std::runtime_error("the manifest request timed out");
  if (reply->error() != QNetworkReply::NoError) throw std::runtime_error(reply->errorString().toStdString());
  const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
  if (!document.isObject()) throw std::runtime_error("the manifest is not a JSON object");
  co_return document.object();
}

}  // namespace

std::optional<AppUpdateService::PublishedBuild> AppUpdateService::findWindowsBuild(
    const QJsonValue& manifest) {
  const QJsonValue apps = manifest.toObject().value(QStringLiteral("apps"));
  if (!apps.isArray()) return std::nullopt;
  // The first match in document order wins, not the highest number: with Windows builds 7 and then
  // 9, the result is 7. A kimo-pos entry without a Windows build does not end the search.
  for (const QJsonValue& app : apps.toArray()) {
    if (!app.isObject()) continue;
    const QJsonObject appObject = app.toObject();
    const QJsonValue builds = appObject.value(QStringLiteral("builds"));
    if (appObject.value(QStringLiteral("id")) != QJsonValue(QStringLiteral("kimo-pos")) ||
        !builds.isArray()) {
      continue;
    }
    for (const QJsonValue& build : builds.toArray()) {
      if (!build.isObject()) continue;
      const QJsonObject buildObject = build.toObject();
      if (buildObject.value(QStringLiteral("platform")) != QJsonValue(QStringLiteral("windows"))) continue;
      PublishedBuild found;
      // A text that is no whole number becomes 0, so checkForUpdates finds an installed build 12
      // up to date and shows nothing.
      found.buildNumber = wholeNumber(toStrings(buildObject.value(QStringLiteral("buildNumber"))));
      found.version = toStrings(buildObject.value(QStringLiteral("version")));
      return found;
    }
  }
  return std::nullopt;
}

UpdateNotice AppUpdateService::noticeFor(const QString& version) {
  UpdateNotice notice;
  notice.title = QStringLiteral("Đã có bản cập nhật ") + version;
  notice.description = QStringLiteral("Nhấn để mở trang tải và cài bản mới.");
  notice.durationMs = 15000;
  return notice;
}

bool AppUpdateService::openDownloadPage() {
  try {
    if (!QDesktopServices::openUrl(QUrl(Environment::downloadPageUrl()))) {
      // Thrown so that a refused openUrl reaches the same log call as an exception; the caller
      // sees false in both cases.
      throw std::runtime_error("no browser opened the download page");
    }
    return true;
  } catch (const std::exception& e) {
    TalkerService::error(
        QStringLiteral("AppUpdate: không mở được trang tải - ") + QString::fromUtf8(e.what()),
        std::current_exception());
    return false;
  }
}

QCoro::Task<void> AppUpdateService::initialize() {
  State& s = state();
  if (manifestUrl().isEmpty()) {
    TalkerService::info(QStringLiteral("AppUpdate: bỏ qua — môi trường prod không có manifest"));
    co_return;
  }
  // The interval starts only after this check ends, so isTimerActive stays false during it on a
  // first call.
  co_await checkForUpdates();
  s.timer.reset();
  s.timer = std::make_unique<QTimer>();
  // A second initialize replaces the timer rather than adding one. The slot cannot await, so the
  // check runs detached.
  QObject::connect(s.timer.get(), &QTimer::timeout,
                   [] { startDetached(checkForUpdates(), QStringLiteral("update check")); });
  s.timer->start(kCheckIntervalMs);
}

QCoro::Task<void> AppUpdateService::checkForUpdates() {
  try {
    const qint64 installed = installedBuildNumber();
    const QJsonObject manifest = co_await fetchManifest();
    const std::optional<PublishedBuild> build = findWindowsBuild(manifest);
    if (!build) {
      TalkerService::info(QStringLiteral("AppUpdate: manifest không có entry kimo-pos/windows"));
      co_return;
    }
    // An equal number counts as current: with 41 installed, a published 41 stops here and 42 goes
    // on.
    if (installed >= build->buildNumber) {
      TalkerService::info(QStringLiteral("AppUpdate: đang dùng bản mới nhất (") + QString::number(installed) +
                          QLatin1Char(')'));
      co_return;
    }
    State& s = state();
    // An empty lastAnnounced equals no number, so the first newer build passes.
    if (s.lastAnnounced == build->buildNumber) co_return;
    TalkerService::info(QStringLiteral("AppUpdate: có bản mới ") + build->version + QLatin1Char('+') +
                        QString::number(build->buildNumber) + QStringLiteral(" (đang dùng ") +
                        QString::number(installed) + QLatin1Char(')'));
    // The build is remembered only when showUpdateNotice returns true. Without a notifier, or on
    // false, the next check tries the same build again.
    if (s.notifier && s.notifier->showUpdateNotice(noticeFor(build->version))) {
      s.lastAnnounced = build->buildNumber;
    }
  } catch (const std::exception& e) {
    TalkerService::error(
        QStringLiteral("AppUpdate: không kiểm tra được cập nhật - ") + QString::fromUtf8(e.what()),
        std::current_exception());
  }
}

void AppUpdateService::setNotifier(UpdateNotifier* notifier) { state().notifier = notifier; }

bool AppUpdateService::isTimerActive() { return state().timer && state().timer->isActive(); }

std::optional<qint64> AppUpdateService::lastAnnouncedBuildNumber() { return state().lastAnnounced; }

void AppUpdateService::setManifestUrlForTesting(const QString& url) { state().manifestUrl = url; }

void AppUpdateService::setInstalledBuildNumberForTesting(qint64 buildNumber) {
  state().installedBuild = buildNumber;
}

void AppUpdateService::setRequestLimitMsForTesting(int ms) { state().requestLimitMs = ms; }

// Replacing the State also deletes the timer, which stops it, and drops the notifier with the
// overrides.
void AppUpdateService::resetForTesting() { state() = State{}; }
