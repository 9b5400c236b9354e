/*
 * Builds order and receipt samples and reads rendered receipts back for checking. The JSON
 * builders start from fixed data, apply the caller's change last and, for the entity variants,
 * pass the result through the app's own models. On the output side, printOut() sends a layout
 * through the printer service and decodes the recorded bytes to an image, while tableColumnLines()
 * examines the rendered pixels directly. serveQrImages() and readQrCode() cover both ends of a QR
 * code: one draws the requested address, the other reads a picture with an external tool.
 */
#include "support/receipt_samples.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

#include "core/services/printer_service.h"
#include "core/services/widget_to_image_service.h"
#include "features/order/data/models/order_detail_model.h"
#include "features/order/data/models/receipt_detail_model.h"
#include "features/receipt/presentation/layouts/payment_qr.h"
#include "support/async_test.h"
#include "support/escpos_decoder.h"
#include "support/fake_back_office.h"
#include "support/order_detail_fixture.h"
#include "support/recording_print_spooler.h"

namespace ReceiptSamples {

// QJsonObject hands out nested objects as copies, so each level is changed and then written back
// from the inside out. A missing restaurant or configuration starts as an empty object and is
// created by this.
void setConfiguration(QJsonObject& json, const QString& key, const QJsonValue& value) {
  QJsonObject restaurant = json["restaurant"].toObject();
  QJsonObject configuration = restaurant["configuration"].toObject();
  configuration[key] = value;
  restaurant["configuration"] = configuration;
  json["restaurant"] = restaurant;
}

QJsonObject orderJson(const std::function<void(QJsonObject&)>& change) {
  QJsonObject json = orderDetailFixture();
  // The change runs on the filled object, so it can override or remove any default. An empty
  // function is skipped, as calling it would throw.
  if (change) change(json);
  return json;
}

OrderDetailEntity order(const std::function<void(QJsonObject&)>& change) {
  return OrderDetailModel::fromJson(orderJson(change)).valueOrThrow();
}

QJsonObject payment(const QString& method, double received, double returned, double tipped, int isDeposit) {
  return {{"id", 800},
          {"receipt_id", 3301},
          {"total_amount", received - returned},
          {"received_amount", received},
          {"reduced_for_customer_amount", 0},
          {"tipped_amount", tipped},
          {"returned_amount", returned},
          {"payment_method_id", 1},
          {"code", "TT0800"},
          {"order_id", 52817},
          {"is_deposit", isDeposit},
          {"created_at", "2026-12-21T12:09:58.000000Z"},
          {"payment_method_name", method}};
}

QJsonObject receiptDetailJson(const std::function<void(QJsonObject&)>& change) {
  QJsonObject json{
      {"id", 3301},
      {"order_id", 52817},
      {"printed_receipt_count", 1},
      {"customer_id", 8812},
      {"restaurant_id", 3},
      {"total_amount", 1245000},
      {"status", 1},
      {"paid_at", "2026-12-21T12:10:00.000000Z"},
      {"debt_at", QJsonValue::Null},
      {"code", "HD2612210042"},
      {"created_by", 14},
      {"updated_by", QJsonValue::Null},
      {"created_at", "2026-12-21T11:32:05.000000Z"},
      {"updated_at", "2026-12-21T12:10:00.000000Z"},
      {"payments", QJsonArray{payment("Tiền mặt", 1000000, 5000), payment("Chuyển khoản", 50000)}},
      {"cashier", QJsonObject{{"id", 14}, {"name", "Trần Thu Hà"}, {"email", "ha.tran@example.com"}}},
      {"restaurant", orderDetailFixture().value("restaurant")}};
  if (change) change(json);
  return json;
}

ReceiptDetailEntity receiptDetail(const std::function<void(QJsonObject&)>& change) {
  return ReceiptDetailModel::fromJson(receiptDetailJson(change)).valueOrThrow();
}

std::optional<QString> after(const QStringList& texts, const QString& label) {
  const qsizetype at = texts.indexOf(label);
  // A label that is the last text has nothing after it and gives none, like an absent one. The
  // match is on the whole text, and the first occurrence counts.
  if (at < 0 || at + 1 >= texts.size()) return std::nullopt;
  return texts.at(at + 1);
}

QList<int> tableColumnLines(const PrintLayout& layout) {
  const std::optional<QImage> rendered = WidgetToImageService::render(layout);
  if (!rendered) return {};
  const QImage& image = *rendered;
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  const auto fullRow = [&](int y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += dark(x, y) ? 1 : 0;
    // A row counts as full when more than eight tenths of it is dark, in whole numbers: at a width
    // of 576 that takes at least 461 dark pixels.
    return count > image.width() * 8 / 10;
  };
  // Thin rules across the width: the table's top line and the head's bottom line.
  QList<int> rules;
  for (int y = 0; y < image.height() && rules.size() < 2; ++y) {
    if (!fullRow(y)) continue;
    int end = y;
    while (end + 1 < image.height() && fullRow(end + 1)) ++end;
    // Up to four rows in a run make a thin rule, and a thicker dark band is passed over. Rows 10
    // to 13 give 3, so the rule is kept, by its last row 13.
    if (end - y < 4) rules.append(end);
    // Continues after the run, so one rule is not counted twice.
    y = end;
  }
  if (rules.size() < 2) return {};
  QList<int> lines;
  for (int x = 0; x < image.width(); ++x) {
    bool crossing = true;
    // Starts just below the top rule and stops short of the lower one. A single light pixel in
    // between rules the column out, which is how letters in the head row are told from lines.
    for (int y = rules[0] + 1; y < rules[1] - 2 && crossing; ++y) crossing = dark(x, y);
    // Halving turns print pixels into logical ones, and neighbours that fall on the same value are
    // kept once: columns 100 and 101 both give 50.
    if (crossing && (lines.isEmpty() || lines.last() != x / 2)) lines.append(x / 2);
  }
  return lines;
}

QImage printOut(std::shared_ptr<const PrintLayout> layout) {
  // Every call takes the next millisecond, so the debug image path removed below belongs to this
  // printout alone within the process.
  static qint64 clock = 4'102'444'900'000;
  const qint64 ms = ++clock;
  auto spooler = std::make_shared<RecordingPrintSpooler>();
  spooler->printers = {QStringLiteral("XP-80C")};
  WindowsPrinterService service(spooler, [ms] { return ms; });
  const bool printed = runTask(service.printReceipt(QStringLiteral("XP-80C"), std::move(layout)));
  QFile::remove(WindowsPrinterService::debugImagePath(ms));
  // A failed print, like bytes that do not decode, gives a null image, so callers should check
  // isNull() before comparing pixels.
  if (!printed || spooler->documents.isEmpty()) return {};
  const EscPosPrintout printout = decodeEscPos(spooler->documents.first().bytes, 576);
  return printout.ok ? printout.image : QImage();
}

QUrl serveQrImages(FakeBackOffice& server, int delayMs) {
  const QUrl base = server.baseUrl().resolved(QUrl(QStringLiteral("/img")));
  // The handler runs after this function has returned, so it captures the address and the delay by
  // value.
  server.onRequest("GET", "/img", [base, delayMs](const RecordedRequest& request) {
    QUrlQuery query;
    for (const auto& [name, value] : request.query) {
      // Values are percent-encoded before they join the query, so an ampersand, equals or plus
      // sign inside one stays part of it and the code holds the address in encoded form.
      query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    QUrl asked = base;
    asked.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    const QImage modules = PaymentQr::localCode(asked.toString(QUrl::FullyEncoded));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Each pixel becomes a block of 8 by 8, and the default fast scaling keeps the edges hard for
    // a reader.
    modules.scaled(modules.size() * 8).save(&buffer, "PNG");
    FakeReply reply = FakeReply::withRaw(200, png, "image/png");
    return delayMs > 0 ? reply.after(delayMs) : reply;
  });
  return base;
}

bool hasQrReader() { return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(); }

std::optional<QString> readQrCode(const QImage& picture) {
  // None also stands for an unreadable picture, so a test that must tell the two apart asks
  // hasQrReader() first.
  if (!hasQrReader()) return std::nullopt;
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("printout.png"));
  if (!picture.save(path)) return std::nullopt;
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
  // zbarimg exits with a non-zero code when it finds no symbol. Its output ends in a line break,
  // which the trim below takes off.
  if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

}  // namespace ReceiptSamples
