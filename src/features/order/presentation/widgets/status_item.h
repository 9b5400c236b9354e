#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QVariantAnimation;

// One step of the order's status timeline: passed (green check), current (a
// pulsing blue disc and a bold label) or next (a grey dot). Evaluated again
// each time its inputs are set.
class StatusItem : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { passed, current, next };

  // statuses: the step's status values, in ascending step order.
  StatusItem(int currentStatus, const QList<int>& statuses, int serviceType,
             const std::optional<QString>& title = std::nullopt, QWidget* parent = nullptr);

  void setInputs(int currentStatus, const QList<int>& statuses, int serviceType,
                 const std::optional<QString>& title = std::nullopt);

  Phase phase() const { return phase_; }
  QString label() const { return label_; }
  QList<int> statuses() const { return statuses_; }
  // The pulse of the current step: 0 to 1 and back, one second each way, for ever.
  QVariantAnimation* pulse() const { return pulse_; }
  bool isPulsing() const;
  // Opacity of the marker now (1 for a passed or next step).
  qreal markerOpacity() const;

  // How the label may break over two lines, always at a space: not at all;
  // labels of three words or more, the second line holding at least as many
  // words as the first ("Đã" / "xác nhận"); or every label of two words or
  // more, at the space that gives the narrowest step.
  enum class Wrap { none, longLabels, every };
  void setWrap(Wrap wrap);
  Wrap wrap() const { return wrap_; }
  // The label as drawn, line by line.
  QStringList lines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kPulseHalfPeriodMs = 1000;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void evaluate();
  void refreshPulse();
  QFont labelFont() const;

  int currentStatus_;
  QList<int> statuses_;
  int serviceType_;
  std::optional<QString> title_;
  Phase phase_ = Phase::next;
  QString label_;
  Wrap wrap_ = Wrap::none;
  QVariantAnimation* pulse_;
};
