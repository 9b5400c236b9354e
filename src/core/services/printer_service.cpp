#include "core/services/printer_service.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFuture>
#include <QPromise>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/logs/talker_service.h"
#include "core/platform/print_spooler.h"
#include "core/services/esc_pos.h"
#include "core/services/widget_to_image_service.h"

namespace {

const QString kName = QStringLiteral("WindowsPrinterService");
const QString kDocumentName = QStringLiteral("Print Job");

void say(const QString& line) { TalkerService::log(line, kName); }

QString sizeText(const QImage& image) {
  return QString::number(image.width()) + QStringLiteral("x") + QString::number(image.height());
}

// The spooler call a failed step stands for, as it is named in the log.
QString stepName(SpoolStep step) {
  switch (step) {
    case SpoolStep::openPrinter: return QStringLiteral("OpenPrinter");
    case SpoolStep::startDoc: return QStringLiteral("StartDocPrinter");
    case SpoolStep::startPage: return QStringLiteral("StartPagePrinter");
    case SpoolStep::writePrinter: return QStringLiteral("WritePrinter");
    case SpoolStep::endPage: return QStringLiteral("EndPagePrinter");
    case SpoolStep::endDoc: return QStringLiteral("EndDocPrinter");
    case SpoolStep::none: break;
  }
  return {};
}

// The lines of a spooler's answer, step by step as far as it went.
bool reportSpool(const SpoolResult& result) {
  const SpoolStep failed = result.ok ? SpoolStep::none : result.failedStep;
  const auto reached = [&](SpoolStep step) {
    return failed == SpoolStep::none || static_cast<int>(failed) > static_cast<int>(step);
  };
  if (!result.ok && failed == SpoolStep::none) {
    TalkerService::error(QStringLiteral("WindowsPrinterService: Lỗi trong quá trình in"),
                         std::make_exception_ptr(std::runtime_error(result.detail.toStdString())));
    return false;
  }
  if (reached(SpoolStep::openPrinter)) say(QStringLiteral("Đã mở kết nối đến máy in"));
  if (reached(SpoolStep::startDoc)) say(QStringLiteral("Đã bắt đầu job in"));
  if (reached(SpoolStep::writePrinter)) {
    say(QStringLiteral("Đã ghi ") + QString::number(result.bytesWritten) +
        QStringLiteral(" bytes đến máy in"));
  }
  if (result.ok) return true;
  say(QStringLiteral("Lỗi ") + stepName(failed) + QStringLiteral(": ") + QString::number(result.errorCode));
  return false;
}

// Starts work on the pool's thread; the future gives its result, or what it
// threw, to the step that awaits it.
template <typename T, typename Work>
QFuture<T> onThread(QThreadPool& pool, Work work) {
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  pool.start([promise, work = std::move(work)]() mutable {
    try {
      promise->addResult(work());
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

// What became of a print's debug copy, told on the UI thread.
struct DebugCopy {
  bool written = false;
  QString failure;  // empty when the copy was written or the encoding gave nothing
};

// The copies "debug_print_<ms>.png" in a folder beyond the newest `kept`, by
// the time in their names.
void pruneDebugCopies(const QString& folder, int kept) {
  QDir dir(folder);
  QList<std::pair<qint64, QString>> copies;
  const QString prefix = QStringLiteral("debug_print_");
  for (const QString& name : dir.entryList({QStringLiteral("debug_print_*.png")}, QDir::Files)) {
    bool ok = false;
    const qint64 ms =
        QStringView(name).sliced(prefix.size(), name.size() - prefix.size() - 4).toLongLong(&ok);
    if (ok && ms >= 0) copies.append({ms, name});
  }
  if (copies.size() <= kept) return;
  std::sort(copies.begin(), copies.end());
  for (qsizetype i = 0; i < copies.size() - kept; ++i) dir.remove(copies[i].second);
}

// The image as PNG at path, then the oldest copies beyond the kept number go.
DebugCopy writeDebugCopy(const QImage& image, const QString& path, int kept) {
  DebugCopy copy;
  try {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty()) return copy;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
      copy.failure = QStringLiteral("cannot write ") + path;
      return copy;
    }
    copy.written = true;
    pruneDebugCopies(QFileInfo(path).absolutePath(), kept);
  } catch (const std::exception& e) {
    copy.failure = QString::fromUtf8(e.what());
  } catch (...) {
    copy.failure = QStringLiteral("unknown error");
  }
  return copy;
}

// The spooler's printer names without empty ones; none when it fails.
QStringList namesOf(PrintSpooler* spooler) {
  QStringList names;
  try {
    if (!spooler) return names;
    for (const QString& name : spooler->listPrinters()) {
      if (!name.isEmpty()) names.append(name);
    }
  } catch (...) {
    // An empty list means the spooler said nothing.
  }
  return names;
}

// A document's way through the spooler thread: its debug copy, then the spooler.
struct SpoolJob {
  DebugCopy copy;
  SpoolResult result;
  std::exception_ptr failure;  // what the spooler threw
};

}  // namespace

WindowsPrinterService::WindowsPrinterService(std::shared_ptr<PrintSpooler> spooler,
                                             std::function<qint64()> nowMs)
    : spooler_(std::move(spooler)), nowMs_(std::move(nowMs)), spoolThread_(std::make_shared<QThreadPool>()) {
  if (!nowMs_) nowMs_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
  spoolThread_->setMaxThreadCount(1);
}

QCoro::Task<QStringList> PrinterService::listLocalPrinters() { co_return getLocalPrinters(); }

QStringList WindowsPrinterService::getLocalPrinters() { return namesOf(spooler_.get()); }

QCoro::Task<QStringList> WindowsPrinterService::listLocalPrinters() {
  std::shared_ptr<PrintSpooler> spooler = spooler_;
  std::shared_ptr<QThreadPool> spoolThread = spoolThread_;
  QFuture<QStringList> names =
      onThread<QStringList>(*spoolThread, [spooler] { return namesOf(spooler.get()); });
  try {
    co_return co_await names;
  } catch (...) {
    co_return QStringList();
  }
}

QString WindowsPrinterService::debugImagePath(qint64 ms) {
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("debug_print_") + QString::number(ms) + QStringLiteral(".png"));
}

QCoro::Task<bool> WindowsPrinterService::printReceipt(QString printerName,
                                                      std::shared_ptr<const PrintLayout> layout) {
  // Kept for the whole job, whatever happens to the service meanwhile.
  std::shared_ptr<PrintSpooler> spooler = spooler_;
  std::shared_ptr<QThreadPool> spoolThread = spoolThread_;
  try {
    say(QStringLiteral("Bắt đầu quá trình in..."));
    say(QStringLiteral("Máy in được chọn: ") + printerName);

    std::optional<QImage> image;
    if (layout) image = co_await WidgetToImageService::widgetToImage(*layout);
    if (!image || image->isNull()) {
      say(QStringLiteral("Lỗi: Không thể tạo hình ảnh từ widget"));
      co_return false;
    }
    say(QStringLiteral("Đã tạo hình ảnh từ widget: ") + sizeText(*image));
    // Named now; written with the job on the spooler thread.
    const QString debugPath = debugImagePath(nowMs_());

    const QImage working = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32
                               ? *image
                               : image->convertToFormat(QImage::Format_ARGB32);
    if (working.isNull()) {
      say(QStringLiteral("Lỗi: Không thể chuyển đổi hình ảnh sang byte data"));
      co_return false;
    }
    say(QStringLiteral("Đã tạo hình ảnh: ") + sizeText(working));

    const QImage oneBit = EscPos::filterForPrint(working);
    if (oneBit.isNull()) throw std::runtime_error("the image could not be filtered");
    say(QStringLiteral("Đã xử lý hình ảnh thành đen trắng"));

    const QByteArray document = EscPos::rasterDocument(oneBit, [](int band, int width) {
      say(QStringLiteral("Đã xử lý chunk ") + QString::number(band) + QStringLiteral(" với độ rộng ") +
          QString::number(width));
    });
    say(QStringLiteral("Tổng số bytes cần in: ") + QString::number(document.size()));

    // The debug copy (the 1-bit image printed) and the spooler, which may block
    // until the printer has taken the job, both off the UI thread.
    QFuture<SpoolJob> spooled =
        onThread<SpoolJob>(*spoolThread, [spooler, printerName, document, oneBit, debugPath] {
          SpoolJob done;
          done.copy = writeDebugCopy(oneBit, debugPath, kDebugCopiesKept);
          try {
            if (!spooler) throw std::runtime_error("no print spooler");
            done.result = spooler->printRaw(printerName, kDocumentName, document);
          } catch (...) {
            done.failure = std::current_exception();
          }
          return done;
        });
    const SpoolJob job = co_await spooled;
    if (job.copy.written) say(QStringLiteral("Đã lưu ảnh debug tại: ") + debugPath);
    if (!job.copy.failure.isEmpty()) {
      TalkerService::error(QStringLiteral("WindowsPrinterService: Lỗi khi lưu ảnh debug"),
                           std::make_exception_ptr(std::runtime_error(job.copy.failure.toStdString())));
    }
    if (job.failure) std::rethrow_exception(job.failure);
    const SpoolResult& result = job.result;
    co_return reportSpool(result);
  } catch (...) {
    TalkerService::error(QStringLiteral("WindowsPrinterService: Lỗi trong quá trình in"),
                         std::current_exception());
    co_return false;
  }
}

PrinterService* PrinterServiceFactory::create() {
  // Never destroyed: it may still be asked while the process winds down.
  static auto* instance =
      new WindowsPrinterService(std::shared_ptr<PrintSpooler>(createPlatformPrintSpooler()));
  return instance;
}
