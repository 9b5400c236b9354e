/*
 * Exercises the state holder behind the report detail screens, from its loads to its exports.
 * Calls on the cubit, or clicks on the export buttons, go through the real repository to a fake
 * server, and the tests then read the cubit's state, the saved file or the toasts. Loads and
 * exports share one state object, so several tests also check what an operation must leave alone.
 * A scripted dialog decides where a file goes and has to be given its answer before the export
 * that reaches it.
 */
#include "features/report_detail/presentation/cubit/report_detail_cubit.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/network/api_client.h"
#include "core/presentation/ui_kit/buttons/kimo_button.h"
#include "core/presentation/widgets/toast_overlay.h"
#include "core/services/export_file_saver.h"
#include "features/report_detail/data/datasources/report_detail_remote_data_source_impl.h"
#include "features/report_detail/data/repositories/report_detail_repository_impl.h"
#include "features/report_detail/presentation/widgets/report_detail_export_button.h"
#include "support/async_test.h"
#include "support/fake_back_office.h"
#include "support/fake_file_save_dialog.h"
#include "support/recording_crash_reporter.h"
#include "support/test_prefs.h"

namespace {

using Query = QList<QPair<QString, QString>>;

const QString kBase = QStringLiteral("/report/v1/admin/");
// The bytes hold UTF-8 letters and CRLF line ends, so any re-encoding or newline translation on
// the way to disk would show. The letter after \xb3 is written as \x61 because a plain "a" is a
// hex digit and would be read as part of the escape before it.
const QByteArray kFile =
    QByteArrayLiteral("Ng\xc3\xa0y,S\xe1\xbb\x91 h\xc3\xb3\x61 \xc4\x91\xc6\xa1n\r\n04/03/2026,HD1\r\n");

// One row of a sale report reply. The same number serves as the row id and as the order id, and
// the code is what the tests use to tell rows apart.
QJsonObject receipt(const char* code, qint64 orderId) {
  return {{"id", orderId},        {"total_revenue", 485000},
          {"date", "2026-03-04"}, {"start_time", ""},
          {"end_time", ""},       {"receipt", QJsonObject{{"code", code}, {"order_id", orderId}}}};
}

// A file that is missing or cannot be opened reads as empty, which never equals kFile, so a save
// that did not happen fails the comparison.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The holder on the real drill-down REST layer against the fake back office,
// the real saver with a scripted save dialog, and the export buttons in a
// window with a toast overlay.
class ReportDetailCubitTest : public ::testing::Test {
 protected:
  // The saver is given the scripted dialog, and the cubit gets the repository and the saver. The
  // toast overlay is laid on a window that is really shown, as the buttons and toasts are tested
  // as live widgets.
  ReportDetailCubitTest()
      : client_(&network_, server_.baseUrl().toString()),
        remote_(&client_),
        repository_(&remote_),
        saver_(&dialog_),
        cubit_(&repository_, &saver_) {
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 700);
    overlay_ = std::make_unique<ToastOverlay>(window_.get());
    window_->show();
  }
  // The overlay goes before the window it was built on, and the window goes while the cubit used
  // by its export buttons is still alive.
  ~ReportDetailCubitTest() override {
    overlay_.reset();
    window_.reset();
  }

  // The window is already visible by now, and Qt does not show a child added later by itself,
  // hence the explicit show().
  ReportDetailExportButton* buttons(ReportDetailExportRequest request) {
    auto* view = new ReportDetailExportButton(&cubit_, std::move(request), window_.get());
    view->show();
    return view;
  }
  // The server sends a file as Base64 text in the data field. Base64 is plain ASCII, so going
  // through Latin-1 loses nothing.
  void answerFile(const QByteArray& bytes = kFile) {
    server_.on("GET", kBase + "*", FakeReply::ok(QString::fromLatin1(bytes.toBase64())));
  }
  // Waits on the state as well as on the task, so the checks that follow see a finished export.
  // ASSERT leaves just this helper when the wait times out, and the calling test goes on.
  void exportAndWait(const ReportDetailExportRequest& request, ExportFormat format) {
    runTask(cubit_.exportReportDetail(request, format));
    ASSERT_TRUE(waitUntil([&] { return !cubit_.state().isExporting; }));
  }
  QString chosen(const QString& name) const { return folder_.filePath(name); }
  QList<ToastWidget*> toasts() const { return overlay_->toasts(); }

  // A product id of 0 is a value and is sent as "0". An unset id, as in the ledger request further
  // down, is left out of the query.
  static ReportDetailExportRequest saleDay() {
    return {"date", "2026-03-04", "2026-03-04", 12, qint64{0}, std::nullopt};
  }

