/*
 * Keeps the state of taking money and turns taps and edits into payment lines. Loaded methods give
 * one auto-filled line for the full amount; while it is alone, typing and quick-cash taps rewrite
 * it, otherwise they only change the entered amount, which the next method tap moves into a line.
 * The lines, tip and reduction meet in extraMoney, which drives the optional rows, the change text
 * and the confirm button. For submission, validate, mode and paymentInputs read the same state,
 * and debtReceiptRecord turns a debt payment's reply into a receipt.
 */
#include "features/order/presentation/cubit/collect_money_model.h"

#include <QJsonObject>
#include <cmath>
#include <stdexcept>

#include "core/utils/formatters.h"
#include "core/utils/json_readers.h"

CollectMoneyModel::CollectMoneyModel(double amountToCollect, std::optional<qint64> customerId,
                                     bool isDebtCollection)
    : amountToCollect_(wholeDong(amountToCollect)),
      customerId_(customerId),
      isDebtCollection_(isDebtCollection) {}

// Empties the lines and the amount field but leaves the tip, the reduction, the debt option and
// the loading flag alone. No line is made here; setDefaultPayment does that, and only while the
// list is empty.
void CollectMoneyModel::initializeDefaultPayment() {
  payments_.clear();
  enteredAmount_ = 0;
  amountText_.clear();
}

void CollectMoneyModel::setPaymentMethods(QList<PaymentMethodEntity> methods) {
  // The methods must be stored before setDefaultPayment runs, because it picks from this list.
  paymentMethods_ = std::move(methods);
  isLoadingMethods_ = false;
  setDefaultPayment();
}

void CollectMoneyModel::failLoadingMethods() { isLoadingMethods_ = false; }

std::optional<PaymentMethodEntity> CollectMoneyModel::defaultMethodOf(
    const QList<PaymentMethodEntity>& methods) {
  if (methods.isEmpty()) return std::nullopt;
  for (const PaymentMethodEntity& method : methods) {
    // The first method that meets either test wins, so a cash-named method with id 7 listed before
    // the one with id 1 is chosen.
    if (method.name.toLower().contains(QStringLiteral("tiền mặt")) || method.id == 1) return method;
  }
  return methods.first();
}

void CollectMoneyModel::setDefaultPayment() {
  if (paymentMethods_.isEmpty() || !payments_.isEmpty()) return;
  // The dereference relies on the check above: defaultMethodOf returns none only for an empty
  // list.
  addLine({*defaultMethodOf(paymentMethods_), amountToCollect_, true});
  enteredAmount_ = amountToCollect_;
  showEntered();
}

bool CollectMoneyModel::hasOnlyAutoFilled() const {
  return payments_.size() == 1 && payments_.first().isAutoFilled;
}

void CollectMoneyModel::replaceAutoFilled(const PaymentMethodEntity& method, double amount) {
  // Needs an existing line. The new line is built in full before it is assigned, so the method
  // passed in may be a reference into the very line being replaced, as it is in onAmountChanged
  // and onAmountTap.
  payments_[0] = {method, amount, true};
}

void CollectMoneyModel::showEntered() { amountText_ = CurrencyFormatter::format(enteredAmount_); }

// A new line means money is being taken: a ticked debt option no longer holds.
void CollectMoneyModel::addLine(PaymentItemEntity line) {
  payments_.append(std::move(line));
  isDebt_ = false;
}

void CollectMoneyModel::onAmountChanged(const QString& text) {
  amountText_ = text;
  bool ok = false;
  // Commas are grouping marks here, so "1,250,000" reads as 1250000; unreadable or infinite input
  // counts as 0.
  const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
  enteredAmount_ = ok && std::isfinite(value) ? value : 0;
  // A zero is not copied into the line: emptying the field sets the entered amount to 0, while the
  // line keeps its last amount.
  if (hasOnlyAutoFilled() && enteredAmount_ > 0) {
    replaceAutoFilled(payments_.first().paymentMethod, enteredAmount_);
  }
}

void CollectMoneyModel::onAmountTap(double amount) {
  if (hasOnlyAutoFilled()) {
    const PaymentItemEntity& line = payments_.first();
    // The first key replaces the full amount and later keys add to it. With 230000 due, tapping
    // 200000 gives 200000, and tapping 50000 next gives 250000. A line that equals the amount due
    // again is replaced by the next tap.
    const double next = line.amount == amountToCollect_ ? amount : line.amount + amount;
    replaceAutoFilled(line.paymentMethod, next);
    enteredAmount_ = next;
  } else {
    enteredAmount_ += amount;
  }
  showEntered();
}

