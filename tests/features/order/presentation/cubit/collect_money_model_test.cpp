/*
 * Exercises the model behind collecting money for an order: payment lines, the amount being
 * entered, change, tip, reduction of an odd amount and recording a debt. The tests act as the user
 * would, pressing cash keys, typing amounts and tapping methods, then read back the lines, texts
 * and visible rows. An auto-filled line follows the entered amount, whereas lines added by hand
 * take the entered amount and clear it. The last tests cover `debtReceiptRecord`, which turns the
 * reply for a paid debt receipt into a record.
 */
#include "features/order/presentation/cubit/collect_money_model.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <stdexcept>

namespace {

PaymentMethodEntity method(qint64 id, qint64 type, const char* name) {
  PaymentMethodEntity m;
  m.id = id;
  m.type = type;
  m.name = QString::fromUtf8(name);
  return m;
}

const PaymentMethodEntity kCash = method(1, 1, "Tiền mặt");
const PaymentMethodEntity kTransfer = method(2, 2, "Chuyển khoản");
const PaymentMethodEntity kWallet = method(3, 3, "Ví điện tử");

// A model whose methods have arrived: cash, transfer, e-wallet.
CollectMoneyModel loaded(double amount, std::optional<qint64> customerId = std::nullopt,
                         bool isDebtCollection = false) {
  // The methods must be set before there is a line: the default line appears once
  // `setPaymentMethods` has something to choose from.
  CollectMoneyModel model(amount, customerId, isDebtCollection);
  model.initializeDefaultPayment();
  model.setPaymentMethods({kCash, kTransfer, kWallet});
  return model;
}

// The lines given by hand: the default line removed, then each amount typed and its method tapped.
CollectMoneyModel withLines(double amount, const QList<QPair<PaymentMethodEntity, QString>>& lines) {
  CollectMoneyModel model = loaded(amount);
  // `first()` needs a line to exist, which `loaded` provides through its three methods.
  model.onRemovePayment(model.payments().first());
  // Removing the default line leaves its amount entered. Without this reset, a model built with no
  // lines would still hold the full amount, and the next tap would add it as a line.
  model.onAmountChanged({});
  for (const auto& [m, typed] : lines) {
    // The amount must be typed before the method is tapped, because the tap turns the entered
    // amount into a line and sets it back to 0.
    model.onAmountChanged(typed);
    model.onPaymentMethodTap(m);
  }
  return model;
}

PaymentItemEntity line(const PaymentMethodEntity& m, double amount, bool autoFilled) {
  return {m, amount, autoFilled};
}

}  // namespace

TEST(CollectMoneyModel, LoadsIntoOneAutoFilledCashLineAndShowsTheChangeAfterAKey) {
  CollectMoneyModel model(85000, std::nullopt, false);
  EXPECT_TRUE(model.isLoadingMethods());
  // Before the methods arrive there is nothing to build a line from, so the list stays empty and
  // confirming is disabled.
  model.initializeDefaultPayment();
  EXPECT_TRUE(model.payments().isEmpty());
  EXPECT_TRUE(model.isConfirmButtonDisabled());

  // Cash is second in this list and is still chosen for the default line, which is filled with the
  // whole 85000.
  model.setPaymentMethods({kTransfer, kCash});
  EXPECT_FALSE(model.isLoadingMethods());
  EXPECT_EQ(model.payments(), QList<PaymentItemEntity>{line(kCash, 85000, true)});
  EXPECT_EQ(model.enteredAmount(), 85000);
  EXPECT_EQ(model.amountText(), QStringLiteral("85,000"));
  // Amount and line are equal here, so there is no change to show.
  EXPECT_FALSE(model.showsChangeRow());
  EXPECT_FALSE(model.isConfirmButtonDisabled());

  // The key replaces the prefilled 85000 and is not added to it. The change is then 100000 - 85000
  // = 15000, which also brings up the tip row.
  model.onAmountTap(100000);
  EXPECT_EQ(model.payments(), QList<PaymentItemEntity>{line(kCash, 100000, true)});
  EXPECT_EQ(model.amountText(), QStringLiteral("100,000"));
  EXPECT_TRUE(model.showsChangeRow());
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền trả lại cho khách:"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("15,000"));
  EXPECT_TRUE(model.showsTipRow());
  EXPECT_FALSE(model.showsReducedRow());
  EXPECT_EQ(model.validate(), std::nullopt);

  // Methods arriving again do not make a second line.
  model.setDefaultPayment();
  EXPECT_EQ(model.payments().size(), 1);
}

