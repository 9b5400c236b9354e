#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "core/presentation/ui_kit/dialogs/kimo_dialog.h"
#include "features/order/domain/entities/order_detail_entity.h"

class InvoicePhotoArea;
class KimoButton;
class KimoText;
class OrderActionCubit;
class QCheckBox;

// Records whether the guest asks for a red invoice and, when so, the photo of
// the invoice information, which is then required. Sends the change through
// the order's action holder and closes with the updated order on success.
class InvoiceUpdateDialog : public KimoDialog {
  Q_OBJECT

 public:
  // Asks for one image file; none when the user cancels.
  using ImagePicker = std::function<QCoro::Task<std::optional<QString>>(QWidget* parent)>;

  static constexpr std::chrono::milliseconds kSettleDelay{100};

  // invoice: the current flag (1 = a red invoice is requested).
  InvoiceUpdateDialog(qint64 orderId, qint64 invoice, OrderActionCubit* actionCubit,
                      QWidget* parent = nullptr);

  // An open-file dialog filtered to images.
  static QCoro::Task<std::optional<QString>> pickWithFileDialog(QWidget* parent);
  void setImagePicker(ImagePicker picker) { picker_ = std::move(picker); }

  qint64 orderId() const { return orderId_; }
  qint64 invoice() const { return invoice_; }
  OrderActionCubit* actionCubit() const { return actionCubit_; }
  bool requestsInvoice() const { return requestInvoice_; }
  std::optional<QString> invoicePhoto() const { return photo_; }
  bool isLoading() const { return loading_; }

  // The updated order once the dialog closed after a successful update; none otherwise.
  const std::optional<OrderDetailEntity>& resultOrder() const { return result_; }
  // What the dialog does after a successful update: closes with the order.
  void closeWithOrder(const OrderDetailEntity& order);

  QCheckBox* requestBox() const { return requestBox_; }
  QWidget* photoSection() const { return photoSection_; }
  InvoicePhotoArea* photoArea() const { return photoArea_; }
  KimoButton* cancelButton() const { return cancel_; }
  KimoButton* updateButton() const { return update_; }

 private:
  void setRequestInvoice(bool request);
  void refitContent();
  void setLoading(bool loading);
  QCoro::Task<void> pickImage();
  QCoro::Task<void> handleUpdate();

  qint64 orderId_;
  qint64 invoice_;
  QPointer<OrderActionCubit> actionCubit_;
  bool requestInvoice_;
  std::optional<QString> photo_;
  bool loading_ = false;
  ImagePicker picker_;
  std::optional<OrderDetailEntity> result_;

  QCheckBox* requestBox_ = nullptr;
  QWidget* photoSection_ = nullptr;
  InvoicePhotoArea* photoArea_ = nullptr;
  KimoButton* cancel_ = nullptr;
  KimoButton* update_ = nullptr;
};

// The framed area of the invoice photo: a prompt without a photo, the photo
// cropped to fill with one. A press runs the picker.
class InvoicePhotoArea : public QWidget {
  Q_OBJECT

 public:
  explicit InvoicePhotoArea(QWidget* parent = nullptr);

  // Shows the image at the path; an empty path or one that does not read shows the prompt.
  void setPhoto(const QString& path);
  bool hasPhoto() const { return !image_.isNull(); }
  KimoText* promptView() const { return prompt_; }

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  QWidget* promptBox_;
  KimoText* prompt_;
};