void CollectMoneyModel::onPaymentMethodTap(const PaymentMethodEntity& method) {
  if (hasOnlyAutoFilled()) {
    // A lone auto-filled line only changes its method; its amount and the entered amount stay.
    replaceAutoFilled(method, payments_.first().amount);
    return;
  }
  if (enteredAmount_ > 0) {
    qsizetype found = -1;
    for (qsizetype i = 0; i < payments_.size(); ++i) {
      if (payments_.at(i).paymentMethod.id == method.id) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      addLine({method, enteredAmount_, false});
    } else {
      // A method already in the list gets the amount added instead of a second line: 100000 with
      // 50000 entered becomes 150000. The flag is cleared, so the line no longer follows the
      // amount field.
      payments_[found] = {method, payments_.at(found).amount + enteredAmount_, false};
    }
    // The entered amount now sits in a line; left in place, the next method tap would count it
    // again.
    enteredAmount_ = 0;
    amountText_.clear();
    return;
  }
  // With nothing entered, a tap adds a line only when there is none yet, and that line takes the
  // full amount.
  if (!payments_.isEmpty()) return;
  addLine({method, amountToCollect_, true});
  enteredAmount_ = amountToCollect_;
  showEntered();
}

// Removes at most one line, matched by method, amount and flag. The entered amount is kept, so
// after the default line is removed, the next method tap makes an ordinary line from it.
void CollectMoneyModel::onRemovePayment(const PaymentItemEntity& line) { payments_.removeOne(line); }

namespace {

// A tip or a reduction as typed; the fields take no minus sign, so none is read.
double fieldAmount(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
  return toDouble(QJsonValue(digits));
}

}  // namespace

void CollectMoneyModel::onTipChanged(bool enabled) {
  isTipEnabled_ = enabled;
  if (!enabled) {
    tipAmount_ = 0;
    tipText_.clear();
    return;
  }
  // Ticking the tip offers the whole change: 250000 received for 230000 gives a tip of 20000,
  // after which extraMoney is 0.
  tipAmount_ = std::abs(extraMoney());
  tipText_ = CurrencyFormatter::format(tipAmount_);
}

void CollectMoneyModel::onTipAmountChanged(const QString& text) {
  tipText_ = text;
  tipAmount_ = fieldAmount(text);
}

void CollectMoneyModel::onReducedChanged(bool enabled) {
  isReducedEnabled_ = enabled;
  if (!enabled) {
    reducedAmount_ = 0;
    reducedText_.clear();
    return;
  }
  // The shortfall is negative, so its size is taken: 229500 received for 230000 gives a reduction
  // of 500, which brings extraMoney to 0.
  reducedAmount_ = std::abs(extraMoney());
  reducedText_ = CurrencyFormatter::format(reducedAmount_);
}

void CollectMoneyModel::onReducedAmountChanged(const QString& text) {
  reducedText_ = text;
  reducedAmount_ = fieldAmount(text);
}

void CollectMoneyModel::onDebtChanged(bool debt) { isDebt_ = debt; }

double CollectMoneyModel::totalCustomerAmount() const {
  double sum = 0.0;
  for (const PaymentItemEntity& line : payments_) sum += line.amount;
  return sum - (isTipEnabled_ ? tipAmount_ : 0) + (isReducedEnabled_ ? reducedAmount_ : 0);
}

double CollectMoneyModel::extraMoney() const { return totalCustomerAmount() - amountToCollect_; }

bool CollectMoneyModel::showsDebtOption() const {
  // Debt can be recorded only against a known customer and before any line exists; paying off an
  // existing debt never offers it.
  return !isDebtCollection_ && customerId_.has_value() && payments_.isEmpty();
}

bool CollectMoneyModel::showsChangeRow() const {
  return extraMoney() != 0 || tipAmount_ != 0 || reducedAmount_ != 0;
}

bool CollectMoneyModel::showsTipRow() const {
  // Testing the tip as well keeps the row visible once the tip has used up the change; otherwise
  // ticking it would hide its own row.
  return !payments_.isEmpty() && (extraMoney() > 0 || tipAmount_ > 0);
}

bool CollectMoneyModel::showsReducedRow() const {
  return !payments_.isEmpty() && (extraMoney() < 0 || reducedAmount_ > 0);
}

QString CollectMoneyModel::changeLabel() const {
  return extraMoney() >= 0 ? QStringLiteral("Tiền trả lại cho khách:") : QStringLiteral("Tiền thiếu:");
}

QString CollectMoneyModel::changeValue() const {
  if (isDebt_) return CurrencyFormatter::format(0);
  const double extra = extraMoney();
  if (extra >= 0) return CurrencyFormatter::format(extra);
  return QStringLiteral("-") + CurrencyFormatter::format(std::abs(extra));
}

