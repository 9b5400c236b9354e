/*
 * Checks the way of a receipt from layout to printer. A layout is painted at 288 logical pixels
 * and twice that in dots, filtered to black and white, cut into bands, saved as a debug PNG and
 * given to the spooler as one raw document. A recording spooler keeps the bytes, which the tests
 * decode and compare with the rendered picture, and the log lines show how far a print came.
 * Clocks passed in by the tests fix the names of the debug files, which lie in the shared
 * temporary folder and have to be removed again. The last tests hold the spooler to show that the
 * slow calls do not block the calling thread.
 */
#include "core/services/printer_service.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/services/esc_pos.h"
#include "core/services/widget_to_image_service.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/log_scope.h"
#include "support/recording_print_spooler.h"
#include "support/test_print_layout.h"

namespace {

const QString kPrinter = QStringLiteral("XP-80C");

// Black bars and a box outline on whole logical pixels: crisp at ratio 2.
void paintTicket(QPainter& painter, int width) {
  painter.fillRect(QRect(0, 0, width, 6), Qt::black);
  painter.fillRect(QRect(20, 40, 100, 30), Qt::black);
  // A dark grey of 40 is well below the middle, so it must come out of the filters as black.
  painter.fillRect(QRect(width - 10, 100, 10, 150), QColor(40, 40, 40));
  painter.fillRect(QRect(0, 295, width, 5), Qt::black);
}

// Whether a rendered pixel prints: what the filters make of a crisp black and white picture.
QImage expectedPrint(const QImage& rendered) {
  // Sharpening and contrast can be left out here. In a ticket of black, grey 40 and white with
  // hard edges they push no pixel across the limit of 128.
  QImage image = rendered.convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, qRed(image.pixel(x, y)) < 128 ? 0xff000000 : 0xffffffff);
    }
  }
  return image;
}

QStringList lines(const LogScope& log) {
  QStringList all;
  for (const LogEntry& entry : log.entries()) all.append(entry.message);
  return all;
}

// A print service on a recording spooler whose clock names the debug copy.
struct Rig {
  // The lambda takes the time by value and returns the same number for every print, so all prints
  // of one Rig write to the same debug file.
  explicit Rig(qint64 ms) : ms(ms), spooler(std::make_shared<RecordingPrintSpooler>()) {
    spooler->printers = {QStringLiteral("Microsoft Print to PDF"), kPrinter};
    service = std::make_unique<WindowsPrinterService>(spooler, [ms] { return ms; });
  }
  // Done in the destructor so that the file also goes when an ASSERT leaves the test early.
  // Removing a file that was not written does no harm.
  ~Rig() { QFile::remove(WindowsPrinterService::debugImagePath(ms)); }

  bool print(std::shared_ptr<const PrintLayout> layout, const QString& printer = kPrinter) {
    return runTask(service->printReceipt(printer, std::move(layout)));
  }

  qint64 ms;
  std::shared_ptr<RecordingPrintSpooler> spooler;
  std::unique_ptr<WindowsPrinterService> service;
};

}  // namespace

TEST(WidgetToImageService, RendersAt288LogicalPixelsOnWhiteAndRatio2) {
  // Both variables start with values the render must change, so the checks below cannot pass if
  // the layout is not painted.
  int paintedWidth = 0;
  Qt::LayoutDirection direction = Qt::RightToLeft;
  TestPrintLayout layout(50, [&](QPainter& painter, int width) {
    paintedWidth = width;
    direction = painter.layoutDirection();
    painter.fillRect(QRect(0, 0, 10, 5), Qt::black);
    painter.fillRect(QRect(100, 10, 20, 20), QColor(0, 0, 0, 0));  // transparent: white shows through
  });
  const std::optional<QImage> image = runTask(WidgetToImageService::widgetToImage(layout));
  ASSERT_TRUE(image);
  // 288 x 50 logical pixels at ratio 2 make 576 x 100 dots.
  EXPECT_EQ(image->size(), QSize(576, 100));
  EXPECT_EQ(image->devicePixelRatio(), 2.0);
  EXPECT_EQ(paintedWidth, 288);
  EXPECT_EQ(direction, Qt::LeftToRight);
  EXPECT_EQ(image->pixel(0, 0), qRgb(0, 0, 0));
  // The 10 x 5 rectangle covers dots 0 to 19 across and 0 to 9 down. This is its last dot, and the
  // next two checks lie just outside it.
  EXPECT_EQ(image->pixel(19, 9), qRgb(0, 0, 0));
  EXPECT_EQ(image->pixel(20, 9), qRgb(255, 255, 255));
  EXPECT_EQ(image->pixel(19, 10), qRgb(255, 255, 255));
  // This dot lies inside the transparent rectangle, which starts at dot (200, 20).
  EXPECT_EQ(image->pixel(210, 30), qRgb(255, 255, 255));
  EXPECT_EQ(image->pixel(575, 99), qRgb(255, 255, 255));
}

