/*
 * Drives report exports end to end: a click or a direct call on the cubit sends a request to a
 * fake back office, the Base64 answer is decoded, and the saver writes the bytes to the path that
 * a scripted dialog returns. The fixture wires server, client, repository, saver and cubit into
 * one chain, and the button shows the cubit's outcome as toasts in a shared window. Answers for
 * the server and the dialog have to be queued before an export starts. Tests that need another
 * saver or repository build their own cubit and button beside the fixture's. The last two tests
 * call the saver directly and check how file names are cleaned.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "core/errors/failures.h"
#include "core/network/api_client.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/export_file_saver.h"
#include "features/report/data/datasources/report_remote_data_source_impl.h"
#include "features/report/data/repositories/report_repository_impl.h"
#include "features/report/presentation/cubit/report_cubit.h"
#include "features/report/presentation/widgets/report_export_button.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/fake_file_save_dialog.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;

const QString kBase = QStringLiteral("/report/v1/admin/");
// The bytes \xc3\xa0 are the UTF-8 form of à, and the escape ends there because y is not a hex
// digit. With a non-ASCII letter and CRLF line ends in it, a byte-for-byte comparison with the
// saved file also shows that neither the encoding nor the line ends were changed on the way.
const QByteArray kFile = QByteArrayLiteral("STT,Ng\xc3\xa0y,Doanh thu\r\n1,02/03/2026,4350000\r\n");

// A home folder of its own, so that the Downloads and Documents folders the
// platform reports are inside a temporary folder.
class TemporaryHome {
 public:
  // Old values are recorded before anything is overwritten. The optional keeps "not set" apart
  // from "set to an empty value", a difference the destructor needs to put the environment back
  // exactly.
  TemporaryHome() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR"}) {
      saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral(".config")).toUtf8());
    qunsetenv("XDG_DOWNLOAD_DIR");
    qunsetenv("XDG_DOCUMENTS_DIR");
  }
  // The body runs before dir_ is destroyed, so HOME points back to its old place by the time the
  // temporary folder is deleted. The environment belongs to the whole process, so without this
  // later tests would look for their folders in a directory that is gone.
  ~TemporaryHome() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        qputenv(name, *value);
      } else {
        qunsetenv(name);
      }
    }
  }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  // A plain file where the folder would go, so that it cannot be made.
  void block(const QString& folder) const {
    // Creating the file is enough: a directory cannot be made under a name that a plain file
    // already holds. A failed ASSERT here leaves this helper but not the calling test, which runs
    // on with the failure recorded.
    QFile file(filePath(folder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

 private:
  QTemporaryDir dir_;
  // The names are kept as bare pointers, which works because they point to string literals that
  // live as long as the program.
  QList<QPair<const char*, std::optional<QByteArray>>> saved_;
};

// A file that cannot be opened reads as empty. That is enough to fail a comparison with kFile, but
// it cannot tell a missing file from an empty one.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The export on the real report REST layer, the real saver with a scripted
// save dialog, and the export buttons in a window with a toast overlay.
class ReportExportTest : public ::testing::Test {
 protected:
  // Each object receives a pointer to one built before it, from the network up to the cubit.
  // Members are initialised in the order of their declaration, not of this list, so the fields
  // below must stay in dependency order.
  ReportExportTest()
      : client_(&network_, server_.baseUrl().toString()),
        remote_(&client_),
        repository_(&remote_),
        saver_(&dialog_),
        cubit_(&repository_, &saver_) {
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 700);
    overlay_ = std::make_unique<ToastOverlay>(window_.get());
    button_ = new ReportExportButton(&cubit_, window_.get());
    window_->show();
    // The March range and restaurant 12 set here are what later requests carry, since a test that
    // passes nullopt to updateFilters leaves the stored value alone.
    cubit_.updateFilters(ReportType::saleDate, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 12,
                         QString());
  }
  // The overlay goes before the window it was built on, and both go while cubit_, which the button
  // points to, is still alive.
  ~ReportExportTest() override {
    overlay_.reset();
    window_.reset();
  }

  // The body is the Base64 text of the bytes, not the bytes themselves. The trailing * lets one
  // answer serve every export path below kBase, whichever report type asks, and delayMs holds the
  // answer back for tests that need to look at the running state.
  void answerFile(const QByteArray& bytes = kFile, int delayMs = 0) {
    server_.on("GET", kBase + "*", FakeReply::withRaw(200, bytes.toBase64()).after(delayMs));
  }
  // Runs an export to its end, file written or not.
  void exportAndWait(ExportFormat format) {
    runTask(cubit_.exportReport(format));
    ASSERT_TRUE(waitUntil([&] { return !cubit_.state().isExporting; }));
  }
  void click(KimoButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QList<ToastWidget*> toasts() const { return overlay_->toasts(); }
  QString chosen(const QString& name) const { return folder_.filePath(name); }

  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ReportRemoteDataSourceImpl remote_;
  ReportRepositoryImpl repository_;
  FakeFileSaveDialog dialog_;
  ExportFileSaver saver_;
  ReportCubit cubit_;
  QTemporaryDir folder_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<ToastOverlay> overlay_;
  // Not deleted by the fixture: the window it was created with owns it.
  ReportExportButton* button_ = nullptr;
};

// A repository whose export hands back the given text as it is.
class RawExportRepository : public ReportRepository {
 public:
  explicit RawExportRepository(QString text) : text_(std::move(text)) {}
  QCoro::Task<Result<QList<report::SaleReportEntity>>> getSaleReports(QString, QString, qint64, QString,
                                                                      ReportType) override {
    // An export does not need the report lists, so this getter and the five after it just fail.
    // They exist because the interface demands them.
    co_return ServerFailure(QStringLiteral("unused"));
  }
  QCoro::Task<Result<report::DebtReports>> getDebtReports(QString, QString, qint64) override {
    co_return ServerFailure(QStringLiteral("unused"));
  }
  QCoro::Task<Result<report::MarketingReports>> getMarketingReports(QString, QString, qint64,
                                                                    ReportType) override {
    co_return ServerFailure(QStringLiteral("unused"));
  }
  QCoro::Task<Result<report::ReturnProductReports>> getReturnProductReports(QString, QString, qint64,
                                                                            ReportType) override {
    co_return ServerFailure(QStringLiteral("unused"));
  }
  QCoro::Task<Result<report::SePayReports>> getSePayReports(QString, QString, qint64) override {
    co_return ServerFailure(QStringLiteral("unused"));
  }
  QCoro::Task<Result<QList<report::ShippingReportEntity>>> getShippingReports(QString, QString,
                                                                              qint64) override {
    co_return ServerFailure(QStringLiteral("unused"));
  }
  // Format, query and type are ignored and the text comes back as a success, so any error that
  // follows must arise after the repository.
  QCoro::Task<Result<QString>> exportReport(ExportFormat, ReportQuery, ReportType) override {
    co_return text_;
  }

 private:
  QString text_;
};

}  // namespace

TEST_F(ReportExportTest, TheRequestCarriesTheFilterAndTheFileLandsWhereTheUserChose) {
  struct Case {
    const char* name;
    ReportType type;
    QString keyword;
    ExportFormat format;
    QString path;
    QString postfix;
    QString extension;
  };
  // The postfix depends on the format alone: 1 asks for Excel and 2 for CSV. The path depends on
  // the type, and SePay shares the receipt path with sale by date, so those two differ in the file
  // name but not in the address.
  const QList<Case> cases{
      {"sale by date as Excel, no keyword", ReportType::saleDate, "", ExportFormat::excel,
       "receipt/exportReportReceipt", "1", "xlsx"},
      {"sale by product as CSV with a keyword", ReportType::saleProduct, "Cà phê & sữa", ExportFormat::csv,
       "product/exportReportProductRevenueList", "2", "csv"},
      {"SePay through the receipt export", ReportType::sePay, "", ExportFormat::csv,
       "receipt/exportReportReceipt", "2", "csv"},
  };
  answerFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server keeps its requests across cases, and the check for exactly one request would fail
    // from the second case on without this.
    server_.clearRequests();
    const QString target = chosen(QStringLiteral("%1.%2").arg(reportTypeName(c.type), c.extension));
    dialog_.answerPath(target);
    // Three nullopts keep the dates and restaurant from the fixture, while the keyword is replaced
    // each time. The third case depends on that: its empty keyword has to clear the one left by
    // the second.
    cubit_.updateFilters(c.type, std::nullopt, std::nullopt, std::nullopt, c.keyword);
    // The proposed name contains a time in milliseconds. Reading the clock on both sides of the
    // export gives a range it must fall in, with no need for a fake clock.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    exportAndWait(c.format);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const QList<RecordedRequest> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, kBase + c.path);
    Query expected{{"postfix", c.postfix},
                   {"start_date", "2026-03-01"},
                   {"end_date", "2026-03-31"},
                   {"restaurant_id", "12"}};
    // An empty keyword is left out of the query altogether instead of being sent as an empty
    // value. The lists are compared in order, so the keyword must come last. The & in "Cà phê &
    // sữa" also tests the encoding, since sent raw it would split the value in two.
    if (!c.keyword.isEmpty()) expected.append({QStringLiteral("keyword"), c.keyword});
    EXPECT_EQ(requests[0].query, expected);

    // Questions pile up over the cases, so the newest one belongs to this export.
    const FakeFileSaveDialog::Question question = dialog_.questions.last();
    EXPECT_EQ(question.title, QStringLiteral("Chọn nơi lưu file báo cáo"));
    EXPECT_EQ(question.extension, c.extension);
    // The anchors make the whole name match, so nothing may stand before report_ or after the
    // extension. The digits are captured for the comparison with the two clock readings.
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^report_%1_(\\d+)\\.%2$").arg(reportTypeName(c.type), c.extension))
            .match(question.proposedName);
    ASSERT_TRUE(name.hasMatch()) << question.proposedName.toStdString();
    EXPECT_GE(name.captured(1).toLongLong(), before);
    EXPECT_LE(name.captured(1).toLongLong(), after);

    EXPECT_EQ(readAll(target), kFile);
    const ReportState& state = cubit_.state();
    EXPECT_TRUE(state.exportSuccess);
    EXPECT_EQ(state.exportFilePath, target);
    EXPECT_EQ(state.message, QStringLiteral("Export thành công! File đã được lưu tại: ") + target);
    EXPECT_EQ(state.status, BaseStatus::initial);  // the export never touches the status
  }
}

TEST_F(ReportExportTest, EachSavedFileShowsItsToast) {
  answerFile();
  // Dialog answers are used up in the order they were queued, whatever the format, so the CSV
  // click below gets first.csv and the Excel click second.xlsx.
  dialog_.answerPath(chosen("first.csv"));
  dialog_.answerPath(chosen("second.xlsx"));
  click(button_->csvButton());
  // The second click has to wait for the first export, because both buttons are disabled while one
  // is running and the click would be lost.
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
  click(button_->excelButton());
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 2; }));

  QStringList descriptions;
  for (ToastWidget* toast : toasts()) {
    EXPECT_EQ(toast->kind(), ToastKind::success);
    EXPECT_TRUE(toast->spec().flat);
    EXPECT_EQ(toast->title(), QStringLiteral("Export thành công!"));
    EXPECT_EQ(toast->duration(), std::chrono::milliseconds(5000));
    descriptions.append(toast->description());
  }
  // Sorting removes any dependence on how the overlay orders its toasts. Both texts share the same
  // start and folder, so first.csv sorts ahead of second.xlsx.
  descriptions.sort();
  EXPECT_EQ(descriptions, (QStringList{QStringLiteral("File đã được lưu tại:\n") + chosen("first.csv"),
                                       QStringLiteral("File đã được lưu tại:\n") + chosen("second.xlsx")}));
  EXPECT_EQ(readAll(chosen("second.xlsx")), kFile);
  ASSERT_EQ(server_.requests().size(), 2);
  EXPECT_EQ(server_.requests()[0].queryValue("postfix"), "2");
  EXPECT_EQ(server_.requests()[1].queryValue("postfix"), "1");
}

TEST_F(ReportExportTest, ACancelledDialogSavesNothingAndSaysNothing) {
  answerFile();
  cubit_.updateFilters(ReportType::saleDate, std::nullopt, std::nullopt, std::nullopt, QString());
  dialog_.answerCancel();
  // The message is compared with its own earlier value, so the test holds whatever text was there
  // and shows that cancelling leaves it alone.
  const QString messageBefore = cubit_.state().message;
  click(button_->excelButton());
  // isExporting is also false before the export has begun, so waiting on it alone could succeed
  // too early. The recorded question proves that the export got as far as the dialog.
  ASSERT_TRUE(waitUntil([&] { return dialog_.questions.size() == 1 && !cubit_.state().isExporting; }));
  EXPECT_FALSE(cubit_.state().exportSuccess);
  EXPECT_EQ(cubit_.state().message, messageBefore);
  EXPECT_TRUE(QDir(folder_.path()).isEmpty());
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReportExportTest, AFailedWriteIsReportedAndTheDialogOpensAgain) {
  answerFile();
  // The parent folder does not exist and opening a file for writing does not create it, so this
  // path fails on any machine without touching permissions.
  const QString unwritable = chosen(QStringLiteral("no-such-folder/report.csv"));
  dialog_.answerPath(unwritable);
  dialog_.answerPath(chosen("report.csv"));
  exportAndWait(ExportFormat::csv);

  ASSERT_EQ(dialog_.writeErrors.size(), 1);
  EXPECT_EQ(dialog_.writeErrors[0].path, unwritable);
  EXPECT_FALSE(dialog_.writeErrors[0].error.isEmpty());
  ASSERT_EQ(dialog_.questions.size(), 2);
  // The name is made once per export and reused for the second question. A name built anew could
  // carry a later time stamp.
  EXPECT_EQ(dialog_.questions[1].proposedName, dialog_.questions[0].proposedName);
  EXPECT_EQ(readAll(chosen("report.csv")), kFile);
  EXPECT_EQ(cubit_.state().exportFilePath, chosen("report.csv"));
  EXPECT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
}

// Walks the fallback chain: dialog, then Downloads, then Documents, then an error. For instance,
// with a file named Downloads in the way, the report must turn up in Documents under the same
// temporary home.
TEST_F(ReportExportTest, WithoutAUsableDialogTheFileGoesToDownloadsThenDocuments) {
  struct Case {
    const char* name;
    bool hasDialog;
    QStringList blocked;  // folders that cannot be made
    QString folder;       // where the file lands; empty: nowhere
  };
  const QList<Case> cases{
      {"the dialog cannot be shown", true, {}, "Downloads"},
      {"no dialog at all", false, {}, "Downloads"},
      {"Downloads cannot be made", true, {"Downloads"}, "Documents"},
      {"neither can be made", true, {"Downloads", "Documents"}, ""},
  };
  answerFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created inside the loop so that each case starts with empty folders and the environment is
    // restored at the end of every pass, including the one that leaves through continue.
    TemporaryHome home;
    for (const QString& folder : c.blocked) home.block(folder);
    FakeFileSaveDialog unusable;
    unusable.answerUnusable();
    // A null dialog is a valid argument and leads to the same folders as a dialog that cannot be
    // shown.
    ExportFileSaver saver(c.hasDialog ? &unusable : nullptr);
    ReportCubit cubit(&repository_, &saver);
    cubit.updateFilters(ReportType::shipping, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), 12);
    // The fixture's button listens to cubit_, so this cubit needs a button of its own for its
    // result to reach the overlay. Declared last, it is destroyed before the cubit it points to.
    ReportExportButton button(&cubit, window_.get());
    // Toasts from earlier cases may still be on screen, so the check below counts from here
    // instead of from zero.
    const qsizetype toastsBefore = toasts().size();

    runTask(cubit.exportReport(ExportFormat::excel));
    ASSERT_TRUE(waitUntil([&] { return !cubit.state().isExporting; }));
    // Being unable to show the dialog is not a write error, so the user is not asked to choose
    // again.
    EXPECT_TRUE(unusable.writeErrors.isEmpty());
    if (c.folder.isEmpty()) {
      EXPECT_FALSE(cubit.state().exportSuccess);
      EXPECT_TRUE(cubit.state().message.startsWith(QStringLiteral("Lỗi khi lưu file: ")))
          << cubit.state().message.toStdString();
      continue;
    }
    const QStringList files = QDir(home.filePath(c.folder)).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("report_shipping_")) && files[0].endsWith(".xlsx"));
    const QString path = QDir(home.filePath(c.folder)).filePath(files[0]);
    EXPECT_EQ(readAll(path), kFile);
    EXPECT_TRUE(cubit.state().exportSuccess);
    // The state holds the path with the platform's own separators, while QDir builds paths with
    // forward slashes, so it is converted before comparing. The toast check further down uses the
    // state's text unconverted, as that is what the user sees.
    EXPECT_EQ(QDir::fromNativeSeparators(cubit.state().exportFilePath), path);
    ASSERT_TRUE(waitUntil([&] { return toasts().size() == toastsBefore + 1; }));
    const QString expected = QStringLiteral("File đã được lưu tại:\n") + cubit.state().exportFilePath;
    const QList<ToastWidget*> shown = toasts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [&](ToastWidget* toast) { return toast->description() == expected; }));
  }
}

TEST_F(ReportExportTest, TextThatIsNotBase64EndsInASaveError) {
  // The < is outside the Base64 alphabet. Qt's default decoding skips such characters and returns
  // whatever is left, so this test passes only while the decoding is strict enough to notice them.
  RawExportRepository broken(QStringLiteral("<html>502 Bad Gateway</html>"));
  ReportCubit cubit(&broken, &saver_);
  ReportExportButton button(&cubit, window_.get());
  // Queued although no question is expected: if the dialog did open, the file would be written and
  // the last file check would catch it.
  dialog_.answerPath(chosen("never.csv"));
  runTask(cubit.exportReport(ExportFormat::csv));
  ASSERT_TRUE(waitUntil([&] { return !cubit.state().isExporting; }));
  EXPECT_TRUE(cubit.state().message.startsWith(QStringLiteral("Lỗi khi lưu file: ")))
      << cubit.state().message.toStdString();
  EXPECT_FALSE(cubit.state().exportSuccess);
  // The text is decoded before the user is asked, so nobody picks a place for a file that cannot
  // be written.
  EXPECT_TRUE(dialog_.questions.isEmpty());
  EXPECT_FALSE(QFile::exists(chosen("never.csv")));
  // Staff are told.
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
  EXPECT_EQ(toasts()[0]->kind(), ToastKind::error);
  EXPECT_EQ(toasts()[0]->description(), cubit.state().message);
}

TEST_F(ReportExportTest, AFailedRequestKeepsTheGridAndSaysWhy) {
  server_.on("GET", kBase + "*", FakeReply::error(500, QStringLiteral("Không có dữ liệu để xuất")));
  exportAndWait(ExportFormat::excel);
  EXPECT_EQ(cubit_.state().message, QStringLiteral("Không có dữ liệu để xuất"));
  EXPECT_FALSE(cubit_.state().exportSuccess);
  // The failure travels in the message alone. The status describes the grid's own loading, and
  // leaving it untouched is what keeps the loaded rows on screen.
  EXPECT_EQ(cubit_.state().status, BaseStatus::initial);
  EXPECT_TRUE(dialog_.questions.isEmpty());
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
  EXPECT_EQ(toasts()[0]->kind(), ToastKind::error);
  EXPECT_TRUE(button_->csvButton()->isEnabled());
}

TEST_F(ReportExportTest, BothButtonsWaitWithAnHourglassWhileExporting) {
  for (KimoButton* button : {button_->csvButton(), button_->excelButton()}) {
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->glyph(), KimoGlyph::download);
    EXPECT_EQ(button->variant(), KimoButtonVariant::success);
    EXPECT_EQ(button->buttonSize(), KimoButtonSize::small);
  }
  EXPECT_EQ(button_->csvButton()->label(), QStringLiteral("Xuất CSV"));
  EXPECT_EQ(button_->excelButton()->label(), QStringLiteral("Xuất Excel"));

  // The delay leaves time to look at the buttons while the export is still running, and the final
  // wait gets a longer limit of 10000 ms to cover it.
  answerFile(kFile, 1500);
  dialog_.answerPath(chosen("slow.csv"));
  click(button_->csvButton());
  ASSERT_TRUE(waitUntil([&] { return cubit_.state().isExporting; }));
  for (KimoButton* button : {button_->csvButton(), button_->excelButton()}) {
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->glyph(), KimoGlyph::hourglassEmpty);
  }
  // A disabled button ignores the click. The single request counted afterwards shows that no
  // second export was started or queued.
  click(button_->excelButton());
  ASSERT_TRUE(waitUntil([&] { return !cubit_.state().isExporting; }, 10000));
  EXPECT_EQ(server_.requests().size(), 1);
  for (KimoButton* button : {button_->csvButton(), button_->excelButton()}) {
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->glyph(), KimoGlyph::download);
  }
}

// Characters outside the kept set become one underscore each and are not merged: in "C:\Users" the
// colon and the backslash give two, hence C__Users. Dots are kept, so ".." survives inside a
// longer name, but a name that is nothing but ".." or is empty turns into "export".
TEST(ExportFileSaverTest, FileNamesKeepOnlySafeCharacters) {
  const QList<QPair<QString, QString>> cases{
      {"report_saleDate_1767225600000.xlsx", "report_saleDate_1767225600000.xlsx"},
      {"report_detail_product-set_1.csv", "report_detail_product-set_1.csv"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"C:\\Users\\a b.csv", "C__Users_a_b.csv"},
      {"Báo cáo*?.csv", "B_o_c_o__.csv"},
      {"..", "export"},
      {"", "export"},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(ExportFileSaver::safeFileName(given), expected) << given.toStdString();
  }
}

// The slash in "a/b" would otherwise make the dialog see a folder, so it becomes an underscore
// before the name is offered. The extension is taken from the name itself, and a cancelled dialog
// gives nullopt instead of an error.
TEST(ExportFileSaverTest, TheDialogIsOfferedTheSafeNameAndItsExtension) {
  FakeFileSaveDialog dialog;
  dialog.answerCancel();
  ExportFileSaver saver(&dialog);
  EXPECT_EQ(runTask(saver.save("x", QStringLiteral("report_detail_a/b_1.csv"), QStringLiteral("Chọn nơi"))),
            std::nullopt);
  ASSERT_EQ(dialog.questions.size(), 1);
  EXPECT_EQ(dialog.questions[0].title, QStringLiteral("Chọn nơi"));
  EXPECT_EQ(dialog.questions[0].proposedName, QStringLiteral("report_detail_a_b_1.csv"));
  EXPECT_EQ(dialog.questions[0].extension, QStringLiteral("csv"));
}
