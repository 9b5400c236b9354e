#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <functional>

// One key of the quick-cash keypad: white, grey border, the amount's short label.
class CashKey : public QAbstractButton {
  Q_OBJECT

 public:
  CashKey(qint64 amount, QWidget* parent = nullptr);
  qint64 amount() const { return amount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qint64 amount_;
};

// The quick-cash keypad: nine banknote keys in three rows of three. A tap hands
// the key's amount to onAmountTap.
class CashKeyboard : public QWidget {
  Q_OBJECT

 public:
  static inline const QList<qint64> kAmounts{500000, 200000, 100000, 50000, 20000, 10000, 5000, 2000, 1000};
  static constexpr int kSpacing = 8;
  static constexpr int kMargin = 8;
  static constexpr double kKeyRatio = 1.8;  // width to height

  explicit CashKeyboard(std::function<void(double)> onAmountTap, QWidget* parent = nullptr);

  // "500K", "1M", "999": millions and thousands without decimals (halves away from zero).
  static QString formatAmount(qint64 amount);

  const QList<CashKey*>& keys() const { return keys_; }
  CashKey* key(qint64 amount) const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutKeys();

  std::function<void(double)> onAmountTap_;
  QList<CashKey*> keys_;
};