  // Built in this order and destroyed in reverse, so the server, client, repository and saver all
  // outlive the cubit that reaches them through pointers.
  TestPrefs prefs_;
  RecordingCrashReporter reports_;
  FakeBackOffice server_;
  QNetworkAccessManager network_;
  ApiClient client_;
  ReportDetailRemoteDataSourceImpl remote_;
  ReportDetailRepositoryImpl repository_;
  FakeFileSaveDialog dialog_;
  ExportFileSaver saver_;
  ReportDetailCubit cubit_;
  QTemporaryDir folder_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<ToastOverlay> overlay_;
};

}  // namespace

TEST_F(ReportDetailCubitTest, EachLoadFillsItsFieldsAndKeepsTheOthers) {
  server_.on("GET", kBase + "receipt/getReportReceiptDetail",
             FakeReply::ok(QJsonArray{receipt("HD1", 52808), receipt("HD2", 52809)}));
  server_.on("GET", kBase + "product/getReportProductRevenueDetail",
             FakeReply::ok(QJsonObject{
                 {"product_revenue_list", QJsonArray{QJsonObject{{"receipt_code", "HD1"}, {"quantity", 2}}}},
                 {"product_revenue_statistic", QJsonObject{{"quantity", 9}, {"total_price", 585000}}}}));
  server_.on(
      "GET", kBase + "debt/getReportDebtDetail",
      FakeReply::ok(QJsonObject{
          {"report_debt_list", QJsonArray{QJsonObject{{"code", "HD1"}, {"debt_increase", 200000}}}},
          {"report_debt_statistic", QJsonObject{{"total_debt_end", 200000}}},
          {"additional_data", QJsonObject{{"customer_id", 8801}, {"customer_name", "Nguyễn Thị Lan"}}}}));

  runTask(cubit_.loadReportDetails("2026-03-04", "2026-03-04", 12, 0));
  ASSERT_EQ(cubit_.state().status, BaseStatus::success);
  ASSERT_EQ(cubit_.state().reportDetails.size(), 2);
  EXPECT_EQ(cubit_.state().reportDetails[1].receipt->code, "HD2");

  runTask(cubit_.loadProductRevenueDetails("2026-03-01", "2026-03-31", 12, 301));
  ASSERT_EQ(cubit_.state().productRevenueDetails.size(), 1);
  EXPECT_EQ(cubit_.state().productRevenueStatistic->quantity, 9);
  // The receipt rows of the first load must survive the second, which fills other fields of the
  // same state.
  EXPECT_EQ(cubit_.state().reportDetails.size(), 2);

  runTask(cubit_.loadDebtReportDetails("8801", "2026-03-01", "2026-03-31", 12));
  const ReportDetailState& state = cubit_.state();
  EXPECT_EQ(state.status, BaseStatus::success);
  ASSERT_EQ(state.debtReportDetails.size(), 1);
  EXPECT_EQ(state.debtReportStatistic->totalDebtEnd, 200000);
  EXPECT_EQ(state.debtAdditionalData->customerName, "Nguyễn Thị Lan");
  // After three loads the product totals of the second one are still there, next to the ledger of
  // the third.
  EXPECT_EQ(state.productRevenueStatistic->totalPrice, 585000);
  EXPECT_EQ(server_.lastRequest("GET", kBase + "debt/getReportDebtDetail")->queryValue("customer_id"),
            "8801");
}

TEST_F(ReportDetailCubitTest, AFailedLoadKeepsTheRowsAndCarriesTheMessage) {
  // The same request succeeds first and fails the second time, so there are rows on show when the
  // error arrives.
  server_.onSequence(
      "GET", kBase + "receipt/getReportReceiptDetail",
      {FakeReply::ok(QJsonArray{receipt("HD1", 52808)}), FakeReply::error(500, "Máy chủ đang bảo trì")});
  QList<BaseStatus> seen;
  // Recording the status at every change proves that each load passes through loading exactly
  // once, which the final state alone could not show.
  QObject::connect(&cubit_, &CubitBase::stateChanged, [&] { seen.append(cubit_.state().status); });
  runTask(cubit_.loadReportDetails("2026-03-04", "2026-03-04", 12, 0));
  runTask(cubit_.loadReportDetails("2026-03-04", "2026-03-04", 12, 0));
  EXPECT_EQ(seen, (QList<BaseStatus>{BaseStatus::loading, BaseStatus::success, BaseStatus::loading,
                                     BaseStatus::failure}));
  EXPECT_EQ(cubit_.state().message, "Máy chủ đang bảo trì");
  // The failure changes the status and the message but does not clear the row from the first load.
  EXPECT_EQ(cubit_.state().reportDetails.size(), 1);
}

