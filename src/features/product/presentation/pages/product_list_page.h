#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "features/product/domain/entities/base_product_entity.h"

class KimoButton;
class KimoSpinner;
class KimoText;
class ProductCubit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The read-only product list at "/products", on the app-wide ProductCubit.
// Its texts are English in both languages.
class ProductListPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Product Management");
  static inline const QString kErrorPrefix = QStringLiteral("Error: ");
  static inline const QString kTryAgain = QStringLiteral("Try Again");
  static inline const QString kEmpty = QStringLiteral("No products available");
  static inline const QString kAddProduct = QStringLiteral("Add Product");

  enum class View { loading, failure, empty, list };

  // cubit is not owned; loading starts at once.
  explicit ProductListPage(ProductCubit* cubit, QWidget* parent = nullptr);

  View view() const { return view_; }
  KimoText* errorText() const { return errorText_; }
  KimoButton* tryAgainButton() const { return tryAgain_; }
  KimoText* emptyText() const { return emptyText_; }
  KimoButton* addProductButton() const { return addProduct_; }
  QScrollArea* list() const { return list_; }
  // The pull indicator of the list.
  KimoSpinner* refreshIndicator() const { return refreshIndicator_; }

  // What pulling the list down does: ask for the list again, without waiting.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void showView(View view);
  void fillList();

  QPointer<ProductCubit> cubit_;
  View view_ = View::loading;
  QStackedWidget* stack_ = nullptr;
  KimoText* errorText_ = nullptr;
  KimoButton* tryAgain_ = nullptr;
  KimoText* emptyText_ = nullptr;
  KimoButton* addProduct_ = nullptr;
  QScrollArea* list_ = nullptr;
  QWidget* listBody_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
  KimoSpinner* refreshIndicator_ = nullptr;
  // Pull gesture: where a drag at the top began, and the wheel's pull.
  std::optional<qreal> dragStart_;
  int wheelPull_ = 0;
  std::optional<QList<BaseProductEntity>> shown_;  // the products the cards show
};