TEST(WidgetToImageService, ALayoutThatCannotBeRenderedGivesNoneAndAnErrorLine) {
  // Both ways to fail, a layout without height and one that throws while painting, must end in an
  // empty result and not in an exception that reaches the caller.
  const std::vector<std::pair<const char*, std::shared_ptr<const PrintLayout>>> cases{
      {"no height", TestPrintLayout::make(0)},
      {"throws",
       TestPrintLayout::make(10, [](QPainter&, int) { throw std::runtime_error("broken layout"); })},
  };
  for (const auto& [what, layout] : cases) {
    SCOPED_TRACE(what);
    LogScope log;
    EXPECT_EQ(runTask(WidgetToImageService::widgetToImage(*layout)), std::nullopt);
    ASSERT_FALSE(log.entries().isEmpty());
    EXPECT_EQ(log.entries().first().kind, LogEntry::Kind::error);
    EXPECT_TRUE(
        log.entries().first().message.startsWith("WidgetToImageService: convert widget to image failed"));
  }
}

TEST(WindowsPrinterService, PrintsTheRenderedLayoutAsOneRawDocument) {
  LogScope log;
  Rig rig(4'102'444'800'001);
  const auto layout = TestPrintLayout::make(300, paintTicket);
  ASSERT_TRUE(rig.print(layout));

  ASSERT_EQ(rig.spooler->documents.size(), 1);
  const RecordingPrintSpooler::Document& document = rig.spooler->documents.first();
  EXPECT_EQ(document.printer, kPrinter);
  EXPECT_EQ(document.name, "Print Job");
  // 300 logical pixels become 600 rows, cut into four bands of 128 and one of 88. That makes 13 +
  // 10 * 5 + 72 * 600 = 43263 bytes, the number the log lines name.
  EXPECT_EQ(document.bytes.size(), 13 + 10 * 5 + 72 * 600);

  // What the printer prints is what was rendered.
  const EscPosPrintout printout = decodeEscPos(document.bytes, 576);
  ASSERT_TRUE(printout.ok) << printout.error.toStdString();
  EXPECT_EQ(printout.bandRows, (QList<int>{128, 128, 128, 128, 88}));
  const QImage rendered = *WidgetToImageService::render(*layout);
  EXPECT_EQ(printout.image, expectedPrint(rendered));
  // The box begins at logical (20, 40), which is dot (40, 80), so row 80 is black and row 79 still
  // white.
  EXPECT_EQ(qRed(printout.image.pixel(40, 80)), 0);
  EXPECT_EQ(qRed(printout.image.pixel(40, 79)), 255);

  const QString path = WindowsPrinterService::debugImagePath(rig.ms);
  const QString w = "WindowsPrinterService: ";
  // The whole log is compared in order, so an added or moved line has to be changed here too. The
  // debug copy is saved before the printer is opened.
  const QStringList expected{
      w + "Bắt đầu quá trình in...",
      w + "Máy in được chọn: XP-80C",
      w + "Đã tạo hình ảnh từ widget: 576x600",
      w + "Đã tạo hình ảnh: 576x600",
      w + "Đã xử lý hình ảnh thành đen trắng",
      w + "Đã xử lý chunk 1 với độ rộng 576",
      w + "Đã xử lý chunk 2 với độ rộng 576",
      w + "Đã xử lý chunk 3 với độ rộng 576",
      w + "Đã xử lý chunk 4 với độ rộng 576",
      w + "Đã xử lý chunk 5 với độ rộng 576",
      w + "Tổng số bytes cần in: 43263",
      w + "Đã lưu ảnh debug tại: " + path,
      w + "Đã mở kết nối đến máy in",
      w + "Đã bắt đầu job in",
      w + "Đã ghi 43263 bytes đến máy in",
  };
  EXPECT_EQ(lines(log), expected);
}