TEST_F(ReportDetailCubitTest, AReplyOvertakenByANewerLoadIsDropped) {
  server_.onRequest("GET", kBase + "receipt/getReportReceiptDetail", [](const RecordedRequest& request) {
    // The first day answers late, after the second day has been shown.
    if (request.queryValue("date") == "2026-03-03") {
      return FakeReply::ok(QJsonArray{receipt("OLD", 1)}).after(300);
    }
    return FakeReply::ok(QJsonArray{receipt("NEW", 2)});
  });
  // A QCoro task starts running when it is called, so the request for the older day is already
  // under way while the newer load is run to its end below.
  QCoro::Task<void> first = cubit_.loadReportDetails("2026-03-03", "2026-03-03", 12, 0);
  runTask(cubit_.loadReportDetails("2026-03-04", "2026-03-04", 12, 0));
  ASSERT_EQ(cubit_.state().reportDetails.value(0).receipt->code, "NEW");
  // Waits until the late reply has been handled. Ending earlier would prove nothing, since the old
  // row would not have had its chance to overwrite the new one.
  runTask(std::move(first));
  // Both requests did reach the server, so the old row is absent because its reply was dropped and
  // not because it was never asked for.
  EXPECT_EQ(server_.count("GET", kBase + "receipt/getReportReceiptDetail"), 2);
  EXPECT_EQ(cubit_.state().status, BaseStatus::success);
  ASSERT_EQ(cubit_.state().reportDetails.size(), 1);
  EXPECT_EQ(cubit_.state().reportDetails[0].receipt->code, "NEW");
}

TEST_F(ReportDetailCubitTest, TheExportSendsItsQueryAndSavesTheFileUnderItsName) {
  struct Case {
    const char* name;
    ReportDetailExportRequest request;
    ExportFormat format;
    QString path;
    Query query;
    QString extension;
  };
  // Exports fold one day into "date" for products too, although the product load sends both ends.
  // A longer period keeps start and end. Excel goes out as postfix 1 with the extension xlsx, CSV
  // as 2 with csv.
  const QList<Case> cases{
      {"receipts of one day as Excel",
       saleDay(),
       ExportFormat::excel,
       "receipt/exportReportReceiptDetail",
       {{"postfix", "1"}, {"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "0"}},
       "xlsx"},
      {"one product over one day as CSV",
       {"product", "2026-03-04", "2026-03-04", 12, qint64{301}, std::nullopt},
       ExportFormat::csv,
       "product/exportReportProductRevenueDetail",
       {{"postfix", "2"}, {"date", "2026-03-04"}, {"restaurant_id", "12"}, {"product_id", "301"}},
       "csv"},
      {"a customer's ledger over a month",
       {"debt", "2026-03-01", "2026-03-31", 14, std::nullopt, QString("8801")},
       ExportFormat::excel,
       "debt/exportReportDebtDetail",
       {{"postfix", "1"},
        {"start_date", "2026-03-01"},
        {"end_date", "2026-03-31"},
        {"restaurant_id", "14"},
        {"customer_id", "8801"}},
       "xlsx"},
  };
  answerFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearRequests();
    const QString target = chosen(QStringLiteral("%1.%2").arg(c.request.reportType, c.extension));
    // The path must be queued before the export runs. It differs from the name the saver proposes,
    // so finding the file there shows that the user's choice wins.
    dialog_.answerPath(target);
    // The proposed name contains the time in milliseconds, which cannot be known in advance.
    // Reading the clock before and after gives the range the number has to fall in.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    exportAndWait(c.request, c.format);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests()[0].path, kBase + c.path);
    EXPECT_EQ(server_.requests()[0].query, c.query);

    const FakeFileSaveDialog::Question question = dialog_.questions.last();
    EXPECT_EQ(question.title, QStringLiteral("Chọn nơi lưu file báo cáo chi tiết"));
    EXPECT_EQ(question.extension, c.extension);
    const QRegularExpressionMatch name =
        QRegularExpression(
            QStringLiteral("^report_detail_%1_(\\d+)\\.%2$").arg(c.request.reportType, c.extension))
            .match(question.proposedName);
    // Stops here when the pattern does not match, because the captured number would be empty and
    // the range checks below would only confuse.
    ASSERT_TRUE(name.hasMatch()) << question.proposedName.toStdString();
    EXPECT_GE(name.captured(1).toLongLong(), before);
    EXPECT_LE(name.captured(1).toLongLong(), after);

    EXPECT_EQ(readAll(target), kFile);
    const ReportDetailState& state = cubit_.state();
    EXPECT_TRUE(state.exportSuccess);
    EXPECT_EQ(state.exportFilePath, target);
    EXPECT_EQ(state.message, QStringLiteral("Export thành công!"));
    // An export reports through its own fields. The load status stays at initial, as no load has
    // run in this test.
    EXPECT_EQ(state.status, BaseStatus::initial);
  }
}

TEST_F(ReportDetailCubitTest, EachSavedFileShowsItsToast) {
  answerFile();
  ReportDetailExportButton* view = buttons(saleDay());
  // The answers are used up in the order they are queued, so they must follow the order of the
  // clicks: CSV first, then Excel.
  dialog_.answerPath(chosen("first.csv"));
  dialog_.answerPath(chosen("second.xlsx"));
  QTest::mouseClick(view->csvButton(), Qt::LeftButton);
  // The first export has to finish before the next click, since both buttons are disabled while
  // one is running.
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
  QTest::mouseClick(view->excelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 2; }));

  QStringList descriptions;
  for (ToastWidget* toast : toasts()) {
    EXPECT_EQ(toast->kind(), ToastKind::success);
    EXPECT_TRUE(toast->spec().flat);
    EXPECT_EQ(toast->title(), QStringLiteral("Export thành công!"));
    EXPECT_EQ(toast->duration(), std::chrono::milliseconds(5000));
    descriptions.append(toast->description());
  }
  // Sorting makes the comparison independent of the order in which the overlay lists its toasts.
  descriptions.sort();
  EXPECT_EQ(descriptions, (QStringList{QStringLiteral("File đã được lưu tại:\n") + chosen("first.csv"),
                                       QStringLiteral("File đã được lưu tại:\n") + chosen("second.xlsx")}));
  ASSERT_EQ(server_.requests().size(), 2);
  EXPECT_EQ(server_.requests()[0].queryValue("postfix"), "2");
  EXPECT_EQ(server_.requests()[1].queryValue("postfix"), "1");
}