TEST(CollectMoneyModel, TheDefaultLineTakesTheFirstCashMethod) {
  // The position in the list decides between several cash methods: of the ids 2, 9, 1 the 9 is
  // taken, and of 1, 9 the 1. Without a cash method the first entry is used, and an empty list
  // gives no method and no line.
  const struct {
    const char* what;
    QList<PaymentMethodEntity> methods;
    std::optional<qint64> expectedId;
  } cases[] = {
      {"no cash: the first method", {kTransfer, kWallet}, 2},
      {"the name is lower-cased", {kTransfer, method(7, 1, "TIỀN MẶT quầy")}, 7},
      {"a cash name before id 1", {kTransfer, method(9, 1, "Tiền Mặt"), kCash}, 9},
      {"id 1 before a cash name", {kCash, method(9, 1, "Tiền mặt")}, 1},
      {"no methods", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<PaymentMethodEntity> chosen = CollectMoneyModel::defaultMethodOf(c.methods);
    EXPECT_EQ(chosen ? std::optional<qint64>(chosen->id) : std::nullopt, c.expectedId) << c.what;
    CollectMoneyModel model(1000, std::nullopt, false);
    // Setting the methods is enough to create the default line, as `initializeDefaultPayment` is
    // not called on this model.
    model.setPaymentMethods(c.methods);
    EXPECT_EQ(model.payments().size(), c.expectedId ? 1 : 0) << c.what;
  }
}

TEST(CollectMoneyModel, QuickCashKeysReplaceThenAddToTheAutoFilledLine) {
  CollectMoneyModel model = loaded(350000);
  QList<double> shown;
  // The line starts at the full 350000. The first key replaces that with 200000, the next two add
  // up to 300000 and 350000, and with the amount due covered again the last key starts over at
  // 100000.
  for (double key : {200000.0, 100000.0, 50000.0, 100000.0}) {
    model.onAmountTap(key);
    ASSERT_EQ(model.payments().size(), 1);
    EXPECT_TRUE(model.payments().first().isAutoFilled);
    // While the line is auto-filled, the entered amount and the line must show the same figure
    // after each key.
    EXPECT_EQ(model.enteredAmount(), model.payments().first().amount);
    shown.append(model.payments().first().amount);
  }
  EXPECT_EQ(shown, (QList<double>{200000, 300000, 350000, 100000}));
  EXPECT_EQ(model.amountText(), QStringLiteral("100,000"));

  // Without an auto-filled line the keys only build the entered amount.
  CollectMoneyModel split = withLines(350000, {{kCash, QStringLiteral("100,000")}});
  split.onAmountTap(20000);
  split.onAmountTap(5000);
  // The count starts from 0 because tapping the method for the first line cleared the entered
  // amount, hence 20000 + 5000 = 25000.
  EXPECT_EQ(split.enteredAmount(), 25000);
  EXPECT_EQ(split.amountText(), QStringLiteral("25,000"));
  EXPECT_EQ(split.payments(), QList<PaymentItemEntity>{line(kCash, 100000, false)});
}

TEST(CollectMoneyModel, TypingFollowsTheAutoFilledLineOnlyWithAPositiveAmount) {
  // Zero, a lone minus sign and an empty text read as 0. The line keeps its 85000, so the entered
  // amount and the line can differ after typing.
  for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-"), QString()}) {
    CollectMoneyModel model = loaded(85000);
    model.onAmountChanged(typed);
    EXPECT_EQ(model.enteredAmount(), 0) << typed.toStdString();
    EXPECT_EQ(model.payments(), QList<PaymentItemEntity>{line(kCash, 85000, true)}) << typed.toStdString();
  }
  CollectMoneyModel model = loaded(85000);
  model.onAmountChanged(QStringLiteral("120,000"));
  EXPECT_EQ(model.enteredAmount(), 120000);
  EXPECT_EQ(model.payments(), QList<PaymentItemEntity>{line(kCash, 120000, true)});
  EXPECT_EQ(model.amountText(), QStringLiteral("120,000"));
}

