#pragma once

#include <QDialog>
#include <QPixmap>

class QFrame;
class QVBoxLayout;

// The frame of every dialog of the kit: a modal, frameless window that covers
// the window it belongs to with a dim layer and holds a rounded card in the
// middle. Subclasses fill card().
class KimoOverlayDialog : public QDialog {
  Q_OBJECT

 public:
  explicit KimoOverlayDialog(QWidget* parent = nullptr, qreal radius = 12.0);

  // A press on the dim layer outside the card, or Escape, closes the dialog (rejected).
  void setDismissOnOutsideTap(bool dismiss) { dismissOnOutsideTap_ = dismiss; }
  bool dismissOnOutsideTap() const { return dismissOnOutsideTap_; }

  QFrame* card() const { return card_; }
  QVBoxLayout* cardLayout() const { return cardLayout_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void coverHost();
  void takeBackdrop();

  QFrame* card_;
  QVBoxLayout* cardLayout_;
  qreal radius_;
  QPixmap backdrop_;  // the window beneath, where see-through windows are not used
  bool dismissOnOutsideTap_ = true;
};
