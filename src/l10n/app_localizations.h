#pragma once

#include <QString>
#include <QStringList>

#include "core/enums/print_type.h"
#include "core/enums/printer_type.h"

// The texts that exist in both languages. A caller takes the current table and
// picks the text; each entry holds its English and Vietnamese versions side by
// side.
//
//   const AppLocalizations& l10n = AppLocalizations::current();
//   title->setText(l10n.sessionExpiredTitle());
class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;

  // "en" or "vi".
  virtual QString localeName() const = 0;
  // Goes through the virtual localeName, so the answer depends on the table it is asked on and not
  // on the current language.
  bool isVietnamese() const { return localeName() == QLatin1String("vi"); }

  // The table of a language code: Vietnamese for "vi", English for anything else.
  static const AppLocalizations& of(const QString& code);
  // The table of the application's current language (Vietnamese until the root sets it).
  static const AppLocalizations& current();
  // A reference taken from current() earlier stays valid but keeps its old language, so texts
  // already shown have to be set again after a switch.
  static void setCurrentLocale(const QString& code);
  // The supported codes, in order.
  static QStringList supportedLocales();
  // The match is exact and case-sensitive: "vi" passes, "VI" and "vi_VN" don't.
  static bool isSupported(const QString& code);

  // Session expired dialog.
  QString sessionExpiredTitle() const { return pick("Session Expired", "Phiên đăng nhập hết hạn"); }
  QString sessionExpiredMessage() const {
    return pick("Your session has expired. Please login again to continue.",
                "Phiên đăng nhập của bạn đã hết hạn. Vui lòng đăng nhập lại để tiếp tục sử dụng ứng dụng.");
  }
  QString logout() const { return pick("Logout", "Đăng xuất"); }
  QString back() const { return pick("Back", "Trở về"); }

  // Common.
  QString anErrorOccurred() const { return pick("An error occurred", "Có lỗi xảy ra"); }
  QString errorWhilePrinting(const QString& error) const {
    return pick("Error while printing: ", "Lỗi khi in: ") + error;
  }

  // Real-time notifications; `typeName` is orderTypeName of the order's service type.
  QString orderTypeName(qint64 type) const {
    // An unknown type such as 4 gives an empty text, and newOrderNotice would then read "New order
    // ()".
    switch (type) {
      case 0: return pick("Take away", "Mang đi");
      case 1: return pick("Delivery", "Giao hàng");
      case 2: return pick("Reservation", "Đặt bàn");
      case 3: return pick("Onsite service", "Phục vụ tại chỗ");
      default: return {};
    }
  }
  QString newOrderNotice(const QString& typeName) const {
    return pick("New order (", "Có đơn hàng mới (") + typeName + QLatin1Char(')');
  }
  QString newReservationNotice() const { return pick("New reservation", "Có đặt bàn mới"); }
  QString newOnsiteOrderNotice() const { return pick("New onsite order", "Có đơn hàng tại chỗ mới"); }
  QString newBillingRequestNotice() const { return pick("New billing request", "Có yêu cầu tính tiền mới"); }
  QString orderCanceledNotice(const QString& typeName) const {
    return pick("Order has been canceled (", "Đơn hàng đã bị hủy (") + typeName + QLatin1Char(')');
  }
  QString newMaterialReceiptNotice() const {
    return pick("New material receipt", "Có phiếu nguyên liệu mới");
  }
  // `ending` is paidEnding or partlyPaidEnding.
  QString tableOrderPaidNotice(const QString& tables, const QString& ending) const {
    // With tables "5" and partlyPaidEnding this reads "Order for table 5 has been paid
    // partially."; with paidEnding just the full stop follows "paid".
    return pick("Order for table ", "Đơn hàng của bàn ") + tables +
           pick(" has been paid", " đã được thanh toán") + ending;
  }
  QString orderPaidNotice(const QString& code, const QString& typeName, const QString& ending) const {
    // Code "A12" with type name "Delivery" and paidEnding reads "Order A12 (Delivery) has been
    // paid."
    return pick("Order ", "Đơn hàng ") + code + QStringLiteral(" (") + typeName +
           pick(") has been paid", ") đã được thanh toán") + ending;
  }
  // The ending carries the full stop, so the notices that take it must not add one.
  QString paidEnding() const { return QStringLiteral("."); }
  // Starts with a space because it follows directly on the word before.
  QString partlyPaidEnding() const { return pick(" partially.", " 1 phần."); }
  QString tableOrderDepositedNotice(const QString& tables) const {
    // Unlike the paid notices, the deposit texts take no ending and hold their own full stop.
    return pick("Order for table ", "Đơn hàng của bàn ") + tables +
           pick(" has been deposited.", " đã được đặt cọc.");
  }
  QString orderDepositedNotice(const QString& code, const QString& typeName) const {
    return pick("Order ", "Đơn hàng ") + code + QStringLiteral(" (") + typeName +
           pick(") has been deposited.", ") đã được đặt cọc.");
  }
  QString receiptDebtPaidNotice(const QString& receiptCode) const {
    return pick("Debt for receipt ", "Công nợ hóa đơn ") + receiptCode +
           pick(" has been paid.", " đã được thanh toán.");
  }
  QString debtPaidNotice() const { return pick("A debt has been paid", "Có công nợ vừa được thanh toán"); }
  QString shippingStatusChangedNotice() const {
    return pick("Shipping status has changed", "Vận đơn đã thay đổi trạng thái");
  }

  // The live-event connection went away, and came back.
  QString liveOrdersDisconnectedNotice() const {
    return pick("Live orders disconnected, reconnecting",
                "Mất kết nối nhận đơn trực tuyến, đang thử kết nối lại");
  }
  QString liveOrdersReconnectedNotice() const {
    return pick("Live orders reconnected", "Đã kết nối lại nhận đơn trực tuyến");
  }

  // Automatic printing; `document` is printDocumentName (with the order code),
  // `printer` printerRoleName.
  QString printFailedNotice(const QString& document, const QString& printer) const {
    return pick("Print failed: ", "In thất bại: ") + document + QStringLiteral(" (") + printer +
           QLatin1Char(')');
  }
  // A print event whose data could not be read; `document` as above.
  QString unreadablePrintNotice(const QString& document) const {
    return printFailedNotice(document, pick("unreadable data", "dữ liệu không đọc được"));
  }
  // Every ticket of one material receipt.
  QString materialTicketsName() const {
    return pick("kitchen, bar and ingredient tickets", "phiếu bếp, bar và nguyên liệu");
  }
  // An order known by its id alone.
  QString orderNumber(qint64 id) const { return pick("order #", "đơn #") + QString::number(id); }
  QString printDocumentName(PrintType type) const {
    switch (type) {
      case PrintType::bill: return pick("payment receipt", "hóa đơn thanh toán");
      case PrintType::kitchen: return pick("kitchen ticket", "phiếu bếp");
      case PrintType::bar: return pick("bar ticket", "phiếu bar");
      case PrintType::ingredient: return pick("ingredient ticket", "phiếu nguyên liệu");
      case PrintType::temporary: return pick("temporary bill", "hóa đơn tạm tính");
      case PrintType::cancelProduct: return pick("cancellation ticket", "phiếu hủy món");
      case PrintType::transferProduct: return pick("transfer ticket", "phiếu chuyển món");
    }
    return {};
  }
  QString printerRoleName(PrinterType type) const {
    switch (type) {
      case PrinterType::kitchen: return pick("kitchen printer", "máy in bếp");
      case PrinterType::kitchenMain: return pick("main kitchen printer", "máy in bếp chính");
      case PrinterType::kitchenSub: return pick("second kitchen printer", "máy in bếp phụ");
      case PrinterType::bar: return pick("bar printer", "máy in bar");
      case PrinterType::ingredient: return pick("ingredient printer", "máy in nguyên liệu");
      case PrinterType::cashier: return pick("cashier printer", "máy in thu ngân");
    }
    return {};
  }

 protected:
  // The version of this table's language.
  QString pick(const char* english, const char* vietnamese) const {
    // English comes first in the arguments, so swapping them would show the wrong language. The
    // literals are read as UTF-8, which the Vietnamese letters need.
    return QString::fromUtf8(isVietnamese() ? vietnamese : english);
  }
};

// Holds no data: its whole part is the answer "en", which makes pick take its first argument.
class AppLocalizationsEn final : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("en"); }
};

// isVietnamese compares with exactly this code, so a different spelling here would turn the texts
// of this table to English.
class AppLocalizationsVi final : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("vi"); }
};
