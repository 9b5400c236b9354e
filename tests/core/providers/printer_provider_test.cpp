/*
 * Checks which stored keys PrinterProvider reads and writes for a printer role, and how instances
 * that live side by side keep their answers in step. The table-driven tests seed SharedPrefs
 * through store(), act through get() and set(), which run the provider's coroutines to their end,
 * and then look at the answer, at storedKeys() or at a spy on changed. SharedPrefs is static state
 * shared by the seeding code and the providers, so the prefs must be set up before a provider is
 * used. The last test builds that setup by hand to make saving fail.
 */
#include "core/providers/printer_provider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <map>

#include "core/storage/shared_prefs.h"
#include "support/async_test.h"
#include "support/in_memory_secret_store.h"
#include "support/test_prefs.h"

namespace {

// storedKeys() looks at these names and no others, so a key the provider starts to write has to be
// added here before the write test can notice it.
const QStringList kAllKeys{"kitchen_main_printer", "kitchen_printer", "kitchen_sub_printer", "bar_printer",
                           "ingredient_printer",   "default_printer", "cashier_printer"};

using Stored = std::map<QString, QString>;

// ASSERT_TRUE leaves this helper, not the calling test: after a failed write the test is marked
// failed but still runs on with partly seeded prefs.
void store(const Stored& values) {
  for (const auto& [key, value] : values) ASSERT_TRUE(SharedPrefs::setString(key, value));
}

// Absent keys are left out instead of being entered as empty text, so comparing two maps tells a
// key never written from one that holds "".
Stored storedKeys() {
  Stored values;
  for (const QString& key : kAllKeys) {
    if (const auto value = SharedPrefs::getString(key)) values[key] = *value;
  }
  return values;
}

std::optional<QString> get(PrinterProvider& provider, PrinterType type) {
  return runTask(provider.getPrinter(type));
}

bool set(PrinterProvider& provider, PrinterType type, const QString& name) {
  return runTask(provider.setPrinter(type, name));
}

}  // namespace

