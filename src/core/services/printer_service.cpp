#include "core/services/printer_service.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFuture>
#include <QPromise>
#include <QSaveFile>
#include <stdexcept>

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

}  // namespace

WindowsPrinterService::WindowsPrinterService(std::shared_ptr<PrintSpooler> spooler,
                                             std::function<qint64()> nowMs)
    : spooler_(std::move(spooler)), nowMs_(std::move(nowMs)), spoolThread_(std::make_shared<QThreadPool>()) {
  if (!nowMs_) nowMs_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
  spoolThread_->setMaxThreadCount(1);
}

QStringList WindowsPrinterService::getLocalPrinters() {
  QStringList names;
  try {
    if (!spooler_) return names;
    for (const QString& name : spooler_->listPrinters()) {
      if (!name.isEmpty()) names.append(name);
    }
  } catch (...) {
    // An empty list means the spooler said nothing.
  }
  return names;
}

QString WindowsPrinterService::debugImagePath(qint64 ms) {
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("debug_print_") + QString::number(ms) + QStringLiteral(".png"));
}

void WindowsPrinterService::saveDebugCopy(const QImage& image) {
  try {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty()) return;
    const QString path = debugImagePath(nowMs_());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
      throw std::runtime_error(("cannot write " + path).toStdString());
    }
    say(QStringLiteral("Đã lưu ảnh debug tại: ") + path);
  } catch (...) {
    TalkerService::error(QStringLiteral("WindowsPrinterService: Lỗi khi lưu ảnh debug"),
                         std::current_exception());
  }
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

    saveDebugCopy(*image);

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

    if (!spooler) throw std::runtime_error("no print spooler");
    // The spooler may block until the printer has taken the job: wait for it off the UI thread.
    auto promise = std::make_shared<QPromise<SpoolResult>>();
    QFuture<SpoolResult> spooled = promise->future();
    promise->start();
    spoolThread->start([promise, spooler, printerName, document] {
      try {
        promise->addResult(spooler->printRaw(printerName, kDocumentName, document));
      } catch (...) {
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
    const SpoolResult result = co_await spooled;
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