TEST(WindowsPrinterService, KeepsAPngOfEachPrintInTheTemporaryFolder) {
  Rig rig(4'102'444'800'002);
  // Grey and a soft edge, which the filters turn to black and white.
  const auto layout = TestPrintLayout::make(150, [](QPainter& painter, int width) {
    paintTicket(painter, width);
    painter.fillRect(QRect(30, 90, 120, 20), QColor(90, 90, 90));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(200, 120), 20.3, 12.7);
  });
  ASSERT_TRUE(rig.print(layout));
  const QString path = WindowsPrinterService::debugImagePath(rig.ms);
  EXPECT_EQ(QFileInfo(path).fileName(), "debug_print_4102444800002.png");
  EXPECT_EQ(QFileInfo(path).absoluteDir(), QDir(QDir::tempPath()));

  // The copy is the black and white image that went to the printer, pixel for pixel.
  const QImage saved(path, "PNG");
  ASSERT_FALSE(saved.isNull());
  const EscPosPrintout printout = decodeEscPos(rig.spooler->documents.first().bytes, 576);
  ASSERT_TRUE(printout.ok) << printout.error.toStdString();
  EXPECT_EQ(saved.size(), QSize(576, 300));
  // Both sides are converted because the format of a loaded PNG need not match the decoder's.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            printout.image.convertToFormat(QImage::Format_RGB32));
  // The grey bar covers logical rows 90 to 109, which are dots 180 to 219. Row 200 is inside it
  // and row 170 is above it.
  EXPECT_EQ(qRed(saved.pixel(100, 200)), 0);    // the grey bar
  EXPECT_EQ(qRed(saved.pixel(100, 170)), 255);  // white above it

  // Within the same millisecond the second copy replaces the first.
  ASSERT_TRUE(rig.print(TestPrintLayout::make(10)));
  // The clock has not moved, so the name is the same. The new height of 2 * 10 = 20 rows shows
  // that the file was overwritten.
  EXPECT_EQ(QImage(path, "PNG").size(), QSize(576, 20));
}

// TMPDIR pointed at a folder of the test's own while it lives.
struct OwnTemporaryFolder {
  // dir is the first member, so its folder is created under the old TMPDIR, and the old value is
  // read before the body replaces it.
  OwnTemporaryFolder() : hadTemp(qEnvironmentVariableIsSet("TMPDIR")), previous(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", dir.path().toLocal8Bit());
  }
  ~OwnTemporaryFolder() {
    // The variable is put back before the members are destroyed, so TMPDIR no longer names the
    // folder when it is deleted.
    if (hadTemp) {
      qputenv("TMPDIR", previous);
    } else {
      qunsetenv("TMPDIR");
    }
  }
  QTemporaryDir dir;
  // Needed next to previous because qgetenv gives an empty array both for an unset variable and
  // for an empty one.
  bool hadTemp;
  QByteArray previous;
};