TEST(PrinterProvider, ReadsTheFirstKeyThenItsFallback) {
  struct Case {
    const char* what;
    Stored stored;
    PrinterType role;
    // nullopt means that no key read for the role is stored, which is a different answer from a
    // stored "".
    std::optional<QString> expected;
  };
  const std::vector<Case> cases{
      {"only the old kitchen key, main", {{"kitchen_printer", "K"}}, PrinterType::kitchenMain, "K"},
      {"only the old kitchen key, kitchen", {{"kitchen_printer", "K"}}, PrinterType::kitchen, "K"},
      {"main key first",
       {{"kitchen_main_printer", "M"}, {"kitchen_printer", "K"}},
       PrinterType::kitchen,
       "M"},
      {"stored empty text is a value",
       {{"kitchen_main_printer", ""}, {"kitchen_printer", "K"}},
       PrinterType::kitchenMain,
       ""},
      {"second kitchen has no fallback", {{"kitchen_printer", "K"}}, PrinterType::kitchenSub, std::nullopt},
      {"only the cashier key", {{"cashier_printer", "C"}}, PrinterType::cashier, "C"},
      {"default key first", {{"default_printer", "D"}, {"cashier_printer", "C"}}, PrinterType::cashier, "D"},
      {"bar", {{"bar_printer", "B"}, {"cashier_printer", "C"}}, PrinterType::bar, "B"},
      {"ingredient", {{"ingredient_printer", "I"}}, PrinterType::ingredient, "I"},
      {"nothing stored", {}, PrinterType::bar, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, since leftovers would change later answers: the last case expects
    // no bar printer although an earlier one stored "B".
    TestPrefs prefs;
    store(c.stored);
    PrinterProvider provider;
    EXPECT_EQ(get(provider, c.role), c.expected);
  }
}

TEST(PrinterProvider, WritesEachRolesKeysAndLeavesTheOthers) {
  // Each key starts with its own value, so a write to the wrong key shows up in the comparison.
  const Stored before{{"kitchen_main_printer", "old-main"}, {"kitchen_printer", "old-kitchen"},
                      {"kitchen_sub_printer", "old-sub"},   {"bar_printer", "old-bar"},
                      {"ingredient_printer", "old-ing"},    {"default_printer", "old-default"},
                      {"cashier_printer", "old-cashier"}};
  struct Case {
    PrinterType role;
    QStringList written;
  };
  const std::vector<Case> cases{
      {PrinterType::kitchen, {"kitchen_main_printer", "kitchen_printer"}},
      {PrinterType::kitchenMain, {"kitchen_main_printer"}},
      {PrinterType::kitchenSub, {"kitchen_sub_printer"}},
      {PrinterType::bar, {"bar_printer"}},
      {PrinterType::ingredient, {"ingredient_printer"}},
      {PrinterType::cashier, {"cashier_printer", "default_printer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(printerTypeName(c.role).toStdString());
    TestPrefs prefs;
    store(before);
    PrinterProvider provider;
    // Created after the seeding and before the save. The count of 1 also holds for kitchen and
    // cashier, which write two keys: the signal comes once a save, not once a key.
    QSignalSpy changed(&provider, &PrinterProvider::changed);
    EXPECT_TRUE(set(provider, c.role, "P"));
    EXPECT_EQ(changed.count(), 1);

    Stored expected = before;
    for (const QString& key : c.written) expected[key] = "P";
    EXPECT_EQ(storedKeys(), expected);

    // A fresh instance, as after a restart, reads the choice back.
    prefs.restart();
    PrinterProvider fresh;
    // For cashier this needs both writes: default_printer is read first, so with cashier_printer
    // alone changed the answer would be "old-default".
    EXPECT_EQ(get(fresh, c.role), "P");
  }
}

TEST(PrinterProvider, OnlyCashierStoredThenACashierChoiceWritesBothKeys) {
  TestPrefs prefs;
  store({{"cashier_printer", "C"}});
  PrinterProvider provider;
  // default_printer is absent here, so "C" comes from the cashier key. After the save below both
  // keys hold "P".
  EXPECT_EQ(runTask(provider.defaultPrinter()), "C");
  EXPECT_TRUE(set(provider, PrinterType::cashier, "P"));
  EXPECT_EQ(SharedPrefs::getString("cashier_printer"), "P");
  EXPECT_EQ(SharedPrefs::getString("default_printer"), "P");
  EXPECT_EQ(runTask(provider.defaultPrinter()), "P");
}

TEST(PrinterProvider, ASaveThroughOneInstanceIsTheOthersNextAnswer) {
  TestPrefs prefs;
  store({{"kitchen_printer", "Q"}, {"cashier_printer", "C1"}, {"bar_printer", "B1"}});
  PrinterProvider queue;
  PrinterProvider root;

  // On one instance kitchen and kitchenMain are remembered apart, though they share a key.
  EXPECT_EQ(get(queue, PrinterType::kitchen), "Q");
  EXPECT_TRUE(set(queue, PrinterType::kitchenMain, "P"));
  // Storage alone would now give "P", because kitchen reads kitchen_main_printer first. The
  // instance still gives the "Q" it remembered, as its own save replaces just the role it was made
  // for.
  EXPECT_EQ(get(queue, PrinterType::kitchen), "Q");
  EXPECT_EQ(get(queue, PrinterType::kitchenMain), "P");

  // The other instance's save is what this one answers next, for every role reading a key it wrote.
  EXPECT_EQ(get(queue, PrinterType::cashier), "C1");
  EXPECT_EQ(get(queue, PrinterType::bar), "B1");
  EXPECT_TRUE(set(root, PrinterType::cashier, "C2"));
  EXPECT_EQ(get(queue, PrinterType::cashier), "C2");
  // This writes kitchen_main_printer, which both kitchen roles read first, so queue has to give up
  // its remembered "P" and its remembered "Q".
  EXPECT_TRUE(set(root, PrinterType::kitchenMain, "M2"));
  EXPECT_EQ(get(queue, PrinterType::kitchenMain), "M2");
  EXPECT_EQ(get(queue, PrinterType::kitchen), "M2");
  EXPECT_EQ(get(queue, PrinterType::bar), "B1");
  EXPECT_EQ(get(root, PrinterType::cashier), "C2");

  // A remembered none is read again.
  EXPECT_EQ(get(queue, PrinterType::ingredient), std::nullopt);
  EXPECT_TRUE(set(root, PrinterType::ingredient, "I"));
  EXPECT_EQ(get(queue, PrinterType::ingredient), "I");

  // An instance made after the save, and one gone before it, are no trouble.
  {
    PrinterProvider gone;
    EXPECT_EQ(get(gone, PrinterType::bar), "B1");
  }
  EXPECT_TRUE(set(root, PrinterType::bar, "B2"));
  PrinterProvider later;
  EXPECT_EQ(get(later, PrinterType::bar), "B2");
  EXPECT_EQ(get(queue, PrinterType::bar), "B2");
}

TEST(PrinterProvider, AChoiceThatCannotBeSavedIsReportedAndNotAnnounced) {
  // The settings file sits under a plain file, so no write can reach it.
  QTemporaryDir dir;
  const QString blocker = QDir(dir.path()).filePath("not-a-folder");
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  SharedPrefs::resetForTesting();
  // The path has a plain file where a folder would have to be, so the settings file cannot be
  // created.
  SharedPrefs::setSettingsFilePath(QDir(blocker).filePath("settings.ini"));
  SharedPrefs::setSecretStore(std::make_shared<InMemorySecretStore>());
  SharedPrefs::setSecretStoreTimeoutMs(200);
  runTask(SharedPrefs::init());

  PrinterProvider provider;
  PrinterProvider other;
  // Neither save reaches storage, so the "P" and "C1" read at the end can come just from each
  // instance's own memory.
  EXPECT_FALSE(set(other, PrinterType::cashier, "C1"));
  QSignalSpy changed(&provider, &PrinterProvider::changed);
  // Starts as true so that a throwing set(), which would skip the assignment, also fails the
  // EXPECT_FALSE below.
  bool saved = true;
  EXPECT_NO_THROW(saved = set(provider, PrinterType::cashier, "P"));
  EXPECT_FALSE(saved);
  EXPECT_EQ(changed.count(), 0);
  // Still this run's choice on this instance; the other keeps its own.
  EXPECT_EQ(get(provider, PrinterType::cashier), "P");
  EXPECT_EQ(get(other, PrinterType::cashier), "C1");
  // SharedPrefs is static, so the unusable path is dropped here before another test runs.
  SharedPrefs::resetForTesting();
}