TEST_F(ReportDetailCubitTest, WhileAnExportRunsBothButtonsWaitWithAnHourglass) {
  // The delayed reply keeps the export running long enough to inspect the buttons in their waiting
  // state.
  server_.on("GET", kBase + "*", FakeReply::ok(QString::fromLatin1(kFile.toBase64())).after(200));
  ReportDetailExportButton* view = buttons(saleDay());
  // The dialog still opens once the delayed reply arrives, so it needs an answer. Cancelling ends
  // the export without a file.
  dialog_.answerCancel();
  QTest::mouseClick(view->excelButton(), Qt::LeftButton);
  // Checked straight after the click with no waiting, so the flag must be set at once and not when
  // the reply comes.
  ASSERT_TRUE(cubit_.state().isExporting);
  for (KimoButton* button : {view->csvButton(), view->excelButton()}) {
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->glyph(), KimoGlyph::hourglassEmpty);
  }
  // A click on the waiting button must have no effect. The request count of 1 after the export
  // ends confirms it.
  QTest::mouseClick(view->csvButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !cubit_.state().isExporting; }));
  EXPECT_EQ(server_.requests().size(), 1);
  for (KimoButton* button : {view->csvButton(), view->excelButton()}) {
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->glyph(), KimoGlyph::download);
  }
}

TEST_F(ReportDetailCubitTest, ACancelledDialogSavesNothingAndSaysNothing) {
  answerFile();
  ReportDetailExportButton* view = buttons(saleDay());
  dialog_.answerCancel();
  QTest::mouseClick(view->excelButton(), Qt::LeftButton);
  // Waiting for the question too makes sure that the export got as far as the dialog and did not
  // stop before it.
  ASSERT_TRUE(waitUntil([&] { return dialog_.questions.size() == 1 && !cubit_.state().isExporting; }));
  EXPECT_FALSE(cubit_.state().exportSuccess);
  EXPECT_EQ(cubit_.state().message, QString());
  EXPECT_TRUE(QDir(folder_.path()).isEmpty());
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReportDetailCubitTest, AFailedExportRequestSavesNothingAndReEnablesTheButtons) {
  server_.on("GET", kBase + "*", FakeReply::error(500, "Không xuất được báo cáo"));
  ReportDetailExportButton* view = buttons(saleDay());
  QTest::mouseClick(view->csvButton(), Qt::LeftButton);
  // The request count is part of the condition, so an idle cubit that never sent anything cannot
  // pass for a finished export.
  ASSERT_TRUE(waitUntil([&] { return server_.requests().size() == 1 && !cubit_.state().isExporting; }));
  EXPECT_FALSE(cubit_.state().exportSuccess);
  EXPECT_EQ(cubit_.state().message, "Không xuất được báo cáo");
  // The user is not asked for a place to save when there is no file to put there.
  EXPECT_TRUE(dialog_.questions.isEmpty());
  EXPECT_TRUE(view->csvButton()->isEnabled());
  // The toast gets a wait of its own, as it need not be on screen at the moment the export flag
  // drops.
  ASSERT_TRUE(waitUntil([&] { return toasts().size() == 1; }));
  EXPECT_EQ(toasts()[0]->kind(), ToastKind::error);
  EXPECT_EQ(toasts()[0]->description(), "Không xuất được báo cáo");
}