TEST(CollectMoneyModel, MethodTapsChangeAddOrMergeLines) {
  // The only line auto-filled: its method changes, its amount stays.
  CollectMoneyModel model = loaded(85000);
  model.onAmountTap(100000);
  model.onPaymentMethodTap(kTransfer);
  EXPECT_EQ(model.payments(), QList<PaymentItemEntity>{line(kTransfer, 100000, true)});

  // Removing the untouched line keeps the entered amount: the next tap adds the whole amount.
  CollectMoneyModel removed = loaded(85000);
  removed.onRemovePayment(removed.payments().first());
  EXPECT_TRUE(removed.payments().isEmpty());
  EXPECT_EQ(removed.enteredAmount(), 85000);
  removed.onPaymentMethodTap(kWallet);
  // A line added by a tap is not marked auto-filled, so later keys and typing no longer change it.
  EXPECT_EQ(removed.payments(), QList<PaymentItemEntity>{line(kWallet, 85000, false)});
  EXPECT_EQ(removed.enteredAmount(), 0);
  EXPECT_EQ(removed.amountText(), QString());

  // The same method twice gives one line; a tap with nothing entered does nothing.
  CollectMoneyModel merged =
      withLines(300000, {{kCash, QStringLiteral("100,000")}, {kCash, QStringLiteral("100,000")}});
  // Two taps with 100000 each are added up in the one cash line.
  EXPECT_EQ(merged.payments(), QList<PaymentItemEntity>{line(kCash, 200000, false)});
  merged.onPaymentMethodTap(kTransfer);
  EXPECT_EQ(merged.payments(), QList<PaymentItemEntity>{line(kCash, 200000, false)});

  // With no line and nothing entered a tap makes the auto-filled line again.
  CollectMoneyModel empty = withLines(300000, {});
  empty.onPaymentMethodTap(kTransfer);
  EXPECT_EQ(empty.payments(), QList<PaymentItemEntity>{line(kTransfer, 300000, true)});
  EXPECT_EQ(empty.amountText(), QStringLiteral("300,000"));
}

TEST(CollectMoneyModel, ASplitPaymentRepeatsTheOrderTotalsOnEveryLine) {
  CollectMoneyModel model =
      withLines(520000, {{kCash, QStringLiteral("300,000")}, {kTransfer, QStringLiteral("250,000")}});
  ASSERT_EQ(model.payments().size(), 2);
  // The surplus is taken over the sum of the lines: 300000 + 250000 - 520000 = 30000.
  EXPECT_EQ(model.extraMoney(), 30000);
  // Only the id and the received amount belong to a line. The total, tip, returned and reduced
  // amounts describe the whole order and are repeated on each entry, so adding them up over the
  // lines would count them twice here.
  const auto input = [](qint64 id, double received, double tipped, double returned, double reduced) {
    return PaymentInputEntity{id, received, 520000, tipped, returned, reduced};
  };
  EXPECT_EQ(model.paymentInputs(),
            (QList<PaymentInputEntity>{input(1, 300000, 0, 30000, 0), input(2, 250000, 0, 30000, 0)}));

  // Switching the tip on moves the whole 30000 from returned to tipped, on both entries.
  model.onTipChanged(true);
  EXPECT_EQ(model.tipAmount(), 30000);
  EXPECT_EQ(model.paymentInputs(),
            (QList<PaymentInputEntity>{input(1, 300000, 30000, 0, 0), input(2, 250000, 30000, 0, 0)}));

  // The lines come to 520000 against 520500 due. The missing 500 goes into the reduced amount of
  // both entries, and nothing is returned.
  CollectMoneyModel shortBy =
      withLines(520500, {{kCash, QStringLiteral("300,000")}, {kTransfer, QStringLiteral("220,000")}});
  shortBy.onReducedChanged(true);
  EXPECT_EQ(shortBy.paymentInputs(),
            (QList<PaymentInputEntity>{{1, 300000, 520500, 0, 0, 500}, {2, 220000, 520500, 0, 0, 500}}));
}

