#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <optional>

class UpdateNotifier;
struct UpdateNotice;

// Announces newer Windows builds of the station, read from the update manifest
// at start and then every hour; each newer build once per run.
class AppUpdateService {
 public:
  static constexpr int kCheckIntervalMs = 3600 * 1000;
  static constexpr int kRequestLimitMs = 15000;

  // First check, then the hourly timer. Nothing when no manifest URL is set.
  static QCoro::Task<void> initialize();
  // One check; never throws.
  static QCoro::Task<void> checkForUpdates();

  // The published build of "kimo-pos" for "windows" in a manifest, if any.
  struct PublishedBuild {
    qint64 buildNumber = 0;
    QString version;
  };
  static std::optional<PublishedBuild> findWindowsBuild(const QJsonValue& manifest);
  static UpdateNotice noticeFor(const QString& version);
  // Opens the download page in the default browser (tapping the notice).
  static bool openDownloadPage();

  // Not owned; absent until the toast layer exists.
  static void setNotifier(UpdateNotifier* notifier);
  static bool isTimerActive();
  static std::optional<qint64> lastAnnouncedBuildNumber();

  // Tests only.
  static void setManifestUrlForTesting(const QString& url);
  static void setInstalledBuildNumberForTesting(qint64 buildNumber);
  static void setRequestLimitMsForTesting(int ms);
  static void resetForTesting();
};
