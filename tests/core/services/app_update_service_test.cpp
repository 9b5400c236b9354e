/*
 * Runs the update check against a local fake server and looks at what the user would see and what
 * is logged. A test publishes a manifest, runs the check as a task until it finishes, then reads
 * the recording notifier and the log history. The installed build is set to 10, so manifest
 * numbers above 10 count as new. The service keeps its state in static members, so the fixture
 * resets it before and after each test.
 */
#include "core/services/app_update_service.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "core/logs/talker_service.h"
#include "core/services/update_notifier.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/log_scope.h"

namespace {

class RecordingNotifier : public UpdateNotifier {
 public:
  bool showUpdateNotice(const UpdateNotice& notice) override {
    // A refused notice is not recorded, so the size of shown counts the notices that were really
    // accepted.
    if (canShow) shown.append(notice);
    return canShow;
  }
  bool canShow = true;
  QList<UpdateNotice> shown;
};

QJsonObject manifestWith(const QJsonArray& apps) { return QJsonObject{{"apps", apps}}; }

QJsonObject app(const QString& id, const QJsonArray& builds) {
  return QJsonObject{{"id", id}, {"builds", builds}};
}

// The number is a plain JSON value, so a case can send it as a number, a numeric string or text
// that is no number.
QJsonObject build(const QString& platform, const QJsonValue& number, const QString& version = "1.2.0") {
  return QJsonObject{{"platform", platform}, {"buildNumber", number}, {"version", version}};
}

class AppUpdateServiceTest : public ::testing::Test {
 protected:
  AppUpdateServiceTest() {
    // The reset has to come first, because the three setters below write into the same static
    // state.
    AppUpdateService::resetForTesting();
    AppUpdateService::setManifestUrlForTesting(server_.baseUrl().toString() + "/public/apps.json");
    AppUpdateService::setInstalledBuildNumberForTesting(10);
    AppUpdateService::setNotifier(&notifier_);
  }
  ~AppUpdateServiceTest() override {
    // A destructor body runs before the members go, so the service is reset while the notifier it
    // was given still exists.
    AppUpdateService::resetForTesting();
  }

  // Publishing again in the same test replaces the manifest that the next check reads.
  void publish(const QJsonObject& manifest) {
    server_.on("GET", "/public/apps.json", FakeReply::withJson(200, manifest));
  }

  QStringList logLines() const {
    QStringList lines;
    for (const LogEntry& entry : TalkerService::history()) lines << entry.message;
    return lines;
  }

  LogScope log_;
  FakeBackOffice server_;
  RecordingNotifier notifier_;
};

}  // namespace

TEST_F(AppUpdateServiceTest, ReadsTheWindowsBuildOfTheStation) {
  struct Case {
    QJsonObject manifest;
    std::optional<qint64> buildNumber;
  };
  // An empty result means there is no Windows build for kimo-pos at all, while 0 means the entry
  // exists but its number is missing or unreadable. Entries of the wrong type, such as "x" and
  // "y", are stepped over.
  const QList<Case> cases = {
      {QJsonObject{}, std::nullopt},
      {QJsonObject{{"apps", "none"}}, std::nullopt},
      {manifestWith({app("other", {build("windows", 99)})}), std::nullopt},
      {manifestWith({app("kimo-pos", {build("android", 99)})}), std::nullopt},
      {manifestWith({"x", app("kimo-pos", {"y", build("windows", 42)})}), 42},
      {manifestWith({app("kimo-pos", {build("windows", "42")})}), 42},
      {manifestWith({app("kimo-pos", {build("windows", "abc")})}), 0},
      {manifestWith({app("kimo-pos", {QJsonObject{{"platform", "windows"}}})}), 0},
      // An app without a Windows build does not end the search.
      {manifestWith({app("kimo-pos", {build("macos", 5)}), app("kimo-pos", {build("windows", 7)})}), 7},
  };
  for (const Case& c : cases) {
    const auto found = AppUpdateService::findWindowsBuild(c.manifest);
    // Reduced to an optional number so that "not found" and "found with 0" stay different in the
    // comparison.
    EXPECT_EQ(found ? std::optional<qint64>(found->buildNumber) : std::nullopt, c.buildNumber);
  }
}