TEST(CollectMoneyModel, TheTipTakesTheChange) {
  CollectMoneyModel model = withLines(480000, {{kCash, QStringLiteral("500,000")}});
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền trả lại cho khách:"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("20,000"));
  EXPECT_TRUE(model.showsTipRow());

  // The switch fills the tip with the full change of 500000 - 480000 = 20000, which leaves 0 to
  // give back.
  model.onTipChanged(true);
  EXPECT_EQ(model.tipAmount(), 20000);
  EXPECT_EQ(model.tipText(), QStringLiteral("20,000"));
  EXPECT_TRUE(model.showsChangeRow());  // the tip is not zero
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền trả lại cho khách:"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("0"));
  EXPECT_TRUE(model.showsTipRow());

  // A smaller tip gives the rest back; a minus sign is not read.
  model.onTipAmountChanged(QStringLiteral("15,000"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("5,000"));
  model.onTipAmountChanged(QStringLiteral("-5,000"));
  EXPECT_EQ(model.tipAmount(), 5000);

  // Switching the tip off clears both the amount and its text, and the full change returns.
  model.onTipChanged(false);
  EXPECT_EQ(model.tipAmount(), 0);
  EXPECT_EQ(model.tipText(), QString());
  EXPECT_EQ(model.changeValue(), QStringLiteral("20,000"));
}

TEST(CollectMoneyModel, TheOddAmountReductionAndItsRules) {
  // The line is short by 480000 - 480500 = -500. The row for the reduction appears and the tip row
  // does not, as there is nothing to give back.
  CollectMoneyModel model = withLines(480500, {{kCash, QStringLiteral("480,000")}});
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền thiếu:"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("-500"));
  EXPECT_TRUE(model.showsReducedRow());
  EXPECT_FALSE(model.showsTipRow());
  EXPECT_TRUE(model.isConfirmButtonDisabled());
  EXPECT_EQ(model.validate(), CollectMoneyModel::Invalid::notEnough);

  // The switch fills in the missing 500, so 480000 + 500 covers the amount due and the payment
  // becomes valid.
  model.onReducedChanged(true);
  EXPECT_EQ(model.reducedAmount(), 500);
  EXPECT_EQ(model.reducedText(), QStringLiteral("500"));
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền trả lại cho khách:"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("0"));
  EXPECT_FALSE(model.isConfirmButtonDisabled());
  EXPECT_EQ(model.validate(), std::nullopt);

  // 300 of the 500 let off: the button's rule lets it through, the validation does not.
  model.onReducedAmountChanged(QStringLiteral("300"));
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền thiếu:"));
  EXPECT_EQ(model.changeValue(), QStringLiteral("-200"));
  EXPECT_FALSE(model.isConfirmButtonDisabled());
  EXPECT_EQ(model.validate(), CollectMoneyModel::Invalid::notEnough);
  // The flag selects the language: true gives the Vietnamese text, false the English one.
  EXPECT_EQ(CollectMoneyModel::invalidTitle(true), QStringLiteral("Không hợp lệ"));
  EXPECT_EQ(CollectMoneyModel::invalidText(CollectMoneyModel::Invalid::notEnough, true),
            QStringLiteral("Tổng số tiền phải lớn hơn hoặc bằng số tiền cần thu"));
  EXPECT_EQ(CollectMoneyModel::invalidTitle(false), QStringLiteral("Invalid"));
  EXPECT_EQ(CollectMoneyModel::invalidText(CollectMoneyModel::Invalid::notEnough, false),
            QStringLiteral("Total amount must be greater than or equal to the amount to collect"));

  // With no line at all the reason is the missing payment, not the missing amount.
  CollectMoneyModel none = withLines(480500, {});
  EXPECT_EQ(none.validate(), CollectMoneyModel::Invalid::noPayment);
  EXPECT_EQ(CollectMoneyModel::invalidText(CollectMoneyModel::Invalid::noPayment, true),
            QStringLiteral("Vui lòng chọn ít nhất một hình thức thanh toán"));
  EXPECT_EQ(CollectMoneyModel::invalidText(CollectMoneyModel::Invalid::noPayment, false),
            QStringLiteral("Please select at least one payment method"));
}

TEST(CollectMoneyModel, TheDebtOptionIsOfferedWithACustomerAndNoLines) {
  // The debt option needs a customer, an empty list of lines and a model that is not collecting an
  // existing debt receipt. Each of the last three cases breaks just one of these conditions.
  const struct {
    const char* what;
    std::optional<qint64> customer;
    bool debtReceipt;
    bool removeLine;
    bool offered;
  } cases[] = {
      {"customer, no line", 8812, false, true, true},
      {"customer, a line", 8812, false, false, false},
      {"no customer", std::nullopt, false, true, false},
      {"debt receipt", 8812, true, true, false},
  };
  for (const auto& c : cases) {
    CollectMoneyModel model = loaded(177000, c.customer, c.debtReceipt);
    if (c.removeLine) model.onRemovePayment(model.payments().first());
    EXPECT_EQ(model.showsDebtOption(), c.offered) << c.what;
    // Being offered the debt option does not change the mode. Until it is switched on, the mode
    // depends on the debt receipt flag alone.
    EXPECT_EQ(model.mode(),
              c.debtReceipt ? CollectMoneyModel::Mode::payDebtReceipt : CollectMoneyModel::Mode::collect)
        << c.what;
  }

  CollectMoneyModel model = loaded(177000, 8812);
  model.onRemovePayment(model.payments().first());
  EXPECT_TRUE(model.isConfirmButtonDisabled());
  // Switching the debt on replaces the need for a payment line: the empty list now validates and
  // the button is enabled.
  model.onDebtChanged(true);
  EXPECT_EQ(model.mode(), CollectMoneyModel::Mode::recordDebt);
  EXPECT_FALSE(model.isConfirmButtonDisabled());
  EXPECT_EQ(model.validate(), std::nullopt);
  EXPECT_EQ(model.changeLabel(), QStringLiteral("Tiền thiếu:"));
  // The label still speaks of missing money, but the value is 0 instead of -177000 while the
  // amount is being recorded as debt.
  EXPECT_EQ(model.changeValue(), QStringLiteral("0"));

  // A line added afterwards means money is taken: the debt option is cleared.
  model.onPaymentMethodTap(kCash);
  EXPECT_FALSE(model.isDebt());
  EXPECT_EQ(model.mode(), CollectMoneyModel::Mode::collect);
  // Removing the line brings the option back but not its earlier choice, so the user has to switch
  // the debt on again.
  model.onRemovePayment(model.payments().first());
  EXPECT_TRUE(model.showsDebtOption());
  EXPECT_FALSE(model.isDebt());
}

TEST(CollectMoneyModel, NoMethodsLeaveOnlyTheDebt) {
  CollectMoneyModel model(177000, 8812, false);
  model.initializeDefaultPayment();
  // An empty list of methods is a normal outcome: no default line is made, and with a customer
  // present the debt remains a way to confirm.
  model.setPaymentMethods({});
  EXPECT_TRUE(model.payments().isEmpty());
  EXPECT_TRUE(model.isConfirmButtonDisabled());
  model.onDebtChanged(true);
  EXPECT_FALSE(model.isConfirmButtonDisabled());
}

TEST(DebtReceiptRecord, ReadsThePaidReceiptWithItsDefaults) {
  const QJsonObject full{{"id", 9101},
                         {"code", "HD9101"},
                         {"status", 3},
                         {"total_amount", 450000.0},
                         {"printed_receipt_count", 2},
                         {"created_at", "2026-12-20T09:15:00.000000Z"}};
  // The arguments after the reply are the order id, the receipt id to fall back on and the amount
  // to fall back on. Members present in the reply win, so 9101 and 450000 are used and not 77 and
  // 500000, while the order id is taken from the argument.
  const ReceiptLiteEntity record = debtReceiptRecord(full, 52804, 77, 500000);
  EXPECT_EQ(record.id, 9101);
  EXPECT_EQ(record.orderId, 52804);
  EXPECT_EQ(record.status, 3);
  EXPECT_EQ(record.printedReceiptCount, 2);
  EXPECT_EQ(record.receiptCode, QStringLiteral("HD9101"));
  EXPECT_EQ(record.receiptType, QString());
  EXPECT_EQ(record.totalAmount, 450000);
  EXPECT_EQ(record.customerName, QString());
  ASSERT_TRUE(record.createdAt);
  // The trailing "Z" makes the time UTC, so the comparison does not depend on the time zone of the
  // machine.
  EXPECT_EQ(*record.createdAt, QDateTime(QDate(2026, 12, 20), QTime(9, 15), Qt::UTC));

  // A null id counts as absent and gives way to 77. Without the other members the status is 2, the
  // printed count 0 and the total the given 500000.
  const ReceiptLiteEntity empty = debtReceiptRecord(QJsonObject{{"id", QJsonValue()}}, 52804, 77, 500000);
  EXPECT_EQ(empty.id, 77);
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.printedReceiptCount, 0);
  EXPECT_EQ(empty.receiptCode, QString());
  EXPECT_EQ(empty.totalAmount, 500000);
  EXPECT_FALSE(empty.createdAt);
  // A null reply is read like an empty object, and with no id to fall back on the id becomes 0.
  EXPECT_EQ(debtReceiptRecord(QJsonValue(), 52804, std::nullopt, 1).id, 0);
  EXPECT_EQ(debtReceiptRecord(QJsonObject{{"code", 4417}}, 1, 1, 1).receiptCode, QStringLiteral("4417"));
  // A date that cannot be read leaves the field empty and does not throw, unlike the members
  // checked in the next test.
  EXPECT_FALSE(debtReceiptRecord(QJsonObject{{"created_at", "yesterday"}}, 1, 1, 1).createdAt);
}

TEST(DebtReceiptRecord, AMemberOfTheWrongKindThrows) {
  // Numbers are not converted from other kinds here: a text id, a fractional status, a boolean
  // count and a text amount are each rejected. A numeric `code`, by contrast, is accepted and
  // turned into text.
  for (const QJsonObject& reply :
       {QJsonObject{{"id", "9101"}}, QJsonObject{{"status", 1.5}},
        QJsonObject{{"printed_receipt_count", true}}, QJsonObject{{"total_amount", "450000"}}}) {
    EXPECT_THROW(debtReceiptRecord(reply, 1, 1, 1), std::invalid_argument);
  }
  // A reply that is a plain string throws, whereas a null reply is accepted with defaults.
  EXPECT_THROW(debtReceiptRecord(QJsonValue(QStringLiteral("paid")), 1, 1, 1), std::invalid_argument);
}