TEST(WindowsPrinterService, KeepsOnlyTheNewestDebugCopies) {
  OwnTemporaryFolder temp;
  // Stops here if the temporary path does not follow TMPDIR, before old copies are deleted from a
  // folder that belongs to others.
  ASSERT_EQ(QDir(QDir::tempPath()), QDir(temp.dir.path()));
  const int kept = WindowsPrinterService::kDebugCopiesKept;
  // Older copies than the kept number allows, written out of order, and files that are no copies.
  QList<qint64> older;
  // Multiplying by a prime and taking the remainder visits each offset once in a mixed order, as
  // long as kept + 5 is not a multiple of 7919. With 25 files the offsets would run 0, 19, 13, 7
  // and so on. The order in which the files are written therefore differs from the order of their
  // names.
  for (int i = 0; i < kept + 5; ++i) older.append(1'700'000'000'000 + (i * 7919) % (kept + 5) * 1000);
  for (qint64 ms : older) {
    QFile file(WindowsPrinterService::debugImagePath(ms));
    // Empty files are enough, since the time that decides which copies stay is in the name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // These names come close to a debug copy but lack the number, have a letter in it or carry
  // another ending. The clean-up must leave them alone.
  const QStringList strangers{"debug_print_.png", "debug_print_x1.png", "debug_print_5.png.bak", "notes.png"};
  for (const QString& name : strangers) {
    QFile file(temp.dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  const qint64 now = 1'800'000'000'000;
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {kPrinter};
  WindowsPrinterService service(spooler, [now] { return now; });
  ASSERT_TRUE(runTask(service.printReceipt(kPrinter, TestPrintLayout::make(10, paintTicket))));

  // The new copy and the newest of the older ones stay; the six oldest go.
  std::sort(older.begin(), older.end());
  QStringList expected;
  // With the new print there are kept + 6 copies, so the first six of the sorted list are gone.
  // The remaining kept - 1 older ones and the new one make up the kept number.
  for (qsizetype i = 6; i < older.size(); ++i)
    expected.append(QFileInfo(WindowsPrinterService::debugImagePath(older[i])).fileName());
  expected.append(QFileInfo(WindowsPrinterService::debugImagePath(now)).fileName());
  expected.append(strangers);
  QStringList present = QDir(temp.dir.path()).entryList(QDir::Files);
  // Both lists are sorted so that the comparison does not depend on the order in which the folder
  // is listed.
  std::sort(expected.begin(), expected.end());
  std::sort(present.begin(), present.end());
  EXPECT_EQ(present.size(), kept + strangers.size());
  EXPECT_EQ(present, expected);
  EXPECT_FALSE(QImage(WindowsPrinterService::debugImagePath(now), "PNG").isNull());
}

TEST(WindowsPrinterService, NamesTheDebugCopyByTheSystemClock) {
  LogScope log;
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {kPrinter};
  // No clock is passed, so the service uses its default. The times taken before and after the
  // print bracket the number it may put in the name.
  WindowsPrinterService service(spooler);
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  ASSERT_TRUE(runTask(service.printReceipt(kPrinter, TestPrintLayout::make(5))));
  const qint64 after = QDateTime::currentMSecsSinceEpoch();

  // The first group is the full path and the second the milliseconds inside it, so the path can be
  // checked against the one built from that number.
  const QRegularExpression line(
      "^WindowsPrinterService: Đã lưu ảnh debug tại: (.*debug_print_(\\d+)\\.png)$");
  QString path;
  qint64 ms = 0;
  for (const QString& message : lines(log)) {
    const auto match = line.match(message);
    if (!match.hasMatch()) continue;
    path = match.captured(1);
    ms = match.captured(2).toLongLong();
  }
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(path, WindowsPrinterService::debugImagePath(ms));
  EXPECT_GE(ms, before);
  EXPECT_LE(ms, after);
  EXPECT_TRUE(QFile::exists(path));
  QFile::remove(path);
}

TEST(WindowsPrinterService, ASpoolerFailureGivesFalseAndNamesTheStep) {
  struct Case {
    const char* what;
    // Sets the spooler up to fail. It may be empty, as for the unknown printer, where the name
    // alone causes the failure.
    std::function<void(RecordingPrintSpooler&)> script;
    QString printer;
    QString failure;
    QStringList reached;
    QStringList notReached;
  };
  const QString opened = "WindowsPrinterService: Đã mở kết nối đến máy in";
  const QString started = "WindowsPrinterService: Đã bắt đầu job in";
  // 10 logical pixels make 20 rows, so the document has 13 + 10 + 72 * 20 = 1463 bytes.
  const QString written = "WindowsPrinterService: Đã ghi 1463 bytes đến máy in";
  // The steps run open, start document, start page, write, end document, and a failure must leave
  // the log lines of the steps before it in place. Writing 100 of 1463 bytes counts as a failed
  // write even though the error code is 0. A failure at the end gives false although all bytes
  // were written.
  const std::vector<Case> cases{
      {"unknown printer", {}, "Máy in lạ", "Lỗi OpenPrinter: 1801", {}, {opened, started, written}},
      {"open",
       [](auto& s) { s.failAt(SpoolStep::openPrinter, 5); },
       kPrinter,
       "Lỗi OpenPrinter: 5",
       {},
       {opened}},
      {"start document",
       [](auto& s) { s.failAt(SpoolStep::startDoc, 1804); },
       kPrinter,
       "Lỗi StartDocPrinter: 1804",
       {opened},
       {started, written}},
      {"start page",
       [](auto& s) { s.failAt(SpoolStep::startPage, 6); },
       kPrinter,
       "Lỗi StartPagePrinter: 6",
       {opened, started},
       {written}},
      {"write",
       [](auto& s) { s.failAt(SpoolStep::writePrinter, 1722); },
       kPrinter,
       "Lỗi WritePrinter: 1722",
       {opened, started},
       {written}},
      {"part written",
       [](auto& s) { s.writeLimit = 100; },
       kPrinter,
       "Lỗi WritePrinter: 0",
       {opened, started},
       {written}},
      {"end document",
       [](auto& s) { s.failAt(SpoolStep::endDoc, 63); },
       kPrinter,
       "Lỗi EndDocPrinter: 63",
       {opened, started, written},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScope log;
    Rig rig(4'102'444'800'003);
    // Calling an empty std::function would throw, so cases without a script are skipped.
    if (c.script) c.script(*rig.spooler);
    EXPECT_FALSE(rig.print(TestPrintLayout::make(10, paintTicket), c.printer));
    // The spooler records the attempt in documents, while printed() leaves out jobs that failed.
    EXPECT_EQ(rig.spooler->documents.size(), 1);
    EXPECT_TRUE(rig.spooler->printed().isEmpty());
    const QStringList all = lines(log);
    // The failure must be the last line, so nothing that sounds like success may follow it.
    EXPECT_EQ(all.last(), "WindowsPrinterService: " + c.failure);
    for (const QString& line : c.reached) EXPECT_TRUE(all.contains(line)) << line.toStdString();
    for (const QString& line : c.notReached) EXPECT_FALSE(all.contains(line)) << line.toStdString();
  }
}

TEST(WindowsPrinterService, NothingReachesTheSpoolerWhenTheLayoutCannotBeRendered) {
  // A null layout has to end the same way as one without height.
  for (const auto& layout : {TestPrintLayout::make(0), std::shared_ptr<const PrintLayout>()}) {
    LogScope log;
    Rig rig(4'102'444'800'004);
    // Starts as true so that the false below must come from the service.
    bool printed = true;
    EXPECT_NO_THROW(printed = rig.print(layout));
    EXPECT_FALSE(printed);
    EXPECT_TRUE(rig.spooler->documents.isEmpty());
    EXPECT_TRUE(log.has("WindowsPrinterService: Lỗi: Không thể tạo hình ảnh từ widget"));
    EXPECT_FALSE(QFile::exists(WindowsPrinterService::debugImagePath(rig.ms)));
  }
}

TEST(WindowsPrinterService, AThrowingSpoolerGivesFalseAndTheGeneralErrorLine) {
  class ThrowingSpooler : public RecordingPrintSpooler {
   public:
    SpoolResult printRaw(const QString&, const QString&, const QByteArray&) override {
      throw std::runtime_error("spooler gone");
    }
  };
  LogScope log;
  auto spooler = std::make_shared<ThrowingSpooler>();
  WindowsPrinterService service(spooler, [] { return qint64(4'102'444'800'005); });
  EXPECT_FALSE(runTask(service.printReceipt(kPrinter, TestPrintLayout::make(10))));
  // The debug copy is written before the spooler is called, so it exists although the print
  // failed. There is no Rig here to remove it.
  QFile::remove(WindowsPrinterService::debugImagePath(4'102'444'800'005));
  ASSERT_FALSE(log.entries().isEmpty());
  EXPECT_EQ(log.entries().last().kind, LogEntry::Kind::error);
  EXPECT_TRUE(log.entries().last().message.startsWith("WindowsPrinterService: Lỗi trong quá trình in"));
}

TEST(WindowsPrinterService, ListsTheSpoolersPrintersWithoutEmptyNames) {
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {"A", "", "B"};
  WindowsPrinterService service(spooler);
  // The direct call and the task must drop the empty name alike and keep the order of the others.
  EXPECT_EQ(service.getLocalPrinters(), (QStringList{"A", "B"}));
  EXPECT_EQ(runTask(service.listLocalPrinters()), (QStringList{"A", "B"}));
  spooler->printers.clear();
  EXPECT_TRUE(service.getLocalPrinters().isEmpty());
  EXPECT_TRUE(runTask(service.listLocalPrinters()).isEmpty());
}

TEST(WindowsPrinterService, AsksTheSpoolerForItsPrintersOffTheUiThread) {
  // A spooler that holds the listing until the test lets it go, as a slow print server does.
  class HeldSpooler : public RecordingPrintSpooler {
   public:
    QStringList listPrinters() override {
      // The thread is noted before entered is released, so the test reads it only after it has
      // been set.
      askedOn = QThread::currentThread();
      entered.release();
      released.tryAcquire(1, 10000);  // bounded, so a blocking service fails instead of hanging
      return RecordingPrintSpooler::listPrinters();
    }
    QThread* askedOn = nullptr;
    // The worker releases entered to say that it has arrived, and the test releases released to
    // let it go on.
    QSemaphore entered, released;
  };
  auto spooler = std::make_shared<HeldSpooler>();
  spooler->printers = {kPrinter};
  WindowsPrinterService service(spooler);

  std::optional<QStringList> names;
  // The coroutine reads its captures from the lambda object, so the lambda has a name and outlives
  // the task. Calling a temporary lambda would leave the captures dangling once the coroutine
  // resumes.
  auto list = [&]() -> QCoro::Task<void> { names = co_await service.listLocalPrinters(); };
  // A QCoro task starts running at once and comes back at its first real wait, so the test can go
  // on while the listing is held.
  QCoro::Task<void> task = list();
  ASSERT_TRUE(waitUntil([&] { return spooler->entered.available() > 0; }));
  EXPECT_NE(spooler->askedOn, QThread::currentThread());
  // The spooler is still held, so a result at this point could not have come from it.
  EXPECT_FALSE(names.has_value());

  spooler->released.release();
  // The wait keeps the event loop turning, which the coroutine needs to resume and store its
  // result.
  ASSERT_TRUE(waitUntil([&] { return names.has_value(); }));
  EXPECT_EQ(*names, QStringList{kPrinter});
}

TEST(PrinterServiceFactory, GivesTheOneService) {
  PrinterService* service = PrinterServiceFactory::create();
  ASSERT_NE(service, nullptr);
  // Callers share one object and get a plain pointer to it, so nothing here deletes it.
  EXPECT_EQ(PrinterServiceFactory::create(), service);
  EXPECT_NE(dynamic_cast<WindowsPrinterService*>(service), nullptr);
}

TEST(WindowsPrinterService, TheUiThreadKeepsRunningWhileTheSpoolerWaitsForThePrinter) {
  // A spooler that holds the job until the test lets it go, as a busy printer does.
  class HeldSpooler : public RecordingPrintSpooler {
   public:
    SpoolResult printRaw(const QString& printer, const QString& name, const QByteArray& bytes) override {
      // Signals before blocking, so the test knows that the job has reached the spooler and is
      // being held there.
      entered.release();
      released.tryAcquire(1, 10000);  // bounded, so a blocking service fails instead of hanging
      return RecordingPrintSpooler::printRaw(printer, name, bytes);
    }
    QSemaphore entered, released;
  };
  auto spooler = std::make_shared<HeldSpooler>();
  spooler->printers = {kPrinter};
  const qint64 ms = 4'102'444'800'006;
  WindowsPrinterService service(spooler, [ms] { return ms; });

  std::optional<bool> printed;
  auto print = [&]() -> QCoro::Task<void> {
    printed = co_await service.printReceipt(kPrinter, TestPrintLayout::make(10));
  };
  QCoro::Task<void> task = print();
  ASSERT_TRUE(waitUntil([&] { return spooler->entered.available() > 0; }));

  // The event loop turns while the job is held.
  int ticks = 0;
  QTimer ticker;
  // ticks is declared before the timer and so outlives it, which keeps the captured reference
  // good.
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(1);
  // The ticks can be counted only if this thread's event loop runs while the worker waits in
  // printRaw.
  EXPECT_TRUE(waitUntil([&] { return ticks >= 3; }));
  // Checked before the release: the print must still be open, or the ticks would say nothing about
  // a held job.
  EXPECT_FALSE(printed.has_value());

  spooler->released.release();
  ASSERT_TRUE(waitUntil([&] { return printed.has_value(); }));
  EXPECT_TRUE(*printed);
  ASSERT_EQ(spooler->documents.size(), 1);
  QFile::remove(WindowsPrinterService::debugImagePath(ms));
}