bool CollectMoneyModel::isConfirmButtonDisabled() const {
  if (isDebt_) return false;
  if (payments_.isEmpty()) return true;
  const double extra = extraMoney();
  if (extra >= 0) return false;
  // The reduction is added even when it is not ticked, as the rule has always read.
  return extra + reducedAmount_ < 0;
}

std::optional<CollectMoneyModel::Invalid> CollectMoneyModel::validate() const {
  // Recording a debt takes no payment, so neither the lines nor the sum are checked.
  if (isDebt_) return std::nullopt;
  if (payments_.isEmpty()) return Invalid::noPayment;
  if (totalCustomerAmount() < amountToCollect_) return Invalid::notEnough;
  return std::nullopt;
}

QString CollectMoneyModel::invalidTitle(bool vietnamese) {
  return vietnamese ? QStringLiteral("Không hợp lệ") : QStringLiteral("Invalid");
}

QString CollectMoneyModel::invalidText(Invalid invalid, bool vietnamese) {
  switch (invalid) {
    case Invalid::noPayment:
      return vietnamese ? QStringLiteral("Vui lòng chọn ít nhất một hình thức thanh toán")
                        : QStringLiteral("Please select at least one payment method");
    case Invalid::notEnough:
      return vietnamese
                 ? QStringLiteral("Tổng số tiền phải lớn hơn hoặc bằng số tiền cần thu")
                 : QStringLiteral("Total amount must be greater than or equal to the amount to collect");
  }
  return {};
}

CollectMoneyModel::Mode CollectMoneyModel::mode() const {
  // Tested before the debt option, so paying a debt receipt can't turn into recording a new debt.
  if (isDebtCollection_) return Mode::payDebtReceipt;
  if (isDebt_) return Mode::recordDebt;
  return Mode::collect;
}

QList<PaymentInputEntity> CollectMoneyModel::paymentInputs() const {
  const double tipped = isTipEnabled_ ? tipAmount_ : 0;
  // Signed, and negative while money is missing. Lines of 200000 and 50000 for 230000 both carry
  // 20000 returned and 230000 total; only the method and the received amount differ.
  const double returned = extraMoney();
  const double reduced = isReducedEnabled_ ? reducedAmount_ : 0;
  QList<PaymentInputEntity> inputs;
  for (const PaymentItemEntity& line : payments_) {
    inputs.append({.paymentMethodId = line.paymentMethod.id,
                   .receivedAmount = line.amount,
                   .totalAmount = amountToCollect_,
                   .tippedAmount = tipped,
                   .returnedAmount = returned,
                   .reducedForCustomerAmount = reduced});
  }
  return inputs;
}

namespace {

// A member that is there: neither missing nor null.
std::optional<QJsonValue> present(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  return value;
}

qint64 integerOf(const QJsonObject& object, const char* key, qint64 fallback) {
  const std::optional<QJsonValue> value = present(object, key);
  if (!value) return fallback;
  // A value of the wrong kind throws instead of taking the fallback, which is kept for missing or
  // null members.
  if (!isJsonInteger(*value)) {
    throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
  }
  return value->toInteger();
}

}  // namespace

ReceiptLiteEntity debtReceiptRecord(const QJsonValue& data, qint64 orderId,
                                    std::optional<qint64> debtReceiptId, double amountToCollect) {
  // A null or absent reply passes and is read as an empty object, so each member below takes its
  // default.
  if (!data.isObject() && !data.isNull() && !data.isUndefined()) {
    throw std::invalid_argument("the debt payment's reply is not an object");
  }
  const QJsonObject reply = data.toObject();
  ReceiptLiteEntity record;
  // The reply's id comes first, then the id of the receipt being paid, then 0.
  record.id = integerOf(reply, "id", debtReceiptId.value_or(0));
  record.orderId = orderId;
  record.status = integerOf(reply, "status", 2);
  record.printedReceiptCount = integerOf(reply, "printed_receipt_count", 0);
  if (const std::optional<QJsonValue> code = present(reply, "code")) record.receiptCode = toStrings(*code);
  record.totalAmount = amountToCollect;
  if (const std::optional<QJsonValue> total = present(reply, "total_amount")) {
    if (!total->isDouble()) throw std::invalid_argument("\"total_amount\" is not a number");
    record.totalAmount = total->toDouble();
  }
  if (const std::optional<QJsonValue> created = present(reply, "created_at")) {
    record.createdAt = parseIsoDateTime(toStrings(*created));
  }
  return record;
}