TEST_F(AppUpdateServiceTest, AnnouncesANewerBuildOncePerVersion) {
  publish(manifestWith({app("kimo-pos", {build("windows", "11", "1.3.0")})}));
  // The first check finds 11 above the installed 10 and announces it. The second reads the same
  // manifest and stays silent, because 11 has already been announced.
  runTask(AppUpdateService::checkForUpdates());
  runTask(AppUpdateService::checkForUpdates());
  ASSERT_EQ(notifier_.shown.size(), 1);
  EXPECT_EQ(notifier_.shown[0].title, "Đã có bản cập nhật 1.3.0");
  EXPECT_EQ(notifier_.shown[0].description, "Nhấn để mở trang tải và cài bản mới.");
  EXPECT_EQ(notifier_.shown[0].durationMs, 15000);
  EXPECT_TRUE(logLines().contains("AppUpdate: có bản mới 1.3.0+11 (đang dùng 10)"));

  const RecordedRequest request = *server_.lastRequest("GET", "/public/apps.json");
  EXPECT_EQ(request.header("Cache-Control"), "no-cache");
  EXPECT_FALSE(request.hasHeader("Authorization"));

  // A later build is announced again.
  publish(manifestWith({app("kimo-pos", {build("windows", 12, "1.4.0")})}));
  // 12 is above the last announced 11, so it gets a notice of its own.
  runTask(AppUpdateService::checkForUpdates());
  ASSERT_EQ(notifier_.shown.size(), 2);
  EXPECT_EQ(AppUpdateService::lastAnnouncedBuildNumber(), 12);
}

TEST_F(AppUpdateServiceTest, SameOrOlderOrUnreadableBuildShowsNothing) {
  // "abc" reads as 0, so like 10 and 9 it is not above the installed 10.
  for (const QJsonValue& number : {QJsonValue(10), QJsonValue(9), QJsonValue("abc")}) {
    publish(manifestWith({app("kimo-pos", {build("windows", number)})}));
    runTask(AppUpdateService::checkForUpdates());
  }
  EXPECT_TRUE(notifier_.shown.isEmpty());
  EXPECT_TRUE(logLines().contains("AppUpdate: đang dùng bản mới nhất (10)"));
  publish(manifestWith({}));
  runTask(AppUpdateService::checkForUpdates());
  EXPECT_TRUE(logLines().contains("AppUpdate: manifest không có entry kimo-pos/windows"));
}

TEST_F(AppUpdateServiceTest, ABuildNotShownYetIsAnnouncedByALaterCheck) {
  publish(manifestWith({app("kimo-pos", {build("windows", 11)})}));
  notifier_.canShow = false;
  // initialize() runs a first check itself and starts the timer. The refused notice leaves no
  // announced number behind, which is what lets the next check try again.
  runTask(AppUpdateService::initialize());
  EXPECT_TRUE(AppUpdateService::isTimerActive());
  EXPECT_EQ(AppUpdateService::lastAnnouncedBuildNumber(), std::nullopt);
  notifier_.canShow = true;
  runTask(AppUpdateService::checkForUpdates());
  EXPECT_EQ(notifier_.shown.size(), 1);
}

TEST_F(AppUpdateServiceTest, UnreachableOrSlowManifestIsLoggedAndTheTimerStillRuns) {
  AppUpdateService::setManifestUrlForTesting(
      QStringLiteral("http://127.0.0.1:%1/public/apps.json").arg(FakeBackOffice::unusedPort()));
  EXPECT_NO_THROW(runTask(AppUpdateService::initialize()));
  EXPECT_TRUE(AppUpdateService::isTimerActive());

  AppUpdateService::setManifestUrlForTesting(server_.baseUrl().toString() + "/public/apps.json");
  // The reply is held for 3000 ms against a limit of 100 ms, so the check has to give up by
  // itself.
  AppUpdateService::setRequestLimitMsForTesting(100);
  server_.on("GET", "/public/apps.json", FakeReply::ok().after(3000));
  EXPECT_NO_THROW(runTask(AppUpdateService::checkForUpdates()));
  server_.on("GET", "/public/apps.json", FakeReply::withRaw(200, "not json"));
  EXPECT_NO_THROW(runTask(AppUpdateService::checkForUpdates()));

  // One failure line is expected from each of the three attempts: the unused port, the late reply
  // and the body that is not JSON.
  qsizetype failures = 0;
  for (const QString& line : logLines()) {
    if (line.startsWith("AppUpdate: không kiểm tra được cập nhật - ")) ++failures;
  }
  EXPECT_EQ(failures, 3);
  EXPECT_TRUE(notifier_.shown.isEmpty());
}

TEST_F(AppUpdateServiceTest, NoManifestUrlMeansNoCheckAndNoTimer) {
  AppUpdateService::setManifestUrlForTesting(QString());
  runTask(AppUpdateService::initialize());
  EXPECT_FALSE(AppUpdateService::isTimerActive());
  EXPECT_TRUE(server_.requests().isEmpty());
  EXPECT_TRUE(logLines().contains("AppUpdate: bỏ qua — môi trường prod không có manifest"));
}
